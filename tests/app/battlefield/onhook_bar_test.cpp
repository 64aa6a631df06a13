// The idle bar and its level cards in the game world over real sockets on the manual clock, with
// the development server's idle routes: the titles by VIP grade and newest open level, the three
// ways a challenge press goes, the sweep, the idle-level button, the award box, the list's sizing
// and scrolling, the guide rectangles and the bar's buttons.
#include "OnhookUiFixture.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

using namespace onhookuitest;

namespace {

using Role = devserver::Role;

// The number of titles is also the number of cards expected. It equals the open level, passed + 1,
// unless that level has no row: with 8 passed the open level is 9, yet 8 titles stand here.
struct TitleCase {
    std::string label;
    int64_t vip, passed;
    std::vector<std::string> titles; // per card from level 1
};

// GoogleTest finds this overload through the argument's namespace and prints the label in failure
// messages, where it would otherwise dump the struct's bytes.
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.label;
}

class OnhookCardTitles : public OnhookUiTest, public ::testing::WithParamInterface<TitleCase> {};

const std::string kFight = app::kChallengeTitle, kSweep = app::kSweepTitle;

// At grade 0 a passed level is still fought, so 3 passed gives four fights. From grade 1 a passed
// level is swept and the newest open one is fought, so the same 3 passed gives three sweeps and a
// fight. With 8 passed, level 9 is open but has no card, so no fight is left in the list.
INSTANTIATE_TEST_SUITE_P(
    ByVipAndOpenLevel, OnhookCardTitles,
    ::testing::Values(TitleCase{"vip0_every_card_fights", 0, 3, {kFight, kFight, kFight, kFight}},
                      TitleCase{"vip1_passed_cards_sweep_the_newest_fights", 1, 3, {kSweep, kSweep, kSweep, kFight}},
                      TitleCase{"vip1_nothing_passed", 1, 0, {kFight}},
                      TitleCase{"vip2_past_the_last_level_all_sweep",
                                2,
                                8,
                                {kSweep, kSweep, kSweep, kSweep, kSweep, kSweep, kSweep, kSweep}}),
    [](const auto& info) { return info.param.label; });

TEST_P(OnhookCardTitles, TheChallengeButtonFollowsTheVipGradeAndTheNewestLevel) {
    const TitleCase& c = GetParam();
    ASSERT_TRUE(enterGameWorld([&](Role& r) {
        r.idle.vip = c.vip;
        r.idle.passed = c.passed;
    }));
    // The bar is built after the grade has reached the client, because the titles depend on it. A
    // bar built earlier could show the titles of another grade.
    ASSERT_TRUE(runUntil([&] { return app::MAIN_PLAYER().VIPManager.VipGrade == c.vip; }));
    EXPECT_EQ(app::Data_Battle_Onhook().getOpenLevel(), c.passed + 1);
    buildBar();
    for (size_t i = 0; i < c.titles.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        // Levels count from 1 and the titles from 0, so title i belongs to card i + 1.
        app::UI_OnhookLevel_item* k = card(int64_t(i + 1));
        ASSERT_NE(k, nullptr);
        ASSERT_NE(k->challengeName, nullptr);
        EXPECT_EQ(k->challengeName->getString(), c.titles[i]);
        // The title, the operate type and the colour must agree: a fight is type 0 in red, a sweep
        // is type 1 in green. Checking the three together catches a card whose label says one
        // thing while its press would do another.
        const bool fight = c.titles[i] == kFight;
        EXPECT_EQ(k->ChallengeOperateType, fight ? 0 : 1);
        const engine::Color4B want = fight ? engine::Color4B{201, 20, 20, 255} : engine::Color4B{26, 223, 12, 255};
        EXPECT_EQ(k->challengeName->getTextColor(), want);
        EXPECT_EQ(k->levelname->getString(), app::GetWarlevel(int(i + 1))->name);
    }
    EXPECT_EQ(card(int64_t(c.titles.size()) + 1), nullptr) << "one card per open level with a row";
}

// ---------------------------------------------------------------- a challenge press

struct PressCase {
    // The two counts decide the outcome. At grade 0 three boss challenges a day are allowed, so
    // bossUsed 2 leaves one and 3 leaves none, and tokens count when none is left.
    std::string label;
    int64_t bossUsed, tokens;
    enum Outcome { Request, Dialog, Toast } outcome;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.label;
}

