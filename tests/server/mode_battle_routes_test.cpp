// The development server's friend, encounter and revenge battle starts over real sockets (the
// city war's are in city_war_routes_test.cpp): each start answered with a record the client's reader takes and the
// reply's fields after it, each refusal with its code and nothing else; the seeded lists kept in the state file, a
// fought encounter or revenge entry leaving its list; the player fighting team 1 of the role where the server keeps
// teams.
#include <gtest/gtest.h>

#include <mutex>

#include "app/models/Data_Battle_Msg.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "server/TeamBattle.h"
#include "support/HandWrittenMessage.h"
#include "tests/server/ModeServerFixture.h"

namespace {

using namespace servertest;

// Reads the record in the middle of a reply; false (with a note) when the reader refuses it.
bool skipRecord(engine::CRecvMsg& m) {
    // Parsing moves the message's read position past the record, so the caller can go on with the
    // fields that follow it.
    app::RecordError error;
    const bool ok = app::model_msg::parseBattleRecord(m, 33, "", &error) != nullptr;
    EXPECT_TRUE(ok) << error.field << ": " << error.why;
    return ok;
}

// Gives these tests a suite name of their own over the shared fixture, which supplies the server,
// the accounts, the online peers and direct access to a role.
class ModeBattles : public ModeServer {};

// The seeded revenge entry stands for a raid: its raider's report goes to the raid reporter once,
// when the lists are seeded (at the login), and not again when they are asked for later.
TEST_F(ModeBattles, TheSeededRevengeEntryComesWithItsRaidsReport) {
    // The reporter is called from the server's side, possibly on another thread than the test's,
    // so both take this lock before touching reports.
    std::mutex mutex;
    std::vector<std::pair<std::string, mw::InteractNotice>> reports;
    // The reporter has to be in place before online(), because the login seeds the lists and sends
    // the report; set later, it would miss it.
    modes->reportRaidsTo([&](const std::string& user, mw::InteractNotice n) {
        std::lock_guard lock(mutex);
        reports.emplace_back(user, std::move(n));
    });
    const std::string user = account();
    online(user);
    const devserver::ModeHoldings lists = modes->listsOf(user);
    // The second call has its result dropped: it is there to show that asking again does not
    // report again.
    modes->listsOf(user);
    // The lock is taken after the last call that could report. Held earlier, it would block the
    // reporter, and for good if that ran on this thread.
    std::lock_guard lock(mutex);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, user);
    EXPECT_EQ(reports[0].second.type_, app::IET_QYFC);
    EXPECT_EQ(reports[0].second.des, devserver::kRaidNotice);
    ASSERT_EQ(lists.revenge.size(), 1u);
    EXPECT_EQ(reports[0].second.target, lists.revenge[0].name);
}

