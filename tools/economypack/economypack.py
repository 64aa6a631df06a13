#!/usr/bin/env python3
"""Writes the economy tables shared with the game server into bundle/src/public: the VIP levels
(VipConfig.json, the benefit text `info` of every level made here from the level's own values),
the recharge products (saleConfig.json), the VIP gift packs (packsConfig.json, one per VIP level
from 1), the shop's goods (ShopStorageCfg.json), the prices of the day's silver purchases
(GoldPrice.json) and the service purchases (stoneConfig.json).

After changing it, run it and commit what it writes.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "bundle", "src", "public")

E_DT_GOLD = 6  # eDT_Gold, silver
E_DT_ITEM = 5  # eDT_Item

# level: (recharge_amount, buy_jjc, buy_boss, buy_quick, quick_item_num, peerage_exp, draw_num,
#         buy_gold, refresh_save); every level: buy_friend 8, buy_equip 15, jjc_num 5, boss_num 3,
#         map_war_play_num 5, buy_map_war_num 99; able_rush from level 1.
LEVELS = {
    0: (0, 0, 0, 3, 10, 40, 1, 1, 1),
    1: (10, 0, 1, 4, 12, 42, 1, 3, 2),
    2: (100, 1, 2, 4, 14, 44, 1, 5, 2),
    3: (300, 2, 3, 5, 16, 46, 1, 7, 2),
    4: (1000, 3, 4, 5, 18, 48, 1, 9, 3),
    5: (2000, 4, 5, 6, 20, 50, 1, 12, 3),
    6: (5000, 5, 6, 6, 22, 52, 2, 15, 3),
    7: (10000, 6, 7, 7, 24, 54, 2, 19, 4),
    8: (20000, 7, 8, 8, 26, 56, 2, 23, 4),
    9: (50000, 8, 9, 9, 28, 58, 3, 28, 5),
    10: (100000, 9, 10, 10, 30, 60, 3, 33, 5),
}


def vip_info(level, recharge, buy_jjc, buy_boss, buy_quick, quick_item_num, peerage_exp, refresh_save):
    lines = []
    if level >= 1:
        lines.append("★累计充值%d元★" % (recharge // 10))
    lines.append("☆每日可购买%d次快速战斗" % buy_quick)
    if buy_boss > 0:
        lines.append("☆每日可购买%d次挑战BOSS" % buy_boss)
    if buy_jjc > 0:
        lines.append("☆每日可购买%d次竞技场进攻次数" % buy_jjc)
    lines.append("☆每日可使用速战令%d" % quick_item_num)
    lines.append("☆每日获得声望上限%d" % peerage_exp)
    if level >= 1:
        lines.append("☆重铸列表刷新次数可累计%d次" % refresh_save)
        lines.append("☆可扫荡BOSS")
        lines.append("☆可购买VIP%d特惠礼包" % level)
    return "".join(line + "\n" for line in lines)


def vip_rows():
    rows = []
    for level, (recharge, jjc, boss, quick, tokens, peerage, draws, gold, save) in LEVELS.items():
        rows.append({
            "id": level, "recharge_amount": recharge, "gift_id": level, "buy_friend": 8, "buy_equip": 15,
            "able_rush": 1 if level >= 1 else 0,
            "every_day": {"jjc_num": 5, "buy_jjc": jjc, "boss_num": 3, "buy_boss": boss, "buy_quick": quick,
                          "quick_item_num": tokens, "peerage_exp": peerage, "map_war_play_num": 5,
                          "buy_map_war_num": 99, "draw_num": draws, "buy_gold": gold, "refresh_save": save},
            "info": vip_info(level, recharge, jjc, boss, quick, tokens, peerage, save),
        })
    return rows


def sale_rows():
    rows = [
        {"id": 101, "key": 101, "name": "月卡", "type_": 1, "gem": 0, "price": 36, "ewai": 0, "daily": 100,
         "descrip": "30天内每天可领取100元宝", "icon": 11015},
        {"id": 102, "key": 102, "name": "高级月卡", "type_": 1, "gem": 0, "price": 72, "ewai": 0, "daily": 200,
         "descrip": "30天内每天可领取200元宝", "icon": 11015},
    ]
    packages = [(103, 58, 0.1, 6), (104, 100, 1, 10), (105, 300, 36, 30), (106, 500, 60, 50),
                (107, 1000, 120, 100), (108, 2000, 240, 200), (109, 5000, 600, 500), (110, 10000, 1200, 1000),
                (111, 20000, 2400, 2000), (112, 25000, 3000, 2500)]
    for key, gem, price, ewai in packages:
        rows.append({"id": key, "key": key, "name": "充值%d元宝" % gem, "type_": 0, "gem": gem, "price": price,
                     "ewai": ewai, "descrip": "额外赠送%d元宝" % ewai, "icon": 11015})
    return rows


def entry(kind, ident, count):
    return {"type_": kind, "id": ident, "level": 0, "num": count}


def pack_rows():
    given = {
        1: ("VIP1 礼包", 18, 1430, 300000, [(10010, 3), (90001, 100), (90002, 100), (81003, 5), (81013, 5)]),
        2: ("VIP2 礼包", 38, 1850, 1000000, [(10010, 5), (81006, 10), (90003, 50), (81003, 10), (81013, 10)]),
        3: ("VIP3 礼包", 68, 2900, 1500000, [(10010, 10), (90001, 150), (90002, 150), (81003, 15), (81013, 15)]),
    }
    for level in range(4, max(LEVELS) + 1):
        n = level - 3
        given[level] = ("VIP%d 礼包" % level, 68 + 30 * n, 2900 + 1000 * n, 1500000 + 500000 * n,
                        [(10010, 10 + 5 * n), (90001, 150 + 50 * n), (90002, 150 + 50 * n), (81003, 15 + 5 * n),
                         (81013, 15 + 5 * n)])
    rows = []
    for pack, (name, price1, price2, silver, items) in sorted(given.items()):
        rows.append({"id": pack, "type_": 0, "icon": 70000 + pack, "name": name, "price1": price1,
                     "price2": price2, "subscription": "点击图标查看礼包内容",
                     "package": [entry(E_DT_GOLD, 0, silver)] + [entry(E_DT_ITEM, i, c) for i, c in items]})
    return rows


def shop_rows():
    goods = [
        ("购买银两", 5, E_DT_GOLD, 0, 300000, 40113, "30万银两。有钱能使鬼推磨！没钱日子难得过！"),
        ("升阶石", 5, E_DT_ITEM, 90003, 1, 40081, "神器进阶所需材料"),
        ("觉醒丹", 3, E_DT_ITEM, 90001, 1, 40074, "武将觉醒所需材料"),
        ("金宝箱", 18, E_DT_ITEM, 81003, 1, 40075, "可获得神器、名将碎片、元宝、银两、各种道具"),
        ("金钥匙", 8, E_DT_ITEM, 81013, 1, 40076, "打开金宝箱的钥匙"),
        ("银宝箱", 8, E_DT_ITEM, 81002, 1, 40088, "可获得名将副将碎片、元宝、银两、各种道具"),
        ("银钥匙", 3, E_DT_ITEM, 81012, 1, 40089, "打开银宝箱的钥匙"),
        ("铜宝箱", 4, E_DT_ITEM, 81001, 1, 40085, "可获得副将碎片、元宝、银两、各种道具"),
        ("铜钥匙", 1, E_DT_ITEM, 81011, 1, 40086, "打开铜宝箱的钥匙"),
    ]
    return [{"id": i + 1, "type_": 0, "icon": icon, "name": name, "price": price, "subscription": text,
             "obj": entry(kind, ident, count)}
            for i, (name, price, kind, ident, count, icon, text) in enumerate(goods)]


def gold_price_rows():
    return [{"id": n, "price": 5 * n if n <= 10 else 50} for n in range(1, 34)]


def stone_rows():
    services = [("购买体力", 11003, "增加120点体力"), ("购买精力", 11002, "增加60点精力"),
                ("扩充背包", 11007, "增加10格背包"), ("购买仓库", 11008, "增加10格仓库上限"),
                ("扩充装备上限", 11016, "增加10格装备上限"), ("好友上限", 11004, "增加10个好友上限")]
    return [{"id": i + 1, "type_": 0, "icon": icon, "name": name, "price": 100, "subscription": text}
            for i, (name, icon, text) in enumerate(services)]


def write(name, rows):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows))
        f.write("\n]\n")


def main():
    write("VipConfig.json", vip_rows())
    write("saleConfig.json", sale_rows())
    write("packsConfig.json", pack_rows())
    write("ShopStorageCfg.json", shop_rows())
    write("GoldPrice.json", gold_price_rows())
    write("stoneConfig.json", stone_rows())


if __name__ == "__main__":
    main()
