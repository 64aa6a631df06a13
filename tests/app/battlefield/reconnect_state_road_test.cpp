// What the server did while the connection was down, shown after the reconnect: over real
// sockets on the manual clock with the development server's idle routes, the game server's
// connection closes right after a boss record, so that the pushes the won fight brings after it
// (the role's silver and experience, the opened level with its pass reward) are lost, although
// the server counted the fight. The reconnect asks for that state again: the idle bar shows
// level 1 passed with its award box, level 2 open, the head the server's silver; the box claims
// the award and the next challenge asks for level 2.
#include "OnhookUiFixture.h"

#include "app/models/Data_Battle_Onhook.h"
#include "app/public/msg_s2c.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_head_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "engine/ui/Text.h"

using namespace onhookuitest;

namespace {

class ReconnectStateRoad : public OnhookUiTest {
protected:
    app::GameDialog* gains() const {
        if (engine::Node* n = notice())
            for (const engine::NodePtr& c : n->getChildren())
                if (c->getName() == "goods_get")
                    return dynamic_cast<app::GameDialog*>(c.get());
        return nullptr;
    }
    devserver::Role serverRole() { return loginGame->accounts().find(user())->role; }
    static std::string headText(const char* name) {
        engine::Node* head = app::MainPageSystemInstance()->uiTopLayer()->head->getView();
        auto* text = head ? head->findByNameAs<engine::ui::Text>(name) : nullptr;
        return text ? text->getString() : std::string("(no ") + name + ")";
    }
};

} // namespace

TEST_F(ReconnectStateRoad, ABossRecordCutFromItsPushesShowsTheServersLevelsAfterTheReconnect) {
    ASSERT_TRUE(enterGameWorld());
    ASSERT_EQ(app::Data_Battle_Onhook().getOpenLevel(), 1);
    buildBar();
    showList();
    ASSERT_NE(card(1), nullptr);
    ASSERT_EQ(card(2), nullptr);
    record("battlefield", "recover");
    record("onhook", "getaward_result");

    server.cutAfterSending(devserver::Side::Game, app::MSG_MS2C_WAR_BOSS_RESULT);
    tap(card(1)->challenge);
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 60)) << "cut and reconnected";
    const devserver::Role role = serverRole();
    ASSERT_EQ(role.idle.passed, 1) << "the seeded boss fight is won and counted";
    ASSERT_TRUE(role.idle.rewards.contains(1));

    // The state asked for again comes before anything else the client waits for.
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().getOpenLevel() == 2; })) << "level 2 open";
    EXPECT_TRUE(app::Data_Battle_Onhook().isShowAwardBox(1));
    EXPECT_EQ(headText("text_yinliang_value"), std::to_string(role.gold)) << "the head shows the server's silver";
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getExp(), role.exp);

    // The fight on screen plays to its end, its award popup is claimed, and the bar is shown again.
    ASSERT_TRUE(playAcrossReconnect(
        [] {
            return app::Data_Battle().BattleType == app::model_battle::CONST_BATTLE_TYPE_ONHOOK &&
                   app::Control_BattlefieldCut().LogicState == 0;
        },
        300))
        << "battle type " << app::Data_Battle().BattleType << " in " << app::control_Combat().getState() << ", switch "
        << app::Control_BattlefieldCut().LogicState;
    ASSERT_EQ(awards().size(), 1u) << "the won fight's award popup";
    tap(awards().front()->claimButton);
    ASSERT_TRUE(advanceUntil([&] { return awards().empty(); }, 2.0));
    showBattleView();
    showList();
    ASSERT_NE(card(2), nullptr) << "level 2 has its card";
    ASSERT_NE(card(1)->awardBox(), nullptr) << "level 1's pass award waits in its box";

    tap(card(1)->awardBox());
    ASSERT_TRUE(runUntil([&] { return countOf("onhook_getaward_result") == 1; })) << "the claim is answered";
    EXPECT_EQ(sent("MSG_C2MS_WAR_GET_REWARD"), (std::vector<std::vector<int64_t>>{{1}}));
    EXPECT_EQ(card(1)->awardBox(), nullptr);
    EXPECT_FALSE(serverRole().idle.rewards.contains(1));
    // What the box held, shown in the items-obtained popup, closed.
    ASSERT_TRUE(runUntil([&] { return gains() != nullptr; }));
    advanceUntil([] { return false; }, 0.5);
    tap(gains()->layoutNode("button_exit"));
    ASSERT_TRUE(advanceUntil([&] { return gains() == nullptr; }, 2.0));

    tap(card(2)->challenge);
    ASSERT_TRUE(runUntil([&] { return sent("MSG_C2MS_WAR_BOSS_BEGIN").size() == 2; }));
    EXPECT_EQ(sent("MSG_C2MS_WAR_BOSS_BEGIN").back(), (std::vector<int64_t>{2, team()}))
        << "the next challenge asks for level 2";
    EXPECT_EQ(countOf("gameCtrl_logout"), 0u);
}

// A pass-award claim the server took whose answer the cut took: after the reconnect the card's
// box goes with the server's list, and the head shows the silver the claim brought.
TEST_F(ReconnectStateRoad, AClaimWhoseAnswerTheCutTookLeavesNoBoxAfterTheReconnect) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.idle.passed = 1;
        r.idle.rewards = {1};
    }));
    ASSERT_TRUE(runUntil([] { return app::Data_Battle_Onhook().isShowAwardBox(1); }));
    buildBar();
    showList();
    ASSERT_NE(card(1)->awardBox(), nullptr);
    record("battlefield", "recover");

    server.holdReplies(app::MSG_MS2C_WAR_REWARD);
    tap(card(1)->awardBox());
    ASSERT_TRUE(runUntil([&] { return !serverRole().idle.rewards.contains(1); })) << "the server took the claim";
    server.drop(devserver::Side::Game);
    ASSERT_TRUE(playAcrossReconnect([] { return app::ResumeConnectLogic().prompt() != nullptr; }, 10));
    server.releaseReplies(app::MSG_MS2C_WAR_REWARD); // into the closed connection: lost
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 30)) << "reconnected";
    ASSERT_TRUE(runUntil([] { return !app::Data_Battle_Onhook().isShowAwardBox(1); }));
    EXPECT_EQ(card(1)->awardBox(), nullptr) << "the box went with the server's list";
    EXPECT_EQ(headText("text_yinliang_value"), std::to_string(serverRole().gold));
    EXPECT_EQ(sent("MSG_C2MS_WAR_GET_REWARD").size(), 1u);
}
