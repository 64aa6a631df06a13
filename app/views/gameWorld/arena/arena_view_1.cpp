/*
 * Draws the challenge targets and turns a tap on a row into an arena battle. The constructor binds
 * each row to its index, and updateDisplay and challenge both look that index up in the player's
 * target list, so the rows keep no copy of a target. challenge hands a request to the battlefield,
 * notes the fight for the log, then hides the arena screen and moves on through global events.
 * refresh asks for new targets and hides its button for a moment.
 */
#include "app/views/gameWorld/arena/arena_view_1.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/gameWorld/arena/ArenaRows.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "arena_view_1";
}

arena_view_1::arena_view_1() : view_(loadLayoutNode(kArenaView1Layout)) {
    if (!view_) {
        // An empty node stands in for the layout, so view_ is never null for getView,
        // updateDisplay and disable. rows_ stays empty and refresh_ null.
        view_ = std::make_shared<engine::Node>();
        return;
    }
    main_ = base::need(view_.get(), "main_node", kOwner);
    // Counts up to the first gap: with node_1, node_2 and node_4 present, two rows are taken.
    // rows_[i - 1] is therefore node_i.
    for (size_t i = 1; main_ && main_->getChildByName("node_" + std::to_string(i)); ++i) {
        rows_.push_back(main_->getChildByName("node_" + std::to_string(i)));
        wireRow(i);
    }
    refresh_ = base::bindButton(main_, "Button_1", kOwner, [this](engine::ui::Widget*) { refresh(); });
}

arena_view_1::~arena_view_1() {
    // The timer's callback captures this, so a pending one must be cancelled before the tab goes.
    // If peek gives no director, there is no scheduler to ask.
    if (refreshTimer_)
        if (engine::Director* d = engine::Director::peek())
            d->getScheduler()->unschedule(refreshTimer_);
}

void arena_view_1::wireRow(size_t index) {
    auto* button = base::needAs<engine::ui::Widget>(rows_[index - 1], "button", kOwner);
    if (!button)
        return;
    button->setTouchEnabled(true);
    button->addTouchEventListener([this, index](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        if (globalTouchEvent(*w, int(t)))
            challenge(index);
    });
}

void arena_view_1::updateDisplay() {
    const model_JJCManager& jjc = MAIN_PLAYER().JJCManager;
    for (size_t i = 1; i <= rows_.size(); ++i) {
        // With 3 targets and 5 rows, rows 4 and 5 are hidden and not filled.
        const bool filled = i <= jjc.targetplayer.size();
        rows_[i - 1]->setVisible(filled);
        if (filled)
            arena::fillPlayerRow(rows_[i - 1], jjc.targetplayer[i - 1], kOwner);
    }
    if (jjc.targetplayer.size() > rows_.size())
        engine::logWarn(arena::kTag, kOwner, ": ", jjc.targetplayer.size(), " targets for ", rows_.size(),
                        " rows; the rest are not shown");
    const arena::RankReward own = arena::rewardOf(jjc.rank, true);
    base::setText(base::need(main_, "Text_1_0", kOwner), std::to_string(own.yb));
    base::setText(base::need(main_, "Text_1_0_0", kOwner), std::to_string(own.sjl));
    view_->setVisible(true);
}

void arena_view_1::disable() {
    view_->setVisible(false);
}

void arena_view_1::refresh() {
    msgwire::sendRequest(MSG_C2MS_PVP_GET_TARGET, msgwire::NoFields{});
    // The request has gone out either way; without a button there is nothing to hide or bring
    // back. It also means the callback below can use refresh_ unchecked.
    if (!refresh_)
        return;
    refresh_->setVisible(false);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // A second call while the timer runs drops the old one, so the button stays away for the full
    // time after the latest call.
    if (refreshTimer_)
        scheduler->unschedule(refreshTimer_);
    refreshTimer_ = scheduler->scheduleOnce(
        [this](float) {
            // Cleared so that neither refresh nor the destructor tries to cancel a timer that has
            // already fired.
            refreshTimer_ = 0;
            refresh_->setVisible(true);
        },
        this, kArenaRefreshSeconds);
}

void arena_view_1::challenge(size_t index) {
    model_JJCManager& jjc = MAIN_PLAYER().JJCManager;
    if (index < 1 || index > jjc.targetplayer.size())
        return;
    AudioManager::playButton();
    if (arena::challengesLeft() == 0) {
        UIManager::CreatePrompt_Bar("次数不足");
        return;
    }
    // When the current battle is already an arena one, no second request or log entry is made, but
    // the two events below are still sent.
    if (!Data_Battle().checkCurrentBattlefieldType(model_battle::CONST_BATTLE_TYPE_JJC)) {
        const ArenaRow& target = jjc.targetplayer[index - 1];
        // A copy, like rank below: target refers into the target list and must not be read after
        // addRequestData.
        const std::string name = arena::readRowInfo(target.data).name;
        PVPQC = name;
        BattleRequest request;
        request.des = kArenaChallengeDes;
        request.battletype = model_battle::CONST_BATTLE_TYPE_JJC;
        request.rank = target.rank;
        request.teamdex = MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
        request.isexecute = true;
        const int64_t rank = target.rank; // the request may answer at once and renew the list
        control_Battlefield().addRequestData(std::move(request));
        jjc.preAddLog({rank, name});
    }
    // UI_Arena answers this by hiding, not closing, so the same screen can come back on "unhide".
    dispatchGlobaleEvent("model_jjcManager", "hide");
    dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
}

} // namespace app
