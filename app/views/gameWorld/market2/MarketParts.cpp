/*
 * Places rows in two columns for the shop's lists, writes yuan prices and sends the shop's guide
 * reactions.
 */
#include "app/views/gameWorld/market2/MarketParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/commonLib/GlobalEvent.h"
#include "engine/ui/ScrollView.h"

namespace app::market {

void guideReaction(const char* action) {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"商店", action}));
}

float RowGrid::contentHeight(size_t n) const {
    // Five rows need three grid rows; with leastRows 3.6 the height is 110 * 3.6 + 10 = 406.
    const float rows = std::max(float(std::ceil(double(n) / 2)), leastRows);
    return kPitch * rows + kFoot;
}

engine::Vec2 RowGrid::place(size_t i, size_t n) const {
    const float column = (i - 1) % 2 == 0 ? kLeft : kRight;
    const float gridRow = float((i + 1) / 2);
    // In that list, row 3 is in grid row 2 at y 406 - 220 = 186.
    return {column, contentHeight(n) - kPitch * gridRow};
}

void RowGrid::fit(engine::ui::ScrollView* view, size_t n) const {
    if (!view)
        return;
    view->setInnerContainerSize({view->getContentSize().width, contentHeight(n)});
}

std::string yuanText(double price) {
    char out[32];
    std::snprintf(out, sizeof out, "%g元", price);
    return out;
}

} // namespace app::market
