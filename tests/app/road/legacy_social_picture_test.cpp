// The older friends, mail and mission screens as the software renderer draws them over the game
// world, each opened through its door once the main page's button brought its state: the friend
// rows' names and states, the mail entries' senders and unread marks, the mission entries'
// captions and completed marks, and the campaign map's cities with their names and stars, each
// drawn with its own pixels where it stands on screen.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"
#include "tests/support/OffscreenDrawing.h"

#include "app/config/ClientConstants.h"
#include "app/views/gameWorld/friends/friendsSystem.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "app/views/gameWorld/mail/mailSystem.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/mail2/mailSystem.h"
#include "app/views/gameWorld/mission/missionSystem.h"
#include "app/views/gameWorld/mission2/UI_Mission.h"
#include "app/views/gameWorld/zhanyi/zhanyiSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "server/FriendRoutes.h"
#include "server/MailRoutes.h"

namespace {

using namespace picturetest;
using namespace activitytest;
namespace legacy = app::legacy;

// Adds the mail and friend routes to the dev server, so the live screens can fetch the lists that
// the older ones then show.
class LegacySocialPicture : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        // Mail comes first because the friend routes are built on it.
        mail = std::make_unique<devserver::MailRoutes>(server, *loginGame);
        friendRoutes = std::make_unique<devserver::FriendRoutes>(server, *loginGame, *modes, *social, *mail);
    }
    // The server stops before its routes are destroyed, so no request can reach a route object
    // that is gone. The friend routes go before the mail they were given.
    void TearDown() override {
        server.stop();
        friendRoutes.reset();
        mail.reset();
        drawing.stop();
        ActivityRoad::TearDown();
    }
    // Both tests call this once the game world is entered, so the login and loading run without
    // drawing.
    void drawFromNowOn() { drawing.start(); }
    // Polls the getter until the live screen exists, lets it run for a second, then closes it so
    // that it doesn't cover the older screen. A failed assertion here leaves only this helper,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    template <typename Live> void throughLive(const char* button, Live* (*live)()) {
        ASSERT_TRUE(engine::tapNodeByName(button)) << button;
        ASSERT_TRUE(runUntil([&] { return live() != nullptr; })) << button;
        advance(1.0);
        tap(live()->part("button_exit"));
        advance(0.6);
    }
    // Null both when no system is registered and when its screen is closed, so throughLive can
    // poll it from the moment of the tap.
    static app::UI_Friends* liveFriends() {
        app::friendsSystem* s = app::friendsSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Mail* liveMail() {
        app::mailSystem* s = app::mailSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Mission* liveMissions() {
        app::missionSystem* s = app::missionSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }

    // Declared before friendRoutes, so default destruction too would release the friend routes
    // first.
    std::unique_ptr<devserver::MailRoutes> mail;
    std::unique_ptr<devserver::FriendRoutes> friendRoutes;
    testsupport::OffscreenDrawing drawing;
};

} // namespace

