#pragma once
// Endless paging over a page view of the engine: any number of data pages (numbered from 1)
// shown through at most three page widgets, the previous, the current and the next page, with
// the player always looking at the middle one between turns. Turning past the last page comes
// back to the first, and before the first to the last.
//
//   controler_pageView pager(pageView);
//   pager.setPageUpdateCallBack([&](int page, engine::Node* widget) { fill(widget, page); });
//   pager.setMaxDataPageNum(std::max(1, (count + 2) / 3));
//   pager.turnToPage(1);
//
// The first page widget of the page view, as the layout has it, is the template of the view
// pages. A swipe that comes to rest on a neighbour turns the data page and then calls the swipe
// callback; the controller's own turns and jumps never do.
#include <functional>
#include <memory>

#include "engine/ui/PageView.h"

namespace app {

class controler_pageView {
public:
    using PageUpdateCallback = std::function<void(int dataPage, engine::Node* page)>;
    using ScrollPageCallback = std::function<void()>;
    using PageCloneFunc = std::function<engine::NodePtr(engine::Node* page)>;

    explicit controler_pageView(std::shared_ptr<engine::ui::PageView> view);
    ~controler_pageView();
    controler_pageView(const controler_pageView&) = delete;
    controler_pageView& operator=(const controler_pageView&) = delete;

    // Stores the count and rebuilds the view pages (also when it does not change).
    void setMaxDataPageNum(int count);
    int getMaxDataPageNum() const { return maxDataPage_; }
    int getCurInDataPageIdx() const { return current_; }
    engine::ui::PageView* getView() const { return view_.get(); }

    void setPageUpdateCallBack(PageUpdateCallback cb) { pageUpdate_ = std::move(cb); }
    void setScrollPageCallBack(ScrollPageCallback cb) { scrollPage_ = std::move(cb); }
    void setPageCloneFunc(PageCloneFunc f) { clone_ = std::move(f); }

    // Clamped to 1..count (0 with no data pages); redraws the view pages.
    void turnToPage(int dataPage);
    void leftTurnPage();
    void rightTurnPage();

private:
    void fill(long viewPage, int dataPage);
    void jumpTo(long viewPage);
    void onTurned();

    std::shared_ptr<engine::ui::PageView> view_;
    int current_ = 1;
    int maxDataPage_ = 1;
    PageCloneFunc clone_;
    PageUpdateCallback pageUpdate_;
    ScrollPageCallback scrollPage_;
    // Cleared when the controller goes, so a page view that outlives it reports to no one.
    std::shared_ptr<controler_pageView*> self_;
};

} // namespace app
