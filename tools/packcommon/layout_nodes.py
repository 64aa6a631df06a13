"""What the pack scripts write their placeholder layouts and sheets with: the output folder (a
script's --out moves it), files under it, layout JSON, one-row sprite sheets, and the layout nodes
the screens bind by name."""
import json
import os

import placeholder_files
from placeholder_files import strip

OUT = placeholder_files.OUT
FONT = "font/simhei.ttf"


def set_out(path):
    global OUT
    OUT = path


def write(rel, data):
    placeholder_files.write(rel, data, OUT)


def layout(rel, root):
    write(rel + ".json", json.dumps({"designSize": [1280, 720], "root": root}, ensure_ascii=False, indent=1) + "\n")


# A sheet of frames in one row, cell by cell: {name: look} with each look as strip() draws it.
def sheet(rel, frames, cell):
    texture = os.path.basename(rel) + ".png"
    write(os.path.join(os.path.dirname(rel), texture), strip(cell, list(frames.values())))
    write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, n in enumerate(frames)}}, indent=1) + "\n")


def node(kind, name, pos=(0, 0), size=None, children=(), **extra):
    n = {"type": kind, "name": name, "position": list(pos)}
    if size:
        n["size"] = list(size)
    n.update(extra)
    if children:
        n["children"] = list(children)
    return n


# A panel; with a colour, filled solid at that opacity.
def panel(name, pos, size, children=(), colour=None, opacity=230, **extra):
    if colour:
        extra.update(bgColorType="solid", bgColor=colour, bgOpacity=opacity)
    return node("Panel", name, pos, size, children, **extra)


def text(name, pos, value="", size=20, **extra):
    return node("Text", name, pos, text=value, font=FONT, fontSize=size, **extra)


def left(name, pos, value="", size=20, **extra):
    return text(name, pos, value, size, anchor=[0, 0.5], **extra)


def button(name, pos, size=(110, 46), title="", **extra):
    return node("Button", name, pos, size, title=title, titleFont=FONT, titleFontSize=20, **extra)


def image(name, pos, size, frame=None, **extra):
    if frame:
        extra["image"] = {"frame": frame}
    return node("ImageView", name, pos, size, **extra)
