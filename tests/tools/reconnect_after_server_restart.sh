#!/usr/bin/env bash
# The development server restarted as a new process under a client in the game world: the
# self-playing client reaches the game world, the server is stopped (TERM), the client's reconnect
# attempt fails on the closed port, the server is started again on the same ports and state file,
# and the tap after the failure reconnects: the new server takes the login of before its restart,
# and the client stays in the game world.
#   reconnect_after_server_restart.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
root="$1"
bin="$2"
work="$(mktemp -d)"
server_pid=""
client_pid=""
stop_all() {
    for pid in $client_pid $server_pid; do kill -TERM "$pid" 2>/dev/null; done
    for pid in $client_pid $server_pid; do wait "$pid" 2>/dev/null; done
    client_pid=""
    server_pid=""
}
trap 'stop_all; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    for f in "$work"/*.log; do [ -f "$f" ] && { echo "--- $f (last lines)"; tail -n 30 "$f"; }; done
    exit 1
}
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/free_ports.sh"
# Waits up to $2 seconds for the pattern $1 in the file $3.
await() {
    for _ in $(seq $(($2 * 10))); do
        grep -q -- "$1" "$3" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Three ports in a row on which nothing listens (see free_ports.sh).
base="$(free_port_base 89)" || fail "no free ports"
ls_port="$base"
ms_port=$((base + 1))
http_port=$((base + 2))

# A current update channel, as tools/run makes it.
mkdir -p "$work/in"
cat >"$work/in/scenario.json" <<EOF
{"login_server": {"host": "127.0.0.1", "port": $ls_port},
 "servers": [{"name": "一区 群雄逐鹿", "IP": "127.0.0.1", "Port": $ms_port, "state": 4, "id": 10000}]}
EOF
"$bin/updatescenario" --in "$work/in" --out "$work/update-root" --key "$root/tests/fixtures/keys/test_ed25519.key" \
    --base "http://127.0.0.1:$http_port" >/dev/null || fail "no update channel"

start_server() { # LOG
    "$bin/devserver" --update-root "$work/update-root" --http-port "$http_port" --ls-port "$ls_port" \
        --ms-port "$ms_port" --state "$work/state.json" --serve >"$work/$1" 2>&1 &
    server_pid=$!
    await "game server 127.0.0.1" 10 "$work/$1" || fail "the server of $1 did not start"
}

start_server server1.log
unset DISPLAY WAYLAND_DISPLAY
"$bin/client" --headless --login-server "127.0.0.1:$ls_port" --update-base "http://127.0.0.1:$http_port" \
    --writable "$work/client" --autoplay "zhaoyun$(date +%s | tail -c 7)" --seconds 150 >"$work/client.log" 2>&1 &
client_pid=$!
await "autoplay: in the game world" 60 "$work/client.log" || fail "the client did not reach the game world"
sleep 2

kill -TERM "$server_pid"
wait "$server_pid" 2>/dev/null
server_pid=""
await "resumeconnect: attempt failed" 30 "$work/client.log" || fail "no failed reconnect attempt on the stopped server"

start_server server2.log
await "resumeconnect: reconnected" 30 "$work/client.log" || fail "the tap after the failure did not reconnect"
grep -q "refused the login of the reconnect" "$work/client.log" && fail "the restarted server refused the login"
grep -q "accounts from $work/state.json" "$work/server2.log" || fail "the restarted server did not read the state file"
sleep 2
kill -0 "$client_pid" 2>/dev/null || fail "the client ended after the reconnect"
grep -q "autoplay: the reconnect failed; tapping to try again" "$work/client.log" || fail "no tap retried the reconnect"
echo "ok: the server restarted as a new process on its state file took the client's reconnect"
