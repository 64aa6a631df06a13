"""The city-war layouts and their sheet, written by guildpack.py (write_guild_battle()):

  ui_instance/guild/guild_battle/guild_battle_main_layer      the layer: the map (a scroll view
      larger than the screen with one city node per table row, tagged 1 to 40, the shown cities
      nearest the centre), the player panel, exit and change formation, the two popup masks and
      the popup anchors
  ui_instance/guild/guild_battle/guild_battle_city_info_node  the city popup: name, three stars,
      holder line, production, the seat list with its three row templates
  ui_instance/guild/guild_battle/guild_battle_look_pos_info_node  the seat popup
  ui_image/guild/guild_battle/guild_battle                    the city icons by level, the state
      images and the player marker, framed by their full names
  ui_image/guild/guild_battle/guild_battle_pos                the three seat markers, smaller

City positions are placed by this tool (the table has none): a grid over the map, the cells
nearest its centre that the opening view shows clear of the layer's controls and the chat band going
to the cities the table shows."""
import json
import os

import guild_nodes as gn
from layout_nodes import button, image, layout, node, panel, sheet, text

HERE = os.path.dirname(os.path.abspath(__file__))
CITY_SRC = os.path.join(HERE, "..", "..", "bundle", "src", "public", "CityConfig.json")
PREFIX = "ui_image/guild/guild_battle/"
SHEET = PREFIX + "guild_battle"
FRAMES = {
    PREFIX + "guild_battle_city1.png": ((150, 130, 90, 255), 0),
    PREFIX + "guild_battle_city2.png": ((120, 150, 190, 255), 0),
    PREFIX + "guild_battle_city3.png": ((230, 190, 70, 255), 0),
    PREFIX + "city_state_battle.png": ((230, 120, 30, 255), 4),
    PREFIX + "city_state_player.png": ((60, 200, 80, 255), 4),
    PREFIX + "city_state_enemy.png": ((210, 40, 40, 255), 4),
    PREFIX + "city_player_tag.png": ((250, 230, 40, 255), 0),
}
CELL = (40, 40)
# The seat markers stand 21 apart: a sheet of their own in smaller cells.
POS_SHEET = PREFIX + "guild_battle_pos"
POS_FRAMES = {
    PREFIX + "city_pos_empty.png": ((170, 170, 170, 255), 0),
    PREFIX + "city_pos_player.png": ((40, 210, 60, 255), 0),
    PREFIX + "city_pos_enemy.png": ((220, 40, 40, 255), 0),
}
POS_CELL = (16, 16)
MAP_SIZE = (2240, 1300)
# The map opens scrolled to its centre on the 1280 x 720 design screen: the view's lower-left corner
# stands at OPENING of the map, and a map point p shows at p - OPENING.
VIEW = (1280, 720)
OPENING = ((MAP_SIZE[0] - VIEW[0]) / 2, (MAP_SIZE[1] - VIEW[1]) / 2)
# The places: columns and rows around the map's centre, STEP apart (a city's drawing fits in one).
STEP = (140, 145)
COLUMNS, ROWS = range(-7, 8), range(-4, 4)
# The band along the bottom edge where the closed world chat stands above every screen (the client's
# kChatBandHeight; the layer's opening-view test measures the placed cities against the client's value).
CHAT_BAND = 30
# What is drawn over the map, in screen points (the player panel, the exit, the change-formation button,
# the title, the chat band): no shown city stands under them at the opening.
OVERLAYS = [(0, 500, 460, 720), (1160, 600, 1280, 720), (1080, 0, 1280, 120), (580, 670, 700, 720),
            (0, 0, VIEW[0], CHAT_BAND)]
# A shown city keeps this far inside the screen's edges and off the overlays.
GAP = 4
CITY_EXTENT = (-62, -53, 62, 91)  # a city node's drawing around its position (seat markers to its texts)


def cities():
    with open(CITY_SRC, encoding="utf-8") as f:
        return json.load(f)


