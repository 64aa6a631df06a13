/*
 * Shows one leaderboard at a time, page by page, next to the player's own place and value.
 * Choosing a tab only asks the model for a board; the rows change when the reply event reaches
 * updateDisplayKind, which resets the page state and shows page 1. turnTo then moves through pages
 * the model already holds, and both paths end in updateInfo, which writes the texts. The shown
 * page is a pointer into the model's data, so close must let go of it before it empties the model.
 */
#include "app/views/gameWorld/ranking/UI_Ranking.h"

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_player.h"
#include "app/models/player/model_user.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Ranking";
constexpr const char* kTag = "ranking";
constexpr float kBoardLockSeconds = 0.8f;

model_RankingManager& boards() {
    return MAIN_PLAYER().rankManager;
}

// A tab number other than 2 or 3 falls back to the power board, the one the constructor also
// starts with.
int64_t typeOfTab(int tab) {
    switch (tab) {
    case 2:
        return model_RankingManager::CONST_RANKING_GRADE;
    case 3:
        return model_RankingManager::CONST_RANKING_WEALTH;
    default:
        return model_RankingManager::CONST_RANKING_POWER;
    }
}

int64_t selectedTeamPower() {
    model_teamManager& teams = MAIN_PLAYER().getTeamManager();
    if (teams.getCurSelTeamIdx() < 1)
        return 0; // no team chosen yet (before the login data)
    return teams.getCurSelTeam().getPowerValue();
}
} // namespace

// Listeners are set before the request at the end, so its reply finds a handler. The list stays
// hidden and the page fields hold start values until that reply comes.
UI_Ranking::UI_Ranking() : ViewBase("UI_Ranking", kRankingLayout) {
    listen();
    view_ = std::make_unique<ranking_view>(part("rankList"));
    view_->setVisible(false);
    // The sheet's count goes when the screen leaves its scene, however it goes.
    addNodeEventHandler([this](engine::NodeEvent e) {
        if (e == engine::NodeEvent::Exit)
            sheet_.release();
    });
    wire();
    fitToVisible();
    CurrentPage = 1;
    SumPage = 10;
    CurrentShowRanking = "0";
    CurrentRankType = model_RankingManager::CONST_RANKING_POWER;
    requestBoard(1);
}

engine::Node* UI_Ranking::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Ranking::fitToVisible() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setPosition(director->getVisibleOrigin());
    if (engine::Node* root = getResourceNode()) {
        root->setContentSize(visible);
        if (engine::Node* shadow = root->getChildByName("shadow_layout"))
            shadow->setContentSize(visible);
    }
}

void UI_Ranking::listen() {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("netMsg", std::to_string(MSG_MS2C_RANK_RE),
                     [this](engine::EventCustom& e) { updateDisplayKind(usedata(e)); }),
        mainpage::on("ranking_ctrl", "close", [this](engine::EventCustom&) { close(); }),
        mainpage::on("ranking_ctrl", "refreshlist", [](engine::EventCustom&) {}),
    }));
    listeners_.removeOnExit(this);
}

void UI_Ranking::wire() {
    engine::Node* panel = part("ranking");
    base::bindButton(panel, "btn_close", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    auto page = [this, panel](const char* name, int step) {
        if (auto* b = dynamic_cast<engine::ui::Button*>(base::bindButton(panel, name, kOwner, [this, step](auto*) {
                AudioManager::playButton();
                turnTo(CurrentPage + step);
            })))
            b->setPressedActionEnabled(true);
    };
    page("left_btn", +1);
    page("right_btn", -1);
    for (int i = 1; i <= 3; ++i)
        wireTab(i);
    selectTab(1);
}

void UI_Ranking::wireTab(int index) {
    auto* box = base::needAs<engine::ui::CheckBox>(part("tabList"), "tab" + std::to_string(index), kOwner);
    if (!box)
        return;
    box->addEventListener([this, index, box](engine::ui::Widget*, engine::ui::CheckBox::EventType t) {
        // During the pop-back the tabs are still on screen; a tap then must not request a board
        // into the model that close has just cleared.
        if (closing_)
            return;
        if (t == engine::ui::CheckBox::EventType::UNSELECTED) {
            box->setSelected(true); // the current tab stays chosen
            return;
        }
        // A tap on the current tab asks for nothing, so a board is not fetched again and its page
        // not reset.
        if (index == tab_)
            return;
        selectTab(index);
        requestBoard(index);
    });
}

// Sets all three boxes from one index, so that exactly one is chosen whatever state a tap left
// them in. It asks for no data; wireTab does that separately.
void UI_Ranking::selectTab(int index) {
    tab_ = index;
    for (int i = 1; i <= 3; ++i)
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(part("tab" + std::to_string(i))))
            box->setSelected(i == index);
}

