// The activity and mission screens as the software renderer draws them over the game world, the
// sign-in state and the mission list from the development server: the grid's cells, the first
// cell's collected shade over it after a sign-in, the counts, the first recharge's picture, and
// a mission row with its reward icon, each drawn with its own pixels where it stands on screen.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include <cmath>

#include "app/config/ClientConstants.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace picturetest;

using namespace activitytest;

class ActivityPicture : public ActivityRoad {
protected:
    void TearDown() override {
        drawing.stop();
        ActivityRoad::TearDown();
    }
    void drawFromNowOn() { drawing.start(); }
    static int brightness(engine::Color4B c) { return (c.r + c.g + c.b) / 3; }

    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(ActivityPicture, TheGridItsShadeTheCountsAndTheFirstRechargeAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld());
    drawFromNowOn();
    app::UI_Huodong* screen = open("btn_huodong", &ActivityRoad::activity);
    ASSERT_NE(screen, nullptr);
    tap(screen->part("button_qiandao"));
    ASSERT_TRUE(runUntil([&] { return screen->signInView()->cell(1)->shaded(); }));
    closeGains();
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();

    const app::qiandao_view& grid = *screen->signInView();
    for (size_t day : {size_t(2), size_t(9), size_t(10), size_t(28)}) {
        SCOPED_TRACE(day);
        engine::Node* cell = grid.cell(day)->view();
        engine::Node* icon = cell->findByName("Panel_icon")->getChildren().front().get();
        EXPECT_GE(ownShare(f, icon->findByName("icon")), 0.6) << "the reward's icon";
        EXPECT_GT(inkOf(f, cell->findByName("Text_num")), 10) << "the count";
    }
    // The shade darkens the collected cell's frame where it shows beside the icon.
    auto frameCorner = [&](size_t day) {
        engine::Node* frame = grid.cell(day)->view()->findByName("Image_cell");
        return at(f, frame->convertToWorldSpace({6, frame->getContentSize().height - 6}));
    };
    EXPECT_LT(brightness(frameCorner(1)) + 30, brightness(frameCorner(2)));
    EXPECT_GT(inkOf(f, screen->part("Text_leiji")), 40);
    EXPECT_GT(inkOf(f, screen->part("Text_kebuqian")), 5);

    tap(screen->part("tab_2"));
    advance(0.2);
    const engine::FrameImage g = drawing.capture();
    picturetest::expectFrameClear();
    EXPECT_GE(ownShare(g, screen->part("Image_bg")), 0.8) << "the first recharge's picture (the chat aside)";
    EXPECT_GE(ownShare(g, screen->part("tab_2")->findByName("Image_select")), 0.6) << "the tab's mark";
}

TEST_F(ActivityPicture, AMissionRowAndItsRewardAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.social.awakenings = 1; }));
    drawFromNowOn();
    app::UI_Mission* screen = open("btn_renwu", &ActivityRoad::missions);
    ASSERT_NE(screen, nullptr);
    tap(screen->part("tab_2"));
    advance(0.2);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    ASSERT_GE(screen->list()->rowCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::Node* row = screen->list()->row(i)->view();
        EXPECT_GE(ownShare(f, row->findByName("Image_row")), 0.5) << "the row's backdrop beside its texts";
        engine::Node* icon = row->findByName("Panel_reward")->getChildren().front().get();
        EXPECT_GE(ownShare(f, icon->findByName("icon")), 0.6) << "the reward's icon";
        EXPECT_GT(inkOf(f, row->findByName("Text_name")), 40) << "the caption";
    }
    engine::Node* first = screen->list()->row(0)->view(); // mission 1, one awakening of one
    EXPECT_GE(ownShare(f, first->findByName("Image_complete")), 0.3) << "the completed label";
    engine::Node* second = screen->list()->row(1)->view();
    EXPECT_GT(inkOf(f, second->findByName("Text_progress")), 20) << "the progress of mission 2";
}
