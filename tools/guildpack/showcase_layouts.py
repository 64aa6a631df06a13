"""The own-guild layer's guild showcase and bidding dialog, written by guildpack.py beside its other
owner_guild layouts: every node name their controllers look up; the showcase's row template starts
hidden, as alternative views do."""
from layout_nodes import button, image, left, node, panel, text

PANEL_BG = "guild_panel_bg.png"
ROW_BG = "guild_row_bg.png"
FIELD_BG = "guild_field_bg.png"


def showcase_row():
    return panel("ListView_itemTempleate", (0, 0), (1000, 96), [
        image("row_bg", (500, 48), (1000, 96), ROW_BG),
        image("icon", (50, 48), (64, 64)),
        left("name", (100, 70), "", 24),
        left("junTuanZhang_label", (100, 28), "军团长:", 18),
        left("junTuanZhang_value", (180, 28), "", 18),
        left("faZhanDu_label", (380, 70), "发展度:", 18),
        left("faZhanDu_value", (460, 70), "", 18),
        left("memberNum_label", (380, 28), "成员:", 18),
        left("memberNum_value", (440, 28), "", 18),
        left("xuanYan_value", (600, 48), "", 18),
    ], visible=False)


def showcase_node():
    return panel("owner_guild_juntuan_zhanshi", (0, 0), (1060, 560), [
        image("showcase_bg", (530, 280), (1060, 560), PANEL_BG),
        text("label_title", (530, 530), "军团展示", 26, textColor="#ffe08a"),
        node("ListView", "ListView", (30, 20), (1000, 480), direction="vertical", itemsMargin=6, bounce=False),
        showcase_row(),
        button("button_exit", (1025, 525), (56, 56), "X"),
    ], touchEnabled=True)


def bidding_node():
    return panel("guild_bidding_node", (-260, -150), (520, 300), [
        image("dialog_bg", (260, 150), (520, 300), PANEL_BG),
        text("label_title", (260, 268), "军团竞价", 26, textColor="#ffe08a"),
        left("label_amount", (50, 170), "竞价元宝:"),
        image("field_bg", (320, 170), (260, 44), FIELD_BG),
        node("TextField", "TextField_1", (200, 170), (240, 44), placeholder="请输入竞价金额",
             font="font/simhei.ttf", fontSize=22, anchor=[0, 0.5]),
        button("btn_ok", (260, 60), (160, 52), "竞价"),
        button("button_exit", (485, 265), (56, 56), "X"),
    ], touchEnabled=True)


def write_layouts(layout):
    layout("ui_instance/guild/owner_guild/owner_guild_juntuan_zhanshi", showcase_node())
    layout("ui_instance/guild/owner_guild/guild_bidding_node", bidding_node())
