// The arena state and its replies, the leaderboards, the interaction notices, the sign-in table
// push and the world-boss dialog, each reply fed the development server's encoding (or a field
// list written by hand from the message's layout) followed by one more field that nothing reads.
#include "PlayerFixture.h"

#include "../battle/RecordFixtures.h"
#include "app/commonLib/serialize.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_JJCManager.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/ArenaMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/public/ArenaCfg.h"
#include "app/public/catalogues.h"
#include "app/public/info_code.h"
#include "app/public/init.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/public/qiandaoConfig.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/net/NetTestPeer.h"
#include "server/ArenaRoutes.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"
#include "support/PromptRecorders.h"

using namespace playertest;
namespace mw = app::msgwire;
using app::Value;

namespace {

// Tests that expect deliverLeft to give 1 rest on this field: a handler that read one field too
// many would leave 0, and one that stopped early would leave more than 1.
constexpr int64_t kSentinel = 424242;

using testsupport::Field;
using testsupport::written;
std::vector<Field> ints(const std::vector<int64_t>& v) {
    return {v.begin(), v.end()};
}
// Concatenates the parts in the order given, so a message can be put together from its code, its
// battle record and its rewards, each written on its own.
std::vector<Field> join(std::initializer_list<std::vector<Field>> parts) {
    std::vector<Field> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// For messages built from a struct. The extra integer goes in after encode has written the
// struct's own fields, so it is the last field; lists passed to written carry kSentinel by hand
// instead.
template <typename T> engine::CSendMsg withSentinel(engine::MsgId id, T fields) {
    engine::CSendMsg m = mw::encode(id, std::move(fields));
    m.WriteInt(kSentinel);
    return m;
}

// The player information as the development server writes it.
std::string info(const std::string& name) {
    return devserver::serialisedValue(devserver::arenaPlayerInfo(name, devserver::defaultPlayerTeam()));
}

// Counts refused or failed fights through the bus and records prompts, on top of the started-up
// player of the base fixture.
class Arena : public PlayerTest {
protected:
    void SetUp() override {
        // Must come first: the base set-up runs the start-up and makes the player root, and the
        // test body relies on both.
        PlayerTest::SetUp();
        testsupport::recordPrompts();
        listeners.push_back(app::createGlobalEventListener("battlefield", "executebattle_fail",
                                                           [this](engine::EventCustom&) { ++failed; }));
    }
    // Unlike deliver of the base fixture, this returns how many fields the handler left unread,
    // which is how the tests check that a handler reads exactly its own layout.
    static uint32_t deliverLeft(const engine::CSendMsg& sent) { return testsupport::deliverLeft(sent); }
    app::model_JJCManager& jjc() { return app::MAIN_PLAYER().JJCManager; }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // content.
    std::vector<int64_t> ranks(const std::vector<app::ArenaRow>& rows) {
        std::vector<int64_t> out;
        for (const app::ArenaRow& r : rows)
            out.push_back(r.rank);
        return out;
    }
    // A running total for one test that is not reset between steps, so each expectation includes
    // the failures before it.
    int failed = 0;
};

} // namespace

// ---------------------------------------------------------------- the arena table

TEST_F(Arena, RewardBandsByRank) {
    struct Case {
        int rank;
        int band; // first rank of the band
        int gold, yb, sjl;
    };
    // A band runs from its first rank up to the one before the next band. Rank 20 still belongs to
    // the band that starts at 11, while 21 opens its own; 4000 is the last rank of the band from
    // 3001, and 5000 falls in the one from 4001.
    for (const Case& c : {Case{1, 1, 50000, 280, 40}, Case{11, 11, 25000, 150, 20}, Case{20, 11, 25000, 150, 20},
                          Case{21, 21, 22500, 140, 19}, Case{4000, 3001, 4500, 55, 6}, Case{5000, 4001, 4000, 50, 5}}) {
        SCOPED_TRACE(c.rank);
        // Within the table both look-ups must agree, so each rank goes through the manager's and
        // the table's own function. They differ only below the first band, which is checked
        // further down.
        for (const app::ArenaRankRewardRow* row : {jjc().getArenaRankReward(c.rank), app::FindArenaReward(c.rank)}) {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->rank, c.band);
            EXPECT_EQ((std::array{row->rank_reward.gold, row->rank_reward.yb, row->rank_reward.sjl}),
                      (std::array{c.gold, c.yb, c.sjl}));
        }
    }
    EXPECT_EQ(app::ArenaRankReward().size(), 26u);
    EXPECT_DOUBLE_EQ(app::ArenaRankReward().at(25).upgrade_yb, 0.05);

