#!/usr/bin/env python3
"""Writes the hero screens' placeholder layouts into bundle/res/ (run from the source tree; commit
what it writes):

  tools/heropack/heropack.py [--out DIR]

The hero collection (its screen, the pages and items of its three tabs, the filter, atlas and
decompose dialogs) and the hero upgrade screen's frame with its list row. Every node name the
screens look up is in these layouts; the tabs and buttons use the frames of the common sheet
("ui_image/common/image/..."), so the pack writes no sheet of its own."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import layout_nodes  # noqa: E402
from layout_nodes import button, image, layout, node, panel, text  # noqa: E402
TAB_0 = "ui_image/common/image/tab_0"
TAB_1 = "ui_image/common/image/tab_1"

# The page view of the collection and the item cells of its pages.
PAGE = (1000, 470)
HERO_CELL = (250, 470)
SMALL_CELL = (250, 235)


def holder(name, pos, size=(110, 110), **extra):
    """An empty node where the view puts an icon it makes."""
    return node("Node", name, pos, size, **extra)


def mark(name, pos, size, colour, **extra):
    return panel(name, pos, size, colour=colour, **extra)


def screen(name, body):
    return node("Node", name, (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


def dialog(name, size, kids, colour="#2a1e14"):
    return screen(name, panel("main_layout", (640, 360), size, kids, anchor=[0.5, 0.5], touchEnabled=True,
                              bgColorType="solid", bgColor=colour, bgOpacity=240))


def tab(name, y, title, x=1150):
    return image(name, (x, y), (60, 120), TAB_0, touchEnabled=True, children=[text("title", (30, 60), title, 22)])


def page_root(name):
    """A page template: its "main_layout" is what a page copies; the page places its items."""
    return node("Node", name, (0, 0), PAGE, [panel("main_layout", (0, 0), PAGE)])


def item_root(name, cell, kids):
    return node("Node", name, (0, 0), cell, [panel("main_layout", (0, 0), cell, kids, colour="#3a3024")])


# ---------------------------------------------------------------- the collection

def wujiang_layer():
    guide = node("Node", "guide", (0, 0), (1280, 720), [
        node("PageView", "pageview", (80, 120), PAGE),
        button("Button_1_0", (200, 70), (130, 50), "筛选"),
        button("Button_1", (360, 70), (130, 50), "招募"),
        text("page", (640, 70), "页数:1/1", 22),
    ])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        panel("image_background", (40, 30), (1200, 660), colour="#241c14"),
        text("Text_title", (580, 660), "武将", 30, textColor="#ffe08a"),
        tab("tab_wujiang", 520, "武将"),
        tab("tab_suipian", 390, "碎片"),
        tab("tab_tujian", 260, "图鉴"),
        button("button_exit", (1200, 660), (60, 60), "X"),
        guide,
    ])
    return screen("wujiang_layer", body)


def wujiang_wujiang_item():
    w, h = HERO_CELL
    return item_root("wujiang_wujiang_item", HERO_CELL, [
        mark("Image_3", (10, 80), (w - 20, h - 90), "#4a3c2c"),
        holder("icon_node", (35, 110), (180, 252), scale=0.6),
        text("Text_3", (w // 2, 430), "", 22),
        text("Text_3_0", (80, 90), "战力:", 18),
        text("Text_3_0_0", (160, 90), "0", 18, textColor="#ffe08a"),
        mark("Image_2", (180, 380), (50, 30), "#c04040", children=[text("label", (25, 15), "阵", 18)]),
        button("btn_ck", (w // 2, 35), (120, 46), "查看"),
    ])


def wujiang_fragment_item():
    w, h = SMALL_CELL
    return item_root("wujiang_fragment_item", SMALL_CELL, [
        holder("icon_node", (70, 95), (110, 110)),
        text("Text_3", (w // 2, 215), "", 20),
        text("Text_3_0", (w // 2, 80), "0/0", 18, textColor="#ffe08a"),
        mark("Image_2", (190, 170), (50, 30), "#40a040", children=[text("label", (25, 15), "已有", 16)]),
        button("btn_hc", (65, 32), (100, 44), "合成"),
        button("btn_fj", (185, 32), (100, 44), "分解"),
    ])


def wujiang_atlas_item():
    w, h = SMALL_CELL
    return item_root("wujiang_atlas_item", SMALL_CELL, [
        holder("icon_node", (70, 95), (110, 110)),
        text("Text_3", (w // 2, 215), "", 20),
        button("btn_ck", (w // 2, 40), (110, 44), "查看"),
    ])


# The filter dialog's label and button names, as the dialog binds them.
SCREEN_COUNTS = ["Text_5", "Text_5_0", "Text_5_1", "Text_5_2", "Text_5_3", "Text_5_3_0", "Text_5_3_0_0"]
SCREEN_BUTTONS = [("Button_1", "魏"), ("Button_1_2", "蜀"), ("Button_1_0", "吴"), ("Button_1_1", "群"),
                  ("Button_1_3", "副将"), ("Button_1_3_0", "名将"), ("Button_1_3_1", "神将"), ("Button_1_3_1_0", "全部")]


def wujiang_screen():
    kids = [text("Text_title", (300, 364), "武将筛选", 26, textColor="#ffe08a"),
            button("Button_10", (566, 366), (56, 56), "X")]
    for k, (name, title) in enumerate(SCREEN_BUTTONS):
        x, y = 90 + (k % 4) * 140, 260 - (k // 4) * 120
        kids.append(button(name, (x, y), (120, 50), title))
        if k < len(SCREEN_COUNTS):
            kids.append(text(SCREEN_COUNTS[k], (x, y - 45), "", 18))
    return dialog("wujiang_screen", (600, 400), kids)


def atlas_dialog():
    values = [("Text_1_0_3", "攻击"), ("Text_1_0_3_1", "法攻"), ("Text_1_0_3_1_0", "生命"),
              ("Text_1_0_3_1_0_0", "物防"), ("Text_1_0_3_2", "法防"), ("Text_1_0_3_1_1", "命中"),
              ("Text_1_0_3_1_0_1", "闪避"), ("Text_1_0_3_1_0_0_0", "暴击"), ("Text_1_0_3_1_0_0_0_0", "暴伤")]
    attrs = [text("Text_head", (200, 420), "属性", 24, textColor="#ffe08a")]
    for k, (name, label) in enumerate(values):
        y = 370 - k * 38
        attrs.append(text("label_%d" % (k + 1), (100, y), label + ":", 20))
        attrs.append(text(name, (240, y), "--" if name == "Text_1_0_3_1" else "0", 20))
    attrs.append(button("Button_1_0", (200, 20), (120, 40), "技能"))
    skills = [
        panel("Panel_5", (20, 360), (90, 90), [image("Image_1", (45, 45), (80, 80))], colour="#3a3024"),
        panel("Panel_5_0", (130, 360), (90, 90), [image("Image_2", (45, 45), (80, 80))], colour="#3a3024"),
        panel("Panel_5_1", (240, 360), (90, 90), [image("Image_4", (45, 45), (80, 80))], colour="#3a3024"),
        node("ListView", "ListView_1", (10, 70), (380, 280), direction="vertical", itemsMargin=6),
        button("Button_8", (200, 20), (120, 40), "属性"),
    ]
    return dialog("atlas_dialog", (860, 520), [
        text("Text_1", (200, 490), "", 26),
        text("Text_1_caption", (130, 40), "战力:", 20),
        text("Text_1_0", (220, 40), "0", 20, textColor="#ffe08a"),
        node("Node", "Panel_4", (50, 70), (300, 420), scale=0.9),
        panel("Panel_5_1", (430, 20), (410, 460), attrs, colour="#332a20"),
        panel("Panel_5", (430, 20), (410, 460), skills, colour="#332a20", visible=False),
        button("Button_2", (830, 500), (56, 56), "X"),
    ])


def atlas_dialog_item():
    return node("Node", "atlas_dialog_item", (0, 0), (380, 90), [
        panel("Panel_1", (0, 0), (380, 90), [
            image("Image_1", (45, 45), (80, 80)),
            text("Text_1", (150, 70), "", 20, textColor="#ffe08a"),
            text("Text_1_0", (240, 30), "", 16),
        ], colour="#3a3024")])


def wujiang_fragment_dialog():
    body = panel("Panel_16", (20, 20), (460, 260), [
        text("Text_6", (230, 230), "", 24),
        text("Text_7", (150, 180), "拥有:", 20),
        text("Text_7_0", (250, 180), "0", 20),
        image("Image_2", (110, 120), (60, 60), touchEnabled=True, children=[text("label", (30, 30), "-", 30)]),
        text("Text_7_2", (230, 120), "1", 26, textColor="#ffe08a"),
        image("Image_2_0", (350, 120), (60, 60), touchEnabled=True, children=[text("label", (30, 30), "+", 30)]),
        button("Button_7_0_0", (420, 120), (60, 46), "最大"),
        button("Button_6", (230, 40), (140, 50), "分解"),
    ], colour="#332a20")
    return dialog("wujiang_fragment_dialog", (500, 320), [body, button("Button_16", (480, 300), (56, 56), "X")])


def fenjie_dialog():
    return dialog("fenjie_dialog", (460, 280), [
        text("Text_1", (230, 240), "分解", 26, textColor="#ffe08a"),
        text("Text_1_0_0", (230, 180), "", 22),
        text("Text_1_0_1", (180, 130), "数量:", 20),
        text("Text_1_0_1_0", (270, 130), "0", 20),
        button("Button_1", (230, 50), (140, 50), "确定"),
        button("Button_2", (440, 260), (56, 56), "X"),
    ])


# ---------------------------------------------------------------- the upgrade screen's frame

UP_TABS = [("tab_wujiang", "武将"), ("tab_juexing", "觉醒"), ("tab_qianghua", "强化"), ("tab_jineng", "技能")]
# The six page panels: the attribute page and the skill-list page hold the buttons between them.
UP_PAGES = [("ProjectNode_6", "属性"), ("ProjectNode_3", "觉醒"), ("ProjectNode_4", "强化"), ("ProjectNode_2", "技能"),
            ("ProjectNode_7", "技能列表"), ("ProjectNode_5", "信息")]


def stat_rows(x, pairs):
    """Label and value rows of a page's stats, from the top."""
    kids = []
    for k, (label, name) in enumerate(pairs):
        y = 360 - k * 34
        kids.append(text("label_" + name, (x, y), label, 18) if label else text("Text_1_0", (x, y), "物攻:", 18))
        kids.append(text(name, (x + 110, y), "0", 18, textColor="#ffe08a"))
    return kids


