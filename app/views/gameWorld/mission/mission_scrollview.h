#pragma once
// The older mission screen's list (`mission_scrollview`) and entry (`mission_item`). The list
// shows the mission manager's own lists (tab 1 `missions`, 2 `dailys`, 3 `achieves`), reordered in
// place by `sort` (completed first, in the reverse of their former order, then the rest) when the
// list is made and after each claim. A pool of entries, ten at the start, only grows; surplus
// entries are hidden.
//
// A tap on an entry claims its mission through the manager's claim queue, complete or not. The
// manager applies a successful claim once (the mission out by its id, the follow-ups filed by
// their kind); on the claim reply's event the list sorts and redraws without a jump.
#include <memory>
#include <optional>
#include <vector>

#include "app/models/player/model_missionManager.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app {
class IconBase;
}

namespace app::legacy {

inline constexpr const char* kMissionItemLayout = "ui_instance/mission/mission_item_node";

// Completed records to the front, one by one in the list's order (so in the reverse of it).
void sortCompletedFirst(std::vector<reward>& list);

class mission_item {
public:
    explicit mission_item(engine::NodePtr node);
    mission_item(const mission_item&) = delete;
    mission_item& operator=(const mission_item&) = delete;
    void update(const reward& r);
    engine::Node* getResourceNode() const { return node_.get(); }

private:
    engine::NodePtr node_;
    std::shared_ptr<IconBase> icon_;
};

class mission_scrollview {
public:
    static constexpr size_t kPool = 10;
    static constexpr float kColumnStep = 445, kRowStep = 130, kRowY0 = 10;
    static constexpr double kLeastRows = 4.075;

    explicit mission_scrollview(engine::Node* node);
    ~mission_scrollview();
    mission_scrollview(const mission_scrollview&) = delete;
    mission_scrollview& operator=(const mission_scrollview&) = delete;

    // Shows `tab` (1 to 3) with a jump to the top; the tab already shown changes nothing.
    void updateScrollview(int tab);
    void refreshScroll(bool toTop);
    // The claim reply's event: the lists sorted, the shown one redrawn in place.
    void receivedMission();
    void sort();
    // The tap on pooled entry `index` (from 0).
    void claim(size_t index);

    int tab() const { return tab_; }
    std::vector<reward>* displayed() const;
    size_t poolSize() const { return pool_.size(); }
    mission_item* entry(size_t i) const { return i < pool_.size() ? pool_[i].get() : nullptr; }
    std::optional<size_t> tapped() const { return tapped_; }
    engine::ui::ScrollView* scrollView() const { return scroll_; }
    static engine::Vec2 placeOf(size_t i, size_t n);
    static float contentHeight(size_t n);

private:
    void grow(size_t n);

    engine::Node* node_;
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::NodePtr template_;
    int tab_ = 0;
    std::vector<std::unique_ptr<mission_item>> pool_;
    std::optional<size_t> tapped_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app::legacy