    // Below the first band: the arena screens get band 1, the server's look-up nothing and a line.
    ASSERT_NE(jjc().getArenaRankReward(0), nullptr);
    EXPECT_EQ(jjc().getArenaRankReward(0)->rank, 1);
    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_EQ(app::FindArenaReward(0), nullptr);
    EXPECT_EQ(log.count("Not found reward, rank = (0)"), 1u);

    // The development server rewards by the same bands.
    for (const auto& [key, row] : app::ArenaRankReward()) {
        // Asks the server with the first rank of each band, the place where a boundary shifted by
        // one would return the neighbouring band and fail the comparison.
        const devserver::ArenaBand& b = devserver::arenaBandOf(row.rank);
        EXPECT_EQ((std::array<int64_t, 4>{b.rank, b.gold, b.yb, b.sjl}),
                  (std::array<int64_t, 4>{row.rank, row.rank_reward.gold, row.rank_reward.yb, row.rank_reward.sjl}));
    }
}

TEST_F(Arena, TheShopHoldsSixGoods) {
    ASSERT_EQ(app::ArenaGoodses().size(), 6u);
    for (const auto& [id, g] : app::ArenaGoodses()) {
        EXPECT_EQ(g.id, id);
        // Goods 1 and 2 are card pieces at 8, those with a higher id are equipment pieces at 80.
        EXPECT_EQ(g.price_sjl, id <= 2 ? 8 : 80);
        EXPECT_EQ(g.goods.obj_type, id <= 2 ? app::eDT_CardPiece : app::eDT_EquipPiece);
        // at() throws for an id the server does not have, so goods known to the client alone fail
        // the test instead of comparing against a default.
        EXPECT_EQ(devserver::arenaGoodsPrices().at(id), g.price_sjl);
        const devserver::ArenaGood& sold = devserver::arenaGoods().at(id); // the server gives the same goods
        EXPECT_EQ((std::array<int64_t, 3>{sold.kind, sold.id, sold.num}),
                  (std::array<int64_t, 3>{g.goods.obj_type, g.goods.obj_id, g.goods.obj_num}));
    }
    EXPECT_EQ(app::GetArenaGoods(3)->goods.obj_id, 120011);
}

// ---------------------------------------------------------------- the log

TEST_F(Arena, TheLogTakesOnlyThePendingFight) {
    EXPECT_EQ(jjc().rank, 5000);
    // AddLog takes a result only; the rank and name come from the entry that preAddLog left
    // pending. With none pending it adds nothing.
    jjc().AddLog(1);
    EXPECT_TRUE(jjc().log.empty()) << "nothing pending";
    jjc().preAddLog({120, "曹操"});
    // Replaces the pending entry instead of queueing behind it: the log below holds only 130 with
    // result 0, and the entry for 120 never appears.
    jjc().preAddLog({130, "孙权"});
    jjc().AddLog(0);
    EXPECT_EQ(jjc().log, (std::vector<app::ArenaLogEntry>{{130, "孙权", 0}}));
    EXPECT_FALSE(jjc().pre);
    // The call before used up the pending entry, so a second result for the same fight leaves the
    // log at one row.
    jjc().AddLog(1);
    EXPECT_EQ(jjc().log.size(), 1u);
}

// ---------------------------------------------------------------- the replies

TEST_F(Arena, InformationSetsTheRankAndAsksForTheTargets) {
    engine::LogCapture sent(engine::LogLevel::Warn);
    EXPECT_EQ(deliverLeft(withSentinel(app::MSG_MS2C_PVP_INFO_RE, mw::MS2C_PvpInfo{120})), 1u);
    EXPECT_EQ(jjc().rank, 120);
    // The request is observed through the log: the capture counts the lines that name the message.
    EXPECT_EQ(sent.count("MSG_C2MS_PVP_GET_TARGET"), 1u);
}

