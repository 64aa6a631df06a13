/*
 * Runs a three-tab screen whose pages are separate view objects bound to nodes of one layout. Tabs
 * 1 and 2 switch on touch; tab 3 sends a request, and the reply event switches through
 * openronglianshop(). updateDisplay() is the one place that changes the visible page, and it also
 * stops or starts the shop page's countdown. create() loads the sprite sheet before construction,
 * and close() releases it after the screen has left its parent.
 */
#include "app/views/gameWorld/ronglian/UI_Ronglian.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/GameModel.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Ronglian";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
// Node names paired with the tab numbers that updateButton() and updateDisplay() take; wire()
// treats number 3 apart.
constexpr std::pair<const char*, int> kTabs[] = {{"tab_ronglian", 1}, {"tab_chongsheng", 2}, {"tab_chongzhu", 3}};
} // namespace

std::shared_ptr<UI_Ronglian> UI_Ronglian::create() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/ronglian/";
    sheet.res = {"ronglian"};
    // The sheet is entered and its frames loaded before the constructor runs, since building the
    // view loads the layout that uses them.
    ResConfig()[kRonglianRes] = sheet;
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kRonglianRes) + ".plist");
    return std::make_shared<UI_Ronglian>();
}

// The three pages are bound before updateDisplay(1), which shows the first and hides the others.
// updateDisplay() refreshes the badge only for tab 3, so the constructor asks for it separately.
UI_Ronglian::UI_Ronglian() : ViewBase("UI_Ronglian", kRonglianLayout) {
    listen();
    engine::Node* guide = part("guide");
    ronglian_ = std::make_unique<ronglian_view>(base::need(guide, "ronglian_view", kOwner));
    chongsheng_ = std::make_unique<chongsheng_view>(base::need(guide, "chongsheng_view", kOwner));
    chongzhu_ = std::make_unique<chongzhu_view>(base::need(guide, "chongzhu_view", kOwner));
    wire();
    fitToVisible();
    updateButton(1);
    updateDisplay(1);
    onTipStateChange();
}

engine::Node* UI_Ronglian::part(std::string_view name) const {
    engine::Node* body = base::need(getResourceNode(), "main_layout", kOwner);
    return base::need(body, name, kOwner);
}

void UI_Ronglian::fitToVisible() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    setPosition(origin);
    // The root and the shadow take the full visible size while the body is only moved to its
    // middle, for example to (568, 320) on a visible area of 1136 x 640.
    if (engine::Node* root = getResourceNode()) {
        root->setContentSize(visible);
        if (engine::Node* shadow = root->getChildByName("shadow_layout"))
            shadow->setContentSize(visible);
        if (engine::Node* body = root->getChildByName("main_layout"))
            body->setPosition(visible.width / 2, visible.height / 2);
    }
}

void UI_Ronglian::listen() {
    std::vector<GlobalEventConfig> config;
    // Network replies arrive as "netMsg" events named by the message number in decimal. All three
    // lead to the same handler, which redraws the shop from the player's market data and does not
    // read the event.
    for (MsgId id : {MSG_MS2C_OPEN_RONGLIAN_SHOP, MSG_MS2C_RUSH_RONGLIAN_SHOP, MSG_MS2C_BUY_RONGLIANSHOP_ITEM})
        config.push_back(
            mainpage::on("netMsg", std::to_string(id), [this](engine::EventCustom&) { openronglianshop(); }));
    listeners_.set(createGlobalEventListenerWithConfig(config));
    // The handlers capture this, so they are taken off when the screen leaves the scene.
    listeners_.removeOnExit(this);
}

void UI_Ronglian::wire() {
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    for (const auto& [name, number] : kTabs) {
        const int tab = number; // a lambda cannot capture a structured binding
        auto* widget = dynamic_cast<engine::ui::Widget*>(part(name));
        if (!widget)
            continue;
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([this, tab](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
            if (!globalTouchEvent(*w, int(t)))
                return;
            AudioManager::playButton();
            // The tab images and the page stay as they are until the reply comes, so the shop is
            // not shown with an outdated list. If no reply comes, the current tab simply remains.
            if (tab == 3) {
                ronglianGuideReaction("ronglian_button_shop");
                msgwire::sendRequest(MSG_C2MS_OPEN_RONGLIAN_SHOP, msgwire::NoFields{});
                return;
            }
            updateButton(tab);
            updateDisplay(tab);
        });
    }
}

