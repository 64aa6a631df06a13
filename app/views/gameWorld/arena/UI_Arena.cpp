/*
 * Builds the arena screen and steers it: the constructor makes the three tab views, hangs them
 * under one holder and shows the challenge tab. Button taps and global events lead to its methods,
 * while the header and the log are redrawn from the current player's data. A tap on the ranking
 * tab only sends a request, and the later "rank" event shows that tab. Both exit and destory close
 * the screen and clear the display flag of arenaSystem, so that the next opening builds a new
 * screen.
 */
#include "app/views/gameWorld/arena/UI_Arena.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/VipConfig.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/arena/ArenaRows.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Arena";
constexpr const char* kTabs[] = {"Image_2", "Image_2_0", "Image_2_0_0"};
constexpr engine::Color3B kWon{250, 0, 18};
constexpr engine::Color3B kLost{57, 183, 0};

void loadSheets() {
    // A sheet that is already loaded is skipped, so opening the screen again does not add it a
    // second time.
    for (const char* sheet : kArenaSheets)
        if (!GLOBAL_SPRITE_FRAMES_CACHE()->isSpriteFramesWithFileLoaded(sheet))
            GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(sheet);
}

void clearDisplay() {
    // With the flag cleared, arenaSystem::open builds a new screen instead of switching this one
    // to its first tab. Without a system there is no flag to clear.
    if (arenaSystem* system = arenaSystemInstance())
        system->display = false;
}

} // namespace

UI_Arena::UI_Arena() : ViewBase("UI_Arena", kArenaLayout) {
    loadSheets();
    fitToVisible();
    listen();
    view1_ = std::make_unique<arena_view_1>();
    view2_ = std::make_unique<arena_view_2>();
    view3_ = std::make_unique<arena_view_3>();
    // The node tree shares ownership of each tab's node, while view1_ to view3_ own the objects
    // whose touch listeners capture a bare this. Both must live as long as the tabs can be
    // touched.
    if (engine::Node* holder = part("display_layout"))
        for (engine::Node* tab : {view1_->getView(), view2_->getView(), view3_->getView()})
            holder->addChild(tab->shared_from_this());
    wire();
    // Must come before updateDisplay: updateLog clones its rows from this template and draws none
    // without it.
    logTemplate_ = loadLayoutNode(kArenaLogLayout);
    updateDisplay();
    subtitleClicked(1);
}

engine::Node* UI_Arena::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

engine::Node* UI_Arena::tabButton(int index) const {
    // The tabs are children of the screen's body: the rows' icons in the tab views hold nodes named
    // "Image_2" too, which a search through the whole tree meets first.
    return index >= 1 && index <= 3 ? base::needChild(part("main_layout"), kTabs[index - 1], kOwner) : nullptr;
}

void UI_Arena::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Arena::listen() {
    // Shared by the two net messages below. It redraws the header and the log, not the tab on
    // show.
    auto redraw = [this](engine::EventCustom&) { updateDisplay(); };
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(model_JJCManager::kModule, "rank", [this](engine::EventCustom&) { jumpToRank(); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_PVP_PLAY_NUM_UDDATE), redraw),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_PVP_BUY_GOODS), redraw),
        mainpage::on("model_jjcManager", "hide", [this](engine::EventCustom&) { hide(); }),
        mainpage::on("model_jjcManager", "unhide", [this](engine::EventCustom&) { unhide(); }),
        mainpage::on("model_jjcManager", "destory", [this](engine::EventCustom&) { destory(); }),
    }));
    // The callbacks hold a bare this, so the listeners are tied to the screen's exit.
    listeners_.removeOnExit(this);
}

void UI_Arena::wire() {
    engine::Node* body = part("main_layout");
    base::bindButton(body, "Button_1_0_0_0", kOwner, [this](engine::ui::Widget*) { exit(); });
    base::bindButton(part("name_layout"), "buy", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        buy();
    });
    for (int index = 1; index <= 3; ++index)
        wireTab(index);
}

void UI_Arena::wireTab(int index) {
    auto* tab = dynamic_cast<engine::ui::Widget*>(tabButton(index));
    if (!tab)
        return;
    tab->setTouchEnabled(true);
    tab->addTouchEventListener([this, index](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        // globalTouchEvent stands first so that it is called for every touch phase, also while the
        // screen is closing; closing_ then only keeps the tap from acting.
        if (globalTouchEvent(*w, int(t)) && !closing_)
            tabTapped(index);
    });
}

void UI_Arena::tabTapped(int index) {
    AudioManager::playButton();
    // All three frames are set on each tap, so the tab pressed before goes back to normal without
    // being remembered. The frames change here, not in subtitleClicked.
    for (int k = 1; k <= 3; ++k)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(tabButton(k)))
            image->loadTexture(k == index ? kArenaTabPressed : kArenaTabNormal, engine::TextureResType::PLIST);
    if (index != 3) {
        subtitleClicked(index);
        return;
    }
    // The ranking shows when its first page arrives (("model_JJCManager", "rank")).
    msgwire::sendRequest(MSG_C2MS_PVP_GET_RANK_INFO, msgwire::IntRequest{1});
    // Paging starts again from the page just asked for: a single step forward after this goes to
    // page 2. The tab shown before stays until the "rank" event.
    view3_->setPage(1);
}

