"""The older friends, mail and mission screens' part of the legacy pack: their layouts (every node
name their views look up) and the further frames of their families' sheets. legacypack.py calls
social_layouts() and adds SOCIAL_FRAMES[family] to the family's sheet."""
from layout_nodes import FONT, button, image, layout, left, node, text

# The friends family's further frames: the recommended row's invite button, normal and pressed.
SOCIAL_FRAMES = {
    "friends": {
        "ui_image/friends/friends_button_invite_0.png": ((70, 130, 70, 255), 0),
        "ui_image/friends/friends_button_invite_1.png": ((40, 90, 40, 255), 0),
    },
    "mail": {
        "ui_image/mail/mail_unread.png": ((200, 60, 40, 255), 0),
    },
    "mission": {
        "ui_image/mission/mission_done.png": ((60, 150, 60, 255), 0),
    },
}

ROW = (440, 125)


def _panel(name, pos, size, children=(), colour=None, opacity=230, **extra):
    if colour:
        extra.update(bgColorType="solid", bgColor=colour, bgOpacity=opacity)
    return node("Panel", name, pos, size, children, **extra)


def _shadow():
    return _panel("shadow_layout", (0, 0), (1280, 720), touchEnabled=True, bgColorType="solid", bgColor="#000000",
                  bgOpacity=150)


def _navigation(list_name):
    return node("Node", "navigation_node", (20, 10), (760, 70), [
        node("ListView", list_name, (0, 0), (760, 70), direction="horizontal", itemsMargin=6,
             gravity="centerVertical")])


def _screen(name, list_name, list_kids):
    body = _panel("main_layout", (640, 360), (1280, 720), anchor=[0.5, 0.5], touchEnabled=True, children=[
        _panel("guide", (0, 630), (1280, 90), [_navigation(list_name), button("button_exit", (1220, 45), (60, 60),
                                                                             "X")],
               colour="#3a2a1c", opacity=255, touchEnabled=True),
        image("shadow_image", (640, 330), (1220, 600), None, children=list_kids),  # clear of the chat band
    ], colour="#241a12", opacity=255)
    return node("Node", name, (0, 0), (1280, 720), [_shadow(), body])


def _row(name, holder, kids):
    """A row template: "main_layout" holds the row; its touch area `holder` lets touches through."""
    return node("Node", name, (0, 0), ROW, [node("Node", "main_layout", (0, 0), ROW, [
        _panel(holder, (0, 0), ROW, colour="#4a3826", opacity=255, touchEnabled=True, swallowTouches=False)] + kids)])


def _dialog(name, kids):
    body = _panel("main_layout", (640, 360), (600, 400), anchor=[0.5, 0.5], touchEnabled=True,
                  children=[button("button_exit", (566, 366), (56, 56), "X")] + kids, colour="#3a2a1c", opacity=255)
    return node("Node", name, (0, 0), (1280, 720), [_shadow(), body])


# ---------------------------------------------------------------- friends

def friends_layer():
    # The list is as high as the 4.17 rows its short lists are pinned from (130 x 4.17 = 542), the
    # control strip beneath it.
    scroll = node("Node", "scrollview", (160, 0), (900, 590), [
        node("ScrollView", "scrollview", (0, 45), (900, 545), direction="vertical", innerSize=[900, 545]),
        node("Node", "ctrl_node", (0, 0), (900, 45), [
            image("field_bg", (200, 22), (320, 40), None),
            node("TextField", "TextField_1", (50, 22), (300, 40), placeholder="输入玩家名字", font=FONT, fontSize=22,
                 anchor=[0, 0.5], maxLength=12),
            button("button_invite", (480, 22), (140, 40), "邀请好友"),
            button("button_allow", (720, 22), (140, 40), "全部同意"),
        ]),
    ])
    return _screen("friends_layer", "navigation_list", [scroll])


def friends_item():
    return _row("friends_item", "bg", [
        node("Node", "icon_node", (-40, -37), (100, 100)),
        left("name", (125, 100), "", 22),
        left("dengji", (300, 100), "", 20),
        left("zhanli", (125, 62), "", 20),
        left("juntuan", (125, 25), "", 20),
        left("stat", (330, 25), "", 20),
    ])


