#pragma once
// The mission screen's list (`mission_view`) over the layout's "ListView_1", and its rows
// (`mission_item`), each cloned from the row template's "Panel_1". A row shows a record's caption,
// its progress against the target (or the completed label) and the reward's icon and count; a tap
// claims the mission through the mission manager, whose reply takes it out and files its
// follow-ups once for every open screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/models/player/model_missionManager.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

namespace app {

class mission_item {
public:
    // `onTap` runs with the row's mission id after a tap (not a drag).
    mission_item(engine::NodePtr row, std::function<void(int64_t)> onTap);
    engine::Node* view() const { return row_.get(); }
    void fill(const reward& record);
    int64_t missionId() const { return id_; }

private:
    engine::NodePtr row_;
    int64_t id_ = 0;
};

class mission_view {
public:
    mission_view(engine::Node* screenRoot, std::function<void(int64_t)> onTap);
    // Grows or shrinks the rows to the list's length and fills row i with record i.
    void update(const std::vector<reward>& records);
    size_t rowCount() const { return rows_.size(); }
    mission_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }
    engine::ui::ListView* list() const { return list_; }

private:
    engine::ui::ListView* list_ = nullptr;
    engine::NodePtr template_;
    std::function<void(int64_t)> onTap_;
    std::vector<std::unique_ptr<mission_item>> rows_;
};

} // namespace app
