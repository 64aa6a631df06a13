#!/usr/bin/env python3
"""Writes the placeholder layouts and sprite sheets of the older screens into bundle/res/ (run from
the source tree; commit what it writes):

  tools/legacypack/legacypack.py [--out DIR]

Each older screen family adds its part here: its layouts (every node name its views look up) and
its sheet with the frames those layouts and views name, as flat coloured boxes. What is here:

- the eight tab templates of the tab bar, each with its template image "image", and each family's
  tab frames (folder + stem + picture number + "_0.png" normal, "_1.png" selected, each with its caption) by the bar's
  member table; the item family's frames and its Use and Sale frames join the bag's sheet
  "ui_image/goods/goods", which tools/backpackpack writes (it takes GOODS_FRAMES from here);
- the item screen: its screen layout and its two row templates;
- the equipment screen: see EQUIPMENT below;
- the formation screen, the shop and the activity screen: see formation_shop_activity.py;
- the hero screen: see heros.py;
- the friends, mail and mission screens: see legacy_social.py;
- the campaign map's tile maps, layouts, star images and marker: see legacy_campaign.py."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import button, image, layout, left, node, panel, sheet, text, write  # noqa: E402
from placeholder_files import look, strip  # noqa: E402
import formation_shop_activity  # noqa: E402
import heros  # noqa: E402
import legacy_social  # noqa: E402
import legacy_campaign  # noqa: E402

OUT = placeholder_files.OUT
FONT = "font/simhei.ttf"

# The tab bar's members: family word, template layout, folder and stem of the tab pictures, the
# picture numbers in use with the caption each picture carries (app/views/gameWorld/legacy/navigation_members.cpp
# holds the same rows).
MEMBERS = [
    ("goods", "ui_instance/goods/goods_navigation_item_node", "ui_image/goods/", "goods_navigation_button_",
     {0: "道具列表", 1: "道具出售"}),
    ("equip", "ui_instance/equip/equip_navigation_item_node", "ui_image/equip/", "equip_navigation_button_",
     {0: "装备列表", 1: "装备强化", 2: "装备洗炼", 3: "装备分解", 4: "装备碎片"}),
    ("friends", "ui_instance/friends/friends_navigation_item", "ui_image/friends/", "friends_navigation_button_",
     {0: "好友列表", 1: "好友邀请"}),
    ("heros", "ui_instance/heros/heros_navigation_item_node", "ui_image/heros/buttons/", "heros_navigation_button_",
     {0: "武将列表", 1: "武将升级", 2: "武将觉醒", 3: "武将技能", 4: "武将重生", 5: "碎片列表", 6: "武将碎化",
      7: "武将图鉴", 8: "武将招募", 9: "职业强化"}),
    ("huodong", "ui_instance/huodong/huodong_navigation_item_node", "ui_image/huodong/",
     "huodong_navigation_button_", {0: "签到", 1: "首充礼包", 2: "各种活动"}),
    ("mail", "ui_instance/mail/mail_navigation_item_node", "ui_image/mail/", "mail_navigation_button_",
     {0: "全部邮件", 1: "好友邮件", 2: "系统邮件"}),
    ("market", "ui_instance/market/market_navigation_item_node", "ui_image/market/", "market_navigation_button_",
     {1: "商店", 2: "充值", 3: "VIP"}),
    ("mission", "ui_instance/mission/mission_navigation_item_node", "ui_image/mission/",
     "mission_navigation_button_", {1: "普通任务", 2: "日常任务", 3: "成就任务"}),
]
TAB_CELL = (150, 60)
TAB_NORMAL, TAB_SELECTED = (80, 70, 56, 255), (214, 170, 70, 255)

GOODS_BUTTONS = {
    "ui_image/goods/goods_button_use_0.png": ((70, 130, 70, 255), 0),
    "ui_image/goods/goods_button_use_1.png": ((40, 90, 40, 255), 0),
    "ui_image/goods/goods_button_sale_0.png": ((150, 110, 40, 255), 0),
    "ui_image/goods/goods_button_sale_1.png": ((110, 80, 30, 255), 0),
}


def tab_frames(folder, stem, captions):
    """Each tab picture in its two states, gold when chosen and grey when not, with its caption."""
    frames = {}
    for n, caption in captions.items():
        frames["%s%s%d_0.png" % (folder, stem, n)] = look(TAB_NORMAL, glyph=caption, ink=(225, 215, 195, 255))
        frames["%s%s%d_1.png" % (folder, stem, n)] = look(TAB_SELECTED, glyph=caption, ink=(60, 30, 10, 255))
    return frames


def goods_tab_frames():
    """The item family's tab pictures."""
    family = MEMBERS[0]
    return tab_frames(family[2], family[3], family[4])