def city_places(rows):
    """City id -> map position: the shown cities on the places nearest the map's centre that lie
    inside the opening view and clear of the layer's overlays; the hidden ones on the rest."""
    cx, cy = MAP_SIZE[0] / 2, MAP_SIZE[1] / 2

    def seen(p):
        x0, y0 = p[0] - OPENING[0] + CITY_EXTENT[0], p[1] - OPENING[1] + CITY_EXTENT[1]
        x1, y1 = p[0] - OPENING[0] + CITY_EXTENT[2], p[1] - OPENING[1] + CITY_EXTENT[3]
        inside = x0 >= GAP and y0 >= GAP and x1 <= VIEW[0] - GAP and y1 <= VIEW[1] - GAP
        return inside and all(x1 + GAP <= a or x0 >= c + GAP or y1 + GAP <= b or y0 >= d + GAP
                              for a, b, c, d in OVERLAYS)
    cells = [(cx + c * STEP[0], cy + r * STEP[1]) for r in ROWS for c in COLUMNS]
    cells.sort(key=lambda p: ((p[0] - cx) ** 2 + ((p[1] - cy) * 1.6) ** 2, p))
    open_cells = [p for p in cells if seen(p)]
    shown = [r for r in rows if r["xianshi"] == 1]
    hidden = [r for r in rows if r["xianshi"] != 1]
    if len(open_cells) < len(shown) or len(cells) < len(rows):
        raise SystemExit("guild_battle_pack: %d places in view for %d shown cities, %d for %d" %
                         (len(open_cells), len(shown), len(cells), len(rows)))
    places = dict(zip((r["id"] for r in shown), open_cells))
    rest = [p for p in cells if p not in places.values()]
    places.update(zip((r["id"] for r in hidden), rest))
    return {k: (int(x), int(y)) for k, (x, y) in places.items()}


def city_node(row, pos):
    return node("Node", "city%d" % row["id"], pos, (120, 120), [
        node("Button", "btn_icon", (0, 0), (80, 60)),
        image("stateImg", (0, 24), (40, 40), visible=False),
        # The name stands clear above the state badge, the holder's name above it.
        text("cityName", (0, 54), "", 20, textColor="#ffffff"),
        text("dynamicText", (0, 76), "", 16, textColor="#ffb0b0"),
    ], tag=row["id"])


def player_panel():
    kids = [
        image("bg", (210, 70), (420, 140), "guild_panel_bg.png"),
        gn.label("text_attacCount", (16, 116), "剩余次数:", 20),
        gn.label("text_attacCountValue", (130, 116), "0", 20),
        button("btn_buyAttackCount", (230, 116), (90, 36), "购买"),
        gn.label("text_produce", (16, 80), "每10分钟产出：", 20),
        gn.label("text_produce_res_value", (170, 80), "0", 20),
        gn.label("text_produce_res", (230, 80), "军团资源", 18),
        gn.label("text_produce_gx_value", (170, 48), "0", 20),
        gn.label("text_produce_gx", (230, 48), "功勋", 18),
        gn.label("text_backTime", (16, 16), "恢复:", 18),
        gn.label("text_backTimeValue", (80, 16), "--:--:--", 18),
        node("LoadingBar", "lb_backTime", (300, 16), (200, 14), percent=0),
    ]
    return node("Node", "playerInfo", (20, 560), (420, 140), [panel("Panel_1", (0, 0), (420, 140), kids)])


def main_layer():
    rows = cities()
    places = city_places(rows)
    city_layer = node("Node", "cityLayer", (0, 0), MAP_SIZE, [city_node(r, places[r["id"]]) for r in rows])
    scroll = node("ScrollView", "ScrollView", (0, 0), (1280, 720), [
        panel("mapGround", (0, 0), MAP_SIZE, colour="#3d5a3a", opacity=255),
        city_layer,
        image("playerInCityTag", (0, 0), (28, 28), PREFIX + "city_player_tag.png", visible=False),
    ], direction="both", innerSize=list(MAP_SIZE), bounce=False)
    return panel("guild_battle_main_layer", (0, 0), (1280, 720), [
        node("Node", "map", (0, 0), (1280, 720), [scroll]),
        player_panel(),
        text("label_title", (640, 690), "城战", 28, textColor="#ffe08a"),
        button("button_exit", (1230, 670), (60, 60), "X"),
        button("btn_changeFormation", (1180, 60), (150, 52), "调整阵容"),
        gn.backdrop("popup_mask", visible=False),
        node("Node", "cityInfo", (640, 360)),
        gn.backdrop("popup_mask2", visible=False),
        node("Node", "lookInfoPos", (640, 360)),
    ])


def hero_icon_parts(x, y):
    return node("Node", "heroicon", (x, y), (110, 110), [gn.template_main_layout("hero_icon")])


