"""The layout pieces that guildpack.py and guild_battle_pack.py both build with: a left-anchored
label, the popup backdrop and the "main_layout" panel of a shipped icon template."""
import copy
import json
import os

from layout_nodes import panel, text

HERE = os.path.dirname(os.path.abspath(__file__))
# The shipped templates are read from the source tree, wherever --out writes.
TEMPLATES = os.path.join(HERE, "..", "..", "bundle", "res", "ui_templeate", "icon")


def label(name, pos, value, size=20):
    return text(name, pos, value, size, anchor=[0, 0.5])


def backdrop(name, visible=True):
    # Takes every touch that no control above it takes: the screen below stays untouched.
    return panel(name, (0, 0), (1280, 720), colour="#000000", opacity=128, touchEnabled=True, visible=visible)


def template_main_layout(template):
    """The "main_layout" panel of a shipped icon template."""
    with open(os.path.join(TEMPLATES, template + ".json"), encoding="utf-8") as f:
        root = json.load(f)["root"]
    for child in root.get("children", []):
        if child.get("name") == "main_layout":
            return copy.deepcopy(child)
    raise SystemExit("guildpack: ui_templeate/icon/%s has no main_layout" % template)
