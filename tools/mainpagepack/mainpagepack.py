#!/usr/bin/env python3
"""Writes the main page's placeholder layouts, timelines, sprite sheets and images into
bundle/res/ (run from the source tree; commit what it writes):

  tools/mainpagepack/mainpagepack.py [--out DIR]

Every node name the main page's controllers look up is in these layouts; the sheets hold the
VIP, arrow, peerage and player-info frames (each peerage rank's icon with its number); the images
are flat coloured boxes."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packcommon"))
import placeholder_files  # noqa: E402
import layout_nodes  # noqa: E402
from layout_nodes import node, write  # noqa: E402
from placeholder_files import look, png, strip  # noqa: E402

# The height of the band along the bottom edge that the closed world chat keeps to; every screen
# lays its frame and content above it.
CHAT_BAND = 30

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bundle", "res")


def layout(rel, root, timeline=None):
    doc = {"designSize": [1280, 720], "root": root}
    if timeline:
        doc["timeline"] = timeline
    write(rel + ".json", json.dumps(doc, ensure_ascii=False, indent=1) + "\n")


def text(name, pos, value="", size=22, **extra):
    return node("Text", name, pos, text=value, font="font/simhei.ttf", fontSize=size, **extra)


def button(name, pos, size=(80, 80), children=(), title=""):
    return node("Button", name, pos, size, children, title=title, titleFont="font/simhei.ttf", titleFontSize=20)


def screen_panel(name, children, **extra):
    return node("Panel", name, (0, 0), (1280, 720), children, **extra)


def sheet(rel_json, texture, frames, cell=(48, 48), colour=(200, 60, 60, 255)):
    names = list(frames)
    w = cell[0] * len(names)
    write(os.path.join(os.path.dirname(rel_json), texture), png(w, cell[1], colour))
    write(rel_json, json.dumps({"texture": texture, "frames": {
        n: [i * cell[0], 0, cell[0], cell[1]] for i, n in enumerate(names)}}, indent=1) + "\n")


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
        layout_nodes.set_out(OUT)
    lit = "ui_image/mainpage/function_buttons/img_mfb_arrow22.png"
    dim = "ui_image/mainpage/function_buttons/img_mfb_arrow21.png"

    # UI layer: campaign entries and function buttons. Each entry's button fills its layer, and the
    # layers of entries 1 and 3 are large enough that the red dot the code places at (380, 280) and
    # (400, 315) of the layer stands on the entry's button; entries 4 and 5 have no button and lie
    # past the screen's right edge.
    entry_boxes = {1: (20, 420, 320), 2: (455, 230, 320), 3: (700, 420, 340), 4: (1300, 300, 300),
                   5: (1620, 300, 300)}
    entries = []
    for i in range(1, 6):
        x, w, h = entry_boxes[i]
        mid = (w // 2, h // 2)
        kids = []
        if i <= 3:
            kids.append(button("Button_1", mid, (w, h), title="战役%d" % i))
        if i == 1:
            kids += [node("Sprite", "Sprite_1", mid), node("Node", "clickAnim", mid)]
        if i == 2:
            kids.append(node("Sprite", "Sprite_17", mid))
        if i == 3:
            kids.append(text("openlv", (w // 2, 40), "15级开启"))
        entries.append(node("Panel", "layer_zhanyi%d" % i, (x, 0), (w, h), kids))
    zhanyi = node("Panel", "selecte_zhanyi", (0, 0), (1280, 720), [
        node("Panel", "scrollViewContainer", (0, 220), (1920, 340), entries)])
    main_buttons = [("btn_tuiguang", "推广"), ("btn_duiwu", "队伍"), ("btn_wujiang", "武将"), ("btn_juntuan", "军团"),
                    ("btn_beibao", "背包"), ("btn_ronglian", "熔炼"), ("btn_guyong", "雇佣"),
                    ("btn_shangcheng", "商城"), ("btn_zhuXian", "奇遇"), ("btn_zhanbao", "战报")]
    # The level each gated button opens at, which its label names as the arena entry's does.
    opening_levels = {"btn_guyong": 10, "btn_zhuXian": 20, "btn_juntuan": 25}
    row = []
    for k, (name, title) in enumerate(main_buttons):
        kids = [text("openlv", (40, 10), "%d级开启" % opening_levels[name], 16)] if name in opening_levels else []
        b = button(name, (120 + k * 95, 70), children=kids, title=title)
        if name == "btn_zhanbao":
            # The event-report dot stands at (100, 105) of the button: a larger button holds it.
            b = button(name, (990, 90), (120, 120), kids, title)
        if name == "btn_tuiguang":
            b["visible"] = False
        row.append(b)
    right = [("btn_fuli", "福利"), ("btn_juewei", "爵位"), ("btn_huodong", "活动"), ("btn_renwu", "任务"),
             ("btn_haoyou", "好友"), ("btn_youjian", "邮件"), ("btn_shezhi", "设置")]
    panel_kids = [button(n, (50, 60 + k * 85), title=t) for k, (n, t) in enumerate(right)]
    panel_kids.append(button("btn_arrow", (-30, 330), (40, 80)))
    panel_kids.append(node("Node", "btn_arrow_1", (-30, 330), children=[
        node("ImageView", "img_mfb_arrow21_190", (0, -25), (20, 20), image={"frame": dim}),
        node("ImageView", "img_mfb_arrow22_191", (0, 0), (20, 20), image={"frame": lit}),
        node("ImageView", "img_mfb_arrow22_191_0", (0, 25), (20, 20), image={"frame": dim})]))
    functions = node("Panel", "function_buttons", (0, 0), (1280, 720), [
        node("Panel", "UIContainer", (0, 0), (1280, 720), row + [
            node("Panel", "img_mfb_bg1_47", (1180, 40), (100, 660), panel_kids, bgColorType="solid",
                 bgColor="#202840", bgOpacity=180)])])
    layout("ui_instance/mainPage/mainpage_ui_layer_", screen_panel("root", [
        node("Panel", "UIContainer", (0, 0), (1280, 720), [zhanyi, functions])]))
    layout("ui_instance/mainPage/mainpage_functionbuttons_layer", node("Node", "root"), {
        "duration": 30, "speed": 1,
        "animations": [{"name": "animation_open", "start": 0, "end": 15},
                       {"name": "animation_close", "start": 15, "end": 30}]})

    # UI-top layer: the head node.
    head = node("Panel", "head", (0, 0), (1280, 720), [
        button("btn_touxiang_frame", (60, 660), (100, 100), title="头像"),
        text("text_playerName", (200, 690)),
        text("als_lv", (120, 620)),
        node("LoadingBar", "exp", (250, 650), (200, 16), image="ui_image/mainpage/head/exp_bar.png", percent=0),
        text("text_yinliang_value", (520, 690)),
        button("btn_puls_yl", (620, 690), (40, 40), title="+"),
        text("text_yuanbao_value", (720, 690)),
        button("btn_puls_yb", (820, 690), (40, 40), title="+"),
        text("text_vipValue", (200, 640)),
        node("Button", "btn_juewei", (900, 680), (60, 60), normal={"frame": "icon/juewei/jw0.png"}),
        text("text_addExp", (300, 610), "", 20, opacity=0),
        text("text_addGold", (520, 650), "", 20, opacity=0)])
    layout("ui_instance/mainPage/uitop_layer/mainpage_uitop_layer", screen_panel("root", [
        node("Panel", "baseContainer", (0, 0), (1280, 720), [head])]))

    # Top layer: the world chat. Closed, it keeps to a band along the bottom edge that every screen
    # leaves empty (CHAT_BAND high): the newest line's strip, clipped to the band, the text field,
    # the send button and the arrows. The list it opens above the band may cover the screen.
    band = CHAT_BAND
    chat = node("Panel", "chat", (0, 0), (1280, 720), [
        node("Node", "Node_1", (0, 0), children=[
            node("TextField", "textField_chat", (760, band // 2), (300, band - 4), placeholder="点击输入",
                 font="font/simhei.ttf", fontSize=20),
            node("ListView", "ListView_1", (10, band + 4), (560, 300), itemsMargin=10, bgColorType="solid",
                 bgColor="#000000", bgOpacity=120),
            node("Button", "btn_sendMsg", (965, band // 2), (80, band - 4), title="发送", titleFont="font/simhei.ttf",
                 titleFontSize=18),
            button("btn_showControl", (1040, band // 2), (40, band - 4)),
            node("Node", "btn_showControl_1", (1040, band // 2), children=[
                node("ImageView", "img_mfb_arrow21_32", (-12, 0), (10, 20), image={"frame": dim}),
                node("ImageView", "img_mfb_arrow22_33", (0, 0), (10, 20), image={"frame": lit}),
                node("ImageView", "img_mfb_arrow22_33_0", (12, 0), (10, 20), image={"frame": dim})])]),
        node("Panel", "newChatContentNode", (10, 1), (560, band - 2), clipping=True)])
    layout("ui_instance/mainPage/top_layer/mainpage_top_layer", screen_panel("root", [
        node("Panel", "baseContainer", (0, 0), (1280, 720), [chat])]))
    layout("ui_instance/mainPage/top_layer/mainpage_chat_node", node("Node", "root"), {
        "duration": 30, "speed": 1,
        "animations": [{"name": "animation_open", "start": 0, "end": 15},
                       {"name": "animation_close", "start": 15, "end": 30}],
        "events": [{"frame": 30, "text": "closeFinish"}]})

    # The player-info popup.
    values = ["text_playerName", "text_vipValue", "text_lvValue", "text_expValue", "text_ylValue", "text_ybValue",
              "text_jhValue", "text_rzValue", "text_gxValue", "text_sjlValue", "text_sysTimeValue"]
    info = [text(n, (200, 420 - k * 34)) for k, n in enumerate(values)]
    info.append(node("ImageView", "img_juewei", (420, 420), image={"frame": "icon/juewei/jw0.png"}))
    layout("ui_instance/mainPage/info/player_info_system_main_layer", screen_panel("root", [
        node("Panel", "shadow_layout", (0, 0), (1280, 720), bgColorType="solid", bgColor="#000000", bgOpacity=150,
             touchEnabled=True),
        node("Panel", "playerInfo", (340, 130), (600, 460), info + [button("btn_exit", (570, 430), (56, 56), title="X")],
             bgColorType="solid", bgColor="#302418", bgOpacity=230)]))

    # The older button groups.
    layout("ui_instance/mainPage/mainpage_plus_node", screen_panel("root", [button("btn_plus", (1200, 70), title="+")]), {
        "duration": 20, "speed": 1,
        "animations": [{"name": "animation_leftTurn", "start": 0, "end": 10},
                       {"name": "animation_trunBack", "start": 10, "end": 20}]})
    layout("ui_instance/mainPage/mainpage_popup_buttons1", screen_panel("root", [button("btn_shezhi", (1200, 160),
                                                                                       title="设置")]), {
        "duration": 20, "speed": 1,
        "animations": [{"name": "animation_toTop", "start": 0, "end": 10},
                       {"name": "animation_toBottom", "start": 10, "end": 20}],
        "events": [{"frame": 20, "text": "playFinish"}]})
    layout("ui_instance/mainPage/mainpage_popup_buttons2", screen_panel("root", [
        button(n, (700 + k * 90, 70), title=t) for k, (n, t) in enumerate(
            [("btn_qiandao", "签到"), ("btn_shiji", "市集"), ("btn_renwu", "任务"), ("btn_youjian", "邮件"),
             ("btn_haoyou", "好友")])]), {
        "duration": 20, "speed": 1,
        "animations": [{"name": "animation_toLeft", "start": 0, "end": 10},
                       {"name": "animation_toRight", "start": 10, "end": 20}],
        "events": [{"frame": 20, "text": "playFinish"}]})

    # Sheets and images.
    sheet("ui_image/mainpage/head/head.json", "head.png",
          ["ui_image/mainpage/head/image_vip1.png", "ui_image/mainpage/head/image_vip2.png"], (40, 24))
    write("ui_image/mainpage/head/exp_bar.png", png(200, 16, (60, 200, 80, 255)))
    sheet("ui_image/mainpage/function_buttons/function_buttons.json", "function_buttons.png", [dim, lit], (24, 24),
          (230, 200, 60, 255))
    # The peerage ranks: each its own icon, a shade of its own with its number.
    ranks = ["icon/juewei/jw%d.png" % i for i in range(0, 52)]
    write("icon/juewei/juewei.png", strip((56, 56), [look(
        (120 + 7 * (i % 16), 90 + 11 * (i % 8), 30 + 40 * (i % 4), 255), edge=(250, 220, 120, 255), glyph=str(i))
        for i in range(len(ranks))]))
    write("icon/juewei/juewei.json", json.dumps({"texture": "juewei.png", "frames": {
        n: [i * 56, 0, 56, 56] for i, n in enumerate(ranks)}}, indent=1) + "\n")
    sheet("ui_image/mainpage/info/player_info.json", "player_info.png", ["player_info_bg.png"], (64, 64),
          (60, 40, 30, 255))
    for p in ["zy1/effect_zhanyi1.png", "zy1/effect_zhanyi1_mengban.png", "zy2/effect_zhanyi2.png",
              "zy2/zhanyi2_mengban.png", "zy3/effect_zhanyi3.png", "zy3/effect_zhanyi3_mengban.png"]:
        write("ui_image/mainpage/anim/zhanyi/" + p, png(64, 64, (90, 90, 160, 255)))


if __name__ == "__main__":
    main()
