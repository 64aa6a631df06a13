#pragma once
// The shop's VIP tab (`vip_view`): one row a VIP level from 1 to the highest (never level 0),
// built the first time it is shown and never refilled; each showing scrolls the list over 1 s,
// eased, to the player's level (level 1 at the top, the highest at the bottom). At level 0 the
// list stays where it is; with a single level it stays at its top.
#include <map>
#include <optional>
#include <vector>

#include "app/public/VipConfig.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

namespace app {

class vip_view {
public:
    static constexpr float kScrollSeconds = 1;
    explicit vip_view(engine::Node* node);
    engine::Node* getResourceNode() const { return node_; }
    void update(const std::map<int, VipRow>& table);
    size_t rows() const { return rows_.size(); }
    engine::Node* row(size_t level) const { return level >= 1 && level <= rows_.size() ? rows_[level - 1] : nullptr; }
    // The scroll's percentage for a level among `highest` levels; none when the list stays.
    static std::optional<float> scrollPercent(int64_t level, int highest);

private:
    engine::Node* node_;
    engine::ui::ListView* list_ = nullptr;
    engine::NodePtr template_;
    std::vector<engine::Node*> rows_;
};

} // namespace app
