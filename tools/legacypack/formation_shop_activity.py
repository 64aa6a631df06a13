"""The older formation screen, the older shop and the older activity screen: their layouts and the
further frames of their sheets. legacypack.py calls `layouts(h)` with itself as `h` (for the shared
screen anatomy) and takes `SHEET_FRAMES` into the family sheets; the formation sheet is written
here whole.

- formation: "ui_instance/formation/formation_ui_layer" with six formation buttons, six order
  slots and the nine stand cells; the cells' grid and the slots' column lie apart, so that no point
  is inside both a cell and a slot;
- shop: "ui_instance/market/market_layer", its three row templates and the recharge panel;
- activity: "ui_instance/huodong/huodong_layer", the sign-in cell and the activity row."""
import copy
import json
import os

from layout_nodes import button, image, layout, left, node, sheet, text

FONT = "font/simhei.ttf"
RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bundle", "res")

FORMATION_SHEET = "ui_image/formation/widget/formation_widget"
F = "ui_image/formation/widget/"
FORMATION_FRAMES = {
    F + "formation_bg.png": ((34, 40, 56, 255), 0),
    F + "formation_cell.png": ((58, 70, 96, 255), 4),
    F + "formation_button.png": ((44, 52, 70, 255), 0),
    F + "formation_selected.png": ((214, 170, 70, 255), 3),
    F + "formation_check_0.png": ((60, 50, 40, 255), 0),
    F + "formation_check_1.png": ((230, 200, 80, 255), 6),
    F + "formation_slot.png": ((64, 76, 104, 255), 0),
}
# The shop's and the activity screen's frames beyond their tab pictures, by sheet.
SHEET_FRAMES = {
    "market": {
        "ui_image/market/market_row_bg.png": ((74, 56, 38, 255), 0),
        "ui_image/market/market_vip_bg.png": ((60, 48, 80, 255), 0),
        "ui_image/market/market_recharge_bg.png": ((120, 60, 40, 255), 0),
    },
    "huodong": {
        "ui_image/huodong/huodong_cell_bg.png": ((74, 56, 38, 255), 0),
        "ui_image/huodong/huodong_shadow.png": ((0, 0, 0, 160), 0),
        "ui_image/huodong/huodong_button_qd.png": ((70, 130, 70, 255), 0),
        "ui_image/huodong/huodong_button_bq.png": ((150, 110, 40, 255), 0),
    },
}


def hero_icon_node(name, pos, scale):
    """A node holding a copy of the shipped hero icon template's "main_layout"."""
    with open(os.path.join(RES, "ui_templeate", "icon", "hero_icon.json"), encoding="utf-8") as f:
        root = json.load(f)["root"]
    main = next(copy.deepcopy(c) for c in root.get("children", []) if c.get("name") == "main_layout")
    n = node("Node", name, pos, (110, 110), [main])
    n["scale"] = scale
    return n


# ---------------------------------------------------------------- the formation screen

CELL = 140


def formation_button(i):
    return node("Node", "zhenxing%d" % i, (10, 620 - i * 100), (240, 95), [
        image("bg", (120, 47), (240, 95), F + "formation_button.png"),
        image("img_pos_selected", (120, 47), (240, 95), F + "formation_selected.png", visible=False),
        node("CheckBox", "checkBox", (220, 75), (28, 28), background={"frame": F + "formation_check_0.png"},
             cross={"frame": F + "formation_check_1.png"}, touchEnabled=False),
        node("Node", "icon", (10, 8), (80, 80), [
            image("img", (40, 40), (80, 80), "icon/formations/formation_icon_%d.png" % i)]),
        text("name", (165, 47), "", 24),
        node("Panel", "btn", (0, 0), (240, 95), touchEnabled=True),
    ])


def stand_cell(c):
    # Seen from the player's side the front row (cells 1 to 3) is the right-hand column.
    column = 2 - (c - 1) // 3
    row = (c - 1) % 3
    half = CELL // 2
    return node("Node", "pos%d" % c, (column * CELL, (2 - row) * CELL), (CELL, CELL), [
        image("img_bottom", (half, half), (CELL - 8, CELL - 8), F + "formation_cell.png", touchEnabled=True),
        node("Node", "node_actor", (half, 30), (0, 0)),
        text("text_name", (half, 14), "", 18),
    ])