def amount(name, pos, value="0/0"):
    return text(name, pos, value, 18, textColor="#ffe08a")


def slot_box(name, pos):
    return panel(name, pos, (90, 90), touchEnabled=True, colour="#4a3a2a")


def after_stats(with_after):
    """The four stats now (and after, when the page shows the next level)."""
    rows = [("攻击", "Text_15_0_3"), ("生命", "Text_15_0_0_0"), ("物防", "Text_15_0_1_0"), ("法防", "Text_15_0_2_0")]
    kids = []
    for k, (label, name) in enumerate(rows):
        y = 330 - k * 34
        kids.append(text("label_" + name, (60, y), label, 18))
        kids.append(text(name, (150, y), "0", 18))
        if with_after:
            kids.append(text("arrow_" + name, (230, y), "->", 18))
            kids.append(text(name + "_0", (310, y), "", 18, textColor="#30d35b"))
    return kids


def attribute_page():
    return stat_rows(120, [(None, "Text_1_0_3"), ("生命:", "Text_1_0_3_1_0"), ("物防:", "Text_1_0_3_1_0_0"),
                           ("法防:", "Text_1_0_3_2"), ("命中:", "Text_1_0_3_1_1"), ("闪避:", "Text_1_0_3_1_0_1"),
                           ("暴击:", "Text_1_0_3_1_0_0_0"), ("暴伤:", "Text_1_0_3_1_0_0_0_0"),
                           ("韧性:", "Text_1_0_3_1_0_0_0_0_0")]) + [
        button("Button_1_0", (300, 40), (140, 46), "技能列表")]


