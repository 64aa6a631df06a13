#!/usr/bin/env python3
"""Writes the bag's placeholder layouts and its two sprite sheets into bundle/res/ (run from the
source tree; commit what it writes):

  tools/backpackpack/backpackpack.py [--out DIR]

The layouts: the bag screen (backpack_layer), its three page templates and three slots, the
equipment, item, sale and use dialogs and the equipment filter dialog. Every node name the bag's
views look up is in them. The sheets: "ui_image/goods/goods" (the bag's panels, slot frames and
badges) and "ui_image/common/common" (the tab frames "ui_image/common/image/tab_0" and "tab_1"),
both loaded with the loading scene's icon sheets, as coloured plates: each look apart from the others, the
chosen tab bright beside the dull one, the lock's tick a mark over the empty box, the silver and yuanbao
icons in their metals with their characters."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import button, image, layout, left, node, panel, text, write  # noqa: E402
from placeholder_files import SILVER_LOOK, YUANBAO_LOOK, look, png, side_by_side, strip  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "legacypack"))
import legacypack  # noqa: E402

OUT = placeholder_files.OUT
FONT = "font/simhei.ttf"

GOODS_SHEET = "ui_image/goods/goods"
GOODS_LOOKS = {
    "bag_background.png": look((50, 40, 32, 255), edge=(90, 72, 54, 255)),
    "bag_slot.png": look((70, 60, 50, 255), edge=(120, 104, 82, 255)),
    "bag_badge.png": look((150, 50, 40, 255), edge=(210, 110, 80, 255)),
    "bag_worn.png": look((50, 90, 140, 255), edge=(110, 150, 200, 255)),
    "bag_capacity.png": look((36, 36, 46, 255), edge=(90, 90, 110, 255)),
    "bag_yuanbao.png": YUANBAO_LOOK,
    "bag_silver.png": SILVER_LOOK,
    "bag_tick.png": look(None, tick=(120, 240, 110, 255)),
}
GOODS_FRAMES = list(GOODS_LOOKS)
COMMON_SHEET = "ui_image/common/common"
TAB_0, TAB_1 = "ui_image/common/image/tab_0", "ui_image/common/image/tab_1"
COMMON_LOOKS = {TAB_0: look((84, 70, 52, 255), edge=(60, 50, 38, 255), edge_width=4),
                TAB_1: look((214, 170, 70, 255), edge=(255, 236, 160, 255), edge_width=6)}

EQUIP_PAGE, GOODS_PAGE, FRAGMENT_PAGE = (7, 3), (7, 3), (4, 2)


def sheet(rel, frames, cell, colour):
    texture = os.path.basename(rel) + ".png"
    write(os.path.join(os.path.dirname(rel), texture), png(cell[0] * len(frames), cell[1], colour))
    write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, n in enumerate(frames)}}, indent=1) + "\n")


def holder(name, pos, size=(110, 110)):
    """An empty node where the view puts an icon it makes."""
    return node("Node", name, pos, size)


def dialog(name, size, kids, colour="#2a1e14"):
    return node("Node", name, (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=128),
        panel("main_layout", (640, 360), size, kids, anchor=[0.5, 0.5], touchEnabled=True,
              bgColorType="solid", bgColor=colour, bgOpacity=240)])


# ---------------------------------------------------------------- the bag screen

def tab(name, y, title):
    return image(name, (1150, y), (60, 120), TAB_0, touchEnabled=True, children=[text("title", (30, 60), title, 22)])


def bag_layer():
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 360), (1200, 660), "bag_background.png"),
        text("Text_title", (580, 660), "背包", 30, textColor="#ffe08a"),
        node("PageView", "PageView_1", (60, 120), (1060, 480)),
        tab("tab_zhuangbei", 520, "装备"),
        tab("tab_daoju", 390, "道具"),
        tab("tab_shenqi", 260, "神器碎片"),
        button("button_exit", (1200, 660), (60, 60), "X"),
        button("button_screen", (180, 80), (120, 46), "筛选"),
        button("button_expand", (330, 80), (120, 46), "扩充"),
        button("button_ronglian", (480, 80), (120, 46), "熔炼"),
        left("text_page", (620, 80), "当前页:1/1", 22),
        image("image_capacity", (900, 80), (200, 44), "bag_capacity.png", children=[
            text("text_capacity", (100, 22), "0/0", 22)]),
    ])
    return node("Node", "backpack_layer", (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


def page(name, grid):
    cols, rows = grid
    w, h = 1060 // cols, 480 // rows
    kids = [holder("slot_%d" % (r * cols + c + 1), (c * w + (w - 140) // 2, (rows - 1 - r) * h + (h - 150) // 2),
                   (140, 150)) for r in range(rows) for c in range(cols)]
    return panel(name, (0, 0), (1060, 480), kids)


def equip_item():
    return panel("backpack_equip_item", (0, 0), (140, 150), [
        image("image_slot", (70, 80), (130, 130), "bag_slot.png"),
        button("button_item", (70, 80), (130, 130)),
        holder("icon", (15, 25)),
        image("image_lv", (110, 135), (56, 26), "bag_badge.png", children=[text("text_lv", (28, 13), "0", 16)]),
        image("image_worn", (30, 135), (44, 26), "bag_worn.png", children=[text("text", (22, 13), "已装备", 14)]),
    ])


def goods_item():
    return panel("backpack_goods_item", (0, 0), (140, 150), [
        image("image_slot", (70, 90), (120, 120), "bag_slot.png"),
        button("button_item", (70, 90), (120, 120)),
        holder("icon", (15, 35)),
        text("text_count", (105, 42), "x0", 16),
        text("text_name", (70, 12), "", 18),
    ])


def fragment_item():
    return panel("backpack_fragment_item", (0, 0), (240, 220), [
        image("image_slot", (120, 120), (220, 200), "bag_slot.png"),
        holder("icon", (65, 80)),
        text("text_name", (120, 65), "", 18),
        text("text_count", (120, 40), "0/0", 18),
        button("button_hecheng", (120, 10), (110, 40), "合成"),
    ])


# ---------------------------------------------------------------- the dialogs

def off_rows(prefix_x, top, with_locks):
    kids = []
    for r in range(1, 6):
        y = top - (r - 1) * 34
        kids.append(left("text_off_name%d" % r, (prefix_x, y), "", 18))
        kids.append(left("text_off_value%d" % r, (prefix_x + 110, y), "", 18))
        if with_locks:
            kids.append(node("CheckBox", "checkbox_lock%d" % r, (prefix_x + 220, y), (30, 30),
                             background={"frame": "bag_slot.png"}, cross={"frame": "bag_tick.png"}))
    return kids


def equip_dialog():
    main_attr = [left("text_main_name", (20, 250), "", 20), left("text_main_value", (130, 250), "0", 20)]
    main_attr += off_rows(20, 210, False)
    for r in range(1, 6):
        y = 210 - (r - 1) * 34
        main_attr.append(left("text_extra_name%d" % r, (250, y), "", 18))
        main_attr.append(left("text_extra_value%d" % r, (350, y), "", 18))
    price = lambda name, pos, frame: [image(name + "_currency", pos, (28, 28), frame),  # noqa: E731
                                      left(name, (pos[0] + 20, pos[1]), "0", 18)]
    kids = [
        holder("icon", (40, 300)),
        left("text_lv_label", (160, 390), "等级:", 18), left("text_lv", (220, 390), "0", 18),
        button("button_exit", (640, 420), (56, 56), "X"),
        button("button_back", (560, 420), (80, 46), "返回"),
        panel("panel_name_main", (160, 300), (300, 80), [
            left("text_name", (0, 60), "", 24), left("text_type", (0, 30), "", 18),
            left("text_score_label", (120, 30), "评分:", 18), left("text_score", (180, 30), "0", 18)]),
        panel("panel_name_wash", (160, 300), (300, 80), visible=False, children=[
            button("button_swap", (60, 40), (110, 44), "物法互换")] + price("text_swap_price", (140, 40),
                                                                        "bag_silver.png")),
        panel("panel_attr_main", (20, 20), (440, 270), main_attr),
        panel("panel_attr_wash", (20, 20), (440, 270), off_rows(20, 210, True), visible=False),
        panel("panel_ctrl_main", (470, 20), (200, 270), [
            button("button_xilian", (100, 230), (140, 44), "洗练"),
            button("button_qianghua", (100, 175), (140, 44), "强化"),
            button("button_shengjie", (100, 120), (140, 44), "升阶"),
            button("button_genghuan", (100, 65), (140, 44), "更换"),
            button("button_xiexia", (100, 15), (140, 44), "卸下")]),
        panel("panel_ctrl_strengthen", (470, 20), (200, 270), visible=False, children=[
            holder("icon_stone", (45, 140)), left("text_stone", (40, 120), "0/0", 18)]
            + price("text_strengthen_price", (40, 85), "bag_silver.png")
            + [button("button_strengthen", (100, 30), (140, 44), "强化")]),
        panel("panel_ctrl_wash", (470, 20), (200, 270), visible=False, children=
              price("text_wash_price", (30, 230), "bag_silver.png")
              + [button("button_wash", (100, 185), (140, 44), "洗练")]
              + price("text_adv_price", (30, 130), "bag_yuanbao.png")
              + price("text_lock_price", (30, 95), "bag_yuanbao.png")
              + [button("button_adv_wash", (100, 45), (140, 44), "高级洗练")]),
        panel("panel_ctrl_upgrade", (470, 20), (200, 270), visible=False, children=[
            holder("icon_stone", (45, 140)), left("text_stone", (40, 120), "0/0", 18)]
            + price("text_upgrade_price", (40, 85), "bag_silver.png")
            + [button("button_upgrade", (100, 30), (140, 44), "升阶")]),
    ]
    return dialog("backpack_equip_dialog", (700, 460), kids)


def goods_dialog():
    return dialog("backpack_goods_dialog", (600, 400), [
        holder("icon", (40, 230)),
        left("text_name", (170, 310), "", 26),
        node("Text", "text_info", (170, 270), [390, 140], text="", font=FONT, fontSize=18, anchor=[0, 1]),
        button("button_exit", (566, 366), (56, 56), "X"),
        button("button_sale", (200, 50), (120, 46), "出售"),
        button("button_use", (400, 50), (120, 46), "使用"),
    ])


def stepper_kids():
    return [
        button("button_minus", (180, 150), (60, 46), "-"),
        text("text_num", (300, 150), "0", 24),
        button("button_plus", (420, 150), (60, 46), "+"),
        button("button_max", (520, 150), (80, 46), "最大"),
        button("button_exit", (566, 366), (56, 56), "X"),
        button("button_ok", (300, 50), (140, 46), "确定"),
    ]


def sale_dialog():
    return dialog("backpack_goods_sale_dialog", (600, 400), [
        text("Text_title", (300, 364), "出售", 26, textColor="#ffe08a"),
        left("text_name", (60, 300), "", 24),
        left("text_held_label", (60, 250), "拥有:", 20), left("text_held", (140, 250), "0", 20),
        left("text_price_label", (320, 250), "售价:", 20), left("text_price", (400, 250), "0", 20),
    ] + stepper_kids())


def use_dialog():
    return dialog("backpack_goods_use_dialog", (600, 400), [
        text("Text_title", (300, 364), "使用", 26, textColor="#ffe08a"),
        left("text_name", (60, 300), "", 24),
        left("text_available_label", (60, 250), "可使用:", 20), left("text_available", (160, 250), "0", 20),
        left("text_limit", (300, 250), "最大一次性使用数量:30", 18),
    ] + stepper_kids())


SCREEN_CATEGORIES = [(1, "武器"), (2, "头盔"), (3, "防具"), (4, "鞋子"), (5, "白装"), (6, "绿装"), (7, "蓝装"),
                     (8, "紫装"), (9, "橙装"), (10, "神装"), (0, "全部")]


def equip_screen():
    kids = [text("Text_title", (300, 424), "装备筛选", 26, textColor="#ffe08a"),
            button("Button_10", (566, 426), (56, 56), "X")]
    for k, (code, title) in enumerate(SCREEN_CATEGORIES):
        x, y = 90 + (k % 4) * 140, 340 - (k // 4) * 120
        kids.append(button("button_screen_%d" % code, (x, y), (120, 50), title))
        if code:
            kids.append(text("text_screen_%d" % code, (x, y - 42), "", 18))
    return dialog("equip_screen", (600, 480), kids)


def goods_sheet():
    """The bag's frames, then the older item screen's (its Use and Sale pictures, and its tab pictures
    in cells of the tab's own size so that their captions read), each in its own colour."""
    cell = (64, 64)
    looks = dict(GOODS_LOOKS)
    tabs = legacypack.goods_tab_frames()
    looks.update((n, k) for n, k in legacypack.goods_frames().items() if n not in tabs)
    cells = [(n, cell, strip(cell, [k])) for n, k in looks.items()]
    cells += [(n, legacypack.TAB_CELL, strip(legacypack.TAB_CELL, [k])) for n, k in tabs.items()]
    texture = os.path.basename(GOODS_SHEET) + ".png"
    write(os.path.join(os.path.dirname(GOODS_SHEET), texture), side_by_side([(c, p) for _, c, p in cells]))
    frames, x = {}, 0
    for n, (w, h), _ in cells:
        frames[n] = [x, 0, w, h]
        x += w
    write(GOODS_SHEET + ".json", json.dumps({"texture": texture, "frames": frames}, indent=1) + "\n")


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
        layout_nodes.set_out(OUT)
    base = "ui_instance/backpack/"
    layout(base + "backpack_layer", bag_layer())
    layout(base + "backpack_equip", page("backpack_equip", EQUIP_PAGE))
    layout(base + "backpack_goods", page("backpack_goods", GOODS_PAGE))
    layout(base + "backpack_fragment", page("backpack_fragment", FRAGMENT_PAGE))
    layout(base + "backpack_equip_item", equip_item())
    layout(base + "backpack_goods_item", goods_item())
    layout(base + "backpack_fragment_item", fragment_item())
    layout(base + "backpack_equip_dialog", equip_dialog())
    layout(base + "backpack_goods_dialog", goods_dialog())
    layout(base + "backpack_goods_sale_dialog", sale_dialog())
    layout(base + "backpack_goods_use_dialog", use_dialog())
    layout(base + "equip_screen", equip_screen())
    goods_sheet()
    layout_nodes.sheet(COMMON_SHEET, COMMON_LOOKS, (60, 120))


if __name__ == "__main__":
    main()
