// The first guides over real sockets on the manual clock with the heartbeat kept, where the
// server falls silent before a step's press: the request the press makes goes into the stall and
// its reply never comes, the heartbeat judges the link lost 40 to 60 s later, and the server
// talks again for the reconnect. The step does not wait on for that reply: from the state asked
// again it shows where the walk goes on (the chest still waiting, pressed again; the team guide
// through, the next guide's step), touches answer as the step says, and the server hears the
// claim and every save.
#include "GuideWalkFixture.h"

#include <set>

namespace {

using namespace guidewalktest;

class GuideStallRoad : public GuideWalkRoad {
protected:
    void SetUp() override {
        keepHeartbeat = true;
        GuideWalkRoad::SetUp();
        roadLog.allow("two heartbeats without a reply"); // the stall's judgement
        listeners.push_back(app::createGlobalEventListener(
            "battlefield", "pause", [this](engine::EventCustom&) { judgedAt = director()->getTime(); }));
    }
    // The server falls silent with the step shown and settled, and the step is walked into it.
    bool walkIntoAStall(const WalkStep& s) {
        if (!runUntil([&] { return shownStep() == nameOf(s.guide, s.step); }, std::chrono::milliseconds(30000)) ||
            !runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); }))
            return false;
        server.setSilent(true);
        stalledAt = director()->getTime();
        return walk(s);
    }
    // Frames until the heartbeat judges the silent server lost, then the server talks again and
    // the reconnect runs to its end.
    bool judgedThenReconnected() {
        if (!runUntil([&] { return judgedAt > 0; }, std::chrono::milliseconds(120000))) {
            ADD_FAILURE() << "the heartbeat never judged the stall";
            return false;
        }
        EXPECT_GE(judgedAt - stalledAt, 30.0) << "judged lost before a heartbeat went unanswered";
        server.setSilent(false);
        if (!runUntil([] { return app::Data_Login().ResumeConnect; }, std::chrono::milliseconds(30000)) &&
            !app::Data_Login().ResumeConnect) {
            ADD_FAILURE() << "no reconnect began";
            return false;
        }
        if (!runUntil([] { return !app::Data_Login().ResumeConnect; }, std::chrono::milliseconds(60000))) {
            ADD_FAILURE() << "the reconnect never ended";
            return false;
        }
        return true;
    }
    size_t read(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }

    double stalledAt = 0, judgedAt = 0;
};

// The level list opened into the stall and the chest pressed: the claim goes into the silent
// server, which never takes it. After the reconnect the chest still waits and the chest's step
// shows over it again; its press claims it and the walk goes on to the idle-level guide.
TEST_F(GuideStallRoad, TheChestGuideStalledAtItsClaimGoesOnFromTheChestAfterTheReconnect) {
    devserver::Role r = seededRole(2);
    r.idle.passed = 1;
    r.idle.rewards = {1};
    ASSERT_TRUE(enterWithRole(r));
    addProbe();
    const WalkStep first{"getaward", 1, How::Hole};
    ASSERT_TRUE(walk(first));
    ASSERT_TRUE(walkIntoAStall({"getaward", 2, How::Hole}));
    ASSERT_TRUE(runUntil([] { return shownStep() == "getaward 3"; }, std::chrono::milliseconds(5000)));
    advance(0.5);
    fingerTap({overlay()->rect()->x, overlay()->rect()->y}); // the chest pressed in the stall
    ASSERT_TRUE(runUntil([&] { return read("MSG_C2MS_WAR_GET_REWARD") == 1; })) << "the claim went into the stall";
    ASSERT_TRUE(judgedThenReconnected());
    EXPECT_EQ(loginGame->accounts().find(user())->role.idle.rewards, std::set<int64_t>{1})
        << "the claim taken in the stall";
    const WalkStep on[] = {{"getaward", 3, How::Hole}, {"getaward", 4, How::Hole}, {"changeonhooklevel", 3, How::Hole}};
    ASSERT_TRUE(walkAll(on, std::size(on)));
    EXPECT_TRUE(loginGame->accounts().find(user())->role.idle.rewards.empty()) << "the second press claimed it";
    EXPECT_EQ(read("MSG_C2MS_WAR_GET_REWARD"), 2u);
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 4; }));
    EXPECT_EQ(valuesSent(), (std::vector<int64_t>{3, 4}));
}

// The team guide's last step, its one-key equipping, pressed into the stall: the requests and the
// guide's save go into the silent server. After the reconnect the save is made again, the next
// guide's step shows, and the walk goes on through it.
TEST_F(GuideStallRoad, TheTeamGuideStalledAtItsLastStepGoesOnToTheNextGuideAfterTheReconnect) {
    ASSERT_TRUE(enterWithRole(seededRole(8)));
    addProbe();
    const WalkStep first[] = {{"changeanddress", 1, How::Hole},
                              {"changeanddress", 2, How::Hole},
                              {"changeanddress", 3, How::Hole},
                              {"changeanddress", 4, How::Hole},
                              {"changeanddress", 5, How::Hole}};
    ASSERT_TRUE(walkAll(first, std::size(first)));
    ASSERT_TRUE(walkIntoAStall({"changeanddress", 6, How::Hole}));
    ASSERT_TRUE(judgedThenReconnected());
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 9; }))
        << "the server holds " << loginGame->accounts().find(user())->role.guideMark;
    const WalkStep on[] = {
        {"changeformation", 2, How::Hole}, {"changeformation", 3, How::Hole}, {"changeformation", 4, How::Hole}};
    ASSERT_TRUE(walkAll(on, std::size(on)));
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 10; }))
        << "the server holds " << loginGame->accounts().find(user())->role.guideMark;
}

} // namespace
