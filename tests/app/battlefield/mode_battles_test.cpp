// The six battle modes as one table, each from a game world with no battle yet, over real sockets
// on the manual clock: the request handed to the scheduler goes out as the mode's start message
// with its fields; the reply's record switches in (the old battle left 1 s later, the wait view
// up, the load 0.3 s after), the mode starts (its type, its description, its exit button), the
// entrance follows 1 s later, the fight ends, the result popup shows its text and counts its
// steps, the mode's over action runs (an award popup for a won boss or city-war fight only) and
// the end of the countdown asks for the next battle. A mode's start cut from the server by a lost
// connection ends, once it is back, as a refused start (or, when its record came first, plays).
#include "BattlefieldFixture.h"

#include <algorithm>

#include "app/client/FrameCheck.h"
#include "app/effect/effectpiece/TimeEffect.h"
#include "app/models/player/model_JJCManager.h"
#include "app/public/WarCfg.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/battlefield/LostStart.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "engine/ui/Text.h"
#include "server/ItemStore.h"
#include "server/SocialRoutes.h"
#include "support/ToastWatch.h"

using namespace battlefieldtest;

namespace {

using Field = devserver::Field;

struct ModeCase {
    std::string label;
    const char* prefix;
    int64_t type;
    const char* startMessage; // nullptr: none
    int64_t countdown;
    std::string nextprompt;
    std::vector<std::string> overEvents; // what the (prefix, "over") handler fires, in order
    bool awardWhenWon;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.label;
}

// A mode's start prepared as its screen makes it, over the server's seeded lists (the encounter
// list routed too).
class ModeStarts : public BattlefieldTest {
protected:
    void SetUp() override {
        BattlefieldTest::SetUp();
        social = std::make_unique<devserver::SocialRoutes>(server, *loginGame, *modes);
    }
    void TearDown() override {
        BattlefieldTest::TearDown();
        social.reset();
    }
    std::unique_ptr<devserver::SocialRoutes> social;
    // The request as its screen hands it in, and what the server must receive and the mode show.
    struct Prepared {
        app::BattleRequest request;
        std::vector<Field> fields;
        std::string des;
    };
    Prepared prepare(const ModeCase& c) {
        Prepared p;
        p.request.isexecute = true;
        p.request.battletype = c.type;
        auto ints = [](std::initializer_list<int64_t> v) {
            std::vector<Field> out;
            for (int64_t i : v) {
                Field f;
                f.integer = i;
                out.push_back(f);
            }
            return out;
        };
        const std::string me = app::MAIN_PLAYER().getBaseAttr().getName();
        switch (c.type) {
        case app::model_battle::CONST_BATTLE_TYPE_BOSS: {
            p.request.des = "BOSS挑战";
            p.request.levelkey = 1;
            p.fields = ints({1, team()});
            p.des = app::GetWarlevel(1)->name + "BOSS";
            break;
        }
        case app::model_battle::CONST_BATTLE_TYPE_JJC: {
            const std::string targets = std::to_string(app::MSG_MS2C_PVP_TARGET_RE);
            listen("netMsg", targets);
            app::gameTcp().SendMessage(app::MSG_C2MS_PVP_GET_INFO);
            EXPECT_TRUE(runUntil([&] { return heardCount("netMsg_" + targets) == 1; }));
            app::model_JJCManager& jjc = app::MAIN_PLAYER().JJCManager;
            if (jjc.targetplayer.empty())
                break;
            const app::ArenaRow& target = jjc.targetplayer.front();
            app::PVPQC = target.data.get("owner_name").asText();
            jjc.preAddLog({target.rank, app::PVPQC});
            p.request.des = "竞技场挑战";
            p.request.rank = target.rank;
            p.request.teamdex = team();
            p.fields = ints({target.rank, team()});
            p.des = me + " VS " + app::PVPQC;
            break;
        }
        case app::model_battle::CONST_BATTLE_TYPE_FRIEND: {
            const devserver::ModeHoldings lists = modes->listsOf(user());
            if (lists.friends.empty())
                break;
            app::FRIENDSQC = lists.friends.front().name;
            p.request.des = "好友切磋";
            p.request.guid = lists.friends.front().guid;
            p.request.teamdex = team();
            Field g;
            g.tag = engine::wire::Tag::String;
            g.text = p.request.guid;
            p.fields = {g};
            p.fields.push_back(ints({team()}).front());
            p.des = me + " VS " + app::FRIENDSQC;
            break;
        }
        case app::model_battle::CONST_BATTLE_TYPE_QIYU: {
            // The list as the encounter screen holds it (asked as its refresh: no screen opens).
            const app::model_marketManager& market = app::MAIN_PLAYER().marketManager;
            const int64_t generation = market.qiyuGeneration;
            ++app::qiyurefresh;
            app::gameTcp().SendMessage(app::MSG_C2MS_OPEN_QIYU_LIST);
            EXPECT_TRUE(runUntil([&] { return market.qiyuGeneration != generation; }));
            if (market.qiyu.empty())
                break;
            p.request.encounterEntry = market.qiyu.front();
            p.request.des = "奇遇挑战";
            p.request.mode = 1;
            p.request.buykey = 1;
            p.request.operkey = 1;
            p.request.teamdex = team();
            p.fields = ints({1, 1, team()});
            p.des = "奇遇战斗";
            break;
        }
        case app::model_battle::CONST_BATTLE_TYPE_JTZ:
            // A member of the second seeded guild (set in the server's state, no push) attacks the
            // open guild's seat 1 of 邺.
            loginGame->accounts().changeGuilds(
                [me = user()](devserver::GuildBook& book, const devserver::Accounts::RoleOf& roleOf) {
                    devserver::GuildPerson self;
                    self.user = me;
                    self.name = roleOf(me)->name;
                    book.guilds.at(1).members.push_back(self);
                    roleOf(me)->guildGuid = book.guilds.at(1).guid;
                });
            p.request.des = "军团战";
            p.request.sendData = {1, 1, team()};
            p.fields = ints({1, 1, team()});
            p.des = "军团战";
            break;
        default:
            p.request.des = "测试战场";
            p.des = "测试战场";
            break;
        }
        return p;
    }
};

class BattlefieldModes : public ModeStarts, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(BattlefieldModes, ARequestGoesOutSwitchesInPlaysEndsAndAsksForTheNext) {
    const ModeCase& c = GetParam();
    ASSERT_TRUE(enterGameWorld());
    ASSERT_EQ(app::Data_Battle().BattleType, 0) << "no battle yet";
    const Prepared p = prepare(c);
    ASSERT_FALSE(p.des.empty());
    record("battlefieldcut", "create");
    record(c.prefix, "initialize");
    record("battlefield", "exit");
    record("battlefield", "create_result");
    record("onhook", "execute_request_msg");
    record("newbieguide", "reaction");
    const std::vector<std::pair<std::string, std::string>> overPairs = [&] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const std::string& e : c.overEvents) {
            const size_t at = e.find('/');
            out.emplace_back(e.substr(0, at), e.substr(at + 1));
        }
        return out;
    }();
    for (const auto& [m, e] : overPairs)
        record(m, e);
    record(c.prefix, "over");

    app::control_Battlefield().addRequestData(p.request);

    // The start message with its fields, then the reply's record at the switch.
    if (c.startMessage) {
        ASSERT_TRUE(runUntil([&] { return received(c.startMessage).size() == 1; })) << c.startMessage;
        const devserver::TranscriptEntry sent = received(c.startMessage).front();
        ASSERT_EQ(sent.fields.size(), p.fields.size());
        for (size_t i = 0; i < p.fields.size(); ++i) {
            EXPECT_EQ(sent.fields[i].tag, p.fields[i].tag) << i;
            EXPECT_EQ(sent.fields[i].integer, p.fields[i].integer) << i;
            EXPECT_EQ(sent.fields[i].text, p.fields[i].text) << i;
        }
    }
    ASSERT_TRUE(runUntil([&] { return first("battlefieldcut_create") != nullptr; })) << "the reply's record";
    const double arrived = first("battlefieldcut_create")->at;
    EXPECT_EQ(app::Control_BattlefieldCut().LogicState, 1);

    // The old battle is left 1 s later and the wait view goes up; the load starts 0.3 s after.
    ASSERT_TRUE(advanceUntil([&] { return first("battlefield_exit") != nullptr; }, 2.0));
    const double exited = first("battlefield_exit")->at;
    EXPECT_NEAR(exited - arrived, 1.0, kFrame + 1e-6);
    const app::control_loadbattleres* wait = app::Control_BattlefieldCut().loadWait();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->loadView && wait->loadView->getParent()) << "the wait view on the battle view's UI layer";
    const std::string initialize = std::string(c.prefix) + "_initialize";
    ASSERT_TRUE(advanceUntil([&] { return first(initialize) != nullptr; }, app::kLoadTimeoutSeconds + 1));
    const double started = first(initialize)->at;
    EXPECT_GE(started - exited, app::kLoadWaitSeconds - kFrame);
    EXPECT_EQ(app::Control_BattlefieldCut().LogicState, 0);
    EXPECT_EQ(app::Control_BattlefieldCut().loadWait(), nullptr) << "the wait has gone";
    EXPECT_EQ(lockCount(), 0);

    // The mode's battle: its type, its description, its exit button.
    EXPECT_EQ(app::Data_Battle().BattleType, c.type);
    auto* des = dynamic_cast<engine::ui::Text*>(app::Control_BattleUI().info_des);
    ASSERT_NE(des, nullptr);
    EXPECT_EQ(des->getString(), p.des);
    if (c.type == app::model_battle::CONST_BATTLE_TYPE_test) {
        app::control_ModeSystem* test = app::battleMode(c.prefix);
        ASSERT_TRUE(test && test->boss_CloseButton);
        EXPECT_TRUE(test->boss_CloseButton->isVisible());
    } else {
        EXPECT_NE(app::Control_BattleUI().UI_CloseButton, nullptr);
    }
    EXPECT_EQ(app::control_Combat().getState(), app::control_combat::CONST_STATE_INVI);

    // The entrance 1 s later.
    double entrance = -1;
    ASSERT_TRUE(advanceUntil([&] { return entrance >= 0; }, 2.0,
                             [&] {
                                 if (entrance < 0 &&
                                     app::control_Combat().getState() != app::control_combat::CONST_STATE_INVI)
                                     entrance = director()->getTime();
                             }));
    EXPECT_NEAR(entrance - started, app::kEntranceDelaySeconds, kFrame + 1e-6);

    // The fight ends; the result popup counts its steps.
    ASSERT_TRUE(advanceUntil([&] { return first("battlefield_create_result") != nullptr; }, 600));
    auto popup = app::Control_BattleUI().zhandouResult;
    ASSERT_NE(popup, nullptr);
    auto* text = popup->root->findByNameAs<engine::ui::Text>("Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), c.nextprompt);
    ASSERT_NE(popup->timer, nullptr);
    const bool won = popup->ShowData.result != 0;
    std::vector<int64_t> shown;
    auto* value = popup->timer->valuse;
    ASSERT_NE(value, nullptr);
    shown.push_back(std::stoll(value->getString()));
    EXPECT_EQ(countOf("onhook_execute_request_msg"), 0u);
    ASSERT_TRUE(advanceUntil([&] { return countOf("onhook_execute_request_msg") == 1; }, double(c.countdown) + 3,
                             [&] {
                                 if (popup->timer->timeValuse != app::TimeEffect::kDone &&
                                     std::stoll(value->getString()) != shown.back())
                                     shown.push_back(std::stoll(value->getString()));
                             }));
    std::vector<int64_t> steps;
    for (int64_t v = c.countdown; v >= 0; --v)
        steps.push_back(v);
    EXPECT_EQ(shown, steps) << "the countdown shows n down to 0, then asks for the next battle";

    // The over action's events, in order, after the battle started (the HUD routes the end while
    // the fight over is announced).
    size_t from = size_t(first(initialize) - timed.data());
    for (const auto& [m, e] : overPairs) {
        const Timed* t = first(m + "_" + e, from);
        ASSERT_NE(t, nullptr) << m << " " << e;
        from = size_t(t - timed.data()) + 1;
    }
    const bool routed = c.type != app::model_battle::CONST_BATTLE_TYPE_test;
    EXPECT_EQ(countOf(std::string(c.prefix) + "_over"), routed ? 1u : 0u);
    const bool award = c.awardWhenWon && won;
    EXPECT_EQ(awards().size(), award ? 1u : 0u);
    size_t guide = 0;
    for (const Timed& t : timed)
        guide += t.name == "newbieguide_reaction" && t.payload.get(2).asText("") == "challengeboss_over";
    EXPECT_EQ(guide, award ? 1u : 0u);
    advanceUntil([] { return false; }, 1.0);
    EXPECT_EQ(countOf("onhook_execute_request_msg"), 1u) << "asked once";
}

