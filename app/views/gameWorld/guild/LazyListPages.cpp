/*
 * Fills a list view in pages: reset() empties it and pushes the first page, and each scroll to the
 * bottom pushes another until `total_` is reached. The number of rows already in the list is the
 * only record of progress.
 */
#include "app/views/gameWorld/guild/LazyListPages.h"

#include <algorithm>

#include "engine/ui/ListView.h"

namespace app {

LazyListPages::LazyListPages(engine::ui::ListView* list, FillRow fill) : list_(list), fill_(std::move(fill)) {
    if (!list_)
        return;
    list_->addScrollViewEventListener([this](engine::ui::Widget*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM)
            pushPage();
    });
}

void LazyListPages::reset(size_t total) {
    total_ = total;
    if (!list_)
        return;
    // Must precede pushPage(), which continues from the rows it finds.
    list_->removeAllItems();
    list_->refreshView();
    pushPage();
}

void LazyListPages::pushPage() {
    if (!list_ || !list_->getItemModel())
        return;
    const size_t n = list_->getItemCount();
    if (n >= total_)
        return;
    // With 23 entries and 20 rows present, k = min(10, 3) = 3, and the new rows get indexes 21 to
    // 23.
    const size_t k = std::min<size_t>(LIST_VIEW_PER_PAGE_ITEM_NUM, total_ - n);
    for (size_t i = 1; i <= k; ++i) {
        list_->pushBackDefaultItem();
        engine::Node* row = list_->getItem(long(list_->getItemCount() - 1));
        const int index = int(n + i);
        row->setTag(index);
        if (fill_)
            fill_(row, index);
        row->setVisible(true);
    }
}

size_t LazyListPages::rowCount() const {
    return list_ ? list_->getItemCount() : 0;
}

engine::Node* LazyListPages::rowOf(int index) const {
    // Tags count from 1, list positions from 0.
    if (!list_ || index < 1 || size_t(index) > list_->getItemCount())
        return nullptr;
    return list_->getItem(long(index - 1));
}

} // namespace app
