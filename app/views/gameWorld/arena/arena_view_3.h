#pragma once
// The arena's ranking tab (`arena_view_3`): one page of the arena ranking (five players, rank,
// name, power, first hero's picture and rank reward), the page counter with its six paging
// buttons, and the view-team button of each row, which opens the read-only team view of that
// player with a viewer record built from the player's information (arenaViewerRecord).
//
// The counter names the page last asked for: it changes when a request goes, not when its reply
// comes. A row without an entry on the page is hidden and its button does nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/commonLib/Value.h"
#include "engine/core/Node.h"

namespace app {

inline constexpr const char* kArenaView3Layout = "ui_instance/arena/arena_view_3";
inline constexpr int kArenaRankPages = 1000; // 5000 ranks, five a page

// The six paging buttons, in the layout's order: back 100, back 10, back 1, forward 1, 10, 100.
enum class ArenaPaging { Back100, Back10, Back1, Forward1, Forward10, Forward100 };
// The page a button asks for from page `page`, none when it sends nothing.
std::optional<int> arenaPageAfter(ArenaPaging step, int page);

class arena_view_3 {
public:
    arena_view_3();
    engine::Node* getView() const { return view_.get(); }
    // Fills the rows from the ranking page, writes the page label and shows the tab.
    void updateDisplay();
    void disable();
    int page() const { return page_; }
    // Set by the arena screen's ranking tab button when it asks for page 1.
    void setPage(int page);
    void step(ArenaPaging paging);
    // The view-team tap of row `index` (from 1); nothing without an entry there.
    void viewTeam(size_t index);
    engine::Node* row(size_t index) const { return index >= 1 && index <= rows_.size() ? rows_[index - 1] : nullptr; }

private:
    void writePage();
    engine::NodePtr view_;
    engine::Node* main_ = nullptr;
    std::vector<engine::Node*> rows_;
    int page_ = 1;
};

} // namespace app
