#!/usr/bin/env python3
"""Writes the limited-purchase tables shared with the game server into bundle/src/public: the goods
(XianGouConfig.json, keys 1 to 74, each with its stock roll `num_fun`, the values a day's stock is
drawn from), the discount classes (salezhekouConfig.json), the must-have groups
(MustItemConfig.json, one goods of each on every day's list) and the random goods
(RandItemConfig.json, no option).

Rows 1 to 7 are the recruit tokens as the market has always sold them; rows 8 to 74 are goods of
the item table in the same form. After changing it, run it and commit what it writes.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "bundle", "src", "public")

E_DT_ITEM = 5  # eDT_Item

GIVEN = {
    1: ("招募令-魏", 110, 1, "随机获得一个蓝色魏国名将", 30001),
    2: ("招募令-蜀", 110, 1, "随机获得一个蓝色蜀国名将", 30002),
    3: ("招募令-吴", 110, 1, "随机获得一个蓝色吴国名将", 30003),
    4: ("招募令-群", 110, 1, "随机获得一个蓝色群雄名将", 30004),
    5: ("招募令-魏", 1100, 3, "随机获得一个紫色魏国名将", 30005),
    6: ("招募令-蜀", 1100, 3, "随机获得一个紫色蜀国名将", 30006),
    7: ("招募令-吴", 1100, 3, "随机获得一个紫色吴国名将", 30007),
}

# Goods of the item table for the rows from 8 on, taken in turn: item, name, price, discount class,
# description.
CATALOGUE = [
    (81003, "金宝箱", 180, 2, "可获得神器、名将碎片、元宝、银两、各种道具"),
    (81013, "金钥匙", 80, 2, "打开金宝箱的钥匙"),
    (81002, "银宝箱", 80, 1, "可获得名将副将碎片、元宝、银两、各种道具"),
    (81012, "银钥匙", 30, 1, "打开银宝箱的钥匙"),
    (81001, "铜宝箱", 40, 5, "可获得副将碎片、元宝、银两、各种道具"),
    (81011, "铜钥匙", 10, 5, "打开铜宝箱的钥匙"),
    (90001, "觉醒丹", 30, 4, "武将觉醒所需材料"),
    (90002, "强化石", 20, 4, "神器强化所需材料"),
    (90003, "升阶石", 50, 2, "神器进阶所需材料"),
    (10001, "技能书", 60, 3, "武将技能升级所需材料"),
    (10010, "速战令", 20, 5, "快速战斗时使用"),
    (50001, "小将魂丹", 50, 1, "使用后获得将魂"),
    (81004, "名将宝箱", 300, 3, "可获得名将碎片"),
    (81006, "职业宝箱", 200, 2, "可获得转职所需材料"),
    (90011, "转职令", 150, 3, "武将转职所需材料"),
]

# Stock values by goods key; each value of a roll equally likely.
STOCK = [
    (list(range(1, 5)) + list(range(41, 69)) + list(range(72, 75)), [50, 70, 100]),
    (list(range(5, 10)), [20, 30, 50]),
    ([10, 11, 12, 29], [10, 20]),
    ([13, 17, 20, 23, 26], [100, 200]),
    ([14, 18, 21, 24, 27], [50, 100]),
    ([15, 16, 19, 22, 25, 28, 30, 31, 33, 34, 35, 38, 69, 70, 71], [30, 50]),
    ([32, 36, 39, 40], [20, 30]),
    ([37], [10]),
]

DISCOUNTS = {
    1: [(1, 3), (5, 5), (5, 6), (5, 7)],
    2: [(1, 3), (5, 5), (5, 6), (5, 7), (5, 8)],
    3: [(1, 5), (5, 6), (5, 8)],
    4: [(1, 8)],
    5: [(1, 3), (2, 4), (4, 5)],
}

MUST = [[5, 6, 7, 8, 9, 29], [1, 2, 3, 4], [33, 34], [35, 36, 37, 38, 39, 40], [72, 73, 74],
        [19, 18, 20, 21, 23, 24], [30, 31, 32], [26, 27, 28], [13, 14, 15, 16], [10, 11, 12]]


def stock_of(key):
    for keys, values in STOCK:
        if key in keys:
            return values
    raise SystemExit("goods %d has no stock roll" % key)


def goods_rows():
    rows = []
    for key in range(1, 75):
        if key in GIVEN:
            name, price, sale_type, text, item = GIVEN[key]
        else:
            item, name, price, sale_type, text = CATALOGUE[(key - 8) % len(CATALOGUE)]
        rows.append({"id": key, "type_": 0, "itemTypeForIcon": E_DT_ITEM, "itemIDForIcon": item, "name": name,
                     "price": price, "subscription": text, "saleType": sale_type,
                     "package": [{"obj_type": E_DT_ITEM, "obj_id": item, "obj_lv": 0, "obj_num": 1}],
                     "num_fun": stock_of(key)})
    return rows


def write(name, rows):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows))
        f.write("\n]\n" if rows else "]\n")


def main():
    write("XianGouConfig.json", goods_rows())
    write("salezhekouConfig.json",
          [{"id": k, "options": [{"Odds": odds, "sale": [sale]} for odds, sale in v]} for k, v in DISCOUNTS.items()])
    write("MustItemConfig.json", [{"id": i + 1, "goods": g} for i, g in enumerate(MUST)])
    write("RandItemConfig.json", [])


if __name__ == "__main__":
    main()
