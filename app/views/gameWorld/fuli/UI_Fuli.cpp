/*
 * Builds the welfare popup, fills its three tabs from the player's stored state and turns taps
 * into server requests. `create` loads the sprite sheet and then constructs the screen, which
 * makes one view per tab, wires the buttons and ends on tab 1. A tap on the first or third tab
 * switches at once, while the second waits for a reply. Requests change nothing locally: a
 * purchase shows when its reply rebuilds the pack list from the player's data. Views, rows and
 * listeners hold raw node pointers, so their lifetimes are tied to the screen's nodes.
 */
#include "app/views/gameWorld/fuli/UI_Fuli.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/ShopRequests.h"
#include "app/net/WelfareRequests.h"
#include "app/public/VipConfig.h"
#include "app/public/msg_s2c.h"
#include "app/public/saleConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Fuli";
constexpr const char* kTag = "fuli";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
// In the order of `UI_Fuli::Tab`, whose values start at 1, so tab t is found at index t - 1.
constexpr const char* kTabNames[] = {"tab_1", "tab_2", "tab_3"};

// The views hide themselves on this event; nothing fires it.
mainpage::OwnedListeners& hideOnDisableAll(mainpage::OwnedListeners& owned, engine::Node* place) {
    // The handler keeps a raw pointer to `place`, so the listener is tied to that node's exit and
    // must not outlive it.
    owned.set(createGlobalEventListenerWithConfig(
        {mainpage::on("fuli_ctrl", "disableAll", [place](engine::EventCustom&) { base::setVisible(place, false); })}));
    owned.removeOnExit(place);
    return owned;
}

// A drag that starts on the widget scrolls the list under it.
void letTouchesThrough(engine::Node* node) {
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node))
        w->setSwallowTouches(false);
}

} // namespace

void enterFuliResources() {
    // The map key is also what `release_res` gets when the screen exits, and the file name loaded
    // below is that key plus ".plist". The three have to stay in step, or the sheet loaded here is
    // not the one released.
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/fuli/";
    sheet.res = {"fuli"};
    ResConfig()[kFuliRes] = sheet;
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kFuliRes) + ".plist");
}

// ---------------------------------------------------------------- a gift pack's row

fuli_item::fuli_item() : view_(loadLayoutNode(kFuliItemLayout)) {
    if (!view_)
        view_ = std::make_shared<engine::Node>(); // logged by the loader; the list keeps its count
    engine::Node* body = base::need(view_.get(), "main_layout", kOwner);
    letTouchesThrough(body);
    // Always enabled, also for a pack bought or a level above the player's: the server decides.
    if (engine::ui::Widget* buy = base::bindButton(view_.get(), "button_buy", kOwner, [this](engine::ui::Widget*) {
            AudioManager::playButton();
            sendBuyVipPack(level_);
        }))
        buy->setSwallowTouches(false);
}

// Looks the child up by name on each call; nothing is cached.
engine::Node* fuli_item::part(std::string_view name) const {
    return base::need(view_.get(), name, kOwner);
}

// Can be called again on the same row. `level_` is what the buy handler reads at tap time, so it
// is stored even when `pack` is null: the texts are then blanked and no icon is passed, but the
// mark is still drawn and a tap still sends the level.
void fuli_item::draw(int level, const GiftPackRow* pack, bool bought) {
    level_ = level;
    base::setText(part("Text_name"), pack ? pack->name : "");
    base::setText(part("Text_price1"), pack ? std::to_string(pack->price1) : "");
    base::setText(part("Text_price2"), pack ? std::to_string(pack->price2) : "");
    huodong::putIcon(part("Panel_icon"), pack ? UIManager::CreateDropOutFrame("道具", pack->icon) : nullptr);
    base::setVisible(part("Image_bought"), bought);
}

// ---------------------------------------------------------------- the gift-pack tab

fuli_vip_view::fuli_vip_view(engine::Node* place) : place_(place) {
    // May come back null when the layout has no such list; `rebuild` then returns early and the
    // tab has no rows.
    list_ = base::needAs<engine::ui::ScrollView>(place_, "ScrollView_list", kOwner);
    // A purchase answered: the list again, where it was scrolled.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("fuli_ctrl", "disableAll", [this](engine::EventCustom&) { base::setVisible(place_, false); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_BUY_VIP_PACK), [this](engine::EventCustom&) { rebuild(false); }),
    }));
    listeners_.removeOnExit(place_);
}

// Rows are counted from the top, while y grows upwards from the bottom. With 3 levels the height
// counts as 4.5 rows, so level 1 stands at 10 + 110 × 3.5 = 395 and level 3 at 175. With 10
// levels, level 1 stands at 1000 and level 10 at 10.
float fuli_vip_view::rowY(int level, int levels) {
    return kBottom + kRowStep * (std::max(float(levels), kLeastRows) - float(level));
}

