#pragma once
// A list view whose rows are made lazily, a page at a time: the guild list now, and the member,
// application and science lists of the own-guild layer later. Each row is a copy of the list's
// item model; its 1-based entry index is the row's tag (the filler gives it to the row's buttons
// too), by which handlers find the entry. A page is LIST_VIEW_PER_PAGE_ITEM_NUM rows; the next
// one comes when the list view reports it was scrolled to its bottom.
//
//   pages_ = std::make_unique<LazyListPages>(listView, [this](engine::Node* row, int index) { fill(row, index); });
//   pages_->reset(entries.size());   // every row goes, the first page comes
#include <cstddef>
#include <functional>

#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

namespace app {

inline constexpr int LIST_VIEW_PER_PAGE_ITEM_NUM = 10;

class LazyListPages {
public:
    using FillRow = std::function<void(engine::Node* row, int index)>;
    // `list` may be null (its binding has logged it): nothing is ever shown then.
    LazyListPages(engine::ui::ListView* list, FillRow fill);

    // `total` entries now: every row is removed, the list laid out again and the first page pushed.
    void reset(size_t total);
    // Appends up to a page of rows after the last one; nothing once every entry has its row.
    void pushPage();
    size_t rowCount() const;
    size_t total() const { return total_; }
    // The row of entry `index` (from 1), null while it is not made.
    engine::Node* rowOf(int index) const;

private:
    engine::ui::ListView* list_;
    FillRow fill_;
    size_t total_ = 0;
};

} // namespace app
