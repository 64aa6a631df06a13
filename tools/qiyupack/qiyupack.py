#!/usr/bin/env python3
"""Writes the placeholder layouts of the encounter screen and of the event-report list into
bundle/res/ (run from the source tree; commit what it writes):

  tools/qiyupack/qiyupack.py [--out DIR]

The layouts: qiyu_layer (tabs, counters, explore button and the list area), qiyu_item (a story,
the icon holder and two choices), notify_layer and notify_item. Every node name the two screens
look up is in them. Neither screen has a sheet of its own: the boxes are solid panels, the tabs
the common tab frames, and an encounter's two choices plates of their own files (normal and pressed)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "backpackpack"))
import backpackpack as bp  # noqa: E402
from layout_nodes import button, image, left, node, panel, text  # noqa: E402
from backpackpack import TAB_0  # noqa: E402
from placeholder_files import drawn_png, look  # noqa: E402

CHOICE_NORMAL, CHOICE_PRESSED = "ui_image/qiyu/choice_0.png", "ui_image/qiyu/choice_1.png"
CHOICE = (140, 50)


def screen(name, body):
    return node("Node", name, (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


def list_area(size):
    # Above the main page's chat at the lower left, which stays over the popup layer.
    return node("Node", "ProjectNode_1", (100, 214), size, children=[
        node("ListView", "ListView_1", (0, 0), size, direction="vertical", itemsMargin=8)])


def qiyu_layer():
    guide = node("Node", "guide", (0, 0), (1280, 720), children=[
        # Three rows tall; the list scrolls.
        list_area((980, 436)),
        button("Button_2", (1150, 130), (150, 56), "探索"),
        left("Text_4_1", (1060, 250), "奇遇数量:", 20),
        left("Text_4_1_0", (1170, 250), "0", 20),
        left("Text_4_0_label", (1060, 210), "战斗力:", 20),
        left("Text_4_0", (1140, 210), "0", 20),
    ])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, colour="#2a2418",
                 children=[
                     text("Text_title", (640, 670), "奇遇", 30, textColor="#ffe08a"),
                     image("tab_1", (1150, 520), (60, 120), TAB_0, touchEnabled=True,
                           children=[text("title", (30, 60), "奇遇", 22)]),
                     image("tab_2", (1150, 390), (60, 120), TAB_0, touchEnabled=True,
                           children=[text("title", (30, 60), "复仇", 22)]),
                     button("button_exit", (1200, 660), (60, 60), "X"),
                     guide,
                 ])
    return screen("qiyu_layer", body)


def choice(name, pos, size):
    """A choice: a plate with the choice's words on it."""
    return button(name, pos, size, normal=CHOICE_NORMAL, pressed=CHOICE_PRESSED,
                  children=[text("name", (size[0] // 2, size[1] // 2), "", 20)])


def choice_plates():
    bp.write(CHOICE_NORMAL, drawn_png(*CHOICE, look((150, 96, 40, 255), edge=(230, 180, 90, 255))))
    bp.write(CHOICE_PRESSED, drawn_png(*CHOICE, look((96, 60, 26, 255), edge=(170, 120, 60, 255))))


def qiyu_item():
    return node("Node", "qiyu_item", (0, 0), (980, 140), [
        panel("Panel_1", (0, 0), (980, 140), colour="#4a3a28", children=[
            node("Node", "Panel_2", (20, 27), (86, 86)),
            left("Text_1_0", (120, 100), "", 17),
            choice("btn_1", (780, 70), (140, 50)),
            choice("btn_2", (910, 70), (100, 50)),
        ])])


def notify_layer():
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, colour="#1e2a30",
                 children=[
                     text("Text_title", (640, 670), "战报", 30, textColor="#ffe08a"),
                     button("button_exit", (1200, 660), (60, 60), "X"),
                     node("Node", "guide", (0, 0), (1280, 720), children=[list_area((1080, 410))]),  # below the exit
                 ])
    return screen("notify_layer", body)


def notify_item():
    return node("Node", "notify_item", (0, 0), (1080, 120), [
        panel("Panel_1", (0, 0), (1080, 120), colour="#2e3e48", children=[
            node("Node", "Panel_2", (20, 17), (86, 86)),
            left("Text_1", (130, 92), "事件", 22, textColor="#ffe08a"),
            left("Text_1_0", (130, 56), "", 20),
            left("Text_1_1", (130, 22), "", 18),
            button("btn_1", (990, 60), (120, 50), "前往"),
        ])])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        bp.layout_nodes.set_out(sys.argv[2])
    bp.layout("ui_instance/qiyu/qiyu_layer", qiyu_layer())
    bp.layout("ui_instance/qiyu/qiyu_item", qiyu_item())
    bp.layout("ui_instance/notify/notify_layer", notify_layer())
    bp.layout("ui_instance/notify/notify_item", notify_item())
    choice_plates()


if __name__ == "__main__":
    main()