// Has to use the same row count as `rowY`, or the first row leaves the top edge: 3 levels give 110
// × 4.5 + 10 = 505, which is 110 above level 1's y of 395.
float fuli_vip_view::contentHeight(int levels) {
    return kRowStep * std::max(float(levels), kLeastRows) + kBottom;
}

void fuli_vip_view::show() {
    base::setVisible(place_, true);
    rebuild(true);
}

// Works whether or not the tab is visible and leaves the visibility alone, so a purchase reply
// that arrives while another tab is shown refreshes the rows without bringing this view forward.
void fuli_vip_view::rebuild(bool toTop) {
    if (!list_)
        return;
    // The nodes leave the list before the row objects go, because each buy button's handler points
    // into its `fuli_item`.
    list_->removeAllChildren();
    rows_.clear();
    // Levels from 1 up (level 0 has no pack).
    int levels = 0;
    // Counts consecutive levels and stops at the first gap: a table with levels 1, 2, 3 and 5
    // gives three rows.
    while (VipConfig().count(levels + 1))
        ++levels;
    const auto& bought = MAIN_PLAYER().VIPManager.giftpackage;
    for (int level = 1; level <= levels; ++level) {
        auto row = std::make_unique<fuli_item>();
        const VipRow& vip = VipConfig().at(level);
        auto pack = packsConfig().find(vip.gift_id);
        if (pack == packsConfig().end())
            engine::logWarn(kTag, "VIP level ", level, " names gift pack ", vip.gift_id,
                            ", which the pack table lacks; its row is left empty");
        // Only a stored value of exactly 1 counts as bought; a level without an entry, or with
        // another value, gets no mark.
        auto mark = bought.find(level);
        row->draw(level, pack == packsConfig().end() ? nullptr : &pack->second,
                  mark != bought.end() && mark->second == 1);
        row->view()->setPosition(0, rowY(level, levels));
        // The list shares the node, but the `fuli_item` itself must be kept in `rows_` for its
        // button handler. The move comes last because `row` is empty after it.
        list_->addChild(row->view()->shared_from_this());
        rows_.push_back(std::move(row));
    }
    // Only the height follows the number of levels; the width stays as it was. The size is set
    // before the jump because the top position depends on it.
    const engine::Size inner = list_->getInnerContainerSize();
    list_->setInnerContainerSize({inner.width, contentHeight(levels)});
    if (toTop)
        list_->jumpToTop();
}

// ---------------------------------------------------------------- the monthly-card tab

fuli_monthy_view::fuli_monthy_view(engine::Node* place) : place_(place) {
    card_ = base::need(place_, "panel_yueka", kOwner);
    pro_ = base::need(place_, "panel_yueka_pro", kOwner);
    // The number is the card type that the claim request carries.
    wire(card_, 1);
    wire(pro_, 2);
    hideOnDisableAll(listeners_, place_);
}

// The handlers capture the type by value or nothing at all, so they don't depend on this view
// object staying alive.
void fuli_monthy_view::wire(engine::Node* panel, int type) {
    if (!panel)
        return;
    base::bindButton(panel, "button_lingqu", kOwner, [type](engine::ui::Widget*) {
        AudioManager::playButton();
        sendLingquYueka(type);
    });
    // The shop opens on its recharge tab above this screen, which stays open beneath it.
    base::bindButton(panel, "button_buy", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        dispatchGlobaleEvent("mainpage_popup_buttons2", "shangcheng_touched", Value::record({{"index", Value(3)}}));
    });
}

void fuli_monthy_view::show() {
    base::setVisible(place_, true);
    draw();
}

// Before any monthly state has been stored, a default record is drawn. Claim and buy exclude each
// other on each card: `count` 12 with `count_pro` 0 shows "12" and the claim button on the first
// card, "0" and the buy button on the second.
void fuli_monthy_view::draw() {
    const MonthlyCards cards = MAIN_PLAYER().fuliManager.monthly.value_or(MonthlyCards{});
    // The claims open (ready) are not read: the server answers a second claim with its code.
    const std::pair<engine::Node*, int64_t> panels[] = {{card_, cards.count}, {pro_, cards.count_pro}};
    for (const auto& [panel, days] : panels) {
        if (!panel)
            continue;
        base::setText(base::need(panel, "Text_days", kOwner), std::to_string(days));
        base::setVisible(base::need(panel, "button_lingqu", kOwner), days != 0);
        base::setVisible(base::need(panel, "button_buy", kOwner), days == 0);
    }
}

// ---------------------------------------------------------------- the supply tab

fuli_buji_view::fuli_buji_view(engine::Node* place) : place_(place) {
    base::bindButton(place_, "button_lingqu", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        sendGetBujiEveryday();
    });
    hideOnDisableAll(listeners_, place_);
}