class OnhookChallengePress : public OnhookUiTest, public ::testing::WithParamInterface<PressCase> {};

INSTANTIATE_TEST_SUITE_P(ByWhatIsLeft, OnhookChallengePress,
                         ::testing::Values(PressCase{"a_daily_challenge_left", 2, 0, PressCase::Request},
                                           PressCase{"only_tokens", 3, 2, PressCase::Dialog},
                                           PressCase{"neither", 3, 0, PressCase::Toast}),
                         [](const auto& info) { return info.param.label; });

// The three outcomes share the setup and the press, and the guide reaction is expected in each of
// them, even when the challenge is refused. What follows the reaction is checked per outcome in
// the switch.
TEST_P(OnhookChallengePress, TheChallengeGoesOutAsksOrRefusesByWhatIsLeft) {
    const PressCase& c = GetParam();
    ASSERT_TRUE(enterGameWorld([&](Role& r) {
        // With nothing passed, level 1 is the open level and its card is a fight, so the press
        // takes the challenge path and not the sweep.
        r.idle.passed = 0;
        r.bossChallengeUsed = c.bossUsed;
        // A case without tokens leaves the item out of the role's bag instead of storing a count
        // of 0.
        if (c.tokens)
            r.items[app::eSTID_BossPlay] = c.tokens;
    }));
    // Both values must have arrived before the press. In the cases without tokens the count may
    // match from the start, so the open level is what makes the wait meaningful there.
    ASSERT_TRUE(runUntil([&] {
        return app::MAIN_PLAYER().getGoodsManager().getCount(app::eSTID_BossPlay) == c.tokens &&
               app::Data_Battle_Onhook().getOpenLevel() == 1;
    }));
    buildBar();
    // The level list starts hidden, so it is shown before a button on one of its cards is tapped.
    showList();
    app::UI_OnhookLevel_item* k = card(1);
    ASSERT_NE(k, nullptr);
    // Recording starts before the tap, since the reaction is looked up right after it with no time
    // run in between. The recorded name joins the two parts with an underscore.
    record("newbieguide", "reaction");
    const size_t toastsBefore = toasts().size();
    tap(k->challenge);
    ASSERT_NE(first("newbieguide_reaction"), nullptr);
    EXPECT_EQ(first("newbieguide_reaction")->payload.get(2).asText(""), "onhookbutton_challengeboss");

    // The helper asks again at each call, so the same lambda serves as a wait condition and as the
    // later proof that nothing was sent. The expected fields are level 1 and the team.
    auto bossStarts = [&] { return sent("MSG_C2MS_WAR_BOSS_BEGIN"); };
    const std::vector<int64_t> want = {1, team()};
    switch (c.outcome) {
    case PressCase::Request: {
        // The lock is checked before any time runs, so it must come from the press itself and not
        // from the server's answer.
        EXPECT_TRUE(app::GLOBAL_TOUCH_CONTROL().isTimerControl) << "touches locked at the press";
        ASSERT_TRUE(runUntil([&] { return bossStarts().size() == 1; }));
        EXPECT_EQ(bossStarts().front(), want);
        // The limit allows two frames beyond the 3 seconds, because the lock can end only on a
        // frame and not at the exact moment.
        advanceUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isTimerControl; }, 3.0 + 2 * kFrame);
        EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isTimerControl) << "the lock ends after 3 s";
        break;
    }
    case PressCase::Dialog: {
        EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isTimerControl);
        // The dialog may take some time to be created and more to be fully shown, so the two
        // states are waited for separately. The buttons are tapped after isShown holds.
        advanceUntil([&] { return !onNotice<app::UI_Prompt_Operate_1>().empty(); }, 1.0);
        ASSERT_EQ(onNotice<app::UI_Prompt_Operate_1>().size(), 1u);
        app::UI_Prompt_Operate_1* ask = onNotice<app::UI_Prompt_Operate_1>().front();
        advanceUntil([&] { return ask->isShown(); }, 3.0);
        ASSERT_TRUE(ask->isShown());
        EXPECT_EQ(ask->markType(), "challengeboss");
        EXPECT_EQ(ask->ShowData().title.value_or(""), "挑战boss");
        // The count 2 at the end of the text is the token count of the only_tokens case. Changing
        // that case means changing this text as well.
        EXPECT_EQ(ask->ShowData().content.value_or(""),
                  "是否消耗道具[" + app::GetItemCfg(app::eSTID_BossPlay)->name + "]挑战本关卡BOSS,当前拥有数量:2");
        tap(ask->Button_Cancel());
        advanceUntil([&] { return onNotice<app::UI_Prompt_Operate_1>().empty(); }, 1.0);
        EXPECT_TRUE(onNotice<app::UI_Prompt_Operate_1>().empty()) << "cancel closes it";
        // A condition that is never true makes the clock run for the full second, which gives a
        // wrongly sent challenge time to show up before the check that there is none.
        advanceUntil([] { return false; }, 1.0);
        EXPECT_TRUE(bossStarts().empty()) << "cancel sends nothing";

        // Cancelling must leave the card usable, so the same button is pressed again. The pointer
        // is fetched anew afterwards, because the first dialog has left the notice layer.
        tap(k->challenge);
        advanceUntil([&] { return !onNotice<app::UI_Prompt_Operate_1>().empty(); }, 1.0);
        ASSERT_EQ(onNotice<app::UI_Prompt_Operate_1>().size(), 1u);
        ask = onNotice<app::UI_Prompt_Operate_1>().front();
        advanceUntil([&] { return ask->isShown(); }, 3.0);
        tap(ask->Button_Ok());
        ASSERT_TRUE(runUntil([&] { return bossStarts().size() == 1; })) << "OK challenges";
        EXPECT_EQ(bossStarts().front(), want);
        break;
    }
    // The toast is expected straight after the tap, one more than counted before it. The second
    // that follows then shows that neither a request nor a dialog comes later.
    case PressCase::Toast:
        ASSERT_EQ(toasts().size(), toastsBefore + 1);
        EXPECT_EQ(toasts().back(), app::kNoChallengeLeft);
        EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isTimerControl);
        advanceUntil([] { return false; }, 1.0);
        EXPECT_TRUE(bossStarts().empty());
        EXPECT_TRUE(onNotice<app::UI_Prompt_Operate_1>().empty());
        break;
    }
}