TEST_F(Arena, RowRepliesSortReplaceAndDropWhatDoesNotRead) {
    // Handlers announce a message on the bus under the module "netMsg", with the message id as
    // decimal text for the event name.
    const std::string targets = std::to_string(app::MSG_MS2C_PVP_TARGET_RE);
    const std::string ranking = std::to_string(app::MSG_MS2C_PVP_RANK_INFO_RE);
    listen("netMsg", targets);
    listen("netMsg", ranking);
    listen(app::model_JJCManager::kModule, "rank");

    // Count, then rank and information per row.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_PVP_TARGET_RE,
                                  {3, 120, info("甲"), 130, info("乙"), 110, info("丙"), kSentinel})),
              1u);
    // Sorted by rank from the highest number to the lowest: 120, 130, 110 become 130, 120, 110.
    // The next check makes sure that the information moved along with its rank, as 乙 was sent with
    // 130.
    EXPECT_EQ(ranks(jjc().targetplayer), (std::vector<int64_t>{130, 120, 110}));
    EXPECT_EQ(jjc().targetplayer[0].data.get("owner_name").asText(), "乙");
    EXPECT_EQ(jjc().targetplayer[0].data.get("members").get(1).get("hero_img").get("hero_t_id").asInt(), 100004);
    EXPECT_EQ(heardNames(), std::vector<std::string>{"netMsg_" + targets});

    // A shorter reply leaves exactly its rows; one that does not read is dropped with a line.
    engine::LogCapture log(engine::LogLevel::Warn);
    mw::MS2C_PvpRows shorter;
    // Only 140 has information that reads. The text for 150 breaks off after a key, and the one
    // for 145 is a call and not a value.
    shorter.rows = {{140, info("丁")}, {150, "{[\"owner_name\"]="}, {145, "os.exit()"}};
    // One field left over shows that the dropped rows were still read in full; skipping only part
    // of a bad row would shift the fields of the rows after it.
    EXPECT_EQ(deliverLeft(withSentinel(app::MSG_MS2C_PVP_TARGET_RE, shorter)), 1u);
    EXPECT_EQ(ranks(jjc().targetplayer), (std::vector<int64_t>{140}));
    EXPECT_EQ(log.count("does not read; the row is dropped"), 2u);

    // A count beyond the message changes nothing.
    heard.clear();
    // Promises five rows and brings one. The reply is refused as a whole, so not even the complete
    // row for rank 100 gets into the list, and no event fires.
    deliverLeft(written(app::MSG_MS2C_PVP_TARGET_RE, {5, 100, info("戊")}));
    EXPECT_EQ(ranks(jjc().targetplayer), (std::vector<int64_t>{140}));
    EXPECT_TRUE(heard.empty());

    // The ranking page: its own list, then the manager's ranking event.
    mw::MS2C_PvpRows page;
    page.rows = {{1, info("甲")}, {2, info("乙")}};
    deliverLeft(withSentinel(app::MSG_MS2C_PVP_RANK_INFO_RE, page));
    EXPECT_EQ(ranks(jjc().rankplayer), (std::vector<int64_t>{2, 1}));
    EXPECT_EQ(ranks(jjc().targetplayer), (std::vector<int64_t>{140}));
    // The order matters here: the manager's own event comes before the message event. The list was
    // cleared before the refused reply, which added nothing, so these two are the ranking page's
    // alone.
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"model_JJCManager_rank", "netMsg_" + ranking}));
}

