#pragma once
// The friends screen's rows and pages. A row (`friends_item`) shows one player (name, level,
// power, VIP level, the leader's icon) with the buttons of its list: view (friends), ask for
// friendship (recommended players), refuse and agree (applications). A page (`friends_view`,
// `record_view`, `verify_view`, one class with the mode it gives its rows) lays eight rows of the
// display list from entry (p - 1) x 8 + 1, four a line; `friends_pageview` wraps the page view.
//
// A row keeps a copy of its record: a later list replaces the pool's records beneath an open
// screen. A record sent without full information (offline) shows "--" for level, power and VIP.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/models/player/model_friendsManager.h"
#include "engine/core/Node.h"

namespace engine::ui {
class PageView;
}

namespace app {

inline constexpr int kFriendsPerPage = 8;

class friends_item {
public:
    explicit friends_item(engine::NodePtr node);
    void setMode(int mode);
    void update(const std::optional<friends>& record);
    engine::Node* node() const { return node_.get(); }
    const std::optional<friends>& record() const { return record_; }
    // The taps, as the buttons run them (the sound first).
    void view();
    void ask();
    void answer(int agree);

private:
    engine::NodePtr node_;
    std::optional<friends> record_;
    int mode_ = 1;
};

// One page of eight rows; `mode` 1 friends_view, 2 record_view, 3 verify_view.
class friends_page {
public:
    friends_page(engine::NodePtr pageNode, int mode);
    // Fills the rows from entry (page - 1) x 8 + 1 of the list; rows past its end are hidden.
    void update(const std::vector<friends>& list, int page);
    engine::NodePtr getResourceNode() const { return node_; }
    friends_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }

private:
    engine::NodePtr node_;
    int mode_;
    std::vector<std::unique_ptr<friends_item>> rows_;
};

std::unique_ptr<friends_page> friends_view(engine::NodePtr pageNode);
std::unique_ptr<friends_page> record_view(engine::NodePtr pageNode);
std::unique_ptr<friends_page> verify_view(engine::NodePtr pageNode);

class friends_pageview {
public:
    explicit friends_pageview(engine::ui::PageView* view) : view_(view) {}
    engine::ui::PageView* getResourceNode() const { return view_; }

private:
    engine::ui::PageView* view_;
};

// What a level, power or VIP text shows: the value, or "--" for a record without full information.
std::string friendValueText(const friends& f, std::optional<int64_t> value);

} // namespace app