// ---------------------------------------------------------------- the other buttons of a card

TEST_F(OnhookUiTest, ASweepCardSendsTheSweepAndItsResultComesBack) {
    // Grade 1 and three passed levels make card 2 a sweep card, so pressing the same challenge
    // button must send the sweep message with level 2 and not start a boss battle.
    ASSERT_TRUE(enterGameWorld([](Role& r) {
        r.idle.vip = 1;
        r.idle.passed = 3;
    }));
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().VIPManager.VipGrade == 1; }));
    buildBar();
    showList();
    record("onhook", "create_rush_result");
    tap(card(2)->challenge);
    ASSERT_TRUE(runUntil([&] { return countOf("onhook_create_rush_result") == 1; }));
    EXPECT_EQ(sent("MSG_C2MS_WAR_BOSS_RUSH"), (std::vector<std::vector<int64_t>>{{2}}));
    EXPECT_TRUE(received("MSG_C2MS_WAR_BOSS_BEGIN").empty()) << "a sweep starts no battle";
}

TEST_F(OnhookUiTest, TheIdleButtonAsksForTheLevelAndTheMarkerMovesWhenTheServerConfirmsIt) {
    // Two passed levels open level 3, which gives card 2 an idle button to press while level 1 is
    // still the idle level. On each card checked here the button and the marker exclude each
    // other.
    ASSERT_TRUE(enterGameWorld([](Role& r) { r.idle.passed = 2; }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().getOpenLevel() == 3; }));
    buildBar();
    showList();
    EXPECT_FALSE(card(1)->onhook->isVisible());
    EXPECT_TRUE(card(1)->onhookprompt->isVisible()) << "level 1 is the idle level";
    EXPECT_TRUE(card(2)->onhook->isVisible());

    // Both events are recorded before the tap. They belong to the server's confirmation, and the
    // next-fight text is read from the second one once the first has been counted.
    record("onhook", "data_cut");
    record("battlefieldui", "updata_next_info");
    tap(card(2)->onhook);
    // No time has run since the tap, so a button that hid itself at once would fail here. The card
    // may change when the answer arrives and not before, otherwise a refused request would leave a
    // wrong marker.
    EXPECT_TRUE(card(2)->onhook->isVisible()) << "nothing changes before the server confirms it";
    ASSERT_TRUE(runUntil([&] { return countOf("onhook_data_cut") == 1; }));
    EXPECT_EQ(sent("MSG_C2MS_WAR_HOOK_BEGIN"), (std::vector<std::vector<int64_t>>{{2, team()}}));
    // The controller's current item must move to card 2 together with the markers, so the
    // controller and the cards agree on which level is idle.
    EXPECT_EQ(app::Control_Onhook().OnhookLevelItem, card(2));
    ASSERT_NE(first("battlefieldui_updata_next_info"), nullptr);
    EXPECT_EQ(first("battlefieldui_updata_next_info")->payload.get(1).asText(""),
              "下一场:" + app::GetWarlevel(2)->name);
    EXPECT_TRUE(card(1)->onhook->isVisible());
    EXPECT_FALSE(card(1)->onhookprompt->isVisible());
    EXPECT_FALSE(card(2)->onhook->isVisible());
    EXPECT_TRUE(card(2)->onhookprompt->isVisible());
}