const std::vector<ModeCase> kModes = {
    {"boss",
     "challengeboss",
     app::model_battle::CONST_BATTLE_TYPE_BOSS,
     "MSG_C2MS_WAR_BOSS_BEGIN",
     1,
     "BOSS挑战结束",
     {},
     true},
    {"arena",
     "jjc",
     app::model_battle::CONST_BATTLE_TYPE_JJC,
     "MSG_C2MS_PVP_BEGIN",
     5,
     "竞技场战斗结束",
     {"battleshowlayer/event_hide", "model_jjcManager/unhide"},
     false},
    {"friend",
     "friendsfight",
     app::model_battle::CONST_BATTLE_TYPE_FRIEND,
     "MSG_C2MS_FRIEND_COMBAT",
     3,
     "挑战完成",
     {"battleshowlayer/event_hide", "model_friendsManager/unhide"},
     false},
    {"encounter",
     "qiyu",
     app::model_battle::CONST_BATTLE_TYPE_QIYU,
     "MSG_C2MS_OPERATION_QIYU",
     5,
     "下场开始倒计时",
     {},
     false},
    {"guildwar",
     "juntuan",
     app::model_battle::CONST_BATTLE_TYPE_JTZ,
     "MSG_C2MS_MAPWAR_ATTACK",
     1,
     "",
     {"control_JuntuanSystem/battle_over", "battleshowlayer/event_hide"},
     true},
    {"test", "testbattlefield", app::model_battle::CONST_BATTLE_TYPE_test, nullptr, 10, "下场开始倒计时", {}, false},
};

