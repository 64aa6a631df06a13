// The first guides over real sockets on the manual clock where a request's answer does not come
// as the walk expects: a boss start the server refuses, a chest claim whose answer the link took,
// a reconnect whose role data carries a guide value below the one this client saved, and a role
// that idles on the level the idle-level step points at already. Each time the guide goes on from
// where it is, and the server hears every save.
#include "GuideWalkFixture.h"

#include "app/models/Data_Battle.h"

namespace {

using namespace guidewalktest;

class GuideLinkRoad : public GuideWalkRoad {
protected:
    // The reconnect after a drop of the game server's link, waited for to its end.
    bool reconnected() {
        return runUntil([] { return app::Data_Login().ResumeConnect; }) &&
               runUntil([] { return !app::Data_Login().ResumeConnect; }, std::chrono::milliseconds(30000));
    }
    // The chest's guide shown over the waiting chest of level 1: guide 2 walked to its step 3.
    bool atTheChestStep() {
        devserver::Role r = seededRole(2);
        r.idle.passed = 1;
        r.idle.rewards = {1};
        if (!enterWithRole(r))
            return false;
        addProbe();
        const WalkStep steps[] = {{"getaward", 1, How::Hole}, {"getaward", 2, How::Hole}};
        return walkAll(steps, std::size(steps)) &&
               runUntil([] { return shownStep() == "getaward 3"; }, std::chrono::milliseconds(30000)) &&
               runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); });
    }
    void pressTheChest() {
        ASSERT_TRUE(overlay()->rect());
        fingerTap({overlay()->rect()->x, overlay()->rect()->y});
    }
};

// The server refuses the guide's boss start (the day's challenges spent behind the client's
// back): the refusal's toast, then the challenge's step shows again over the same button, and
// once a challenge is left its press walks on through the fight to the next guide.
TEST_F(GuideLinkRoad, ARefusedGuideBossStartShowsTheChallengeStepAgainAndTheWalkGoesOn) {
    ASSERT_TRUE(enterWithRole(seededRole(1)));
    addProbe();
    const WalkStep first[] = {{"bosschanage", 1, How::Hole}, {"bosschanage", 2, How::Hole}};
    ASSERT_TRUE(walkAll(first, std::size(first)));
    ASSERT_TRUE(runUntil([] { return shownStep() == "bosschanage 3"; }, std::chrono::milliseconds(30000)));
    const int64_t day = serverClock.load() / 86400;
    loginGame->accounts().updateRole(user(), [day](devserver::Role& r) {
        r.idle.day = day;
        r.bossChallengeUsed = 99;
    });
    const WalkStep challenge{"bosschanage", 3, How::Hole};
    ASSERT_TRUE(walk(challenge));
    ASSERT_TRUE(runUntil([] { return !toasts().empty(); })) << "the refusal's toast";
    ASSERT_TRUE(runUntil([] { return shownStep() == "bosschanage 3"; }, std::chrono::milliseconds(10000)))
        << "shown: \"" << shownStep() << "\"";
    EXPECT_EQ(loginGame->accounts().find(user())->role.idle.passed, 0) << "the refused start was fought";
    EXPECT_EQ(valuesSent(), std::vector<int64_t>{2}) << "the challenge's step saved once";

    loginGame->accounts().updateRole(user(), [](devserver::Role& r) { r.bossChallengeUsed = 0; });
    const WalkStep on[] = {{"bosschanage", 3, How::Hole},
                           {"bosschanage", 4, How::Hold},
                           {"bosschanage", 5, How::Hole},
                           {"getaward", 2, How::Hole}};
    ASSERT_TRUE(walkAll(on, std::size(on)));
    EXPECT_EQ(loginGame->accounts().find(user())->role.idle.passed, 1);
    EXPECT_EQ(valuesSent(), std::vector<int64_t>{2}) << "nothing saved twice";
}

