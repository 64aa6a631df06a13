// An arena or encounter challenge tapped on its screen whose record the lost connection takes, over
// real sockets on the manual clock with the development server's idle routes answering: the
// server fights it (its reply held until the link is closed or reset, so that it is lost), or
// never reads it (silent). After the reconnect the client asks the screen's list again and tells
// what the server decided: the fight's result with what it brought, or the refusal only when the
// server did not fight it; a list that does not come ends the wait after its time-out with what
// the role data tells (the arena's challenge spent), or that the result is not known; the arena
// screen that the challenge hid comes back, drawn clear, and the challenge is not sent again. A
// logout ends the wait for the list.
#include "BattlefieldFixture.h"

#include "app/client/FrameCheck.h"
#include "app/models/player/model_JJCManager.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/public/qiyuConfig.h"
#include "app/views/battlefield/LostStart.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/gameWorld/qiyu/qiyu_view.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "server/ItemStore.h"
#include "server/SocialRoutes.h"
#include "support/ToastWatch.h"

using namespace battlefieldtest;

namespace {

// ListUnanswered: fought, closed, and the list asked again at the reconnect never answered.
enum class Fate { FoughtThenClosed, FoughtThenReset, NeverRead, ListUnanswered };

struct RoadCase {
    std::string label;
    bool arena; // else the encounter
    Fate fate;
};

void PrintTo(const RoadCase& c, std::ostream* os) {
    *os << c.label;
}

class LostStartRoad : public BattlefieldTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    void SetUp() override {
        BattlefieldTest::SetUp();
        social = std::make_unique<devserver::SocialRoutes>(server, *loginGame, *modes);
    }
    void TearDown() override {
        BattlefieldTest::TearDown();
        social.reset();
    }
    bool withIdleRoutes() const override { return true; }
    devserver::Role role() { return loginGame->accounts().find(user())->role; }
    static app::UI_Arena* arenaScreen() {
        app::arenaSystem* s = app::arenaSystemInstance();
        return s ? s->arena() : nullptr;
    }
    std::unique_ptr<devserver::SocialRoutes> social;
    static app::UI_Qiyu* encounterScreen() {
        app::qiyuSystem* s = app::qiyuSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    // The arena screen opened as its entry does, then row 1's challenge tapped, `beforeTap` run
    // just before.
    void challengeInTheArena(const std::function<void()>& beforeTap) {
        app::gameTcp().SendMessage(app::MSG_C2MS_PVP_GET_INFO);
        ASSERT_TRUE(runUntil([] { return arenaScreen() && !app::MAIN_PLAYER().JJCManager.targetplayer.empty(); }));
        advance(0.5); // popped out
        beforeTap();
        tap(arenaScreen()->challengeTab().row(1)->findByName("button"));
        EXPECT_FALSE(arenaScreen()->isVisible()) << "hidden by the challenge";
    }
    // The encounter list opened, then the first fight's battle choice tapped.
    void challengeAnEncounter(const std::function<void()>& beforeTap) {
        app::gameTcp().SendMessage(app::MSG_C2MS_OPEN_QIYU_LIST);
        ASSERT_TRUE(runUntil([] { return encounterScreen() != nullptr; }));
        advance(0.6);
        const auto& list = app::MAIN_PLAYER().marketManager.qiyu;
        size_t row = 0;
        while (row < list.size() && !app::isQiyuBattle(app::Qy_GetBotton_result(list[row].id, 1)))
            ++row;
        ASSERT_LT(row, list.size()) << "the seeded encounters are fights";
        beforeTap();
        tap(encounterScreen()->list()->row(row)->getResourceNode()->findByName("btn_1"));
        EXPECT_EQ(encounterScreen(), nullptr) << "closed by its hand-off";
    }
};

TEST_P(LostStartRoad, TellsWhatTheServerDecidedAndBringsTheHiddenScreenBack) {
    const RoadCase& rc = GetParam();
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.gold = 1'000'000; }));
    record("battlefield", "recover");
    record("jjc", "initialize");
    record("qiyu", "initialize");
    const char* start = rc.arena ? "MSG_C2MS_PVP_BEGIN" : "MSG_C2MS_OPERATION_QIYU";
    const engine::MsgId reply = rc.arena ? app::MSG_MS2C_PVP_PLAY_RESULT : app::MSG_MS2C_OPERATION_QIYU;
    const char* list = rc.arena ? "MSG_C2MS_PVP_GET_INFO" : "MSG_C2MS_OPEN_QIYU_LIST";
    const engine::MsgId listReply = rc.arena ? app::MSG_MS2C_PVP_TARGET_RE : app::MSG_MS2C_OPEN_QIYU_LIST;

    devserver::Role atSend;
    size_t asked = 0;
    const auto beforeTap = [&] {
        atSend = role();
        asked = received(list).size();
        if (rc.fate == Fate::NeverRead)
            server.setSilent(true);
        else
            server.holdReplies(reply);
    };
    if (rc.arena)
        ASSERT_NO_FATAL_FAILURE(challengeInTheArena(beforeTap));
    else
        ASSERT_NO_FATAL_FAILURE(challengeAnEncounter(beforeTap));
    const int64_t rankAtSend = app::MAIN_PLAYER().JJCManager.rank;
    ASSERT_TRUE(playAcrossReconnect([&] { return received(start).size() == 1; }, 10));
    ASSERT_TRUE(app::control_Battlefield().awaitingRecord());
    if (rc.fate != Fate::NeverRead) {
        // The server fights it and counts it; its reply waits.
        ASSERT_TRUE(playAcrossReconnect(
            [&] {
                const devserver::Role r = role();
                return rc.arena ? r.arenaUsed == atSend.arenaUsed + 1
                                : r.modes.encounters.size() + 1 == atSend.modes.encounters.size();
            },
            10));
    }
    if (rc.fate == Fate::FoughtThenReset)
        server.reset(devserver::Side::Game);
    else
        server.drop(devserver::Side::Game);
    ASSERT_TRUE(playAcrossReconnect([] { return app::ResumeConnectLogic().prompt() != nullptr; }, 10));
    server.setSilent(false);
    server.releaseReplies(reply); // into the closed connection: lost
    if (rc.fate == Fate::ListUnanswered)
        server.holdReplies(listReply);
    const testsupport::ToastWatch toast(layers() ? layers()->getLayer(app::LAYER_ID_NOTICE) : nullptr);
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 30))
        << "the reconnect succeeds";
    const double recovered = director()->getTime();
    ASSERT_TRUE(playAcrossReconnect([&] { return toast.shown(); }, 12));
    EXPECT_EQ(received(list).size(), asked + 1) << "the list asked again";
    if (rc.fate == Fate::ListUnanswered) {
        EXPECT_GE(director()->getTime() - recovered, app::kBattleWatchdogSeconds - kFrame) << "told at the time-out";
    }

    const devserver::Role now = role();
    const std::string tokens = "神将令+" + std::to_string(devserver::heldItems(now, app::eSTID_ShenJiangLing) -
                                                          devserver::heldItems(atSend, app::eSTID_ShenJiangLing));
    if (rc.fate == Fate::NeverRead) {
        EXPECT_EQ(toast.text(), app::kBattleStartLostText);
    } else if (rc.fate == Fate::ListUnanswered) {
        EXPECT_EQ(toast.text(), rc.arena ? app::kLostArenaStartSettledText +
                                               (",银两+" + std::to_string(now.gold - atSend.gold)) + "、" + tokens
                                         : std::string(app::kLostStartUnknownText));
    } else if (rc.arena) {
        const bool won = now.arenaRank < rankAtSend;
        const std::string gains = ",银两+" + std::to_string(now.gold - atSend.gold) + "、" + tokens;
        EXPECT_EQ(toast.text(),
                  won ? std::string(app::kLostArenaStartWonText) + ",排名升至" + std::to_string(now.arenaRank) + gains
                      : app::kLostArenaStartLostText + gains);
    } else {
        // A win brings the prize, a loss costs the price.
        const int64_t silver = now.gold - atSend.gold;
        const std::string expected = silver < 0 ? app::kLostEncounterStartLostText + (",银两" + std::to_string(silver))
                                     : silver > 0
                                         ? app::kLostEncounterStartWonText + (",银两+" + std::to_string(silver))
                                         : std::string(app::kLostEncounterStartSettledText);
        EXPECT_EQ(toast.text(), expected);
    }
    if (rc.arena) {
        ASSERT_NE(arenaScreen(), nullptr);
        EXPECT_TRUE(arenaScreen()->isVisible()) << "the screen the challenge hid is back";
        advance(0.5);
        EXPECT_EQ(app::framecheck::shownScreen(), arenaScreen());
        for (const std::string& finding : app::framecheck::findingLines(*arenaScreen()))
            ADD_FAILURE() << "frame check: " << finding;
    } else {
        EXPECT_EQ(encounterScreen(), nullptr) << "the refresh opens no screen";
    }
    EXPECT_FALSE(app::control_Battlefield().awaitingRecord());
    ASSERT_FALSE(playAcrossReconnect([] { return false; }, 3.0));
    EXPECT_EQ(received(start).size(), 1u) << "not sent again by itself";
    EXPECT_EQ(countOf(rc.arena ? "jjc_initialize" : "qiyu_initialize"), 0u) << "no fight played";
    EXPECT_EQ(lockCount(), 0);
    server.releaseReplies(listReply);
}