INSTANTIATE_TEST_SUITE_P(SixModes, BattlefieldModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& i) { return i.param.label; });

// ---------------------------------------------------------------- a start the connection took

// A mode's start cut from the game server: right after the request reached it (the server, silent,
// never reads it), or right after the server's first reply to it. Where that first reply comes
// before the record (the arena's silver), the server fought the start and its record is lost with
// the connection; where the record is the first reply, it comes before the cut and its fight
// plays. The link ends by a close or a reset, or stalls (the server falls silent and the kept
// heartbeat judges it lost). At the reconnect the client tells what the state asked again shows:
// the refusal where the start was not fought, the fight's outcome where it was, and, for a duel
// that leaves no state, that its result is not known.
enum class LinkEnd { Close, Reset, Stall };
enum class Told { Refusal, Outcome, Unknown };

struct LostStartCase {
    std::string label;
    std::string mode;       // the label of its row in kModes
    const char* firstReply; // nullptr: cut right after the request
    bool recordArrives;
    LinkEnd end = LinkEnd::Close;
    Told told = Told::Refusal;
};

void PrintTo(const LostStartCase& c, std::ostream* os) {
    *os << c.label;
}

class LostModeStarts : public ModeStarts, public ::testing::WithParamInterface<LostStartCase> {
protected:
    static bool awaitsStartOf(int64_t type) {
        const app::control_battlefield& s = app::control_Battlefield();
        return s.awaitingRecord() && s.CurrentExecuteData && s.CurrentExecuteData->battletype == type;
    }
};