def goods_frames():
    """The item family's frames in the bag's sheet: its tab pictures, then Use and Sale."""
    frames = goods_tab_frames()
    frames.update(GOODS_BUTTONS)
    return frames


GOODS_FRAMES = list(goods_frames())


# ---------------------------------------------------------------- the shared anatomy

def tab_template(family):
    folder, stem, first = family[2], family[3], min(family[4])
    return node("Node", family[1].rsplit("/", 1)[1], (0, 0), TAB_CELL, [
        image("image", (TAB_CELL[0] / 2, TAB_CELL[1] / 2), TAB_CELL, "%s%s%d_0.png" % (folder, stem, first),
              touchEnabled=True)])


def navigation(list_name):
    """The header strip's tab bar node with its horizontal list view."""
    return node("Node", "navigation_node", (20, 10), (760, 70), [
        node("ListView", list_name, (0, 0), (760, 70), direction="horizontal", itemsMargin=6,
             gravity="centerVertical")])


def screen(name, guide_kids, list_kids, list_name="navigation_list"):
    """The older screens' layout: the backdrop, and the panel with its header strip and list area."""
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        panel("guide", (0, 630), (1280, 90), [navigation(list_name), button("button_exit", (1220, 45), (60, 60), "X")]
              + guide_kids, colour="#3a2a1c", opacity=255, touchEnabled=True),
        image("shadow_image", (640, 330), (1220, 600), None, children=list_kids),  # clear of the chat band
    ], colour="#241a12", opacity=255)
    return node("Node", name, (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


# ---------------------------------------------------------------- the item screen

GOODS_ROW = (440, 125)
GOODS_ICON_HOLDER = (-40, -42)


def goods_layer():
    counters = [
        left("yinliang_label", (820, 45), "银两:", 22), left("yinliang_count", (880, 45), "0", 22),
        left("yuanbao_label", (1010, 45), "元宝:", 22), left("yuanbao_count", (1070, 45), "0", 22),
    ]
    scroll = node("Node", "scrollview", (160, 0), (900, 590), [
        node("ScrollView", "scrollview", (0, 10), (900, 580), direction="vertical", innerSize=[900, 580])])
    return screen("goods_layer", counters, [scroll])


def row(name, kids):
    """A row template: its "main_layout" (a plain node, sized with the screen) holds the row. The
    icon is placed at (50, 50) of "icon_node" by its lower-left corner, so the holder sits below and
    left of the row's corner (GOODS_ICON_HOLDER) and the icon lands inside the row's left end."""
    return node("Node", name, (0, 0), GOODS_ROW, [node("Node", "main_layout", (0, 0), GOODS_ROW, [
        panel("bg", (0, 0), GOODS_ROW, colour="#4a3826", opacity=255, touchEnabled=True)] + kids)])


def goods_item():
    return row("goods_item", [
        node("Node", "icon_node", GOODS_ICON_HOLDER, (100, 100)),
        left("name", (125, 100), "", 22),
        left("count", (300, 100), "数量:0", 20),
        node("Text", "descrip", (125, 50), (190, 70), text="", font=FONT, fontSize=18, anchor=[0, 0.5],
             hAlign="left"),
        node("Button", "button_use", (375, 45), (100, 50), normal={"frame": "ui_image/goods/goods_button_use_0.png"},
             pressed={"frame": "ui_image/goods/goods_button_use_1.png"}, title="使用", titleFont=FONT,
             titleFontSize=20),
    ])


def goods_sale_item():
    return row("goods_sale_item", [
        node("Node", "icon_node", GOODS_ICON_HOLDER, (100, 100)),
        left("name", (125, 100), "", 22),
        left("count", (300, 100), "数量:0", 20),
        left("price", (125, 70), "单价:0", 18),
        button("reduc", (150, 30), (44, 44), "-"),
        text("sale_count", (205, 30), "0", 22),
        button("plus", (260, 30), (44, 44), "+"),
        node("Button", "button_sale", (375, 45), (100, 50),
             normal={"frame": "ui_image/goods/goods_button_sale_0.png"},
             pressed={"frame": "ui_image/goods/goods_button_sale_1.png"}, title="出售", titleFont=FONT,
             titleFontSize=20),
    ])


# ---------------------------------------------------------------- EQUIPMENT
# The equipment screen: its screen layout (the list with its detail area, the decompose and
# fragment grids, which start hidden), the three row templates, the three detail panels, and the
# further frames of its sheet: the strengthen and wash buttons ("zhuangbei0xx", pressed and
# normal), the compose button and the tick box.

EQUIP_FRAMES = {
    "ui_image/equip/zhuangbei010.png": ((70, 110, 150, 255), 0),
    "ui_image/equip/zhuangbei011.png": ((70, 110, 150, 255), 0),
    "ui_image/equip/zhuangbei012.png": ((150, 110, 40, 255), 0),
    "ui_image/equip/zhuangbei013.png": ((150, 110, 40, 255), 0),
    "ui_image/equip/zhuangbei017.png": ((110, 80, 30, 255), 0),
    "ui_image/equip/zhuangbei018.png": ((110, 80, 30, 255), 0),
    "ui_image/equip/zhuangbei019.png": ((40, 70, 110, 255), 0),
    "ui_image/equip/zhuangbei020.png": ((40, 70, 110, 255), 0),
    "ui_image/equip/button_hecheng_0.png": ((70, 130, 70, 255), 0),
    "ui_image/equip/button_hecheng_1.png": ((40, 90, 40, 255), 0),
    "ui_image/equip/equip_tick_box.png": ((60, 50, 40, 255), 0),
    "ui_image/equip/equip_tick.png": ((230, 200, 80, 255), 6),
}
EQUIP_ROW = (430, 116)
GRID_ROW = (435, 120)


def equip_layer():
    counters = [
        left("yinliang_label", (820, 45), "银两:", 22), left("yinliang_count", (880, 45), "0", 22),
        left("yuanbao_label", (1010, 45), "元宝:", 22), left("yuanbao_count", (1070, 45), "0", 22),
    ]
    conventional = node("Node", "conventional_node", (0, 0), (1220, 600), [
        node("Node", "main_layout", (0, 0), (1220, 600), [
            node("ScrollView", "listview", (20, 40), (460, 514), direction="vertical", innerSize=[460, 514]),
            node("Node", "scrollnode", (500, 20), (700, 560), [
                node("ScrollView", "scrollview", (0, 0), (700, 560), direction="vertical", innerSize=[700, 560])]),
        ])])
    fenjie = node("Node", "fenjie_node", (0, 0), (1220, 600), [
        node("ScrollView", "scrollview", (160, 60), (900, 540), direction="vertical", innerSize=[900, 540]),
        node("Node", "ctrl_node", (0, 0), (1220, 60), [
            button("button_screen", (460, 35), (140, 50), "筛选"),
            button("button_fenjie", (760, 35), (140, 50), "分解")]),
    ], visible=False)
    fragment = node("Node", "fragment_node", (0, 0), (1220, 600), [
        node("ScrollView", "scrollview", (160, 20), (900, 560), direction="vertical", innerSize=[900, 560]),
    ], visible=False)
    return screen("equip_layer", counters, [conventional, fenjie, fragment])


def equip_row(name, size, kids):
    """A row template: its "main_layout" holds the row, its "bg" lets touches through. The icon is
    placed at (50, 50) of "icon_node" by its lower-left corner, so the holder sits below and left
    of the row's corner and the icon lands inside the row's left end."""
    return node("Node", name, (0, 0), size, [node("Node", "main_layout", (0, 0), size, [
        panel("bg", (0, 0), size, colour="#4a3826", opacity=255, touchEnabled=True, swallowTouches=False)] + kids)])


def equip_item():
    return equip_row("equip_item", EQUIP_ROW, [
        node("Node", "icon_node", (-40, -47), (100, 100)),
        left("name", (125, 92), "", 22),
        left("lv_label", (300, 92), "强化:", 20), left("lv", (360, 92), "0", 20),
        left("main_attr", (125, 55), "", 18), left("main_attr_count", (230, 55), "0", 18),
        left("off_attr", (125, 25), "", 18), left("off_attr_count", (230, 25), "0", 18),
    ])


def equip_fenjie_item():
    return equip_row("equip_fenjie_item", GRID_ROW, [
        node("Node", "icon_node", (-40, -47), (100, 100)),
        left("name", (125, 95), "", 22),
        left("Text_10_18_6", (125, 65), "强化:", 18), left("lv", (185, 65), "0", 18),
        left("main_attr", (125, 40), "", 18), left("count1", (230, 40), "0", 18),
        left("off_attr", (125, 15), "", 18), left("count2", (230, 15), "0", 18),
        # The row's tap ticks it: the box only shows the mark and takes no touch of its own.
        node("CheckBox", "checkbox", (395, 60), (40, 40), background={"frame": "ui_image/equip/equip_tick_box.png"},
             cross={"frame": "ui_image/equip/equip_tick.png"}, touchEnabled=False),
    ])


def equip_fragment_item():
    return equip_row("equip_fragment_item", GRID_ROW, [
        node("Node", "icon_node", (-40, -47), (100, 100)),
        left("name", (125, 90), "", 22),
        left("count", (125, 50), "0/0", 20),
        node("Button", "button_hecheng", (370, 45), (100, 50), normal={"frame": "ui_image/equip/button_hecheng_0.png"},
             pressed={"frame": "ui_image/equip/button_hecheng_1.png"}, title="合成", titleFont=FONT,
             titleFontSize=20, swallowTouches=False),
    ])


PANEL = (700, 640)  # taller than the detail area (560), which scrolls it


def attr(name, pos, title=""):
    """A type text with its value text "count" beside it."""
    return left(name, pos, title, 20, children=[left("count", (110, 12), "0", 20)])


def panel_header(kids):
    return node("Node", "main_node", (0, 0), PANEL, [
        panel("panel_bg", (0, 0), PANEL, colour="#2e2218", opacity=255),
        node("Node", "icon_node", (30, 400), (224, 222), [node("Node", "bg", (0, 0), (224, 222))]),
        left("name", (290, 600), "", 26),
    ] + kids)


def equip_info_view():
    return node("Node", "equip_info_view", (0, 0), PANEL, [panel_header([
        node("Text", "descrip", (290, 520), (380, 120), text="", font=FONT, fontSize=18, anchor=[0, 0.5],
             hAlign="left"),
        node("Node", "attr_node", (40, 190), (620, 200), [
            attr("main_attr", (0, 150)), attr("off_attr", (0, 100)),
            left("lv", (0, 50), "强化等级", 20, children=[left("count", (110, 12), "0", 20)]),
        ]),
    ])])


def level_group(name, x, title):
    return node("Node", name, (x, 0), (300, 200), [
        left("title", (0, 180), title, 20),
        left("count", (120, 180), "0", 20),
        attr("main_attr", (0, 120)), attr("off_attr", (0, 70)),
    ])


def level_panel(name, buttons):
    return node("Node", name, (0, 0), PANEL, [panel_header([
        node("Node", "attr_node", (40, 200), (620, 210), [
            level_group("lv1", 0, "当前"), level_group("lv2", 330, "下一级")]),
    ] + buttons)])


def equip_upgrade_view():
    return level_panel("equip_upgrade_view", [
        node("Button", "button_up_1", (230, 140), (160, 60), normal={"frame": "ui_image/equip/zhuangbei012.png"},
             title="强化一次", titleFont=FONT, titleFontSize=20, swallowTouches=False),
        node("Button", "button_up_10", (470, 140), (160, 60), normal={"frame": "ui_image/equip/zhuangbei013.png"},
             title="强化十次", titleFont=FONT, titleFontSize=20, swallowTouches=False),
    ])


def equip_xilian_view():
    return level_panel("equip_xilian_view", [
        node("Button", "button_xilian1", (230, 140), (160, 60), normal={"frame": "ui_image/equip/zhuangbei010.png"},
             title="洗炼一次", titleFont=FONT, titleFontSize=20, swallowTouches=False),
        node("Button", "button_xilian10", (470, 140), (160, 60), normal={"frame": "ui_image/equip/zhuangbei011.png"},
             title="洗炼十次", titleFont=FONT, titleFontSize=20, swallowTouches=False),
    ])


def equipment_layouts():
    layout("ui_instance/equip/equip_layer", equip_layer())
    layout("ui_instance/equip/equip_item", equip_item())
    layout("ui_instance/equip/equip_fenjie_item", equip_fenjie_item())
    layout("ui_instance/equip/equip_fragment_item", equip_fragment_item())
    layout("ui_instance/equip/equip_info/equip_info_view", equip_info_view())
    layout("ui_instance/equip/equip_info/equip_upgrade_view", equip_upgrade_view())
    layout("ui_instance/equip/equip_info/equip_xilian_view", equip_xilian_view())


# ---------------------------------------------------------------- writing

def family_sheets():
    """The sheet of every family but the items (whose frames are in the bag's sheet)."""
    for family in MEMBERS[1:]:
        word, folder, stem, captions = family[0], family[2], family[3], family[4]
        frames = tab_frames(folder, stem, captions)
        if word == "equip":
            frames.update(EQUIP_FRAMES)
        frames.update(formation_shop_activity.SHEET_FRAMES.get(word, {}))
        frames.update(legacy_social.SOCIAL_FRAMES.get(word, {}))
        sheet("ui_image/%s/%s" % (word, word), frames, TAB_CELL)


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
        layout_nodes.set_out(OUT)
    for family in MEMBERS:
        layout(family[1], tab_template(family))
    layout("ui_instance/goods/goods_layer", goods_layer())
    layout("ui_instance/goods/goods_item", goods_item())
    layout("ui_instance/goods/goods_sale_item", goods_sale_item())
    equipment_layouts()
    formation_shop_activity.layouts(sys.modules[__name__])
    legacy_social.social_layouts()
    legacy_campaign.campaign_files()
    legacy_campaign.campaign_layouts()
    family_sheets()
    heros.hero_layouts(screen)
    heros.hero_sheets()


if __name__ == "__main__":
    main()
