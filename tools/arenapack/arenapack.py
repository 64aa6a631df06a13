#!/usr/bin/env python3
"""Writes the arena's placeholder layouts and its two sprite sheets into bundle/res/ (run from the
source tree; commit what it writes):

  tools/arenapack/arenapack.py [--out DIR]

The layouts: the arena screen (arena_layer) with its header, tab buttons and battle log, the log
row (arean_log_node), the challenge, shop and ranking tabs (arena_view_1 to 3) and the shop's offer
(arena_super_item_node). Every node name the arena's views look up is in them. The sheets, which
the arena screen loads when it is built: "ui_image/arena/arena" (the shop buttons' frames) and
"ui_image/common/button/button" (the tab frames "lab_normal" and "lab_pressd"), as flat boxes."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import button, layout, left, node, panel, write  # noqa: E402
from placeholder_files import png  # noqa: E402

OUT = placeholder_files.OUT
FONT = "font/simhei.ttf"

ARENA_SHEET = "ui_image/arena/arena"
VIEW_UP, VIEW_DOWN = "ui_image/arena/jingjichang011", "ui_image/arena/20"
BUY_UP, BUY_DOWN = "ui_image/arena/jingjichang012", "ui_image/arena/66"
BUTTON_SHEET = "ui_image/common/button/button"
LAB_NORMAL, LAB_PRESSED = "ui_image/common/button/lab_normal", "ui_image/common/button/lab_pressd"

ROWS = 5  # target rows of the challenge tab, players on a ranking page
TAB = (960, 620)  # the tabs' container


def sheet(rel, looks, cell):
    texture = os.path.basename(rel) + ".png"
    w, h = cell
    write(os.path.join(os.path.dirname(rel), texture), placeholder_files.strip(cell, [(c, 0) for _, c in looks]))
    write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * w, 0, w, h] for i, (n, _) in enumerate(looks)}}, indent=1) + "\n")


def image(name, pos, size, frame, **extra):
    return node("ImageView", name, pos, size, image={"frame": frame}, **extra)


# ---------------------------------------------------------------- the screen

def tab_button(name, x, title, chosen=False):
    """A tab's frame; the challenge tab, which the arena opens on, starts chosen."""
    return image(name, (x, 600), (80, 50), LAB_PRESSED if chosen else LAB_NORMAL, touchEnabled=True,
                 children=[left("title", (12, 25), title, 20)])


