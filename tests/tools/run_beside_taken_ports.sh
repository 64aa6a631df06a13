#!/usr/bin/env bash
# tools/run while something already listens on the shipped login port: it says which ports it
# takes instead, its servers run there, the client's version check reaches them, and the client
# ends its short run cleanly.
#   run_beside_taken_ports.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
root="$1"
bin="$2"
work="$(mktemp -d)"
holder_pid=""
trap '[ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/run.log" ] && { echo "--- run.log (last lines)"; tail -n 30 "$work/run.log"; }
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
echo "PASS: tools/run took $base-$((base + 2)) beside a taken 7701"
