#!/usr/bin/env python3
"""Writes the placeholder layouts and sprite sheets of the welfare screen and of the
limited-purchase market into bundle/res/ (run from the source tree; commit what it writes):

  tools/fulipack/fulipack.py [--out DIR]

The layouts: fuli_layer (the three tab views inside it, tabs 2 and 3 hidden), fuli_item (a gift
pack's row), fuli_navigation_item_node (the navigation bar's button, which nothing creates yet),
shiji_layer (the market with its top bar and list) and shiji_item_node (a goods). Every node name
the two screens look up is in them. The sheets: "ui_image/fuli/fuli" and "ui_image/shiji/shiji",
boxes of a colour each, the market's silver and yuanbao icons in their metals with their characters."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "backpackpack"))
import backpackpack as bp  # noqa: E402
from layout_nodes import button, image, left, node, panel, text  # noqa: E402
from backpackpack import TAB_0, TAB_1  # noqa: E402
from placeholder_files import SILVER_LOOK, YUANBAO_LOOK, cell_look, strip  # noqa: E402

FULI_SHEET = "ui_image/fuli/fuli"
FULI_FRAMES = [("fuli_bg.png", (70, 50, 80, 255)), ("fuli_row.png", (120, 90, 130, 255)),
               ("fuli_bought.png", (60, 150, 80, 255)), ("fuli_card.png", (150, 110, 60, 255)),
               ("fuli_card_pro.png", (170, 70, 60, 255)), ("fuli_buji.png", (60, 110, 150, 255)),
               ("fuli_nav.png", (110, 80, 120, 255)), ("fuli_nav_on.png", (220, 170, 60, 255))]
SHIJI_SHEET = "ui_image/shiji/shiji"
SHIJI_FRAMES = [("shiji_bg.png", (50, 70, 60, 255)), ("shiji_item.png", (90, 120, 100, 255)),
                ("shiji_bar.png", (40, 40, 40, 255)), ("shiji_yinliang.png", SILVER_LOOK),
                ("shiji_yuanbao.png", YUANBAO_LOOK)]


def sheet(rel, frames, cell=(64, 64)):
    texture = os.path.basename(rel) + ".png"
    bp.write(os.path.join(os.path.dirname(rel), texture), strip(cell, [cell_look(k) for _, k in frames]))
    bp.write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, (n, _) in enumerate(frames)}}, indent=1) + "\n")


def screen(name, body):
    return node("Node", name, (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


def tab(name, pos, title):
    return image(name, pos, (160, 56), TAB_1 if name == "tab_1" else TAB_0, touchEnabled=True,
                 children=[text("title", (80, 28), title, 22)])


def card_panel(name, pos, title, frame):
    return image(name, pos, (460, 380), frame, children=[
        text("Text_title", (230, 340), title, 28, textColor="#ffe08a"),
        left("Text_days_caption", (60, 220), "剩余天数:", 24),
        left("Text_days", (200, 220), "0", 24),
        button("button_lingqu", (230, 70), (170, 56), "领取"),
        button("button_buy", (230, 70), (170, 56), "购买"),
    ])


def fuli_layer():
    # Above the main page's chat line, which stays over the popup layer at the lower left.
    vip = panel("fuli_vip_view", (90, 60), (1100, 540), children=[
        node("ScrollView", "ScrollView_list", (100, 100), (900, 440), direction="vertical", innerSize=[900, 440]),
    ])
    monthly = panel("fuli_monthy_view", (90, 60), (1100, 540), visible=False, children=[
        card_panel("panel_yueka", (300, 300), "月卡", "fuli_card.png"),
        card_panel("panel_yueka_pro", (800, 300), "至尊月卡", "fuli_card_pro.png"),
    ])
    buji = panel("fuli_buji_view", (90, 60), (1100, 540), visible=False, children=[
        image("Image_buji", (550, 330), (700, 300), "fuli_buji.png", children=[
            text("Text_desc", (350, 200), "每日12:00后可领取体力与精力补给", 24),
            text("Text_desc_2", (350, 130), "每天一次", 22)]),
        button("button_lingqu", (550, 140), (200, 60), "领取补给"),  # below the supply picture
    ])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 360), (1200, 660), "fuli_bg.png"),
        text("Text_title", (640, 676), "福利", 30, textColor="#ffe08a"),  # above the tabs
        tab("tab_1", (260, 630), "礼包"),
        tab("tab_2", (440, 630), "月卡"),
        tab("tab_3", (620, 630), "补给"),
        button("button_exit", (1200, 660), (60, 60), "X"),
        vip, monthly, buji,
    ])
    return screen("fuli_layer", body)


def fuli_item():
    return node("Node", "fuli_item", (0, 0), (900, 100), [
        image("main_layout", (450, 50), (900, 100), "fuli_row.png", children=[
            node("Node", "Panel_icon", (15, 5), (90, 90)),
            left("Text_name", (130, 66), "", 24, textColor="#ffe08a"),
            # price1 is what the pack costs, price2 what its contents are worth.
            left("Text_price1_caption", (130, 30), "价格:", 20),
            left("Text_price1", (190, 30), "0", 20),
            left("Text_price2_caption", (330, 30), "价值:", 20),
            left("Text_price2", (390, 30), "0", 20),
            image("Image_bought", (620, 50), (120, 56), "fuli_bought.png", visible=False,
                  children=[text("Text_bought", (60, 28), "已购买", 22)]),
            button("button_buy", (800, 50), (140, 56), "购买"),
        ])])


def fuli_navigation_item_node():
    return node("Node", "fuli_navigation_item_node", (0, 0), (160, 60), [
        node("Button", "Button_1", (80, 30), (160, 60), title="", normal={"frame": "fuli_nav.png"},
             pressed={"frame": "fuli_nav_on.png"}, children=[text("Text_1", (80, 30), "", 22)])])


def shiji_layer():
    # The title, the exit and the counts in a bar along the top, the list below it in four rows of
    # two, all above the main page's chat line at the lower left; the list scrolls.
    top = panel("top_layout", (0, 670), (1280, 50), children=[
        node("Node", "navigation_node", (0, 0), (1280, 50), children=[
            image("Image_bar", (640, 25), (1280, 50), "shiji_bar.png"),
            text("Text_title", (640, 25), "限时集市", 28, textColor="#ffe08a"),
            image("Image_yinliang", (840, 25), (36, 36), "shiji_yinliang.png"),
            left("Text_yinliang", (866, 25), "0", 24),
            image("Image_yuanbao", (1010, 25), (36, 36), "shiji_yuanbao.png"),
            left("Text_yuanbao", (1036, 25), "0", 24),
            button("button_exit", (1240, 25), (44, 44), "X"),
        ])])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 405), (960, 530), "shiji_bg.png"),  # under the top bar
        panel("list_layout", (190, 150), (900, 520), children=[
            node("ScrollView", "ScrollView_list", (0, 0), (900, 520), direction="vertical", innerSize=[900, 520])]),
    ])
    return node("Node", "shiji_layer", (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body, top])


def shiji_item_node():
    return node("Node", "shiji_item_node", (0, 0), (430, 120), [
        panel("Panel_item", (0, 0), (430, 120), children=[
            image("Image_bg", (215, 60), (430, 120), "shiji_item.png"),
            node("Node", "Panel_icon", (10, 10), (100, 100)),
            left("Text_name", (125, 96), "", 22, textColor="#ffe08a"),
            left("Text_count_caption", (125, 62), "剩余:", 20),
            left("Text_count", (185, 62), "0/0", 20),
            left("Text_price1_caption", (125, 26), "原价:", 20),
            left("Text_price1", (185, 26), "0", 20),
            left("Text_price2_caption", (280, 26), "现价:", 20),
            left("Text_price2", (340, 26), "0", 20, textColor="#7fff7f"),
        ])])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        bp.layout_nodes.set_out(sys.argv[2])
    bp.layout("ui_instance/fuli/fuli_layer", fuli_layer())
    bp.layout("ui_instance/fuli/fuli_item", fuli_item())
    bp.layout("ui_instance/fuli/fuli_navigation_item_node", fuli_navigation_item_node())
    bp.layout("ui_instance/shiji/shiji_layer", shiji_layer())
    bp.layout("ui_instance/shiji/shiji_item_node", shiji_item_node())
    sheet(FULI_SHEET, FULI_FRAMES)
    sheet(SHIJI_SHEET, SHIJI_FRAMES)


if __name__ == "__main__":
    main()
