"""The older hero screen's placeholders (legacypack.py writes them): the screen layout with its four
content areas, the hero, fragment and atlas entry templates, the seven detail panels, the recruit
dialog, the button sheet "ui_image/heros/buttons/buttons" with every frame these name, and the
atlas portrait. The tab frames stay in the family's sheet "ui_image/heros/heros"."""
import layout_nodes
import placeholder_files
from layout_nodes import button, image, layout, left, node, panel, sheet, text
from placeholder_files import strip

FONT = "font/simhei.ttf"
BUTTON_CELL = (150, 60)
PRESSED, NORMAL = ((110, 80, 30, 255), 0), ((170, 120, 50, 255), 0)

# Pressed and normal frames of the panels' and rows' buttons.
BUTTON_PAIRS = [
    ("wujiang29", "wujiang27"), ("wujiang029", "wujiang28"), ("wujiang033", "wujiang035"),
    ("wujiang031", "wujiang032"), ("button_qianghua_1", "button_qianghua_0"), ("wujiang034", "wujiang036"),
    ("heros_fenjie_view_button_1", "heros_fenjie_view_button_0"), ("heros_view_button_1", "heros_view_button_0"),
    ("heros_button_hc_1", "heros_button_hc_0"), ("heros_button_fj_1", "heros_button_fj_0"),
]
FOLDER = "ui_image/heros/buttons/"
CHOOSE = FOLDER + "heros_choose.png"
AVATAR = "ui_image/heros/avatar/heroicon3_big.png"
ROW = (430, 116)
FRAGMENT_ROW = (435, 110)
PANEL = (700, 640)


def frame(stem):
    return FOLDER + stem + ".png"


def button_frames():
    frames = {}
    for pressed, normal in BUTTON_PAIRS:
        frames[frame(pressed)] = PRESSED
        frames[frame(normal)] = NORMAL
    for j in range(1, 5):
        frames[frame("heros_country_%d_0" % j)] = ((80, 70, 56, 255), 0)
        frames[frame("heros_country_%d_1" % j)] = ((214, 170, 70, 255), 0)
    frames[CHOOSE] = ((240, 210, 90, 255), 6)
    return frames


def tap_button(name, pos, size, normal, title, **extra):
    return node("Button", name, pos, size, normal={"frame": frame(normal)}, title=title, titleFont=FONT,
                titleFontSize=20, swallowTouches=False, **extra)


# ---------------------------------------------------------------- the screen

def heros_main_layer(screen):
    counters = [
        left("yuanbao_label", (800, 62), "元宝:", 20), left("yuanbao_count", (860, 62), "0", 20),
        left("yinliang_label", (990, 62), "银两:", 20), left("yinliang_count", (1050, 62), "0", 20),
        left("jingyan_label", (800, 26), "经验:", 20), left("jingyan_count", (860, 26), "0", 20),
        left("jianghun_label", (990, 26), "将魂:", 20), left("jianghun_count", (1050, 26), "0", 20),
    ]
    boxes = [node("CheckBox", "country_%d" % k, (40 + 90 * (k - 1), 20), (80, 36),
                  background={"frame": frame("heros_country_%d_0" % min(k, 4))},
                  cross={"frame": CHOOSE}, selected=(k == 1),
                  children=[text("label", (40, 18), ["魏", "蜀", "吴", "群雄", "全部"][k - 1], 18)])
             for k in range(1, 6)]
    conventional = node("Node", "conventional_view", (0, 0), (1220, 600), [
        node("Node", "main_layout", (0, 0), (1220, 600), [
            node("Node", "country_node", (20, 548), (460, 40), boxes),
            node("ScrollView", "listview", (20, 20), (460, 520), direction="vertical", innerSize=[460, 520]),
            node("Node", "scrollnode", (500, 20), (700, 560), [
                node("ScrollView", "scrollview", (0, 0), (700, 560), direction="vertical", innerSize=[700, 560])]),
        ])])
    fragments = node("Node", "fragments_view", (0, 0), (1220, 600), [
        node("ScrollView", "scrollview", (160, 20), (900, 560), direction="vertical", innerSize=[900, 560]),
    ], visible=False)
    atlas = node("Node", "atlas_view", (0, 0), (1220, 600), [
        node("Node", "main_layout", (0, 0), (1220, 600), [
            node("Button", "button_country_%d" % j, (130 + 160 * (j - 1), 565), (150, 50),
                 normal={"frame": frame("heros_country_%d_0" % j)}, title=["魏", "蜀", "吴", "群雄"][j - 1],
                 titleFont=FONT, titleFontSize=20) for j in range(1, 5)] + [
            node("ScrollView", "scrollview", (110, 10), (1000, 525), direction="vertical", innerSize=[1000, 525])])
    ], visible=False)
    zhaomu = node("Node", "zhaomu_view", (0, 0), (1220, 600), [
        node("Node", "main_layout", (0, 0), (1220, 600), [
            left("title", (420, 420), "招募武将: 从五名候选中挑选一名", 26),
            button("Button_2", (460, 300), (200, 70), "招募一次"),
            button("Button_2_0", (760, 300), (200, 70), "招募十次"),
        ])], visible=False)
    return screen("heros_main_layer", counters, [conventional, atlas, fragments, zhaomu])


