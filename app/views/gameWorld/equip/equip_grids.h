#pragma once
// Tabs "装备分解" and "装备碎片" of the older equipment screen: the decompose grid, every piece
// with a tick box, sending the ticked pieces in one request; and the fragment grid, each fragment's
// owned count against the count a piece needs (the template's tile_num), with a compose button.
//
// Both make ten rows at creation and more as needed, never destroying one while the screen lives;
// every refresh (display, the equipment add and removal pushes, "refreshfenjie"; the compose
// success for the fragment grid only) takes the list afresh, clears the ticks and jumps to the
// top, also while hidden. Entries fill two columns 445 apart, rows 130 apart from the top.
#include <memory>
#include <string>
#include <vector>

#include "app/models/player/model_equipManager.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class CheckBox;
class ScrollView;
} // namespace engine::ui

namespace app {

inline constexpr const char* kEquipFenjieItemLayout = "ui_instance/equip/equip_fenjie_item";
inline constexpr const char* kEquipFragmentItemLayout = "ui_instance/equip/equip_fragment_item";

class equip_fenjie_item {
public:
    explicit equip_fenjie_item(engine::NodePtr node) : node_(std::move(node)) {}
    void update(const equipment& e);
    void setTicked(bool ticked);
    bool ticked() const;
    engine::Node* getResourceNode() const { return node_.get(); }

private:
    engine::NodePtr node_;
};

class equip_fragment_item {
public:
    explicit equip_fragment_item(engine::NodePtr node) : node_(std::move(node)) {}
    void update(const EquipFragment& f);
    engine::Node* getResourceNode() const { return node_.get(); }

private:
    engine::NodePtr node_;
};

// What the two grids share: the node, the grid area, the row template and the listeners.
class equip_grid_view {
public:
    equip_grid_view(engine::Node* node, const char* owner, const char* rowLayout, float firstX);
    virtual ~equip_grid_view() = default;
    equip_grid_view(const equip_grid_view&) = delete;
    equip_grid_view& operator=(const equip_grid_view&) = delete;

    void display(const std::string& target = {});
    void disable();
    void updateScrollview(bool jumpToTop);
    bool visible() const;
    engine::ui::ScrollView* gridArea() const { return grid_; }
    size_t madeRows() const { return nodes_.size(); }
    engine::Node* rowNode(size_t i) const { return i < nodes_.size() ? nodes_[i].get() : nullptr; }

protected:
    void start(std::vector<GlobalEventConfig> extra);
    virtual size_t takeList() = 0;
    virtual void makeRow(engine::NodePtr node, size_t index) = 0;
    virtual void fill(size_t i) = 0;
    virtual float scrollHeight(size_t n, float layoutRows) const = 0;
    virtual void afterFill() {}

    engine::Node* node_;
    const char* owner_;

private:
    void makeRows(size_t count);

    engine::NodePtr template_;
    engine::ui::ScrollView* grid_ = nullptr;
    float firstX_;
    std::vector<engine::NodePtr> nodes_;
    mainpage::OwnedListeners listeners_;
};

class equip_fenjie_view : public equip_grid_view {
public:
    explicit equip_fenjie_view(engine::Node* node);
    // The decompose request of the ticked pieces, in list order (logged under "网路日志").
    void sendMsg();
    // A tap on row i's "bg" (from 0): flips its tick.
    void tapRow(size_t i);
    const std::vector<int>& ticks() const { return ticks_; }
    const std::vector<std::string>& listGuids() const { return guids_; }
    equip_fenjie_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }

protected:
    size_t takeList() override;
    void makeRow(engine::NodePtr node, size_t index) override;
    void fill(size_t i) override;
    float scrollHeight(size_t n, float layoutRows) const override;
    void afterFill() override;

private:
    std::vector<std::string> guids_;
    std::vector<int> ticks_;
    std::vector<std::unique_ptr<equip_fenjie_item>> rows_;
};

class equip_fragment_view : public equip_grid_view {
public:
    explicit equip_fragment_view(engine::Node* node);
    // The compose request of row i's fragment (from 0).
    void compose(size_t i);
    const std::vector<EquipFragment>& shown() const { return list_; }
    equip_fragment_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }

protected:
    size_t takeList() override;
    void makeRow(engine::NodePtr node, size_t index) override;
    void fill(size_t i) override;
    float scrollHeight(size_t n, float layoutRows) const override;

private:
    std::vector<EquipFragment> list_;
    std::vector<std::unique_ptr<equip_fragment_item>> rows_;
};

} // namespace app
