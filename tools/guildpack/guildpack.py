#!/usr/bin/env python3
"""Writes the guild screens' placeholder layouts, their widget sheet and the guild icons into
bundle/res/ (run from the source tree; commit what it writes):

  tools/guildpack/guildpack.py [--out DIR]

The layouts: the no-guild layer with its guild list and row template, the creation dialog, and the
own-guild and city-war layers as they stand now (a frame and an exit). Every node name the guild
controllers look up is in them; the row template and the popup mask start hidden, as alternative
views do. The icons: the guild level badges "icon/guild_lv/ghlv_1.png" to "_3.png" and one icon per
science of bundle/src/public/guildConfig.json under "icon/guild_keji/"."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import layout, node, sheet, text, write  # noqa: E402
from placeholder_files import strip  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "..", "..", "bundle", "src", "public", "guildConfig.json")
OUT = os.path.join(HERE, "..", "..", "bundle", "res")
FONT = "font/simhei.ttf"

WIDGET_SHEET = "ui_image/guild/guild_widget"
WIDGET_FRAMES = {
    "guild_panel_bg.png": ((44, 38, 30, 255), 0),
    "guild_row_bg.png": ((70, 58, 42, 255), 0),
    "guild_field_bg.png": ((20, 20, 20, 255), 0),
}
LEVEL_COLOURS = [(150, 120, 70, 255), (170, 170, 190, 255), (220, 180, 60, 255)]
SCIENCE_COLOUR = (70, 110, 150, 255)


def panel(name, pos, size, children=(), colour=None, opacity=220, **extra):
    if colour:
        extra.update(bgColorType="solid", bgColor=colour, bgOpacity=opacity)
    return node("Panel", name, pos, size, children, **extra)


def label(name, pos, value, size=20):
    return text(name, pos, value, size, anchor=[0, 0.5])


def button(name, pos, size=(100, 44), title="", **extra):
    return node("Button", name, pos, size, title=title, titleFont=FONT, titleFontSize=20, **extra)


def image(name, pos, size, frame, **extra):
    return node("ImageView", name, pos, size, image={"frame": frame}, **extra)


def backdrop(name, visible=True):
    # Takes every touch that no control above it takes: the screen below stays untouched.
    return panel(name, (0, 0), (1280, 720), colour="#000000", opacity=128, touchEnabled=True, visible=visible)


# ---------------------------------------------------------------- the no-guild layer

def row_template():
    return panel("ListView_itemTempleate", (0, 0), (1000, 100), [
        image("row_bg", (500, 50), (1000, 100), "guild_row_bg.png"),
        label("name", (20, 72), "", 24),
        label("junTuanZhang_label", (20, 30), "军团长:", 18),
        label("junTuanZhang_value", (100, 30), "", 18),
        label("faZhanDu_label", (300, 72), "发展度:", 18),
        label("faZhanDu_value", (380, 72), "", 18),
        label("memberNum_label", (300, 30), "成员:", 18),
        label("memberNum_value", (360, 30), "", 18),
        label("xuanYan_value", (500, 50), "", 18),
        button("btn_join", (920, 50), (120, 50), "申请"),
        button("btn_cancel_join", (920, 50), (120, 50), "取消申请", visible=False),
    ], visible=False)


def no_guild_layer():
    guild_list = node("Node", "juntuan_zhanshi", (100, 80), (1040, 500), [
        node("ListView", "ListView", (0, 0), (1040, 500), direction="vertical", itemsMargin=6, bounce=False),
        row_template(),
    ])
    background = panel("background", (40, 30), (1200, 660), [
        image("background_bg", (600, 330), (1200, 660), "guild_panel_bg.png"),
        text("label_title", (600, 625), "军团列表", 28, textColor="#ffe08a"),
        guild_list,
        button("button_exit", (1160, 620), (60, 60), "X"),
        button("createGuildButton", (600, 40), (180, 52), "创建军团"),
    ])
    return panel("no_guild_main_layer", (0, 0), (1280, 720), [
        backdrop("shadow_layout"),
        background,
        backdrop("popup_mask", visible=False),
        node("Node", "createGuildPanlePos", (640, 360)),
    ])


def create_dialog():
    kids = [
        image("dialog_bg", (300, 200), (600, 400), "guild_panel_bg.png"),
        text("label_title", (300, 365), "创建军团", 26, textColor="#ffe08a"),
        label("label_yuanBao", (60, 300), "消耗元宝:"),
        label("text_yuanBaoValue", (200, 300), ""),
        label("label_yl", (60, 255), "消耗银两:"),
        label("text_ylValue", (200, 255), ""),
        label("label_playerLv", (60, 210), "需要等级:"),
        label("text_playerLvValue", (200, 210), ""),
        label("label_name", (60, 150), "军团名称:"),
        image("field_bg", (360, 150), (320, 44), "guild_field_bg.png"),
        node("TextField", "TextField_1", (210, 150), (300, 44), placeholder="请输入军团名称", font=FONT, fontSize=22,
             anchor=[0, 0.5]),
        button("btn_create", (300, 55), (160, 52), "创建"),
        button("button_exit", (565, 365), (56, 56), "X"),
    ]
    return panel("guild_create_node", (-300, -200), (600, 400), kids, touchEnabled=True)


# ---------------------------------------------------------------- the layers that are a frame for now

def frame_layer(name, title):
    return panel(name, (0, 0), (1280, 720), [
        backdrop("shadow_layout"),
        panel("background", (40, 30), (1200, 660), [
            image("background_bg", (600, 330), (1200, 660), "guild_panel_bg.png"),
            text("label_title", (600, 625), title, 28, textColor="#ffe08a"),
            button("button_exit", (1160, 620), (60, 60), "X"),
        ]),
    ])


# ---------------------------------------------------------------- the icons

def science_icons():
    """The icon file of every row of the guild table's sciences ("scienceConfig"), once each."""
    if not os.path.exists(SRC):
        raise SystemExit("guildpack: the guild table %s is missing" % SRC)
    with open(SRC, encoding="utf-8") as f:
        table = json.load(f)
    for record in table:
        if record.get("id") == "scienceConfig":
            return sorted({row["icon"] for row in record["rows"]})
    raise SystemExit("guildpack: the guild table has no scienceConfig")


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
        layout_nodes.set_out(OUT)
    layout("ui_instance/guild/no_guild/no_guild_main_layer", no_guild_layer())
    layout("ui_instance/guild/no_guild/guild_create_node", create_dialog())
    layout("ui_instance/guild/owner_guild/owner_guild_main_layer", frame_layer("owner_guild_main_layer", "军团"))
    layout("ui_instance/guild/guild_battle/guild_battle_main_layer", frame_layer("guild_battle_main_layer", "城战"))
    sheet(WIDGET_SHEET, WIDGET_FRAMES, (64, 64))
    for level, colour in enumerate(LEVEL_COLOURS, start=1):
        write("icon/guild_lv/ghlv_%d.png" % level, placeholder_files.png(64, 64, colour))
    for icon in science_icons():
        write("icon/guild_keji/" + icon, placeholder_files.png(80, 80, SCIENCE_COLOUR))


if __name__ == "__main__":
    main()
