"""The older campaign map's part of the legacy pack: its tile maps (only their object groups are
read: a campaign city per object of the group "item", whose type is the campaign's key; a level
city per object of a level map's group "object", in the campaign's level order). legacypack.py
calls campaign_files() and campaign_layouts()."""
import json

from layout_nodes import button, image, layout, left, node, text, write
from placeholder_files import strip

TILE = (32, 32)
MAP_TILES = (40, 23)  # 1280 x 736 pixels


def tmx(groups):
    """A TMX document of the map's size with the object groups [(name, [(object, type, x, y)])]."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<map version="1.0" orientation="orthogonal" width="%d" height="%d" tilewidth="%d" tileheight="%d">'
             % (MAP_TILES + TILE)]
    for name, objects in groups:
        lines.append(' <objectgroup name="%s">' % name)
        for obj, kind, x, y in objects:
            kind_attr = ' type="%s"' % kind if kind is not None else ""
            lines.append('  <object name="%s"%s x="%d" y="%d"/>' % (obj, kind_attr, x, y))
        lines.append(' </objectgroup>')
    lines.append('</map>')
    return "\n".join(lines) + "\n"


def campaign_files():
    # The campaign map: campaign 1 at the left, campaign 1001 at the right (y counts from the top).
    write("map/zhanyi/zhanyi_map.tmx", tmx([("item", [("city_1", 1, 300, 420), ("city_2", 1001, 800, 300)])]))
    # Campaign 1001's level map: its one level.
    write("map/zhanyi/zhanyi_1001.tmx", tmx([("object", [("city_1", None, 400, 400)])]))


# ---------------------------------------------------------------- the campaign map's layouts

STAR = (28, 28)
STAR_LIT, STAR_UNLIT = "ui_image/zhanyi/heroitem_star1.png", "ui_image/zhanyi/heroitem_star2.png"


def _stars(pos):
    return node("Node", "starlevel", pos, (96, 28), [
        image("star%d" % k, (16 + 32 * (k - 1), 14), STAR, STAR_UNLIT) for k in (1, 2, 3)])


def _file_image(name, pos, size, path, **extra):
    return node("ImageView", name, pos, size, image={"file": path}, **extra)


def ui_zhanyi():
    return node("Node", "ui_zhanyi", (0, 0), (1280, 720), [
        node("Panel", "zhanyilist", (0, 0), (1280, 720), [
            node("TMXMap", "zhanyimap", (0, 0), (1280, 736), file="map/zhanyi/zhanyi_map.tmx"),
        ], bgColorType="solid", bgColor="#2a3a24", bgOpacity=255, touchEnabled=True),
        button("exit", (1220, 660), (80, 56), "返回"),
    ])


def zhanyiitem():
    # Centred on the view's position (the map object's point): the marker stands 50 above it, over
    # the city's top, clear of the stars and the name beneath the city.
    return node("Node", "zhanyiitem", (-80, -90), (160, 180), [
        node("Panel", "city", (80, 100), (120, 80), anchor=[0.5, 0.5], bgColorType="solid", bgColor="#c8a060",
             bgOpacity=255, touchEnabled=True, swallowTouches=False),
        _stars((32, 26)),
        text("Text_1", (80, 8), "", 20),
        _file_image("awardimage", (140, 60), (28, 28), "ui_image/zhanyi/zhanyi_award.png", visible=False),
    ])


def zhanyilevel():
    def counter(name, x, title):
        return node("Node", name, (x, 680), (200, 40), [left("title", (0, 20), title, 20),
                                                         left("valuse", (70, 20), "0", 20)])
    return node("Node", "zhanyilevel", (0, 0), (1280, 720), [
        node("Panel", "shadow_layout", (0, 0), (1280, 720), bgColorType="solid", bgColor="#000000", bgOpacity=150,
             touchEnabled=True),
        node("Panel", "main_layout", (0, 0), (1280, 720), [
            node("Node", "node_map", (0, 0), (1280, 720)),
            counter("yuanbao", 40, "元宝:"), counter("gold", 280, "银两:"), counter("jianghun", 520, "将魂:"),
            node("Node", "guide", (0, 0), (1280, 720), [button("button_exit", (1220, 660), (80, 56), "X")]),
        ], bgColorType="solid", bgColor="#34402c", bgOpacity=255),
    ])


def zhanyilevelitem():
    return node("Node", "zhanyilevelitem", (-70, -60), (140, 120), [
        node("Panel", "cityimage", (70, 60), (110, 80), anchor=[0.5, 0.5], bgColorType="solid", bgColor="#b08850",
             bgOpacity=255, touchEnabled=True, swallowTouches=False),
        text("name", (70, 8), "", 20),
        _stars((22, 104)),
    ])


def zhanyilevelinfo():
    def value(name, y, title):
        return node("Node", name, (60, y), (300, 40), [left("title", (0, 20), title, 22),
                                                        left("valuse", (120, 20), "0", 22)])
    body = node("Panel", "main_layout", (640, 360), (560, 420), [
        text("titlename", (280, 380), "", 28),
        _stars((232, 330)),
        value("powervaluse", 260, "体力消耗:"),
        value("timevaluse", 210, "剩余次数:"),
        button("challenge", (120, 70), (140, 56), "挑战"),
        button("sweep_1", (280, 70), (140, 56), "扫荡"),
        button("sweep_2", (440, 70), (140, 56), "扫荡十次"),
        button("button_exit", (530, 390), (50, 50), "X"),
    ], anchor=[0.5, 0.5], bgColorType="solid", bgColor="#3a2a1c", bgOpacity=255, touchEnabled=True)
    return node("Node", "zhanyilevelinfo", (0, 0), (1280, 720), [body])


def zhanyimark():
    return json.dumps({
        "version": 1, "armature": "zhanyimark", "box": {"x": -30, "y": -20, "width": 60, "height": 40},
        "color": "#f0d040",
        "movements": [{"name": "Animation1", "frames": 30, "fps": 30, "loop": True}]}, indent=2) + "\n"


def campaign_layouts():
    layout("ui_instance/zhanyi/ui_zhanyi", ui_zhanyi())
    layout("ui_instance/zhanyi/zhanyiitem", zhanyiitem())
    layout("ui_instance/zhanyi/zhanyilevel", zhanyilevel())
    layout("ui_instance/zhanyi/zhanyilevelitem", zhanyilevelitem())
    layout("ui_instance/zhanyi/zhanyilevelinfo", zhanyilevelinfo())
    write(STAR_LIT, strip(STAR, [((250, 210, 60, 255), 0)]))
    write(STAR_UNLIT, strip(STAR, [((90, 90, 90, 255), 0)]))
    write("ui_image/zhanyi/zhanyi_award.png", strip((28, 28), [((220, 60, 60, 255), 0)]))
    write("animation/zhanyi/zhanyimark.json", zhanyimark())
