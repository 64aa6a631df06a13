// The newbie guide's walk over real sockets on the manual clock, against the development server's
// routes as tools/run installs them: a new account creates its role and enters, and each ordered
// guide is walked as a finger would. At each hole step the rect shown is the one the screen
// published under the step's key, the bubble is the step's text at its place, the hole lies over
// one control (the widget a touch at its centre begins on holds its middle half), the control
// stays readable (drawn with the step's bubble and click prompt, the hole's pixels are nearly all
// as drawn without them), and a tap at the rect's centre through the touch dispatcher is what
// moves on; a tap step goes on with a tap elsewhere; the boss fight takes every touch until its award popup. After the
// task guide saves, the client is closed and started again (the process reset, the same server counting the role away):
// nothing shows until the offline report is closed, then the next guide's first step. The server hears each guide value
// once, in order.
#include "GuideWalkFixture.h"

namespace {

using namespace guidewalktest;
using engine::TouchPhase;

TEST_F(GuideWalkRoad, ANewRoleWalksEveryOrderedGuideAndTheServerHearsEachValueOnceInOrder) {
    // A new account creates its role and enters.
    recordScenes();
    useOwnAccount();
    app::Msg_Logic().ConnectLS_Logic();
    ASSERT_TRUE(runUntil([&] { return roleScreen() && !roleScreen()->nameText().empty(); }));
    ASSERT_TRUE(confirmRoleCreation());
    ASSERT_TRUE(settleInTheGameWorld());
    addProbe();

    ASSERT_TRUE(walkAll(kBeforeRestart, std::size(kBeforeRestart)));
    ASSERT_TRUE(runUntil([&] { return valuesSent().size() == 6; }));
    EXPECT_EQ(valuesSent(), (std::vector<int64_t>{2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(runUntil([&] { return shownStep() == "renwu 4"; }));

    // Closed and started again, the role away two hours: the offline report first, no step over it.
    ASSERT_TRUE(restartClient(2 * 3600));
    ASSERT_TRUE(runUntil([] { return app::autoplay::findPath("onhook_offline/exit") != nullptr; }));
    advance(1.0);
    EXPECT_EQ(shownStep(), "") << "a step over the offline report";
    EXPECT_EQ(app::NewbieGuideManager().EexecuteStepPos, 7);
    addProbe();
    app::autoplay::tapAt(app::autoplay::centreOf(*app::autoplay::findPath("onhook_offline/exit")));
    ASSERT_TRUE(walkAll(kAfterRestart, std::size(kAfterRestart)));

    // The last step gone, nothing more shows; the server heard every value once, in order.
    advance(2.0);
    EXPECT_EQ(shownStep(), "");
    ASSERT_TRUE(runUntil([&] { return valuesSent().size() == 10; }));
    EXPECT_EQ(valuesSent(), (std::vector<int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(loginGame->accounts().find(user())->role.guideMark, 11);

    // One more login: no step, and a touch anywhere reaches the screen.
    ASSERT_TRUE(logout());
    advance(3);
    recordScenes();
    ASSERT_TRUE(reachGameWorld());
    advance(2.0);
    EXPECT_EQ(shownStep(), "");
    if (app::NewbieGuide_view* view = overlay()) {
        EXPECT_FALSE(view->rect());
        EXPECT_FALSE(view->tapPanelOn());
    }
    addProbe();
    const size_t before = reached;
    fingerTap({20, 700});
    EXPECT_EQ(reached, before + 1) << "a touch taken with no guide left";
    EXPECT_EQ(valuesSent().size(), 10u);
}

// A role met by a step its screen refuses: the refusal lets go of the shown step, every touch then
// reaches the screen, and the guide value stays where it was.
struct MendCase {
    const char* name;
    int64_t guideMark;
    void (*edit)(devserver::Role&, int64_t today);
    std::vector<WalkStep> before; // walked up to the refusal
    const char* toast;            // what the refusal says ("" for none)
    int64_t valueAfter;           // the guide value kept: the one a saving step walked sent
    bool fightsTheBoss = false;   // the refusal is a lost boss fight after the steps
};

const MendCase kMends[] = {
    {"a_losing_team",
     1,
     [](devserver::Role& r, int64_t) {
         // The chosen hero alone, without the red piece, against the boss of level 1.
         for (size_t i = 1; i < r.equipment.teams[0].positions.size(); ++i)
             r.equipment.teams[0].positions[i] = {};
         r.equipment.teams[0].positions[0].equips = {};
         for (devserver::ServerHero& h : r.holdings.heroes)
             h.level = 1;
     },
     {{"bosschanage", 1, How::Hole}, {"bosschanage", 2, How::Hole}, {"bosschanage", 3, How::Hole}},
     "",
     2,
     true},
    {"no_free_recruit_nor_yuanbao",
     5,
     [](devserver::Role& r, int64_t today) {
         r.yuanBao = 0;
         r.freeDrawsToday = 99;
         r.shop.day = today;
     },
     {{"zhaomu", 1, How::Hole}, {"zhaomu", 2, How::Hole}},
     "元宝不足",
     5},
    {"nothing_to_smelt",
     10,
     [](devserver::Role& r, int64_t) {
         r.equipment.pieces.clear();
         for (devserver::ServerTeamPos& p : r.equipment.teams[0].positions)
             p.equips = {};
     },
     {{"ronglian", 1, How::Hole}, {"ronglian", 2, How::Hole}, {"ronglian", 3, How::Hole}},
     "先选择需要熔炼的物品",
     10},
};

class GuideMends : public GuideWalkRoad, public ::testing::WithParamInterface<MendCase> {};

TEST_P(GuideMends, ARefusedStepLetsGoOfTheScreenAndKeepsTheGuideValue) {
    const MendCase& c = GetParam();
    devserver::Role r = seededRole(c.guideMark);
    c.edit(r, devserver::serverDay(serverClock.load()));
    ASSERT_TRUE(enterWithRole(r));
    addProbe();

    std::vector<WalkStep> steps = c.before;
    ASSERT_TRUE(walkAll(steps.data(), steps.size()));
    if (c.fightsTheBoss) {
        // The boss fight holds the screen, then is lost: no award popup, the step let go.
        const WalkStep hold{"bosschanage", 4, How::Hold};
        ASSERT_TRUE(walk(hold));
        ASSERT_TRUE(
            runUntil([] { return shownStep().empty() && !overlay()->focusing(); }, std::chrono::milliseconds(60000)));
        EXPECT_EQ(loginGame->accounts().find(user())->role.idle.passed, 0) << "the fight was won";
    }
    if (*c.toast) {
        ASSERT_TRUE(runUntil([&] {
            const std::vector<std::string> t = toasts();
            return std::find(t.begin(), t.end(), c.toast) != t.end();
        }));
    }
    advance(1.0);
    EXPECT_EQ(shownStep(), "") << "a step still shown after the refusal";
    ASSERT_TRUE(runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); }));
    const size_t before = reached;
    fingerTap({20, 700});
    EXPECT_EQ(reached, before + 1) << "a touch taken after the refusal";
    const std::vector<int64_t> sent = valuesSent();
    EXPECT_EQ(sent, c.valueAfter == c.guideMark ? std::vector<int64_t>{} : std::vector<int64_t>{c.valueAfter});
    EXPECT_EQ(loginGame->accounts().find(user())->role.guideMark, c.valueAfter);
    // The running guide stays the one let go of (its step shows again where its screen reports).
    EXPECT_EQ(app::NewbieGuideManager().EexecuteStepPos, c.guideMark);
    if (c.fightsTheBoss) {
        // The level list shown again shows the challenge's step again; nothing more is sent.
        const auto button = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("onhook_button_levellist");
        ASSERT_TRUE(button);
        for (int tap = 0; tap < 2 && shownStep() != "bosschanage 3"; ++tap) {
            fingerTap({float(button->pos_x), float(button->pos_y)});
            runUntil([] { return shownStep() == "bosschanage 3"; }, std::chrono::milliseconds(3000));
        }
        EXPECT_EQ(shownStep(), "bosschanage 3");
        EXPECT_EQ(valuesSent(), sent);
    }
}

INSTANTIATE_TEST_SUITE_P(EachRefusal, GuideMends, ::testing::ValuesIn(kMends),
                         [](const ::testing::TestParamInfo<MendCase>& i) { return std::string(i.param.name); });

// A role whose first boss fight was lost (or never fought) comes back at guide 2 with no chest
// waiting: the chest's step stops on its missing rect and the idle bar takes touches; once a won
// fight leaves the chest, the next opening of the level list shows the step over it.
TEST_F(GuideWalkRoad, TheChestStepWithoutAChestStopsOnItsMissingRectUntilAWonFightLeavesOne) {
    engine::LogCapture log(engine::LogLevel::Info);
    ASSERT_TRUE(enterWithRole(seededRole(2)));
    ASSERT_EQ(loginGame->accounts().find(user())->role.idle.passed, 0);
    addProbe();
    const WalkStep first[] = {{"getaward", 1, How::Hole}, {"getaward", 2, How::Hole}};
    ASSERT_TRUE(walkAll(first, std::size(first)));
    ASSERT_TRUE(runUntil([&] { return log.count("引导位置为nil值 onhook_level1_baoxiang") == 1; }));
    advance(1.0);
    EXPECT_EQ(shownStep(), "") << "a hole over a chest that does not wait";
    EXPECT_FALSE(published("onhook_level1_baoxiang"));
    EXPECT_TRUE(app::NewbieGuideManager().CheckCurrentExecute("getaward", 3));
    EXPECT_TRUE(touchPasses()) << "the idle bar takes no touch";

    // The boss of level 1 fought and won: its award claimed, the chest's guide goes on from there.
    tapKey("onhook_level1_challenge");
    ASSERT_TRUE(awardPopupShows());
    advance(1.0);
    EXPECT_EQ(shownStep(), "") << "the first guide is not running";
    ASSERT_TRUE(runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); }));
    tapKey(app::kAwardGuideKey);
    const WalkStep after[] = {{"getaward", 2, How::Hole}, {"getaward", 3, How::Hole}, {"getaward", 4, How::Hole}};
    ASSERT_TRUE(walk(after[0]));
    ASSERT_TRUE(runUntil([&] { return shownStep() == "getaward 3"; }, std::chrono::milliseconds(30000)));
    const auto chest = published("onhook_level1_baoxiang");
    ASSERT_TRUE(chest);
    ASSERT_TRUE(overlay()->rect());
    EXPECT_FLOAT_EQ(overlay()->rect()->x, float(chest->pos_x));
    EXPECT_FLOAT_EQ(overlay()->rect()->y, float(chest->pos_y));
    ASSERT_TRUE(walkAll(after + 1, 2));
    ASSERT_TRUE(runUntil([&] { return valuesSent() == std::vector<int64_t>{3}; }));
}