def occupant_row(name, enemy):
    kids = [
        image("row_bg", (330, 50), (660, 100), "guild_row_bg.png"),
        node("Node", "iconPos", (8, 8), (84, 84), [gn.template_main_layout("hero_icon")], scale=0.76),
        gn.label("name", (110, 74), "", 22),
        gn.label("lv_label", (110, 40), "等级:", 18),
        gn.label("lv_value", (160, 40), "", 18),
        gn.label("vip_label", (220, 40), "VIP:", 18),
        gn.label("text_vipValue", (266, 40), "", 18),
        gn.label("power_label", (110, 14), "战力:", 18),
        gn.label("power_value", (160, 14), "", 18),
        gn.label("guild_label", (300, 74), "军团:", 18),
        gn.label("text_guildNameValue", (350, 74), "", 18),
        button("btn_look", (480 if enemy else 590, 50), (100, 44), "查看"),
    ]
    if enemy:
        kids.append(button("btn_attack", (590, 50), (100, 44), "攻击"))
    return panel(name, (0, 0), (660, 100), kids, visible=False)


def empty_row():
    return panel("ListView_itemTempleate2", (0, 0), (660, 100), [
        image("row_bg", (330, 50), (660, 100), "guild_row_bg.png"),
        text("empty_label", (250, 50), "空位", 22),
        button("btn_attack", (590, 50), (100, 44), "占领"),
    ], visible=False)


def city_info_node():
    stars = node("Node", "cityLevel", (300, 440), (120, 30),
                 [image("star%d" % i, (-40 + 40 * (i - 1), 0), (30, 30), "guild_tab_selected.png")
                  for i in (1, 2, 3)])
    player_list = node("Node", "playerList", (20, 20), (660, 330), [
        node("ListView", "ListView_1", (0, 0), (660, 330), direction="vertical", itemsMargin=4, bounce=False),
        occupant_row("ListView_itemTempleate0", False),
        occupant_row("ListView_itemTempleate1", True),
        empty_row(),
    ])
    kids = [
        image("dialog_bg", (350, 260), (700, 520), "guild_panel_bg.png"),
        text("name", (150, 480), "", 28, textColor="#ffe08a"),
        stars,
        gn.label("holdGuildDec", (40, 400), "", 20),
        gn.label("holdGuildName", (150, 400), "", 20),
        gn.label("produce", (360, 400), "", 20),
        gn.label("produce_wz", (520, 400), "", 18),
        gn.label("produce_gx", (520, 372), "", 18),
        player_list,
        button("button_exit", (665, 485), (56, 56), "X"),
    ]
    return panel("guild_battle_city_info_node", (-350, -260), (700, 520),
                    [panel("Panel_1", (0, 0), (700, 520), kids)], touchEnabled=True)


def look_pos_info_node():
    kids = [
        image("dialog_bg", (300, 200), (600, 400), "guild_panel_bg.png"),
        hero_icon_parts(30, 230),
        gn.label("name", (180, 330), "", 24),
        gn.label("lv_label", (180, 290), "等级:"),
        gn.label("lv_value", (250, 290), ""),
        gn.label("vip_label", (360, 290), "VIP:"),
        gn.label("text_vipValue", (420, 290), ""),
        gn.label("guild_label", (180, 250), "军团:"),
        gn.label("text_guildNameValue", (250, 250), ""),
        gn.label("power_label", (180, 210), "战力:"),
        gn.label("power_value", (250, 210), ""),
        button("btn_addFriend", (80, 60), (130, 46), "加为好友"),
        button("btn_friendBattle", (226, 60), (130, 46), "切磋"),
        button("btn_sendMail", (372, 60), (130, 46), "发送邮件"),
        button("btn_lookFormation", (518, 60), (130, 46), "查看阵容"),
        button("button_exit", (565, 365), (56, 56), "X"),
    ]
    return panel("guild_battle_look_pos_info_node", (-300, -200), (600, 400),
                    [panel("Panel_1", (0, 0), (600, 400), kids)], touchEnabled=True)


def write_guild_battle():
    layout("ui_instance/guild/guild_battle/guild_battle_main_layer", main_layer())
    layout("ui_instance/guild/guild_battle/guild_battle_city_info_node", city_info_node())
    layout("ui_instance/guild/guild_battle/guild_battle_look_pos_info_node", look_pos_info_node())
    sheet(SHEET, FRAMES, CELL)
    sheet(POS_SHEET, POS_FRAMES, POS_CELL)