def row_root(name, size, kids):
    """A row template: its "main_layout" holds the row; its "bg" lets touches through. The icon
    holder is placed so that an icon put at (50, 50) of it lands inside the row's left end."""
    return node("Node", name, (0, 0), size, [node("Node", "main_layout", (0, 0), size, [
        panel("bg", (0, 0), size, colour="#4a3826", opacity=255, touchEnabled=True, swallowTouches=False)] + kids)])


def heros_item_node():
    return row_root("heros_item_node", ROW, [
        node("Node", "icon_node", (-40, -47), (100, 100)),
        left("name", (125, 92), "", 22),
        left("lv_label", (300, 92), "等级:", 20), left("lv", (360, 92), "1", 20),
        left("attr1_label", (125, 55), "攻击:", 18), left("attr1", (180, 55), "0", 18),
        left("attr2_label", (280, 55), "生命:", 18), left("attr2", (335, 55), "0", 18),
        left("attr3_label", (125, 22), "物防:", 18), left("attr3", (180, 22), "0", 18),
        left("attr4_label", (280, 22), "法防:", 18), left("attr4", (335, 22), "0", 18),
        left("yishangzhen", (330, 92), "", 18, visible=False),
    ])


def heros_fragments_item_node():
    return row_root("heros_fragments_item_node", FRAGMENT_ROW, [
        node("Node", "icon_node", (-40, -45), (100, 100)),
        left("name", (120, 85), "", 22),
        left("count", (120, 50), "0/0", 20),
        left("have", (120, 18), "已拥有", 18, textColor="#7fe08a"),
        tap_button("button_hecheng", (365, 78), (120, 44), "heros_button_hc_0", "合成"),
        tap_button("button_fenjie", (365, 28), (120, 44), "heros_button_fj_0", "化魂"),
    ])


def heros_atlas_item():
    return node("Node", "heros_atlas_item", (0, 0), (150, 240), [
        panel("main_layout", (-75, -125), (150, 240), colour="#3e2e20", opacity=255, touchEnabled=True, swallowTouches=False,
              children=[
                  node("Node", "icon", (15, 50), (120, 180), [image("icon", (60, 90), (120, 180), None)]),
                  text("name", (75, 25), "", 20)])])


# ---------------------------------------------------------------- the detail panels

def count_attr(name, pos, title):
    return left(name, pos, title, 20, children=[left("count", (90, 12), "0", 20)])


def main_node(kids):
    return node("Node", "main_node", (0, 0), PANEL, [
        panel("panel_bg", (0, 0), PANEL, colour="#2e2218", opacity=255),
        left("name", (40, 600), "", 26),
        left("quality", (400, 600), "", 20),
    ] + kids)


def skillcast():
    return node("Node", "skillcast", (40, 20), (620, 120), [
        left("skill_title", (0, 105), "技能", 20)] + [
        image("skill_icon_%d" % i, (60 + 200 * (i - 1), 50), (70, 70), None) for i in range(1, 4)] + [
        left("skill_%d" % i, (100 + 200 * (i - 1), 50), "", 18) for i in range(1, 4)])