// A role at guide 1 with no free boss challenge left and a boss token: the challenge asks whether
// to spend the token, and the fight's step, which takes every touch, lets go first, so that the
// question can be answered. "Yes" fights, and the award's claim goes on to guide 2 as ever; "no"
// leaves the screen to the player, the value at 2.
class GuideTokenChallenge : public GuideWalkRoad, public ::testing::WithParamInterface<bool> {};

TEST_P(GuideTokenChallenge, TheTokenQuestionOpensWithTheGuideLetGoAndEitherAnswerCanBePressed) {
    const bool yes = GetParam();
    devserver::Role r = seededRole(1);
    r.idle.day = serverClock.load() / 86400;
    r.bossChallengeUsed = 99;
    r.items[devserver::kBossPlayToken] = 2;
    ASSERT_TRUE(enterWithRole(r));
    addProbe();
    const WalkStep steps[] = {
        {"bosschanage", 1, How::Hole}, {"bosschanage", 2, How::Hole}, {"bosschanage", 3, How::Hole}};
    ASSERT_TRUE(walkAll(steps, std::size(steps)));
    auto question = [] {
        app::UI_Prompt_Operate_1* found = nullptr;
        for (const auto& c : layer(app::LAYER_ID_NOTICE)->getChildren())
            if (auto* p = dynamic_cast<app::UI_Prompt_Operate_1*>(c.get());
                p && p->isShown() && p->markType() == "challengeboss")
                found = p;
        return found;
    };
    ASSERT_TRUE(runUntil([&] { return question() != nullptr; }));
    advance(1.0);
    EXPECT_EQ(shownStep(), "") << "the fight's step holds the screen over the question";
    ASSERT_TRUE(runUntil([&] { return valuesSent() == std::vector<int64_t>{2}; }));
    app::UI_Prompt_Operate_1* ask = question();
    ASSERT_NE(ask, nullptr);
    engine::Node* answer = yes ? static_cast<engine::Node*>(ask->Button_Ok()) : ask->Button_Cancel();
    ASSERT_NE(answer, nullptr);
    fingerTap(engine::worldCenterOf(*answer));
    EXPECT_EQ(question(), nullptr) << "the answer was not taken";
    if (!yes) {
        advance(1.0);
        EXPECT_EQ(shownStep(), "");
        EXPECT_TRUE(touchPasses());
        EXPECT_EQ(loginGame->accounts().find(user())->role.items[devserver::kBossPlayToken], 2) << "the token kept";
        EXPECT_EQ(loginGame->accounts().find(user())->role.guideMark, 2);
        return;
    }
    // The fight plays; its award popup shows the claim's step, whose press shows guide 2.
    const WalkStep award[] = {{"bosschanage", 5, How::Hole}, {"getaward", 2, How::Hole}};
    ASSERT_TRUE(walkAll(award, std::size(award)));
    EXPECT_EQ(loginGame->accounts().find(user())->role.items[devserver::kBossPlayToken], 1) << "the token spent";
    EXPECT_EQ(loginGame->accounts().find(user())->role.guideMark, 2);
    // A new login shows guide 2 from its first step.
    ASSERT_TRUE(logout());
    advance(3);
    recordScenes();
    ASSERT_TRUE(reachGameWorld());
    addProbe();
    const WalkStep again[] = {{"getaward", 1, How::Hole}};
    ASSERT_TRUE(walkAll(again, std::size(again)));
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, GuideTokenChallenge, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "yes" : "no"); });

