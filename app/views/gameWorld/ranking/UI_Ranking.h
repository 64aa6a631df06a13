#pragma once
// The rankings screen (`UI_Ranking`): the power, level and silver leaderboards, ten players a
// page, with the player's own place and own value above the list. Each board comes whole in one
// reply and is cached by the ranking manager for the rest of the opening; paging never asks again.
// The left button goes forward, the right one back. The three tabs are one radio group: choosing
// another asks for its board (a held one comes at once) under a 0.8 s touch lock. Closing lets the
// rows go, drops the cached boards, pops back and removes the screen; the shared sheet goes with the
// last screen that holds it (GuyongSheet.h).
#include <cstdint>
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/guyong/GuyongSheet.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/ranking/ranking_view.h"

namespace engine::ui {
class CheckBox;
}

namespace app {

inline constexpr const char* kRankingLayout = "ui_instance/ranking/rank_system_main_layer";

namespace ranking_detail {
// Held before the view's layout loads, so that its frames are there when the layout names them.
struct SheetFirst {
    GuyongSheetHold sheet_;
};
} // namespace ranking_detail

class UI_Ranking : public ranking_detail::SheetFirst, public ViewBase {
public:
    UI_Ranking();
    std::string_view typeName() const override { return "UI_Ranking"; }

    void popOut();
    void close();
    bool isClosing() const { return closing_; }

    // The board event's payload {type, pages}: shows page 1 of that board.
    void updateDisplayKind(const Value& payload);
    // Locks touches for 0.8 s and asks the ranking manager for the board of tab 1, 2 or 3 (any
    // other index counts as 1).
    void requestBoard(int tabIndex);
    // Turns to a held page of the board on view; false (nothing changed) otherwise.
    bool turnTo(int64_t page);

    int64_t CurrentRankType = 1;
    int64_t CurrentPage = 1;
    int64_t SumPage = 10;
    const ranking* CurrentDisplayData = nullptr;
    std::string CurrentShowRanking = "0";
    std::string CurrentRankDes;

    int currentTab() const { return tab_; }
    ranking_view* list() const { return view_.get(); }
    engine::Node* part(std::string_view name) const;

private:
    void listen();
    void wire();
    void wireTab(int index);
    void selectTab(int index);
    void updateInfo();
    void fitToVisible();

    int tab_ = 1;
    bool closing_ = false;
    std::unique_ptr<ranking_view> view_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