// The chest pressed, the server takes the claim, and the link drops before its answer and the
// items popup: the state asked again at the reconnect shows the chest gone, which counts as the
// chest's guide saved; the hole over the removed chest goes, and the next guide's step shows over
// level 2's idle button and walks on.
TEST_F(GuideLinkRoad, AChestClaimWhoseAnswerTheLinkTookCountsAsTheChestGuidesSave) {
    ASSERT_TRUE(atTheChestStep());
    server.holdReplies(app::MSG_MS2C_WAR_REWARD);
    server.holdReplies(app::MSG_MS2C_GET_NOTICE);
    pressTheChest();
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.idle.rewards.empty(); }))
        << "the server took the claim";
    server.drop(devserver::Side::Game);
    ASSERT_TRUE(reconnected());
    server.releaseReplies(app::MSG_MS2C_WAR_REWARD);
    server.releaseReplies(app::MSG_MS2C_GET_NOTICE);
    ASSERT_TRUE(runUntil([&] { return valuesSent() == std::vector<int64_t>{3}; })) << "the chest's guide is saved";
    EXPECT_FALSE(published("onhook_level1_baoxiang"));
    const WalkStep on[] = {{"changeonhooklevel", 3, How::Hole}, {"changeonhooklevel", 4, How::Tap}};
    ASSERT_TRUE(walkAll(on, std::size(on)));
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 4; }));
    EXPECT_EQ(valuesSent(), (std::vector<int64_t>{3, 4}));
}

// The link closes right after the items popup's notice: the chest guide's save goes into the dead
// link, and the reconnect's role data carries the older value. The client keeps its own, sends it
// again, and the next guide's save goes out as well.
TEST_F(GuideLinkRoad, AReconnectValueBelowTheSavedOneKeepsTheClientsAndLaterSavesGoOut) {
    ASSERT_TRUE(atTheChestStep());
    roadLog.allow("没有连接服务器无法发送消息"); // the save into the closed link
    server.cutAfterSending(devserver::Side::Game, app::MSG_MS2C_GET_NOTICE);
    pressTheChest();
    ASSERT_TRUE(reconnected());
    const WalkStep on[] = {
        {"getaward", 4, How::Hole}, {"changeonhooklevel", 3, How::Hole}, {"changeonhooklevel", 4, How::Tap}};
    ASSERT_TRUE(walkAll(on, std::size(on)));
    ASSERT_TRUE(runUntil([&] { return loginGame->accounts().find(user())->role.guideMark == 4; }))
        << "the server holds " << loginGame->accounts().find(user())->role.guideMark;
    EXPECT_EQ(app::NewbieGuideManager().EexecuteMark, 4);
    EXPECT_EQ(valuesSent().back(), 4);
}

// A role at the idle-level guide that idles on level 2 already: level 2's card shows no idle
// button (its prompt stands there) and no key is published for it; the step counts as done, saves,
// and the guide goes on with its tap step.
TEST_F(GuideLinkRoad, ARoleIdlingOnLevelTwoAtTheIdleLevelGuideIsThroughItsStep) {
    devserver::Role r = seededRole(3);
    r.idle.passed = 1;
    r.idle.level = 2;
    ASSERT_TRUE(enterWithRole(r));
    addProbe();
    const WalkStep first[] = {{"changeonhooklevel", 1, How::Hole}, {"changeonhooklevel", 2, How::Hole}};
    ASSERT_TRUE(walkAll(first, std::size(first)));
    ASSERT_TRUE(runUntil([] { return shownStep() == "changeonhooklevel 4"; }, std::chrono::milliseconds(10000)))
        << "shown: \"" << shownStep() << "\"";
    EXPECT_TRUE(app::Data_Battle_Onhook().isOnhookLevel(2));
    EXPECT_FALSE(published("onhook_level2_onhook")) << "a key over the hidden idle button";
    ASSERT_TRUE(runUntil([&] { return valuesSent() == std::vector<int64_t>{4}; }));
    const WalkStep on[] = {{"changeonhooklevel", 4, How::Tap}, {"quickfight", 3, How::Hole}};
    ASSERT_TRUE(walkAll(on, std::size(on)));
}

} // namespace
