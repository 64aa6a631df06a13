// The exchange shop's goods as the software renderer draws them, filled by the smelting shop's
// real reply handler: each good's discount badge in its own discount's picture (none at full
// price), the level badge on equipment only, and a fragment good's name with its "碎片". What is
// drawn is read off the frame, each badge through its row's own node.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../backpack/BagPictureFixture.h"
#include "app/public/global_def.h"
#include "app/public/msg_s2c.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/ronglian/UI_Ronglian.h"
#include "app/views/gameWorld/ronglian/ronglian_pages.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

namespace {

using namespace bagtest;
using picturetest::at;
using Field = testsupport::Field;

class ExchangeShopPicture : public BagPictureTest {
protected:
    void SetUp() override {
        BagPictureTest::SetUp();
        ASSERT_TRUE(
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(kRonglianRes) + ".json"));
        layout = loadLayoutNode("ui_instance/ronglian/ronglian_layer");
        ASSERT_NE(layout, nullptr);
        layer(LAYER_ID_POPUP)->addChild(layout);
        engine::Node* page = layout->findByName("chongzhu_view");
        ASSERT_NE(page, nullptr);
        // The exchange page alone in view (the smelting page starts shown over the same place).
        for (const char* other : {"ronglian_view", "chongsheng_view"})
            if (engine::Node* n = layout->findByName(other))
                n->setVisible(false);
        page->setVisible(true);
        view = std::make_unique<chongzhu_view>(page);
    }
    void TearDown() override {
        view.reset();
        if (layout)
            layout->removeFromParent();
        BagPictureTest::TearDown();
    }
    // The open reply with goods {type, id, num, currency, price, discount}.
    static void open(const std::vector<std::array<int64_t, 6>>& goods) {
        std::vector<Field> f = {int64_t(1), TIME_HELPER::serverNow(), int64_t(goods.size())};
        for (const auto& g : goods)
            for (int64_t v : {g[0], g[1], int64_t(0), g[2], g[3], g[4], g[5]})
                f.push_back(v);
        testsupport::deliverLeft(testsupport::written(MSG_MS2C_OPEN_RONGLIAN_SHOP, f));
    }
    // Whether the frame shows, near the left end of the node's box (clear of a text over its middle),
    // the pixel of that sprite frame there (a badge is a flat plate of its colour).
    static bool showsFrameAt(const engine::FrameImage& f, const engine::Node* node, const std::string& frameName) {
        const engine::ResolvedImage img = engine::resolveImage({frameName, engine::TextureResType::PLIST});
        if (!node || !img.texture || img.texture->isPlaceholder())
            return false;
        constexpr float u = 0.15f, v = 0.5f;
        const engine::Color4B want = img.texture->pixelAt(int(img.rect.getMinX() + u * img.rect.size.width),
                                                          int(img.rect.getMinY() + v * img.rect.size.height));
        const engine::Size s = node->getContentSize();
        const engine::Color4B got = at(f, node->convertToWorldSpace({u * s.width, v * s.height}));
        return std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b) <= 12;
    }

    engine::NodePtr layout;
    std::unique_ptr<chongzhu_view> view;
};

engine::Node* own(sale_item& item, const char* name) {
    engine::Node* body = item.view()->getChildByName("main_layout");
    return body ? body->getChildByName(name) : nullptr;
}

} // namespace

TEST_F(ExchangeShopPicture, EachGoodShowsItsOwnDiscountLevelAndName) {
    // An equipment piece at 80 % and one at 10 %, a fragment at full price, an item at half price.
    int fragment = 0;
    for (auto& [id, row] : EquipConfig())
        if (row.name.size() > 6 && row.name.compare(row.name.size() - 6, 6, "碎片") == 0) {
            fragment = id;
            break;
        }
    ASSERT_NE(fragment, 0) << "a fragment template";
    open({{eDT_Equip, 30012, 1, eDT_SmeltValue, 1000, 8},
          {eDT_Equip, 30012, 1, eDT_SmeltValue, 1000, 1},
          {eDT_EquipPiece, fragment, 3, eDT_YuanBao, 100, 10},
          {eDT_Item, 10001, 2, eDT_SmeltValue, 800, 5}});
    view->update();
    ASSERT_EQ(view->items().size(), 8u);
    sale_item &eighty = *view->items()[0], &ten = *view->items()[1], &piece = *view->items()[2],
              &half = *view->items()[3];
    const engine::FrameImage f = draw();
    picturetest::expectFrameClear(layout.get());

    EXPECT_TRUE(showsFrameAt(f, own(eighty, "Image_2"), "ui_image/ronglian/zhe_8.png")) << "80 %";
    EXPECT_TRUE(showsFrameAt(f, own(ten, "Image_2"), "ui_image/ronglian/zhe_1.png")) << "10 %, not 80 %";
    EXPECT_FALSE(own(piece, "Image_2")->isVisible()) << "full price: no badge";
    EXPECT_FALSE(showsFrameAt(f, own(piece, "Image_2"), "ui_image/ronglian/zhe_8.png"));
    EXPECT_TRUE(showsFrameAt(f, own(half, "Image_2"), "ui_image/ronglian/zhe_5.png")) << "50 %";

    EXPECT_TRUE(showsFrameAt(f, own(eighty, "Image_1"), "ui_image/ronglian/level_badge.png"))
        << "equipment shows its level badge";
    EXPECT_FALSE(showsFrameAt(f, own(half, "Image_1"), "ui_image/ronglian/level_badge.png")) << "an item does not";
    EXPECT_GT(picturetest::inkOf(f, own(half, "Text_1")), 5) << "its count";

    auto* name = dynamic_cast<engine::ui::Text*>(own(piece, "Text_3"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), EquipConfig().at(fragment).name) << "the fragment's whole name";
    EXPECT_GT(picturetest::inkOf(f, name), 60) << "drawn";
}