def skill_list_page():
    icons = [image(n, (120 + k * 110, 370), (80, 80)) for k, n in enumerate(["Image_4", "Image_4_0", "Image_4_1"])]
    return icons + [text("label_order", (60, 410), "出手:", 18),
                    node("ListView", "ListView_1", (20, 80), (560, 250), direction="vertical"),
                    button("Button_1", (300, 40), (140, 46), "属性")]


def skill_upgrade_page():
    kids = []
    for k, (icon, name) in enumerate([("Image_5", "Text_20"), ("Image_5_0", "Text_20_0"),
                                      ("Image_5_1", "Text_20_0_0")]):
        kids.append(image(icon, (120 + k * 180, 350), (80, 80)))
        kids.append(text(name, (120 + k * 180, 295), "", 18))
    return kids + [
        text("label_lv", (120, 240), "技能强度:", 18), amount("Text_34_0", (230, 240)),
        slot_box("Panel_5", (80, 120)), text("label_book", (260, 190), "技能书:", 18),
        amount("Text_34_0_1", (350, 190)), text("label_gold", (260, 150), "银两:", 18),
        amount("Text_34", (350, 150), "0"), button("Button_3", (300, 40), (140, 46), "升级")]


def awaken_page():
    slots = [slot_box("Panel_5", (40, 100)), slot_box("Panel_5_0", (150, 100)), slot_box("Panel_5_0_0", (260, 100))]
    return [text("Text_15", (150, 400), "", 20), text("Text_15_1", (330, 400), "", 20)] + after_stats(True) + slots + [
        amount("Text_34", (85, 82)), amount("Text_34_0", (195, 82)), amount("Text_34_0_0", (305, 82)),
        text("label_gold", (420, 145), "银两:", 18), amount("Text_34_0_0_0", (500, 145), "0"),
        button("Button_3", (300, 40), (140, 46), "觉醒"),
        panel("Panel_2", (0, 0), (600, 460), colour="#1a1410", visible=False,
              children=[text("Text_cover", (300, 230), "已觉醒至最高阶", 26, textColor="#ffe08a")])]