TEST_F(OnhookUiTest, AWaitingRewardShowsTheAwardBoxUntilItIsClaimed) {
    // Level 1 is passed and its reward is still waiting, while level 2 is open without one. Card 2
    // therefore serves as the contrast: no box, and its preview visible.
    ASSERT_TRUE(enterGameWorld([](Role& r) {
        r.idle.passed = 1;
        r.idle.rewards = {1};
    }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().isShowAwardBox(1); }));
    buildBar();
    showList();
    app::UI_OnhookLevel_item* one = card(1);
    ASSERT_NE(one->awardBox(), nullptr);
    // The box hangs on the card's root, so its position (115, 50) is in the card's own
    // coordinates. The guide check below converts that same point to world space.
    EXPECT_EQ(one->awardBox()->getParent(), one->root.get());
    EXPECT_EQ(one->awardBox()->getPosition(), (engine::Vec2{115, 50}));
    EXPECT_EQ(one->awardBox()->getLocalZOrder(), 10);
    EXPECT_FALSE(one->dropoutnode->isVisible()) << "no reward preview while the box is there";
    EXPECT_EQ(card(2)->awardBox(), nullptr);
    EXPECT_TRUE(card(2)->dropoutnode->isVisible());
    // The guide's chest key stands over the waiting box.
    const auto chest = app::NewbieGuideManager().getNewbieGuideConfigPosByKey("onhook_level1_baoxiang");
    ASSERT_TRUE(chest);
    const engine::Vec2 box = one->root->convertToWorldSpace({115, 50});
    EXPECT_DOUBLE_EQ(chest->pos_x, box.x);
    EXPECT_DOUBLE_EQ(chest->pos_y, box.y);

    // The box asks the idle controller to claim; the claim's answer refreshes the card.
    record("onhook", "getaward");
    record("onhook", "getaward_result");
    tap(one->awardBox());
    // The claim event must fire during the tap, since no time runs before this check. Its payload
    // is a list holding just the level, 1.
    ASSERT_EQ(countOf("onhook_getaward"), 1u);
    EXPECT_EQ(first("onhook_getaward")->payload, app::Value::list({app::Value(int64_t(1))}));
    ASSERT_TRUE(runUntil([&] { return countOf("onhook_getaward_result") == 1; }));
    EXPECT_EQ(sent("MSG_C2MS_WAR_GET_REWARD"), (std::vector<std::vector<int64_t>>{{1}}));
    // The box must be gone from the card's own pointer and from the node tree. Clearing one
    // without the other would leave either a dangling pointer or a box still drawn.
    EXPECT_EQ(one->awardBox(), nullptr);
    EXPECT_EQ(one->root->getChildByName("awardbox"), nullptr) << "the box left the card";
    EXPECT_TRUE(one->dropoutnode->isVisible()) << "the preview is back";
    EXPECT_FALSE(app::NewbieGuideManager().getNewbieGuideConfigPosByKey("onhook_level1_baoxiang"))
        << "the chest's key left with the chest";
}

// ---------------------------------------------------------------- the list

