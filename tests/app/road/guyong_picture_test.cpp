// The hiring, rankings and peerage screens as the software renderer draws them over the game
// world: the texts the player reads (the hireling rows' names, prices and countdowns, the own
// hire's countdown, the board's rows and the own place, the peerage's experience, requirement and
// silver) each drawn with ink of its own where it stands, not covered by the main page's chat.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include "app/config/ClientConstants.h"
#include "app/net/ArenaMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/guyong/controler_guyong_main_node.h"
#include "app/views/gameWorld/guyong/controler_guyong_system_main_layer.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"
#include "app/views/gameWorld/guyong/yongjun_list/controler_yongjun_list_main_node.h"
#include "app/views/gameWorld/juewei/UI_Juewei.h"
#include "app/views/gameWorld/juewei/jueweiSystem.h"
#include "app/views/gameWorld/ranking/UI_Ranking.h"
#include "app/views/gameWorld/ranking/rankingSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "server/HeroRoutes.h"

namespace {

using namespace activitytest;
namespace mw = app::msgwire;

// Each test takes a frame from the off-screen drawing and asks inkOf for the label's ink. A label
// that is missing, blank or covered by one flat colour scores low and fails its threshold.
class GuyongPicture : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        // The test answers the rank request itself, so the board's rows are the same in each run.
        // The asked type is sent back unchanged.
        server.route(app::MSG_C2MS_GET_RANK, [](devserver::Session& s, engine::CRecvMsg& msg) {
            mw::C2MS_GetRank ask;
            // A request that does not decode gets no reply.
            if (!mw::decode(msg, ask))
                return;
            mw::MS2C_RankRe board;
            board.type = ask.type;
            // Row 1 carries 59, 1, 89999 and 1000; row 25 carries 35, 1, 89975 and 25000. The rows
            // differ from each other and none holds a zero.
            for (int i = 1; i <= 25; ++i)
                board.entries.push_back({"玩家" + std::to_string(i), 60 - i, 1, 90000 - i, 1000 * i});
            s.send(mw::encode(app::MSG_MS2C_RANK_RE, board));
        });
    }
    void TearDown() override {
        drawing.stop();
        ActivityRoad::TearDown();
    }
    // Called once the game world is entered. TearDown stops the drawing even when an assertion
    // ended the test before this ran.
    void drawFromNowOn() { drawing.start(); }
    // World points count up from the bottom, frame rows count down from the top, so y is flipped
    // after scaling. With a scale of 2 and a frame 1280 high, world (100, 200) reads pixel (200,
    // 880).
    engine::Color4B at(const engine::FrameImage& f, engine::Vec2 world) const {
        const float s = engine::Director::getInstance()->getContentScale();
        return f.at(int(world.x * s), int(float(f.height) - world.y * s));
    }
    // Pixels of a text's box that differ from the colour at its box's corner (its glyphs' ink).
    int inkOf(const engine::FrameImage& f, engine::Node* label) const {
        // A missing label is recorded as a failure and scores 0, so the test goes on to check the
        // remaining labels.
        if (!label) {
            ADD_FAILURE() << "no label";
            return 0;
        }
        const engine::Size size = label->getContentSize();
        // The corner must be free of glyphs: its colour stands for the background of the whole
        // box.
        const engine::Color4B ground = at(f, label->convertToWorldSpace({0, 0}));
        int ink = 0;
        // Steps are one unit of the label's own space, converted to world each time, so scaling by
        // parent nodes is respected. A 60 by 20 box gives 1200 samples at whatever content scale.
        for (float x = 0; x < size.width; x += 1)
            for (float y = 0; y < size.height; y += 1) {
                const engine::Color4B c = at(f, label->convertToWorldSpace({x, y}));
                // The comparison adds 1 or 0. Channel differences of 40, 30 and 20 sum to 90 and
                // do not count; one more does. This keeps faint shading out of the ink.
                ink += std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 90;
            }
        return ink;
    }
    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(GuyongPicture, TheHirelingRowsAndTheOwnHireAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.gold = 100000; }));
    drawFromNowOn();
    ASSERT_TRUE(engine::tapNodeByName("btn_guyong"));
    // The root is dereferenced below, so the test must end here if the screen never appears.
    ASSERT_TRUE(runUntil([] { return app::guyongSystem::getInstance()->root() != nullptr; }));
    advance(1.0);
    app::controler_guyong_system_main_layer* root = app::guyongSystem::getInstance()->root();
    tap(root->tabs()->tab(2));
    ASSERT_TRUE(runUntil([&] { return !root->listPanel()->heroList()->rows().empty(); }));
    advance(1.5);
    // The frame is a still, while inkOf reads positions from the live nodes. Nothing may advance
    // the clock between a capture and its last check, or the boxes no longer match the picture.
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    const auto rows = root->listPanel()->heroList()->rows();
    // A fatal check, because rows[2] is indexed further down.
    ASSERT_EQ(rows.size(), size_t(devserver::kHireRobots));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        for (const char* name : {"pn_value", "text_sj_Value", "text_stateInfo", "als_lvValue"})
            EXPECT_GT(inkOf(f, rows[i]->findByName(name)), 20) << name;
        EXPECT_GT(inkOf(f, rows[i]->findByName("btn_gy")), 20) << "the hire button";
    }
    EXPECT_GT(inkOf(f, root->listPanel()->getView()->findByName("text_pageValue")), 10);

    // The never-hired robot hired; the own panel shows it with its countdown.
    tap(rows[2]->findByName("btn_gy"));
    // The hire counts as done once the player's own data names a hireling; only then is the own
    // tab opened.
    ASSERT_TRUE(runUntil([] { return !app::MAIN_PLAYER().getBaseAttr().getGuYongID().empty(); }));
    advance(0.5);
    tap(root->tabs()->tab(1));
    ASSERT_TRUE(runUntil([&] { return root->ownPanel()->hired(); }));
    advance(1.5);
    // A second frame is needed, since the first still shows the list.
    const engine::FrameImage g = drawing.capture();
    picturetest::expectFrameClear();
    engine::Node* own = root->ownPanel()->getView();
    for (const char* name :
         {"pn_value", "text_bh_time", "text_bh_time_value", "text_sj_value", "text_gy_time_value", "text_jyValue"})
        EXPECT_GT(inkOf(g, own->findByName(name)), 20) << name;
    EXPECT_GT(inkOf(g, own->findByName("btn_lqsy")), 20);
}

