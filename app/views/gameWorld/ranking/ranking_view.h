#pragma once
// The rankings screen's list (`ranking_view`) and its rows (`ranking_item`): ten rows made once
// per opening, each over its own copy of the row template "ListView_itemTempleate" of
// "ui_instance/ranking/rank_list/rank_item", serve every page. Showing a page removes rows from
// the end of the list down to the page's count, appends the missing ones, fills them, and slides
// them in from the right (after 0.08 s, row i starting (i - 1) x 0.02 s later, 0.05 s each); a
// slide-in still waiting to start when the next page is shown is cancelled.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/models/player/model_RankingManager.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

namespace app {

class ranking_item {
public:
    explicit ranking_item(engine::NodePtr row) : row_(std::move(row)) {}
    // The entry's place, name, level, power, silver and VIP level; none: 0, "----", 0, 0, 0, 0.
    void fill(const rankingRecord* entry);
    engine::Node* view() const { return row_.get(); }

private:
    engine::NodePtr row_;
};

class ranking_view {
public:
    static constexpr int pageItemSum = 10;
    static constexpr int kSlideTag = 0x5a11;

    // Over the list area `rankList`, whose child `ListView` is the list.
    explicit ranking_view(engine::Node* rankList);
    ~ranking_view();
    void show(const ranking& page);
    void setVisible(bool visible);
    bool isVisible() const;
    // Rows now placed in the list.
    int showSum() const { return showSum_; }
    engine::ui::ListView* list() const { return list_; }
    ranking_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
    // Lets the rows go (the screen's close).
    void release();

private:
    void slideIn();

    engine::Node* area_ = nullptr;
    engine::ui::ListView* list_ = nullptr;
    std::vector<std::unique_ptr<ranking_item>> rows_;
    int showSum_ = 0;
};

} // namespace app