// The walk of the first two guides with the game server's connection closed once at one of their
// steps: the reconnect's role data carries the value this client saved, so the running guide stays
// where it is, and from there every step that shows moves on until the third guide's level step.
class GuideWalkCut : public GuideWalkRoad, public ::testing::WithParamInterface<size_t> {
protected:
    static std::optional<How> howOf(const std::string& name) {
        for (const WalkStep& s : kBeforeRestart)
            if (nameOf(s.guide, s.step) == name)
                return s.how;
        return std::nullopt;
    }
};

TEST_P(GuideWalkCut, AfterAReconnectAtTheStepEveryStepMovesOnAndNoneHolds) {
    const size_t cut = GetParam();
    const std::string bossRecord = "netMsg_" + std::to_string(app::MSG_MS2C_WAR_BOSS_RESULT);
    listen("netMsg", std::to_string(app::MSG_MS2C_WAR_BOSS_RESULT));
    ASSERT_TRUE(enterWithRole(seededRole(1)));
    addProbe();
    ASSERT_TRUE(walkAll(kBeforeRestart, cut));
    const std::string at = nameOf(kBeforeRestart[cut].guide, kBeforeRestart[cut].step);
    ASSERT_TRUE(runUntil([&] { return shownStep() == at; }, std::chrono::milliseconds(30000))) << at;
    advance(0.5);
    // The fight's step is cut once its record is here (the fight plays on); a cut before the record
    // is a refused start, the lost-start road's case.
    if (kBeforeRestart[cut].how == How::Hold) {
        ASSERT_TRUE(runUntil([&] { return heardCount(bossRecord) >= 1; }, std::chrono::milliseconds(30000)));
    }
    server.drop(devserver::Side::Game);
    ASSERT_TRUE(runUntil([] { return app::Data_Login().ResumeConnect; }));
    ASSERT_TRUE(runUntil([] { return !app::Data_Login().ResumeConnect; }, std::chrono::milliseconds(30000)));
    EXPECT_EQ(app::NewbieGuideManager().EexecuteStepPos,
              std::string(kBeforeRestart[cut].guide) == "bosschanage" ? 1 : 2);

    // From here each step shown is walked as the walk walks it, until the third guide's step 3.
    std::vector<std::string> road;
    for (int i = 0; i < 16; ++i) {
        if (!runUntil([] { return !shownStep().empty(); }, std::chrono::milliseconds(60000))) {
            ADD_FAILURE() << "after the cut at " << at << " nothing shows; walked " << testing::PrintToString(road);
            return;
        }
        const std::string now = shownStep();
        road.push_back(now);
        if (now == "changeonhooklevel 3")
            break;
        const std::optional<How> how = howOf(now);
        ASSERT_TRUE(how) << now << " is not on the first guides' road";
        // The key is copied: the walk's steps replace the control's.
        const std::string guideKey = app::control_NewbieGuide().currentStep;
        ASSERT_TRUE(walk({guideKey.c_str(), app::control_NewbieGuide().currentStepPos, *how}))
            << "after the cut at " << at;
        // The fight's step goes with its award popup; any other with the walk's taps. The limits are
        // the wall clock's: on a loaded machine fewer frames run in them.
        const auto limit = std::chrono::milliseconds(*how == How::Hold ? 120000 : 20000);
        ASSERT_TRUE(runUntil([&] { return shownStep() != now; }, limit))
            << now << " holds after the cut at " << at << tapNotes;
    }
    EXPECT_EQ(road.back(), "changeonhooklevel 3") << testing::PrintToString(road);
    EXPECT_EQ(valuesSent(), (std::vector<int64_t>{2, 3}));
}

INSTANTIATE_TEST_SUITE_P(EachStepOfTheFirstTwoGuides, GuideWalkCut, ::testing::Range<size_t>(0, 8),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return std::string(kBeforeRestart[i.param].guide) + "_" +
                                    std::to_string(kBeforeRestart[i.param].step);
                         });

} // namespace
