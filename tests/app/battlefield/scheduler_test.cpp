// The battle request scheduler over set states of the battlefield (the client as it starts, the
// replay with the actors' stand-in): when a handed-in request goes out at once and when it waits,
// what the next-battle strip says, replacement, withdrawal, the reconnect, the first-load type,
// and the failure roads of a start that brings no record.
#include "../replay/ReplayFixture.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/manager/ManagerBattleRes.h"
#include "app/models/player/model_user.h"
#include "app/net/SocialMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_s2c.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/controller_battlefieldCut.h"
#include "engine/base/Log.h"
#include "support/DeliverMessage.h"

namespace {

using app::BattleRequest;
using B = app::model_battle;

BattleRequest boss(int64_t level = 1) {
    BattleRequest r;
    r.des = "BOSS挑战";
    r.battletype = B::CONST_BATTLE_TYPE_BOSS;
    r.levelkey = level;
    r.isexecute = true;
    return r;
}
BattleRequest encounter(int64_t buykey, int64_t operkey) {
    BattleRequest r;
    r.des = "奇遇挑战";
    r.battletype = B::CONST_BATTLE_TYPE_QIYU;
    r.mode = 1;
    r.buykey = buykey;
    r.operkey = operkey;
    r.isexecute = true;
    return r;
}
BattleRequest revenge(int64_t buykey) {
    BattleRequest r = encounter(buykey, 1);
    r.mode = 2;
    return r;
}
BattleRequest arenaChallenge(int64_t rank) {
    BattleRequest r;
    r.des = "竞技场挑战";
    r.battletype = B::CONST_BATTLE_TYPE_JJC;
    r.rank = rank;
    r.isexecute = true;
    return r;
}

class Scheduler : public replaytest::ReplayTest {
public:
    using ReplayTest::combat;
    void SetUp() override {
        ReplayTest::SetUp();
        for (const char* prefix : {"challengeboss", "onhook", "qiyu", "jjc", "testbattlefield"})
            listeners.push_back(
                app::createGlobalEventListener(prefix, "execute_request_msg", [this, prefix](engine::EventCustom& e) {
                    sent.push_back({prefix, app::usedata(e)});
                }));
        listeners.push_back(
            app::createGlobalEventListener("battlefieldui", "updata_next_info", [this](engine::EventCustom& e) {
                strip.push_back(app::usedata(e).get(1).asText(""));
            }));
        build();
        sent.clear();
        strip.clear();
    }
    void TearDown() override {
        for (engine::ListenerId id : listeners)
            app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
        ReplayTest::TearDown();
    }
    app::control_battlefield& sched() { return app::control_Battlefield(); }
    // The battlefield built. The idle battle finds no first idle record there and asks for one;
    // the cases start from a scheduler with nothing in flight.
    void build() {
        sched().InitializeBattlefield();
        sched().recordArrived();
        sched().resetOperateListen();
    }
    // A record of the idle battle made current and initialised (INVI).
    void idleInInvi() {
        auto& msgs = app::Data_Battle_Msg();
        devserver::SimReport report;
        msgs.addExecuteFightData(simRecord(1, &report));
        msgs.updateExecuteData();
        app::Data_Battle().setBattlefieldType(B::CONST_BATTLE_TYPE_ONHOOK);
        combat().doEvent("event_initialize");
    }
    struct Sent {
        std::string prefix;
        app::Value payload;
    };
    std::vector<Sent> sent;
    std::vector<std::string> strip;
    std::vector<engine::ListenerId> listeners;
};

TEST_F(Scheduler, AHandedInRequestGoesOutAtOnceOnlyWhereTheRunningBattleAllowsIt) {
    struct Case {
        std::string label;
        std::function<void(Scheduler&)> setup;
        bool atOnce;
    };
    const std::vector<Case> cases = {
        {"no battle type yet", [](Scheduler&) {}, true},
        {"idle battle initialised, before its entrance", [](Scheduler& t) { t.idleInInvi(); }, true},
        {"idle battle in its entrance",
         [](Scheduler& t) {
             t.idleInInvi();
             t.combat().doEvent("event_entrance");
         },
         false},
        {"idle battle while a switch runs",
         [](Scheduler& t) {
             t.idleInInvi();
             app::Control_BattlefieldCut().LogicState = 1;
         },
         false},
        {"boss battle",
         [](Scheduler& t) {
             t.idleInInvi();
             app::Data_Battle().setBattlefieldType(B::CONST_BATTLE_TYPE_BOSS);
         },
         false},
        {"scheduler closed by a send",
         [](Scheduler& t) {
             t.sched().execute_requestLogic();
             t.sent.clear();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.setup(*this);
        sched().addRequestData(boss(2));
        if (c.atOnce) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].prefix, "challengeboss");
            EXPECT_EQ(sent[0].payload.get(1).asInt(0), 2);
            EXPECT_FALSE(sched().NextExecuteData);
            EXPECT_EQ(sched().operateListen, 1);
            EXPECT_TRUE(strip.empty());
        } else {
            EXPECT_TRUE(sent.empty());
            ASSERT_TRUE(sched().NextExecuteData);
            ASSERT_FALSE(strip.empty());
            EXPECT_EQ(strip.back(), "下一场:BOSS挑战");
        }
        // Clean for the next case.
        combat().doEvent("event_exit_battle");
        app::Data_Battle().ResetGame();
        app::Control_BattlefieldCut().LogicState = 0;
        build();
        sent.clear();
        strip.clear();
    }
}