TEST_F(OnhookUiTest, TheListSizesToItsCardsAndScrollsToTheIdleCardOrItsRightEnd) {
    // Seven passed levels open level 8, and the idle level is set to that last card. The scroll
    // position must then be the right end of the list.
    ASSERT_TRUE(enterGameWorld([](Role& r) {
        r.idle.passed = 7;
        r.idle.level = 8;
    }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().isOnhookLevel(8); }));
    buildBar();
    // A unit is a card and the gap after it, so card n starts at (n - 1) units: card 1 at 0 and
    // card 8 at 7 units.
    const float unit = bar->itemunit_w + app::UI_BattleOnhook_Bottom::interval;
    for (int64_t key = 1; key <= 8; ++key)
        EXPECT_FLOAT_EQ(card(key)->getPositionX(), float(key - 1) * unit) << key;
    // Eight units would count a gap after the last card, so one interval comes off. The scroll
    // view's inner width must match this figure, or the right end would not line up with the last
    // card.
    EXPECT_FLOAT_EQ(bar->Container_w, 8 * unit - app::UI_BattleOnhook_Bottom::interval);
    EXPECT_FLOAT_EQ(bar->level_list->getInnerContainerSize().width, bar->Container_w);
    EXPECT_EQ(bar->level_slider->getPercent(), 100) << "the idle card is the last one";
    EXPECT_FLOAT_EQ(bar->level_list->getScrolledPercentHorizontal(), 100);

    bar->setShowLevelPercent(0);
    EXPECT_FLOAT_EQ(bar->level_list->getScrolledPercentHorizontal(), 0);
}

TEST_F(OnhookUiTest, ANewLevelsCardGoesToTheRightEndAndTheListFollowsIt) {
    ASSERT_TRUE(enterGameWorld([](Role& r) { r.idle.passed = 5; }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().getOpenLevel() == 6; }));
    buildBar();
    // Card 1 starts at x 0, so its width is also its right edge. The slider holds that edge as a
    // share of the container width, cut down to a whole percent.
    EXPECT_EQ(bar->level_slider->getPercent(), int((card(1)->width) / bar->Container_w * 100));
    const int slider = bar->level_slider->getPercent();
    // The newest level's boss won: the stage progress names it passed.
    testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_WAR_DATA_UPDATE, {6, 0}));
    // The new level must be open as soon as the message has been delivered, with no time run, so
    // the card and the sizes below can be checked at once.
    ASSERT_EQ(app::Data_Battle_Onhook().getOpenLevel(), 7);
    app::UI_OnhookLevel_item* seven = card(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_FLOAT_EQ(seven->getPositionX(), 6 * (bar->itemunit_w + app::UI_BattleOnhook_Bottom::interval));
    // Card 7 is now the last one, so the container ends at its right edge with no gap behind it.
    EXPECT_FLOAT_EQ(bar->Container_w, seven->getPositionX() + bar->itemunit_w);
    EXPECT_FLOAT_EQ(bar->level_list->getScrolledPercentHorizontal(), 100);
    EXPECT_EQ(bar->level_slider->getPercent(), slider) << "the slider stays";
    EXPECT_EQ(card(6)->challengeName->getString(), app::kChallengeTitle) << "VIP 0: still a fight";
}

TEST_F(OnhookUiTest, AFewCardsLeaveTheListAtItsLeftEndWhateverThePercentage) {
    ASSERT_TRUE(enterGameWorld([](Role& r) { r.idle.passed = 1; }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().getOpenLevel() == 2; }));
    buildBar();
    // Two cards are narrower than the view, so the container takes the view's width instead of the
    // cards' own. Nothing is left to scroll, and the inner position stays 0 at each percentage
    // tried.
    EXPECT_FLOAT_EQ(bar->Container_w, bar->innerWidth);
    for (float p : {0.0f, 50.0f, 100.0f}) {
        bar->setShowLevelPercent(p);
        EXPECT_FLOAT_EQ(bar->level_list->getInnerContainerPosition().x, 0) << p;
    }
}

// ---------------------------------------------------------------- the bar

