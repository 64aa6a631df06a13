// The first guides over real sockets on the manual clock with the heartbeat kept, where the
// server falls silent before a step's press (or right after it acted on the press, its answer
// held): the request's reply never comes, the heartbeat judges the link lost 40 to 60 s later,
// and the server talks again for the reconnect. The step does not wait on for that reply: from
// the state asked again it shows where the walk goes on (the chest still waiting, pressed again;
// the team guide through, the next guide's step; the drawn cards shown, or the draw button's step
// again; the quick combat's exit step, or its own step again), touches answer as the step says,
// and the server hears the claim and every save.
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
        stall();
        return walk(s);
    }
    void stall() {
        server.setSilent(true);
        stalledAt = director()->getTime();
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

// The recruit guide's draw pressed and its answer lost in a stall. When the server drew (its
// answer held, then the stall), the cards it keeps waiting come with the role data asked again:
// the tab shows them, and the pick and its confirm walk on. When the silent server never took the
// draw, no cards wait: the draw button's step shows again, and its press draws.
class GuideStallDraw : public GuideStallRoad, public testing::WithParamInterface<bool> {};

TEST_P(GuideStallDraw, TheRecruitGuidesDrawLostInAStallGoesOnFromTheStateAskedAgain) {
    const bool drawn = GetParam();
    ASSERT_TRUE(enterWithRole(seededRole(5)));
    addProbe();
    const WalkStep first{"zhaomu", 1, How::Hole}, draw{"zhaomu", 2, How::Hole};
    ASSERT_TRUE(walk(first));
    if (drawn) {
        server.holdReplies(app::MSG_MS2C_DRAW_UPDATE);
        ASSERT_TRUE(walk(draw));
        ASSERT_TRUE(runUntil([&] { return !loginGame->accounts().find(user())->role.draws.empty(); }))
            << "the server drew";
        stall();
    } else {
        ASSERT_TRUE(walkIntoAStall(draw));
    }
    ASSERT_TRUE(runUntil([] { return shownStep() == "zhaomu 3"; }, std::chrono::milliseconds(5000)));
    ASSERT_TRUE(judgedThenReconnected());
    server.releaseReplies(app::MSG_MS2C_DRAW_UPDATE);
    std::vector<WalkStep> on;
    if (!drawn)
        on.push_back(draw);
    on.push_back({"zhaomu", 3, How::Recruit});
    on.push_back({"zhaomu", 4, How::Hole});
    ASSERT_TRUE(walkAll(on.data(), on.size()));
    EXPECT_TRUE(loginGame->accounts().find(user())->role.draws.empty()) << "a card picked";
    EXPECT_EQ(read("MSG_C2MS_DRAW_BEGIN"), drawn ? 1u : 2u);
    EXPECT_EQ(read("MSG_C2MS_DRAW_SELECT"), 1u);
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 6; }))
        << "the server holds " << loginGame->accounts().find(user())->role.guideMark;
}

INSTANTIATE_TEST_SUITE_P(Draws, GuideStallDraw, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
    return std::string(i.param ? "TheServerDrew" : "TheServerNeverTookIt");
});

// The quick combat's confirm pressed and its result lost in a stall. When the server fought it
// (its result held, then the stall), the day's count in the role data asked again shows it: the
// report that will not come gives way to the idle battle's exit step, and the walk goes on to the
// recruit guide. When the silent server never took it, the quick-combat step shows again and the
// walk goes on through it.
class GuideStallQuick : public GuideStallRoad, public testing::WithParamInterface<bool> {};

TEST_P(GuideStallQuick, TheQuickCombatLostInAStallGoesOnFromTheStateAskedAgain) {
    const bool fought = GetParam();
    devserver::Role r = seededRole(4);
    r.idle.passed = 1;
    r.idle.level = 2;
    ASSERT_TRUE(enterWithRole(r));
    addProbe();
    const WalkStep first[] = {{"quickfight", 1, How::Hole}, {"quickfight", 2, How::Hole}, {"quickfight", 3, How::Hole}};
    ASSERT_TRUE(walkAll(first, std::size(first)));
    const WalkStep confirm{"quickfight", 4, How::Hole};
    if (fought) {
        server.holdReplies(app::MSG_MS2C_WAR_QUICK_RESULT);
        ASSERT_TRUE(walk(confirm));
        ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.quickFightUsed == 1; }))
            << "the server fought it";
        stall();
    } else {
        ASSERT_TRUE(walkIntoAStall(confirm));
    }
    ASSERT_TRUE(judgedThenReconnected());
    server.releaseReplies(app::MSG_MS2C_WAR_QUICK_RESULT);
    std::vector<WalkStep> on;
    if (!fought)
        on = {{"quickfight", 3, How::Hole}, confirm, {"quickfight", 5, How::Hole}};
    on.push_back({"quickfight", 6, How::Hole});
    on.push_back({"zhaomu", 1, How::Hole});
    ASSERT_TRUE(walkAll(on.data(), on.size()));
    EXPECT_EQ(read("MSG_C2MS_WAR_QUICK_COMBAT"), fought ? 1u : 2u);
    EXPECT_EQ(loginGame->accounts().find(user())->role.quickFightUsed, 1) << "one quick combat fought";
}

INSTANTIATE_TEST_SUITE_P(Quick, GuideStallQuick, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
    return std::string(i.param ? "TheServerFoughtIt" : "TheServerNeverTookIt");
});

} // namespace
