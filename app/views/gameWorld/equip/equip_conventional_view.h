#pragma once
// The list of the older equipment screen's first three tabs: every piece of the equipment manager
// in its order, one row each (rows are made as needed and reused, never destroyed while the
// screen lives), and the detail area holding the shown tab's panel for one piece.
//
// Rows keep the GUIDs of the list taken at the last showing; a row whose piece has left the
// manager since is hidden at the next fill (a redraw after "shengjiORactive" included), and a tap
// on it shows the tab's panel without a record.
#include <memory>
#include <string>
#include <vector>

#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app {

class equip_panel;
class equipment;

inline constexpr const char* kEquipItemLayout = "ui_instance/equip/equip_item";

class equip_item {
public:
    explicit equip_item(engine::NodePtr node);
    void update(const equipment& e);
    engine::Node* getResourceNode() const { return node_.get(); }
    engine::NodePtr shared() const { return node_; }

private:
    engine::NodePtr node_;
};

class equip_conventional_view {
public:
    explicit equip_conventional_view(engine::Node* node);
    equip_conventional_view(const equip_conventional_view&) = delete;
    equip_conventional_view& operator=(const equip_conventional_view&) = delete;

    // Shows the list for tab `target`: the list taken afresh, rows laid out (the list area jumps to
    // its top when asked), the panel of the given held GUID, else of the first piece, else none.
    void display(const std::string& target, bool jumpToTop, const std::string& guid);
    void disable();
    // A fresh panel of the shown tab for `guid` ("" or unheld: the panel without a record).
    void updateScrollview(const std::string& guid);
    // Fills every row again from its piece ("shengjiORactive").
    void upgradeOrActive();

    bool visible() const;
    const std::string& shownTab() const { return tab_; }
    const std::vector<std::string>& listGuids() const { return guids_; }
    size_t madeRows() const { return rows_.size(); }
    equip_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
    equip_panel* panel() const { return panel_.get(); }
    engine::ui::ScrollView* listArea() const { return list_; }
    engine::ui::ScrollView* detailArea() const { return detail_; }
    // A tap on row i (from 0), as a touch accepted by the tap test gives it.
    void tapRow(size_t i);

private:
    void layOut(bool jumpToTop);
    void fillRows();

    engine::Node* node_;
    engine::NodePtr template_;
    engine::ui::ScrollView* list_ = nullptr;
    engine::ui::ScrollView* detail_ = nullptr;
    std::string tab_;
    std::vector<std::string> guids_;
    std::vector<std::unique_ptr<equip_item>> rows_;
    std::shared_ptr<equip_panel> panel_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