TEST_F(OnhookUiTest, TheBarsButtonsFireTheirGuideReactionThenTheirEvent) {
    ASSERT_TRUE(enterGameWorld());
    buildBar();
    struct Press {
        engine::Node* button;
        const char* reaction; // null: none
        const char* event;
    };
    // The exit last: it hides the battle view; each popup opened goes before the next press.
    for (const Press& p :
         {Press{bar->level, "onhookbutton_levellist", "ui_operation_level"}, Press{bar->info, nullptr, "create_info"},
          Press{bar->quickcombat, "onhookbutton_qucikfight", "create_quickcombat"},
          Press{bar->close, "onhookbutton_exit", "closeonhook"}}) {
        SCOPED_TRACE(p.event);
        // The record is local to one round and starts empty. Both listeners write to it by
        // reference, so they have to be removed before the round ends.
        std::vector<std::string> order;
        // The bar's own reactions (a popup that opens reports its own).
        auto a = app::createGlobalEventListener("newbieguide", "reaction", [&](engine::EventCustom& e) {
            const std::string action = app::usedata(e).get(2).asText("");
            // Searching from position 0 and comparing with 0 is a prefix test.
            if (action.rfind("onhookbutton_", 0) == 0)
                order.push_back(action);
        });
        auto b =
            app::createGlobalEventListener("onhook", p.event, [&](engine::EventCustom&) { order.push_back(p.event); });
        tap(p.button);
        removePopups();
        // These listeners go at the end of the round because they hold a reference to the round's
        // own vector. Left in place, the next press would write to a destroyed object.
        app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(a);
        app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(b);
        // The reaction must come before the event. For the information button the expected list is
        // the event alone, so a bar reaction added there would fail the comparison.
        std::vector<std::string> want;
        if (p.reaction)
            want.push_back(p.reaction);
        want.push_back(p.event);
        EXPECT_EQ(order, want);
    }
    bar->setWinFficiency(70);
    EXPECT_EQ(bar->infoText->getString(), "胜率70%");
    bar->setBossChallenge(2);
    EXPECT_EQ(bar->bossvaluse->getString(), "2");
}

TEST_F(OnhookUiTest, TheLevelListShowsWithItsReactionAndHidesWithout) {
    ASSERT_TRUE(enterGameWorld([](Role& r) { r.idle.passed = 1; }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().getOpenLevel() == 2; }));
    buildBar();
    std::vector<std::string> reactions;
    listeners.push_back(app::createGlobalEventListener("newbieguide", "reaction", [&](engine::EventCustom& e) {
        reactions.push_back(app::usedata(e).get(2).asText(""));
    }));
    EXPECT_FALSE(bar->levellistnode->isVisible()) << "the list starts hidden";
    // Emptying the published positions makes the later lookup meaningful: a key found after the
    // show effect must have been put there since this line.
    app::NewbieGuideManager().ControlPos.clear();
    bar->Effect_ShowLevelList();
    EXPECT_TRUE(bar->levellistnode->isVisible());
    // The reaction is waited for with a limit of one second, since it comes with the end of the
    // effect and not with the call, while the node is visible at once.
    advanceUntil([&] { return !reactions.empty(); }, 1.0);
    EXPECT_EQ(reactions, (std::vector<std::string>{"onhookbutton_levellist_show"}));
    EXPECT_TRUE(app::NewbieGuideManager().getNewbieGuideConfigPosByKey("onhook_level2_onhook"))
        << "positions published at the finish";

    bar->Effect_HideLevelList();
    advanceUntil([&] { return !bar->levellistnode->isVisible(); }, 1.0);
    EXPECT_FALSE(bar->levellistnode->isVisible());
    EXPECT_EQ(reactions.size(), 1u) << "hiding reports nothing";
}

