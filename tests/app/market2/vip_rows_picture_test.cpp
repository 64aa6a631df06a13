// The shop's VIP rows as the software renderer draws them: each row in view holds its whole
// privilege text, its last line drawn inside the row and not under the next one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../backpack/BagPictureFixture.h"
#include "app/models/player/model_user.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/market2/vip_view.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using namespace bagtest;
using picturetest::at;

class VipRowsPicture : public BagPictureTest {
protected:
    // The pixels of a band of a text's box, from `bottom` to `top` (its own space), that differ from
    // `ground` (the ink of the glyphs there).
    static int inkInBand(const engine::FrameImage& f, const engine::Node* text, float bottom, float top,
                         engine::Color4B ground) {
        int ink = 0;
        for (float x = 0; x < text->getContentSize().width; x += 1)
            for (float y = bottom; y < top; y += 1) {
                const engine::Color4B c = at(f, text->convertToWorldSpace({x, y}));
                ink += std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 90;
            }
        return ink;
    }
};

} // namespace

TEST_F(VipRowsPicture, EachRowHoldsItsLastPrivilegeLine) {
    MAIN_PLAYER().getBaseAttr()._vipLv = 0; // the list stays at its top
    auto shop = std::make_shared<UI_Market>();
    layer(LAYER_ID_POPUP)->addChild(shop);
    shop->updateDisplay(UI_Market::kVip);
    shop->updateButton(UI_Market::kVip);
    shop->popOut();
    settle(1.0);
    auto* list = shop->getResourceNode()->findByNameAs<engine::ui::ScrollView>("list_vip");
    ASSERT_NE(list, nullptr);
    const engine::FrameImage f = draw();
    picturetest::expectFrameClear(shop.get());
    const float listBottom = list->convertToWorldSpace({0, 0}).y;
    const float listTop = list->convertToWorldSpace({0, list->getContentSize().height}).y;
    size_t checked = 0;
    for (size_t level = 1; level <= shop->vip()->rows(); ++level) {
        engine::Node* row = shop->vip()->row(level);
        const float bottom = row->convertToWorldSpace({0, 0}).y;
        auto* info = row->findByNameAs<engine::ui::Text>("text_info");
        ASSERT_NE(info, nullptr);
        // The last line with words (the text may end in a line break).
        const std::vector<engine::ui::TextLine> all = info->getLines();
        size_t lines = all.size();
        while (lines > 0 && all[lines - 1].text.find_first_not_of(" \t\r") == std::string::npos)
            --lines;
        ASSERT_GE(lines, 2u) << "a privilege list";
        // That line's band: the text stands from its box's top down.
        const float h = info->getContentSize().height, lh = info->getLineHeight();
        const float bandBottom = h - float(lines) * lh, bandTop = h - float(lines - 1) * lh;
        const float worldBottom = info->convertToWorldSpace({0, bandBottom}).y;
        const float worldTop = info->convertToWorldSpace({0, bandTop}).y;
        if (worldBottom < listBottom || worldTop > listTop)
            continue; // that line is scrolled out of the list's view
        SCOPED_TRACE(level);
        ++checked;
        EXPECT_GE(worldBottom, bottom - 0.5f) << "the last line lies inside its row";
        const engine::Color4B ground = at(f, row->convertToWorldSpace({4, 4}));
        EXPECT_GT(inkInBand(f, info, std::max(bandBottom, 0.f), bandTop, ground), 40)
            << "the last line is drawn, not hidden under the next row";
        EXPECT_LT(worldTop, row->convertToWorldSpace({0, row->getContentSize().height}).y);
    }
    EXPECT_GE(checked, 2u) << "rows whose last line is in the list's view";
}