void UI_Arena::subtitleClicked(int index) {
    // Checked before anything is hidden, so a bad index leaves the shown tab as it is.
    if (index < 1 || index > 3) {
        engine::logWarn(arena::kTag, kOwner, ": no tab ", index);
        return;
    }
    // Hiding all three first means that no record of the open tab is needed.
    view1_->disable();
    view2_->disable();
    view3_->disable();
    if (index == 1)
        view1_->updateDisplay();
    else if (index == 2)
        view2_->updateDisplay();
    else
        view3_->updateDisplay();
}

void UI_Arena::updateDisplay() {
    model_player& player = MAIN_PLAYER();
    const model_JJCManager& jjc = player.JJCManager;
    engine::Node* header = part("name_layout");
    base::setText(base::need(header, "rank", kOwner), jjc.rank == kArenaNoRank ? "0" : std::to_string(jjc.rank));
    if (auto* icon = base::needAs<engine::ui::ImageView>(header, "Image_5", kOwner))
        icon->loadTexture(player.getBaseAttr().getTitleIcon(), engine::TextureResType::PLIST);
    // The node "juewei" carries the challenges left, and "shengyu_0" the player's count of
    // eSTID_ShenJiangLing.
    base::setText(base::need(header, "juewei", kOwner), std::to_string(arena::challengesLeft()));
    base::setText(base::need(header, "shengyu_0", kOwner),
                  std::to_string(player.getGoodsManager().getCount(eSTID_ShenJiangLing)));
    updateLog();
}

void UI_Arena::updateLog() {
    auto* list = base::needAs<engine::ui::ListView>(part("log_layout"), "ListView_1", kOwner);
    engine::Node* row = logTemplate_ ? base::need(logTemplate_.get(), "Panel_1", kOwner) : nullptr;
    if (!list || !row)
        return;
    // The list is rebuilt from nothing, otherwise each redraw would append the same entries again.
    // The rows are clones, so the template stays whole for the next redraw.
    list->removeAllItems();
    for (const ArenaLogEntry& entry : MAIN_PLAYER().JJCManager.log) {
        engine::NodePtr item = row->clone();
        base::setText(base::need(item.get(), "Text_1_0", kOwner), "名次:<" + std::to_string(entry.rank) + ">");
        base::setText(base::need(item.get(), "Text_1_0_0", kOwner), "玩家:<" + entry.name + ">");
        // Only a result of 1 counts as won; any other value is written as lost.
        const bool won = entry.result == 1;
        base::setText(base::need(item.get(), "Text_1_0_0_0", kOwner), won ? "胜利" : "失败", won ? kWon : kLost);
        list->pushBackCustomItem(item);
    }
}

void UI_Arena::buy() {
    const int64_t bought = MAIN_PLAYER().JJCManager.getatk;
    if (bought >= kArenaPurchasesADay) {
        UIManager::CreatePrompt_Bar("购买次数用尽");
        return;
    }
    const auto& prices = ArenaPlayPrice();
    // Prices are keyed by the number of the purchase about to be made: with 2 bought, the key is
    // 3. A key absent from the table is shown as a price of 0.
    const auto price = prices.find(int(bought) + 1);
    OperateParams ask;
    ask.mark = "challengeboss";
    ask.title = "购买";
    ask.content = "确定花费" + std::to_string(price == prices.end() ? 0 : price->second) + "元宝购买额外挑战次数?";
    // The request goes out only on an answer of 1. The handler captures nothing, so it does not
    // depend on this screen still being there when the answer comes.
    ask.listenButton = [](int result) {
        if (result == 1)
            msgwire::sendRequest(MSG_C2MS_PVP_BUY_PLAY_NUM, msgwire::NoFields{});
    };
    UIManager::CreatePrompt_Operate_1(std::move(ask));
}

void UI_Arena::hide() {
    setVisible(false);
}

void UI_Arena::unhide() {
    // Redrawn while still hidden, so the header and log are up to date at the moment the screen
    // appears.
    updateDisplay();
    setVisible(true);
}

// The way out for the "destory" event; unlike exit it plays no button sound.
void UI_Arena::destory() {
    close();
    clearDisplay();
}

void UI_Arena::exit() {
    close();
    AudioManager::playButton();
    clearDisplay();
}

void UI_Arena::popOut(std::function<void()> done) {
    // When popOutBody reports false, done is run here at once. The callback from arenaSystem gives
    // back the arena entry lock, so it must run even if there is no pop-out.
    if (!base::popOutBody(getResourceNode(), done) && done)
        done();
}

void UI_Arena::close() {
    // closing_ is the flag that limits closeOnce to one run; wireTab reads the same flag to ignore
    // tab taps from then on.
    base::closeOnce(closing_, *this, getResourceNode());
}

} // namespace app