TEST_F(GuyongPicture, TheBoardsRowsAndOwnPlaceAndThePeerageTextsAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.title = 1;
        r.titleExp = 20;
    }));
    drawFromNowOn();
    app::dispatchGlobaleEvent("controler_mainpage_zhanyi2_layer", "zhanyi_touched");
    ASSERT_TRUE(runUntil([] {
        // The screen pointer is null until the board opens, so it is tested before its list.
        auto* s = app::rankingSystem::getInstance()->openScreen();
        return s && s->list()->isVisible();
    }));
    advance(1.0);
    app::UI_Ranking* board = app::rankingSystem::getInstance()->openScreen();
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    const auto items = board->list()->list()->getItems();
    // Ten items are expected although the reply holds 25 rows.
    ASSERT_EQ(items.size(), 10u);
    for (size_t i = 0; i < 7; ++i) { // the rows the list shows before it is scrolled
        SCOPED_TRACE(i);
        EXPECT_GT(inkOf(f, items[i]->findByName("ranking")), 10);
        EXPECT_GT(inkOf(f, items[i]->findByName("pn_value")), 20);
        EXPECT_GT(inkOf(f, items[i]->findByName("text_powerValue")), 20);
    }
    for (const char* name : {"infotext_0", "infotext", "text_pageValue"})
        EXPECT_GT(inkOf(f, board->part(name)), 20) << name;
    // The board is closed and given time to go, so that it cannot cover the peerage in the next
    // frame.
    tap(board->part("btn_close"));
    advance(0.5);

    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "juewei_touched");
    ASSERT_TRUE(runUntil([] { return app::jueweiSystemOfRegistry()->openScreen() != nullptr; }));
    advance(0.5);
    app::UI_Juewei* peerage = app::jueweiSystemOfRegistry()->openScreen();
    const engine::FrameImage g = drawing.capture();
    picturetest::expectFrameClear();
    for (const char* name :
         {"Text_8_0_0", "Text_8_0_0_0", "Text_8_0_0_1", "Text_8_0_0_1_0", "Text_8_0_2_0", "Text_8_0_2_0_2"})
        EXPECT_GT(inkOf(g, peerage->part(name)), 20) << name;
    EXPECT_GT(inkOf(g, peerage->part("Button_1")), 20);
}
