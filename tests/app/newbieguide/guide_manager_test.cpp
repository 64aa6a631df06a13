// The guide manager and the function guides on the shipped tables: what the role data's guide
// value sets going, the requests the screens' reactions and the tap steps make, what reaches the
// game server and when, and the refusals.
#include "GuideFixture.h"

#include "app/models/player/model_user.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace {

using guidetest::GuideTest;

// ---------------------------------------------------------------- the first role login

struct FirstLogin {
    const char* what;
    // The decimal digits carry three things: value % 100 is the ordered guide's number, the
    // hundreds digit says the hire guide was shown, the thousands digit the encounter guide. 1105
    // is guide 5 with both shown.
    int64_t value;
    bool finished;                  // IsFinish after the role data
    std::vector<std::string> entry; // what entering the game world creates
    bool hireShown, encounterShown;
};

void PrintTo(const FirstLogin& c, std::ostream* os) {
    *os << c.what;
}

class FirstLoginTest : public GuideTest, public testing::WithParamInterface<FirstLogin> {};

TEST_P(FirstLoginTest, TheGuideValueSetsTheGuideAndTheFunctionGuides) {
    const FirstLogin& c = GetParam();
    EXPECT_TRUE(guide().IsFinish) << "nothing runs before the role data";
    roleLogin(c.value);
    EXPECT_EQ(guide().EexecuteMark, c.value);
    EXPECT_EQ(guide().EexecuteStepPos, c.value % 100);
    EXPECT_EQ(guide().IsFinish, c.finished);
    EXPECT_EQ(shown("guyong"), c.hireShown);
    EXPECT_EQ(shown("qiyu"), c.encounterShown);
    guide().EnterGameExecute();
    EXPECT_EQ(created(), c.entry);
    EXPECT_EQ(finishes(), 0u) << "a first login moves no guide that ran";

    // Each function guide opens once, raising its digit, or never when shown already.
    heard.clear();
    // value follows the mark as the digits are added. From 1, opening guyong sends 101 and opening
    // qiyu then sends 1101; from 100, guyong is refused and qiyu sends 1100.
    int64_t value = c.value;
    std::vector<int64_t> sends;
    std::vector<std::string> shows;
    for (auto [key, digit, wasShown] :
         {std::tuple{"guyong", 100, c.hireShown}, std::tuple{"qiyu", 1000, c.encounterShown}}) {
        EXPECT_EQ(guide().openLog(key), !wasShown) << key;
        if (!wasShown) {
            sends.push_back(value += digit);
            shows.push_back(std::string(key) + " 1 function");
        }
    }
    EXPECT_EQ(sentValues(), sends);
    EXPECT_EQ(created(), shows);
    EXPECT_EQ(guide().EexecuteMark, value);
}

// The test name is built from the value, so each value may appear once, and a negative one could
// not be used because GoogleTest allows no minus sign in a name. 11 is one past the last guide,
// which is why the two cases with low part 11 start out finished.
INSTANTIATE_TEST_SUITE_P(
    Values, FirstLoginTest,
    testing::Values(FirstLogin{"first guide", 1, false, {"bosschanage 1"}, false, false},
                    FirstLogin{"recruiting, both function guides shown", 1105, false, {"zhaomu 1"}, true, true},
                    FirstLogin{"all through", 11, true, {}, false, false},
                    FirstLogin{"all through, both shown", 1111, true, {}, true, true},
                    FirstLogin{"low part 0: no guide has it", 0, false, {}, false, false},
                    FirstLogin{"hire guide shown", 100, false, {}, true, false},
                    FirstLogin{"both shown, low part 0", 1100, false, {}, true, true}),
    [](const testing::TestParamInfo<FirstLogin>& i) { return "value" + std::to_string(i.param.value); });

// ---------------------------------------------------------------- entry and the reactions' rows

TEST_F(GuideTest, TheOfflineReportHoldsTheEntryStepUntilItCloses) {
    roleLogin(1);
    // With this entry true, EnterGameExecute creates nothing and must leave the step due, so that
    // the same call creates it once the entry is false.
    guide().logicConfig["UI_Onhook_offline"] = true;
    guide().EnterGameExecute();
    EXPECT_TRUE(created().empty());
    guide().logicConfig["UI_Onhook_offline"] = false; // the report's exit
    guide().EnterGameExecute();
    EXPECT_EQ(created(), std::vector<std::string>{"bosschanage 1"});
}

