// The frame check on small screens built in the running scene: a screen laid clear passes (an icon
// in its slot, a badge and a count on the icon, a label on its plate are its insets, not covers); a button with a
// node of another screen above it, a text taller than its area, a text drawn over a picture, a frame of no loaded
// sheet, a code-made icon over a text, a code-made node under the chat, a list's row over the screen's close button
// and a content panel named "guide" over a button are found; what its scroll view clips away and a node's own parts
// are not.
#include <gtest/gtest.h>

#include "app/client/FrameCheck.h"
#include "app/views/base/NodeBinding.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

constexpr const char* kPicture = "ui_image/mainpage/head/exp_bar.png"; // an opaque 200 x 16 bar

class FrameCheck : public testsupport::LayoutTest {
public:
    void SetUp() override {
        LayoutTest::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->advance(1.0 / 30);
        screen = engine::ui::Layout::create();
        screen->setName("screen");
        screen->setContentSize({1280, 720});
        scene->addChild(screen);
    }
    // A widget of the screen at `pos` (its centre), bound as a screen binds it.
    template <typename T>
    T* add(std::shared_ptr<T> w, const char* name, Vec2 pos, engine::Size size, engine::Node* parent = nullptr) {
        w->setName(name);
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(size);
        w->setAnchorPoint({0.5f, 0.5f});
        w->setPosition(pos);
        (parent ? parent : screen.get())->addChild(w);
        app::base::need(screen.get(), name, "test screen");
        return w.get();
    }
    engine::ui::ImageView* picture(const char* name, Vec2 pos, engine::Size size = {200, 16}) {
        return add(engine::ui::ImageView::create(kPicture), name, pos, size);
    }
    engine::ui::Button* button(const char* name, Vec2 pos) {
        auto b = engine::ui::Button::create(kPicture);
        b->setTouchEnabled(true);
        return add(b, name, pos, {120, 40});
    }
    engine::ui::Text* text(const char* name, const std::string& value, Vec2 pos, engine::Size area) {
        return add(engine::ui::Text::create(value, "", 20), name, pos, area);
    }
    // The same, made in code and bound nowhere (an icon's parts, a row, a map's marker).
    template <typename T>
    T* made(std::shared_ptr<T> w, const char* name, Vec2 pos, engine::Size size, engine::Node* parent = nullptr) {
        w->setName(name);
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(size);
        w->setAnchorPoint({0.5f, 0.5f});
        w->setPosition(pos);
        (parent ? parent : screen.get())->addChild(w);
        return w.get();
    }
    // A picture "over" of another screen, added to the scene above this one.
    engine::ui::ImageView* above(Vec2 pos, engine::Size size) {
        auto over = engine::ui::ImageView::create(kPicture);
        over->ignoreContentAdaptWithSize(false);
        over->setContentSize(size);
        over->setPosition(pos);
        over->setName("over");
        scene->addChild(over);
        return over.get();
    }
    std::vector<std::string> findings() {
        director()->advance(1.0 / 30);
        return app::framecheck::findingLines(*screen);
    }

    engine::ScenePtr scene;
    engine::ui::LayoutPtr screen;
};

bool anyHas(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& l : lines)
        if (l.find(what) != std::string::npos)
            return true;
    return false;
}

TEST_F(FrameCheck, AScreenLaidClearPasses) {
    picture("bar", {300, 300});
    button("btn_ok", {300, 200});
    text("title", "标题", {300, 400}, {200, 30});
    text("lines", "一\n二", {700, 400}, {200, 60});
    // A node's own parts and what it is composed with in its group lie over it: not covers.
    engine::ui::Button* b = button("btn_with_label", {700, 200});
    auto label = engine::ui::Text::create("确定", "", 20);
    label->setPosition({60, 20});
    b->addChild(label);
    picture("slot", {1000, 300}, {100, 100});
    picture("icon_on_the_slot", {1000, 300}, {80, 80});
    // An icon made in code, bound nowhere: its badge and count lie on it, its label on its plate.
    auto* icon = made(engine::ui::ImageView::create(kPicture), "icon", {1000, 500}, {80, 80});
    made(engine::ui::ImageView::create(kPicture), "badge", {1030, 530}, {20, 20}, icon->getParent());
    made(engine::ui::Text::create("99", "", 16), "count", {1020, 470}, {36, 20}, icon->getParent());
    made(engine::ui::ImageView::create(kPicture), "plate", {1000, 100}, {160, 40});
    made(engine::ui::Text::create("名字", "", 20), "label", {1000, 100}, {100, 30});
    EXPECT_EQ(findings(), std::vector<std::string>{});
}

