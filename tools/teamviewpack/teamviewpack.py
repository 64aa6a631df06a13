#!/usr/bin/env python3
"""Writes the read-only team view's placeholder layouts and pictures into bundle/res/ (run from the
source tree; commit what it writes):

  tools/teamviewpack/teamviewpack.py [--out DIR]

"ui_instance/friends2/team/team2_team_node" holds every node the view binds: the title, the total
power and the close button; twelve positions with their selection marks; the hero panel with its
picture and four equipment slots (level badge and level); the attribute panel with its nine rows
and the skill panel (hidden as the layout loads) with three icons and the list, each with its
back button. "ui_instance/friends2/team/team2_hero_all_skill_info_item_node" holds the skill row
template. Its pictures are files of their own under ui_image/friends2/team/, so the view draws
without any sprite sheet loaded."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "packcommon"))
sys.path.insert(0, os.path.join(HERE, "..", "team2pack"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import button, layout, node, panel, text, write  # noqa: E402
from placeholder_files import png, strip  # noqa: E402
from team2pack import PANEL_OPACITY  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "bundle", "res")
PICTURES = "ui_image/friends2/team/"
# Each picture: its size and look (colour, and the width of its rim for a mark drawn over an icon;
# 0 for a flat box).
LOOKS = {
    "pos_bg.png": ((76, 76), (58, 68, 98, 255), 0),
    "pos_selected.png": ((76, 76), (255, 214, 90, 255), 5),
    "slot_bg.png": ((100, 100), (64, 76, 104, 255), 0),
    "lv_badge.png": ((34, 22), (112, 92, 52, 255), 0),
    "hero_frame.png": ((240, 300), (90, 110, 160, 255), 0),
}


def picture(name, pos, size, file=None, **extra):
    if file:
        extra["image"] = {"file": PICTURES + file}
    return node("ImageView", name, pos, size, **extra)


def position(i):
    # Four columns, three rows, position 1 at the top left; the icon goes between the background
    # and the mark (z 1).
    x, y = 30 + ((i - 1) % 4) * 105, 160 - ((i - 1) // 4) * 80
    return node("Node", "pos%d" % i, (x, y), (76, 76), [
        picture("img_bg", (38, 38), (76, 76), "pos_bg.png"),
        picture("img_pos_selected", (38, 38), (76, 76), "pos_selected.png", z=2, visible=False),
    ])


def slot(i):
    return node("Node", "equip%d" % i, (10 + (i - 1) * 105, 34), (96, 96), [
        picture("img_slot", (48, 48), (96, 96), "slot_bg.png"),
        picture("img_lv", (20, -14), (34, 22), "lv_badge.png", z=2),
        text("als_lvValue", (52, -14), "0", 16, z=2),
    ])


def value_row(name, y, label, label_node="label"):
    return node("Node", name, (0, y), children=[
        text(label_node, (60, 0), label, 20),
        text("baseValue", (190, 0), "0", 20),
        text("plus", (265, 0), "+", 20, textColor="#40ff40"),
        text("addtionValue", (330, 0), "0", 20, textColor="#40ff40"),
    ])


def attr_panel():
    rows = [("node_wg", "物攻:", "text"), ("node_hp", "生命:", "label"), ("node_wufang", "物防:", "label"),
            ("node_fafang", "法防:", "label"), ("node_hit", "命中:", "label"), ("node_miss", "闪避:", "label"),
            ("node_baoji", "暴击:", "label"), ("node_baoshang", "暴伤:", "label"), ("node_baoshang_0", "韧性:", "label")]
    kids = [value_row(n, 300 - k * 32, label, which) for k, (n, label, which) in enumerate(rows)]
    kids.append(button("btn_back", (340, 14), (110, 40), "技能"))
    return node("Node", "ProjectNode_1", (20, 20), (440, 330), [
        panel("scrollView", (0, 0), (440, 330), kids, colour="#202838", opacity=PANEL_OPACITY)])


def skill_icon(name, x):
    return node("Node", name, (x, 250), (72, 72), [picture("icon", (36, 36), (64, 64))])


def skill_panel():
    return node("Node", "ProjectNode_2", (20, 20), (440, 330), [
        panel("scrollView", (0, 0), (440, 330), [
            skill_icon("icon_skill1", 30), skill_icon("icon_skill2", 130), skill_icon("icon_skill3", 230),
            node("ListView", "skillList", (10, 60), (420, 180), direction="vertical", itemsMargin=4),
            button("btn_back", (340, 14), (110, 40), "属性")], colour="#202838", opacity=PANEL_OPACITY)], visible=False)


def hero_panel():
    return panel("heroOperation", (480, 20), (440, 570), [
        panel("scrollView", (0, 0), (440, 570), [
            text("text_heroName", (220, 545), "", 26),
            text("label_power", (170, 510), "战力:", 20),
            text("text_powerValue", (260, 510), "0", 20),
            picture("Image_174", (220, 340), (240, 300), "hero_frame.png"),
        ] + [slot(i) for i in range(1, 5)] + [
            text("label_equip", (220, 158), "装备", 18)])], colour="#283040", opacity=PANEL_OPACITY)


def team_node():
    main = panel("main_layout", (640, 360), (940, 650), [
        text("Text_1", (140, 622), "", 28, textColor="#ffe08a"),
        text("label_teamPower", (300, 622), "队伍战力:", 20),
        text("text_powerValue", (400, 622), "0", 22),
        button("btn_close", (905, 620), (56, 56), "X"),
        node("Node", "possetting", (0, 360), children=[
            node("Node", "BaseContainer", (0, 0), children=[
                node("Node", "posContainer", (0, 0), children=[position(i) for i in range(1, 13)])])]),
        hero_panel(),
        attr_panel(),
        skill_panel(),
    ], anchor=[0.5, 0.5], touchEnabled=True, bgColorType="solid", bgColor="#2a1e14", bgOpacity=240)
    return node("Node", "teamUI", (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=128),
        main])


def skill_row():
    row = panel("skillInfoTempleate", (0, 0), (420, 80), [
        picture("icon", (40, 40), (64, 64)),
        text("name", (150, 62), "", 20),
        node("Text", "dec", (270, 28), [300, 44], text="", font="font/simhei.ttf", fontSize=16)],
        colour="#303848", opacity=PANEL_OPACITY, visible=False)
    return node("Node", "root", (0, 0), (420, 80), [row])


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
        layout_nodes.set_out(OUT)
    layout("ui_instance/friends2/team/team2_team_node", team_node())
    layout("ui_instance/friends2/team/team2_hero_all_skill_info_item_node", skill_row())
    for name, (size, rgba, ring) in LOOKS.items():
        write(PICTURES + name, strip(size, [(rgba, ring)]) if ring else png(size[0], size[1], rgba))


if __name__ == "__main__":
    main()
