#pragma once
// Pages side by side, each as large as the view, leafed through one at a time. A drag moves the
// pages; on release they settle on the next or previous page when the drag went further than
// the turn threshold (a fraction of the page width), else back on the current one.
//
// The current page is the page shown, or being scrolled to. Inserting or removing pages before
// it keeps the same page shown (its index moves); removing the current page shows the one that
// takes its place (or the new last page). Every settling scroll (after a drag, or
// scrollToPage) ends with one TURNING event; jumps (setCurPageIndex) report nothing.
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class PageView;
using PageViewPtr = std::shared_ptr<PageView>;

class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;
    static constexpr float kTurnSeconds = 0.3f;

    PageView();
    static PageViewPtr create() { return std::make_shared<PageView>(); }
    std::string_view typeName() const override { return "PageView"; }

    void addPage(NodePtr page);
    void insertPage(NodePtr page, long index);
    void removePage(Node* page);
    void removePageAtIndex(long index);
    void removeAllPages();
    std::vector<Node*> getPages() const;
    Node* getPage(long index) const;
    size_t getPageCount() const;
    long getIndex(const Node* page) const;

    // -1 when there are no pages.
    long getCurPageIndex() const { return current_; }
    long getCurrentPageIndex() const { return current_; }
    void setCurPageIndex(long index);
    void setCurrentPageIndex(long index) { setCurPageIndex(index); }
    void scrollToPage(long index, float seconds = kTurnSeconds);
    void scrollToItem(long index) { scrollToPage(index); }

    void setCustomScrollThreshold(float fractionOfWidth) { threshold_ = fractionOfWidth; }
    float getCustomScrollThreshold() const { return threshold_; }

    void addChild(NodePtr child) { addPage(std::move(child)); }
    void addContentChild(NodePtr child) override { addPage(std::move(child)); }
    void addEventListener(EventCallback cb) { pageCallback_ = std::move(cb); }

protected:
    explicit PageView(CloneTag tag) : ScrollView(tag) {}
    NodePtr createCloneInstance() const override { return std::shared_ptr<PageView>(new PageView(CloneTag{})); }
    void copyPropertiesFrom(const Node& source) override;
    void onSizeChanged() override;
    void handleReleaseLogic(Touch& touch) override;
    void onAutoScrollEnded() override;

private:
    void syncPages() const;
    void layoutPages();
    float pageX(long index) const { return -float(index) * getContentSize().width; }

    mutable std::vector<NodePtr> pages_;
    mutable std::vector<size_t> clonedOrder_;
    mutable bool clonePending_ = false;
    long current_ = -1;
    float threshold_ = 0.2f;
    EventCallback pageCallback_;
};

} // namespace engine::ui
