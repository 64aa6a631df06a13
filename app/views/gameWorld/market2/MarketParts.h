#pragma once
// What the shop's screen, tabs and dialog share: the log tag, the guide's reactions of the shop,
// the placing of the goods and recharge rows in two columns, and a tab's view over its node.
#include <cstddef>
#include <string>

#include "engine/core/Node.h"

namespace engine::ui {
class ScrollView;
}

namespace app::market {

inline constexpr const char* kTag = "market";
inline constexpr const char* kLayout = "ui_instance/market2/market_layer";

// ("newbieguide", "reaction", {"商店", action}).
void guideReaction(const char* action);

// Two columns at 10 and 515 from the left, grid rows 110 apart counted down from the top of the
// content; a list shorter than `leastRows` grid rows is placed as if it had that many, so that it
// starts at the top of the view.
struct RowGrid {
    static constexpr float kLeft = 10, kRight = 515, kPitch = 110, kFoot = 10;
    float leastRows;
    // The content's height for n rows.
    float contentHeight(size_t n) const;
    // The lower-left corner of row i (from 1) of n.
    engine::Vec2 place(size_t i, size_t n) const;
    // Sizes the scroll view's content for n rows.
    void fit(engine::ui::ScrollView* view, size_t n) const;
};

// The yuan price as the recharge rows write it: the shortest form, "0.1元", "36元".
std::string yuanText(double price);

} // namespace app::market