TEST_F(GuideTest, ARowNamingFourGuidesMovesOnlyTheRunningOne) {
    roleLogin(2);
    guide().EnterGameExecute();
    std::vector<bool> results;
    // Value 2 makes getaward the running guide with step 1 due. The other three are asked for the
    // same step and answer false, without a finish event or a change of step.
    for (const char* key : {"bosschanage", "getaward", "changeonhooklevel", "quickfight"})
        results.push_back(guide().FinishStepLogic(key, 1));
    EXPECT_EQ(results, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(guide().CurrentStepPos, 2);
    EXPECT_EQ(finishes(), 1u);
    EXPECT_TRUE(sentValues().empty()) << "getaward saves at its third step";
}

TEST_F(GuideTest, TheFirstGuideSavesAtItsThirdStepAndHandsOnAtItsFifth) {
    roleLogin(1);
    guide().EnterGameExecute();
    react("finish bosschanage 1; finish getaward 1; finish changeonhooklevel 1; finish quickfight 1");
    react("create bosschanage 2; create getaward 2; create changeonhooklevel 2; create quickfight 2");
    react("finish bosschanage 2; finish getaward 2; finish changeonhooklevel 2; finish quickfight 2");
    react("create bosschanage 3; create getaward 3; create changeonhooklevel 3; create quickfight 3");
    EXPECT_TRUE(sentValues().empty());
    engine::LogCapture log(engine::LogLevel::Info);
    react("finish bosschanage 3; create bosschanage 4");
    // The value sent is the number of the next guide, 1 + 1 = 2, while EexecuteStepPos stays at 1
    // until step 5 is finished. A login after this point would therefore start guide 2.
    EXPECT_EQ(sentValues(), std::vector<int64_t>{2});
    size_t sendLines = 0;
    for (const auto& line : log.lines())
        sendLines += line.tag == "网路日志" && line.text.find("guide value 2") != std::string::npos;
    EXPECT_EQ(sendLines, 1u) << "the value goes to the log with its send";
    EXPECT_EQ(guide().EexecuteStepPos, 1) << "the guide runs on past its saving step";
    react("finish bosschanage 4; create bosschanage 5");
    // The order inside the row matters: finishing step 5 makes getaward the running guide, and a
    // create that came first would be refused because bosschanage would still be running.
    react("finish bosschanage 5; create getaward 2");
    EXPECT_TRUE(sentValues().empty()) << "saved once";
    EXPECT_EQ(guide().EexecuteStepPos, 2);
    EXPECT_EQ(guide().CurrentStepPos, 2) << "the next guide's step 2, created by the same row";
    // created() reads heard without clearing it, so the list runs from the entry step to the end
    // of the test.
    EXPECT_EQ(created(), (std::vector<std::string>{"bosschanage 1", "bosschanage 2", "bosschanage 3", "bosschanage 4",
                                                   "bosschanage 5", "getaward 2"}));
    EXPECT_EQ(finishes(), 5u);
}

TEST_F(GuideTest, TheLastStepOfTheLastGuideEndsTheOrderedGuidesForGood) {
    roleLogin(10);
    guide().EnterGameExecute();
    react("finish ronglian 1; create ronglian 2; finish ronglian 2; create ronglian 3");
    react("finish ronglian 3; create ronglian 4");
    // Guide 10 is the last, yet its third step saves 10 + 1 = 11 as usual. No guide has that
    // number, which is what later ends the sequence.
    EXPECT_EQ(sentValues(), std::vector<int64_t>{11});
    heard.clear();
    react("finish ronglian 4; create renwu 1");
    EXPECT_EQ(guide().EexecuteStepPos, 11);
    // A login with 11 sets IsFinish, but running past guide 10 does not. What stops further steps
    // here is that no guide has number 11.
    EXPECT_FALSE(guide().IsFinish);
    EXPECT_TRUE(created().empty()) << "no guide runs any more";
    guide().EnterGameExecute();
    EXPECT_TRUE(created().empty());
    EXPECT_EQ(finishes(), 1u);
}

TEST_F(GuideTest, RequestsThatDoNotFitTheRunningGuideOnlyLog) {
    roleLogin(7);
    guide().EnterGameExecute();
    heard.clear();
    engine::LogCapture log(engine::LogLevel::Info);
    struct Case {
        const char* what;
        std::string row;
        const char* line;
    };
    // sqhc is guide 7 with step 1 due, so each row breaks one rule: a step the guide does not
    // have, a key not in the tables, another guide's turn, or a step ahead of the due one.
    const std::vector<Case> cases = {
        {"a step the guide lacks", "create sqhc 11", "has no step 11"},
        {"an unknown guide", "create jjc 1", "no guide \"jjc\""},
        {"finishing an unknown guide", "finish jjc 1", "no guide \"jjc\""},
        {"a guide that is not running", "create renwu 1", "not the running one"},
        {"a step that is not due", "finish sqhc 2", "is not due"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        react(c.row);
        EXPECT_EQ(log.count("新手引导"), 1u);
        EXPECT_EQ(log.count(c.line), 1u);
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(guide().CurrentStepPos, 1);
    EXPECT_EQ(guide().EexecuteStepPos, 7);
    // Finishing a guide that is not running says nothing: every row names such guides.
    log.clear();
    EXPECT_FALSE(guide().FinishStepLogic("renwu", 1));
    EXPECT_EQ(log.count("新手引导"), 0u);
}

TEST_F(GuideTest, ASecondFinishOfTheSavingStepIsRefusedAndSendsNothing) {
    roleLogin(2);
    guide().EnterGameExecute();
    react("finish getaward 1; create getaward 2; finish getaward 2; create getaward 3");
    // The first finish moves the due step on to 4, so the repeat no longer matches and returns
    // false. One value goes out, 2 + 1 = 3.
    EXPECT_TRUE(guide().FinishStepLogic("getaward", 3));
    EXPECT_FALSE(guide().FinishStepLogic("getaward", 3));
    EXPECT_EQ(sentValues(), std::vector<int64_t>{3});
}

TEST_F(GuideTest, ASavingStepCreatedAgainAfterItWasSavedSendsNothingMore) {
    roleLogin(1);
    guide().EnterGameExecute();
    react("finish bosschanage 1; create bosschanage 2; finish bosschanage 2; create bosschanage 3");
    react("finish bosschanage 3; create bosschanage 4");
    react("create bosschanage 3"); // any step of the running guide may be shown again
    engine::LogCapture log(engine::LogLevel::Info);
    // Returns true because step 3 was made due again by the create, unlike a plain repeat, which
    // is refused. The step still moves on to 4; just the send is left out, since the mark already
    // holds 2.
    EXPECT_TRUE(guide().FinishStepLogic("bosschanage", 3));
    EXPECT_EQ(sentValues(), std::vector<int64_t>{2}) << "one send; a second would skip guide 2";
    EXPECT_EQ(guide().EexecuteMark, 2);
    EXPECT_EQ(log.count("was saved already"), 1u);
    EXPECT_EQ(guide().CurrentStepPos, 4);
}

TEST_F(GuideTest, TapStepsRunTheirActions) {
    roleLogin(3);
    guide().EnterGameExecute();
    react("finish changeonhooklevel 1; create changeonhooklevel 2; finish changeonhooklevel 2");
    react("create changeonhooklevel 3; finish changeonhooklevel 3; create changeonhooklevel 4");
    // Taken from the loaded table, so the actions run below are the shipped ones. The null check
    // must stop the test, because tap is dereferenced right after it.
    const app::GuideStep* tap = app::NewbieGuideConfig().guides.at("changeonhooklevel").stepAt(4);
    ASSERT_NE(tap, nullptr);
    ASSERT_TRUE(tap->IsContrlTounch);
    heard.clear();
    // The tap's actions finish step 4 of guide 3 and then create step 3 of guide 4, so quickfight
    // starts without its first two steps.
    app::runGuideActions(tap->clickLogic);
    EXPECT_EQ(guide().EexecuteStepPos, 4);
    EXPECT_EQ(created(), std::vector<std::string>{"quickfight 3"});

    // The hire guide's tap finishes it; its finish is heard while it is shown, never before.
    const app::GuideStep* hire = app::FunctionGuideConfig().guides.at("guyong").stepAt(1);
    ASSERT_NE(hire, nullptr);
    heard.clear();
    // Three outcomes are told apart: no value for a known guide that is not shown, false for a key
    // that is no function guide, and, once the guide is shown, a finish event.
    EXPECT_EQ(guide().FinishFunctionGuideStepLogic("guyong", 1), std::nullopt) << "not shown yet";
    EXPECT_EQ(guide().FinishFunctionGuideStepLogic("jjc", 1), false);
    EXPECT_EQ(finishes(), 0u);
    EXPECT_TRUE(guide().openLog("guyong"));
    app::runGuideActions(hire->clickLogic);
    EXPECT_EQ(finishes(), 1u);
    EXPECT_EQ(guide().FinishFunctionGuideStepLogic("qiyu", 1), std::nullopt);
}

TEST_F(GuideTest, AFunctionGuideOpensOnceAndALaterLoginAtZeroDoesNotReopenIt) {
    roleLogin(1100);
    EXPECT_FALSE(guide().openLog("guyong"));
    EXPECT_FALSE(guide().openLog("qiyu"));
    roleLogin(0); // another role of the same process
    // The digits of 0 say neither guide was shown, but the open state taken from 1100 is not
    // lowered by a later login, so both stay refused.
    EXPECT_FALSE(guide().openLog("guyong"));
    EXPECT_FALSE(guide().openLog("qiyu"));
    EXPECT_TRUE(sentValues().empty());
    EXPECT_TRUE(created().empty());
}

TEST_F(GuideTest, AFunctionGuideIsCreatedOnlyWhileShownAndOnlyAtItsOneStep) {
    roleLogin(0);
    engine::LogCapture log(engine::LogLevel::Info);
    guide().CreateFunctionGuide("qiyu", 1);
    EXPECT_EQ(log.count("功能引导"), 1u);
    // openLog creates step 1 by itself, which is the one entry expected in created(). The create
    // before it and the one for step 2 after it add just log lines.
    EXPECT_TRUE(guide().openLog("qiyu"));
    guide().CreateFunctionGuide("qiyu", 2);
    EXPECT_EQ(log.count("has no step 2"), 1u);
    EXPECT_EQ(created(), std::vector<std::string>{"qiyu 1 function"});
    EXPECT_EQ(sentValues(), std::vector<int64_t>{1000});
}

// ---------------------------------------------------------------- the role data at later logins

TEST_F(GuideTest, RoleDataThatKeepsTheGuideKeepsTheDueStepAndOneThatMovesItClearsTheStep) {
    roleLogin(1);
    guide().EnterGameExecute();
    react("finish bosschanage 1; create bosschanage 2; finish bosschanage 2; create bosschanage 3");
    heard.clear();
    roleLogin(1); // a reconnect before the saving step
    EXPECT_EQ(finishes(), 0u);
    EXPECT_EQ(guide().CurrentStepPos, 3);
    react("finish bosschanage 3; create bosschanage 4");
    heard.clear();
    // The save has made the mark 2 while guide 1 is still at step 4. This role data carries 2 and
    // ResumeConnect is not set in this test, so guide 2 takes over at step 1.
    roleLogin(2); // a reconnect after it: guide 2 runs now
    EXPECT_EQ(finishes(), 1u) << "the shown step of guide 1 goes";
    EXPECT_EQ(guide().CurrentStepPos, 1);
    EXPECT_FALSE(guide().FinishStepLogic("bosschanage", 4)) << "guide 1 no longer runs";
    guide().EnterGameExecute();
    EXPECT_EQ(created(), std::vector<std::string>{"getaward 1"});
}

// Guide 1 runs its boss fight (step 4) after its saving step sent 2; role data comes again. A
// reconnect's value equal to the one this client saved leaves the guide where it is, and so does
// one below it (the save lost with the link), whose value this client keeps and sends again; one
// above moves it as a login does; a login (the game world entered again) always takes it.
TEST_F(GuideTest, AReconnectMovesTheRunningGuideOnlyWhenTheServersValueDiffersFromTheSavedOne) {
    struct Case {
        const char* what;
        int64_t value;
        bool reconnect;
        int64_t guideAfter;
        int stepAfter;
        size_t finishes; // the shown step's overlay reset
        int64_t markAfter;
        std::vector<int64_t> sent; // by the role data
    };
    const Case cases[] = {
        {"a reconnect with the value saved", 2, true, 1, 4, 0, 2, {}},
        {"a reconnect with a value from elsewhere", 3, true, 3, 1, 1, 3, {}},
        {"a reconnect after the save was lost (same guide)", 1, true, 1, 4, 0, 2, {2}},
        {"a login with the value saved", 2, false, 2, 1, 1, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::Data_Login().ResumeConnect = false;
        roleLogin(1);
        // The cases share one manager, and a login that keeps the guide also keeps its due step,
        // so the step is put back to 1 by hand before the entry.
        guide().CurrentStepPos = 1;
        guide().EnterGameExecute();
        react("finish bosschanage 1; create bosschanage 2; finish bosschanage 2; create bosschanage 3");
        react("finish bosschanage 3; create bosschanage 4");
        ASSERT_EQ(guide().EexecuteMark, 2);
        // Reading the sent values also takes them off the list, so the check after the second role
        // data sees just what that role data sent.
        ASSERT_EQ(sentValues(), std::vector<int64_t>{2});
        heard.clear();
        // The flag must be set before the handler runs. With it, value 1 is below the saved 2, so
        // guide 1 stays at step 4 and 2 is sent again; value 3 is above, so guide 3 starts at step
        // 1. Without it, value 2 starts guide 2.
        app::Data_Login().ResumeConnect = c.reconnect;
        roleLogin(c.value);
        app::Data_Login().ResumeConnect = false;
        EXPECT_EQ(guide().EexecuteMark, c.markAfter);
        EXPECT_EQ(sentValues(), c.sent);
        EXPECT_EQ(guide().EexecuteStepPos, c.guideAfter);
        EXPECT_EQ(guide().CurrentStepPos, c.stepAfter);
        EXPECT_EQ(finishes(), c.finishes);
        if (c.stepAfter == 4) {
            // The fight's award moves the guide on as if nothing had happened.
            EXPECT_TRUE(guide().FinishStepLogic("bosschanage", 4));
            guide().CreateNewbieGuide("bosschanage", 5);
            EXPECT_TRUE(guide().FinishStepLogic("bosschanage", 5));
            EXPECT_EQ(guide().EexecuteStepPos, 2);
            // The next guide's save goes out, not refused as made already.
            guide().CreateNewbieGuide("getaward", 3);
            // Step 3 was created directly, which is enough to make it due. The saved 2 must not
            // block it: this save is 3, a new value.
            EXPECT_TRUE(guide().FinishStepLogic("getaward", 3));
            EXPECT_EQ(sentValues(), std::vector<int64_t>{3});
        }
        sentValues();
    }
}

TEST_F(GuideTest, ANegativeGuideValueIsLoggedAndChangesNoGuideState) {
    roleLogin(1);
    guide().EnterGameExecute();
    react("finish bosschanage 1; create bosschanage 2");
    heard.clear();
    engine::LogCapture log(engine::LogLevel::Warn);
    // In C++ -5 % 100 is -5, a number no guide has, so the value must be turned away before it
    // reaches the mark or the step.
    roleLogin(-5);
    EXPECT_EQ(log.count("新手引导"), 1u);
    EXPECT_EQ(guide().EexecuteMark, 1);
    EXPECT_EQ(guide().EexecuteStepPos, 1);
    EXPECT_EQ(guide().CurrentStepPos, 2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getName(), "刘备") << "the rest of the role data holds";
}

// ---------------------------------------------------------------- the operations beside the guides

TEST_F(GuideTest, ControlPositionsAreKeptUntilPublishedAgainOrRemoved) {
    const auto* d = engine::Director::getInstance();
    const auto test = guide().getNewbieGuideConfigPosByKey("testpos");
    ASSERT_TRUE(test) << "published at load";
    // pos_x and pos_y are the middle of the visible area, so the origin has to be added: with an
    // origin of 10 and a width of 600, pos_x is 310.
    EXPECT_DOUBLE_EQ(test->pos_x, d->getVisibleOrigin().x + d->getVisibleSize().width / 2);
    EXPECT_DOUBLE_EQ(test->pos_y, d->getVisibleOrigin().y + d->getVisibleSize().height / 2);
    EXPECT_DOUBLE_EQ(test->w, 200);
    EXPECT_DOUBLE_EQ(test->h, 100);
    guide().SetNewbieGuideConfigByPos("mainpage_shop", app::GuideRect{1, 2, 75, 77});
    guide().SetNewbieGuideConfigByPos("mainpage_shop", app::GuideRect{3, 4, 75, 77});
    EXPECT_DOUBLE_EQ(guide().getNewbieGuideConfigPosByKey("mainpage_shop")->pos_x, 3);
    guide().SetNewbieGuideConfigByPos("mainpage_shop", std::nullopt);
    EXPECT_FALSE(guide().getNewbieGuideConfigPosByKey("mainpage_shop"));
}

TEST_F(GuideTest, TheOperationsNoScreenCallsRefuseAsTheGuidesDo) {
    EXPECT_FALSE(guide().CheckCurrentExecute("bosschanage", 1)) << "before the role data";
    // An optional without a value does not equal false, so these comparisons separate a refusal
    // (false) from a request that fits the guide but has no view to take it (no value).
    EXPECT_EQ(guide().SetGuidDisplayContrl("bosschanage", 1, true), false);
    roleLogin(1);
    EXPECT_TRUE(guide().CheckCurrentExecute("bosschanage", 1));
    EXPECT_FALSE(guide().CheckCurrentExecute("bosschanage", 2));
    EXPECT_FALSE(guide().CheckCurrentExecute("getaward", 1));
    EXPECT_EQ(guide().SetGuidDisplayContrl("bosschanage", 6, true), false) << "no step 6";
    EXPECT_EQ(guide().SetGuidDisplayContrl("bosschanage", 2, true), std::nullopt) << "no view takes it";

    const app::GuideRecord& first = app::NewbieGuideConfig().guides.at("bosschanage");
    EXPECT_EQ(guide().getGuideStepOrderByID(nullptr, 3), 0);
    EXPECT_EQ(guide().getGuideStepOrderByID(&first, 5), 5);
    EXPECT_EQ(guide().getGuideStepOrderByID(&first, 6), std::nullopt);
    EXPECT_EQ(guide().getNewbieGuideConfigByKey(10)->key, "ronglian");
    EXPECT_EQ(guide().getNewbieGuideConfigByKey(11), nullptr);

    // Display nodes under a key leave their parents together, once.
    engine::NodePtr parent = engine::Node::create();
    engine::NodePtr a = engine::Node::create(), b = engine::Node::create();
    parent->addChild(a);
    parent->addChild(b);
    guide().addExternalEffect("glow", a);
    // The same node is added twice but held once, which gives 2 entries for a and b rather than 3.
    guide().addExternalEffect("glow", a);
    guide().addExternalEffect("glow", b);
    EXPECT_EQ(guide().externalEffectPool.at("glow").size(), 2u);
    guide().removeExternalEffectShow("glow");
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_FALSE(guide().externalEffectPool.count("glow"));
    guide().removeExternalEffectShow("glow");

    // The faction choice has no prompt to show: a level-30 player with a guide running hears so.
    engine::LogCapture log(engine::LogLevel::Info);
    app::MAIN_PLAYER().getBaseAttr()._lv = 29;
    // Level 29 is one below the limit, so nothing is logged; at 30 the line appears. The log is
    // not cleared in between, so the final count of 1 belongs to the second call alone.
    guide().ExecuteTeshuLogicStep();
    EXPECT_EQ(log.count("faction-choice prompt"), 0u);
    app::MAIN_PLAYER().getBaseAttr()._lv = 30;
    guide().ExecuteTeshuLogicStep();
    EXPECT_EQ(log.count("faction-choice prompt"), 1u);
}

} // namespace