// Changes the tab images only; callers pair it with updateDisplay() to change the page.
void UI_Ronglian::updateButton(int tab) {
    for (const auto& [name, t] : kTabs)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part(name)))
            image->loadTexture(t == tab ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

void UI_Ronglian::updateDisplay(int tab) {
    // The countdown is stopped before the range check, so any call ends it, even one with a number
    // outside 1..3 that changes nothing else. Tab 3 starts it again below when needed.
    if (chongzhu_)
        chongzhu_->stop();
    auto show = [](auto& page, bool on) {
        if (page && page->getResourceNode())
            page->getResourceNode()->setVisible(on);
    };
    if (tab < 1 || tab > 3)
        return;
    tab_ = tab;
    show(ronglian_, tab == 1);
    show(chongsheng_, tab == 2);
    show(chongzhu_, tab == 3);
    if (tab == 3) {
        // Opening the shop counts as having seen the tip: the state goes to 0 first, so that the
        // refresh on the next line takes the badge off.
        GAME_MODEL().getTipManager().setTipState("rl_sxcs", 0);
        onTipStateChange();
        // update() tells whether a free refresh is still being regained; only then is there time
        // to count down.
        if (chongzhu_ && chongzhu_->update())
            chongzhu_->start();
    }
}

void UI_Ronglian::openronglianshop() {
    updateButton(3);
    updateDisplay(3);
}

// Brings the badge in line with the tip state, where a state not held counts as 0. The child named
// "tip" is looked up first, so repeated calls do not stack badges.
void UI_Ronglian::onTipStateChange() {
    engine::Node* tab = part("tab_chongzhu");
    if (!tab)
        return;
    if (GAME_MODEL().getTipManager().getTipState("rl_sxcs").value_or(0) == 1) {
        if (!tab->getChildByName("tip")) {
            std::shared_ptr<tipView> tip = UIManager::createTipView();
            tip->setName("tip");
            tip->setStyle(tipView::STYLE_TAB);
            tab->addChild(tip);
        }
    } else if (engine::Node* tip = tab->getChildByName("tip")) {
        tip->removeFromParent();
    }
}

void UI_Ronglian::updateGuidePos() {
    if (ronglian_)
        ronglian_->updateGuidePos();
    if (engine::Node* tab = part("tab_chongzhu")) {
        // The guide area is given in world coordinates, offset from the tab's local origin: a
        // corner at (100, 200) gives {127, 252, 50, 100}.
        const engine::Vec2 corner = tab->convertToWorldSpace({0, 0});
        NewbieGuideManager().SetNewbieGuideConfigByPos("ronglian_button_shop", {corner.x + 27, corner.y + 52, 50, 100});
    }
}

void UI_Ronglian::popOut() {
    // The screen can be closed before the pop-out ends. The weak pointer lets the callback notice
    // that, without itself keeping the screen alive.
    std::weak_ptr<engine::Node> self = shared_from_this();
    base::popOutBody(getResourceNode(), [this, self] {
        if (self.expired())
            return;
        // Positions are taken once the pop-out is over and before the "create" reaction is
        // reported, so the guide has them by then.
        updateGuidePos();
        ronglianGuideReaction("create");
    });
}

void UI_Ronglian::close() {
    if (engine::Node* tab = part("tab_chongzhu"))
        if (engine::Node* tip = tab->getChildByName("tip"))
            tip->removeFromParent();
    if (chongzhu_)
        chongzhu_->stop();
    // Leaving the parent can drop the last reference to this screen, so a local one holds it until
    // close() returns.
    std::shared_ptr<engine::Node> keep = shared_from_this();
    removeFromParent();
    release_res(kRonglianRes);
}

} // namespace app