def arena_layer():
    header = panel("name_layout", (20, 640), (960, 70), colour="#3a2a1a", children=[
        left("Text_rank", (20, 35), "排名:", 22), left("rank", (90, 35), "0", 22),
        image("Image_5", (260, 35), (56, 56), "icon/juewei/jw0.png"),
        left("Text_left", (320, 35), "剩余挑战:", 22), left("juewei", (430, 35), "0", 22),
        left("Text_token", (520, 35), "神将令:", 22), left("shengyu_0", (610, 35), "0", 22),
        button("buy", (820, 35), (120, 46), "购买"),
    ])
    log = panel("log_layout", (1000, 30), (260, 540), colour="#2a1e14", children=[  # clear of the chat band
        node("ListView", "ListView_1", (5, 5), (250, 530), direction="vertical")])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, colour="#1e1610",
                 children=[header,
                           panel("display_layout", (20, 10), TAB),
                           tab_button("Image_2", 1000, "挑战", chosen=True),
                           tab_button("Image_2_0", 1090, "商店"),
                           tab_button("Image_2_0_0", 1180, "排行"),
                           log,
                           button("Button_1_0_0_0", (1235, 680), (50, 50), "X")])
    return node("Node", "arena_layer", (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


def log_node():
    return node("Node", "arean_log_node", (0, 0), (250, 86), [panel("Panel_1", (0, 0), (250, 86), [
        left("Text_1_0", (10, 66), "", 18), left("Text_1_0_0", (10, 42), "", 18),
        left("Text_1_0_0_0", (10, 16), "", 18)], colour="#4a3828")])


# ---------------------------------------------------------------- the tabs

def player_row(i, action):
    """Row i of the challenge and ranking tabs, from the top."""
    y = TAB[1] - i * 105
    return panel("node_%d" % i, (10, y), (940, 95), colour="#3a2c20", children=[
        node("Node", "iconnode", (12, 5), (300, 420), scale=0.2),
        left("name", (90, 66), "", 22),
        left("Text_rank", (90, 28), "名次:", 18), left("rank", (150, 28), "0", 18),
        left("zhanli", (320, 66), "战斗力:0", 20),
        left("Text_yb", (320, 28), "元宝:", 18), left("Text_4", (380, 28), "0", 18),
        left("Text_sjl", (480, 28), "神将令:", 18), left("Text_4_0", (560, 28), "0", 18),
        button("button", (840, 47), (130, 50), action),
    ])


def view_1():
    main = node("Node", "main_node", (0, 0), TAB, [player_row(i, "挑战") for i in range(1, ROWS + 1)] + [
        left("Text_own", (20, 45), "我的排名奖励  元宝:", 20), left("Text_1_0", (210, 45), "0", 20),
        left("Text_own_sjl", (300, 45), "神将令:", 20), left("Text_1_0_0", (380, 45), "0", 20),
        button("Button_1", (860, 45), (140, 50), "换一批"),
    ])
    return node("Node", "arena_view_1", (0, 0), TAB, [main])


def view_2():
    return node("Node", "arena_view_2", (0, 0), TAB, [
        node("ScrollView", "scrollview", (0, 0), TAB, direction="vertical", innerSize=list(TAB), bounce=True)])


def super_item():
    return node("Node", "arena_super_item_node", (0, 0), None, [
        panel("main_layout", (0, 0), (220, 180), anchor=[0.5, 0.5], colour="#3a2c20", children=[
            node("Node", "icon_node", (10, 50), (110, 110)),
            left("Text_3", (10, 160), "", 18),
            left("Text_price", (10, 30), "神将令:", 16), left("Text_3_0", (70, 30), "0", 16),
            image("Image_1", (175, 120), (80, 40), VIEW_UP, touchEnabled=True, visible=False,
                  children=[left("title", (14, 20), "查看", 18)]),
            image("Image_1_0", (175, 40), (80, 40), BUY_UP, touchEnabled=True,
                  children=[left("title", (14, 20), "购买", 18)]),
        ])])


def view_3():
    pager = [("Button_14_1_0", 70, "-100"), ("Button_14_0_0", 180, "-10"), ("Button_14_2", 290, "-1"),
             ("Button_14_1", 640, "+1"), ("Button_14_0", 750, "+10"), ("Button_14", 860, "+100")]
    main = node("Node", "main_node", (0, 0), TAB, [player_row(i, "查看") for i in range(1, ROWS + 1)]
                + [button(n, (x, 45), (100, 50), t) for n, x, t in pager]
                + [left("page", (420, 45), "1/1000", 24)])
    return node("Node", "arena_view_3", (0, 0), TAB, [main])


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
        layout_nodes.set_out(OUT)
    base = "ui_instance/arena/"
    layout(base + "arena_layer", arena_layer())
    layout(base + "arean_log_node", log_node())
    layout(base + "arena_view_1", view_1())
    layout(base + "arena_view_2", view_2())
    layout(base + "arena_view_3", view_3())
    layout(base + "arena_super_item_node", super_item())
    sheet(ARENA_SHEET, [(VIEW_UP, (90, 110, 150, 255)), (VIEW_DOWN, (60, 80, 120, 255)),
                        (BUY_UP, (170, 120, 50, 255)), (BUY_DOWN, (130, 90, 30, 255))], (80, 40))
    sheet(BUTTON_SHEET, [(LAB_NORMAL, (110, 90, 70, 255)), (LAB_PRESSED, (200, 160, 90, 255))], (80, 50))


if __name__ == "__main__":
    main()
