#pragma once
// The arena's challenge tab (`arena_view_1`): one row per challenge target (name, rank, power,
// the first hero's large picture, the rank reward), the reward of the player's own rank, the
// refresh of the targets and the challenge that hands an arena battle to the battlefield.
//
// Every row of the layout is wired when the tab is built and acts, when tapped, on the target at
// its index in the list as it stands then; a row without a target does nothing and is hidden by
// the next redraw.
#include <cstddef>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace app {

inline constexpr const char* kArenaView1Layout = "ui_instance/arena/arena_view_1";
inline constexpr const char* kArenaChallengeDes = "竞技场挑战";
inline constexpr float kArenaRefreshSeconds = 1.0f;

class arena_view_1 {
public:
    arena_view_1();
    ~arena_view_1();
    arena_view_1(const arena_view_1&) = delete;
    arena_view_1& operator=(const arena_view_1&) = delete;

    engine::Node* getView() const { return view_.get(); }
    // Fills the rows from the target list and the own reward, and shows the tab.
    void updateDisplay();
    void disable();
    // The challenge of row `index` (from 1); nothing when the list has no target there.
    void challenge(size_t index);
    void refresh();
    size_t rowCount() const { return rows_.size(); }
    engine::Node* row(size_t index) const { return index >= 1 && index <= rows_.size() ? rows_[index - 1] : nullptr; }

private:
    void wireRow(size_t index);
    engine::NodePtr view_;
    engine::Node* main_ = nullptr;
    std::vector<engine::Node*> rows_;
    engine::Node* refresh_ = nullptr;
    engine::SchedulerHandle refreshTimer_ = 0;
};

} // namespace app