TEST_F(ModeBattles, StartsAnswerWithARecordAndTheirTrailingFields) {
    const std::string user = account();
    // Creating an account does not seed its lists.
    EXPECT_FALSE(role(user).modes.seeded);
    Peer& p = online(user);
    EXPECT_TRUE(role(user).modes.seeded); // at the login
    const devserver::ModeHoldings lists = modes->listsOf(user);
    EXPECT_EQ(lists, role(user).modes);
    ASSERT_EQ(lists.friends.size(), size_t(devserver::kSeededFriends));
    ASSERT_EQ(lists.encounters.size(), size_t(devserver::kSeededEncounters));
    ASSERT_EQ(lists.revenge.size(), 1u);
    // The fights below send the first choice and expect a record in the reply, which holds for the
    // encounter kinds 10 to 13. Kinds outside that range can settle the first choice without a
    // battle.
    for (const devserver::SeededEncounter& e : lists.encounters)
        EXPECT_TRUE(e.id >= 10 && e.id <= 13) << "kind " << e.id << " has no battle as its first choice";

    // Friend duel: the code, the record, nothing after.
    p.send(app::MSG_C2MS_FRIEND_COMBAT, mw::Msg_C2MS_FRIEND_COMBAT{lists.friends[1].guid, 0});
    auto duel = p.wait(app::MSG_MS2C_FRIEND_COMBAT_RE);
    ASSERT_TRUE(duel);
    mw::Msg_MS2C_FRIEND_COMBAT_RE friendReply;
    // Reading the head takes just the result code and leaves the message at the start of the
    // record.
    ASSERT_TRUE(mw::readWhole(*duel, friendReply.head));
    EXPECT_EQ(friendReply.head.result, app::eFI_Success);
    ASSERT_TRUE(skipRecord(*duel));
    EXPECT_EQ(duel->remainingFields(), 0u);

    // Encounter and revenge: the code, flag 1, the record, the rewards; the entry leaves its list.
    // A won encounter gives the prize drawn at its making; a won revenge its price in silver.
    struct Op {
        const char* name;
        engine::MsgId request, reply;
        int success;
        devserver::EncounterPrize prize;
    };
    // The prize is drawn when the encounter is made, so it can be read here and compared with the
    // reply after the fight.
    ASSERT_FALSE(lists.encounters[0].prizes.empty());
    for (const Op& op : {Op{"encounter", app::MSG_C2MS_OPERATION_QIYU, app::MSG_MS2C_OPERATION_QIYU, app::eQY_GetSecced,
                            lists.encounters[0].prizes[0]},
                         Op{"revenge",
                            app::MSG_C2MS_OPERATION_FUCHOU,
                            app::MSG_MS2C_OPERATION_FUCHOU,
                            app::eQY_FuChou_Succed,
                            {app::eDT_Gold, 0, 0, lists.revenge[0].price}}}) {
        SCOPED_TRACE(op.name);
        mw::EncounterOperation start;
        // buykey is the position in the list counted from 1, so 1 is the first entry. operkey 1
        // takes the first choice, and 2 would decline.
        start.buykey = 1, start.operkey = 1, start.teamdex = 0;
        p.send(op.request, start);
        auto m = p.wait(op.reply);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->ReadIntData(), op.success);
        EXPECT_EQ(m->ReadIntData(), 1); // the battle flag
        ASSERT_TRUE(skipRecord(*m));
        // The revenge reply ends with the same fields as the encounter reply, so one tail type
        // reads both.
        mw::Msg_MS2C_OPERATION_QIYU::Tail tail;
        ASSERT_TRUE(mw::readWhole(*m, tail));
        EXPECT_EQ(m->remainingFields(), 0u);
        ASSERT_EQ(tail.rewards.size(), 1u);
        EXPECT_EQ(tail.rewards[0].droptype, op.prize.type_);
        EXPECT_EQ(tail.rewards[0].dropid, op.prize.id);
        EXPECT_EQ(tail.rewards[0].count, op.prize.num);
    }
    // The reply alone does not show that the handler has finished with the role, so the stored
    // lists are read after a barrier.
    p.barrier();
    EXPECT_EQ(role(user).modes.encounters.size(), size_t(devserver::kSeededEncounters) - 1);
    EXPECT_TRUE(role(user).modes.revenge.empty());
}

