#!/usr/bin/env python3
"""Writes the team screen's placeholder layouts and its two sprite sheets into bundle/res/ (run
from the source tree; commit what it writes); the hero filter dialog it opens is tools/heropack's:

  tools/team2pack/team2pack.py [--out DIR]

Every node name the team screen's controllers look up is in these layouts; the formation tab's
node comes from formation_node.py. The icon nodes copy
the "main_layout" of the shipped icon templates, so the icon helpers find the children they
draw. The sheets ("ui_image/team/widget/team_widget", "ui_image/team/team_background") hold the
frames the layouts name, as flat coloured boxes."""
import copy
import json
import os
import sys

import formation_node

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import button, image, layout, node, panel, sheet, text, write  # noqa: E402
from placeholder_files import strip  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "..", "bundle", "res")
OUT = RES
FONT = "font/simhei.ttf"

WIDGET_SHEET = "ui_image/team/widget/team_widget"
BACKGROUND_SHEET = "ui_image/team/team_background"
# Each frame's look: its colour, and the width of its rim when it is a mark drawn over content (open
# in the middle, so that the content shows through), else 0 for a flat box drawn below content.
WIDGET_FRAMES = {
    "team_tab_normal.png": ((70, 84, 120, 255), 0),
    "team_tab_selected.png": ((200, 160, 70, 255), 0),
    "team_pos_lock.png": ((150, 64, 64, 255), 0),
    "team_pos_selected.png": ((255, 214, 90, 255), 5),
    "team_pos_bg.png": ((58, 68, 98, 255), 0),
    "team_slot_bg.png": ((64, 76, 104, 255), 0),
    "team_lv.png": ((112, 92, 52, 255), 0),
    "team_ysz.png": ((190, 84, 190, 255), 0),
    "team_equip_frame.png": ((90, 110, 160, 255), 0),
}
BACKGROUND_FRAMES = {"team_background.png": ((40, 44, 60, 255), 0), "team_panel_bg.png": ((40, 44, 60, 255), 0)}
PANEL_OPACITY = 220  # the team screens' filled panels


