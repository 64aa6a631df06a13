// What the bag and its equipment dialog show of their states, as the software renderer draws them:
// the chosen tab apart from the others, a ticked lock apart from an unticked one, the silver and
// the yuanbao price icons apart, and a red piece's icon and "+N" readable through its glow.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BagPictureFixture.h"
#include "app/views/dialogs/EquipDialog.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/ui_templeate/icons.h"

namespace {

using namespace bagtest;
using picturetest::apart;
using picturetest::at;

class BagPicture : public bagtest::BagPictureTest {};

} // namespace

// The bag opens on its equipment tab: that tab is drawn apart from the other two, which look
// alike; choosing the item tab moves the difference there.
TEST_F(BagPicture, TheChosenTabStandsApartFromTheOthers) {
    auto bag = std::make_shared<UI_Backpack>();
    layer(LAYER_ID_POPUP)->addChild(bag);
    bag->popOut();
    settle(1.0);
    engine::Node* root = bag->getResourceNode();
    engine::Node *equip = root->findByName("tab_zhuangbei"), *goods = root->findByName("tab_daoju"),
                 *fragments = root->findByName("tab_shenqi");
    engine::FrameImage f = draw();
    picturetest::expectFrameClear(bag.get());
    EXPECT_GT(apart(f, equip, goods), 40) << "the chosen equipment tab against the item tab";
    EXPECT_LT(apart(f, goods, fragments), 25) << "two tabs not chosen look alike";
    tap(goods);
    f = draw();
    ASSERT_EQ(bag->mode(), UI_Backpack::kGoods);
    picturetest::expectFrameClear(bag.get());
    EXPECT_GT(apart(f, goods, equip), 40) << "the chosen item tab against the equipment tab";
    EXPECT_LT(apart(f, equip, fragments), 25);
}

// The wash view of a piece with three rows, row 2 locked: its lock box is drawn apart from row 1's;
// the wash price's silver icon apart from the advanced wash's yuanbao icon.
TEST_F(BagPicture, ALockedWashRowAndTheTwoCurrenciesAreDrawnApart) {
    const equipment* piece = addPiece("{bag-picture-wash}", 10011, 0, {10, 20, 30, 0, 0});
    UIManager::createEquipDialog(piece, Value(false));
    settle();
    auto* d = newest<backpack_equip_dialog>("backpack_equip_dialog");
    ASSERT_NE(d, nullptr);
    tap(d->layoutNode("panel_ctrl_main")->findByName("button_xilian"));
    ASSERT_EQ(d->view(), backpack_equip_dialog::View::Wash);
    engine::Node* rows = d->layoutNode("panel_attr_wash");
    tap(rows->findByName("checkbox_lock2"));
    ASSERT_EQ(d->lockedRows(), (std::vector<int64_t>{2}));
    const engine::FrameImage f = draw();
    picturetest::expectFrameClear(d);
    EXPECT_GT(apart(f, rows->findByName("checkbox_lock2"), rows->findByName("checkbox_lock1")), 40)
        << "the locked row's box against the open one";
    EXPECT_LT(apart(f, rows->findByName("checkbox_lock3"), rows->findByName("checkbox_lock1")), 10)
        << "two open rows look alike";
    engine::Node* wash = d->layoutNode("panel_ctrl_wash");
    EXPECT_GT(apart(f, wash->findByName("text_wash_price_currency"), wash->findByName("text_adv_price_currency")), 60)
        << "silver against yuanbao";
}

// A red piece (quality 6) strengthened to +3: its icon shows its own pixels and its "+3" its ink
// through the glow, and the glow's ring is drawn round the icon.
TEST_F(BagPicture, ARedPiecesIconAndLevelShowThroughItsGlow) {
    const int red = templateOf(6);
    ASSERT_NE(red, 0);
    const equipment* piece = addPiece("{bag-picture-red}", red, 3);
    UIManager::createEquipDialog(piece, Value(false));
    settle();
    auto* d = newest<backpack_equip_dialog>("backpack_equip_dialog");
    ASSERT_NE(d, nullptr);
    engine::Node* holder = d->layoutNode("icon");
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->getChildren().empty());
    engine::Node* icon = holder->getChildren().front().get();
    engine::Node* glow = icon->findByName(kEquipEffectName);
    ASSERT_NE(glow, nullptr) << "a red piece has its glow";
    const engine::FrameImage f = draw();
    picturetest::expectFrameClear(d);
    EXPECT_GE(picturetest::ownShare(f, icon->findByName("icon")), 0.8) << "the piece's picture";
    engine::Node* level = icon->findByName("count_0");
    ASSERT_TRUE(level && level->isVisible());
    EXPECT_GT(picturetest::inkOf(f, level), 10) << "its +3";
    // The ring: the middle of the glow box's top edge, a pixel inside, in the ring's light orange.
    const engine::Size box = glow->getContentSize();
    const engine::Color4B ring = at(f, glow->convertToWorldSpace({box.width / 2, box.height - 1.5f}));
    EXPECT_GT(ring.r, 230);
    EXPECT_GT(ring.g, 200);
    EXPECT_LT(ring.b, 140);
}