TEST_F(FrameCheck, FindsWhatCoversATapOrOverflows) {
    struct Case {
        const char* what;
        std::function<void(FrameCheck&)> build;
        const char* expected; // a text of the finding line
    };
    const Case cases[] = {
        {"a button covered by a node added above it",
         [](FrameCheck& t) {
             t.button("btn_ok", {300, 200});
             t.above({300, 200}, {200, 60})->setTouchEnabled(true); // another screen's, above this one
         },
         "screen/btn_ok is covered by the image over"},
        {"the same button's tap taken by it",
         [](FrameCheck& t) {
             t.button("btn_ok", {300, 200});
             auto over = engine::ui::Layout::create();
             over->setContentSize({200, 60});
             over->setPosition({200, 170});
             over->setTouchEnabled(true);
             over->setName("touch_area");
             t.screen->addChild(over);
         },
         "screen/btn_ok has its tap taken by screen/touch_area"},
        {"a text drawn over a picture",
         [](FrameCheck& t) {
             t.picture("bar", {300, 300}, {200, 40});
             auto over = engine::ui::Text::create("一二三四五六七", "", 30);
             over->setPosition({300, 300});
             over->setName("caption");
             t.scene->addChild(over);
         },
         "screen/bar is covered by the text caption"},
        {"a text taller than its area",
         [](FrameCheck& t) {
             t.text("lines", "一\n二\n三\n四", {300, 400}, {200, 30});
             t.picture("below", {300, 340}, {200, 30});
         },
         "screen/lines runs past its area into the image screen/below"},
        {"a frame in no loaded sheet",
         [](FrameCheck& t) {
             t.add(engine::ui::ImageView::create("no_sheet_has/this_frame.png", engine::TextureResType::PLIST), "icon",
                   {300, 300}, {80, 80});
         },
         "screen/icon is drawn as a placeholder (no_sheet_has/this_frame.png)"},
        {"an icon made in code over a bound text of its row",
         [](FrameCheck& t) {
             auto row = engine::ui::Layout::create();
             row->setName("row");
             row->setContentSize({400, 100});
             t.screen->addChild(row);
             t.add(engine::ui::Text::create("可获得银两", "", 20), "text_desc", {150, 50}, {200, 30}, row.get());
             auto icon = engine::ui::Layout::create(); // the icon template's copy, its parts found by name
             icon->setName("goods_icon");
             row->addChild(icon);
             t.made(engine::ui::ImageView::create(kPicture), "img_icon", {80, 50}, {110, 110}, icon.get());
         },
         "screen/row/text_desc is covered by the image screen/row/goods_icon/img_icon"},
        {"a node made in code under the chat",
         [](FrameCheck& t) {
             t.made(engine::ui::ImageView::create(kPicture), "seat", {600, 30}, {40, 40});
             auto chat = engine::ui::Layout::create(); // the main page's chat band, above every screen
             chat->setName("chat");
             chat->setContentSize({1280, 60});
             chat->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
             t.scene->addChild(chat);
         },
         "screen/seat is covered by the panel chat"},
        {"a list's row over its screen's close button",
         [](FrameCheck& t) {
             t.button("btn_close", {1180, 620});
             auto list = engine::ui::Layout::create();
             list->setName("list");
             list->setContentSize({1280, 720});
             t.screen->addChild(list);
             t.made(engine::ui::ImageView::create(kPicture), "row", {900, 620}, {640, 80}, list.get());
         },
         "screen/btn_close is covered by the image screen/list/row"},
        {"a content panel named guide over a button",
         [](FrameCheck& t) {
             t.button("btn_exchange", {300, 200});
             auto guide = engine::ui::Layout::create(); // a layout's content holder, not the guide's layer
             guide->setName("guide");
             t.screen->addChild(guide);
             auto refresh = engine::ui::Layout::create();
             refresh->setName("Panel_refresh");
             refresh->setContentSize({200, 60});
             refresh->setPosition({250, 180});
             refresh->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
             guide->addChild(refresh);
         },
         "screen/btn_exchange is covered by the panel screen/guide/Panel_refresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren(); // the other screens of the case before
        screen->removeAllChildren();
        scene->addChild(screen);
        c.build(*this);
        const std::vector<std::string> lines = findings();
        EXPECT_TRUE(anyHas(lines, c.expected)) << ::testing::PrintToString(lines);
    }
}

// A popup of the screen over its own dimming mask: the screen behind it is not looked at (the
// mask over its button is the popup's, not a cover), the popup is.
TEST_F(FrameCheck, WhatTheScreensOwnMaskDimsIsNotLookedAtButItsPopupIs) {
    auto panel = [&](const char* name) {
        auto p = engine::ui::Layout::create();
        p->setName(name);
        p->setContentSize({1280, 720});
        screen->addChild(p);
        return p.get();
    };
    engine::ui::Layout* map = panel("map");
    auto under = engine::ui::Button::create(kPicture);
    under->setTouchEnabled(true);
    add(under, "btn_under_the_mask", {300, 200}, {120, 40}, map);
    engine::ui::Layout* mask = panel("popup_mask");
    mask->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    mask->setBackGroundColorOpacity(128);
    mask->setTouchEnabled(true);
    engine::ui::Layout* popup = panel("dialog");
    auto top = engine::ui::Button::create(kPicture);
    top->setTouchEnabled(true);
    add(top, "btn_of_the_popup", {700, 400}, {120, 40}, popup);
    EXPECT_EQ(findings(), std::vector<std::string>{});
    // The popup's own content is still looked at.
    above({700, 400}, {200, 40});
    EXPECT_TRUE(anyHas(findings(), "screen/dialog/btn_of_the_popup is covered by the image over"))
        << ::testing::PrintToString(findings());
    // An opaque panel as large as the window is no mask that dims: what it covers is found.
    mask->setBackGroundColorOpacity(255);
    EXPECT_TRUE(anyHas(findings(), "screen/map/btn_under_the_mask is covered by the panel screen/popup_mask"));
}

// On the battle field a hit's number rises from its target through the marks over the fighters
// beside it: a neighbour's HP bar over it is the field's own passing cover; anything else over it is
// found.
TEST_F(FrameCheck, AHitsNumberUnderANeighboursHpBarPassesButNotUnderAnotherScreen) {
    engine::Node* parent = screen.get();
    for (const char* name : {"battleshowLayer", "bottomlayer", "focuscontrol", "showlist", "effect_3"}) {
        auto n = engine::Node::create();
        n->setName(name);
        parent->addChild(n);
        parent = n.get();
    }
    // Each fighter's marks and each hit's number stand in a view of their own, named by nothing.
    auto chain = [&](std::initializer_list<const char*> names) {
        auto view = engine::Node::create();
        parent->addChild(view);
        engine::Node* at = view.get();
        for (const char* name : names) {
            auto n = engine::Node::create();
            n->setName(name);
            at->addChild(n);
            at = n.get();
        }
        return at;
    };
    made(engine::ui::ImageView::create(kPicture), "hurttype", {600, 400}, {120, 40},
         chain({"layer_0", "hurtprompt", "shownode"}));
    made(engine::ui::ImageView::create(kPicture), "hp_bg", {600, 410}, {200, 16}, chain({"effectLayer_0", "role_hp"}));
    EXPECT_EQ(findings(), std::vector<std::string>{});
    above({600, 400}, {200, 40}); // another screen's, above the battle
    EXPECT_TRUE(anyHas(findings(), "shownode/hurttype is covered by the image over"))
        << ::testing::PrintToString(findings());
}

TEST_F(FrameCheck, ClippedAwayNodesAreNotLookedAt) {
    auto list = engine::ui::Layout::create();
    list->setName("list");
    list->setClippingEnabled(true);
    list->setContentSize({300, 100});
    list->setPosition({100, 100});
    screen->addChild(list);
    // A row scrolled out of its list, under a picture drawn after the list.
    add(engine::ui::ImageView::create(kPicture), "row_icon", {150, 300}, {200, 16}, list.get());
    picture("over_the_hidden_row", {250, 400}, {300, 40});
    EXPECT_EQ(findings(), std::vector<std::string>{});
}

} // namespace