TEST_F(OnhookUiTest, TheGuideRectanglesOfTheBarAndOfTheFirstCardsExistOnlyWithTheirCards) {
    ASSERT_TRUE(enterGameWorld());
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().getOpenLevel() == 1; }));
    app::NewbieGuideManager().ControlPos.clear();
    buildBar();
    // The positions are cleared a second time so that nothing published while building the bar
    // remains. What is found below comes from updateGuidePos alone.
    app::NewbieGuideManager().ControlPos.clear();
    bar->updateGuidePos();
    const auto& guide = app::NewbieGuideManager();
    auto rect = [&](const char* key) { return guide.getNewbieGuideConfigPosByKey(key); };
    // The point (60, 60) is half the rectangle's width of 120, so pos_x names the middle of the
    // rectangle and not its left edge.
    const engine::Vec2 level = bar->level->convertToWorldSpace({60, 60});
    ASSERT_TRUE(rect("onhook_button_levellist"));
    EXPECT_DOUBLE_EQ(rect("onhook_button_levellist")->pos_x, level.x);
    EXPECT_DOUBLE_EQ(rect("onhook_button_levellist")->w, 120);
    EXPECT_TRUE(rect("onhook_button_quickcombat"));
    EXPECT_TRUE(rect("onhook_button_exit"));
    const engine::Vec2 challenge = card(1)->challenge->convertToWorldSpace({0, 0});
    ASSERT_TRUE(rect("onhook_level1_challenge"));
    EXPECT_DOUBLE_EQ(rect("onhook_level1_challenge")->pos_x, challenge.x + 74);
    EXPECT_DOUBLE_EQ(rect("onhook_level1_challenge")->pos_y, challenge.y + 21);
    EXPECT_DOUBLE_EQ(rect("onhook_level1_challenge")->h, 43);
    EXPECT_FALSE(rect("onhook_level1_baoxiang")) << "no chest waits on level 1";
    EXPECT_FALSE(rect("onhook_level2_onhook")) << "no card of level 2";

    // Without a waiting reward the card itself gives no rectangle for these two names, which is
    // why no chest key is published above.
    EXPECT_FALSE(card(1)->getGuidePos("award"));
    EXPECT_FALSE(card(1)->getGuidePos("baoxiang"));
    // A key of an earlier bar whose chest waited goes at the next publication.
    app::NewbieGuideManager().SetNewbieGuideConfigByPos("onhook_level1_baoxiang", app::GuideRect{1, 2, 80, 80});
    bar->updateGuidePos();
    EXPECT_FALSE(rect("onhook_level1_baoxiang"));
}

} // namespace

// ---------------------------------------------------------------- bad input

namespace {

TEST_F(OnhookUiTest, MalformedIdleRepliesAndLevelsWithoutARowLeaveTheCardsAsTheyWere) {
    ASSERT_TRUE(enterGameWorld([](Role& r) {
        r.idle.passed = 8; // the last level: the newest is one past it, without a row
        r.idle.rewards = {2};
    }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().getOpenLevel() == 9; }));
    buildBar();
    // The snapshot takes what a bad message could disturb: the open level, the number of cards,
    // the idle markers and the award boxes. The defaulted comparison covers each member, so a
    // field added here is compared as well.
    struct Seen {
        size_t cards = 0;
        int64_t open = 0;
        std::vector<bool> marked, boxes;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        Seen s;
        s.open = app::Data_Battle_Onhook().getOpenLevel();
        // The loop ends at the first level without a card, so it counts the unbroken run from
        // level 1. With 8 passed it stops at 9.
        for (int64_t key = 1; app::UI_OnhookLevel_item* k = card(key); ++key) {
            ++s.cards;
            s.marked.push_back(k->onhookprompt->isVisible());
            s.boxes.push_back(k->awardBox() != nullptr);
        }
        return s;
    };
    const Seen before = seen();
    // The count is pinned before any message is sent. Two empty snapshots would otherwise compare
    // equal and prove nothing.
    EXPECT_EQ(before.cards, 8u) << "no card for the level without a row";
    EXPECT_EQ(card(9), nullptr);
    using testsupport::written;
    struct Bad {
        const char* label;
        engine::CSendMsg message;
    };
    // A stage progress message carries the level, the number of reward keys and then the keys. The
    // last entry is complete: level 8 is already passed and reward 2 already waits, so applying it
    // changes nothing.
    const std::vector<Bad> bad = {
        {"reward reply without its key", written(app::MSG_MS2C_WAR_REWARD, {})},
        {"stage progress naming two keys, carrying one", written(app::MSG_MS2C_WAR_DATA_UPDATE, {8, 2, 1})},
        {"idle information cut short", written(app::MSG_MS2C_WAR_UPDATE_HOOK_INFO, {3, 1})},
        {"the last level passed again", written(app::MSG_MS2C_WAR_DATA_UPDATE, {8, 1, 2})},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.label);
        testsupport::deliverLeft(b.message);
        // The cards are redrawn from the model after each message, so damage that reached the
        // model shows in the snapshot even if the message itself refreshed nothing.
        app::Control_Onhook().refreshOnhookUI();
        EXPECT_TRUE(seen() == before);
        // The cut-short idle information begins with 3, so an idle level taken over before the
        // whole message was read would show up here.
        EXPECT_TRUE(app::Data_Battle_Onhook().isOnhookLevel(1));
    }
}

} // namespace