def centred(n):
    """The node `n` with its origin moved to the centre of its box: its children shifted by half
    the box, the node placed by that centre, no box of its own (a view whose origin the screen
    publishes as the guide's hole centre, over its control)."""
    w, h = n.pop("size")
    half = (w / 2, h / 2) if w % 2 or h % 2 else (w // 2, h // 2)
    n["position"] = [n["position"][0] + half[0], n["position"][1] + half[1]]
    for child in n.get("children", []):
        child["position"] = [child["position"][0] - half[0], child["position"][1] - half[1]]
    return n


def template_main_layout(template):
    """The "main_layout" panel of a shipped icon template."""
    with open(os.path.join(RES, "ui_templeate", "icon", template + ".json"), encoding="utf-8") as f:
        root = json.load(f)["root"]
    for child in root.get("children", []):
        if child.get("name") == "main_layout":
            return copy.deepcopy(child)
    raise SystemExit("ui_templeate/icon/%s has no main_layout" % template)


def icon_node(name, pos, template, scale=1.0):
    n = node("Node", name, pos, (110, 110), [template_main_layout(template)])
    if scale != 1.0:
        n["scale"] = scale
    return n


def value_row(name, pos, label, with_text=False):
    kids = [text("baseValue", (150, 0), "0"), text("addtionValue", (260, 0), "0", textColor="#40ff40")]
    kids.insert(0, text("text" if with_text else "label", (50, 0), label))
    return node("Node", name, pos, children=kids)


def skill_icon(name, pos):
    return node("Node", name, pos, (80, 80), [image("icon", (40, 40), (72, 72))])


# ---------------------------------------------------------------- the main layout

def position_node(i):
    x = 40 + ((i - 1) % 6) * 105
    y = 105 if i <= 6 else 0
    # The check box's background first, then the icon, then the marks over it (the lock shows on a
    # closed position, where no hero stands); the touch area "btn" draws nothing. The node's origin
    # is the position's centre.
    return centred(node("Node", "pos%d" % i, (x, y), (100, 100), [
        node("CheckBox", "checkBox", (50, 50), (100, 100), background={"frame": "team_pos_bg.png"},
             cross={"frame": "team_pos_selected.png"}, touchEnabled=False),
        icon_node("heroIcon", (5, 5), "hero_icon", 0.82),
        image("img_pos_selected", (50, 50), (100, 100), "team_pos_selected.png", visible=False),
        image("img_lock", (50, 50), (60, 60), "team_pos_lock.png", children=[text("lv", (30, 10), "", 16)],
              visible=False),
        button("btn", (50, 50), (100, 100)),
    ]))


def equip_slot(i):
    # As a position: the check box's background below the icon, the marks over it; the level
    # stands under the slot, clear of the icon's corner marks.
    return node("Node", "equip%d" % i, (20 + (i - 1) * 120, 20), (110, 110), [
        node("CheckBox", "checkBox", (55, 55), (110, 110), background={"frame": "team_slot_bg.png"},
             cross={"frame": "team_pos_selected.png"}, touchEnabled=False),
        icon_node("icon", (0, 0), "equip_icon"),
        image("img_pos_selected", (55, 55), (110, 110), "team_pos_selected.png", visible=False),
        text("equipTypeName", (55, 55), "", 20),
        image("img_lv", (20, -12), (30, 20), "team_lv.png"),
        text("als_lvValue", (50, -12), "0", 16),
        button("btn_equip", (55, 55), (110, 110)),
    ])


def team_tab():
    possetting = node("Node", "possetting", (0, 0), children=[
        node("Node", "BaseContainer", (0, 465), children=[
            node("Node", "posContainer", (0, 0), children=[position_node(i) for i in range(1, 13)])])])
    operation = panel("heroOperation", (680, 60), (560, 560), [
        panel("scrollView", (0, 0), (560, 560), [
            node("Node", "node_heroAvatar", (20, 150), (300, 420), [
                panel("main_layout", (0, 0), (300, 420), [
                    image("bg", (150, 210), (300, 420), "team_equip_frame.png"),
                    image("icon", (150, 210), (300, 420))])], scale=0.8),
            text("text_heroName", (400, 520), "--", 26),
            text("label_power", (360, 470), "战力:"),
            text("text_powerValue", (450, 470), "0", 22),
            button("btn_genghuan_wuJiang", (430, 400), (111, 44), "更换"),
            button("btn_qianghua", (430, 340), (111, 44), "强化"),
            button("btn_autoEquip", (430, 280), (112, 46), "一键装备"),
        ] + [equip_slot(i) for i in range(1, 5)])], colour="#283040", opacity=PANEL_OPACITY)
    info = panel("heroInfo", (40, 60), (600, 300), [
        panel("scrollView", (0, 0), (600, 300), [
            value_row("node_hp", (0, 260), "生命:"),
            value_row("node_gongji", (0, 220), "物攻:", True),
            value_row("node_wufang", (0, 180), "物防:"),
            value_row("node_fafang", (0, 140), "法防:"),
            skill_icon("icon_skill1", (20, 30)), skill_icon("icon_skill2", (110, 30)),
            skill_icon("icon_skill3", (200, 30)),
            button("btn_lookMoreAttr", (420, 100), (140, 44), "更多属性"),
            button("btn_lookSkill", (420, 40), (140, 44), "查看技能"),
        ])], colour="#302830", opacity=PANEL_OPACITY)
    return panel("team", (0, 0), (1280, 720), [
        image("img_background", (640, 360), (1280, 720), "team_background.png"),
        possetting, operation, info,
        text("label_teamPower", (900, 690), "队伍战力:"),
        text("text_powerValue", (1030, 690), "0", 24),
        button("btn_close", (1230, 680), (60, 60), "X"),
        node("Node", "allAttrInfoPos", (40, 30)),
        node("Node", "allSkillInfoPos", (40, 30)),
        node("Node", "changeHeroPos", (680, 60)),
        node("Node", "changeEquipPos", (680, 60)),
    ])


def tab(i, title):
    return node("CheckBox", "tab%d" % i, (1250, 560 - (i - 1) * 120), (53, 104), tag=i,
                background={"frame": "team_tab_normal.png"}, cross={"frame": "team_tab_selected.png"},
                children=[text("title", (26, 52), title, 20)])


def main_layer():
    # The screen takes every touch that no control of it takes: the main page below stays untouched.
    return panel("root", (0, 0), (1280, 720), touchEnabled=True, children=[
        team_tab(),
        formation_node.formation_tab(sys.modules[__name__]),
        node("Node", "tabList", (0, 0), children=[tab(1, "队伍"), tab(2, "阵型")]),
    ])


# ---------------------------------------------------------------- the panels that come and go

def attr_panel():
    rows = [("node_wg", "物攻:"), ("node_fg", "法攻:"), ("node_hp", "生命:"), ("node_wufang", "物防:"),
            ("node_fafang", "法防:"), ("node_hit", "命中:"), ("node_miss", "闪避:"), ("node_baoji", "暴击:"),
            ("node_baoshang", "暴伤:"), ("node_renxing", "韧性:")]
    kids = [value_row(n, (0, 395 - k * 38), label) for k, (n, label) in enumerate(rows)]
    kids.append(button("btn_back", (520, 30), (120, 44), "技能"))
    return panel("root", (0, 0), (600, 420), [panel("scrollView", (0, 0), (600, 420), kids)], colour="#202838", opacity=PANEL_OPACITY)


def skill_panel():
    row = panel("skillInfoTempleate", (0, 0), (560, 100), [
        image("icon", (50, 50), (80, 80)), text("name", (200, 75), "", 22),
        node("Text", "dec", (330, 35), [440, 50], text="", font=FONT, fontSize=18)], visible=False)
    return panel("root", (0, 0), (600, 420), [
        panel("scrollView", (0, 0), (600, 420), [
            text("label_order", (80, 380), "出手顺序"),
            skill_icon("icon_skill1", (160, 330)), skill_icon("icon_skill2", (260, 330)),
            skill_icon("icon_skill3", (360, 330)),
            node("ListView", "skillList", (20, 60), (560, 260), direction="vertical", itemsMargin=6),
            button("btn_back", (520, 30), (120, 44), "属性")]),
        row], colour="#202838", opacity=PANEL_OPACITY)


def hero_panel(name, pos, extra):
    return node("Node", name, pos, (170, 300), [
        text("name", (85, 280), "--", 20),
        panel("main_layout", (0, 40), (170, 230), [
            image("bg", (85, 115), (170, 230), "team_equip_frame.png"),
            image("icon", (85, 115), (170, 230)),
            image("icon_ysz", (140, 200), (40, 40), "team_ysz.png", visible=False)]),
        text("text_powerValue", (85, 20), "0", 18)] + extra)


def change_hero_panel():
    page = panel("page", (0, 0), (540, 330), [
        hero_panel("heroInfo%d" % i, (10 + (i - 1) * 180, 40), [button("btn_changeHero", (85, -10), (111, 44), "上阵")])
        for i in range(1, 4)])
    return panel("root", (0, 0), (560, 560), [
        hero_panel("curSelHeroInfo", (20, 380),
                   [button("btn_unload", (300, 150), (100, 44), "下阵")]),
        node("PageView", "pageView", (10, 60), (540, 330), [page]),
        button("btn_leftTurnPage", (40, 30), (60, 44), "<"),
        button("btn_rightTurnPage", (520, 30), (60, 44), ">"),
        text("text_pageValue", (280, 30), "1/1"),
        button("btn_saixuan", (470, 520), (100, 44), "筛选"),
        button("btn_close", (530, 530), (50, 50), "X"),
    ], colour="#283040", opacity=PANEL_OPACITY)


def piece_panel(name, pos, extra):
    kids = [
        text("als_lvValue", (20, 290), "0", 16),
        image("equip_icon_bottom", (60, 240), (90, 90), "team_slot_bg.png"),
        image("equip_icon", (60, 240), (80, 80)),
        image("equip_guide", (60, 240), (90, 90)),
        text("equip_lvUpCount", (95, 210), "", 16),
        node("Node", "equip_effect", (15, 195), (90, 90)),
        text("text_equipName", (130, 280), "--", 20, anchor=[0, 0.5]),
        text("text_equipType", (130, 250), "--", 18, anchor=[0, 0.5]),
        text("text_pinFenBaseValue", (130, 220), "0", 18, anchor=[0, 0.5]),
        text("text_mainAttrName", (20, 180), "--:", 18, anchor=[0, 0.5]),
        text("text_mainAttrValue", (120, 180), "0", 18, anchor=[0, 0.5]),
    ]
    for r in range(1, 6):
        kids.append(text("text_offAttrDec%d" % r, (20, 160 - r * 20), "", 16, anchor=[0, 0.5]))
        kids.append(text("text_offAttrValue%d" % r, (120, 160 - r * 20), "", 16, anchor=[0, 0.5]))
        kids.append(text("text_fj_name%d" % r, (180, 160 - r * 20), "", 16, anchor=[0, 0.5]))
        kids.append(text("text_fj_value%d" % r, (280, 160 - r * 20), "", 16, anchor=[0, 0.5]))
    return node("Node", name, pos, (170, 300), kids + extra)


def change_equip_panel():
    # The worn piece above the pager, apart from it: a piece's rows reach down to 60 in its panel.
    page = panel("page", (0, 0), (540, 310), [
        piece_panel("equipInfo%d" % i, (10 + (i - 1) * 180, 0),
                    [button("btn_changeEquip", (85, 30), (111, 44), "装备")]) for i in range(1, 4)])
    return panel("root", (0, 0), (560, 620), [
        piece_panel("curSelEquipInfo", (20, 310),
                    [button("btn_unload", (470, 200), (100, 44), "卸下")]),
        node("PageView", "pageView", (10, 50), (540, 310), [page]),
        button("btn_leftTurnPage", (40, 25), (60, 44), "<"),
        button("btn_rightTurnPage", (520, 25), (60, 44), ">"),
        text("text_pageValue", (280, 25), "1/1"),
        button("btn_close", (530, 590), (50, 50), "X"),
    ], colour="#283040", opacity=PANEL_OPACITY)


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
        layout_nodes.set_out(OUT)
    layout("ui_instance/team2/team2_main_layer", main_layer())
    layout("ui_instance/team2/team/team2_hero_all_attr_info_node", attr_panel())
    layout("ui_instance/team2/team/team2_hero_all_skill_info_node", skill_panel())
    layout("ui_instance/team2/team/team2_change_hero_node", change_hero_panel())
    layout("ui_instance/team2/team/team2_change_equip_node", change_equip_panel())
    sheet(WIDGET_SHEET, WIDGET_FRAMES, (64, 64))
    sheet(BACKGROUND_SHEET, BACKGROUND_FRAMES, (128, 72))


if __name__ == "__main__":
    main()