def friends_recommend_item():
    return _row("friends_recommend_item", "bg", [
        left("name", (125, 90), "推荐的玩家", 22),
        node("Button", "button_invite", (360, 45), (120, 50),
             normal={"frame": "ui_image/friends/friends_button_invite_0.png"}, title="邀请", titleFont=FONT,
             titleFontSize=20, swallowTouches=False),
    ])


def friends_invite_dialog():
    return _dialog("friends_invite_dialog", [
        text("Text_title", (300, 364), "好友邀请", 26),
        text("name", (300, 250), "", 26),
        button("button_allow", (180, 80), (140, 50), "同意"),
        button("button_refuse", (420, 80), (140, 50), "拒绝"),
    ])


def friends_dialog():
    return _dialog("friends_dialog", [
        text("Text_title", (300, 364), "好友", 26),
        text("name", (300, 250), "", 26),
        button("button_del", (120, 80), (130, 50), "删除"),
        button("button_mail", (300, 80), (130, 50), "邮件"),
        button("button_info", (480, 80), (130, 50), "信息"),
    ])


# ---------------------------------------------------------------- mail

def mail_layer():
    scroll = node("Node", "scrollview", (160, 0), (900, 590), [
        node("ScrollView", "scrollview", (0, 70), (900, 520), direction="vertical", innerSize=[900, 520]),
        node("Node", "ctrl_node", (0, 0), (900, 64), [
            button("button_get", (300, 32), (160, 48), "一键领取"),
            button("button_clean", (600, 32), (160, 48), "删除已读"),
        ]),
    ])
    return _screen("mail_layer", "navigation_node", [scroll])


def mail_item_node():
    return node("Node", "mail_item_node", (0, 0), ROW, [
        _panel("main_node", (0, 0), ROW, [
            left("name", (20, 95), "", 22),
            node("Text", "descrip", (20, 45), (380, 60), text="", font=FONT, fontSize=18, anchor=[0, 0.5],
                 hAlign="left"),
            image("unread", (410, 100), (28, 28), "ui_image/mail/mail_unread.png"),
        ], colour="#4a3826", opacity=255, touchEnabled=True, swallowTouches=False)])


def mail_dialog():
    return _dialog("mail_dialog", [
        text("title", (300, 350), "", 26),
        node("Text", "content", (300, 250), (520, 120), text="", font=FONT, fontSize=20, hAlign="left"),
        node("Node", "get_node", (60, 130), (300, 40), [left("name", (0, 20), "", 20), left("count", (200, 20), "",
                                                                                              20)]),
        button("button_get", (180, 55), (140, 50), "领取"),
        button("button_del", (420, 55), (140, 50), "删除"),
    ])


# ---------------------------------------------------------------- missions

def mission_layer():
    scroll = node("Node", "scrollview", (160, 0), (900, 590), [
        node("ScrollView", "scrollview", (0, 10), (900, 580), direction="vertical", innerSize=[900, 580])])
    return _screen("mission_layer", "navigation_list", [scroll])


def mission_item_node():
    return node("Node", "mission_item_node", (0, 0), ROW, [
        _panel("main_layout", (0, 0), ROW, [
            node("Node", "icon_node", (-40, -37), (100, 100)),
            left("name", (125, 95), "", 22),
            node("Node", "jindu", (125, 40), (200, 40), [left("title", (0, 20), "进度:", 20),
                                                         left("count", (70, 20), "", 20)]),
            image("yiwancheng", (370, 62), (90, 40), "ui_image/mission/mission_done.png",
                  children=[text("title", (45, 20), "已完成", 20)]),
        ], colour="#4a3826", opacity=255, touchEnabled=True, swallowTouches=False)])


def social_layouts():
    layout("ui_instance/friends/friends_layer", friends_layer())
    layout("ui_instance/friends/friends_item", friends_item())
    layout("ui_instance/friends/friends_recommend_item", friends_recommend_item())
    layout("ui_instance/friends/friends_invite_dialog", friends_invite_dialog())
    layout("ui_instance/friends/friends_dialog", friends_dialog())
    layout("ui_instance/mail/mail_layer", mail_layer())
    layout("ui_instance/mail/mail_item_node", mail_item_node())
    layout("ui_instance/mail/mail_dialog", mail_dialog())
    layout("ui_instance/mission/mission_layer", mission_layer())
    layout("ui_instance/mission/mission_item_node", mission_item_node())