TEST_F(Scheduler, AWaitingRequestGoesOutAtTheIdleBattlesPreBattlePhaseOrAfterAModeBattlesPopup) {
    // Idle battle in its entrance: the boss waits, and goes out when the pre-battle buffs begin.
    idleInInvi();
    combat().doEvent("event_entrance");
    sched().addRequestData(boss(3));
    EXPECT_TRUE(sent.empty());
    for (int i = 0; i < 300 && sent.empty(); ++i)
        director()->advance(0.1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].prefix, "challengeboss");
    EXPECT_EQ(sent[0].payload.get(1).asInt(0), 3);

    // During a boss battle a request waits through the pre-battle phase; a second one replaces it;
    // the end of the result popup sends the second.
    combat().doEvent("event_exit_battle");
    sent.clear();
    auto& msgs = app::Data_Battle_Msg();
    devserver::SimReport report;
    msgs.addExecuteFightData(simRecord(2, &report));
    msgs.updateExecuteData();
    app::Data_Battle().setBattlefieldType(B::CONST_BATTLE_TYPE_BOSS);
    combat().doEvent("event_initialize");
    combat().doEvent("event_entrance");
    sched().addRequestData(arenaChallenge(7));
    sched().addRequestData(encounter(2, 1));
    EXPECT_EQ(strip.back(), "下一场:奇遇挑战");
    runToEnd();
    EXPECT_TRUE(sent.empty()) << "not at the boss battle's pre-battle phase";
    app::dispatchGlobaleEvent("battlefield", "executebattle_request");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].prefix, "qiyu");
    EXPECT_EQ(sent[0].payload.get(2).asInt(0), 2);
    // Closed now: another end does nothing.
    app::dispatchGlobaleEvent("battlefield", "executebattle_request");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(Scheduler, WithdrawalsMatchByTypeAndForEncountersByPosition) {
    struct Case {
        std::string label;
        BattleRequest waiting;
        std::optional<app::BattleRequestFilter> filter;
        bool viaBus;
        bool dropped;
    };
    const std::vector<Case> cases = {
        {"arena, any rank", arenaChallenge(5), app::BattleRequestFilter{B::CONST_BATTLE_TYPE_JJC, {}, {}, {}}, false,
         true},
        {"encounter, same position, other choice", encounter(2, 1),
         app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 2, {}, {}}, false, true},
        {"encounter, other position", encounter(2, 1), app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 3, {}, {}},
         false, false},
        {"other type", arenaChallenge(5), app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 2, {}, {}}, false, false},
        {"boss is never withdrawn", boss(), app::BattleRequestFilter{B::CONST_BATTLE_TYPE_BOSS, {}, {}, {}}, false,
         false},
        {"no filter", arenaChallenge(5), std::nullopt, false, false},
        {"bus form, encounter, both equal", encounter(2, 1),
         app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 2, 1, {}}, true, true},
        {"bus form, encounter, other choice", encounter(2, 1),
         app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 2, 2, {}}, true, false},
        // A decline names its mode: the other mode's battle at the same position stays.
        {"encounter decline, revenge waiting", revenge(2), app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 2, 1, 1},
         false, false},
        {"revenge decline, revenge waiting", revenge(2), app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 2, 1, 2},
         false, true},
        {"revenge decline, encounter waiting", encounter(2, 1),
         app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 2, 1, 2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        app::Data_Battle().setBattlefieldType(B::CONST_BATTLE_TYPE_BOSS); // requests wait
        sched().addRequestData(c.waiting);
        ASSERT_TRUE(sched().NextExecuteData);
        strip.clear();
        if (c.viaBus) {
            app::Value f = app::Value::record({{"battletype", double(c.filter->battletype)}});
            if (c.filter->buykey)
                f.set("buykey", double(*c.filter->buykey));
            if (c.filter->operkey)
                f.set("operkey", double(*c.filter->operkey));
            app::dispatchGlobaleEvent("battlefield", "executebattle_destroy", app::Value::list({f}));
        } else {
            sched().RemoveRequestData(c.filter);
        }
        EXPECT_EQ(!sched().NextExecuteData, c.dropped);
        EXPECT_EQ(strip == std::vector<std::string>{""}, c.dropped);
        sched().InitializeBattlefield();
    }
}

