#!/usr/bin/env bash
# The development server started on a data folder whose monster table names a hero template that
# does not exist: it logs the row and the error, says it does not start, and exits non-zero
# without opening its ports.
#   devserver_refuses_bad_tables.sh DEVSERVER DATA_DIR
set -uo pipefail
devserver="$1"
data="$2"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
timeout 20 "$devserver" --data "$data" --ls-port 0 --ms-port 0 --serve >"$out" 2>&1
status=$?
fail() { echo "FAIL: $*"; echo "--- devserver said:"; cat "$out"; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -qF "can't find the hero with monster[10000211], hero_id=100999" "$out" || fail "no line for the row"
grep -qF "monster config error!!!" "$out" || fail "no monster config error"
grep -qF "not starting" "$out" || fail "does not say it does not start"
grep -q "login server 127.0.0.1" "$out" && fail "it started its servers"
grep -qF "monster[10000111]" "$out" && fail "a row whose template exists was reported"
echo "ok: the development server refused to start"