def profession_page():
    return [text("Text_15", (150, 400), "", 20)] + after_stats(True) + [
        text("label_lv", (420, 400), "强化:", 18), amount("Text_22_1", (500, 400)),
        slot_box("Panel_5", (60, 100)), amount("Text_22", (105, 82)),
        text("label_gold", (260, 145), "银两:", 18), amount("Text_34", (340, 145), "0"),
        button("Button_3", (300, 40), (140, 46), "强化")]


PAGE_BODIES = {"ProjectNode_6": attribute_page, "ProjectNode_7": skill_list_page, "ProjectNode_2": skill_upgrade_page,
               "ProjectNode_3": awaken_page, "ProjectNode_4": profession_page}


def up_page(name, title):
    kids = [text("Text_page", (300, 440), title, 24, textColor="#ffe08a")]
    if name in PAGE_BODIES:
        body = PAGE_BODIES[name]()
        kids.append(panel("Panel_1", (0, 0), (600, 430), body))
    return panel(name, (0, 0), (600, 460), kids, colour="#332a20", visible=name == "ProjectNode_6")


def wujiangup_layer():
    pages = panel("Panel_52", (590, 0), (600, 460), [up_page(n, t) for n, t in UP_PAGES])
    lst = node("Node", "ProjectNode_1", (0, 0), (300, 460), [
        node("ScrollView", "ScrollView_1", (0, 0), (300, 460), direction="vertical", innerSize=[300, 460])])
    guide = node("Node", "guide", (0, 0), (1280, 720), [
        panel("Panel_45", (40, 110), (1200, 470), [lst, pages]),
        button("Button_17", (120, 70), (130, 50), "筛选"),
        button("Button_17_0", (280, 70), (130, 50), "招募"),
    ])
    portrait = panel("main_layout_0", (350, 110), (230, 470), [
        text("Text_3_1", (115, 440), "", 24),
        text("Text_3_0", (70, 30), "战力:", 20),
        text("Text_3_0_0", (150, 30), "0", 20, textColor="#ffe08a"),
        node("Node", "icon_node", (0, 60), (230, 360), [image("Image_32", (115, 180), (210, 300))]),
    ], colour="#2e261c")
    tabs = [tab(name, 560 - k * 125, title, x=1240) for k, (name, title) in enumerate(UP_TABS)]
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        panel("image_background", (30, 30), (1180, 660), colour="#241c14"),
        text("Text_title", (580, 660), "武将强化", 30, textColor="#ffe08a"),
        button("button_exit", (1190, 660), (60, 60), "X"),
        guide, portrait] + tabs)
    return screen("wujiangup_layer", body)