TEST_F(Arena, CountsAndPurchases) {
    const std::string counts = std::to_string(app::MSG_MS2C_PVP_PLAY_NUM_UDDATE);
    const std::string goods = std::to_string(app::MSG_MS2C_PVP_BUY_GOODS);
    listen("netMsg", counts);
    listen("netMsg", goods);
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_PVP_PLAY_NUM_UDDATE, {6, 2, kSentinel})), 1u);
    EXPECT_EQ((std::array{jjc().atttime, jjc().getatk}), (std::array<int64_t, 2>{6, 2}));

    // The five replies differ in what they show. A goods purchase fires its event whether it
    // succeeded or not, but only the refusal shows a text. Buying fights shows a text for both
    // outcomes and fires neither of the events listened for. The last reply, a play error, adds no
    // text and no such event.
    deliverLeft(written(app::MSG_MS2C_PVP_BUY_GOODS, {app::ePVP_Succed}));
    deliverLeft(written(app::MSG_MS2C_PVP_BUY_GOODS, {app::ePVP_NoEnoughtSJL}));
    deliverLeft(written(app::MSG_MS2C_PVP_BUY_PLAY_NUM_RE, {app::ePVP_Succed}));
    deliverLeft(written(app::MSG_MS2C_PVP_BUY_PLAY_NUM_RE, {app::ePVP_BuyLimit}));
    deliverLeft(written(app::MSG_MS2C_PVP_PLAY_ERROR, {app::ePVP_TeamErr}));
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"netMsg_" + counts, "netMsg_" + goods, "netMsg_" + goods}));
    std::vector<std::string> toasts;
    for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
        toasts.push_back(p.text);
    EXPECT_EQ(toasts, (std::vector<std::string>{app::getErrorDescribe(app::ePVP_NoEnoughtSJL), "购买成功",
                                                app::getErrorDescribe(app::ePVP_BuyLimit)}));
}

// The handler must read the code, the result, the record and the rewards to the end before it
// changes anything. The steps share one player, one log and one play queue, so their order matters
// and the counts build up.
TEST_F(Arena, AFightResultAppliesOnlyWhenItReadsWhole) {
    attr().setName("刘备");
    // Together with the player's name this gives the record's description, checked below as "刘备 VS
    // 孙权".
    app::PVPQC = "孙权";
    std::vector<app::BattleRecordPtr> announced;
    listeners.push_back(app::createGlobalEventListener("netMsg", "jjc_result", [&](engine::EventCustom& e) {
        const auto* p = e.get<app::BattleRecordEvent>();
        announced.push_back(p ? p->record : nullptr);
    }));
    // The start shared by the replies that carry a fight: the success code, then 1 for won or 0
    // for lost. The battle record and the counted rewards follow.
    auto ok = [](int64_t won) { return ints({app::ePVP_Succed, won}); };

    // The target went: one integer read, the battle queue goes on.
    engine::LogCapture sent(engine::LogLevel::Warn);
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_PVP_PLAY_RESULT, {app::ePVP_TargetErr, kSentinel})), 1u);
    EXPECT_EQ(failed, 1);

    // Won, with two rewards (kind, template id, level, count).
    jjc().preAddLog({31, "孙权"});
    // After the record, 2 is the number of rewards: 6, 0, 0, 500 is kind 6, template 0, level 0,
    // count 500, and 5, 10004, 0, 20 is kind 5, template 10004, level 0, count 20.
    EXPECT_EQ(deliverLeft(written(
                  app::MSG_MS2C_PVP_PLAY_RESULT,
                  join({ok(1), ints(battletest::kDuel), ints({2, 6, 0, 0, 500, 5, 10004, 0, 20}), {kSentinel}}))),
              1u);
    ASSERT_EQ(announced.size(), 1u);
    const app::BattleRecordPtr r = announced[0];
    EXPECT_EQ(r->fightType, app::model_battle::CONST_BATTLE_TYPE_JJC);
    EXPECT_EQ(r->describe, "刘备 VS 孙权");
    const app::BattleResultData& rd = r->ResultData;
    EXPECT_EQ((std::array{rd.result, rd.score, rd.AttackSumHurt, rd.sumBout, rd.boutCount}),
              (std::array<int64_t, 5>{1, 0, 300, 30, 1}));
    EXPECT_EQ(rd.nextprompt, "竞技场战斗结束");
    EXPECT_EQ(rd.countdown, 5);
    EXPECT_TRUE(rd.dropout.empty());
    // The pending entry of rank 31 has become a log row with the result that the reply carried.
    EXPECT_EQ(jjc().log, (std::vector<app::ArenaLogEntry>{{31, "孙权", 1}}));
    // Kept for the items-obtained popup at the fight's end: (kind, template id, count, level).
    std::vector<std::array<double, 4>> kept;
    if (app::UIManager::jjc())
        for (const app::UIManager::RewardEntry& e : *app::UIManager::jjc())
            kept.push_back({double(e.type_.constant.value_or(-1)), double(e.ID), e.num, double(e.lv)});
    // Count and level change places against the wire: the reward sent as 5, 10004, 0, 20 is kept
    // as 5, 10004, 20, 0.
    EXPECT_EQ(kept, (std::vector<std::array<double, 4>>{{6, 0, 500, 0}, {5, 10004, 20, 0}}));
    // New targets are asked for once, by the applied fight; the reply about the vanished target,
    // captured in the same log, asked for none.
    EXPECT_EQ(sent.count("MSG_C2MS_PVP_GET_TARGET"), 1u);

    // Lost with no rewards: nothing of the earlier fight is left to show.
    app::Data_Battle_Msg().updateExecuteData();
    jjc().preAddLog({30, "曹操"});
    deliverLeft(written(app::MSG_MS2C_PVP_PLAY_RESULT, join({ok(0), ints(battletest::kDuel), ints({0})})));
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_FALSE(app::UIManager::jjc()) << "none kept";
    EXPECT_EQ(jjc().log.back(), (app::ArenaLogEntry{30, "曹操", 0}));

    // A truncated record, or rewards that do not read: nothing applies, the battle queue goes on.
    app::Data_Battle_Msg().updateExecuteData();
    jjc().preAddLog({29, "袁绍"});
    // Three integers short, so the record itself cannot be read to its end.
    const std::vector<int64_t> cut(battletest::kDuel.begin(), battletest::kDuel.end() - 3);
    const int64_t queued = app::Data_Battle_Msg().count;
    // Forgets the requests of the two fights that applied, so that the count of 0 below speaks for
    // the unreadable replies alone.
    sent.clear();
    deliverLeft(written(app::MSG_MS2C_PVP_PLAY_RESULT, join({ok(1), ints(cut)})));
    // Here the record is whole and the rewards are not: three are promised, but the three numbers
    // that follow do not fill even one of four. That the fight was readable must not be enough to
    // announce or log it.
    deliverLeft(written(app::MSG_MS2C_PVP_PLAY_RESULT, join({ok(1), ints(battletest::kDuel), ints({3, 6, 0, 0})})));
    // One from the vanished target and one from each of the two unreadable replies.
    EXPECT_EQ(failed, 3);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(app::Data_Battle_Msg().count, queued);
    EXPECT_EQ(jjc().log.size(), 2u);
    // The pending entry outlives a reply that does not apply; only a result that reads whole may
    // use it up.
    ASSERT_TRUE(jjc().pre);
    EXPECT_EQ(jjc().pre->name, "袁绍");
    EXPECT_EQ(sent.count("MSG_C2MS_PVP_GET_TARGET"), 0u);

    // Another code: logged and reported like a refused start, nothing read beyond it.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_PVP_PLAY_RESULT, {app::ePVP_CantPlay, kSentinel})), 1u);
    EXPECT_EQ(failed, 4);

    // A record the full play queue refuses is not announced; the waiting one brings its switch.
    const std::vector<Field> won = join({ok(1), ints(battletest::kDuel), ints({0})});
    deliverLeft(written(app::MSG_MS2C_PVP_PLAY_RESULT, won));
    deliverLeft(written(app::MSG_MS2C_PVP_PLAY_RESULT, won));
    // Of the two deliveries only the first is announced, which takes the total from 2 to 3. The
    // refused one does not count as a failed fight either, so failed stays at 4.
    EXPECT_EQ(announced.size(), 3u);
    EXPECT_EQ(failed, 4);
}

