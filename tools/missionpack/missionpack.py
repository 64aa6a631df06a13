#!/usr/bin/env python3
"""Writes the mission table shared with the game server into bundle/src/public: the missions
(Mission_BaseInfoSetup.json), the text key naming each condition kind (Mission_Caption.json) and
the login batches (Mission_Bown.json).

Condition kinds: 2 the arena rank (smaller is better), 4 arena wins in total, 5 hero awakenings,
6 idle-battle wins, 7 sign-ins, 37 the achievements' own count (its amount is CPara2). A daily
mission's progress is counted per server day.

After changing it, run it and commit what it writes.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "bundle", "src", "public")

E_DT_ITEM = 5
E_DT_GOLD = 6
E_DT_YUANBAO = 7

MAIN, DAILY, ACHIEVE = 3, 4, 5


def item(item_id, num):
    return {"obj_type": E_DT_ITEM, "obj_id": item_id, "obj_lv": 0, "obj_num": num}


def money(kind, num):
    return {"obj_type": kind, "obj_id": 0, "obj_lv": 0, "obj_num": num}


# id: (CType1, reward, LastMisID, Caption, CPara1, CPara2, BigType)
MISSIONS = {
    1: (5, item(90001, 50), -1, "第1次武将觉醒", 1, 0, MAIN),
    2: (5, item(90001, 100), 1, "第2次武将觉醒", 2, 0, MAIN),
    3: (5, item(90001, 200), 2, "第3次武将觉醒", 3, 0, MAIN),
    4: (4, money(E_DT_YUANBAO, 10), -1, "第1次竞技场获胜", 1, 0, MAIN),
    5: (4, money(E_DT_YUANBAO, 20), 4, "竞技场累计获胜10次", 10, 0, MAIN),
    6: (4, money(E_DT_YUANBAO, 30), 5, "竞技场累计获胜50次", 50, 0, MAIN),
    7: (4, money(E_DT_YUANBAO, 40), 6, "竞技场累计获胜100次", 100, 0, MAIN),
    8: (4, money(E_DT_YUANBAO, 50), 7, "竞技场累计获胜200次", 200, 0, MAIN),
    9: (4, money(E_DT_YUANBAO, 50), 8, "竞技场累计获胜300次", 300, 0, MAIN),
    10: (4, money(E_DT_YUANBAO, 50), 9, "竞技场累计获胜400次", 400, 0, MAIN),
    # Further main missions: idle wins and the arena rank, each a chain.
    11: (6, money(E_DT_GOLD, 20000), -1, "挂机战斗胜利10次", 10, 0, MAIN),
    12: (6, money(E_DT_GOLD, 50000), 11, "挂机战斗胜利50次", 50, 0, MAIN),
    13: (6, money(E_DT_GOLD, 100000), 12, "挂机战斗胜利200次", 200, 0, MAIN),
    14: (2, money(E_DT_YUANBAO, 20), -1, "竞技场排名达到3000名", 3000, 0, MAIN),
    15: (2, money(E_DT_YUANBAO, 50), 14, "竞技场排名达到1000名", 1000, 0, MAIN),
    16: (2, money(E_DT_YUANBAO, 100), 15, "竞技场排名达到500名", 500, 0, MAIN),
    # Daily missions, back every server day.
    101: (7, money(E_DT_GOLD, 10000), -1, "每日签到1次", 1, 0, DAILY),
    102: (6, item(90002, 5), -1, "每日挂机战斗胜利5次", 5, 0, DAILY),
    103: (4, money(E_DT_YUANBAO, 5), -1, "每日竞技场获胜1次", 1, 0, DAILY),
    104: (4, money(E_DT_YUANBAO, 10), -1, "每日竞技场获胜3次", 3, 0, DAILY),
    # Achievements (never shown by the client), each a chain.
    201: (37, item(90003, 10), -1, "累计登录7天", 0, 7, ACHIEVE),
    202: (37, item(90003, 30), 201, "累计登录30天", 0, 30, ACHIEVE),
    203: (5, item(10001, 5), -1, "武将觉醒10次", 10, 0, ACHIEVE),
    204: (5, item(10001, 10), 203, "武将觉醒50次", 50, 0, ACHIEVE),
}

CAPTIONS = {
    2: "mission_kind_arena_rank",
    4: "mission_kind_arena_wins",
    5: "mission_kind_awakenings",
    6: "mission_kind_idle_wins",
    7: "mission_kind_sign_ins",
    37: "mission_kind_days",
}

# Each batch reaches each role once, at its first login after the batch was added.
BATCHES = [
    [1, 2, 3, 4, 11, 14, 101, 102, 103, 104, 201, 203],
]


def write(name, rows):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows))
        f.write("\n]\n")


def main():
    missions = []
    for mid, (ctype, reward, last, caption, p1, p2, big) in sorted(MISSIONS.items()):
        missions.append({"id": mid, "CType1": ctype, "RewardsPara": reward, "LastMisID": last, "Caption": caption,
                         "CPara1": p1, "CPara2": p2, "BigType": big})
    write("Mission_BaseInfoSetup", missions)
    write("Mission_Caption", [{"id": k, "key": v} for k, v in sorted(CAPTIONS.items())])
    write("Mission_Bown", [{"id": i + 1, "missions": b} for i, b in enumerate(BATCHES)])


if __name__ == "__main__":
    main()