TEST_P(LostModeStarts, EndsAsTheServerLeftItAfterTheReconnectNeverSentAgain) {
    const LostStartCase& lc = GetParam();
    const auto row = std::find_if(kModes.begin(), kModes.end(), [&](const ModeCase& m) { return m.label == lc.mode; });
    ASSERT_NE(row, kModes.end());
    const ModeCase& c = *row;
    keepHeartbeat = lc.end == LinkEnd::Stall;
    ASSERT_TRUE(enterGameWorld());
    const Prepared p = prepare(c);
    ASSERT_FALSE(p.des.empty());
    const std::string initialize = std::string(c.prefix) + "_initialize";
    record(c.prefix, "initialize");
    record("battlefield", "recover");
    record("battlefield", "executebattle_fail");
    record("model_friendsManager", "unhide");
    record("gameCtrl", "logout");

    if (lc.firstReply) {
        const std::optional<engine::MsgId> id = app::msgIdByName(lc.firstReply);
        ASSERT_TRUE(id) << lc.firstReply;
        server.cutAfterSending(devserver::Side::Game, *id, 1,
                               lc.end == LinkEnd::Reset ? devserver::Cut::Reset : devserver::Cut::Close);
    } else {
        server.setSilent(true);
    }
    const bool isArena = c.type == app::model_battle::CONST_BATTLE_TYPE_JJC;
    const app::model_JJCManager& jjc = app::MAIN_PLAYER().JJCManager;
    const int64_t rankAtSend = jjc.rank;
    const std::optional<devserver::Account> atSend = loginGame->accounts().find(user());
    ASSERT_TRUE(atSend);
    const size_t arenaAsks = received("MSG_C2MS_PVP_GET_INFO").size();
    const size_t encounterAsks = received("MSG_C2MS_OPEN_QIYU_LIST").size();
    app::control_Battlefield().addRequestData(p.request);
    if (isArena) {
        // As the challenge tap does: the arena screen hides behind the battle view.
        app::dispatchGlobaleEvent("model_jjcManager", "hide");
        app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
        ASSERT_TRUE(app::arenaSystemInstance()->arena());
        ASSERT_FALSE(app::arenaSystemInstance()->arena()->isVisible());
    }
    ASSERT_TRUE(playAcrossReconnect([&] { return received(c.startMessage).size() == 1; }, 10));
    if (!lc.firstReply) {
        ASSERT_TRUE(awaitsStartOf(c.type));
        if (lc.end == LinkEnd::Close)
            server.drop(devserver::Side::Game);
        else if (lc.end == LinkEnd::Reset)
            server.reset(devserver::Side::Game);
    }
    // A stall is found by the heartbeat 40 to 60 s on, the start awaited all along.
    ASSERT_TRUE(playAcrossReconnect([] { return app::ResumeConnectLogic().prompt() != nullptr; },
                                    lc.end == LinkEnd::Stall ? 70 : 10))
        << "the loss";
    server.setSilent(false);
    const testsupport::ToastWatch toast(layers() ? layers()->getLayer(app::LAYER_ID_NOTICE) : nullptr);
    const size_t fails = countOf("battlefield_executebattle_fail");
    ASSERT_TRUE(playAcrossReconnect([&] { return countOf("battlefield_recover") == 1; }, 30))
        << "the reconnect succeeds";

    if (lc.recordArrives) {
        EXPECT_NE(toast.text(), app::kBattleStartLostText) << "the record came: nothing was lost";
        ASSERT_TRUE(playAcrossReconnect([&] { return countOf(initialize) == 1; }, 60)) << "its fight begins";
    } else {
        // The fate waits for the state asked again (the idle progress, the arena's or the
        // encounters' list).
        ASSERT_TRUE(playAcrossReconnect([&] { return toast.shown(); }, 12));
        bool won = false;
        if (lc.told == Told::Refusal) {
            EXPECT_EQ(toast.text(), app::kBattleStartLostText);
        } else if (lc.told == Told::Unknown) {
            EXPECT_EQ(toast.text(), app::kLostStartUnknownText)
                << "not \"did not start\": the server may have fought it";
        } else {
            ASSERT_TRUE(isArena);
            // The server fought it: its result as the server counted it, with what it brought.
            const devserver::Role now = loginGame->accounts().find(user())->role;
            EXPECT_EQ(now.arenaUsed, atSend->role.arenaUsed + 1);
            won = now.arenaRank < rankAtSend;
            ASSERT_LT(p.request.rank, rankAtSend) << "a target above: a win takes its rank";
            const std::string gains = ",银两+" + std::to_string(now.gold - atSend->role.gold) + "、神将令+" +
                                      std::to_string(devserver::heldItems(now, app::eSTID_ShenJiangLing) -
                                                     devserver::heldItems(atSend->role, app::eSTID_ShenJiangLing));
            EXPECT_EQ(toast.text(), won ? std::string(app::kLostArenaStartWonText) + ",排名升至" +
                                              std::to_string(now.arenaRank) + gains
                                        : app::kLostArenaStartLostText + gains);
            EXPECT_EQ(jjc.rank, now.arenaRank);
            ASSERT_EQ(jjc.log.size(), 1u) << "the fight's log entry";
            EXPECT_EQ(jjc.log.back().result, won ? 1 : 0);
        }
        EXPECT_EQ(countOf("battlefield_executebattle_fail"), fails + (won ? 0 : 1))
            << "the modes hear of a start that brought no win";
        EXPECT_FALSE(awaitsStartOf(c.type)) << "the start no longer awaited";
        if (c.type == app::model_battle::CONST_BATTLE_TYPE_FRIEND) {
            EXPECT_EQ(countOf("model_friendsManager_unhide"), 1u) << "the friends screens come back";
        }
        if (isArena) {
            EXPECT_EQ(received("MSG_C2MS_PVP_GET_INFO").size(), arenaAsks + 1) << "the arena asked again";
            // The screen the challenge hid is back, shown and drawn clear.
            app::UI_Arena* screen = app::arenaSystemInstance()->arena();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->isVisible());
            advanceUntil([] { return false; }, 0.5);
            EXPECT_EQ(app::framecheck::shownScreen(), screen);
            for (const std::string& finding : app::framecheck::findingLines(*screen))
                ADD_FAILURE() << "frame check: " << finding;
        }
        if (c.type == app::model_battle::CONST_BATTLE_TYPE_QIYU) {
            EXPECT_EQ(received("MSG_C2MS_OPEN_QIYU_LIST").size(), encounterAsks + 1) << "the list asked again";
        }
    }
    const size_t failsAfter = countOf("battlefield_executebattle_fail");
    ASSERT_FALSE(playAcrossReconnect([] { return false; }, 3.0));
    EXPECT_EQ(received(c.startMessage).size(), 1u) << "not sent again by itself";
    EXPECT_EQ(lockCount(), 0);
    EXPECT_EQ(countOf("gameCtrl_logout"), 0u);
    if (lc.recordArrives)
        return;
    EXPECT_EQ(countOf(initialize), 0u) << "no fight";

    // The start is usable again: handed in anew it goes out, and the server's answer ends it (a
    // start the server never read fights now).
    app::control_Battlefield().addRequestData(p.request);
    ASSERT_TRUE(playAcrossReconnect([&] { return received(c.startMessage).size() == 2; }, 30));
    if (!lc.firstReply) {
        ASSERT_TRUE(playAcrossReconnect([&] { return countOf(initialize) == 1; }, 60)) << "its fight begins";
    } else {
        ASSERT_TRUE(playAcrossReconnect(
            [&] { return countOf(initialize) == 1 || countOf("battlefield_executebattle_fail") == failsAfter + 1; },
            60))
            << "answered";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByModeAndCut, LostModeStarts,
    ::testing::Values(
        LostStartCase{"boss_after_the_request", "boss", nullptr, false},
        LostStartCase{"boss_reset_after_the_request", "boss", nullptr, false, LinkEnd::Reset},
        LostStartCase{"boss_stalled_after_the_request", "boss", nullptr, false, LinkEnd::Stall},
        LostStartCase{"boss_reset_after_the_first_reply", "boss", "MSG_MS2C_WAR_BOSS_RESULT", true, LinkEnd::Reset},
        LostStartCase{"arena_after_the_request", "arena", nullptr, false},
        LostStartCase{"arena_reset_after_the_request", "arena", nullptr, false, LinkEnd::Reset},
        LostStartCase{"arena_stalled_after_the_request", "arena", nullptr, false, LinkEnd::Stall},
        LostStartCase{"arena_after_the_first_reply", "arena", "MSG_MS2C_ROLE_UPDATA_GOLD", false, LinkEnd::Close,
                      Told::Outcome},
        LostStartCase{"arena_reset_after_the_first_reply", "arena", "MSG_MS2C_ROLE_UPDATA_GOLD", false, LinkEnd::Reset,
                      Told::Outcome},
        LostStartCase{"friend_after_the_request", "friend", nullptr, false, LinkEnd::Close, Told::Unknown},
        LostStartCase{"friend_reset_after_the_request", "friend", nullptr, false, LinkEnd::Reset, Told::Unknown},
        LostStartCase{"friend_stalled_after_the_request", "friend", nullptr, false, LinkEnd::Stall, Told::Unknown},
        LostStartCase{"friend_after_the_first_reply", "friend", "MSG_MS2C_FRIEND_COMBAT_RE", true},
        LostStartCase{"friend_reset_after_the_first_reply", "friend", "MSG_MS2C_FRIEND_COMBAT_RE", true,
                      LinkEnd::Reset},
        LostStartCase{"citywar_after_the_request", "guildwar", nullptr, false},
        LostStartCase{"citywar_reset_after_the_request", "guildwar", nullptr, false, LinkEnd::Reset},
        LostStartCase{"citywar_stalled_after_the_request", "guildwar", nullptr, false, LinkEnd::Stall},
        LostStartCase{"citywar_after_the_first_reply", "guildwar", "MSG_MS2C_MAPWAR_ATTACK_RE", true},
        LostStartCase{"citywar_reset_after_the_first_reply", "guildwar", "MSG_MS2C_MAPWAR_ATTACK_RE", true,
                      LinkEnd::Reset},
        LostStartCase{"encounter_after_the_request", "encounter", nullptr, false},
        LostStartCase{"encounter_reset_after_the_request", "encounter", nullptr, false, LinkEnd::Reset},
        LostStartCase{"encounter_stalled_after_the_request", "encounter", nullptr, false, LinkEnd::Stall},
        LostStartCase{"encounter_after_the_first_reply", "encounter", "MSG_MS2C_OPERATION_QIYU", true},
        LostStartCase{"encounter_reset_after_the_first_reply", "encounter", "MSG_MS2C_OPERATION_QIYU", true,
                      LinkEnd::Reset}),
    [](const ::testing::TestParamInfo<LostStartCase>& i) { return i.param.label; });

} // namespace
