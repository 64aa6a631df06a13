#!/usr/bin/env python3
"""Writes the placeholder layouts and sprite sheets of the mail, settings and trial screens into
bundle/res/ (run from the source tree; commit what it writes):

  tools/mailpack/mailpack.py [--out DIR]

The layouts: mail2/mail_layer (tabs, list, take-all and delete-all), mail2/mail_item (one row),
setting/setting_layer (the two switches, notice board, gift code, logout), setting/setting_dialog
(the gift-code field, at most 32 characters) and trial/trial_layer (four boss entries). Every
node name the three screens look up is in them. The sheets: "ui_image/mail2/mail" and
"ui_image/trial/trial", registered and released by their screens, and "ui_image/setting/setting",
loaded with the loading scene's icon sheets, which holds the switch frames
"ui_image/setting/shezhi002" (on) and "ui_image/setting/shezhi003" (off)."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "backpackpack"))
import backpackpack as bp  # noqa: E402
from layout_nodes import button, image, left, node, panel, text  # noqa: E402
from backpackpack import TAB_0  # noqa: E402
from placeholder_files import strip  # noqa: E402

FONT = "font/simhei.ttf"
MAIL_SHEET = "ui_image/mail2/mail"
MAIL_FRAMES = [("mail_bg.png", (70, 60, 50, 255)), ("mail_row.png", (110, 90, 70, 255)),
               ("mail_unread.png", (220, 60, 50, 255))]
TRIAL_SHEET = "ui_image/trial/trial"
TRIAL_FRAMES = [("trial_bg.png", (50, 40, 70, 255)), ("trial_boss.png", (130, 60, 60, 255))]
SETTING_SHEET = "ui_image/setting/setting"
SWITCH_ON, SWITCH_OFF = "ui_image/setting/shezhi002", "ui_image/setting/shezhi003"
SETTING_FRAMES = [("setting_bg.png", (60, 60, 80, 255)), (SWITCH_ON, (70, 170, 80, 255)),
                  (SWITCH_OFF, (110, 110, 110, 255))]


def sheet(rel, frames, cell=(64, 64)):
    texture = os.path.basename(rel) + ".png"
    bp.write(os.path.join(os.path.dirname(rel), texture), strip(cell, [(colour, 0) for _, colour in frames]))
    bp.write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, (n, _) in enumerate(frames)}}, indent=1) + "\n")


def shade():
    return panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
                 bgOpacity=150)


PLATE, PLATE_PRESSED = "ui_image/common/button_0.png", "ui_image/common/button_2.png"


def labelled(name, pos, size, title):
    """A button whose title is its child text `name`, as the rows relabel it, on a plate so that it
    reads as a button."""
    return node("Button", name, pos, size, normal=PLATE, pressed=PLATE_PRESSED,
                children=[text("name", (size[0] // 2, size[1] // 2), title, 20)])


# ---------------------------------------------------------------- mail

def mail_layer():
    guide = node("Node", "guide", (0, 0), (1280, 720), children=[
        # Three rows tall, above the main page's chat at the lower left; the list scrolls.
        node("Node", "ProjectNode_1", (100, 236), (980, 384), children=[
            node("ListView", "ListView_1", (0, 0), (980, 384), direction="vertical", itemsMargin=8)]),
        labelled("Button_12", (1160, 220), (150, 56), "一键收取"),
        labelled("Button_12_0", (1160, 140), (150, 56), "一键删除"),
    ])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 360), (1200, 660), "mail_bg.png"),
        text("Text_title", (640, 670), "邮件", 30, textColor="#ffe08a"),
        image("tab_quanbu", (1150, 580), (60, 110), TAB_0, touchEnabled=True,
              children=[text("title", (30, 55), "全部", 22)]),
        image("tab_haoyou", (1150, 460), (60, 110), TAB_0, touchEnabled=True,
              children=[text("title", (30, 55), "好友", 22)]),
        image("tab_xitong", (1150, 340), (60, 110), TAB_0, touchEnabled=True,
              children=[text("title", (30, 55), "系统", 22)]),
        button("button_exit", (1200, 660), (60, 60), "X"),
        guide,
    ])
    return node("Node", "mail_layer", (0, 0), (1280, 720), [shade(), body])


def mail_item():
    return node("Node", "mail_item", (0, 0), (980, 110), [
        panel("Panel_1", (0, 0), (980, 110), colour="#3a2a1c", children=[
            image("Image_row", (490, 55), (980, 110), "mail_row.png"),
            node("Node", "Panel_2", (12, 12), (86, 86)),
            left("Text_1", (120, 80), "", 24, textColor="#ffe08a"),
            left("Text_1_0", (120, 45), "", 20),
            left("Text_1_1", (120, 16), "", 16),
            text("Text_1_2", (80, 20), "x0", 18),
            image("Image_2", (20, 92), (20, 20), "mail_unread.png"),
            labelled("btn_1", (700, 55), (130, 50), "回复"),
            labelled("btn_2", (860, 55), (130, 50), "删除"),
        ])])


# ---------------------------------------------------------------- settings

def setting_layer():
    switches = node("Node", "yinxiao", (340, 420), (600, 120), children=[
        left("Text_sound", (0, 90), "音效", 24),
        image("Image_1_0", (160, 90), (100, 44), SWITCH_ON, touchEnabled=True),
        left("Text_music", (300, 90), "音乐", 24),
        image("Image_1", (460, 90), (100, 44), SWITCH_ON, touchEnabled=True),
    ])
    body = panel("main_layout", (640, 360), (700, 480), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (350, 240), (700, 480), "setting_bg.png"),
        text("Text_title", (350, 440), "设置", 30, textColor="#ffe08a"),
        node("Node", "yinxiao", (50, 280), (600, 120), children=switches["children"]),
        labelled("gonggao", (150, 150), (160, 60), "公告"),
        labelled("libao", (350, 150), (160, 60), "礼包兑换"),
        labelled("tuichu", (550, 150), (160, 60), "退出登录"),
        button("button_exit", (660, 440), (60, 60), "X"),
    ])
    return node("Node", "setting_layer", (0, 0), (1280, 720), [shade(), body])


def setting_dialog():
    body = panel("main_layout", (640, 360), (560, 320), anchor=[0.5, 0.5], touchEnabled=True,
                 bgColorType="solid", bgColor="#2a1e14", bgOpacity=240, children=[
                     text("Text_title", (280, 280), "礼包兑换", 28, textColor="#ffe08a"),
                     panel("field_bg", (60, 150), (440, 50), colour="#101010"),
                     node("TextField", "TextField_2", (70, 175), (420, 44), placeholder="请输入兑换码", font=FONT,
                          fontSize=22, anchor=[0, 0.5], maxLength=32),
                     button("button_mail", (280, 60), (160, 56), "兑换"),
                     button("button_exit", (520, 280), (56, 56), "X"),
                 ])
    return node("Node", "setting_dialog", (0, 0), (1280, 720), [shade(), body])


# ---------------------------------------------------------------- trial

def trial_layer():
    bosses = [panel("boss_node_%d" % (i + 1), (110 + i * 270, 200), (240, 340), touchEnabled=True, children=[
        image("Image_boss", (120, 170), (240, 340), "trial_boss.png"),
        text("Text_name", (120, 40), "世界首领%d" % (i + 1), 24)]) for i in range(4)]
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 360), (1200, 660), "trial_bg.png"),
        text("Text_title", (640, 670), "试炼", 30, textColor="#ffe08a"),
        button("button_exit", (1200, 660), (60, 60), "X"),
    ] + bosses)
    return node("Node", "trial_layer", (0, 0), (1280, 720), [body])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        bp.layout_nodes.set_out(sys.argv[2])
    bp.layout("ui_instance/mail2/mail_layer", mail_layer())
    bp.layout("ui_instance/mail2/mail_item", mail_item())
    bp.layout("ui_instance/setting/setting_layer", setting_layer())
    bp.layout("ui_instance/setting/setting_dialog", setting_dialog())
    bp.layout("ui_instance/trial/trial_layer", trial_layer())
    sheet(MAIL_SHEET, MAIL_FRAMES)
    sheet(TRIAL_SHEET, TRIAL_FRAMES)
    sheet(SETTING_SHEET, SETTING_FRAMES)


if __name__ == "__main__":
    main()
