#!/usr/bin/env python3
"""Writes the placeholder resources of the newbie guide's overlay into bundle/res/ (run from the
source tree; commit what it writes):

  tools/guidepack/guidepack.py [--out DIR]

The layout "ui_instance/guide/newguide_node": its root at the world origin holding the tap panel
"shadow_layout" (the visible screen's size, no background, touch off), the backdrop "show_view"
and the prompt container "promptNode" (both at the origin). The sheet "ui_image/guide/guide"
holds the stencil frame "ui_image/common/image/blank2.png" (86 x 86, opaque: the hole takes its
whole square). The click prompt "animation/clickprompt/clickprompt.json" has the armature
"clickprompt" with the looping movement "Animation1", drawn as a ring: a box of no fill (its
outline shows) centred on the control and larger than the guide's controls, so that the control
and its text show inside it and the box's labels stand above it."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "packcommon"))
import layout_nodes as ln  # noqa: E402
from layout_nodes import node  # noqa: E402

SHEET = "ui_image/guide/guide"
STENCIL = "ui_image/common/image/blank2.png"
PROMPT = "animation/clickprompt/clickprompt.json"
PROMPT_RING = 200


def newguide_node():
    return node("Node", "newguide_node", (0, 0), (1280, 720), [
        node("Panel", "shadow_layout", (0, 0), (1280, 720), touchEnabled=False),
        node("Node", "show_view", (0, 0), (1280, 720)),
        node("Node", "promptNode", (0, 0), (1280, 720)),
    ])


def click_prompt():
    ln.write(PROMPT, json.dumps({"version": 1, "armature": "clickprompt",
                                 "box": {"x": -PROMPT_RING // 2, "y": -PROMPT_RING // 2, "width": PROMPT_RING,
                                         "height": PROMPT_RING}, "color": "#ffe14a00",
                                 "movements": [{"name": "Animation1", "frames": 24, "fps": 24, "loop": True}]},
                                indent=2) + "\n")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        ln.set_out(sys.argv[2])
    ln.layout("ui_instance/guide/newguide_node", newguide_node())
    ln.sheet(SHEET, {STENCIL: ((255, 255, 255, 255), 0)}, (86, 86))
    click_prompt()


if __name__ == "__main__":
    main()