TEST_F(Scheduler, AReconnectSendsAtOnceUnlessAModeBattleHasItsEndStillToCome) {
    enum class End { NotYet, SentBeforeTheLoss, WhileOffline };
    struct Case {
        std::string label;
        int64_t current; // the battle type current at the reconnect (0: none)
        End end;         // how far the current battle's end has asked for the next
        bool sendsAtOnce;
    };
    const std::vector<Case> cases = {
        {"no battle", 0, End::NotYet, true},
        {"an idle battle", B::CONST_BATTLE_TYPE_ONHOOK, End::NotYet, true},
        {"a boss battle playing", B::CONST_BATTLE_TYPE_BOSS, End::NotYet, false},
        {"a boss battle whose end's request was lost", B::CONST_BATTLE_TYPE_BOSS, End::SentBeforeTheLoss, true},
        {"a boss battle whose end came while offline", B::CONST_BATTLE_TYPE_BOSS, End::WhileOffline, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        combat().doEvent("event_exit_battle");
        app::Data_Battle().ResetGame();
        build();
        if (c.current != 0) {
            idleInInvi();
            app::Data_Battle().setBattlefieldType(c.current);
        }
        if (c.end == End::SentBeforeTheLoss)
            sched().execute_requestLogic();
        BattleRequest waiting = arenaChallenge(4);
        waiting.isexecute = false;
        sched().addRequestData(waiting);
        sent.clear();
        app::dispatchGlobaleEvent("battlefield", "pause");
        if (c.end == End::WhileOffline) {
            app::dispatchGlobaleEvent("battlefield", "executebattle_request");
            EXPECT_TRUE(sent.empty()) << "nothing goes into the dead connection";
        }
        app::dispatchGlobaleEvent("battlefield", "recover");
        EXPECT_EQ(sched().operateListen, c.sendsAtOnce ? 1 : 0);
        if (!c.sendsAtOnce) {
            EXPECT_TRUE(sent.empty()) << "the battle plays on";
            // Its result popup's end asks for the next battle through the usual road.
            app::dispatchGlobaleEvent("battlefield", "executebattle_request");
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].prefix, "jjc");
    }
}

TEST_F(Scheduler, WhileTheConnectionIsDownTheWatchdogSendsAndLogsNothing) {
    sched().execute_requestLogic(); // an idle request, and no battle plays
    ASSERT_EQ(sent.size(), 1u);
    engine::LogCapture log(engine::LogLevel::Verbose);
    app::dispatchGlobaleEvent("battlefield", "pause");
    director()->advance(60);
    EXPECT_EQ(sent.size(), 1u);
    for (const auto& line : log.lines()) {
        EXPECT_NE(line.tag, "control_Battlefield") << line.text;
        EXPECT_NE(line.tag, app::kNetLogTag) << line.text;
    }
    EXPECT_EQ(sched().operateListen, 0) << "the expiry still reopens";
    // Back online: the request still awaited goes again at once, and the watchdog follows it.
    app::dispatchGlobaleEvent("battlefield", "recover");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].prefix, "onhook");
    director()->advance(app::kBattleWatchdogSeconds + 0.1);
    EXPECT_EQ(sent.size(), 3u) << "the usual road: an unanswered request is sent again";
}

TEST_F(Scheduler, TheFirstLoadTypeClosesForTheWatchdog) {
    // Type 35 sends nothing and keeps the scheduler closed until the watchdog.
    BattleRequest first;
    first.battletype = B::CONST_BATTLE_TYPE_FIRST_LOAD;
    first.isexecute = true;
    sched().addRequestData(first);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(sched().operateListen, 1);
    director()->advance(9.9);
    EXPECT_EQ(sched().operateListen, 1);
    director()->advance(0.2);
    EXPECT_EQ(sched().operateListen, 0);
    EXPECT_TRUE(sent.empty()) << "nothing awaited a record: the expiry only reopens";
}

