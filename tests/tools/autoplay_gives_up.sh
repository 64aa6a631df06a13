#!/usr/bin/env bash
# The client playing the road by itself against servers that do not exist: on the manual clock
# the login scene never comes, so after 30 s of game time the player names that screen and the
# run ends at once with status 3, not at the end of --seconds.
#   autoplay_gives_up.sh CLIENT
set -uo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
timeout 60 "$1" --headless --fast --seconds 600 --autoplay zhaoyun01 --writable "$work/client" \
    --login-server 127.0.0.1:1 --update-base http://127.0.0.1:1 >"$work/log" 2>&1
status=$?
fail() { echo "FAIL: $*"; tail -n 20 "$work/log"; exit 1; }
[ "$status" -eq 3 ] || fail "exit status $status, not 3"
grep -qF "autoplay: the login scene did not come within 30 s; stopping here" "$work/log" || fail "no line naming the screen"
grep -qE "client: stopped after 30\.[0-9]+ s of game time" "$work/log" || fail "the run did not end when the player gave up"
echo "ok: the run ended with status 3 naming the login scene"