// ---------------------------------------------------------------- leaderboards

namespace {
// Makes values that follow from the place, so a row can be recognised anywhere: place i has level
// 100 - i, VIP level 0, power 10000 - i and gold 500 * i. Places start at 1, so the default
// ownPlace of 0 puts the given name nowhere.
mw::MS2C_RankRe board(int64_t type, int n, const std::string& ownName = {}, int ownPlace = 0) {
    mw::MS2C_RankRe b;
    b.type = type;
    b.page = 1;
    for (int i = 1; i <= n; ++i)
        b.entries.push_back({i == ownPlace ? ownName : "将" + std::to_string(i), 100 - i, 0, 10000 - i, 500 * i});
    return b;
}
} // namespace

TEST_F(Arena, LeaderboardRepliesAreCutIntoPagesOfTen) {
    const std::string reply = std::to_string(app::MSG_MS2C_RANK_RE);
    listen("netMsg", reply);
    app::model_RankingManager& boards = app::MAIN_PLAYER().rankManager;
    struct Case {
        int n;
        std::vector<int64_t> pageSizes;
    };
    // An empty reply still makes one page, with no rows. At 10 rows there is no empty second page,
    // and the eleventh row opens one.
    for (const Case& c :
         {Case{0, {0}}, Case{10, {10}}, Case{11, {10, 1}}, Case{25, {10, 10, 5}}, Case{30, {10, 10, 10}}}) {
        SCOPED_TRACE(c.n);
        // Without this, pages of the case before could still be cached and be counted with this
        // one.
        boards.ClearData();
        heard.clear();
        EXPECT_EQ(deliverLeft(withSentinel(app::MSG_MS2C_RANK_RE, board(app::RT_LV, c.n))), 1u);
        ASSERT_EQ(heard.size(), 1u);
        // The event carries the board's type and the number of pages, not the rows; a listener
        // fetches those from the manager.
        EXPECT_EQ(heard[0].payload, Value::list({Value(app::RT_LV), Value(int64_t(c.pageSizes.size()))}));
        std::vector<int64_t> sizes;
        // Walks on until the manager has no further page, so a page too many shows up in the sizes
        // just as a missing one does.
        for (int64_t p = 1; boards.getRanking(app::RT_LV, p); ++p)
            sizes.push_back(boards.getRanking(app::RT_LV, p)->RankingSum);
        EXPECT_EQ(sizes, c.pageSizes);
    }
    // Places run over the whole reply; the fields in wire order.
    const app::rankingRecord* r = boards.getRanking(app::RT_LV, 3)->getRankingData(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ((std::array{r->Ranking, r->rankType, r->roleGrade, r->roleVIPGrade, r->rolePowerValue, r->roleGold}),
              (std::array<int64_t, 6>{22, app::RT_LV, 78, 0, 9978, 11000}));
    EXPECT_EQ(r->roleName, "将22");
    EXPECT_EQ(boards.getRanking(app::RT_LV, 3)->getRankingData(11), nullptr);

    // A board of another type has no place: logged, nothing cached, no event.
    heard.clear();
    engine::LogCapture log(engine::LogLevel::Warn);
    deliverLeft(withSentinel(app::MSG_MS2C_RANK_RE, board(7, 3)));
    EXPECT_EQ(log.count("not cached"), 1u);
    EXPECT_EQ(boards.getRanking(7, 1), nullptr);
    EXPECT_TRUE(heard.empty());
}

// The own place is found by comparing names over the cached pages, so the player's name has to be
// set before the look-up.
TEST_F(Arena, TheOwnPlaceAndTheCacheAcrossSwitchesAndReopening) {
    attr().setName("刘备");
    app::model_RankingManager& boards = app::MAIN_PLAYER().rankManager;
    deliverLeft(withSentinel(app::MSG_MS2C_RANK_RE, board(app::RT_FC, 30, "刘备", 27)));
    deliverLeft(withSentinel(app::MSG_MS2C_RANK_RE, board(app::RT_GOLD, 30)));
    // Place 27 is on the third page, so the search has to go past the first one. A board without
    // the name and a board never received both give the text "100+" instead of a number.
    EXPECT_EQ(boards.getRankingOneselfLocation(app::RT_FC), Value(int64_t(27)));
    EXPECT_EQ(boards.getRankingOneselfLocation(app::RT_GOLD), Value("100+"));
    EXPECT_EQ(boards.getRankingOneselfLocation(app::RT_LV), Value("100+"));

    // The screen opens on power, switches to level and back, closes and opens again.
    boards.ClearData();
    const std::string reply = std::to_string(app::MSG_MS2C_RANK_RE);
    listen("netMsg", reply);
    engine::LogCapture sent(engine::LogLevel::Warn);
    boards.requestRankData(app::RT_FC);
    deliverLeft(withSentinel(app::MSG_MS2C_RANK_RE, board(app::RT_FC, 11)));
    boards.requestRankData(app::RT_LV);
    deliverLeft(withSentinel(app::MSG_MS2C_RANK_RE, board(app::RT_LV, 5)));
    heard.clear();
    boards.requestRankData(app::RT_FC); // cached: the event at once, no request
    // Power and level were each asked for once, and the return to power added nothing to the
    // count.
    EXPECT_EQ(sent.count("MSG_C2MS_GET_RANK"), 2u);
    ASSERT_EQ(heard.size(), 1u);
    // The cached answer has the same payload as a fresh reply: 11 rows make 2 pages.
    EXPECT_EQ(heard[0].payload, Value::list({Value(app::RT_FC), Value(int64_t(2))}));
    boards.ClearData();
    boards.requestRankData(app::RT_FC);
    // Once the cache is cleared, the same board has to be asked for again.
    EXPECT_EQ(sent.count("MSG_C2MS_GET_RANK"), 3u);
}

// ---------------------------------------------------------------- notices and the sign-in table

TEST_F(Arena, NoticesSubstituteAddAndRemove) {
    const std::string add = std::to_string(app::MSG_MS2C_INTERACT_ADD);
    const std::string del = std::to_string(app::MSG_MS2C_INTERACT_DEL);
    listen("netMsg", add);
    listen("netMsg", del);
    app::model_notifyManager& n = app::MAIN_PLAYER().notifyManager;
    // Count, then time, type, description, target per notice.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_INTERACT_INIT, {2, 1700000000, 1, "$J打败了你，$J夺走了排名", "曹操",
                                                                1700000100, 2, "城池失守", "$J", kSentinel})),
              1u);
    // Each $J in the description gives way to the target, not only the first. The second notice
    // has no $J in its description, so its target of "$J" stays as it is and changes nothing.
    EXPECT_EQ(n.data, (std::vector<app::notifyRecord>{{1700000000, 1, "曹操打败了你，曹操夺走了排名", "曹操"},
                                                      {1700000100, 2, "城池失守", "$J"}}));
    EXPECT_TRUE(heard.empty()) << "the list reply fires nothing";

    EXPECT_EQ(
        deliverLeft(withSentinel(app::MSG_MS2C_INTERACT_ADD, mw::InteractNotice{1700000200, 3, "奇遇：$J", "a$Jb"})),
        1u);
    ASSERT_EQ(n.data.size(), 3u);
    // The target contains the placeholder itself. The inserted text must not be searched again, or
    // the $J inside it would be replaced once more.
    EXPECT_EQ(n.data[2].des, "奇遇：a$Jb") << "the target is taken literally";
    // The event for an added notice passes on its type, here 3, under the key "mode".
    EXPECT_EQ(heard.back().payload, Value::record({{"mode", Value(int64_t(3))}}));

    // Positions count from 1, so with three notices 0 and 4 lie just outside on either side.
    // Nothing is removed, yet the event fires all the same.
    for (int64_t position : {0, 4}) {
        heard.clear();
        EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_INTERACT_DEL, {position, kSentinel})), 1u);
        EXPECT_EQ(n.data.size(), 3u);
        EXPECT_EQ(heardNames(), std::vector<std::string>{"netMsg_" + del});
    }
    deliverLeft(written(app::MSG_MS2C_INTERACT_DEL, {1}));
    ASSERT_EQ(n.data.size(), 2u);
    // Position 1 removed the oldest notice, and the former second one moved up to index 0.
    EXPECT_EQ(n.data[0].des, "城池失守");

    deliverLeft(written(app::MSG_MS2C_INTERACT_INIT, {0}));
    EXPECT_TRUE(n.data.empty());
    deliverLeft(written(app::MSG_MS2C_INTERACT_INIT, {3, 1, 1, "x", "y"}));
    EXPECT_TRUE(n.data.empty()) << "a count beyond the message is refused";
}