RATES = [("baoji", "暴击"), ("mingzhong", "命中"), ("baoshang", "暴伤"), ("shanbi", "闪避")]
TOTALS = [("lv", "等级"), ("skill", "技能"), ("att", "攻击"), ("hp", "生命"), ("wufang", "物防"),
          ("fafang", "法防")]


def attr_block():
    kids = []
    for i, (name, title) in enumerate(TOTALS + RATES):
        kids.append(count_attr(name, (300 * (i % 2), 250 - 50 * (i // 2)), title))
    return kids


def column(name, x, title):
    kids = [left("title", (0, 230), title, 20), left("name", (0, 195), "", 20)]
    for i, (field, label) in enumerate([("level", "等级"), ("atk", "攻击"), ("hp", "生命"), ("wufang", "物防"),
                                        ("fafang", "法防")]):
        kids.append(left(field + "_label", (0, 160 - 35 * i), label + ":", 20))
        kids.append(left(field, (70, 160 - 35 * i), "0", 20))
    return node("Node", name, (x, 0), (280, 250), kids)


def columns():
    return node("Node", "attr_layout", (40, 290), (620, 260), [column("befor", 0, "当前"), column("after", 330, "之后")])


def hero_info_view():
    return node("Node", "hero_info_view", (0, 0), PANEL, [main_node([
        node("Node", "attr_layout", (40, 160), (620, 420), [
            node("Node", "attr_node", (0, 60), (620, 300), attr_block()),
            node("Node", "descrip_node", (0, 60), (620, 300), [
                node("Text", "descrip", (0, 250), (600, 200), text="武将列传", font=FONT, fontSize=20,
                     anchor=[0, 0.5], hAlign="left")], visible=False),
            node("Button", "button", (520, 20), (150, 50), normal={"frame": frame("heros_view_button_0")},
                 title="列传", titleFont=FONT, titleFontSize=20, swallowTouches=False),
        ]),
        skillcast()])])


def hero_upgrade_view():
    return node("Node", "hero_upgrade_view", (0, 0), PANEL, [main_node([
        columns(),
        node("Node", "ctrl_layout", (40, 40), (620, 240), [
            left("jingyan1_label", (0, 200), "升一级经验:", 20), left("jingyan1", (130, 200), "0", 20),
            left("yinliang1_label", (0, 165), "银两:", 20), left("yinliang1", (130, 165), "0", 20),
            left("jingyan10_label", (330, 200), "升满经验:", 20), left("jingyan10", (440, 200), "0", 20),
            left("yinliang10_label", (330, 165), "银两:", 20), left("yinliang10", (440, 165), "0", 20),
            tap_button("button_upgrade1", (140, 80), (160, 60), "wujiang27", "升一级"),
            tap_button("button_upgrade10", (470, 80), (160, 60), "wujiang28", "升到顶"),
        ])])])


def hero_skill_view():
    return node("Node", "hero_skill_view", (0, 0), PANEL, [main_node([
        node("Node", "ctrl_layout", (40, 300), (620, 260), [
            left("power_label", (0, 220), "技能等级:", 22), left("power", (120, 220), "1", 22),
            tap_button("button_upgrade", (310, 80), (160, 60), "wujiang035", "升级技能"),
        ]),
        skillcast()])])


def hero_juexing_view():
    return node("Node", "hero_juexing_view", (0, 0), PANEL, [main_node([
        columns(),
        node("Node", "ctrl_layout", (40, 40), (620, 240), [
            left("descrip", (0, 200), "觉醒+1需要:", 22),
            left("yinliang_label", (0, 160), "银两:", 20), left("yinliang", (70, 160), "0", 20),
            left("jianghun_label", (330, 160), "将魂:", 20), left("jianghun", (400, 160), "0", 20),
            tap_button("button_juexing", (310, 70), (160, 60), "wujiang032", "觉醒"),
        ])])])


def hero_zhiye_view():
    return node("Node", "hero_zhiye_view", (0, 0), PANEL, [main_node([
        columns(),
        node("Node", "ctrl_layout", (40, 40), (620, 240), [
            left("lv_label", (0, 200), "职业等级:", 20), left("lv", (110, 200), "0/0", 20),
            left("yinliang_label", (330, 200), "银两:", 20), left("yinliang", (400, 200), "", 20),
            node("Node", "goods_node", (-10, 50), (100, 100)),
            left("count", (120, 110), "", 20),
            tap_button("button_zhiye", (470, 90), (160, 60), "button_qianghua_0", "强化"),
        ])])])


def hero_chongsheng_view():
    return node("Node", "hero_chongsheng_view", (0, 0), PANEL, [main_node([
        left("descrip", (40, 450), "重生: 武将回到初始阶段和一级", 22),
        node("Node", "ctrl_layout", (40, 40), (620, 240), [
            tap_button("button_juexing", (310, 120), (160, 60), "wujiang036", "重生")])])])


def hero_fenjie_view():
    return node("Node", "hero_fenjie_view", (0, 0), PANEL, [main_node([
        node("Node", "attr_layout", (40, 160), (620, 420), [
            node("Node", "stats", (0, 0), (0, 0))] + [
            count_attr(name, (300 * (i % 2), 360 - 50 * (i // 2)), title)
            for i, (name, title) in enumerate(TOTALS + RATES)] + [
            node("Node", "descrip_node", (0, 40), (620, 60), [left("descrip", (0, 30), "碎化后得到武将碎片", 20)]),
            tap_button("button", (520, 20), (150, 50), "heros_fenjie_view_button_0", "碎化"),
        ]),
        skillcast()])])


# ---------------------------------------------------------------- the recruit dialog

def slot(i):
    return panel("wujiang_node_%d" % i, (40 + 160 * i, 120), (150, 300), colour="#3e2e20", opacity=255, touchEnabled=True,
                 children=[
                     node("Node", "wujiang", (15, 60), (120, 180), [
                         image("bg", (60, 90), (120, 180), None), image("icon", (60, 90), (110, 170), None)]),
                     text("Text_1", (75, 30), "", 20),
                     image("choose", (75, 150), (150, 300), CHOOSE, visible=False)])


def heros_zhaomu_dialog_0():
    return node("Node", "heros_zhaomu_dialog_0", (0, 0), (900, 520), [
        panel("shadow_layout", (-190, -100), (1280, 720), colour="#000000", opacity=150, touchEnabled=True),
        panel("main_layout", (0, 0), (900, 520), colour="#241a12", opacity=255, touchEnabled=True, children=[
            text("title", (450, 480), "选择一名武将", 26)] + [slot(i) for i in range(5)] + [
            button("button_double", (450, 60), (180, 60), "确定")])])


def hero_layouts(screen):
    layout("ui_instance/heros/heros_main_layer", heros_main_layer(screen))
    layout("ui_instance/heros/heros_item_node", heros_item_node())
    layout("ui_instance/heros/heros_fragments_item_node", heros_fragments_item_node())
    layout("ui_instance/heros/heros_view/heros_atlas_item", heros_atlas_item())
    layout("ui_instance/heros/hero_info/hero_info_view", hero_info_view())
    layout("ui_instance/heros/hero_info/hero_upgrade_view", hero_upgrade_view())
    layout("ui_instance/heros/hero_info/hero_skill_view", hero_skill_view())
    layout("ui_instance/heros/hero_info/hero_juexing_view", hero_juexing_view())
    layout("ui_instance/heros/hero_info/hero_zhiye_view", hero_zhiye_view())
    layout("ui_instance/heros/hero_info/hero_chongsheng_view", hero_chongsheng_view())
    layout("ui_instance/heros/hero_info/hero_fenjie_view", hero_fenjie_view())
    layout("ui_instance/heros/heros_zhaomu_dialog_0", heros_zhaomu_dialog_0())


def hero_sheets():
    sheet(FOLDER + "buttons", button_frames(), BUTTON_CELL)
    layout_nodes.write(AVATAR, strip((120, 180), [((150, 120, 90, 255), 0)]))