TEST_F(Scheduler, AFailedStartSendsTheNextAtOnceARefusedIdleRequestAtTheWatchdog) {
    // A refused mode start: the next request (none waiting: the idle one) goes out at once.
    sched().addRequestData(boss());
    ASSERT_EQ(sent.size(), 1u);
    app::dispatchGlobaleEvent("battlefield", "executebattle_fail");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].prefix, "onhook");
    // The idle request refused: nothing now; asked again when the watchdog expires.
    app::dispatchGlobaleEvent("battlefield", "executebattle_fail");
    EXPECT_EQ(sent.size(), 2u);
    director()->advance(9.9);
    EXPECT_EQ(sent.size(), 2u);
    director()->advance(0.2);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].prefix, "onhook");
    // A failure that no send awaits (a city-war error of a free-seat attack) changes nothing.
    sched().recordArrived();
    app::dispatchGlobaleEvent("battlefield", "executebattle_fail");
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_EQ(sched().operateListen, 1);
}

TEST_F(Scheduler, ASwallowedStartIsFollowedAtTheWatchdogOnlyOnceNoBattlePlays) {
    idleInInvi();
    app::Data_Battle().setBattlefieldType(B::CONST_BATTLE_TYPE_BOSS);
    sched().execute_requestLogic(); // a send while the boss battle stands
    ASSERT_EQ(sent.size(), 1u);
    combat().doEvent("event_entrance");
    // The battle plays through the expiry: only reopened.
    director()->advance(9.9);
    EXPECT_EQ(sent.size(), 1u);
    if (!combat().checkBattleOver()) {
        director()->advance(0.2);
        EXPECT_EQ(sent.size(), 1u) << "a battle plays: the expiry only reopens";
        EXPECT_EQ(sched().operateListen, 0);
    }
    // With the battle over, an unanswered send is followed at its expiry.
    runToEnd();
    sent.clear();
    sched().execute_requestLogic();
    ASSERT_EQ(sent.size(), 1u);
    director()->advance(9.9);
    EXPECT_EQ(sent.size(), 1u);
    director()->advance(0.2);
    EXPECT_EQ(sent.size(), 2u);
}

} // namespace