// The table starts with the shipped 30 days and a push replaces it as a whole: after a push of two
// days there are two, with none of the old days behind them.
TEST_F(Arena, TheSignInTableBeforeAndAfterThePush) {
    ASSERT_EQ(app::Get_QiandaoNum(), 30);
    const app::RewardEntry day1 = app::Get_QiandaoDrop(1)->at(0);
    EXPECT_EQ((std::array{day1.obj_type, day1.obj_id, day1.obj_lv, day1.obj_num}),
              (std::array{int(app::eDT_Gold), 0, 0, 100000}));
    const app::RewardEntry day30 = app::Get_QiandaoDrop(30)->at(0);
    EXPECT_EQ((std::array{day30.obj_type, day30.obj_id, day30.obj_num}), (std::array{int(app::eDT_Card), 100003, 1}));
    // Past the last day the look-up gives null, so a caller has to check before it takes the first
    // reward.
    EXPECT_EQ(app::Get_QiandaoDrop(31), nullptr);

    // Count, then kind, template id, level, count per day.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_QIANDAO_CONFIG, {2, 6, 0, 0, 777, 5, 10004, 0, 3, kSentinel})), 1u);
    ASSERT_EQ(app::Get_QiandaoNum(), 2);
    // Day 2 is the second group of four, 5, 10004, 0, 3. The wire puts the level before the count,
    // as the comparison below does.
    const app::RewardEntry d2 = app::Get_QiandaoDrop(2)->at(0);
    EXPECT_EQ((std::array{d2.obj_type, d2.obj_id, d2.obj_lv, d2.obj_num}), (std::array{5, 10004, 0, 3}));
    EXPECT_EQ(app::Get_QiandaoDrop(1)->size(), 1u);

    // The development server's own table replaces it whole; a short one changes nothing.
    deliverLeft(withSentinel(app::MSG_MS2C_QIANDAO_CONFIG, devserver::serverQiandaoConfig()));
    EXPECT_EQ(app::Get_QiandaoNum(), int(devserver::serverQiandaoConfig().days.size()));
    EXPECT_NE(app::Get_QiandaoNum(), 30);
    // Announces four days and brings one. The day that is complete must not be taken over either.
    deliverLeft(written(app::MSG_MS2C_QIANDAO_CONFIG, {4, 6, 0, 0, 1}));
    EXPECT_EQ(app::Get_QiandaoNum(), int(devserver::serverQiandaoConfig().days.size()));
}

