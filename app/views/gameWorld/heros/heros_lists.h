#pragma once
// The three list areas of the older hero screen, each over a node of the screen's layout and each
// hidden on ("heros_ctrl", "disableAll"):
//
// - the owned-hero list (`heros_conventional_view`): the hero manager's heroes in its map order,
//   filtered by one of five faction boxes (5: all), rows made as needed and reused, and the detail
//   panel of the shown tab for the viewed hero. The viewed hero (a GUID) survives tab switches; a
//   GUID handed to `display` is viewed only when none is yet, and its hero is moved to the front
//   of the rows when it passes the filter. ("heros_ctrl", "upgrade") reloads the heroes, refills
//   the rows and redraws the panel for the panel's own hero.
// - the fragment list (`heros_fragments_view`): two entries a row, the merge button hidden for a
//   hero type already owned, the to-soul button always; redrawn on ("model_heroManager", "hecheng").
// - the atlas (`heros_atlas`): the hero manager's atlas of one faction, five entries a row.
#include <memory>
#include <string>
#include <vector>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
class CheckBox;
} // namespace engine::ui

namespace app {

class hero;
class hero_panel;
struct FragmentEntry;
struct HeroRow;

inline constexpr const char* kHeroItemLayout = "ui_instance/heros/heros_item_node";
inline constexpr const char* kHeroFragmentItemLayout = "ui_instance/heros/heros_fragments_item_node";
inline constexpr const char* kHeroAtlasItemLayout = "ui_instance/heros/heros_view/heros_atlas_item";
inline constexpr const char* kHeroAvatarImage = "ui_image/heros/avatar/heroicon3_big.png";

class heros_item_node {
public:
    explicit heros_item_node(engine::NodePtr node) : node_(std::move(node)) {}
    void update(const hero& h);
    engine::Node* node() const { return node_.get(); }

private:
    engine::NodePtr node_;
};

class heros_conventional_view {
public:
    explicit heros_conventional_view(engine::Node* node);
    heros_conventional_view(const heros_conventional_view&) = delete;
    heros_conventional_view& operator=(const heros_conventional_view&) = delete;

    void display(const std::string& target, const std::string& guid = "");
    void disable();
    // A tap on faction box k (1 to 5); a selected box ignores it.
    void selectCountry(int k);
    // A tap on row i (from 0).
    void tapRow(size_t i);
    void onUpgrade();

    bool visible() const;
    int country() const { return country_; }
    const std::string& target() const { return target_; }
    const std::string& viewed() const { return viewed_; }
    // The GUIDs the rows show, in row order.
    const std::vector<std::string>& filtered() const { return filtered_; }
    size_t madeRows() const { return rows_.size(); }
    engine::Node* rowNode(size_t i) const { return i < rows_.size() ? rows_[i]->node() : nullptr; }
    hero_panel* panel() const { return panel_.get(); }
    engine::ui::ScrollView* listArea() const { return list_; }
    engine::ui::ScrollView* panelArea() const { return detail_; }
    engine::ui::CheckBox* box(int k) const { return k >= 1 && k <= 5 ? boxes_[size_t(k - 1)] : nullptr; }

private:
    void readHeroes();
    void filter();
    void layOut();
    void rebuildPanel();

    engine::Node* node_;
    engine::NodePtr template_;
    engine::ui::ScrollView* list_ = nullptr;
    engine::ui::ScrollView* detail_ = nullptr;
    std::vector<engine::ui::CheckBox*> boxes_ = std::vector<engine::ui::CheckBox*>(5, nullptr);
    int country_ = 1;
    std::string target_;
    std::string viewed_;
    std::vector<std::string> owned_, filtered_;
    std::vector<std::unique_ptr<heros_item_node>> rows_;
    std::shared_ptr<hero_panel> panel_;
    mainpage::OwnedListeners listeners_;
};

class heros_fragments_item_node {
public:
    explicit heros_fragments_item_node(engine::NodePtr node) : node_(std::move(node)) {}
    void update(const FragmentEntry& f);
    engine::Node* node() const { return node_.get(); }

private:
    engine::NodePtr node_;
};

class heros_fragments_view {
public:
    explicit heros_fragments_view(engine::Node* node);
    heros_fragments_view(const heros_fragments_view&) = delete;
    heros_fragments_view& operator=(const heros_fragments_view&) = delete;

    void display();
    void disable();
    bool visible() const;
    // Entry i's (from 0) merge and to-soul requests.
    void merge(size_t i);
    void toSoul(size_t i);
    const std::vector<FragmentEntry>& entries() const { return entries_; }
    size_t madeRows() const { return rows_.size(); }
    engine::Node* rowNode(size_t i) const { return i < rows_.size() ? rows_[i]->node() : nullptr; }
    engine::ui::ScrollView* area() const { return scroll_; }
    // How many times the list was drawn.
    int draws() const { return draws_; }

private:
    void draw(bool jumpToTop);

    engine::Node* node_;
    engine::NodePtr template_;
    engine::ui::ScrollView* scroll_ = nullptr;
    std::vector<FragmentEntry> entries_;
    std::vector<std::unique_ptr<heros_fragments_item_node>> rows_;
    int draws_ = 0;
    mainpage::OwnedListeners listeners_;
};

// One atlas entry, over its own layout; its portrait (`hero_avatar`) is the node "icon".
class heros_atlas_item : public ViewBase {
public:
    heros_atlas_item();
    std::string_view typeName() const override { return "heros_atlas_item"; }
    void update(const HeroRow& row);
};

class heros_atlas {
public:
    explicit heros_atlas(engine::Node* node);
    heros_atlas(const heros_atlas&) = delete;
    heros_atlas& operator=(const heros_atlas&) = delete;

    void display();
    void disable();
    bool visible() const;
    // Draws faction k (1 to 4), also when it is the one shown.
    void updateScroll(int k);
    int shownCountry() const { return country_; }
    const std::vector<std::shared_ptr<heros_atlas_item>>& items() const { return items_; }
    engine::ui::ScrollView* area() const { return scroll_; }

private:
    engine::Node* node_;
    engine::Node* body_ = nullptr;
    engine::ui::ScrollView* scroll_ = nullptr;
    int country_ = 0;
    std::vector<std::shared_ptr<heros_atlas_item>> items_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