// Touches are handed to the global touch control for 0.8 seconds with each request, which spaces
// out quick taps on the tabs.
void UI_Ranking::requestBoard(int tabIndex) {
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(kBoardLockSeconds);
    boards().requestRankData(typeOfTab(tabIndex));
}

// Takes the board type and the page count from the event, and the rows themselves from the model.
// A missing page count reads as 0 and is refused. Both checks come before any field changes, so a
// bad event leaves the board on show as it was.
void UI_Ranking::updateDisplayKind(const Value& payload) {
    const int64_t type = payload.get(1).asInt(0);
    const int64_t pages = payload.get(2).asInt(0);
    if (!model_RankingManager::isRankingType(type) || pages < 1) {
        engine::logWarn(kTag, "a leaderboard event without a board type and a page count (type ", type, ", pages ",
                        pages, "); nothing shown");
        return;
    }
    const ranking* first = boards().getRanking(type, 1);
    if (!first) {
        engine::logWarn(kTag, "the leaderboard event names board ", type, ", which is not held; nothing shown");
        return;
    }
    CurrentRankType = type;
    SumPage = pages;
    CurrentPage = 1;
    CurrentDisplayData = first;
    const Value own = boards().getRankingOneselfLocation(type);
    // The player's own place can be a text or a number; both are kept as text for the label.
    CurrentShowRanking = own.isText() ? own.asText() : std::to_string(own.asInt(0));
    view_->show(*first);
    view_->setVisible(true);
    const model_playerBaseAttr& me = MAIN_PLAYER().getBaseAttr();
    // The type from the reply, not the current tab, picks the line, so it fits the rows shown. On
    // the grade board a player of level 35 reads "您的等级:35".
    if (type == model_RankingManager::CONST_RANKING_POWER)
        CurrentRankDes = "您的战力值:" + std::to_string(selectedTeamPower());
    else if (type == model_RankingManager::CONST_RANKING_GRADE)
        CurrentRankDes = "您的等级:" + std::to_string(me.getLv());
    else
        CurrentRankDes = "您的银两:" + std::to_string(me.getGold());
    updateInfo();
}

// Changes the page without asking the server. It returns false and leaves everything as it was
// before the first board has come, outside 1 to SumPage, or when the model lacks the page. On page
// 3 of 3, a step of +1 asks for 4 and is refused.
bool UI_Ranking::turnTo(int64_t page) {
    if (!CurrentDisplayData || page < 1 || page > SumPage)
        return false;
    const ranking* held = boards().getRanking(CurrentRankType, page);
    if (!held)
        return false;
    CurrentPage = page;
    CurrentDisplayData = held;
    view_->show(*held);
    updateInfo();
    return true;
}

void UI_Ranking::updateInfo() {
    engine::Node* panel = part("ranking");
    // Page 2 of 10 reads "2/10".
    base::setText(base::need(panel, "text_pageValue", kOwner),
                  std::to_string(CurrentPage) + "/" + std::to_string(SumPage));
    base::setText(base::need(panel, "infotext_0", kOwner), CurrentShowRanking);
    base::setText(base::need(panel, "infotext", kOwner), CurrentRankDes);
}

void UI_Ranking::popOut() {
    if (engine::Node* root = getResourceNode())
        GLOBAL_COMMON_ACTION().popupOut({root, nullptr, {}});
}

// Runs once per screen: closing_ stays set, so further taps or close events during the pop-back
// return at once.
void UI_Ranking::close() {
    if (closing_)
        return;
    closing_ = true;
    if (view_)
        view_->release();
    // The pointer refers to data that ClearData drops on the next line, and turnTo treats null as
    // nothing to turn.
    CurrentDisplayData = nullptr;
    boards().ClearData();
    // The pop-back may end after the screen has already left by another way, so the callback holds
    // it weakly and does nothing if it is gone.
    std::weak_ptr<engine::Node> self = shared_from_this();
    auto remove = [self] {
        if (auto view = self.lock())
            view->removeFromParent();
    };
    engine::Node* root = getResourceNode();
    // Without a root or a parent there is nothing to animate, so the removal runs directly.
    if (!root || !getParent()) {
        remove();
        return;
    }
    GLOBAL_COMMON_ACTION().popupBack({root, nullptr, remove});
}

} // namespace app
