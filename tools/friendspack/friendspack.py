#!/usr/bin/env python3
"""Writes the placeholder layouts and the sprite sheet of the friends screen and its dialogs into
bundle/res/ (run from the source tree; commit what it writes):

  tools/friendspack/friendspack.py [--out DIR]

The layouts under ui_instance/friends2: friends_layer (the screen: tabs, counter, name field, the
page view inside "guide"), friends_view (the page template "Panel_1"), friends_item (a row),
friends_dialog and friends_send_mail. Every node name the views look up is in them. The sheet:
"ui_image/friends2/friends", boxes of a colour each. The two dialogs open also where no friends
screen stands (a mail's reply, a guild member's mail, a row of the older friends screen) and load
no sheet of their own, so their pictures are loose files under ui_image/friends2/dialog/."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "backpackpack"))
import backpackpack as bp  # noqa: E402
from layout_nodes import FONT, button, image, left, node, panel, text  # noqa: E402
from backpackpack import TAB_0  # noqa: E402
from placeholder_files import png, strip  # noqa: E402

SHEET = "ui_image/friends2/friends"
FRAMES = [("friends_bg.png", (50, 70, 80, 255)), ("friends_row.png", (80, 100, 120, 255)),
          ("friends_field.png", (230, 225, 210, 255))]
DIALOG_FILES = {"ui_image/friends2/dialog/friends_dialog.png": (60, 50, 40, 255),
                "ui_image/friends2/dialog/friends_field.png": (230, 225, 210, 255)}


def loose(name, pos, size, file):
    return node("ImageView", name, pos, size, image={"file": file})


def sheet(rel, frames, cell=(64, 64)):
    texture = os.path.basename(rel) + ".png"
    bp.write(os.path.join(os.path.dirname(rel), texture), strip(cell, [(colour, 0) for _, colour in frames]))
    bp.write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, (n, _) in enumerate(frames)}}, indent=1) + "\n")


def shadow():
    return panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
                 bgOpacity=150)


def tab(name, pos, title):
    return image(name, pos, (160, 56), TAB_0, touchEnabled=True, children=[text("title", (80, 28), title, 22)])


def friends_layer():
    # Everything stands above the main page's chat, which stays over the popup layer at the lower
    # left; the name field and its button at the lower right, clear of it.
    guide = node("Node", "guide", (90, 236), (1100, 364), children=[
        node("PageView", "PageView_1", (0, 34), (1100, 330)),
        text("Text_1", (550, 14), "当前页:1/1", 20),
    ])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 360), (1200, 660), "friends_bg.png"),
        text("Text_title", (640, 670), "好友", 30, textColor="#ffe08a"),
        tab("tab_1", (200, 620), "好友"),
        tab("tab_2", (380, 620), "推荐"),
        tab("tab_3", (560, 620), "申请"),
        left("Text_caps", (700, 620), "好友:", 22),
        left("page_0", (770, 620), "0/0", 22),
        button("button_invite_0", (930, 620), (120, 48), "扩充"),
        button("button_exit", (1200, 660), (60, 60), "X"),
        guide,
        image("field_bg", (760, 180), (320, 44), "friends_field.png"),
        node("TextField", "TextField_1", (610, 180), (300, 44), placeholder="输入玩家名字", font=FONT, fontSize=22,
             anchor=[0, 0.5], maxLength=12, textColor="#202020"),
        button("button_invite", (1010, 180), (140, 48), "添加好友"),
    ])
    return node("Node", "friends_layer", (0, 0), (1280, 720), [shadow(), body])


def friends_view():
    return node("Node", "friends_view", (0, 0), (1100, 330), [panel("Panel_1", (0, 0), (1100, 330))])


def friends_item():
    return node("Node", "friends_item", (0, 0), (250, 150), [
        panel("main_layout", (0, 0), (250, 150), children=[
            image("Image_row", (125, 75), (250, 150), "friends_row.png"),
            node("Node", "icon_node", (8, 58), (84, 84)),
            left("Text_3", (100, 128), "", 22, textColor="#ffe08a"),
            left("Text_lv", (100, 100), "等级:", 18),
            left("Text_3_0_0", (155, 100), "", 18),
            left("Text_vip", (100, 74), "VIP:", 18),
            left("Text_3_0_0_0", (155, 74), "", 18),
            left("Text_power", (10, 46), "战力:", 18),
            left("Text_3_0", (65, 46), "", 18),
            button("button_ck", (125, 20), (110, 34), "查看"),
            button("button_jhy", (125, 20), (110, 34), "加好友"),
            button("button_jujue", (65, 20), (100, 34), "拒绝"),
            button("button_agree", (185, 20), (100, 34), "同意"),
        ])])


def friends_dialog():
    body = panel("main_layout", (640, 360), (560, 380), anchor=[0.5, 0.5], touchEnabled=True, children=[
        loose("image_background", (280, 190), (560, 380), "ui_image/friends2/dialog/friends_dialog.png"),
        node("Node", "Panel_5", (30, 220), (110, 110)),
        left("name", (170, 310), "", 26, textColor="#ffe08a"),
        left("label_lv", (170, 270), "等级:", 20),
        left("name_0", (240, 270), "", 20),
        left("label_power", (170, 235), "战力:", 20),
        left("name_1_0", (240, 235), "", 20),
        left("label_vip", (370, 270), "VIP:", 20),
        left("name_0_1", (430, 270), "", 20),
        button("button_del", (90, 120), (120, 50), "删除"),
        button("button_mail", (220, 120), (120, 50), "写信"),
        button("button_info", (350, 120), (120, 50), "阵容"),
        button("button_qie", (480, 120), (120, 50), "切磋"),
        button("button_exit", (530, 350), (56, 56), "X"),
    ])
    return node("Node", "friends_dialog", (0, 0), (1280, 720), [shadow(), body])


def friends_send_mail():
    body = panel("main_layout", (640, 360), (600, 360), anchor=[0.5, 0.5], touchEnabled=True, children=[
        loose("image_background", (300, 180), (600, 360), "ui_image/friends2/dialog/friends_dialog.png"),
        text("Text_title", (300, 320), "写信", 26, textColor="#ffe08a"),
        loose("field_bg", (300, 190), (520, 160), "ui_image/friends2/dialog/friends_field.png"),
        node("TextField", "TextField_2", (50, 190), (500, 150), placeholder="输入信件内容", font=FONT, fontSize=20,
             anchor=[0, 0.5], maxLength=100, textColor="#202020"),
        button("button_mail", (300, 55), (160, 52), "发送"),
        button("button_exit", (570, 330), (56, 56), "X"),
    ])
    return node("Node", "friends_send_mail", (0, 0), (1280, 720), [shadow(), body])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        bp.layout_nodes.set_out(sys.argv[2])
    bp.layout("ui_instance/friends2/friends_layer", friends_layer())
    bp.layout("ui_instance/friends2/friends_view", friends_view())
    bp.layout("ui_instance/friends2/friends_item", friends_item())
    bp.layout("ui_instance/friends2/friends_dialog", friends_dialog())
    bp.layout("ui_instance/friends2/friends_send_mail", friends_send_mail())
    sheet(SHEET, FRAMES)
    for rel, colour in DIALOG_FILES.items():
        bp.write(rel, png(64, 64, colour))


if __name__ == "__main__":
    main()