def wujiang_item():
    return node("Node", "wujiang_item", (0, 0), (300, 110), [panel("main_layout", (0, 0), (300, 110), [
        panel("bg", (0, 2), (300, 106), colour="#3a3024", touchEnabled=True),
        panel("bg2", (0, 2), (300, 106), bgColorType="solid", bgColor="#c0a040", bgOpacity=120, visible=False),
        holder("icon_node", (5, 5), (110, 110), scale=0.9),
        text("name", (200, 75), "", 20),
        text("name_0", (160, 35), "战力:", 18),
        text("name_0_0", (230, 35), "0", 18, textColor="#ffe08a"),
        mark("Panel_1", (250, 70), (44, 30), "#c04040", visible=False, children=[text("label", (22, 15), "阵", 16)]),
    ])])


def skill_view_item():
    return node("Node", "skill_view_item", (0, 0), (560, 90), [panel("Panel_1", (0, 0), (560, 90), [
        image("Image_1", (45, 45), (80, 80)),
        text("Text_1", (200, 60), "", 20),
        text("Text_1_0", (300, 25), "", 16),
    ], colour="#3a3024")])


# ---------------------------------------------------------------- the picker

CHOOSE_PAGE = (1060, 440)
EQUIP_CELL = (330, 420)
HERO_CELL_C = (250, 420)


def check_box(pos):
    """The entry's check box; its tick mark "Text_tick" shows while it is ticked."""
    return node("CheckBox", "CheckBox_1", pos, (40, 40), background={"frame": TAB_0}, cross={"frame": TAB_1},
                children=[text("Text_tick", (20, 20), "√", 34, textColor="#30d35b", visible=False)])


def choose_layer():
    guide = node("Node", "guide", (0, 0), (1280, 720), [
        node("PageView", "PageView_1", (60, 130), CHOOSE_PAGE),
        text("page", (590, 100), "当前页:1/1", 22),
        button("Button_3", (200, 80), (130, 50), "筛选"),
    ])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        panel("image_background", (30, 30), (1180, 660), colour="#241c14"),
        text("Text_title", (590, 650), "选择", 30, textColor="#ffe08a"),
        button("button_exit", (1000, 80), (160, 56), "确定"),
        tab("tab_1", 520, "装备", x=1240), tab("tab_2", 395, "武将", x=1240), guide])
    return screen("choose_layer", body)


def choose_page(name):
    return node("Node", name, (0, 0), CHOOSE_PAGE, [panel("main_layout", (0, 0), CHOOSE_PAGE)])


def equip_item():
    kids = [check_box((295, 385)), holder("Panel_2", (20, 290), (100, 100)),
            text("Text_name", (220, 370), "", 20), text("Text_plus", (220, 340), "", 18, textColor="#30d35b"),
            text("label_lv", (150, 305), "等级:", 18), text("Text_lv", (220, 305), "0", 18),
            text("label_score", (150, 275), "评分:", 18), text("Text_score", (230, 275), "0", 18),
            text("Text_main_name", (70, 240), "", 18), text("Text_main_value", (170, 240), "0", 18)]
    for k, label in enumerate(["物攻", "法攻", "生命", "物防", "法防"]):
        y = 205 - k * 26
        kids.append(text("label_off_%d" % (k + 1), (70, y), label, 16))
        kids.append(text("Text_off_%d" % (k + 1), (170, y), "0", 16))
    for k in range(5):
        kids.append(text("Text_other_%d" % (k + 1), (260, 205 - k * 26), "", 16, textColor="#23bfd2"))
    return node("Node", "equip_item", (0, 0), EQUIP_CELL, [
        panel("Panel_1", (0, 0), EQUIP_CELL, kids, colour="#3a3024", touchEnabled=True)])