def order_slot(n):
    return node("Node", "order%d" % n, (0, 500 - n * 95), (200, 90), [
        image("bg", (100, 45), (200, 90), F + "formation_slot.png"),
        hero_icon_node("heroIcon", (8, 6), 0.7),
        text("name", (150, 45), "", 20),
        node("CheckBox", "checkBox", (185, 75), (24, 24), background={"frame": F + "formation_check_0.png"},
             cross={"frame": F + "formation_check_1.png"}, touchEnabled=False),
        node("Panel", "btn", (0, 0), (200, 90), touchEnabled=True),
    ])


def formation_ui_layer():
    background = node("Panel", "background", (0, 0), (1280, 720), [
        image("bg", (640, 360), (1280, 720), F + "formation_bg.png"),
        node("Panel", "BaseContainer", (0, 0), (1280, 720), [button("btn_close", (1230, 680), (61, 61), "X")]),
    ], touchEnabled=True)
    return node("Node", "formation_ui_layer", (0, 0), (1280, 720), [
        background,
        text("label_title", (640, 680), "阵型", 28),
        node("Node", "zhenxingGroup", (30, 40), (260, 620), [
            node("ScrollView", "scrollView", (0, 0), (260, 620), [formation_button(i) for i in range(1, 7)],
                 direction="vertical", innerSize=[260, 620], bounce=False)]),
        node("Node", "formation_show", (340, 130), (3 * CELL, 3 * CELL), [stand_cell(c) for c in range(1, 10)]),
        node("Node", "orderGroup", (850, 100), (210, 500), [  # the lowest slot clear of the chat band
            text("label_tibu", (100, 530), "替补", 22),
            node("Node", "BaseContainer", (0, 0), (210, 500), [order_slot(n) for n in range(1, 7)])]),
        left("label_power", (360, 620), "战斗力:", 22),
        left("text_zhandouli_value", (450, 620), "0", 24),
        button("btn_lookTeam", (1160, 200), (140, 50), "查看队伍"),
        button("btn_change_shijiao", (1160, 120), (140, 50), "切换视角"),
        node("Node", "node_dragActor", (0, 0), (0, 0), z=20),
    ])


# ---------------------------------------------------------------- the shop

SHOP_ROW = (440, 125)
VIP_ROW = (860, 300)


def counter(name, pos, label):
    return node("Node", name, pos, (160, 40), [left("label", (0, 0), label, 22), left("count", (60, 0), "0", 22)])


def market_layer(h):
    counters = [counter("yinliang", (820, 45), "银两:"), counter("yuanbao", (1010, 45), "元宝:")]
    lst = node("Node", "scrollview", (160, 0), (900, 590), [
        node("ScrollView", "scrollview", (0, 10), (900, 440), direction="vertical", innerSize=[900, 440])])
    return h.screen("market_layer", counters, [lst], list_name="navigation_node")


def shop_row(name, kids):
    return node("Node", name, (0, 0), SHOP_ROW, [node("Panel", "main_node", (0, 0), SHOP_ROW, [
        image("bg", (SHOP_ROW[0] / 2, SHOP_ROW[1] / 2), SHOP_ROW, "ui_image/market/market_row_bg.png")] + kids,
        touchEnabled=True)])


def market_item_node():
    return shop_row("market_item_node", [
        node("Node", "icon_node", (-40, -40), (100, 100)),
        left("name", (125, 100), "", 22),
        node("Text", "descrip", (125, 55), (300, 60), text="", font=FONT, fontSize=18, anchor=[0, 0.5],
             hAlign="left"),
        left("price", (300, 100), "0", 20),
    ])


def market_recharge_item_node():
    return shop_row("market_recharge_item_node", [
        node("Node", "icon_node", (-40, -40), (100, 100)),
        node("Node", "title_node_1", (125, 100), (200, 30), [
            left("label", (0, 0), "月卡", 22, textColor="#ffd040"), left("name", (60, 0), "", 22)]),
        node("Node", "title_node_2", (125, 100), (200, 30), [left("label", (0, 0), "元宝", 22)]),
        node("Text", "descrip", (125, 55), (300, 60), text="", font=FONT, fontSize=18, anchor=[0, 0.5],
             hAlign="left"),
        left("price", (330, 100), "0", 20),
    ])


