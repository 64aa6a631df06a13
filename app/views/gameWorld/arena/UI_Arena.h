#pragma once
// The arena screen (`UI_Arena`): the header (own rank, peerage icon, challenges left, arena
// tokens), the purchase of an extra challenge, the log of the arena fights since the start, the
// exit and the three tabs (challenge, shop, ranking). It hides while an arena fight it started is
// shown and comes back, redrawn, when that fight is over; the arena battle's exit closes it.
#include <array>
#include <memory>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/arena/arena_view_1.h"
#include "app/views/gameWorld/arena/arena_view_2.h"
#include "app/views/gameWorld/arena/arena_view_3.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kArenaLayout = "ui_instance/arena/arena_layer";
inline constexpr const char* kArenaLogLayout = "ui_instance/arena/arean_log_node";
inline constexpr const char* kArenaTabPressed = "ui_image/common/button/lab_pressd";
inline constexpr const char* kArenaTabNormal = "ui_image/common/button/lab_normal";
// The sheets of the shop's buttons and of the tab frames, loaded with the first screen.
inline constexpr const char* kArenaSheets[] = {"ui_image/arena/arena.plist", "ui_image/common/button/button.plist"};
inline constexpr int kArenaPurchasesADay = 15;
inline constexpr int64_t kArenaNoRank = 5001; // shown as 0

class UI_Arena : public ViewBase {
public:
    UI_Arena();
    std::string_view typeName() const override { return "UI_Arena"; }

    // The pop-out; `done` runs when it ends.
    void popOut(std::function<void()> done);
    // Hides every tab, then fills and shows tab `index` (1 to 3; any other is logged).
    void subtitleClicked(int index);
    // The header and the log.
    void updateDisplay();
    void jumpToRank() { subtitleClicked(3); }
    void hide();
    void unhide();
    void destory();
    void close();
    bool isClosing() const { return closing_; }

    arena_view_1& challengeTab() const { return *view1_; }
    arena_view_2& shopTab() const { return *view2_; }
    arena_view_3& rankingTab() const { return *view3_; }
    engine::Node* part(std::string_view name) const;
    // The button of tab `index` (1 to 3).
    engine::Node* tabButton(int index) const;
    void buy();

private:
    void fitToVisible();
    void listen();
    void wire();
    void wireTab(int index);
    void tabTapped(int index);
    void updateLog();
    void exit();

    std::unique_ptr<arena_view_1> view1_;
    std::unique_ptr<arena_view_2> view2_;
    std::unique_ptr<arena_view_3> view3_;
    engine::NodePtr logTemplate_;
    mainpage::OwnedListeners listeners_;
    bool closing_ = false;
};

} // namespace app