def hero_item():
    # The large card (300 x 420) shown at 0.7 fills the slot above the name; the check box comes after
    # it, so its tick is drawn over the card's corner.
    return node("Node", "hero_item", (0, 0), HERO_CELL_C, [panel("main_layout", (0, 0), HERO_CELL_C, [
        node("Node", "icon_node", (20, 80), (300, 420), scale=0.7),
        check_box((215, 385)),
        text("Text_name", (125, 60), "", 20),
        text("Text_3_0", (80, 25), "战力:", 18),
        image("Image_1", (30, 25), (24, 24), TAB_1),
        text("Text_power", (160, 25), "0", 18, textColor="#ffe08a"),
    ], colour="#3a3024", touchEnabled=True)])


HERO_SCREEN_BUTTONS = [("Button_1", "魏", "Text_5"), ("Button_1_2", "蜀", "Text_5_0"), ("Button_1_0", "吴", "Text_5_1"),
                       ("Button_1_1", "群", "Text_5_2"), ("Button_1_3", "副将", "Text_5_3"),
                       ("Button_1_3_0", "名将", "Text_5_3_0"), ("Button_1_3_1", "神将", "Text_5_3_0_0"),
                       ("Button_1_3_1_0", "全部", None)]


def hero_screen():
    kids = [text("Text_title", (300, 370), "武将筛选", 26, textColor="#ffe08a"), button("Button_10", (560, 370), (50, 50), "X")]
    for k, (name, title, count) in enumerate(HERO_SCREEN_BUTTONS):
        x, y = 120 + (k % 4) * 120, 280 - (k // 4) * 140
        kids.append(button(name, (x, y), (100, 50), title))
        if count:
            kids.append(text(count, (x, y - 45), "", 18))
    return dialog("hero_screen", (600, 400), kids)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        layout_nodes.set_out(sys.argv[2])
    layout("ui_instance/wujiang/wujiang_layer", wujiang_layer())
    layout("ui_instance/wujiang/wujiang_wujiang", page_root("wujiang_wujiang"))
    layout("ui_instance/wujiang/wujiang_fragment", page_root("wujiang_fragment"))
    layout("ui_instance/wujiang/wujiang_atlas", page_root("wujiang_atlas"))
    layout("ui_instance/wujiang/wujiang_wujiang_item", wujiang_wujiang_item())
    layout("ui_instance/wujiang/wujiang_fragment_item", wujiang_fragment_item())
    layout("ui_instance/wujiang/wujiang_atlas_item", wujiang_atlas_item())
    layout("ui_instance/wujiang/wujiang_screen", wujiang_screen())
    layout("ui_instance/wujiang/atlas_dialog", atlas_dialog())
    layout("ui_instance/wujiang/atlas_dialog_item", atlas_dialog_item())
    layout("ui_instance/wujiang/wujiang_fragment_dialog", wujiang_fragment_dialog())
    layout("ui_instance/wujiang/fenjie_dialog", fenjie_dialog())
    layout("ui_instance/wujiangup/wujiangup_layer", wujiangup_layer())
    layout("ui_instance/wujiangup/wujiang_item", wujiang_item())
    layout("ui_instance/wujiangup/skill_view_item", skill_view_item())
    layout("ui_instance/choose/choose_layer", choose_layer())
    layout("ui_instance/choose/choose_equip", choose_page("choose_equip"))
    layout("ui_instance/choose/choose_hero", choose_page("choose_hero"))
    layout("ui_instance/choose/equip_item", equip_item())
    layout("ui_instance/choose/hero_item", hero_item())
    layout("ui_instance/choose/hero_screen", hero_screen())


if __name__ == "__main__":
    main()
