#!/usr/bin/env python3
"""Writes the placeholder layouts and the sprite sheet of the hiring screen, the rankings screen and
the peerage screen into bundle/res/ (run from the source tree; commit what it writes):

  tools/guyongpack/guyongpack.py [--out DIR]

The layouts: guyong_system_main_layer (the hireling list panel, the own hire panel and the two
tabs), rank_system_main_layer with rank_list/rank_item, and juewei_layer. Every node name the three
screens look up is in them. The sheet "ui_image/guyong/widget/guyong_plist", which the hiring and
the rankings screens share, holds boxes of a colour each. The peerage screen draws its titles from
the main page's "icon/juewei" sheet."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "backpackpack"))
import backpackpack as bp  # noqa: E402
from layout_nodes import button, image, left, node, panel, text  # noqa: E402
from placeholder_files import strip  # noqa: E402

SHEET = "ui_image/guyong/widget/guyong_plist"
FRAMES = [("gy_bg.png", (70, 50, 35, 255)), ("gy_row.png", (110, 85, 60, 255)), ("gy_tab.png", (100, 75, 50, 255)),
          ("gy_tab_on.png", (220, 170, 60, 255)), ("gy_bar_bh.png", (70, 150, 220, 255)),
          ("gy_bar_jj.png", (220, 120, 60, 255)), ("gy_bar_bg.png", (40, 30, 25, 255))]
JW_FRAME = "icon/juewei/jw1.png"


def sheet(rel, frames, cell=(64, 64)):
    texture = os.path.basename(rel) + ".png"
    bp.write(os.path.join(os.path.dirname(rel), texture), strip(cell, [(colour, 0) for _, colour in frames]))
    bp.write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, (n, _) in enumerate(frames)}}, indent=1) + "\n")


def shade(opacity=150):
    return panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
                 bgOpacity=opacity)


def tab(name, pos, title, tag, selected=False):
    return node("CheckBox", name, pos, (170, 56), tag=tag, background={"frame": "gy_tab.png"},
                backgroundSelected={"frame": "gy_tab_on.png"}, cross={"frame": "gy_tab_on.png"}, selected=selected,
                touchEnabled=True, children=[text("title", (85, 28), title, 22)])


def field(label, name, pos, value="0", holder=None, size=20):
    """A caption and its value; the value inside its own node when `holder` is named."""
    caption = left(name + "_label", pos, label, size)
    value_node = left(name, (pos[0] + 22 * len(label) + 8, pos[1]), value, size, textColor="#ffe08a")
    if holder:
        return [caption, node("Node", holder, (0, 0), (10, 10), children=[value_node])]
    return [caption, value_node]


# ---------------------------------------------------------------- rankings

def rank_system_main_layer():
    ranking = panel("ranking", (90, 40), (1100, 600), touchEnabled=True, children=[
        image("image_background", (550, 300), (1100, 600), "gy_bg.png"),
        text("Text_title", (550, 570), "排行榜", 30, textColor="#ffe08a"),
        button("btn_close", (1060, 560), (60, 60), "X"),
        # Above the main page's chat, which stays over the popup layer at the lower left, and below the
        # close button.
        node("Node", "rankList", (50, 190), (1000, 320), children=[
            node("ListView", "ListView", (0, 0), (1000, 320), direction="vertical", itemsMargin=4)]),
        left("head_rank", (60, 525), "排名", 20), left("head_name", (190, 525), "名字", 20),
        left("head_grade", (420, 525), "等级", 20), left("head_vip", (540, 525), "VIP", 20),
        left("head_power", (650, 525), "战力", 20), left("head_gold", (850, 525), "银两", 20),
        node("Node", "playerRank", (480, 150), (300, 40), children=[
            left("caption", (0, 20), "我的排名:", 22), left("infotext_0", (110, 20), "0", 22, textColor="#ffe08a")]),
        node("Node", "playerInfo", (480, 110), (400, 40), children=[left("infotext", (0, 20), "", 22)]),
        button("right_btn", (620, 50), (110, 46), "上一页"),
        node("Node", "pageNode", (700, 30), (120, 40), children=[text("text_pageValue", (60, 20), "1/10", 22)]),
        button("left_btn", (900, 50), (110, 46), "下一页"),
    ])
    tabs = node("Node", "tabList", (90, 640), (600, 60), children=[
        tab("tab1", (95, 30), "战力榜", 1, True), tab("tab2", (285, 30), "等级榜", 2), tab("tab3", (475, 30), "财富榜", 3)])
    return node("Node", "rank_system_main_layer", (0, 0), (1280, 720), [shade(), ranking, tabs])


def rank_item():
    def info(name, child, x):
        return node("Node", name, (x, 0), (10, 40), children=[left(child, (0, 20), "", 20)])
    return node("Node", "rank_item", (0, 0), (1000, 36), [
        panel("ListView_itemTempleate", (0, 0), (1000, 36), children=[
            image("Image_row", (500, 18), (1000, 36), "gy_row.png"),
            left("ranking", (10, 18), "0", 20, textColor="#ffe08a"),
            info("info_name", "pn_value", 140), info("info_grade", "als_lvValue", 370),
            left("text_vipValue", (490, 18), "0", 20),
            info("info_power", "text_powerValue", 600), info("info_gold", "text_ylValue", 800)])])


# ---------------------------------------------------------------- peerage

def juewei_layer():
    def stats(prefix_names, x):
        rows = []
        for i, (label, name) in enumerate(zip(("攻击:", "生命:", "物防:", "法防:"), prefix_names)):
            rows += [left(name + "_label", (x, 270 - 36 * i), label, 20), left(name, (x + 70, 270 - 36 * i), "0", 20,
                                                                              textColor="#ffe08a")]
        return rows
    guide = node("Node", "guide", (0, 0), (900, 560), children=[
        panel("Panel_7", (40, 90), (820, 400), children=[
            text("current_caption", (200, 380), "当前爵位", 22),
            text("next_caption", (620, 380), "下一爵位", 22),
            image("Image_9", (200, 320), (56, 56), JW_FRAME),
            image("Image_9_0", (620, 320), (56, 56), JW_FRAME),
            # The lowest rows above the main page's chat at the lower left.
            left("exp_label", (20, 100), "爵位经验:", 20), left("Text_8_0_0", (120, 100), "0", 20, textColor="#ffe08a"),
            left("today_label", (20, 60), "今日经验:", 20),
            left("Text_8_0_0_0", (120, 60), "0", 20, textColor="#ffe08a"),
            left("need_label", (440, 100), "晋升所需:", 20), left("Text_8_0_0_1", (540, 100), "0", 20, textColor="#ffe08a"),
            left("silver_label", (440, 60), "晋升银两:", 20),
            left("Text_8_0_0_1_0", (540, 60), "0", 20, textColor="#ffe08a"),
        ] + stats(("Text_8_0_2_0", "Text_8_0_2_0_0", "Text_8_0_2_0_1", "Text_8_0_2_0_0_0"), 110)
          + stats(("Text_8_0_2_0_2", "Text_8_0_2_0_0_1", "Text_8_0_2_0_1_0", "Text_8_0_2_0_0_0_0"), 530))])
    body = panel("main_layout", (640, 360), (900, 560), anchor=[0.5, 0.5], touchEnabled=True, bgColorType="solid",
                 bgColor="#3a2a1c", bgOpacity=240, children=[
                     text("Text_title", (450, 530), "爵位", 30, textColor="#ffe08a"),
                     button("button_exit", (860, 520), (60, 60), "X"),
                     guide,
                     button("Button_1", (580, 50), (160, 56), "晋升")])
    return node("Node", "juewei_layer", (0, 0), (1280, 720), [shade(), body])


# ---------------------------------------------------------------- hiring

def hero_row_values(x0, y, price_name):
    return [
        left("pn_value", (x0, y + 20), "", 22, textColor="#ffe08a"),
        left("lv_label", (x0, y - 14), "等级:", 18), left("als_lvValue", (x0 + 50, y - 14), "0", 18),
        left("vip_label", (x0 + 110, y - 14), "VIP:", 18), left("text_vipValue", (x0 + 150, y - 14), "0", 18),
        left("power_label", (x0 + 200, y - 14), "战力:", 18), left("text_powerValue", (x0 + 250, y - 14), "0", 18),
        left("jy_label", (x0 + 360, y + 20), "经验/分:", 18), left("text_jyValue", (x0 + 440, y + 20), "0", 18),
        left("yl_label", (x0 + 360, y - 14), "银两/分:", 18), left("text_ylValue", (x0 + 440, y - 14), "0", 18),
        left("sj_label", (x0 + 520, y + 20), "身价:", 18), left(price_name, (x0 + 570, y + 20), "0", 18),
    ]


def guyong_panel():
    return panel("guyong", (90, 40), (1100, 580), touchEnabled=True, children=[
        image("image_background", (550, 290), (1100, 580), "gy_bg.png"),
        text("Text_title", (550, 550), "我的雇佣", 28, textColor="#ffe08a"),
        button("btn_close", (1060, 540), (60, 60), "X"),
        node("Node", "heroicon", (80, 330), (120, 120), children=[
            panel("main_layout", (0, 0), (120, 120), children=[
                image("bg", (60, 60), (120, 120)), image("icon", (60, 60), (110, 110)),
                image("guide", (60, 60), (120, 120)), text("count", (90, 16), "", 18), text("count_0", (90, 100), "", 18),
                image("Image_1", (20, 100), (30, 30))])]),
        left("pn_value", (240, 430), "", 26, textColor="#ffe08a"),
        left("lv_label", (240, 390), "等级:", 22), left("als_lvValue", (310, 390), "0", 22),
        left("vip_label", (400, 390), "VIP:", 22), left("text_vipValue", (460, 390), "0", 22),
        left("power_label", (540, 390), "战力:", 22), left("text_powerValue", (610, 390), "0", 22),
        left("jy_label", (240, 340), "经验/分钟:", 22), left("text_jyValue", (360, 340), "0", 22),
        left("yl_label", (540, 340), "银两/分钟:", 22), left("text_ylValue", (660, 340), "0", 22),
        left("gy_time_label", (240, 290), "已雇佣:", 22), left("text_gy_time_value", (330, 290), "--", 22),
        left("sj_label", (540, 290), "当前身价:", 22), left("text_sj_value", (650, 290), "0", 22),
        left("text_bh_time", (240, 230), "保护倒计时:", 22), left("text_bh_time_value", (370, 230), "--", 22),
        image("bar_bg", (550, 200), (700, 24), "gy_bar_bg.png"),
        node("LoadingBar", "lb_bh_time", (550, 200), (700, 24), image={"frame": "gy_bar_bh.png"}, percent=0,
             direction="left", visible=False),
        node("LoadingBar", "lb_jj_time", (550, 200), (700, 24), image={"frame": "gy_bar_jj.png"}, percent=0,
             direction="left", visible=False),
        button("btn_lqsy", (760, 90), (180, 56), "领取收益"),
    ])


def yongjun_row():
    return panel("ListView_itemTempleate", (0, 0), (1000, 84), children=[
        image("Image_row", (500, 42), (1000, 84), "gy_row.png"),
        node("Node", "heroicon_layout", (8, 4), (76, 76), children=[
            image("bg", (38, 38), (76, 76)), image("icon", (38, 38), (70, 70)), image("guide", (38, 38), (76, 76))]),
        *hero_row_values(100, 42, "text_sj_Value"),
        left("text_stateInfo", (620, 14), "", 18),
        button("btn_gy", (930, 42), (110, 50), "雇佣"),
    ])


def yongjun_list_panel():
    return panel("yongjun_list", (90, 40), (1100, 580), touchEnabled=True, visible=False, children=[
        image("image_background", (550, 290), (1100, 580), "gy_bg.png"),
        text("Text_title", (550, 550), "佣军列表", 28, textColor="#ffe08a"),
        button("btn_close", (1060, 540), (60, 60), "X"),
        # Above the main page's chat, which stays over the popup layer at the lower left, and below the
        # close button.
        node("Node", "heroList", (50, 164), (1000, 344), children=[
            node("PageView", "PageView_1", (0, 0), (1000, 344), children=[
                panel("page", (0, 0), (1000, 344), children=[
                    node("ListView", "ListView", (0, 0), (1000, 344), direction="vertical", itemsMargin=4)])]),
            yongjun_row() | {"visible": False}]),
        button("btn_shuaxin", (900, 90), (140, 50), "刷新"),
        text("text_pageValue", (700, 90), "1/1", 22),
    ])


def guyong_system_main_layer():
    tabs = node("Node", "tabList", (90, 640), (400, 60), children=[
        tab("tab1", (95, 30), "雇佣", 1), tab("tab2", (285, 30), "佣军列表", 2)])
    return node("Node", "guyong_system_main_layer", (0, 0), (1280, 720), [
        # The list panel, hidden until its tab is chosen, lies over the own panel.
        shade(120), guyong_panel(), yongjun_list_panel(), tabs])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        bp.layout_nodes.set_out(sys.argv[2])
    bp.layout("ui_instance/ranking/rank_system_main_layer", rank_system_main_layer())
    bp.layout("ui_instance/ranking/rank_list/rank_item", rank_item())
    bp.layout("ui_instance/juewei/juewei_layer", juewei_layer())
    bp.layout("ui_instance/guyong/guyong_system_main_layer", guyong_system_main_layer())
    sheet(SHEET, FRAMES)


if __name__ == "__main__":
    main()
