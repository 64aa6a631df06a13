#!/usr/bin/env python3
"""Writes the placeholder layouts and sprite sheets of the activity screen (the sign-in grid and
the first recharge) and of the missions screen into bundle/res/ (run from the source tree; commit
what it writes):

  tools/activitypack/activitypack.py [--out DIR]

The layouts: huodong_layer (both tab views inside it, the first recharge hidden), qiandao_item,
mission_layer with its embedded list, mission_item. Every node name the two screens look up is in
them. The sheets: "ui_image/huodong2/huodong" and "ui_image/mission2/mission", boxes of a colour each.
The first recharge's picture "ui_image/huodong2/bg_shouchong.jpg" is drawn by the icon pack."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "backpackpack"))
import backpackpack as bp  # noqa: E402
from layout_nodes import button, image, left, node, panel, text  # noqa: E402
from backpackpack import TAB_0  # noqa: E402
from placeholder_files import strip  # noqa: E402

HUODONG_SHEET = "ui_image/huodong2/huodong"
# Each frame its own colour, so that a picture tells them apart; the collected shade darkens the
# cell under it.
HUODONG_FRAMES = [("huodong_bg.png", (90, 60, 40, 255)), ("qiandao_cell.png", (150, 110, 60, 255)),
                  ("qiandao_shade.png", (0, 0, 0, 160)), ("tab_select.png", (220, 170, 60, 255)),
                  ("tab_back.png", (110, 80, 50, 255))]
MISSION_SHEET = "ui_image/mission2/mission"
MISSION_FRAMES = [("mission_bg.png", (60, 70, 90, 255)), ("mission_row.png", (90, 100, 130, 255)),
                  ("mission_done.png", (60, 150, 80, 255))]
SHOUCHONG_PICTURE = "ui_image/huodong2/bg_shouchong.jpg"


def sheet(rel, frames, cell=(64, 64)):
    texture = os.path.basename(rel) + ".png"
    bp.write(os.path.join(os.path.dirname(rel), texture), strip(cell, [(colour, 0) for _, colour in frames]))
    bp.write(rel + ".json", json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, (n, _) in enumerate(frames)}}, indent=1) + "\n")


def screen(name, body):
    return node("Node", name, (0, 0), (1280, 720), [
        panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
              bgOpacity=150),
        body])


def tab(name, pos, title):
    # The selection mark lies under the caption.
    return image(name, pos, (160, 56), "tab_back.png", touchEnabled=True, children=[
        image("Image_select", (80, 28), (160, 56), "tab_select.png", visible=name == "tab_1"),
        text("title", (80, 28), title, 22)])


def huodong_layer():
    qiandao = panel("qiandao_view", (90, 60), (1100, 540), children=[
        # Above the main page's chat, which stays over the popup layer at the lower left.
        panel("Panel_grid", (0, 120), (900, 430)),
        left("Text_leiji", (920, 420), "已签到次数:0", 22),
        left("Text_buqian_caption", (920, 360), "可补签次数:", 22),
        left("Text_kebuqian", (1050, 360), "0", 22),
        button("button_qiandao", (980, 250), (150, 56), "签到"),
        button("button_buqian", (980, 160), (150, 56), "补签"),
    ])
    shouchong = panel("shouchong_view", (90, 60), (1100, 540), visible=False, children=[
        node("ImageView", "Image_bg", (550, 300), (1000, 440), image={"file": SHOUCHONG_PICTURE}),
        button("button_chongzhi", (550, 40), (200, 60), "前往充值"),
    ])
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 360), (1200, 660), "huodong_bg.png"),
        text("Text_title", (640, 670), "活动", 30, textColor="#ffe08a"),
        tab("tab_1", (260, 630), "每日签到"),
        tab("tab_2", (440, 630), "首充"),
        button("button_exit", (1200, 660), (60, 60), "X"),
        qiandao, shouchong,
    ])
    return screen("huodong_layer", body)


def qiandao_item():
    return node("Node", "qiandao_item", (0, 0), (110, 110), [
        image("Image_cell", (55, 55), (110, 110), "qiandao_cell.png"),
        node("Node", "Panel_icon", (10, 20), (90, 90)),
        text("Text_num", (55, 12), "x0", 20),
        image("Image_shade", (55, 55), (110, 110), "qiandao_shade.png", visible=False),
    ])


def mission_layer():
    body = panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        image("image_background", (640, 360), (1200, 660), "mission_bg.png"),
        text("Text_title", (640, 670), "任务", 30, textColor="#ffe08a"),
        image("tab_1", (1150, 520), (60, 120), TAB_0, touchEnabled=True, children=[text("title", (30, 60), "日常", 22)]),
        image("tab_2", (1150, 390), (60, 120), TAB_0, touchEnabled=True, children=[text("title", (30, 60), "任务", 22)]),
        button("button_exit", (1200, 660), (60, 60), "X"),
        # Three rows tall, above the main page's chat at the lower left; the list scrolls.
        node("Node", "mission_list", (100, 236), (1000, 384), children=[
            node("ListView", "ListView_1", (0, 0), (1000, 384), direction="vertical", itemsMargin=8)]),
    ])
    return screen("mission_layer", body)


def mission_item():
    return node("Node", "mission_item", (0, 0), (1000, 120), [
        panel("Panel_1", (0, 0), (1000, 120), colour="#3a2a1c", children=[
            image("Image_row", (500, 60), (1000, 120), "mission_row.png"),
            left("Text_name", (140, 86), "", 24, textColor="#ffe08a"),
            left("Text_desc", (140, 46), "", 20),
            left("Text_progress_label", (640, 60), "进度:", 22),
            left("Text_progress", (720, 60), "0/0", 22),
            image("Image_complete", (780, 60), (120, 60), "mission_done.png", visible=False,
                  children=[text("Text_done", (60, 30), "已完成", 22)]),
            node("Node", "Panel_reward", (20, 17), (86, 86)),
            text("Text_count", (90, 24), "x0", 18),
        ])])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        bp.layout_nodes.set_out(sys.argv[2])
    bp.layout("ui_instance/huodong2/huodong_layer", huodong_layer())
    bp.layout("ui_instance/huodong2/qiandao_item", qiandao_item())
    bp.layout("ui_instance/mission2/mission_layer", mission_layer())
    bp.layout("ui_instance/mission2/mission_item", mission_item())
    sheet(HUODONG_SHEET, HUODONG_FRAMES)
    sheet(MISSION_SHEET, MISSION_FRAMES)


if __name__ == "__main__":
    main()
