// The friends screen as the software renderer draws them over the game world, the lists from the
// development server: each friend's row with its backdrop and name, the page counter, the friend
// counter, the tabs' captions and the name field, each drawn with its own pixels where it stands
// on screen (the main page's chat beside them).
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include <cmath>

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/ImageView.h"

namespace {

using namespace picturetest;

using namespace activitytest;

class FriendsPicture : public ActivityRoad {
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

TEST_F(FriendsPicture, TheRowsTheCountersTheTabsAndTheNameFieldAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.friendsCaps = 20; }));
    drawFromNowOn();
    auto screen = [] {
        app::friendsSystem* s = app::friendsSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    };
    app::UI_Friends* friends = open("btn_haoyou", +screen);
    ASSERT_NE(friends, nullptr);
    advance(0.2);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    app::friends_page* page = friends->page(1);
    ASSERT_NE(page, nullptr);
    size_t rows = 0;
    for (size_t i = 0; i < app::kFriendsPerPage; ++i) {
        app::friends_item* row = page->row(i);
        if (!row->record())
            continue;
        SCOPED_TRACE(row->record()->Name);
        ++rows;
        EXPECT_GE(ownShare(f, row->node()->findByName("Image_row")), 0.4) << "the row's backdrop beside its texts";
        EXPECT_GT(inkOf(f, row->node()->findByName("Text_3")), 40) << "the name";
    }
    EXPECT_EQ(rows, app::MAIN_PLAYER().friendsManager.friendsPool.size());
    EXPECT_GT(inkOf(f, friends->part("guide")->findByName("Text_1")), 40) << "the page counter";
    EXPECT_GT(inkOf(f, friends->part("page_0")), 20) << "the friend counter";
    for (const char* tab : {"tab_1", "tab_2", "tab_3"})
        EXPECT_GT(inkOf(f, friends->part(tab)->findByName("title")), 20) << tab;
    EXPECT_GE(ownShare(f, friends->part("field_bg")), 0.5) << "the name field's ground";
}

// Two friends screens stacked, the upper closed: the lower's backdrop, name field and rows keep
// drawing their pictures, and the rows a tab builds after the close draw theirs.
TEST_F(FriendsPicture, TheScreenUnderAClosedOneKeepsItsPictures) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.friendsCaps = 20; }));
    drawFromNowOn();
    auto screen = [] {
        app::friendsSystem* s = app::friendsSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    };
    app::UI_Friends* lower = open("btn_haoyou", +screen);
    ASSERT_NE(lower, nullptr);
    app::dispatchGlobaleEvent("model_friendsManager", "openfriends");
    advance(0.5);
    app::UI_Friends* upper = screen();
    ASSERT_NE(upper, lower);
    tap(upper->part("button_exit"));
    advance(0.5);
    ASSERT_EQ(screen(), nullptr) << "the upper screen went";

    const auto rowsDrawn = [&](const engine::FrameImage& f) {
        app::friends_page* page = lower->page(1);
        ASSERT_NE(page, nullptr);
        size_t rows = 0;
        for (size_t i = 0; i < app::kFriendsPerPage; ++i)
            if (page->row(i)->record()) {
                ++rows;
                EXPECT_GE(ownShare(f, page->row(i)->node()->findByName("Image_row")), 0.4) << i;
            }
        EXPECT_GT(rows, 0u);
    };
    {
        SCOPED_TRACE("after the upper screen's exit");
        const engine::FrameImage f = drawing.capture();
        EXPECT_GE(ownShare(f, lower->part("image_background")), 0.3);
        EXPECT_GE(ownShare(f, lower->part("field_bg")), 0.5);
        rowsDrawn(f);
    }
    tap(lower->part("tab_2"));
    tap(lower->part("tab_1"));
    advance(0.2);
    {
        SCOPED_TRACE("after the tabs' taps");
        ASSERT_EQ(lower->mode(), 1);
        rowsDrawn(drawing.capture());
    }
}