// Needs no redraw, since the panel shows no player state.
void fuli_buji_view::show() {
    base::setVisible(place_, true);
}

// ---------------------------------------------------------------- the screen

std::shared_ptr<UI_Fuli> UI_Fuli::create() {
    enterFuliResources();
    return std::make_shared<UI_Fuli>();
}

UI_Fuli::UI_Fuli() : ViewBase("UI_Fuli", kFuliLayout) {
    // The monthly-card state shows tab 2 whatever was tapped meanwhile.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("netMsg", std::to_string(MSG_MS2C_OPEN_YUEKA),
                     [this](engine::EventCustom&) {
                         selectTab(kMonthly);
                         showTab(kMonthly);
                     }),
    }));
    listeners_.removeOnExit(this);
    releaseOnExit();
    engine::Node* root = getResourceNode();
    // The views must exist before `showTab` runs below, since it passes over a null one. A place
    // missing from the layout leaves its tab without a view, but the tab can still be selected.
    if (engine::Node* place = base::need(root, "fuli_vip_view", kOwner))
        vip_ = std::make_unique<fuli_vip_view>(place);
    if (engine::Node* place = base::need(root, "fuli_monthy_view", kOwner))
        monthly_ = std::make_unique<fuli_monthy_view>(place);
    if (engine::Node* place = base::need(root, "fuli_buji_view", kOwner))
        buji_ = std::make_unique<fuli_buji_view>(place);
    for (int tab = kVip; tab <= kBuji; ++tab)
        wireTab(kTabNames[tab - 1], tab);
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    selectTab(kVip);
    fitToVisible();
    showTab(kVip);
    // Drawn explicitly because `showTab` skips the dots for tab 1.
    drawTabDots();
}

engine::Node* UI_Fuli::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Fuli::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

// A tap on the monthly tab changes neither the frames nor the view, so without a reply the earlier
// tab stays in use.
void UI_Fuli::wireTab(const char* name, int tab) {
    base::bindTab(getResourceNode(), name, kOwner, closing_, [this, tab] {
        if (tab == kMonthly) {
            sendOpenYueka(); // the tab changes when the state comes
            return;
        }
        selectTab(tab);
        showTab(tab);
    });
}

// Changes the tab images only. `selected_` and `tab_` are separate, so callers follow this with
// `showTab` to keep the highlighted tab and the visible view the same.
void UI_Fuli::selectTab(int tab) {
    selected_ = tab;
    for (int t = kVip; t <= kBuji; ++t)
        if (auto* image = base::needAs<engine::ui::ImageView>(getResourceNode(), kTabNames[t - 1], kOwner))
            image->loadTexture(t == tab ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

void UI_Fuli::drawTabDots() {
    const engine::Vec2 at{150, 48};
    mainpage::showTip(part("tab_2"), mainpage::tipState("fl_yk") == 1, at);
    mainpage::showTip(part("tab_3"), mainpage::tipState("fl_bj") == 1, at);
}

// A number outside 1 to 3 is logged and changes nothing. The tip state is set to 0 before the dots
// are redrawn, otherwise the dot just visited would stay: opening tab 3 removes its own dot, while
// tab 2 keeps one as long as `fl_yk` is 1.
void UI_Fuli::showTab(int tab) {
    if (tab < kVip || tab > kBuji) {
        engine::logWarn(kTag, "welfare tab ", tab, " does not exist; tab ", tab_, " stays");
        return;
    }
    tab_ = tab;
    if (tab == kMonthly)
        GAME_MODEL().getTipManager().setTipState("fl_yk", 0);
    if (tab == kBuji)
        GAME_MODEL().getTipManager().setTipState("fl_bj", 0);
    if (tab != kVip)
        drawTabDots();
    // All views are hidden before one is shown, so two never overlap, whichever tab was open
    // before.
    if (vip_)
        base::setVisible(vip_->view(), false);
    if (monthly_)
        base::setVisible(monthly_->view(), false);
    if (buji_)
        base::setVisible(buji_->view(), false);
    if (tab == kVip && vip_)
        vip_->show();
    if (tab == kMonthly && monthly_)
        monthly_->show();
    if (tab == kBuji && buji_)
        buji_->show();
}

void UI_Fuli::popOut() {
    base::popOutBody(getResourceNode());
}

// `closing_` is the same flag the tab bindings were given in `wireTab`.
void UI_Fuli::close() {
    base::closeOnce(closing_, *this, getResourceNode());
}

// The last welfare screen out releases the sheet (a second screen stacked over the first keeps
// drawing from it while the first stands).
void UI_Fuli::releaseOnExit() {
    addNodeEventHandler([this](engine::NodeEvent e) {
        if (e == engine::NodeEvent::Exit && !huodong::anotherRunning<UI_Fuli>(this))
            release_res(kFuliRes);
    });
}

} // namespace app
