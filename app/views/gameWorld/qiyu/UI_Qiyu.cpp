/*
 * Fills and drives one encounter screen from the player's market model, which is read afresh on
 * each redraw, so the screen keeps no list of its own. Taps and bus events meet in updateButton,
 * which swaps the tab pictures, and updateDisplay, which records the tab and refills the one row
 * list both tabs share. popOut runs once the screen is on its layer, since its end callback
 * measures a row's button for the guide; close takes the screen off again.
 */
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Qiyu";
constexpr const char* kTag = "qiyu";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
} // namespace

// The order matters: updateDisplay uses view_ without a null check, so the list must be built
// before the first fill. The dot needs its own call here because drawing the encounter tab does
// not touch it.
UI_Qiyu::UI_Qiyu() : ViewBase("UI_Qiyu", kQiyuLayout) {
    listen();
    view_ = std::make_unique<qiyu_view>(part("ProjectNode_1"));
    wire();
    updateButton(kEncounters);
    fitToVisible();
    updateDisplay(kEncounters);
    refreshRevengeDot();
}

engine::Node* UI_Qiyu::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Qiyu::listen() {
    // A reply to a revenge operation runs the same handler as the revenge list itself, so the rows
    // are refilled from the model after the operation and the revenge tab becomes the current one.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("qiyu_ctrl", "refreshlist", [this](engine::EventCustom&) { updateDisplay(); }),
        mainpage::on("qiyu_ctrl", "close", [this](engine::EventCustom&) { close(); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_OPEN_FUCHOU_LIST),
                     [this](engine::EventCustom&) { openFuchou(); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_OPERATION_FUCHOU),
                     [this](engine::EventCustom&) { openFuchou(); }),
    }));
    listeners_.removeOnExit(this);
}

void UI_Qiyu::wire() {
    engine::Node* root = getResourceNode();
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    base::bindButton(root, "Button_2", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        gameTcp().SendMessage(MSG_C2MS_ADD_QIYU);
    });
    for (int tab : {kEncounters, kRevenge}) {
        auto* widget = base::needAs<engine::ui::Widget>(root, tab == kEncounters ? "tab_1" : "tab_2", kOwner);
        if (!widget)
            continue;
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([this, tab](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
            // The touch listener runs for each touch phase; a phase that globalTouchEvent does not
            // accept as a tap ends here, before the sound and the tab change.
            if (!globalTouchEvent(*w, int(t)))
                return;
            AudioManager::playButton();
            if (tab == kRevenge) {
                gameTcp().SendMessage(MSG_C2MS_OPEN_FUCHOU_LIST); // the reply switches the tab
                return;
            }
            updateButton(kEncounters);
            updateDisplay(kEncounters);
        });
    }
}

void UI_Qiyu::fitToVisible() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (engine::Node* root = getResourceNode()) {
        root->setContentSize(visible);
        // The offset keeps the layout centred in the visible area. A visible size of 1280 x 720 at
        // origin (0, 0) puts the root at (0, 0); at 1560 x 720 it moves to x = 780 - 640 = 140
        // with y still 0.
        root->setPosition(origin.x + visible.width / 2 - 640, origin.y + visible.height / 2 - 360);
        if (engine::Node* shadow = root->getChildByName("shadow_layout"))
            shadow->setContentSize(visible);
    }
}

