#!/usr/bin/env python3
"""Writes the item table (bundle/src/public/ItemsConfig.json), the description of hero soul in
the display-only table, and the icon rows of every item (the goods rows 40000 + res_id of
bundle/src/config/ResIDConfig.json). The items are placeholders of the given form: a name, a
description in two lines (what the item is for, then "获得方式：" and its sources), a quality,
a sell price and an icon; the usable ones carry the use_fun mark.

After changing it, run it, then build/default/iconpack, and commit what both write.
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ITEMS = os.path.join(ROOT, "bundle", "src", "public", "ItemsConfig.json")
DISPLAY = os.path.join(ROOT, "bundle", "src", "public", "SimilarItemDisplayConfig.json")
RESIDS = os.path.join(ROOT, "bundle", "src", "config", "ResIDConfig.json")


def info(purpose, *sources):
    return purpose + "\n获得方式：" + "、".join(sources)


# id: (name, description, quality, price, res_id or None for the next free icon)
ROWS = {
    10001: ("技能书", info("提升武将技能强度1~3级", "宝箱", "奇遇"), 2, 2000, 0),
    10002: ("技能书", info("提升武将技能强度4~6级", "宝箱", "奇遇"), 3, 10000, 1),
    10003: ("技能书", info("提升武将技能强度7~9级", "宝箱", "奇遇"), 4, 50000, 2),
    10004: ("神将令", info("可在竞技场兑换奖励", "竞技场每日排名奖励"), 3, 0, 3),
    10005: ("强攻号角", info("清除攻打世界BOSS的复活时间", "商城", "宝箱", "奇遇"), 3, 0, 4),
    10006: ("招募令", info("随机招募一名武将", "宝箱", "奇遇"), 3, 0, 62),
    10007: ("求贤令", info("随机招募一名高级武将", "宝箱", "奇遇"), 4, 0, None),
    10010: ("速战令", info("挂机时立即进行一次快速战斗", "商城", "奇遇"), 3, 0, 9),
    10011: ("挑战令", info("挂机关卡BOSS挑战次数用尽后可再挑战一次", "商城", "奇遇"), 3, 0, 10),
    10012: ("讨伐令", info("讨伐活动中额外挑战一次", "商城", "活动"), 3, 0, None),
    # Carried into the guild maze with its supplies; an icon of its own, after the auto-numbered ones.
    10015: ("战鼓", info("带入黄巾战场，鼓舞军团士气", "军团", "活动"), 3, 0, 67),
    60001: ("秦币", info("迷宫中使用的货币", "迷宫"), 3, 0, None),
    60012: ("藏宝图", info("寻找霸王宝藏的地图", "活动"), 4, 0, None),
    60101: ("黄巾军需", info("公会迷宫中使用的军需", "公会迷宫"), 3, 0, None),
    90001: ("觉醒丹", info("武将觉醒所需的材料", "分解武将碎片", "奇遇"), 4, 0, 74),
    90002: ("强化石", info("强化装备所需的材料", "熔炼", "宝箱", "奇遇"), 2, 100, None),
    90003: ("升阶石", info("装备升阶所需的材料", "熔炼", "宝箱"), 4, 0, 81),
    90011: ("转职令", info("武将转职所需的材料", "宝箱", "奇遇"), 4, 0, None),
    90021: ("转职符", info("武将转职所需的材料", "城战", "奇遇"), 4, 0, None),
    90031: ("转职书", info("武将转职所需的材料", "城战", "奇遇"), 4, 0, None),
    90041: ("转职印", info("武将转职所需的材料", "城战", "奇遇"), 4, 0, None),
    81001: ("铜宝箱", info("使用铜钥匙打开，可获得随机奖励", "挂机", "奇遇"), 2, 0, 85),
    81002: ("银宝箱", info("使用银钥匙打开，可获得随机奖励", "挂机", "奇遇"), 3, 0, 88),
    81003: ("金宝箱", info("使用金钥匙打开，可获得随机奖励", "挂机", "奇遇"), 4, 0, 75),
    81004: ("名将宝箱", info("打开可获得随机名将", "活动"), 4, 0, None),
    81005: ("神器宝箱", info("打开可获得随机神器", "活动"), 5, 0, None),
    81006: ("职业宝箱", info("打开可获得随机职业装备", "活动"), 4, 0, None),
    81011: ("铜钥匙", info("用来打开铜宝箱", "商城", "奇遇"), 2, 0, 86),
    81012: ("银钥匙", info("用来打开银宝箱", "商城", "奇遇"), 3, 0, 89),
    81013: ("金钥匙", info("用来打开金宝箱", "商城", "奇遇"), 4, 0, 76),
}

NUMERALS = "一二三四五六七八九十"


def numeral(n):
    return NUMERALS[n - 1] if n <= 10 else "十" + NUMERALS[n - 11]


for i in range(1, 9):
    ROWS[20000 + i] = ("锦囊" + numeral(i), info("可以使用的纪念品", "活动"), 2, 500, None)
    ROWS[40000 + i] = ("装备箱" + numeral(i), info("打开可获得随机装备", "宝箱", "活动"), 1 + (i - 1) % 5, 0, None)
for i, (name, amount) in enumerate([("小将魂丹", 500), ("中将魂丹", 1000), ("大将魂丹", 2000)], start=1):
    ROWS[50000 + i] = (name, info("使用后获得" + str(amount) + "将魂", "宝箱", "奇遇"), 2 + i, 0, None)
for i in range(4, 7):
    ROWS[50000 + i] = ("庆典烟花" + numeral(i - 3), info("可以使用的庆典道具", "活动"), 2, 200, None)
for i in range(1, 12):
    name = "VIP礼包" + str(i) if i <= 3 else "礼包" + numeral(i)
    ROWS[70000 + i] = (name, info("打开可获得丰厚奖励", "VIP特权" if i <= 3 else "活动"), 4, 0, None)
for i in range(1, 10):
    ROWS[80000 + i] = ("活动宝箱" + numeral(i), info("打开可获得随机奖励", "活动"), 3, 0, None)
# The recruit orders that the limited-purchase market sells.
for i in range(1, 8):
    ROWS[30000 + i] = ("限时招募令" + numeral(i), info("招募一名限时武将", "限时抢购"), 4, 0, None)

# The items with a use rule: these carry the use_fun mark.
USABLE = {10006, 10007}
USABLE |= set(range(20001, 20009)) | set(range(40001, 40009)) | set(range(50001, 50007))
USABLE |= set(range(70001, 70012)) | set(range(80001, 80010)) | set(range(81001, 81007))
USABLE |= set(range(81011, 81014))
# The limited market's recruit orders: each grants one hero of its goods row's star and faction.
USABLE |= set(range(30001, 30008))
assert len(USABLE) == 60

HERO_SOUL = info("武将觉醒所需的材料", "分解武将碎片", "奇遇")


def assign_icons():
    taken = {r[4] for r in ROWS.values() if r[4] is not None}
    free = (n for n in range(5, 101) if n not in taken)
    icons = {}
    for item_id in sorted(ROWS):
        res = ROWS[item_id][4]
        icons[item_id] = res if res is not None else next(free)
    return icons


def dump_rows(rows):
    return "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n"


def main():
    missing = USABLE - set(ROWS)
    if missing:
        sys.exit("usable items without a row: " + str(sorted(missing)))
    icons = assign_icons()
    rows = []
    for item_id in sorted(ROWS):
        name, text, quality, price, _ = ROWS[item_id]
        row = {"id": item_id, "name": name, "info": text, "quality": quality, "price": price,
               "res_id": icons[item_id]}
        if item_id in USABLE:
            row["use_fun"] = True
        rows.append(row)
    with open(ITEMS, "w", encoding="utf-8") as f:
        f.write(dump_rows(rows))

    with open(DISPLAY, encoding="utf-8") as f:
        display = json.load(f)
    for row in display:
        if row["id"] == 11005:
            row["info"] = HERO_SOUL
    with open(DISPLAY, "w", encoding="utf-8") as f:
        f.write(dump_rows(display))

    with open(RESIDS, encoding="utf-8") as f:
        resids = json.load(f)
    # Each goods row names the item it shows, so that the icon pack writes the name on its picture.
    names = {}
    for item_id in sorted(ROWS):
        names.setdefault(icons[item_id], ROWS[item_id][0])
    for row in display:
        names.setdefault(row["res_id"], row["name"])
    by_id = {int(r["id"]): r for r in resids}
    for res, name in sorted(names.items()):
        row = by_id.get(40000 + res)
        if row is None:
            row = {"id": 40000 + res, "icon": "goods_%d.png" % res}
            resids.append(row)
        row["describe"] = name
    resids = [dict(sorted(r.items(), key=lambda kv: ["id", "describe"].index(kv[0]) if kv[0] in ("id", "describe") else 2))
              for r in resids]
    resids.sort(key=lambda r: int(r["id"]))
    with open(RESIDS, "w", encoding="utf-8") as f:
        f.write(dump_rows(resids))
    print("itempack: %d items, %d usable" % (len(rows), len(USABLE)))


if __name__ == "__main__":
    main()
