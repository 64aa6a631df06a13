/*
 * Turns data pages by refilling a few page widgets and jumping back to the middle one. A swipe
 * arrives through the view's event listener in onTurned, which reads the direction from the widget
 * index and makes a left or right turn. Both turns end in turnToPage, as does a direct call. Set
 * the page count first, since setMaxDataPageNum builds the widgets that turnToPage fills.
 */
#include "app/views/base/controler_pageView.h"

#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "controler_pageView";
// A jump scrolls and advances the scroll this far at once, so it ends within the frame.
constexpr float kJumpSeconds = 10.0f;
} // namespace

controler_pageView::controler_pageView(std::shared_ptr<engine::ui::PageView> view)
    : view_(std::move(view)), self_(std::make_shared<controler_pageView*>(this)) {
    if (!view_) {
        engine::logWarn(kTag, "made without a page view; it turns nothing");
        return;
    }
    std::weak_ptr<controler_pageView*> weak = self_;
    view_->addEventListener([weak](engine::ui::Widget*, engine::ui::PageView::EventType) {
        if (auto self = weak.lock(); self && *self)
            (*self)->onTurned();
    });
}

controler_pageView::~controler_pageView() {
    *self_ = nullptr;
}

// Builds widgets only: current_ is not clamped and no page is filled until turnToPage runs.
void controler_pageView::setMaxDataPageNum(int count) {
    maxDataPage_ = count;
    if (!view_)
        return;
    // Keeps the page at index 0 as the template. After a full earlier build that is the copy
    // inserted last, because the previous template has moved to index 2 and is removed here.
    while (view_->getPageCount() > 1)
        view_->removePageAtIndex(long(view_->getPageCount()) - 1);
    engine::Node* templ = view_->getPage(0);
    if (!templ) {
        engine::logWarn(kTag, "the page view has no template page");
        return;
    }
    if (count > 1) {
        for (int i = 0; i < 2; ++i) {
            engine::NodePtr copy = clone_ ? clone_(templ) : templ->clone();
            if (!copy) {
                engine::logWarn(kTag, "the page clone function gave no page");
                continue;
            }
            view_->insertPage(std::move(copy), 0);
        }
        jumpTo(1);
    } else {
        jumpTo(0);
    }
}

void controler_pageView::turnToPage(int dataPage) {
    current_ = dataPage > maxDataPage_ ? maxDataPage_ : dataPage < 1 ? 1 : dataPage;
    if (maxDataPage_ < 1) {
        current_ = maxDataPage_ < 0 ? 0 : maxDataPage_;
        return; // nothing to draw
    }
    if (maxDataPage_ == 1) {
        fill(0, 1);
        return;
    }
    // With 5 data pages, page 1 has 5 before it and 2 after it. With 2 data pages both neighbours
    // are the same page, drawn into two widgets.
    const int previous = current_ - 1 < 1 ? maxDataPage_ : current_ - 1;
    const int next = current_ + 1 > maxDataPage_ ? 1 : current_ + 1;
    fill(0, previous);
    fill(1, current_);
    fill(2, next);
    // Comes after the fills, so the middle widget already shows the new page when the view returns
    // to it.
    jumpTo(1);
}

void controler_pageView::leftTurnPage() {
    turnToPage(current_ - 1 < 1 ? maxDataPage_ : current_ - 1);
}

void controler_pageView::rightTurnPage() {
    turnToPage(current_ + 1 > maxDataPage_ ? 1 : current_ + 1);
}

void controler_pageView::fill(long viewPage, int dataPage) {
    engine::Node* page = view_ ? view_->getPage(viewPage) : nullptr;
    if (pageUpdate_ && page)
        pageUpdate_(dataPage, page);
}

void controler_pageView::jumpTo(long viewPage) {
    if (!view_ || view_->getCurPageIndex() == viewPage)
        return;
    view_->scrollToPage(viewPage);
    view_->update(kJumpSeconds);
}

void controler_pageView::onTurned() {
    // With a single data page, index 0 is the resting place and must not count as a left turn.
    if (!view_ || maxDataPage_ <= 1)
        return;
    const long shown = view_->getCurPageIndex();
    if (shown == 0)
        leftTurnPage();
    else if (shown == 2)
        rightTurnPage();
    else
        return; // fell back, or our own jump
    // Runs a copy, so a callback that sets another one does not destroy itself while running. The
    // turn is done by then, and getCurInDataPageIdx gives the new page.
    if (auto cb = scrollPage_)
        cb();
}

} // namespace app