void UI_Qiyu::updateButton(int index) {
    for (int tab : {kEncounters, kRevenge})
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part(tab == kEncounters ? "tab_1" : "tab_2")))
            image->loadTexture(tab == index ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

void UI_Qiyu::updateDisplay(std::optional<int> index) {
    if (index) {
        // An unknown index is refused before tab_ changes, so the rows and the recorded tab keep
        // matching.
        if (*index != kEncounters && *index != kRevenge) {
            engine::logWarn(kTag, "encounter tab ", *index, " does not exist; tab ", tab_, " stays");
            return;
        }
        tab_ = *index;
    }
    const model_marketManager& market = MAIN_PLAYER().marketManager;
    if (tab_ == kEncounters) {
        view_->update(market.qiyu);
    } else {
        // The tip is cleared first, so that the refresh right after it reads 0 and takes the dot
        // off the tab. In the other order the dot would stay on the tab being shown.
        GAME_MODEL().getTipManager().setTipState("qy_fc", 0);
        refreshRevengeDot();
        view_->update(market.fuchou);
    }
    // The count is of the stored encounters on both tabs, not of the rows on show: with 3
    // encounters and 5 revenge targets the revenge tab still says 3.
    base::setText(part("Text_4_1_0"), std::to_string(market.qiyu.size()));
    base::setText(part("Text_4_0"), std::to_string(MAIN_PLAYER().getTeamManager().getCurSelTeam().getPowerValue()));
}

void UI_Qiyu::openFuchou() {
    updateButton(kRevenge);
    updateDisplay(kRevenge);
}

// The dot follows the tip only when the screen is built and when the revenge tab shows.
void UI_Qiyu::refreshRevengeDot() {
    engine::Node* tab = part("tab_2");
    if (!tab)
        return;
    // A tip state that was never set counts as 0, so no dot shows.
    const bool shown = GAME_MODEL().getTipManager().getTipState("qy_fc").value_or(0) == 1;
    engine::Node* dot = tab->getChildByName("tip");
    // The child's name is the only record that a dot exists. Looking it up first keeps a repeated
    // call from stacking a second marker, and the removal below depends on the same name.
    if (shown && !dot) {
        auto marker = UIManager::createTipView();
        marker->setName("tip");
        marker->setStyle(tipView::STYLE_TAB);
        tab->addChild(marker);
    } else if (!shown && dot) {
        dot->removeFromParent();
    }
}

void UI_Qiyu::updateGuidePos() {
    // An empty list has no row 0, so `first` is null and the guide key is cleared below.
    qiyu_item* first = view_ ? view_->row(0) : nullptr;
    engine::Node* button = first ? base::need(first->getResourceNode(), "btn_1", kOwner) : nullptr;
    // An empty list: the key goes, so that an old rect opens no hole over nothing.
    if (!button)
        return NewbieGuideManager().SetNewbieGuideConfigByPos("qiyu_item1_1", std::optional<GuideRect>());
    const engine::Vec2 corner = button->convertToWorldSpace({0, 0}); // its lower-left corner
    // The rect is offset from the button's corner in world space: a corner at (100, 200) gives x
    // 168, y 226, width 140 and height 40. It goes stale if the row moves, so it is measured at
    // the end of the pop-out.
    NewbieGuideManager().SetNewbieGuideConfigByPos("qiyu_item1_1", {corner.x + 68, corner.y + 26, 140, 40});
}

void UI_Qiyu::popOut() {
    engine::Node* root = getResourceNode();
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    if (body) {
        // The callback may run after the screen has been closed and freed. The weak pointer is
        // tested before any use of `this`, which is a plain pointer and would dangle.
        std::weak_ptr<engine::Node> self = shared_from_this();
        GLOBAL_COMMON_ACTION().popupOut(
            {body, root->getChildByName("shadow_layout"), [this, self] {
                 if (self.expired())
                     return;
                 updateGuidePos();
                 dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"主页", "button_qiyu"}));
             }});
    }
    // This tip is cleared as soon as the screen opens, even when the layout has no body to
    // animate.
    GAME_MODEL().getTipManager().setTipState("qy_tsym", 0);
}

// Off its layer at once; the object itself lives to the next frame, since a row's tap that
// closes the screen is still running inside one of its buttons.
void UI_Qiyu::close() {
    // A second close finds no parent and does nothing, so the screen is not removed or scheduled
    // twice.
    if (!getParent())
        return;
    // The owning pointer is taken before the removal, because the parent may hold the last other
    // one.
    std::shared_ptr<engine::Node> self = shared_from_this();
    removeFromParent();
    static int target = 0;
    engine::Director::getInstance()->getScheduler()->scheduleOnce([self](float) {}, &target, 0);
}

} // namespace app
