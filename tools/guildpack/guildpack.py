#!/usr/bin/env python3
"""Writes the guild screens' placeholder layouts, their widget sheet and the guild icons into
bundle/res/ (run from the source tree; commit what it writes):

  tools/guildpack/guildpack.py [--out DIR]

The layouts: the no-guild layer with its guild list and row template, the creation dialog, the
own-guild layer with its tab list, panel and popup anchors, its panels (info, members) and the
member popup, the showcase and the bidding dialog (showcase_layouts.py), and the city-war layouts
and sheet (guild_battle_pack.py), both built with the pieces of guild_nodes.py. Every node name the guild
controllers look up is in them; the row template and the popup mask start hidden, as alternative
views do. The icons: the guild level badges "icon/guild_lv/ghlv_1.png" to "_3.png" and one icon per
science of bundle/src/public/guildConfig.json under "icon/guild_keji/", each with its name's first two
characters."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import FONT, button, image, layout, node, panel, sheet, text, write  # noqa: E402
from placeholder_files import strip  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import guild_battle_pack  # noqa: E402
from guild_nodes import backdrop, label, template_main_layout  # noqa: E402
import showcase_layouts  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "..", "..", "bundle", "src", "public", "guildConfig.json")

WIDGET_SHEET = "ui_image/guild/guild_widget"
WIDGET_FRAMES = {
    "guild_panel_bg.png": ((44, 38, 30, 255), 0),
    "guild_row_bg.png": ((70, 58, 42, 255), 0),
    "guild_field_bg.png": ((20, 20, 20, 255), 0),
    "guild_tab_normal.png": ((90, 70, 50, 255), 0),
    "guild_tab_selected.png": ((200, 150, 60, 255), 0),
    "guild_frame.png": ((56, 48, 38, 255), 0),
}
LEVEL_COLOURS = [(150, 120, 70, 255), (170, 170, 190, 255), (220, 180, 60, 255)]
SCIENCE_COLOUR = (70, 110, 150, 255)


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


# ---------------------------------------------------------------- the own-guild layer

def tab(i, title):
    return node("CheckBox", "tab%d" % i, (1130, 520 - (i - 1) * 120), (90, 104), tag=i,
                background={"frame": "guild_tab_normal.png"}, cross={"frame": "guild_tab_selected.png"},
                children=[text("title", (45, 52), title, 22)])


def owner_guild_layer():
    background = panel("background", (40, 30), (1200, 660), [
        image("background_bg", (600, 330), (1200, 660), "guild_panel_bg.png"),
        image("Image_47", (540, 300), (1040, 580), "guild_frame.png"),
        label("guildName_label", (60, 625), "军团:", 24),
        label("guildName", (130, 625), "", 24),
        label("guildResNum_label", (560, 625), "军团资源:", 24),
        label("guildResNumValue", (680, 625), "0", 24),
        node("Node", "tabs", (0, 0), children=[tab(1, "信息"), tab(2, "成员"), tab(3, "科技"), tab(4, "争霸")]),
        node("Node", "panlePos_info", (30, 20)),
        node("Node", "memberList", (30, 20)),
        node("Node", "keJiList", (30, 20)),
        node("Node", "zhengba", (30, 20)),
        button("button_exit", (1160, 620), (60, 60), "X"),
    ])
    return panel("owner_guild_main_layer", (0, 0), (1280, 720), [
        backdrop("shadow_layout"),
        background,
        node("Node", "verifyList", (70, 100)),
        node("Node", "guildShow", (70, 50)),
        backdrop("popup_mask", visible=False),
        node("Node", "lookMemberInfo", (640, 360)),
        node("Node", "gongXian", (640, 360)),
        node("Node", "guildRank", (640, 360)),
        node("Node", "biddingDialog", (640, 360)),
    ])


def field(name, pos, size, hint):
    return [image(name + "_bg", (pos[0] + size[0] / 2, pos[1]), size, "guild_field_bg.png"),
            node("TextField", name, (pos[0] + 6, pos[1]), (size[0] - 12, size[1]), placeholder=hint, font=FONT,
                 fontSize=20, anchor=[0, 0.5])]


def info_node():
    kids = [
        image("icon", (60, 500), (64, 64)),
        label("faZhanDu_label", (110, 515), "发展度:"),
        label("faZhanDu_value", (200, 515), ""),
        label("memberNum_label", (110, 480), "成员:"),
        label("memberNum_value", (200, 480), ""),
        label("xuanYan_label", (20, 420), "宣言:"),
        *field("tf_xuanYan", (90, 420), (600, 40), "军团宣言"),
        button("btn_xy_editFinish", (760, 420), (120, 44), "修改"),
        label("gongGao_label", (20, 360), "公告:"),
        *field("tf_gongGao", (90, 360), (600, 40), "军团公告"),
        button("btn_gg_editFinish", (760, 360), (120, 44), "修改"),
        label("neiZheng_label", (20, 310), "内政", 22),
        label("junShi_label", (520, 310), "军事", 22),
        node("Node", "neiZhengPos", (10, 70)),
        node("Node", "junShiPos", (510, 70)),
    ]
    return panel("guild_info_node", (0, 0), (1020, 580), [panel("Panel_1", (0, 0), (1020, 580), kids)])


def member_row():
    hero = node("Node", "hero", (10, 10), (110, 110), [template_main_layout("hero_icon")], scale=0.6)
    return panel("ListView_itemTempleate", (0, 0), (1000, 84), [
        image("row_bg", (500, 42), (1000, 84), "guild_row_bg.png"),
        hero,
        label("name", (100, 58), "", 22),
        label("lv_label", (100, 24), "等级:", 18),
        label("lv_value", (160, 24), "", 18),
        label("text_post", (300, 42), "", 20),
        label("power_label", (440, 58), "战力:", 18),
        label("power_value", (500, 58), "", 18),
        label("zgx_label", (440, 24), "总贡献:", 18),
        label("zgx_value", (520, 24), "", 18),
        label("onlineState", (680, 42), "", 20),
        button("btn_look", (900, 42), (110, 46), "查看"),
    ], visible=False)


def member_list_node():
    return panel("guild_member_list", (0, 0), (1020, 580), [
        node("ListView", "ListView", (10, 70), (1000, 500), direction="vertical", itemsMargin=6, bounce=False),
        member_row(),
        button("btn_shenHe", (900, 32), (140, 48), "审核"),
        button("btn_memberlist", (900, 32), (140, 48), "成员列表", visible=False),
    ])


def verify_row():
    hero = node("Node", "hero", (10, 10), (110, 110), [template_main_layout("hero_icon")], scale=0.6)
    return panel("ListView_itemTempleate", (0, 0), (1000, 84), [
        image("row_bg", (500, 42), (1000, 84), "guild_row_bg.png"),
        hero,
        label("name", (100, 58), "", 22),
        label("lv_label", (100, 24), "等级:", 18),
        label("lv_value", (160, 24), "", 18),
        label("onlineState", (300, 42), "", 20),
        label("power_label", (520, 42), "战力:", 18),
        label("power_value", (580, 42), "", 18),
        button("btn_agree", (800, 42), (110, 46), "同意"),
        button("btn_cancel", (920, 42), (110, 46), "拒绝"),
    ], visible=False)


def verify_list_node():
    # Over the member list's rows, above its toggle button.
    return panel("guild_member_verify_list", (0, 0), (1020, 520), [
        image("verify_bg", (510, 260), (1020, 520), "guild_frame.png"),
        node("ListView", "ListView", (10, 10), (1000, 500), direction="vertical", itemsMargin=6, bounce=False),
        verify_row(),
    ])


def keji_row():
    return panel("ListView_itemTempleate", (0, 0), (1000, 84), [
        image("row_bg", (500, 42), (1000, 84), "guild_row_bg.png"),
        image("icon", (50, 42), (72, 72)),
        label("name", (110, 58), "", 22),
        label("lv_label", (110, 24), "等级:", 18),
        label("lv_value", (170, 24), "", 18),
        label("skillDec", (300, 42), "", 20),
        label("useRes_label", (640, 42), "消耗资源:", 18),
        label("useRes_value", (740, 42), "", 18),
        button("btn_lvUp", (920, 42), (110, 46), "升级"),
    ], visible=False)


def keji_list_node():
    return panel("guild_keji_list", (0, 0), (1020, 580), [
        node("ListView", "ListView", (10, 10), (1000, 560), direction="vertical", itemsMargin=6, bounce=False),
        keji_row(),
    ])


def zhengba_node():
    return panel("guild_zhengba_node", (0, 0), (1020, 580), [
        image("zhengba_bg", (510, 290), (1020, 580), "guild_frame.png"),
        text("label_title", (510, 520), "城池争霸", 30, textColor="#ffe08a"),
        panel("Panel1", (60, 300), (900, 120), [
            button("btn_gongxian_rank", (250, 60), (220, 56), "贡献排行"),
            button("btn_guild_rank", (650, 60), (220, 56), "军团排行"),
        ]),
        panel("Panel2", (60, 60), (900, 200), [
            label("text_attckCount_label", (200, 150), "今日攻击次数:", 24),
            label("text_attckCountValue", (380, 150), "0", 24),
            button("btn_buyCount", (650, 150), (200, 52), "购买次数"),
            button("btn_battle", (450, 50), (260, 60), "进入城战"),
        ]),
    ])


def rank_popup(name, title):
    # The list's rows are copies of the template, drawn as it is: no reply feeds them.
    row = panel("ListView_itemTempleate", (0, 0), (520, 30), [
        label("rank", (10, 15), "--", 18), label("name", (80, 15), "虚位以待", 18), label("value", (400, 15), "0", 18),
    ], visible=False)
    return panel(name, (-300, -220), (600, 440), [
        image("dialog_bg", (300, 220), (600, 440), "guild_panel_bg.png"),
        text("label_title", (300, 410), title, 26, textColor="#ffe08a"),
        panel("Panel", (0, 0), (600, 440), [
            node("ListView", "ListView", (40, 30), (520, 340), direction="vertical", itemsMargin=4, bounce=False),
            button("button_exit", (565, 405), (56, 56), "X"),
        ]),
        row,
    ], touchEnabled=True)


MEMBER_BUTTONS = [
    ("btn_memberLeave", "请离军团"), ("btn_jieSan", "解散军团"), ("btn_playerLeave", "退出军团"),
    ("btn_fuTuanZhang", "设置副团长"), ("btn_fuTuanZhang_quXiao", "取消副团长"), ("btn_zhuanRang", "军团转让"),
    ("btn_friendBattle", "切磋"), ("btn_addFriend", "加为好友"), ("btn_sendMail", "发送邮件"),
    ("btn_lookFormation", "查看阵容"),
]


def look_member_node():
    kids = [
        image("dialog_bg", (300, 200), (600, 400), "guild_panel_bg.png"),
        node("Node", "heroicon", (30, 230), (110, 110), [template_main_layout("hero_icon")]),
        label("name", (180, 330), "", 24),
        label("lv_label", (180, 290), "等级:"),
        label("lv_value", (250, 290), ""),
        label("post_label", (180, 250), "职位:"),
        label("text_post", (250, 250), ""),
        label("zgx_label", (360, 290), "总贡献:"),
        label("zgx_value", (450, 290), ""),
        label("onlineState", (360, 250), ""),
        *[button(name, (300, 60), (130, 46), title, visible=False) for name, title in MEMBER_BUTTONS],
        *[node("Node", "btn%dpos" % i, (80 + (i - 1) * 146, 60)) for i in range(1, 5)],
        button("button_exit", (565, 365), (56, 56), "X"),
    ]
    return panel("guild_look_member_node", (-300, -200), (600, 400), [panel("Panel_1", (0, 0), (600, 400), kids)],
                 touchEnabled=True)


# ---------------------------------------------------------------- the icons

def science_icons():
    """The icon file and name of every row of the guild table's sciences ("scienceConfig"), once each."""
    if not os.path.exists(SRC):
        raise SystemExit("guildpack: the guild table %s is missing" % SRC)
    with open(SRC, encoding="utf-8") as f:
        table = json.load(f)
    for record in table:
        if record.get("id") == "scienceConfig":
            return sorted({row["icon"]: row["name"] for row in record["rows"]}.items())
    raise SystemExit("guildpack: the guild table has no scienceConfig")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        layout_nodes.set_out(sys.argv[2])
    layout("ui_instance/guild/no_guild/no_guild_main_layer", no_guild_layer())
    layout("ui_instance/guild/no_guild/guild_create_node", create_dialog())
    layout("ui_instance/guild/owner_guild/owner_guild_main_layer", owner_guild_layer())
    layout("ui_instance/guild/owner_guild/guild_info_node", info_node())
    layout("ui_instance/guild/owner_guild/guild_member_list", member_list_node())
    layout("ui_instance/guild/owner_guild/guild_look_member_node", look_member_node())
    layout("ui_instance/guild/owner_guild/guild_member_verify_list", verify_list_node())
    layout("ui_instance/guild/owner_guild/guild_keji_list", keji_list_node())
    layout("ui_instance/guild/owner_guild/guild_zhengba_node", zhengba_node())
    layout("ui_instance/guild/owner_guild/guild_gongxian_node", rank_popup("guild_gongxian_node", "贡献排行"))
    layout("ui_instance/guild/owner_guild/guild_guild_rank_node", rank_popup("guild_guild_rank_node", "军团排行"))
    showcase_layouts.write_layouts(layout)
    guild_battle_pack.write_guild_battle()
    sheet(WIDGET_SHEET, WIDGET_FRAMES, (64, 64))
    for level, colour in enumerate(LEVEL_COLOURS, start=1):
        write("icon/guild_lv/ghlv_%d.png" % level, placeholder_files.png(64, 64, colour))
    # Each science its own icon: a hue of its own and the first two characters of its name.
    for i, (icon, name) in enumerate(science_icons()):
        colour = tuple(min(255, c + 40 * ((i + k) % 3)) for k, c in enumerate(SCIENCE_COLOUR[:3])) + (255,)
        write("icon/guild_keji/" + icon, placeholder_files.drawn_png(80, 80, placeholder_files.look(
            colour, edge=(200, 220, 240, 255), glyph=name[:2])))


if __name__ == "__main__":
    main()
