/*
 * Shows one page of the ranking, pages through it and opens the team of a tapped row.
 * arenaPageAfter works out the page to go to, step requests it and records its number, and the
 * rows and the label change when updateDisplay next runs. UI_Arena makes that call on the "rank"
 * event. updateDisplay and viewTeam read the same player list by row index, so a tap acts on the
 * list as it stands then.
 */
#include "app/views/gameWorld/arena/arena_view_3.h"

#include <string>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_teamSnapshot.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/ArenaCfg.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/arena/ArenaRows.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kOwner = "arena_view_3";

// The layout's paging buttons, in the order of ArenaPaging.
constexpr const char* kPagingButtons[] = {"Button_14_1_0", "Button_14_0_0", "Button_14_2",
                                          "Button_14_1",   "Button_14_0",   "Button_14"};

} // namespace

// Steps of 10 and 100 are held at the ends: Back10 from page 7 gives 1, and Back100 from page 105
// gives 5. Steps of 1 give no page beyond an end, so step then sends nothing. Back10 on page 1
// still gives 1, and that page is asked for again.
std::optional<int> arenaPageAfter(ArenaPaging step, int p) {
    const int n = kArenaRankPages;
    switch (step) {
    case ArenaPaging::Back100:
        return p - 100 > 0 ? p - 100 : 1;
    case ArenaPaging::Back10:
        return p - 10 > 0 ? p - 10 : 1;
    case ArenaPaging::Back1:
        // The optional is spelled out because int and std::nullopt have no common type for the
        // conditional.
        return p - 1 > 0 ? std::optional<int>(p - 1) : std::nullopt;
    case ArenaPaging::Forward1:
        return p + 1 <= n ? std::optional<int>(p + 1) : std::nullopt;
    case ArenaPaging::Forward10:
        return p + 10 < n ? p + 10 : n;
    case ArenaPaging::Forward100:
        return p + 100 < n ? p + 100 : n;
    }
    // Reached when the value matches no case above; step then does nothing.
    return std::nullopt;
}

arena_view_3::arena_view_3() : view_(loadLayoutNode(kArenaView3Layout)) {
    if (!view_) {
        view_ = std::make_shared<engine::Node>();
        return;
    }
    main_ = base::need(view_.get(), "main_node", kOwner);
    // Takes at most PER_PAGE_NUM rows and stops at the first missing one, so rows_[i - 1] is
    // always node_i, the pairing that viewTeam and updateDisplay count on.
    for (int i = 1; i <= PER_PAGE_NUM; ++i) {
        engine::Node* r = base::needChild(main_, "node_" + std::to_string(i), kOwner);
        if (!r)
            break;
        rows_.push_back(r);
        if (auto* b = base::needAs<engine::ui::Widget>(r, "button", kOwner)) {
            b->setTouchEnabled(true);
            b->addTouchEventListener([this, i](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
                if (globalTouchEvent(*w, int(t)))
                    viewTeam(size_t(i));
            });
        }
    }
    // k is cast straight to ArenaPaging, so a change of order in the button names or in the enum
    // alone would give buttons the wrong step.
    for (size_t k = 0; k < std::size(kPagingButtons); ++k)
        base::bindButton(main_, kPagingButtons[k], kOwner, [this, k](engine::ui::Widget*) {
            AudioManager::playButton();
            step(ArenaPaging(k));
        });
    // Gives the label a value from page_ before the first updateDisplay.
    writePage();
}

void arena_view_3::setPage(int page) {
    page_ = page; // the label follows with the page's reply
}

void arena_view_3::writePage() {
    base::setText(base::need(main_, "page", kOwner), std::to_string(page_) + "/" + std::to_string(kArenaRankPages));
}

void arena_view_3::step(ArenaPaging paging) {
    const std::optional<int> next = arenaPageAfter(paging, page_);
    if (!next)
        return;
    msgwire::sendRequest(MSG_C2MS_PVP_GET_RANK_INFO, msgwire::IntRequest{*next});
    page_ = *next;
}

void arena_view_3::updateDisplay() {
    const model_JJCManager& jjc = MAIN_PLAYER().JJCManager;
    for (size_t i = 1; i <= rows_.size(); ++i) {
        // A short page hides its spare rows: with 3 players, the rows from the fourth on
        // disappear.
        const bool filled = i <= jjc.rankplayer.size();
        rows_[i - 1]->setVisible(filled);
        if (filled)
            arena::fillPlayerRow(rows_[i - 1], jjc.rankplayer[i - 1], kOwner);
    }
    writePage();
    view_->setVisible(true);
}

void arena_view_3::disable() {
    view_->setVisible(false);
}

void arena_view_3::viewTeam(size_t index) {
    const model_JJCManager& jjc = MAIN_PLAYER().JJCManager;
    // index is the row on the page, from 1, not the player's rank. A row without a player does
    // nothing, not even the button sound.
    if (index < 1 || index > jjc.rankplayer.size())
        return;
    AudioManager::playButton();
    UIManager::createFriendTeamDialog(arenaViewerRecord(jjc.rankplayer[index - 1].data));
}

} // namespace app
