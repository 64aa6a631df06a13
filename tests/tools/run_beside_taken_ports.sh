#!/usr/bin/env bash
# tools/run while something already listens on the shipped login port: it says which ports it
# takes instead, its servers run there, the client's version check reaches them, and the client
# ends its short run cleanly. Run again from another directory with the writable folder given
# relative to it, the folder (and the server's state file beside it) are that directory's, and the
# version check passes as with an absolute folder.
#   run_beside_taken_ports.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
root="$(cd "$1" && pwd)"
bin="$(cd "$2" && pwd)"
work="$(mktemp -d)"
holder_pid=""
# The relative folder's name, unique to this run: where it would land if it were taken relative
# to the checkout, beside the checkout, is looked at and cleared.
rel="run-relative-$$-${work##*.}"
misplaced="$(dirname "$root")/$rel"
trap '[ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null; rm -rf "$work" "$misplaced" "$misplaced.devserver-state.json"' EXIT
log="$work/run.log"
fail() {
    echo "FAIL: $*"
    [ -f "$log" ] && { echo "--- $log (last lines)"; tail -n 30 "$log"; }
    exit 1
}
source "$root/tools/lib/free_ports.sh"

# Something listening on 7701 (ours, unless another program holds it already: taken either way).
if ! listening 7701; then
    python3 -c '
import socket, time
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 7701))
s.listen()
time.sleep(120)
' &
    holder_pid=$!
    for _ in $(seq 50); do listening 7701 && break; sleep 0.1; done
fi
listening 7701 || fail "could not take port 7701 for the test"

TOOLS_RUN_NO_BUILD=1 TOOLS_RUN_BIN_DIR="$bin" timeout 120 "$root/tools/run" --headless --seconds 10 \
    --writable "$work/client" >"$work/run.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "tools/run ended with status $status"
line="$(grep -o 'ports 7701-7703 are taken; using [0-9]*-[0-9]*' "$work/run.log")" ||
    fail "tools/run did not say which ports it took"
base="${line##* using }"
base="${base%-*}"
[ "$base" != 7701 ] || fail "it took the taken port"
grep -q "development server on 127.0.0.1:$base-$((base + 2))" "$work/run.log" ||
    fail "the servers did not start on the ports it named"
# The client is told the update server's address on its command line: its version check there
# finds the update list of this run's server.
grep -q "update: newest app" "$work/run.log" || fail "the client's version check did not reach the update server there"
rm -f "$bin/devserver-$base.log"

# The same from $work/caller with the folder typed as ../$rel: it is $work/$rel.
mkdir -p "$work/caller"
log="$work/relative.log"
(cd "$work/caller" && TOOLS_RUN_NO_BUILD=1 TOOLS_RUN_BIN_DIR="$bin" timeout 120 "$root/tools/run" --headless \
    --seconds 10 --writable "../$rel") >"$log" 2>&1
status=$?
[ "$status" = 0 ] || fail "tools/run with a relative folder ended with status $status"
! grep -E " refused: | failed: " "$log" || fail "the version check failed with a relative folder"
grep -q "update: newest app" "$log" || fail "the version check did not come past the server list"
grep -q "scene LoginScene" "$log" || fail "the login scene did not come"
grep -q "writable folder $work/caller/../$rel/" "$log" || fail "the client was not told the caller's folder"
[ -f "$work/$rel/updatefile/gameUpdateInfo.script" ] || fail "the update's first download is not in $work/$rel"
grep -qF "state $work/caller/../$rel.devserver-state.json)" "$log" || fail "the server's state file is not beside it"
[ ! -e "$misplaced" ] && [ ! -e "$misplaced.devserver-state.json" ] || fail "a folder was made beside the checkout"
line="$(grep -o 'development server on 127.0.0.1:[0-9]*' "$log")" && rm -f "$bin/devserver-${line##*:}.log"
echo "PASS: tools/run took $base-$((base + 2)) beside a taken 7701, and a folder relative to its caller"