// ---------------------------------------------------------------- the world boss

TEST_F(Arena, EachBossInformationOpensTheDialog) {
    // A copy, taken before a message arrives, so it shows the values a slot starts with.
    const app::BossSlot fresh = app::MAIN_PLAYER().bossManager().data[0];
    EXPECT_EQ((std::array{fresh.time, fresh.fuhuo, fresh.isdrum, fresh.damage, fresh.rank, fresh.colddown}),
              (std::array<int64_t, 6>{0, 1, 1, 9999, 99, 30}));
    EXPECT_DOUBLE_EQ(fresh.atk, 0.8);

    std::vector<int64_t> opened;
    app::setBossDialogOpener([&](int64_t k) { opened.push_back(k); });
    mw::MS2C_CampaignBossInfo boss;
    boss.activityId = 102;
    boss.level = 40;
    deliverLeft(mw::encode(app::MSG_MS2C_CAMPAIGN_BOSS_INFO, boss));
    deliverLeft(mw::encode(app::MSG_MS2C_CAMPAIGN_BOSS_INFO, boss));
    EXPECT_EQ(opened, (std::vector<int64_t>{102, 102})) << "one dialog for each boss information";
    // The activity 102 lands in the slot at index 1, and its level is stored there besides the
    // dialog being opened.
    EXPECT_EQ(app::MAIN_PLAYER().bossManager().data[1].level, 40);
}

// The world-boss dialog's attack: the activity id, then 1, as the message's layout gives it; the
// development server reads the same fields back.
TEST(BossAttackRequest, IsTheActivityIdThenOne) {
    // A plain TEST has no fixture to run the start-up, so the catalogues are loaded here before a
    // message is made.
    app::loadCatalogues();
    const engine::CSendMsg hand = written(app::MSG_C2MS_CAMPAIGN_BOSS_BEGIN, {102, 1});
    // Only the activity id is set, so the frames match only if the struct's own default for the
    // second field is 1.
    EXPECT_EQ(
        nettest::frameOf(mw::encode(app::MSG_C2MS_CAMPAIGN_BOSS_BEGIN, mw::C2MS_CampaignBossBegin{.activityId = 102})),
        nettest::frameOf(hand));
    engine::CRecvMsg in = engine::CRecvMsg::fromSend(hand);
    mw::C2MS_CampaignBossBegin read;
    // Overwrites the default so that the 1 expected below can only come from the message.
    read.one = 0;
    ASSERT_TRUE(mw::readWhole(in, read));
    EXPECT_EQ(read.activityId, 102);
    EXPECT_EQ(read.one, 1);
    EXPECT_EQ(in.remainingFields(), 0u);
}
