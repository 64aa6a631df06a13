// The limited-purchase market and the welfare screen as the software renderer draws them over the
// game world, the list and the VIP grade from the development server: the market's goods with
// their icons, names, stock and prices; the welfare screen's gift rows with their icons, names and
// prices, the bought mark of a pack bought, and the monthly cards' days and buttons; each drawn
// with its own pixels where it stands on screen, and a world-chat line drawn clear of the rows.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include <cmath>
#include <tuple>

#include "app/config/ClientConstants.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/fuli/UI_Fuli.h"
#include "app/views/gameWorld/fuli/fuliSystem.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_chat_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/shiji/UI_Shiji.h"
#include "app/views/gameWorld/shiji/shijiSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "server/WelfareRoutes.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

namespace {

using namespace picturetest;

using namespace activitytest;

// Fixture for pictures of the two screens. It builds the welfare routes on the base's server
// before a test enters the game world, and each test starts the drawing itself once the screens it
// wants to draw are due. The checks then read one captured frame together with the live nodes, so
// a node has to stand where it stood at the capture while it is being checked.
class WelfarePicture : public ActivityRoad {
protected:
    // The order matters: the drawing ends first, then the server stops so that no request can
    // reach the routes once they are released, and the base, whose server and login game the
    // routes were built on, goes last.
    void TearDown() override {
        drawing.stop();
        server.stop();
        welfare.reset();
        ActivityRoad::TearDown();
    }
    void SetUp() override {
        ActivityRoad::SetUp();
        // 20,000 whole days plus 11 hours, 1,728,039,600 seconds: a fixed time of day, well away
        // from midnight, so a run does not depend on the real date.
        serverClock = 20'000LL * 86400 + 11 * 3600;
        devserver::WelfareOptions options;
        options.limitedPurchase = true;
        // Built after the base's SetUp because it dereferences loginGame, and with the options
        // already filled in.
        welfare = std::make_unique<devserver::WelfareRoutes>(server, *loginGame, options);
    }
    // Asks the system afresh on each call and gives null while there is no system or no open
    // screen, so the tests can wait on it for the opening as well as for the closing.
    static app::UI_Shiji* market() {
        app::shijiSystem* s = app::shijiSystemInstance();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Fuli* welfareScreen() {
        app::fuliSystem* s = app::fuliSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    std::unique_ptr<devserver::WelfareRoutes> welfare;
    void drawFromNowOn() { drawing.start(); }
    static int brightness(engine::Color4B c) { return (c.r + c.g + c.b) / 3; }
    // Two opposite corners are converted and then sorted, so a mirrored node still gives a
    // positive size: corners (300, 80) and (100, 20) become {100, 20, 200, 60}. With only two
    // corners taken, the node must not be rotated.
    static engine::Rect worldBox(const engine::Node* n) {
        const engine::Vec2 a = n->convertToWorldSpace({0, 0});
        const engine::Vec2 b = n->convertToWorldSpace({n->getContentSize().width, n->getContentSize().height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(WelfarePicture, TheMarketsGoodsAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.yuanBao = 5000; }));
    drawFromNowOn();
    // Nothing is tapped here: after the login the market comes up by itself.
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    app::shiji_scrollview* list = market()->listView();
    // Stops the test before the loop below indexes items 0 to 7 of a shorter list.
    ASSERT_GE(list->itemCount(), 8u);
    for (size_t i = 0; i < 8; ++i) { // the four rows in view
        SCOPED_TRACE(i + 1);
        engine::Node* item = list->item(i)->view();
        // A lower bar than the icon's 0.6, since the item's own texts and icon cover part of the
        // backdrop.
        EXPECT_GE(ownShare(f, item->findByName("Image_bg")), 0.3) << "the goods' backdrop beside its texts";
        engine::Node* icon = item->findByName("Panel_icon")->getChildren().front().get();
        EXPECT_GE(ownShare(f, icon->findByName("icon")), 0.6) << "the goods' icon";
        EXPECT_GT(inkOf(f, item->findByName("Text_name")), 40) << "its name";
        EXPECT_GT(inkOf(f, item->findByName("Text_count")), 10) << "its stock";
        EXPECT_GT(inkOf(f, item->findByName("Text_price2")), 5) << "its sale price";
    }
    EXPECT_GT(inkOf(f, market()->part("Text_yuanbao")), 10) << "the top bar's yuanbao";
}

TEST_F(WelfarePicture, TheGiftRowsAndTheCardsAreDrawnUncovered) {
    // Grade and yuanbao are given before the login, for the purchase of pack 1 further down.
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.idle.vip = 2;
        r.yuanBao = 100000;
    }));
    ASSERT_TRUE(runUntil([] { return market() != nullptr; }));
    advance(1.0);
    // The market that opened by itself has to go first, as the welfare button is on the page
    // beneath it.
    tap(market()->part("button_exit"));
    ASSERT_TRUE(runUntil([] { return market() == nullptr; }));
    drawFromNowOn();
    app::UI_Fuli* screen = open("btn_fuli", &WelfarePicture::welfareScreen);
    ASSERT_NE(screen, nullptr);
    tap(screen->vipView()->row(1)->part("button_buy"));
    // The mark turning visible is the sign that the purchase has gone through.
    ASSERT_TRUE(runUntil([&] { return screen->vipView()->row(1)->part("Image_bought")->isVisible(); }));
    advance(1.0);
    // Closes popups until none is found, as one left open would cover the rows in the capture. The
    // half second lets a closed one leave before the next look.
    while (app::GameDialog* popup = onNotice("goods_get")) {
        tap(popup->layoutNode("button_exit"));
        advance(0.5);
    }
    // A world-chat line, as the server's broadcast brings it: the closed chat shows it in its band.
    testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_SEND_WORLD_CHAT, {2, "甘宁", 3, "锦帆贼来也"}));
    advance(0.2);
    app::controler_mainpage_chat_node* chat = app::MainPageSystemInstance()->topLayer()->chat.get();
    ASSERT_TRUE(chat && !chat->isOpen());
    // Exactly one child, so front() below is surely the line just delivered.
    ASSERT_EQ(chat->newestHolder()->getChildrenCount(), 1u);
    engine::Node* line = chat->newestHolder()->getChildren().front().get();
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    EXPECT_GT(inkOf(f, chat->newestHolder()), 40) << "the chat line is drawn";
    // The line's box, cut to its holder where the holder clips, lies clear of the rows' list.
    engine::Rect drawn = worldBox(line);
    // A line can be longer than its holder, and only the part inside is drawn. The overlap runs
    // from the larger minimum to the smaller maximum: a line from x 100 to 700 in a band from 150
    // to 500 leaves 150 to 500. The max with 0 keeps the size from going negative when they do not
    // meet.
    if (auto* clip = dynamic_cast<engine::ui::Layout*>(chat->newestHolder()); clip && clip->isClippingEnabled()) {
        const engine::Rect band = worldBox(clip);
        const float x0 = std::max(drawn.getMinX(), band.getMinX()), y0 = std::max(drawn.getMinY(), band.getMinY());
        const float x1 = std::min(drawn.getMaxX(), band.getMaxX()), y1 = std::min(drawn.getMaxY(), band.getMaxY());
        drawn = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    const engine::Rect rows = worldBox(screen->vipView()->list());
    // Strict comparisons, so boxes that merely share an edge do not count as overlapping.
    const bool over = drawn.getMaxX() > rows.getMinX() && rows.getMaxX() > drawn.getMinX() &&
                      drawn.getMaxY() > rows.getMinY() && rows.getMaxY() > drawn.getMinY();
    EXPECT_FALSE(over) << "the chat line (" << drawn.getMinX() << ", " << drawn.getMinY() << ", " << drawn.getMaxX()
                       << ", " << drawn.getMaxY() << ") over the rows (" << rows.getMinX() << ", " << rows.getMinY()
                       << ", " << rows.getMaxX() << ", " << rows.getMaxY() << ")";
    // Rows are numbered from 1 here, unlike the market's items. These checks use frame f and so
    // must come before the tab is changed.
    for (size_t level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        app::fuli_item* row = screen->vipView()->row(level);
        engine::Node* icon = row->part("Panel_icon")->getChildren().front().get();
        EXPECT_GE(ownShare(f, icon->findByName("icon")), 0.6) << "the pack's icon";
        EXPECT_GT(inkOf(f, row->part("Text_name")), 40) << "its name";
        EXPECT_GT(inkOf(f, row->part("Text_price1")), 5) << "its price";
        EXPECT_GT(inkOf(f, row->part("Text_price2")), 5) << "its second price";
        // Each number under its caption: price1 is what the pack costs, price2 what it is worth.
        for (const auto& [caption, number, says] : {std::tuple{"Text_price1_caption", "Text_price1", "价格:"},
                                                    {"Text_price2_caption", "Text_price2", "价值:"}}) {
            auto* label = dynamic_cast<engine::ui::Text*>(row->part(caption));
            ASSERT_NE(label, nullptr) << caption;
            EXPECT_EQ(label->getString(), says);
            // The string alone would match even if the label were covered, hence the count of its
            // pixels too.
            EXPECT_GT(inkOf(f, label), 30) << caption << " is drawn";
            const engine::Vec2 c = label->convertToWorldSpace({0, 0}),
                               n = row->part(number)->convertToWorldSpace({0, 0});
            EXPECT_LT(c.x, n.x) << "the caption stands before its number";
            EXPECT_NEAR(c.y, n.y, 4) << "on its line";
        }
    }
    EXPECT_GE(ownShare(f, screen->vipView()->row(1)->part("Image_bought")), 0.3) << "pack 1's mark";

    tap(screen->part("tab_2"));
    ASSERT_TRUE(runUntil([&] { return screen->shownTab() == app::UI_Fuli::kMonthly; }));
    advance(0.2);
    // A second capture, because f still holds the gift rows.
    const engine::FrameImage g = drawing.capture();
    picturetest::expectFrameClear();
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        engine::Node* panel = screen->monthlyView()->panel(type);
        EXPECT_GT(inkOf(g, panel->findByName("Text_days")), 5) << "the days left";
        EXPECT_GT(inkOf(g, panel->findByName("Text_title")), 40) << "the card's name";
    }
}