def market_vip_item_node():
    return node("Node", "market_vip_item_node", (0, 0), VIP_ROW, [node("Node", "main_node", (0, 0), VIP_ROW, [
        image("bg", (VIP_ROW[0] / 2, VIP_ROW[1] / 2), VIP_ROW, "ui_image/market/market_vip_bg.png",
              touchEnabled=True),
        left("title", (20, 270), "", 26, textColor="#ffd040"),
        node("Text", "descrip", (20, 140), (820, 220), text="", font=FONT, fontSize=18, anchor=[0, 0.5],
             hAlign="left"),
    ])])


def recharge_node():
    return node("Node", "recharge_node", (0, 0), (900, 120), [
        image("bg", (450, 60), (900, 120), "ui_image/market/market_recharge_bg.png"),
        left("text", (20, 60), "充值即可成为VIP,享受更多特权", 22),
    ])


# ---------------------------------------------------------------- the activity screen

def huodong_layer(h):
    page = node("Node", "scrollview", (0, 0), (1220, 600), [
        node("ScrollView", "scrollview", (40, 60), (900, 480), direction="vertical", innerSize=[900, 480]),
        node("Node", "ctrl_node", (960, 0), (240, 600), [
            left("count1", (10, 470), "已签到:0次", 22),
            left("count2", (10, 420), "可补签:0次", 22),
            node("Button", "button_qd", (110, 300), (160, 60), normal={"frame": "ui_image/huodong/huodong_button_qd.png"},
                 title="签到", titleFont=FONT, titleFontSize=22),
            node("Button", "button_bq", (110, 200), (160, 60), normal={"frame": "ui_image/huodong/huodong_button_bq.png"},
                 title="补签", titleFont=FONT, titleFontSize=22),
        ]),
    ])
    # Its own root name: the live activity screen (whose root is "huodong_layer") lies beneath it.
    return h.screen("legacy_huodong_layer", [], [page], list_name="navigation_node")


def huodong_qiandao_item():
    return node("Node", "huodong_qiandao_item", (0, 0), (100, 100), [node("Node", "main_layout", (0, 0), (100, 100), [
        image("bg", (50, 50), (100, 100), "ui_image/huodong/huodong_cell_bg.png"),
        # The icon (about 110 across) sits with its lower-left corner at (50, 50) of the holder:
        # the holder, scaled to 0.8, lies below and left of the cell so that the icon fills it.
        node("Node", "icon_node", (-34, -34), (100, 100), scale=0.8),
        text("count", (70, 14), "x0", 18),
        image("shadow", (50, 50), (100, 100), "ui_image/huodong/huodong_shadow.png", visible=False),
    ])])


def huodong_item_node():
    return node("Node", "huodong_item_node", (0, 0), (880, 120), [node("Node", "main_layout", (0, 0), (880, 120), [
        image("bg", (440, 60), (880, 120), "ui_image/huodong/huodong_cell_bg.png"),
        left("name", (20, 60), "", 22),
    ])])


# ---------------------------------------------------------------- writing

def layouts(h):
    layout("ui_instance/formation/formation_ui_layer", formation_ui_layer())
    sheet(FORMATION_SHEET, FORMATION_FRAMES, (140, 140))
    layout("ui_instance/market/market_layer", market_layer(h))
    layout("ui_instance/market/market_item_node", market_item_node())
    layout("ui_instance/market/market_recharge_item_node", market_recharge_item_node())
    layout("ui_instance/market/market_vip_item_node", market_vip_item_node())
    layout("ui_instance/market/recharge_node", recharge_node())
    layout("ui_instance/huodong/huodong_layer", huodong_layer(h))
    layout("ui_instance/huodong/huodong_qiandao_item", huodong_qiandao_item())
    layout("ui_instance/huodong/huodong_item_node", huodong_item_node())
