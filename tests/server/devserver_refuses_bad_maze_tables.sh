#!/usr/bin/env bash
# The development server started on a copy of its data folder in which (1) a maze lists a floor
# that has no row, then (2) the campaign file does not parse, then (3) a drop table has an outcome
# of weight 0, (4) a gift code's reward lacks its count and (5) a smelting good's package is gone:
# each time it writes why in one line naming the file, says it does not start, and exits non-zero
# without opening its ports.
#   devserver_refuses_bad_maze_tables.sh DEVSERVER DATA_DIR
set -uo pipefail
devserver="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$work/out"
fail() { echo "FAIL: $*"; echo "--- devserver said:"; cat "$out"; exit 1; }
start() {
    timeout 20 "$devserver" --data "$work/data" --ls-port 0 --ms-port 0 --serve >"$out" 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "exit status $status, not 1"
    grep -qF "not starting" "$out" || fail "does not say it does not start"
    grep -q "login server 127.0.0.1" "$out" && fail "it started its servers"
}

cp -r "$data" "$work/data"
python3 - "$work/data/MazeCfg.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1], encoding="utf-8"))
doc["MazeFloors"] = [f for f in doc["MazeFloors"] if f["id"] != 402]
json.dump(doc, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY
start
grep -qF "can't find the floor[402] with maze[4]" "$out" || fail "no line for the floor"
grep -qF "maze config error!!!" "$out" || fail "no maze config error"

rm -rf "$work/data" && cp -r "$data" "$work/data"
printf '{"CampaignGroupList": [' >"$work/data/CampaignCfg.json"
start
[ "$(grep -cF "CampaignCfg.json: not a JSON document" "$out")" -eq 1 ] || fail "no one line naming the file"
# One broken file of the copy, then a start that must name it in one line.
refuses() {
    local file="$1" said="$2"
    rm -rf "$work/data" && cp -r "$data" "$work/data"
    cat >"$work/data/$file"
    start
    [ "$(grep -cF "$said" "$out")" -eq 1 ] || fail "no one line naming $file ($said)"
}
refuses ItemDrops.json "ItemDrops.json row 1 rolls 1: a weight above 0 and a drop list" <<'JSON'
[{"id": 35001, "rolls": [{"weight": 0, "drop": []}]}]
JSON
refuses GiftCodes.json "GiftCodes.json row 1: a reward is [kind, id, level, count]" <<'JSON'
[{"id": 1, "code": "WELCOME", "rewards": [[7, 0, 100]]}]
JSON
refuses RonglianPackages.json "RonglianPackages.json: good 1's package" <<'JSON'
[{"id": 2, "obj_type": 3, "obj_id": 10011, "obj_lv": 1, "obj_num": 1}]
JSON
echo "ok: the development server refused every start"
