/*
 * Keeps an ordered page list beside the scroll view's inner container and shows a page by moving
 * that container. Adding or removing pages updates the list, the container's children and
 * current_, then layoutPages sizes everything and jumps to the current page. Releasing a drag
 * picks a target page and hands it to scrollToPage, whose scroll ends in the TURNING callback. The
 * list can be stale on a fresh clone or after a page left the container by another way, so methods
 * call syncPages before they read it.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

PageView::PageView() {
    setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
}

void PageView::copyPropertiesFrom(const Node& source) {
    ScrollView::copyPropertiesFrom(source);
    const auto& s = static_cast<const PageView&>(source);
    // The source may itself be a clone whose pages are still unresolved, so it is synced before
    // its list is read.
    s.syncPages();
    current_ = s.current_;
    threshold_ = s.threshold_;
    pageCallback_ = s.pageCallback_;
    const auto& children = s.getInnerContainer()->getChildren();
    clonedOrder_.clear();
    for (auto& page : s.pages_) {
        auto it = std::find(children.begin(), children.end(), page);
        if (it != children.end())
            clonedOrder_.push_back(size_t(it - children.begin()));
    }
    clonePending_ = true;
}

void PageView::syncPages() const {
    Layout* inner = getInnerContainer();
    if (clonePending_) {
        clonePending_ = false;
        const auto& children = inner->getChildren();
        pages_.clear();
        // Positions are turned into the clone's own children here, in page order, which can differ
        // from child order after insertions in the middle.
        for (size_t i : clonedOrder_)
            if (i < children.size())
                pages_.push_back(children[i]);
        clonedOrder_.clear();
    }
    std::erase_if(pages_, [&](const NodePtr& page) { return page->getParent() != inner; });
}

// ---------------------------------------------------------------- pages

void PageView::addPage(NodePtr page) {
    insertPage(std::move(page), long(getPageCount()));
}

void PageView::insertPage(NodePtr page, long index) {
    if (!page || page->getParent())
        return;
    syncPages();
    index = std::clamp(index, 0L, long(pages_.size()));
    // The page must be in the container before it enters pages_, since syncPages drops entries
    // whose parent is not the container.
    getInnerContainer()->addChild(page);
    pages_.insert(pages_.begin() + index, std::move(page));
    if (current_ < 0)
        current_ = 0;
    else if (index <= current_)
        ++current_;
    layoutPages();
}

void PageView::removePage(Node* page) {
    removePageAtIndex(getIndex(page));
}

void PageView::removePageAtIndex(long index) {
    syncPages();
    if (index < 0 || index >= long(pages_.size()))
        return;
    // This reference keeps the page alive between leaving the list and leaving the container.
    NodePtr page = pages_[size_t(index)];
    pages_.erase(pages_.begin() + index);
    if (index < current_)
        --current_;
    // With three pages and current_ 2, removing page 2 gives min(2, 1) = 1; removing the sole page
    // gives -1.
    current_ = std::min(current_, long(pages_.size()) - 1);
    getInnerContainer()->removeChild(page.get(), true);
    layoutPages();
}

void PageView::removeAllPages() {
    syncPages();
    auto old = std::move(pages_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pages_.clear();
    current_ = -1;
    for (auto& page : old)
        getInnerContainer()->removeChild(page.get(), true);
    layoutPages();
}

std::vector<Node*> PageView::getPages() const {
    syncPages();
    std::vector<Node*> out;
    for (auto& p : pages_)
        out.push_back(p.get());
    return out;
}

Node* PageView::getPage(long index) const {
    syncPages();
    return index >= 0 && index < long(pages_.size()) ? pages_[size_t(index)].get() : nullptr;
}

size_t PageView::getPageCount() const {
    syncPages();
    return pages_.size();
}

long PageView::getIndex(const Node* page) const {
    syncPages();
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].get() == page)
            return long(i);
    return -1;
}

// ---------------------------------------------------------------- layout and turning

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

// Pages fill the view side by side; a structural change lands on the current page at once.
void PageView::layoutPages() {
    syncPages();
    stopAutoScroll();
    const Size view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Node& p = *pages_[i];
        p.setContentSize(view);
        Vec2 a = p.getAnchorPoint();
        // The anchor offset puts the page's left edge at i * width: page 2 in a 400 wide view with
        // anchor 0.5 stands at 1000.
        p.setPosition(float(i) * view.width + a.x * view.width, a.y * view.height);
    }
    setInnerContainerSize({view.width * float(std::max<size_t>(pages_.size(), 1)), view.height});
    setInnerContainerPosition({pageX(std::max(current_, 0L)), 0});
}

void PageView::setCurPageIndex(long index) {
    syncPages();
    // Without pages the upper bound of the clamp would be -1, below its lower bound, which
    // std::clamp does not allow.
    if (pages_.empty())
        return;
    current_ = std::clamp(index, 0L, long(pages_.size()) - 1);
    stopAutoScroll();
    setInnerContainerPosition({pageX(current_), 0});
}

void PageView::scrollToPage(long index, float seconds) {
    syncPages();
    if (pages_.empty())
        return;
    // current_ names the target from the start of the scroll, not from its arrival.
    current_ = std::clamp(index, 0L, long(pages_.size()) - 1);
    startAutoScroll({pageX(current_), 0}, seconds, true);
}

void PageView::handleReleaseLogic(Touch& touch) {
    ScrollView::handleReleaseLogic(touch);
    syncPages();
    if (pages_.empty())
        return;
    float width = getContentSize().width;
    // How far the pages stand from the current page's place, in page widths.
    float offset = width > 0 ? (getInnerContainerPosition().x - pageX(current_)) / width : 0;
    long target = current_;
    if (std::fabs(offset) > threshold_) {
        // Width 400 and current page 1 rest at x = -400. Released at -500, the offset is -0.25,
        // past the default 0.2, and rounding to 0 is raised to one page, so page 2. Released at
        // -1000, -1.5 rounds to two pages, so page 3. scrollToPage clamps targets past either end.
        long pages = std::max(1L, std::lround(std::fabs(offset)));
        target = offset < 0 ? current_ + pages : current_ - pages;
    }
    scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
    // The copy lets a listener replace itself through addEventListener while it is running.
    auto cb = pageCallback_;
    if (cb)
        cb(this, EventType::TURNING);
}

} // namespace engine::ui