// A lost challenge or revenge costs its price: a reward of negative silver in the reply, the
// silver taken (never below 0); a lost boss battle without a price costs nothing.
TEST_F(ModeBattles, ALostChallengeOrRevengeCostsItsPrice) {
    // Gives the player a side that loses its battles.
    strong = false;
    const std::string user = account([](devserver::Role& r) { r.gold = 10'000; });
    Peer& p = online(user);
    devserver::SeededEncounter challenge, boss;
    // type_ and count are the price of this challenge: 4000 silver. The boss sets neither, so
    // losing to it costs nothing.
    challenge.id = 12, challenge.type_ = app::eDT_Gold, challenge.count = 4000, challenge.level = 30,
    challenge.seed = 3;
    boss.id = 10, boss.level = 30, boss.seed = 4;
    devserver::SeededRevenge raider;
    raider.type_ = app::eDT_Gold, raider.price = 9000, raider.level = 30, raider.seed = 5;
    // The lists are replaced after the login, because the login seeds them.
    edit(user, [&](devserver::Role& r) {
        r.modes.encounters = {boss, challenge};
        r.modes.revenge = {raider};
    });
    struct Case {
        const char* label;
        engine::MsgId request, reply;
        int64_t position, cost, goldAfter;
    };
    size_t n = 0;
    // Each case leaves its entry's list, so the challenge moves from position 2 to 1 once the boss
    // is fought. The silver goes 10000, then 10000 - 4000 = 6000, then 6000 - 9000, which stops at
    // 0.
    for (const Case& c :
         {Case{"boss", app::MSG_C2MS_OPERATION_QIYU, app::MSG_MS2C_OPERATION_QIYU, 1, 0, 10'000},
          Case{"challenge", app::MSG_C2MS_OPERATION_QIYU, app::MSG_MS2C_OPERATION_QIYU, 1, 4000, 6000},
          Case{"revenge", app::MSG_C2MS_OPERATION_FUCHOU, app::MSG_MS2C_OPERATION_FUCHOU, 1, 9000, 0}}) {
        SCOPED_TRACE(c.label);
        mw::EncounterOperation start;
        start.buykey = c.position, start.operkey = 1, start.teamdex = 0;
        p.send(c.request, start);
        // The two encounter cases share a reply id, so their answers are awaited as the first and
        // second of that kind. The revenge answer is the first of its own.
        n = c.reply == app::MSG_MS2C_OPERATION_QIYU ? n + 1 : 1;
        auto m = p.wait(c.reply, c.reply == app::MSG_MS2C_OPERATION_QIYU ? n : 1);
        ASSERT_TRUE(m);
        // The result code is read and dropped to reach the flag behind it.
        m->ReadIntData();
        EXPECT_EQ(m->ReadIntData(), 1); // the battle flag
        ASSERT_TRUE(skipRecord(*m));
        mw::Msg_MS2C_OPERATION_QIYU::Tail tail;
        ASSERT_TRUE(mw::readWhole(*m, tail));
        if (c.cost == 0) {
            EXPECT_TRUE(tail.rewards.empty());
        } else {
            ASSERT_EQ(tail.rewards.size(), 1u);
            EXPECT_EQ(tail.rewards[0].droptype, app::eDT_Gold);
            // The reply names the full price even when the role cannot cover it: the revenge case
            // reports -9000 although just 6000 silver was there to take.
            EXPECT_EQ(tail.rewards[0].count, -c.cost);
        }
        p.barrier();
        EXPECT_EQ(role(user).gold, c.goldAfter);
    }
}

TEST_F(ModeBattles, RefusalsCarryTheirCodeAlone) {
    const std::string user = account();
    Peer& p = online(user);
    struct Refusal {
        const char* name;
        std::function<void()> send;
        engine::MsgId reply;
        int code;
    };
    mw::EncounterOperation nowhere;
    // Positions count from 1, so this is the first one past the end of the seeded list.
    nowhere.buykey = devserver::kSeededEncounters + 1, nowhere.operkey = 1;
    mw::EncounterOperation noRevenge;
    // One revenge entry is seeded, so position 2 is empty.
    noRevenge.buykey = 2, noRevenge.operkey = 1;
    const std::vector<Refusal> refusals = {
        {"no friend",
         [&] {
             p.send(app::MSG_C2MS_FRIEND_COMBAT, mw::Msg_C2MS_FRIEND_COMBAT{"{NO-SUCH-GUID}", 0});
         },
         app::MSG_MS2C_FRIEND_COMBAT_RE, app::eFI_NotFriend},
        {"no encounter there", [&] { p.send(app::MSG_C2MS_OPERATION_QIYU, nowhere); }, app::MSG_MS2C_OPERATION_QIYU,
         app::eQY_CantFind},
        {"encounter 0",
         [&] {
             // Position 0 lies before the first entry and must be refused, not turned into an
             // index of -1.
             p.send(app::MSG_C2MS_OPERATION_QIYU, mw::EncounterOperation{0, 1, 0});
         },
         app::MSG_MS2C_OPERATION_QIYU, app::eQY_CantFind},
        {"no revenge there", [&] { p.send(app::MSG_C2MS_OPERATION_FUCHOU, noRevenge); }, app::MSG_MS2C_OPERATION_FUCHOU,
         app::eQY_CantFind},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Two of the refusals share a reply id, so the count is taken before sending and the wait
        // is for the next reply of that kind.
        const size_t n = p.count(r.reply) + 1;
        r.send();
        auto m = p.wait(r.reply, n);
        ASSERT_TRUE(m);
        // A single field means the code came without a battle flag, record or rewards.
        EXPECT_EQ(m->fieldCount(), 1u);
        EXPECT_EQ(m->ReadIntData(), r.code);
    }
    // No refusal used up an encounter.
    EXPECT_EQ(role(user).modes.encounters.size(), size_t(devserver::kSeededEncounters));
}

// A decline removes its encounter with eQY_DeleteQy alone; malformed starts are not answered.
TEST_F(ModeBattles, ADeclineRemovesItsEncounterAndMalformedStartsChangeNothing) {
    const std::string user = account();
    Peer& p = online(user);
    const std::vector<devserver::SeededEncounter> before = role(user).modes.encounters;
    // Messages that arrived with the login lie before the mark and are left out of the comparison
    // below.
    const size_t mark = p.mark();
    mw::EncounterOperation decline;
    // operkey 2 is the decline. No battle follows, so the request is sent without a team.
    decline.buykey = 1, decline.operkey = 2, decline.withTeam = false;
    p.send(app::MSG_C2MS_OPERATION_QIYU, decline);
    // The first hand-written message puts a number where the friend's GUID belongs.
    p.send(testsupport::written(app::MSG_C2MS_FRIEND_COMBAT, {7, 0}));
    p.send(testsupport::written(app::MSG_C2MS_MAPWAR_ATTACK, {1}));
    p.barrier();
    // The ids are compared as a whole and in order, so an answer to either malformed start would
    // show up as an extra entry.
    EXPECT_EQ(p.since(mark), (std::vector<engine::MsgId>{app::MSG_MS2C_OPERATION_QIYU, app::MSG_MS2C_WAR_DATA_UPDATE,
                                                         app::MSG_MS2C_WAR_UPDATE_HOOK_INFO}));
    auto m = p.wait(app::MSG_MS2C_OPERATION_QIYU, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->fieldCount(), 1u);
    EXPECT_EQ(m->ReadIntData(), app::eQY_DeleteQy);
    // The first entry is gone and the others keep their order, which matters because clients
    // address them by position.
    EXPECT_EQ(role(user).modes.encounters, std::vector<devserver::SeededEncounter>(before.begin() + 1, before.end()));
}

TEST_F(ModeBattles, SeededListsAreKeptAcrossARestart) {
    const std::string file = tmp.file("state.json");
    // The fixture's running server is replaced by one that keeps its state in the file.
    stop();
    start(file);
    const std::string user = account();
    // Asking for the lists seeds them too, without a login. After the restart the same call must
    // find them stored and not draw new ones.
    const devserver::ModeHoldings first = modes->listsOf(user);
    ASSERT_TRUE(first.seeded);
    stop();
    start(file);
    EXPECT_EQ(modes->listsOf(user), first);
    EXPECT_EQ(role(user).modes, first);
}

} // namespace

// With the server keeping teams, a mode battle fights team 1 of the role as it stands, as the idle
// and boss battles do; a role whose team 1 has nobody on the field fights with the default side.
TEST_F(ModeBattles, TheyFightTeamOneOfTheRoleWhereTheServerKeepsTeams) {
    const std::string withTeam = account(), without = account();
    devserver::SimTeam one;
    one.formation = 2;
    devserver::SimUnit guanyu;
    guanyu.actorID = 100108;
    guanyu.pos = 5;
    // The unit is made strong enough to win its battles, since the encounter below must answer
    // with eQY_GetSecced.
    guanyu.maxHp = guanyu.atk = 10'000'000;
    one.starters = {guanyu};
    // The callback gives the side for a session; nullopt stands for a role whose team 1 has nobody
    // on the field. withTeam and one are captured by value, so the callback keeps its own copies
    // while the server holds it.
    devserver::setTeamBattleSide(*server, [this, withTeam, one](const devserver::Session& s) {
        return login->userOf(s) == withTeam ? std::optional<devserver::SimTeam>(one) : std::nullopt;
    });
    std::vector<std::pair<int64_t, int64_t>> defaultSide;
    for (const devserver::SimUnit& u : attacker().starters)
        defaultSide.emplace_back(u.actorID, u.pos);
    for (const auto& [user, side] : {std::pair{withTeam, std::vector<std::pair<int64_t, int64_t>>{{100108, 5}}},
                                     std::pair{without, defaultSide}}) {
        SCOPED_TRACE(user == withTeam ? "team 1" : "empty team 1");
        Peer& p = online(user);
        const devserver::ModeHoldings lists = modes->listsOf(user);
        p.send(app::MSG_C2MS_FRIEND_COMBAT, mw::Msg_C2MS_FRIEND_COMBAT{lists.friends[0].guid, 0});
        mw::EncounterOperation start;
        start.buykey = 1, start.operkey = 1, start.teamdex = 0;
        p.send(app::MSG_C2MS_OPERATION_QIYU, start);
        // Both replies are stored with their leading fields already read, so each copy stands at
        // the start of its record and one loop can parse the two.
        std::vector<engine::CRecvMsg> replies;
        auto duel = p.wait(app::MSG_MS2C_FRIEND_COMBAT_RE);
        ASSERT_TRUE(duel);
        mw::Msg_MS2C_FRIEND_COMBAT_RE friendReply;
        ASSERT_TRUE(mw::readWhole(*duel, friendReply.head));
        replies.push_back(*duel);
        auto encounter = p.wait(app::MSG_MS2C_OPERATION_QIYU);
        ASSERT_TRUE(encounter);
        EXPECT_EQ(encounter->ReadIntData(), app::eQY_GetSecced);
        EXPECT_EQ(encounter->ReadIntData(), 1); // the battle flag
        replies.push_back(*encounter);
        for (engine::CRecvMsg& m : replies) {
            app::RecordError error;
            const app::BattleRecordPtr record = app::model_msg::parseBattleRecord(m, 33, "", &error);
            ASSERT_TRUE(record) << error.field << ": " << error.why;
            ASSERT_EQ(record->attackcamp.size(), 1u);
            // Actor and position are compared as pairs, so the right unit in the wrong place also
            // fails: the first role must field exactly {100108, 5}.
            std::vector<std::pair<int64_t, int64_t>> fought;
            for (const app::BattleActorData& a : record->attackcamp.front().FirstList)
                fought.emplace_back(a.actorID, a.pos);
            EXPECT_EQ(fought, side);
        }
    }
}

// The explore: 50 yuanbao (pushed before the reply) for one encounter more; refused without the
// yuanbao and with 10 held, changing nothing.
TEST_F(ModeBattles, AnExplorePaysFiftyYuanbaoAndStopsAtTen) {
    const std::string user = account([](devserver::Role& r) { r.yuanBao = 120; });
    Peer& p = online(user);
    const size_t mark = p.mark();
    p.send(app::MSG_C2MS_ADD_QIYU, mw::NoFields{});
    auto m = p.wait(app::MSG_MS2C_ADD_QIYU);
    ASSERT_TRUE(m);
    mw::MS2C_AddQiyu reply;
    ASSERT_TRUE(mw::readWhole(*m, reply));
    EXPECT_EQ(reply.result, app::eQY_TanSuo_Succed);
    // An explored encounter can be of a kind that is settled by paying, so the range is wider than
    // the 10 to 13 of the seeded ones.
    EXPECT_GE(reply.encounter.id, 1);
    EXPECT_LE(reply.encounter.id, 13);
    p.barrier();
    const std::vector<engine::MsgId> since = p.since(mark);
    ASSERT_GE(since.size(), 2u);
    EXPECT_EQ(since[0], app::MSG_MS2C_ROLE_UPDATA_YUANBAO) << "the push before the reply";
    // 120 - 50 = 70.
    EXPECT_EQ(role(user).yuanBao, 70);
    ASSERT_EQ(role(user).modes.encounters.size(), size_t(devserver::kSeededEncounters) + 1);
    // The new encounter goes to the end of the list, so the positions of those already held do not
    // change.
    EXPECT_EQ(role(user).modes.encounters.back().id, reply.encounter.id);

    struct Case {
        const char* label;
        int64_t yuanBao;
        size_t held;
        int code;
    };
    // Each case has one reason to fail: 49 is one short of the price with room in the list, and
    // 500 is plenty with the list at its limit of ten.
    for (const Case& c :
         {Case{"no yuanbao", 49, 4, app::eQY_NoYuanBao}, Case{"ten held", 500, 10, app::eQY_FullQiyu}}) {
        SCOPED_TRACE(c.label);
        edit(user, [&](devserver::Role& r) {
            r.yuanBao = c.yuanBao;
            // resize cuts the list or fills it with copies of its first entry, whichever reaches
            // the wanted length.
            r.modes.encounters.resize(c.held, r.modes.encounters.front());
        });
        const size_t n = p.count(app::MSG_MS2C_ADD_QIYU) + 1;
        p.send(app::MSG_C2MS_ADD_QIYU, mw::NoFields{});
        auto refused = p.wait(app::MSG_MS2C_ADD_QIYU, n);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->fieldCount(), 1u);
        EXPECT_EQ(refused->ReadIntData(), c.code);
        EXPECT_EQ(role(user).yuanBao, c.yuanBao);
        EXPECT_EQ(role(user).modes.encounters.size(), c.held);
    }
}

// A paying choice: the price taken, the prize granted and in the reply (no battle); too little
// silver is refused and keeps the entry.
TEST_F(ModeBattles, APayingChoiceTakesItsPriceAndGivesItsPrize) {
    const std::string user = account([](devserver::Role& r) {
        r.gold = 300000;
        r.level = 20;
    });
    Peer& p = online(user);
    devserver::SeededEncounter beggar;
    beggar.id = 1;
    beggar.type_ = app::eDT_Gold;
    beggar.count = 200000;
    // Two equal entries let position 2 be paid for while position 1 stays for the refusal at the
    // end.
    edit(user, [&](devserver::Role& r) { r.modes.encounters = {beggar, beggar}; });
    mw::EncounterOperation pay;
    pay.buykey = 2, pay.operkey = 1, pay.withTeam = false;
    p.send(app::MSG_C2MS_OPERATION_QIYU, pay);
    auto m = p.wait(app::MSG_MS2C_OPERATION_QIYU);
    ASSERT_TRUE(m);
    mw::Msg_MS2C_OPERATION_QIYU reply;
    ASSERT_TRUE(mw::readWhole(*m, reply.head));
    EXPECT_EQ(reply.head.result, app::eQY_GetSecced);
    EXPECT_EQ(reply.head.battleFlag, 0);
    // With the battle flag 0 there is no record, so the tail follows the head directly.
    ASSERT_TRUE(mw::readWhole(*m, reply.tail));
    ASSERT_EQ(reply.tail.rewards.size(), 1u);
    // The size of the prize is left open; the test asks for some amount above 0.
    EXPECT_GT(reply.tail.rewards[0].count, 0);
    p.barrier();
    // 300000 - 200000 = 100000, which is too little for the second entry at the same price.
    EXPECT_EQ(role(user).gold, 100000);
    EXPECT_EQ(role(user).modes.encounters.size(), 1u);

    p.send(app::MSG_C2MS_OPERATION_QIYU, pay); // position 2 is gone
    EXPECT_EQ(p.reply<mw::Msg_MS2C_OPERATION_QIYU::Head>(app::MSG_MS2C_OPERATION_QIYU, 2).result, app::eQY_CantFind);
    // The remaining entry exists, so this refusal is about the price and not the position. It must
    // leave both the entry and the silver as they are.
    pay.buykey = 1;
    p.send(app::MSG_C2MS_OPERATION_QIYU, pay); // 100000 silver left
    EXPECT_EQ(p.reply<mw::Msg_MS2C_OPERATION_QIYU::Head>(app::MSG_MS2C_OPERATION_QIYU, 3).result,
              app::eQY_NotEnoughtGold);
    EXPECT_EQ(role(user).gold, 100000);
    EXPECT_EQ(role(user).modes.encounters.size(), 1u);
}

// A challenge against another role gives that role a revenge entry against the attacker.
TEST_F(ModeBattles, AChallengeAgainstARoleGivesItARevengeEntry) {
    const std::string b = account([](devserver::Role& r) { r.level = 22; });
    const std::string a = account([](devserver::Role& r) { r.level = 20; });
    Peer& p = online(a);
    devserver::SeededEncounter raid;
    raid.id = 12;
    raid.type_ = app::eDT_Gold;
    raid.count = 11000;
    raid.level = 22;
    // The opponent's name ties the challenge to a real role; here it is that of b, who is not
    // online.
    raid.name = role(b).name;
    raid.seed = 5;
    edit(a, [&](devserver::Role& r) { r.modes.encounters = {raid}; });
    // This call also seeds the lists of b, who has not logged in, so the seeded entry is counted
    // before the fight and not mistaken for the raid's.
    const size_t before = modes->listsOf(b).revenge.size();
    mw::EncounterOperation fight;
    fight.buykey = 1, fight.operkey = 1, fight.teamdex = 0;
    p.send(app::MSG_C2MS_OPERATION_QIYU, fight);
    ASSERT_TRUE(p.wait(app::MSG_MS2C_OPERATION_QIYU));
    p.barrier();
    const std::vector<devserver::SeededRevenge> revenge = role(b).modes.revenge;
    ASSERT_EQ(revenge.size(), before + 1);
    EXPECT_EQ(revenge.back().name, role(a).name);
    // The entry describes the attacker, so its level is the 20 of a and not the 22 of the
    // encounter. Its price is the one the challenge was fought for.
    EXPECT_EQ(revenge.back().level, 20);
    EXPECT_EQ(revenge.back().price, 11000);
}

// The revenge dot "qy_fc" means a revenge entry not yet seen: the seeded entry and a raid's set
// it, the revenge list clears it while the entries stay, and the mark outlives a restart.
TEST_F(ModeBattles, TheRevengeDotShowsANewEntryUntilTheListIsAskedFor) {
    const std::string file = tmp.file("state.json");
    stop();
    start(file);
    const std::string b = account([](devserver::Role& r) { r.level = 22; });
    const std::string a = account([](devserver::Role& r) { r.level = 20; });
    // Returns the flag from a fresh hint reply, or -1 when the reply has no such flag, so that a
    // missing flag does not pass as an unlit dot.
    auto dot = [](Peer& p) {
        const size_t n = p.count(app::MSG_MS2C_GAME_HINT) + 1;
        p.send(app::MSG_C2MS_GET_GAME_HINT, mw::NoFields{});
        const auto h = p.reply<mw::MS2C_GameHint>(app::MSG_MS2C_GAME_HINT, n);
        for (size_t i = 0; i < h.flags.size(); ++i)
            if (mw::kGameHintTipIds[i] == "qy_fc")
                return h.flags[i];
        return int64_t(-1);
    };
    // Returns how many entries the list shows. Asking has a side effect the test relies on: it
    // marks the entries as seen.
    auto list = [](Peer& p) {
        const size_t n = p.count(app::MSG_MS2C_OPEN_FUCHOU_LIST) + 1;
        p.send(app::MSG_C2MS_OPEN_FUCHOU_LIST, mw::NoFields{});
        return p.reply<mw::MS2C_OpenFuchouList>(app::MSG_MS2C_OPEN_FUCHOU_LIST, n).targets.size();
    };
    // A pointer, because each restart needs a new peer and a reference could not be pointed at it.
    Peer* pb = &online(b);
    EXPECT_EQ(dot(*pb), 1) << "the seeded entry is new";
    EXPECT_EQ(list(*pb), 1u);
    EXPECT_EQ(dot(*pb), 0) << "seen, though still held";
    EXPECT_EQ(dot(*pb), 0) << "and the next poll keeps it off";

    stop();
    start(file);
    pb = &online(b);
    EXPECT_EQ(dot(*pb), 0) << "the mark is kept in the state file";

    devserver::SeededEncounter raid;
    raid.id = 12;
    raid.type_ = app::eDT_Gold;
    raid.count = 11000;
    raid.level = 22;
    raid.name = role(b).name;
    raid.seed = 5;
    // a logs in before the edit, since the login would seed the lists.
    Peer& pa = online(a);
    edit(a, [&](devserver::Role& r) { r.modes.encounters = {raid}; });
    mw::EncounterOperation fight;
    fight.buykey = 1, fight.operkey = 1, fight.teamdex = 0;
    pa.send(app::MSG_C2MS_OPERATION_QIYU, fight);
    ASSERT_TRUE(pa.wait(app::MSG_MS2C_OPERATION_QIYU));
    pa.barrier();
    // b stays connected throughout and is raided by another role; the new entry lights the dot
    // again although the older one was already seen.
    EXPECT_EQ(dot(*pb), 1) << "a raid's entry is new";
    stop();
    start(file);
    pb = &online(b);
    EXPECT_EQ(dot(*pb), 1) << "still new after a restart";
    // The seeded entry and the raid's make two; the one seen earlier is still listed.
    EXPECT_EQ(list(*pb), 2u);
    EXPECT_EQ(dot(*pb), 0);
}
