#!/usr/bin/env python3
"""Writes the hero screens' placeholder layouts into bundle/res/ (run from the source tree; commit
what it writes):

  tools/heropack/heropack.py [--out DIR]

The hero collection (its screen, the pages and items of its three tabs, the filter, atlas and
decompose dialogs) and the hero upgrade screen's frame with its list row. Every node name the
screens look up is in these layouts; the tabs and buttons use the frames of the common sheet
("ui_image/common/image/..."), so the pack writes no sheet of its own."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402

OUT = placeholder_files.OUT
FONT = "font/simhei.ttf"
TAB_0 = "ui_image/common/image/tab_0"
TAB_1 = "ui_image/common/image/tab_1"

# The page view of the collection and the item cells of its pages.
PAGE = (1000, 470)
HERO_CELL = (250, 470)
SMALL_CELL = (250, 235)


def write(rel, data):
    placeholder_files.write(rel, data, OUT)


def layout(rel, root):
    write(rel + ".json", json.dumps({"designSize": [1280, 720], "root": root}, ensure_ascii=False, indent=1) + "\n")


def node(kind, name, pos=(0, 0), size=None, children=(), **extra):
    n = {"type": kind, "name": name, "position": list(pos)}
    if size:
        n["size"] = list(size)
    n.update(extra)
    if children:
        n["children"] = list(children)
    return n


def panel(name, pos, size, children=(), colour=None, **extra):
    if colour:
        extra.update(bgColorType="solid", bgColor=colour, bgOpacity=230)
    return node("Panel", name, pos, size, children, **extra)


def text(name, pos, value="", size=20, **extra):
    return node("Text", name, pos, text=value, font=FONT, fontSize=size, **extra)


def button(name, pos, size=(110, 46), title="", **extra):
    return node("Button", name, pos, size, title=title, titleFont=FONT, titleFontSize=20, **extra)


def image(name, pos, size, frame=None, **extra):
    if frame:
        extra["image"] = {"frame": frame}
    return node("ImageView", name, pos, size, **extra)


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


def up_page(name, title):
    kids = [text("Text_page", (300, 420), title, 24, textColor="#ffe08a")]
    if name == "ProjectNode_6":
        kids.append(panel("Panel_1", (0, 0), (600, 80), [button("Button_1_0", (300, 40), (140, 46), "技能列表")]))
    if name == "ProjectNode_7":
        kids.append(panel("Panel_1", (0, 0), (600, 80), [button("Button_1", (300, 40), (140, 46), "属性")]))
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
    return node("Node", "skill_view_item", (0, 0), (560, 90), [panel("main_layout", (0, 0), (560, 90), [
        image("Image_1", (45, 45), (80, 80)),
        text("Text_1", (200, 60), "", 20),
        text("Text_1_0", (300, 25), "", 16),
    ], colour="#3a3024")])


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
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


if __name__ == "__main__":
    main()