namespace {

TEST_F(Scheduler, ASwitchStartsAModeOnlyForTheRecordWaitingInTheQueue) {
    struct Case {
        std::string label;
        int64_t fightType;
        bool queued;
        bool started;
        bool asksNext;
    };
    const std::vector<Case> cases = {
        {"queued boss record", B::CONST_BATTLE_TYPE_BOSS, true, true, false},
        {"boss record the queue does not hold", B::CONST_BATTLE_TYPE_BOSS, false, false, true},
        {"a type without a mode", 1, true, false, false},
    };
    std::vector<std::string> inits;
    listeners.push_back(app::createGlobalEventListener(
        "challengeboss", "initialize", [&](engine::EventCustom&) { inits.push_back("challengeboss"); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        devserver::SimReport report;
        app::BattleRecordPtr record = simRecord(3, &report);
        record->fightType = c.fightType;
        app::model_msg& msgs = app::Data_Battle_Msg();
        if (c.queued) {
            ASSERT_TRUE(msgs.addExecuteFightData(record));
        }
        inits.clear();
        sent.clear();
        app::dispatchGlobaleEventRecord("battlefieldcut", "create", app::BattlefieldCutEvent{record});
        EXPECT_EQ(app::Control_BattlefieldCut().LogicState, 1);
        // The textures load on the loader's thread, which the manual clock does not wait for: the
        // switch ends at the preloader's completion or at the latest at the load limit.
        const double begun = director()->getTime();
        while (app::Control_BattlefieldCut().LogicState == 1 &&
               director()->getTime() - begun <
                   app::kBattleSwitchDelaySeconds + app::kLoadWaitSeconds + app::kLoadTimeoutSeconds + 0.2)
            director()->advance(0.05);
        EXPECT_EQ(app::Control_BattlefieldCut().LogicState, 0);
        EXPECT_FALSE(app::ManagerBattleRes().isLoading());
        EXPECT_EQ(app::GLOBAL_TOUCH_CONTROL().foreverControlCount, 0) << "the load's hold given back";
        EXPECT_EQ(inits.size(), c.started ? 1u : 0u);
        EXPECT_EQ(!sent.empty() && sent.back().prefix == "onhook", c.asksNext);
        combat().doEvent("event_exit_battle");
        msgs.ResetData();
        app::Data_Battle().ResetGame();
        sched().InitializeBattlefield();
    }
}

} // namespace

// A waiting encounter or revenge battle made for an entry goes, with the next-battle line, when the
// list that replaced or emptied its own no longer holds that entry at its position.
TEST_F(Scheduler, AWaitingEncounterBattleFollowsItsEntryAndGoesWhenItsListNoLongerHoldsIt) {
    const app::QiyuRecord a{12, 6, 500, 20, 900, "甲"}, b{13, 6, 600, 21, 950, "乙"};
    const app::FuchouRecord raider{6, 700, 22, 1000, "丙"};
    app::model_marketManager& market = app::MAIN_PLAYER().marketManager;
    struct Case {
        std::string label;
        BattleRequest waiting;
        std::vector<app::QiyuRecord> qiyu;
        std::vector<app::FuchouRecord> fuchou;
        bool dropped;
        int64_t buykey; // where the kept request points
    };
    BattleRequest forB = encounter(2, 1);
    forB.encounterEntry = b;
    BattleRequest forRaider = revenge(1);
    forRaider.revengeEntry = raider;
    BattleRequest forLastA = encounter(3, 1);
    forLastA.encounterEntry = a;
    const std::vector<Case> cases = {
        {"the same list", forB, {a, b}, {raider}, false, 2},
        {"the entry moved up", forB, {b}, {raider}, false, 1},
        {"still at its place, an equal entry ahead", forLastA, {a, b, a}, {}, false, 3},
        {"moved up past an equal entry", forLastA, {a, a}, {}, false, 2},
        {"the entry gone", forB, {a, a}, {raider}, true, 0},
        {"the revenge list emptied", forRaider, {a, b}, {}, true, 0},
        {"the revenge list again", forRaider, {}, {raider}, false, 1},
        {"a request without a copy", encounter(2, 1), {}, {}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        app::Data_Battle().setBattlefieldType(B::CONST_BATTLE_TYPE_BOSS); // requests wait
        sched().addRequestData(c.waiting);
        ASSERT_TRUE(sched().NextExecuteData);
        strip.clear();
        market.qiyu = c.qiyu;
        market.fuchou = c.fuchou;
        EXPECT_EQ(sched().dropStaleEncounterRequest(), c.dropped);
        EXPECT_EQ(!sched().NextExecuteData, c.dropped);
        EXPECT_EQ(strip == std::vector<std::string>{""}, c.dropped);
        if (!c.dropped) {
            EXPECT_EQ(sched().NextExecuteData->buykey, c.buykey);
        }
        sched().InitializeBattlefield();
    }
    market.qiyu.clear();
    market.fuchou.clear();
}

// The decline of an earlier encounter while a challenge waits: the decline withdraws nothing of
// another position, and the list reply that follows moves the challenge up with its entry; it
// goes out for that position.
TEST_F(Scheduler, ADeclineAheadOfAWaitingChallengeMovesItUp) {
    namespace mw = app::msgwire;
    const mw::QiyuEntry declined{7, app::eDT_Gold, 0, 20, 0, ""}, fight{10, app::eDT_Gold, 0, 20, 0, ""};
    mw::MS2C_OpenQiyuList list;
    list.encounters = {declined, fight};
    app::qiyurefresh = 1; // the list redraws the open screen
    testsupport::deliverLeft(mw::encode(app::MSG_MS2C_OPEN_QIYU_LIST, list));
    app::model_marketManager& market = app::MAIN_PLAYER().marketManager;
    ASSERT_EQ(market.qiyu.size(), 2u);

    app::Data_Battle().setBattlefieldType(B::CONST_BATTLE_TYPE_BOSS); // requests wait
    BattleRequest challenge = encounter(2, 1);
    challenge.encounterEntry = market.qiyu[1];
    sched().addRequestData(challenge);
    // The decline of row 1, as the row withdraws before it sends.
    sched().RemoveRequestData(app::BattleRequestFilter{B::CONST_BATTLE_TYPE_QIYU, 1, 1, 1});
    ASSERT_TRUE(sched().NextExecuteData);
    list.encounters = {fight};
    app::qiyurefresh = 1;
    testsupport::deliverLeft(mw::encode(app::MSG_MS2C_OPEN_QIYU_LIST, list));
    ASSERT_TRUE(sched().NextExecuteData) << "kept";
    EXPECT_EQ(sched().NextExecuteData->buykey, 1);

    app::Data_Battle().setBattlefieldType(B::CONST_BATTLE_TYPE_ONHOOK);
    sched().execute_requestLogic();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].prefix, "qiyu");
    EXPECT_EQ(sent[0].payload.get(2).asInt(0), 1) << "the position it moved to";
    market.qiyu.clear();
}
