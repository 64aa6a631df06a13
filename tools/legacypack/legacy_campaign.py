"""The older campaign map's part of the legacy pack: its tile maps (only their object groups are
read: a campaign city per object of the group "item", whose type is the campaign's key; a level
city per object of a level map's group "object", in the campaign's level order). legacypack.py
calls campaign_files()."""
from layout_nodes import write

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
