#!/usr/bin/env bash
# tools/run twice in a row off screen with one writable folder and no length given: the first run
# registers a new account, creates its role, reaches the game world and plays its tour; the second
# logs in with the account the client remembers, which the development server knows from its state
# file beside that folder, and plays the tour without registering. Each run ends by itself after
# its tour, leaves the tour's pictures, and its client logs no warning and no error. Every step of
# the tour's table that takes a picture took it or was passed over for a reason listed below, and
# the two runs together took every picture of the table. Then a TERM sent to tools/run alone stops
# the server and the client it started.
#   run_twice.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
root="$1"
bin="$2"
work="$(mktemp -d)"
run_pid=""
trap '[ -n "$run_pid" ] && kill -TERM "$run_pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    for f in "$work"/run*.log; do [ -f "$f" ] && { echo "--- $f (last lines)"; tail -n 30 "$f"; }; done
    exit 1
}
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/free_ports.sh"

# Three ports in a row on which nothing listens (see free_ports.sh).
base="$(free_port_base 97)" || fail "no free ports"

export TOOLS_RUN_NO_BUILD=1 TOOLS_RUN_BIN_DIR="$bin" TOOLS_RUN_PORT_BASE="$base"
unset DISPLAY WAYLAND_DISPLAY
run() { # NUMBER: no length given, so the run ends after the tour (the timeout only stops a hang)
    timeout 720 "$root/tools/run" --writable "$work/client" --screenshot-dir "$work/shots$1" >"$work/run$1.log" 2>&1
}
# The client's log lines are "[seconds] L tag: text"; W and E are warnings and errors.
clean_log() { # NUMBER
    local bad
    bad="$(grep -E '^\[ *[0-9]+\.[0-9]+\] [WE] ' "$work/run$1.log" | head -n 10)"
    [ -z "$bad" ] || fail "run $1 logged warnings or errors:
$bad"
}
# The run played its whole tour, ended by itself after it, and left the tour's pictures.
toured() { # NUMBER
    grep -q 'autoplay: done: the road is played' "$work/run$1.log" || fail "run $1 did not play its whole tour"
    grep -q "client: the self-playing player's tour is over" "$work/run$1.log" ||
        fail "run $1 did not end after its tour"
    local shot
    for shot in team_tab.png formation_tab.png idle_battle.png; do
        [ -s "$work/shots$1/$shot" ] || fail "run $1 left no $shot"
    done
    ls "$work/shots$1"/*Scene*.png >/dev/null 2>&1 || fail "run $1 left no scene pictures"
}

# The reasons a run may pass a pictured step over: what one of the two runs cannot show.
passable=(
    "no limited-purchase list came (the market is held back on a new account)"
    "the role is in a guild already, or below the guild button's level"
    "the role is in no guild, or below the guild button's level"
    "the role holds no event report (the server keeps its reports while it runs)"
    "the role holds no red piece (the server gives one at the login of a role past its guides)"
)
# The run's table of pictured steps (logged at the tour's start), one picture a line.
table_of() { # NUMBER
    sed -n 's/.*autoplay: tour row [0-9]*: the .*, picture \(.*\)$/\1/p' "$work/run$1.log"
}
# Each pictured step took its picture (and left the file) or was passed over for a listed reason.
pictures() { # NUMBER
    local pic reason r ok
    table_of "$1" >"$work/table$1"
    [ -s "$work/table$1" ] || fail "run $1 logged no table of its pictures"
    while IFS= read -r pic; do
        if grep -qF "autoplay: picture $pic of the " "$work/run$1.log"; then
            [ -s "$work/shots$1/$pic" ] || fail "run $1 took $pic but left no file"
            continue
        fi
        reason="$(grep -F "is passed over (picture $pic): " "$work/run$1.log" | head -n 1 |
            sed 's/.*is passed over (picture [^)]*): //')"
        [ -n "$reason" ] || fail "run $1 neither took $pic nor passed its step over"
        ok=0
        for r in "${passable[@]}"; do [ "$reason" = "$r" ] && ok=1; done
        [ "$ok" = 1 ] || fail "run $1 passed the step of $pic over for a reason not listed: $reason"
        echo "run $1 passed over $pic: $reason"
    done <"$work/table$1"
}

run 1
status=$?
[ "$status" -eq 0 ] || fail "the first run ended with status $status"
clean_log 1
toured 1
pictures 1
grep -q 'autoplay: registering the new account' "$work/run1.log" || fail "the first run did not register"
# A new account's run walks the ordered guides: the first step's picture, each guide's steps
# followed, none let go for want of moving on.
[ -s "$work/shots1/guide.png" ] || fail "the first run left no guide.png"
for step in "bosschanage 1" "bosschanage 4" "getaward 4" "quickfight 6" "zhaomu 3" "renwu 4" "sqhc 10" \
    "changeanddress 6" "changeformation 4" "ronglian 4"; do
    grep -q "autoplay: following the guide step $step\$" "$work/run1.log" ||
        fail "the first run did not follow the guide step $step"
done
grep -q 'did not move on within' "$work/run1.log" && fail "the first run let a guide step go that did not move on"
# No step is let go, the encounter guide's hole included: pressed, its fight played to its end,
# and the encounter screen opened again.
gone="$(grep -E 'let go|letting it go' "$work/run1.log" | head -n 5)"
[ -z "$gone" ] || fail "the first run let guide steps go:
$gone"
grep -q "autoplay: following the guide step qiyu 1\$" "$work/run1.log" ||
    fail "the first run did not follow the encounter guide's step"
grep -q 'autoplay: in the game world' "$work/run1.log" || fail "the first run did not reach the game world"
[ -s "$work/client.devserver-state.json" ] || fail "no server state beside the writable folder"
grep -q 'better-equipment tip zb_gh 1' "$work/run1.log" || fail "the first run did not raise the tip zb_gh"
leader="$(awk '/team 1 formation/ { t = 1; next } t && /position 1 hero/ { print; exit }' "$work/run1.log" |
    sed -n 's/.*position 1 hero \({[^}]*}\).*/\1/p')"
[ -n "$leader" ] && [ "$leader" != "{00000000-0000-0000-0000-000000000000}" ] ||
    fail "the first run's team 1 holds no chosen hero at position 1"
# Role creation's screenshot shows the chosen hero's handbook entry, opened from its detail button.
handbook="$(grep -n 'atlas dialog of hero' "$work/run1.log" | head -n 1 | cut -d: -f1)"
shot="$(grep -n 'scene InitHeroScene at .* written' "$work/run1.log" | head -n 1 | cut -d: -f1)"
[ -n "$handbook" ] || fail "the first run did not open the hero's handbook entry"
[ -n "$shot" ] && [ "$handbook" -lt "$shot" ] ||
    fail "the role creation's screenshot was taken before the hero's handbook entry opened"
account="$(sed -n 's/.*autoplay: registering the new account "\(.*\)".*/\1/p' "$work/run1.log")"

run 2
status=$?
[ "$status" -eq 0 ] || fail "the second run ended with status $status"
clean_log 2
toured 2
pictures 2
cmp -s "$work/table1" "$work/table2" || fail "the two runs logged different tables of pictures"
while IFS= read -r pic; do
    [ -s "$work/shots1/$pic" ] || [ -s "$work/shots2/$pic" ] || fail "neither run took $pic"
done <"$work/table1"
grep -qF "autoplay: logging in with the remembered account \"$account\"" "$work/run2.log" ||
    fail "the second run did not log in with the remembered account $account"
grep -q 'autoplay: registering' "$work/run2.log" && fail "the second run registered again"
grep -q 'autoplay: in the game world' "$work/run2.log" || fail "the second run did not reach the game world"

# A TERM to tools/run alone, while its client plays.
"$root/tools/run" --writable "$work/client" --screenshot-dir "$work/shots3" --seconds 60 >"$work/run3.log" 2>&1 &
run_pid=$!
for _ in $(seq 200); do
    grep -q 'autoplay: step' "$work/run3.log" 2>/dev/null && break
    sleep 0.1
done
grep -q 'autoplay: step' "$work/run3.log" || fail "the third run's client did not start"
kill -TERM "$run_pid"
for _ in $(seq 100); do
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$run_pid" 2>/dev/null && fail "tools/run did not stop on TERM"
wait "$run_pid"
status=$?
run_pid=""
[ "$status" -eq 143 ] || fail "tools/run ended with status $status on TERM, not 143"
for p in "$base" $((base + 1)) $((base + 2)); do listening "$p" && fail "port $p still taken after the TERM"; done
ps -eo args | grep -F -- "$work/client" | grep -v grep && fail "the client still runs after the TERM"
echo "ok: two runs reached the game world (new account $account, then remembered); TERM stopped the third"
