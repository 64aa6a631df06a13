#!/usr/bin/env python3
"""Writes the shop's placeholder layouts and pictures into bundle/res/ (run from the source tree;
commit what it writes):

  tools/market2pack/market2pack.py [--out DIR]

The layouts: the shop screen (market_layer) with its VIP header, its four tab buttons and the four
tab panels (recruit, goods, recharge, VIP; all but recruit start hidden), the rows of the VIP list
(vip_item), of the goods tab (market_item) and of the recharge tab (charge_item), and the goods
quantity dialog (market_dialog). Every node name the shop's views look up is in them. The
pictures, as flat files: the card back, the card's selection mark (a frame open in the middle, so
the card's icon shows through it), the double badge (its word "双倍" on red), the yuanbao tag and the
VIP bar."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import button, layout, left, node, panel, text, write  # noqa: E402
from placeholder_files import YUANBAO_LOOK, drawn_png, look, png, strip  # noqa: E402

OUT = placeholder_files.OUT
FONT = "font/simhei.ttf"
TAB_0 = "ui_image/common/image/tab_0"
PICS = "ui_image/market2/"
CARD_BACK, CARD_SELECT = PICS + "card_back.png", PICS + "card_select.png"
DOUBLE, YUANBAO, BAR = PICS + "double.png", PICS + "yuanbao.png", PICS + "vip_bar.png"
CARD = (170, 240)


def image(name, pos, size, file, **extra):
    return node("ImageView", name, pos, size, image=file, **extra)


def holder(name, pos, size=(90, 90)):
    """An empty node where the view puts an icon it makes."""
    return node("Node", name, pos, size)


def price_tag(name, pos, value):
    return panel(name, pos, (120, 36), [image("image_yuanbao", (18, 18), (32, 32), YUANBAO),
                                        left("text_price", (40, 18), value, 22)])


# ---------------------------------------------------------------- the shop screen

def tab(index, y, title):
    return image("tab_%d" % index, (1190, y), (60, 120), None, touchEnabled=True,
                 children=[text("title", (30, 60), title, 22)]) | {"image": {"frame": TAB_0}}


def card(i):
    return panel("card_%d" % i, (150 + (i - 1) * 205, 445), CARD, anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_back", (CARD[0] // 2, CARD[1] // 2), CARD, CARD_BACK),
        holder("icon", (40, 90)),
        text("text_name", (CARD[0] // 2, 30), "", 18, visible=False),
        image("image_select", (CARD[0] // 2, CARD[1] // 2), (CARD[0] + 10, CARD[1] + 10), CARD_SELECT,
              visible=False),
    ])


def recruit_panel():
    return panel("panel_zhaomu", (0, 0), (1140, 620), [card(i) for i in range(1, 6)] + [
        # The buttons stand above the main page's chat bar, which lies over every popup.
        button("button_draw", (350, 215), (170, 54), "普通招募"),
        button("button_multiple", (750, 215), (170, 54), "高级招募"),
        button("button_ok", (550, 215), (170, 54), "确定", visible=False),
        price_tag("panel_price_1", (290, 262), "100"),
        price_tag("panel_price_2", (690, 262), "800"),
        left("text_free", (60, 70), "今日剩余免费次数:0", 22),
        left("text_purple", (600, 70), "距离普通招募必出紫卡次数:0", 22),
    ])


def scroll(name, height):
    return node("ScrollView", name, (65, 560 - height), (1010, height), direction="vertical",
                innerSize=[1010, height], bounce=True)


def header():
    return [
        text("text_vip_label", (90, 670), "VIP", 26, textColor="#ffe08a"),
        left("text_vip_lv", (130, 670), "0", 26, textColor="#ffe08a"),
        node("LoadingBar", "bar_vip", (420, 670), (360, 26), image=BAR, percent=0, direction="left"),
        text("text_vip_exp", (420, 640), "0/0", 20),
    ]


def market_layer():
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True,
                 colour="#3a2a1c", opacity=255, children=header() + [
                     recruit_panel(),
                     panel("panel_market", (0, 0), (1140, 620), [scroll("scroll_market", 410)], visible=False),
                     panel("panel_charge", (0, 0), (1140, 620), [scroll("scroll_charge", 406)], visible=False),
                     panel("panel_vip", (0, 0), (1140, 620), visible=False, children=[
                         node("ListView", "list_vip", (65, 40), (1010, 540), direction="vertical",
                              itemsMargin=10, bounce=True)]),
                     tab(1, 560, "招募"), tab(2, 430, "商店"), tab(3, 300, "充值"), tab(4, 170, "vip"),
                     button("button_exit", (1230, 680), (60, 60), "X"),
                     button("button_fuli", (1050, 680), (150, 50), "每日福利"),
                 ])
    return node("Node", "market_layer", (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


# ---------------------------------------------------------------- the rows and the dialog

def vip_item():
    return panel("vip_item", (0, 0), (1000, 170), colour="#4a3a28", children=[
        text("text_vip_title", (60, 140), "VIP", 26, textColor="#ffe08a"),
        left("text_lv", (100, 140), "0", 26, textColor="#ffe08a"),
        node("Text", "text_info", (160, 160), [820, 150], text="", font=FONT, fontSize=18, anchor=[0, 1]),
    ])


def market_item():
    return panel("market_item", (0, 0), (490, 100), colour="#4a3a28", children=[
        holder("icon", (5, 5)),
        left("text_name", (105, 78), "", 22),
        node("Text", "text_desc", (105, 58), [200, 40], text="", font=FONT, fontSize=16, anchor=[0, 1]),
        image("image_yuanbao", (330, 78), (28, 28), YUANBAO),
        left("text_price", (348, 78), "0", 20),
        left("text_count", (310, 30), "", 18),
        button("button_buy", (430, 40), (100, 44), "购买"),
    ])


def charge_item():
    return panel("charge_item", (0, 0), (490, 100), colour="#4a3a28", children=[
        holder("icon", (5, 5)),
        left("text_price", (105, 78), "0元", 24, textColor="#ffe08a"),
        node("Text", "text_name", (105, 60), [260, 56], text="", font=FONT, fontSize=16, anchor=[0, 1]),
        button("button_buy", (430, 40), (100, 44), "购买"),
        image("image_double", (30, 88), (56, 24), DOUBLE),
    ])


def market_dialog():
    return node("Node", "market_dialog", (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=128),
        panel("main_layout", (640, 360), (600, 400), anchor=[0.5, 0.5], touchEnabled=True, bgColorType="solid",
              bgColor="#2a1e14", bgOpacity=240, children=[
                  text("Text_title", (300, 364), "购买", 26, textColor="#ffe08a"),
                  text("text_name", (300, 300), "", 24),
                  button("button_minus", (180, 210), (60, 46), "-"),
                  text("text_num", (300, 210), "0", 24),
                  button("button_plus", (420, 210), (60, 46), "+"),
                  left("text_total_label", (200, 140), "总价:", 20),
                  image("image_yuanbao", (290, 140), (28, 28), YUANBAO),
                  left("text_total", (310, 140), "0", 20),
                  button("button_exit", (566, 366), (56, 56), "X"),
                  button("button_buy", (300, 50), (140, 46), "购买"),
              ]),
    ])


def pictures():
    write(CARD_BACK, png(CARD[0], CARD[1], (90, 40, 120, 255)))
    write(CARD_SELECT, strip((CARD[0] + 10, CARD[1] + 10), [((255, 220, 60, 255), 6)]))
    write(DOUBLE, drawn_png(56, 24, look((220, 40, 40, 255), glyph="双倍")))
    write(YUANBAO, drawn_png(32, 32, YUANBAO_LOOK))
    write(BAR, png(360, 26, (80, 200, 90, 255)))


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
        layout_nodes.set_out(OUT)
    base = "ui_instance/market2/"
    layout(base + "market_layer", market_layer())
    layout(base + "vip_item", vip_item())
    layout(base + "market_item", market_item())
    layout(base + "charge_item", charge_item())
    layout(base + "market_dialog", market_dialog())
    pictures()


if __name__ == "__main__":
    main()
