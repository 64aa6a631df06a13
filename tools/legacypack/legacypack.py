#!/usr/bin/env python3
"""Writes the placeholder layouts and sprite sheets of the older screens into bundle/res/ (run from
the source tree; commit what it writes):

  tools/legacypack/legacypack.py [--out DIR]

Each older screen family adds its part here: its layouts (every node name its views look up) and
its sheet with the frames those layouts and views name, as flat coloured boxes. What is here:

- the eight tab templates of the tab bar, each with its template image "image", and each family's
  tab frames (folder + stem + picture number + "_0.png" normal, "_1.png" selected) by the bar's
  member table; the item family's frames and its Use and Sale frames join the bag's sheet
  "ui_image/goods/goods", which tools/backpackpack writes (it takes GOODS_FRAMES from here);
- the item screen: its screen layout and its two row templates;
- the equipment screen: see EQUIPMENT below."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
from placeholder_files import strip  # noqa: E402

OUT = placeholder_files.OUT
FONT = "font/simhei.ttf"

# The tab bar's members: family word, template layout, folder and stem of the tab pictures, the
# picture numbers in use (app/views/gameWorld/legacy/navigation_members.cpp holds the same rows).
MEMBERS = [
    ("goods", "ui_instance/goods/goods_navigation_item_node", "ui_image/goods/", "goods_navigation_button_", [0, 1]),
    ("equip", "ui_instance/equip/equip_navigation_item_node", "ui_image/equip/", "equip_navigation_button_",
     [0, 1, 2, 3, 4]),
    ("friends", "ui_instance/friends/friends_navigation_item", "ui_image/friends/", "friends_navigation_button_",
     [0, 1]),
    ("heros", "ui_instance/heros/heros_navigation_item_node", "ui_image/heros/buttons/", "heros_navigation_button_",
     list(range(10))),
    ("huodong", "ui_instance/huodong/huodong_navigation_item_node", "ui_image/huodong/",
     "huodong_navigation_button_", [0, 1, 2]),
    ("mail", "ui_instance/mail/mail_navigation_item_node", "ui_image/mail/", "mail_navigation_button_", [0, 1, 2]),
    ("market", "ui_instance/market/market_navigation_item_node", "ui_image/market/", "market_navigation_button_",
     [1, 2, 3]),
    ("mission", "ui_instance/mission/mission_navigation_item_node", "ui_image/mission/",
     "mission_navigation_button_", [1, 2, 3]),
]
TAB_CELL = (150, 60)
TAB_NORMAL, TAB_SELECTED = ((80, 70, 56, 255), 0), ((214, 170, 70, 255), 0)

GOODS_BUTTONS = {
    "ui_image/goods/goods_button_use_0.png": ((70, 130, 70, 255), 0),
    "ui_image/goods/goods_button_use_1.png": ((40, 90, 40, 255), 0),
    "ui_image/goods/goods_button_sale_0.png": ((150, 110, 40, 255), 0),
    "ui_image/goods/goods_button_sale_1.png": ((110, 80, 30, 255), 0),
}


def tab_frames(folder, stem, numbers):
    frames = {}
    for n in numbers:
        frames["%s%s%d_0.png" % (folder, stem, n)] = TAB_NORMAL
        frames["%s%s%d_1.png" % (folder, stem, n)] = TAB_SELECTED
    return frames


def goods_frames():
    """The item family's frames in the bag's sheet: its tab pictures, then Use and Sale."""
    family = MEMBERS[0]
    frames = tab_frames(family[2], family[3], family[4])
    frames.update(GOODS_BUTTONS)
    return frames


GOODS_FRAMES = list(goods_frames())


def write(rel, data):
    placeholder_files.write(rel, data, OUT)


def layout(rel, root):
    write(rel + ".json", json.dumps({"designSize": [1280, 720], "root": root}, ensure_ascii=False, indent=1) + "\n")


def sheet(rel, frames, cell):
    texture = os.path.basename(rel) + ".png"
    write(os.path.join(os.path.dirname(rel), texture), strip(cell, list(frames.values())))
    write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, n in enumerate(frames)}}, indent=1) + "\n")


def node(kind, name, pos=(0, 0), size=None, children=(), **extra):
    n = {"type": kind, "name": name, "position": list(pos)}
    if size:
        n["size"] = list(size)
    n.update(extra)
    if children:
        n["children"] = list(children)
    return n


def panel(name, pos, size, children=(), colour=None, opacity=230, **extra):
    if colour:
        extra.update(bgColorType="solid", bgColor=colour, bgOpacity=opacity)
    return node("Panel", name, pos, size, children, **extra)


def text(name, pos, value="", size=20, **extra):
    return node("Text", name, pos, text=value, font=FONT, fontSize=size, **extra)


def left(name, pos, value="", size=20, **extra):
    return text(name, pos, value, size, anchor=[0, 0.5], **extra)


def button(name, pos, size=(110, 46), title="", **extra):
    return node("Button", name, pos, size, title=title, titleFont=FONT, titleFontSize=20, **extra)


def image(name, pos, size, frame=None, **extra):
    if frame:
        extra["image"] = {"frame": frame}
    return node("ImageView", name, pos, size, **extra)


# ---------------------------------------------------------------- the shared anatomy

def tab_template(family):
    folder, stem, first = family[2], family[3], family[4][0]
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
        image("shadow_image", (640, 320), (1220, 600), None, children=list_kids),
    ], colour="#241a12", opacity=255)
    return node("Node", name, (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


# ---------------------------------------------------------------- the item screen

GOODS_ROW = (440, 125)


def goods_layer():
    counters = [
        left("yinliang_label", (820, 45), "银两:", 22), left("yinliang_count", (880, 45), "0", 22),
        left("yuanbao_label", (1010, 45), "元宝:", 22), left("yuanbao_count", (1070, 45), "0", 22),
    ]
    scroll = node("Node", "scrollview", (160, 0), (900, 590), [
        node("ScrollView", "scrollview", (0, 10), (900, 580), direction="vertical", innerSize=[900, 580])])
    return screen("goods_layer", counters, [scroll])


def row(name, kids):
    """A row template: its "main_layout" (a plain node, sized with the screen) holds the row."""
    return node("Node", name, (0, 0), GOODS_ROW, [node("Node", "main_layout", (0, 0), GOODS_ROW, [
        panel("bg", (0, 0), GOODS_ROW, colour="#4a3826", opacity=255, touchEnabled=True)] + kids)])


def goods_item():
    return row("goods_item", [
        node("Node", "icon_node", (10, 12), (100, 100)),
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
        node("Node", "icon_node", (10, 12), (100, 100)),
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
# The equipment screen's layouts and its sheet's further frames ("zhuangbei0xx", compose) are added
# here, in equipment_layouts() and EQUIP_FRAMES; the sheet "ui_image/equip/equip" already holds the
# equipment tab frames.

EQUIP_FRAMES = {}


def equipment_layouts():
    pass


# ---------------------------------------------------------------- writing

def family_sheets():
    """The sheet of every family but the items (whose frames are in the bag's sheet)."""
    for family in MEMBERS[1:]:
        word, folder, stem, numbers = family[0], family[2], family[3], family[4]
        frames = tab_frames(folder, stem, numbers)
        if word == "equip":
            frames.update(EQUIP_FRAMES)
        sheet("ui_image/%s/%s" % (word, word), frames, TAB_CELL)


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
    for family in MEMBERS:
        layout(family[1], tab_template(family))
    layout("ui_instance/goods/goods_layer", goods_layer())
    layout("ui_instance/goods/goods_item", goods_item())
    layout("ui_instance/goods/goods_sale_item", goods_sale_item())
    equipment_layouts()
    family_sheets()


if __name__ == "__main__":
    main()
