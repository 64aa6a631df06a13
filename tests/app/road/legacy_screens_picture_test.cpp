// The older formation screen, shop and activity screen as the software renderer draws them over
// the game world: the stand cells and the order slots with their labels, the power, the shop's
// rows and counters, and the older activity screen's grid and counts over the live one, each
// drawn with its own pixels where it stands on screen.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_ui_layer.h"
#include "app/views/gameWorld/formation/formationSystem.h"
#include "app/views/gameWorld/huodong/UI_Huodong.h"
#include "app/views/gameWorld/huodong/huodongSystem.h"
#include "app/views/gameWorld/market/UI_Market.h"
#include "app/views/gameWorld/market/marketSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"

namespace {

using namespace picturetest;

class LegacyScreensPicture : public activitytest::ActivityRoad {
protected:
    void TearDown() override {
        drawing.stop();
        ActivityRoad::TearDown();
    }
    OffscreenDrawing drawing;
};

TEST_F(LegacyScreensPicture, TheFormationScreensCellsSlotsAndPowerAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld());
    drawing.start();
    app::dispatchGlobaleEvent("controler_team_ui_layer", "btn_zhenxingTouchEvent");
    advance(1.0);
    app::controler_formation_ui_layer* root = app::FormationSystemInstance()->screen();
    ASSERT_NE(root, nullptr);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    for (int c = 1; c <= 9; ++c) { // the row labels, closed cells too
        SCOPED_TRACE(c);
        EXPECT_GT(inkOf(f, root->cells()->cell(c)->getView()->getChildByName("text_name")), 20);
    }
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        EXPECT_GT(inkOf(f, root->slots()->slot(s)->getView()->getChildByName("name")), 20);
        // An empty slot's ground (the seeded role has no substitutes).
        EXPECT_GT(ownShare(f, root->slots()->slot(s)->getView()->getChildByName("bg")), 0.6);
    }
    EXPECT_GT(inkOf(f, root->getView()->getChildByName("text_zhandouli_value")), 20);
}

TEST_F(LegacyScreensPicture, TheShopsRowsAndCountersAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld());
    drawing.start();
    app::legacy::marketSystem door;
    door.open();
    advance(1.0);
    app::legacy::UI_Market* shop = door.openScreen();
    ASSERT_NE(shop, nullptr);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    for (size_t i : {size_t(0), size_t(1)}) {
        SCOPED_TRACE(i);
        engine::Node* body = shop->list()->row(i)->getResourceNode()->getChildByName("main_node");
        EXPECT_GT(ownShare(f, body->getChildByName("bg")), 0.5) << "the row's ground, the icon and texts over it";
        EXPECT_GT(inkOf(f, body->getChildByName("name")), 20);
    }
    engine::Node* guide = shop->mainLayout()->getChildByName("guide");
    EXPECT_GT(inkOf(f, guide->getChildByName("yuanbao")->getChildByName("count")), 10);
    EXPECT_GT(inkOf(f, guide->getChildByName("yinliang")->getChildByName("count")), 10);
}

TEST_F(LegacyScreensPicture, TheOlderActivityScreenIsDrawnOverTheLiveOne) {
    ASSERT_TRUE(enterGameWorld());
    drawing.start();
    app::legacy::huodongSystem door;
    ASSERT_NE(open("btn_huodong", &ActivityRoad::activity), nullptr);
    app::legacy::UI_Huodong* screen = door.openScreen();
    ASSERT_NE(screen, nullptr);
    advance(0.5);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    const app::legacy::huodong_scrollview& page = *screen->page();
    // Rows 1 to 3 (the grid shows its top; row 4 lies below the fold).
    for (size_t i : {size_t(0), size_t(7), size_t(8), size_t(23)}) {
        SCOPED_TRACE(i);
        EXPECT_GT(inkOf(f, page.cell(i)->getResourceNode()->getChildByName("count")), 10);
    }
    EXPECT_GT(inkOf(f, page.controls()->getChildByName("count1")), 20);
    EXPECT_GT(inkOf(f, page.controls()->getChildByName("count2")), 20);
}

} // namespace