TEST_F(LegacySocialPicture, TheRowsAreDrawnUncovered) {
    // Three awakenings, set before the login, complete the first main missions; the mission part
    // below needs two completed rows at the top.
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.social.awakenings = 3; }));
    drawFromNowOn();

    // Friends: the seeded applicant on the invitations tab, its name and state.
    ASSERT_NO_FATAL_FAILURE(throughLive("btn_haoyou", &LegacySocialPicture::liveFriends));
    legacy::friendsSystem friendsDoor;
    friendsDoor.open();
    advance(0.5);
    legacy::UI_Friends* friends = friendsDoor.openScreen();
    ASSERT_NE(friends, nullptr);
    // Switches to tab 2 by calling the handler with the record it reads, sender.index, instead of
    // tapping the tab.
    friends->subtitleClicked(app::Value::record({{"sender", app::Value::record({{"index", 2}})}}));
    advance(0.2);
    // Guards row(0) below: an empty list ends the test here.
    ASSERT_GE(friends->list()->rowCount(), 1u);
    engine::FrameImage f = drawing.capture();
    engine::Node* row = friends->list()->row(0)->getResourceNode();
    EXPECT_GT(inkOf(f, row->findByName("name")), 30) << "the applicant's name";
    EXPECT_GT(inkOf(f, row->findByName("stat")), 30) << "online or offline";
    // Each screen is closed before the next main page button is tapped, so it neither blocks that
    // tap nor shows in the next capture.
    tap(friends->part("button_exit"));
    advance(0.6);

    // Mail: the first entries' senders and unread marks.
    ASSERT_NO_FATAL_FAILURE(throughLive("btn_youjian", &LegacySocialPicture::liveMail));
    // Showing a mail on the live screen can mark it read. Clearing the times before the door opens
    // has the older list built with unread marks on its entries.
    for (auto& [guid, m] : app::MAIN_PLAYER().mailManager.data)
        m.Read_Time = 0;
    legacy::mailSystem mailDoor;
    mailDoor.open();
    advance(0.5);
    legacy::UI_Mail* mailScreen = mailDoor.openScreen();
    ASSERT_NE(mailScreen, nullptr);
    f = drawing.capture();
    picturetest::expectFrameClear();
    ASSERT_GE(mailScreen->list()->rowCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        engine::Node* entry = mailScreen->list()->row(i)->getResourceNode();
        EXPECT_GT(inkOf(f, entry->findByName("name")), 30) << "the sender";
        EXPECT_GE(ownShare(f, entry->findByName("unread")), 0.6) << "the unread mark";
    }
    tap(mailScreen->part("button_exit"));
    advance(0.6);

    // Missions: the completed main missions first, with their captions and marks.
    ASSERT_NO_FATAL_FAILURE(throughLive("btn_renwu", &LegacySocialPicture::liveMissions));
    legacy::missionSystem missionDoor;
    missionDoor.open();
    advance(0.5);
    legacy::UI_Mission* missions = missionDoor.openScreen();
    ASSERT_NE(missions, nullptr);
    // The frame is a snapshot, so it is taken anew for each screen; nodes of this screen can't be
    // measured against the mail frame.
    f = drawing.capture();
    picturetest::expectFrameClear();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        engine::Node* entry = missions->list()->entry(i)->getResourceNode();
        // Entries come from a fixed pool whose unused ones are hidden, so having an entry doesn't
        // prove a mission is in it: with six missions in a pool of ten, entries 0 to 5 show and
        // entry 6 is hidden.
        ASSERT_TRUE(entry->isVisible());
        EXPECT_GT(inkOf(f, entry->findByName("name")), 30) << "the caption";
        EXPECT_GE(ownShare(f, entry->findByName("yiwancheng")), 0.5) << "the completed mark";
    }
    tap(missions->part("button_exit"));
    advance(0.6);
}

TEST_F(LegacySocialPicture, TheCampaignCitiesAreDrawnWithTheirNamesAndStars) {
    ASSERT_TRUE(enterGameWorld());
    drawFromNowOn();
    // This system is driven by its events, not by open(): the exit event is added before
    // registering, and event_create then brings up the map.
    app::zhanyiSystem door;
    door.addExecuteEvent({{"zhanyi_ctrl", "exit"}});
    door.register_event();
    door.event_create({});
    advance(0.2);
    const engine::FrameImage f = drawing.capture();
    picturetest::expectFrameClear();
    // The exact count also keeps the loop from passing with no city to check.
    ASSERT_EQ(door.campaignViews().size(), 2u);
    for (const auto& [index, city] : door.campaignViews()) {
        SCOPED_TRACE(index);
        engine::Node* view = city->getResourceNode();
        EXPECT_GT(inkOf(f, view->findByName("Text_1")), 30) << "the campaign's name";
        for (const char* star : {"star1", "star2", "star3"})
            EXPECT_GE(ownShare(f, view->findByName(star)), 0.6) << star;
    }
    tap(door.map()->getResourceNode()->findByName("exit"));
    advance(0.2);
    // The map must be gone while the door still lives, so it is the exit tap that removed it and
    // not the door's destruction.
    EXPECT_EQ(door.map(), nullptr);
}
