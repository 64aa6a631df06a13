"""The formation tab's node ("formation") of the team screen's main layout: the choice list
"formationType"/"scrollView"/"zhenxing"1..6, the grid "showPosGroup"/"pos"1..9, the substitute
row "orderGroup"/"BaseContainer"/"order"1..6, the close button, the power text and the hidden
drag picture. The grid's and the row's containers hold exactly their cells and slots (the
controllers count them). The grid's cells abut, so that two neighbours share an edge; the front
row (cells 1 to 3) is the right-hand column, facing the enemy as on the battlefield. A cell's
touch area "img_bottom" draws nothing; its "frame" shows the cell a little inside it."""

CELL = 140  # a grid cell's touch area, and the step between cells


def formation_button(h, i):
    # The node's origin is the button's centre.
    return h.centred(h.node("Node", "zhenxing%d" % i, (10, 620 - i * 103), (240, 98), [
        h.panel("bg", (0, 0), (240, 98), colour="#2c3444", opacity=h.PANEL_OPACITY),
        h.image("img_pos_selected", (120, 49), (240, 98), "team_pos_selected.png", visible=False),
        h.node("CheckBox", "checkBox", (220, 78), (28, 28), background={"frame": "team_pos_bg.png"},
               cross={"frame": "team_pos_selected.png"}, touchEnabled=False),
        h.node("Node", "icon", (10, 9), (80, 80), [
            h.image("img", (40, 40), (80, 80), "icon/formations/formation_icon_%d.png" % i)]),
        h.text("name", (165, 49), "", 24),
        h.panel("btn", (0, 0), (240, 98), touchEnabled=True),
    ]))


def cell(h, c):
    column = 2 - (c - 1) // 3
    row = (c - 1) % 3
    half = CELL // 2
    return h.node("Node", "pos%d" % c, (column * CELL, (2 - row) * CELL), (CELL, CELL), [
        h.panel("frame", (5, 5), (CELL - 10, CELL - 10), colour="#3a4660", opacity=h.PANEL_OPACITY),
        h.image("img_bottom", (half, half), (CELL, CELL), touchEnabled=True),  # the touch area, drawn by "frame"
        h.image("bg", (half, half + 10), (96, 96), "icon/heros/cardframe_gray_small.png"),
        h.image("icon", (half, half + 10), (96, 96), "icon/heros/heroicon0_small.png"),
        h.image("guide", (half, half + 10), (96, 96), "icon/heros/cardframe_gray_small_guide.png"),
        h.text("text_name", (half, 14), "", 18),
    ])


def order_slot(h, n):
    x = ((n - 1) % 2) * 190
    y = 280 - ((n - 1) // 2) * 140
    return h.node("Node", "order%d" % n, (x, y), (180, 130), [
        h.image("bg", (90, 65), (180, 130), "team_slot_bg.png"),
        h.icon_node("heroIcon", (8, 15), "hero_icon", 0.9),
        h.text("name", (140, 95), "未开放", 18),
        h.panel("img_lock", (120, 30), (40, 40), [h.text("label", (20, 20), "锁", 20)], colour="#7a3030", opacity=h.PANEL_OPACITY),
        h.node("CheckBox", "checkBox", (165, 115), (28, 28), background={"frame": "team_pos_bg.png"},
               cross={"frame": "team_pos_selected.png"}, touchEnabled=False),
        h.panel("btn", (0, 0), (180, 130), touchEnabled=True),
    ])


def formation_tab(h):
    return h.panel("formation", (0, 0), (1280, 720), [
        h.image("img_background", (640, 360), (1280, 720), "team_background.png"),
        h.text("label_title", (570, 640), "阵型", 28),
        h.text("label_power", (880, 640), "队伍战力:"),
        h.text("text_powerValue", (1010, 640), "0", 24),
        h.node("Node", "formationType", (40, 40), (260, 620), [
            h.node("ScrollView", "scrollView", (0, 0), (260, 620), [formation_button(h, i) for i in range(1, 7)],
                   direction="vertical", innerSize=[260, 620], bounce=False)]),
        h.node("Node", "showPosGroup", (350, 150), (3 * CELL, 3 * CELL), [cell(h, c) for c in range(1, 10)]),
        h.node("Node", "orderGroup", (820, 140), (370, 410), [
            h.text("label_tibu", (180, 440), "替补"),
            h.node("Node", "BaseContainer", (0, 0), (370, 410), [order_slot(h, n) for n in range(1, 7)])]),
        h.button("btn_close", (1230, 680), (61, 61), "X"),
        h.node("Node", "dragHeroIcon", (0, 0), (96, 96), [
            h.image("bg", (0, 0), (96, 96), "icon/heros/cardframe_gray_small.png"),
            h.image("icon", (0, 0), (96, 96), "icon/heros/heroicon0_small.png"),
            h.image("guide", (0, 0), (96, 96), "icon/heros/cardframe_gray_small_guide.png")], visible=False, z=10),
    ], visible=False)
