// The mail and settings screens as the software renderer draws them over the game world, the
// mailbox from the development server: the rows above the main page's chat with their backdrop,
// icon, sender, time, button label and unread mark, and the settings' two switches, each drawn
// with its own pixels where it stands on screen.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include <cmath>

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/mail2/mailSystem.h"
#include "app/views/gameWorld/setting/UI_Setting.h"
#include "app/views/gameWorld/setting/settingSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/ImageRef.h"
#include "engine/texture/Texture2D.h"
#include "engine/ui/ImageView.h"
#include "server/MailRoutes.h"

namespace {

using namespace picturetest;

using namespace activitytest;

// Puts the mailbox routes and an offscreen drawing on top of the road fixture. The test walks to a
// screen by touch, captures one frame, and measures named nodes in that frame, so a node that
// exists but is covered or blank still fails.
class MailPicture : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        // The routes take the server and the login game by reference, so the base set-up has to
        // run first.
        mailRoutes = std::make_unique<devserver::MailRoutes>(server, *loginGame);
    }
    // Takes things down in reverse: the server stops before the routes built on it go, and the
    // base fixture, which set-up started first, ends last.
    void TearDown() override {
        server.stop();
        mailRoutes.reset();
        drawing.stop();
        ActivityRoad::TearDown();
    }
    void drawFromNowOn() { drawing.start(); }
    static int brightness(engine::Color4B c) { return (c.r + c.g + c.b) / 3; }

    // Null while the system is not registered or has no open screen, so it can be polled until the
    // screen appears.
    static app::UI_Mail* mailScreen() {
        app::mailSystem* s = app::mailSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Setting* settings() {
        app::settingSystem* s = app::settingSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }

    std::unique_ptr<devserver::MailRoutes> mailRoutes;
    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(MailPicture, TheRowsAndTheSwitchesAreDrawnUncovered) {
    ASSERT_TRUE(enterGameWorld());
    drawFromNowOn();
    app::UI_Mail* screen = open("btn_youjian", &MailPicture::mailScreen);
    ASSERT_NE(screen, nullptr);
    advance(0.2);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    // Guards the loop below, which reads rows 0 to 2 by index.
    ASSERT_GE(screen->list()->rowCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        app::mail_item* row = screen->list()->row(i);
        engine::Node* view = row->getResourceNode();
        EXPECT_GE(ownShare(f, view->findByName("Image_row")), 0.4) << "the row's backdrop beside its texts";
        // The icon is a child put into the panel, and front() needs one to exist, so this check
        // must stop the test.
        ASSERT_EQ(view->findByName("Panel_2")->getChildrenCount(), 1u);
        engine::Node* icon = view->findByName("Panel_2")->getChildren().front().get();
        EXPECT_GE(ownShare(f, icon->findByName("icon")), 0.6) << "the icon";
        EXPECT_GT(inkOf(f, view->findByName("Text_1")), 30) << "the sender";
        EXPECT_GT(inkOf(f, view->findByName("Text_1_1")), 30) << "the time";
        EXPECT_GT(inkOf(f, row->part("btn_2")->findByName("name")), 30) << "take or delete";
        // No row has been touched yet; a touch would mark the mail read and hide this node.
        EXPECT_GE(ownShare(f, view->findByName("Image_2")), 0.6) << "the unread mark";
    }
    tap(screen->part("button_exit"));
    advance(0.5);

    ASSERT_TRUE(engine::tapNodeByName("btn_shezhi"));
    ASSERT_TRUE(runUntil([] { return settings() != nullptr; }));
    advance(1.0);
    // A second capture, because the first frame holds the mail screen.
    const engine::FrameImage g = drawing.capture();
    picturetest::expectFrameClear();
    // The names differ only by a suffix: Image_1_0 is sound, Image_1 is music.
    EXPECT_GE(ownShare(g, settings()->part("Image_1_0")), 0.8) << "the sound switch";
    EXPECT_GE(ownShare(g, settings()->part("Image_1")), 0.8) << "the music switch";
    EXPECT_GT(inkOf(g, settings()->part("tuichu")->findByName("name")), 30) << "the logout label";
}
