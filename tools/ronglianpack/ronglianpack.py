#!/usr/bin/env python3
"""Writes the placeholder layouts, sprite sheet and smelting effect of the smelting screen into
bundle/res/ (run from the source tree; commit what it writes):

  tools/ronglianpack/ronglianpack.py [--out DIR]

The layouts: ronglian_layer (the three pages in its node "guide": the smelting page, the rebirth
page and the exchange shop, the last two hidden), ronglian_log_item (a row of the smelting log) and
sale_item (a good of the exchange shop). Every node name the screen looks up is in them. The sheet
"ui_image/ronglian/ronglian" holds the frames they name and the discount badges zhe_1, zhe_5 and
zhe_8 (each with its figure, "1折" and so on) and the yuanbao icon (in its metal, with its character); the effect "animation/ronglian/ronglian_effect.json" has the one movement "Animation1",
played once in about a second."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "backpackpack"))
import backpackpack as bp  # noqa: E402
from layout_nodes import button, image, left, node, panel, text  # noqa: E402
from backpackpack import TAB_0  # noqa: E402
from placeholder_files import YUANBAO_LOOK, cell_look, look, strip  # noqa: E402

SHEET = "ui_image/ronglian/ronglian"
P = "ui_image/ronglian/"
FRAMES = [(P + "ronglian_bg.png", (70, 45, 35, 255)), (P + "slot.png", (120, 90, 60, 255)),
          (P + "level_badge.png", (40, 90, 160, 255)), (P + "good_bg.png", (95, 70, 50, 255)),
          (P + "zhe_1.png", look((200, 40, 40, 255), glyph="1折")),
          (P + "zhe_5.png", look((220, 120, 30, 255), glyph="5折")),
          (P + "zhe_8.png", look((60, 160, 70, 255), glyph="8折")), (P + "yuanbao.png", YUANBAO_LOOK)]
EFFECT = "animation/ronglian/ronglian_effect.json"


def sheet(rel, frames, cell=(64, 64)):
    texture = os.path.basename(rel) + ".png"
    bp.write(os.path.join(os.path.dirname(rel), texture), strip(cell, [cell_look(k) for _, k in frames]))
    bp.write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, (n, _) in enumerate(frames)}}, indent=1) + "\n")


def effect():
    bp.write(EFFECT, json.dumps({"version": 1, "armature": "ronglian_effect",
                                 "box": {"x": -150, "y": -150, "width": 300, "height": 300}, "color": "#ff7a1a",
                                 "movements": [{"name": "Animation1", "frames": 30, "fps": 30, "loop": False}]},
                                indent=2) + "\n")


def slot(i):
    x = 170 + (i % 4) * 140
    y = 520 if i < 4 else 380
    return node("Node", "icon_node_%d" % i, (x, y), (110, 110), [
        panel("Panel_1", (0, 0), (110, 110), touchEnabled=True, colour="#785a3c"),
        image("Image_4", (90, 14), (44, 24), P + "level_badge.png", visible=False),
        text("AtlasLabel_1", (90, 14), "0", 18, visible=False)])


def ronglian_view():
    return panel("ronglian_view", (0, 0), (1280, 720), children=[
        node("Node", "main_layout", (0, 0), (1280, 720), [
            *[slot(i) for i in range(8)],
            button("Button_1", (250, 290), (150, 56), "一键武将"),
            button("Button_1_0", (430, 290), (150, 56), "一键装备"),
            button("Button_1_1", (610, 290), (150, 56), "熔炼"),
            node("ArmatureNode", "ArmatureNode_1", (430, 470), (10, 10), visible=False, file=EFFECT,
                 armature="ronglian_effect"),
        ]),
        panel("Panel_53", (160, 640), (400, 40), children=[
            left("Text_caption", (0, 20), "熔炼值:", 22),
            left("Text_1_0", (90, 20), "0", 22, textColor="#ffe08a")]),
        panel("Panel_51", (760, 250), (400, 400), colour="#2a1e14", children=[
            text("Text_title", (200, 380), "熔炼日志", 22),
            node("ListView", "ListView_1", (10, 10), (380, 350), direction="vertical", itemsMargin=4)]),
    ])


def chongsheng_view():
    return panel("chongsheng_view", (0, 0), (1280, 720), visible=False, children=[
        node("Node", "main_layout", (0, 0), (1280, 720), [
            text("Text_title", (640, 600), "放入一个武将或红色装备进行重生", 24),
            panel("icon_node_0", (585, 400), (110, 110), touchEnabled=True, colour="#785a3c"),
            button("Button_1", (640, 300), (160, 56), "重生"),
        ])])


def chongzhu_view():
    return panel("chongzhu_view", (0, 0), (1280, 720), visible=False, children=[
        panel("pageview", (100, 240), (1060, 380)),
        panel("Panel_53", (120, 630), (300, 30), children=[
            left("Text_caption", (0, 15), "熔炼值:", 22),
            left("Text_1_0", (90, 15), "0", 22, textColor="#ffe08a")]),
        left("Text_1_0_0", (450, 645), "恢复时间:00:00:00", 22),
        left("Text_1", (760, 215), "免费刷新:0次", 22),
        left("Text_2", (660, 215), "刷新:", 22),
        left("Text_2_0", (660, 215), "刷新令:", 22, visible=False),
        left("Text_1_0", (760, 215), "道具数量:0", 22, visible=False),
        left("Text_1_0_1", (800, 215), "20", 22, visible=False),
        image("Image_1", (770, 215), (36, 36), P + "yuanbao.png", visible=False),
        button("Button_2", (1040, 208), (150, 56), "刷新"),  # below the lower goods
    ])


def ronglian_layer():
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 360), (1200, 660), P + "ronglian_bg.png"),
        text("Text_title", (640, 690), "熔炼", 30, textColor="#ffe08a"),
        image("tab_ronglian", (1210, 560), (60, 120), TAB_0, touchEnabled=True,
              children=[text("title", (30, 60), "熔炼", 22)]),
        image("tab_chongsheng", (1210, 430), (60, 120), TAB_0, touchEnabled=True,
              children=[text("title", (30, 60), "重生", 22)]),
        image("tab_chongzhu", (1210, 300), (60, 120), TAB_0, touchEnabled=True,
              children=[text("title", (30, 60), "兑换", 22)]),
        button("button_exit", (1200, 670), (60, 60), "X"),
        node("Node", "guide", (0, 0), (1280, 720), [ronglian_view(), chongsheng_view(), chongzhu_view()]),
    ])
    return node("Node", "ronglian_layer", (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


def ronglian_log_item():
    return node("Node", "ronglian_log_item", (0, 0), (380, 36), [
        panel("Panel_1", (0, 0), (380, 36), children=[
            left("Text_12", (6, 18), "", 20),
            left("Text_12_0", (150, 18), "", 20, visible=False),
            left("Text_12_1", (120, 18), "", 20, visible=False),
            left("Text_12_2", (70, 18), "", 20, visible=False)])])


def sale_item():
    return node("Node", "sale_item", (0, 0), (250, 190), [
        panel("main_layout", (0, 0), (250, 190), children=[
            image("Image_bg", (125, 95), (250, 190), P + "good_bg.png"),
            node("Node", "icon_node", (75, 62), (100, 100)),
            image("Image_2", (36, 140), (50, 40), P + "zhe_8.png"),
            text("Text_3", (125, 176), "", 20),
            text("Text_3_0", (125, 45), "", 20, textColor="#ffe08a"),
            # The level badge stands right of the icon's slot (x 75 to 175), clear of the icon.
            image("Image_1", (202, 76), (44, 24), P + "level_badge.png"),
            text("Text_1_0", (202, 76), "", 18),
            text("Text_1", (212, 76), "", 18),
            button("Button_1", (125, 18), (120, 34), "兑换", propagateTouches=True),
        ])])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        bp.layout_nodes.set_out(sys.argv[2])
    bp.layout("ui_instance/ronglian/ronglian_layer", ronglian_layer())
    bp.layout("ui_instance/ronglian/ronglian_log_item", ronglian_log_item())
    bp.layout("ui_instance/ronglian/sale_item", sale_item())
    sheet(SHEET, FRAMES)
    effect()


if __name__ == "__main__":
    main()