// A logout ends the wait for the list asked again: nothing is told after it and no start awaits.
TEST_F(LostStartRoad, ALogoutEndsTheWaitForTheListAskedAgain) {
    ASSERT_TRUE(enterGameWorld());
    record("battlefield", "recover");
    int64_t used = 0;
    ASSERT_NO_FATAL_FAILURE(challengeInTheArena([&] {
        used = role().arenaUsed;
        server.holdReplies(app::MSG_MS2C_PVP_PLAY_RESULT);
    }));
    ASSERT_TRUE(playAcrossReconnect([&] { return role().arenaUsed == used + 1; }, 10)) << "fought";
    server.drop(devserver::Side::Game);
    ASSERT_TRUE(playAcrossReconnect([] { return app::ResumeConnectLogic().prompt() != nullptr; }, 10));
    server.releaseReplies(app::MSG_MS2C_PVP_PLAY_RESULT);
    server.holdReplies(app::MSG_MS2C_PVP_TARGET_RE);
    const testsupport::ToastWatch toast(layers() ? layers()->getLayer(app::LAYER_ID_NOTICE) : nullptr);
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 30));
    ASSERT_FALSE(toast.shown()) << "the fate awaits the list";
    app::dispatchGlobaleEvent("gameCtrl", "logout");
    EXPECT_FALSE(playAcrossReconnect([&] { return toast.shown(); }, 12)) << "nothing told after the logout";
    EXPECT_FALSE(app::control_Battlefield().awaitingRecord());
    server.releaseReplies(app::MSG_MS2C_PVP_TARGET_RE);
}

INSTANTIATE_TEST_SUITE_P(ArenaAndEncounter, LostStartRoad,
                         ::testing::Values(RoadCase{"arena_fought_then_closed", true, Fate::FoughtThenClosed},
                                           RoadCase{"arena_fought_then_reset", true, Fate::FoughtThenReset},
                                           RoadCase{"arena_never_read", true, Fate::NeverRead},
                                           RoadCase{"arena_list_unanswered", true, Fate::ListUnanswered},
                                           RoadCase{"encounter_fought_then_closed", false, Fate::FoughtThenClosed},
                                           RoadCase{"encounter_fought_then_reset", false, Fate::FoughtThenReset},
                                           RoadCase{"encounter_never_read", false, Fate::NeverRead},
                                           RoadCase{"encounter_list_unanswered", false, Fate::ListUnanswered}),
                         [](const ::testing::TestParamInfo<RoadCase>& i) { return i.param.label; });

} // namespace
