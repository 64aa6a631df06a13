// The sign-in and mission state: the mission table's given rows and rules, the sign-in day count
// and character count, the sign-in and make-up replies, the mission list and claim replies with
// their queue of claims, and the field order of each message against its wire layout.
#include "PlayerFixture.h"

#include "../public_tables/SharedTablesFixture.h"

#include <ctime>
#include <functional>
#include <optional>
#include <set>

#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_missionManager.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/public/MissionbaseConfig.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/public/qiandaoConfig.h"
#include "engine/base/Log.h"
#include "support/DeliverMessage.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"
#include "support/PromptRecorders.h"
#include "support/SentRequests.h"

using namespace playertest;
namespace mw = app::msgwire;
using testsupport::Field;

namespace {

// Result codes at the head of a claim reply. The handler treats them differently: kSuccess changes
// the lists, kFalse only shows its error text, and kErrorId sends a request for the whole mission
// list.
constexpr int64_t kSuccess = 240001, kFalse = 240002, kErrorId = 240003;

// Hand-written replies go through the same delivery path as received messages, so a test drives
// the player's own mission manager and then reads its lists, the events in heard and the recorded
// prompts.
class MissionState : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        testsupport::recordPrompts();
        // The event raised for a claim reply is named after the message id as a decimal string.
        // Its payload carries nextAdds, which the claim tests read from heard.
        listen("netMsg", std::to_string(app::MSG_MS2C_COMPLETE_MISSION));
        listen("model_missionManager", "open_mission");
        listen("huodong_ctrl", "refreshlist");
    }
    // The layout is a count followed by that many pairs of mission id and progress: {2, 5, 1, 102,
    // 5} is mission 5 with progress 1 and daily 102 with progress 5. Main missions and dailies
    // share this one list, and the handler sorts them apart.
    void give(std::vector<Field> fields) { deliver(testsupport::written(app::MSG_MS2C_MISSION_DATA, fields)); }
    // A success is the code, reward kind, reward amount, follow-up count and then one pair of id
    // and progress per follow-up. A refusal is the code alone. No form names the claimed mission.
    void answer(std::vector<Field> fields) { deliver(testsupport::written(app::MSG_MS2C_COMPLETE_MISSION, fields)); }
    app::model_missionManager& missions() { return app::MAIN_PLAYER().missionManager; }
    // Keeps the list's order, so comparing the result checks where an entry stands as well as
    // whether it is there.
    static std::vector<int64_t> ids(const std::vector<app::reward>& list) {
        std::vector<int64_t> out;
        for (const app::reward& r : list)
            out.push_back(r.rewardID);
        return out;
    }
};

} // namespace

TEST_F(MissionState, TheGivenRowsStandAsTheTableHasThem) {
    // The field last is the id of the mission that must come before this one, with -1 at the start
    // of a chain. Rows 1 to 3 form one chain and rows 4 to 10 another.
    struct Given {
        int id, ctype, objType, objId, num, last;
        const char* caption;
        int para1;
    };
    const Given given[] = {
        {1, 5, app::eDT_Item, 90001, 50, -1, "第1次武将觉醒", 1},
        {2, 5, app::eDT_Item, 90001, 100, 1, "第2次武将觉醒", 2},
        {3, 5, app::eDT_Item, 90001, 200, 2, "第3次武将觉醒", 3},
        {4, 4, app::eDT_YuanBao, 0, 10, -1, "第1次竞技场获胜", 1},
        {5, 4, app::eDT_YuanBao, 0, 20, 4, "竞技场累计获胜10次", 10},
        {6, 4, app::eDT_YuanBao, 0, 30, 5, "竞技场累计获胜50次", 50},
        {7, 4, app::eDT_YuanBao, 0, 40, 6, "竞技场累计获胜100次", 100},
        {8, 4, app::eDT_YuanBao, 0, 50, 7, "竞技场累计获胜200次", 200},
        {9, 4, app::eDT_YuanBao, 0, 50, 8, "竞技场累计获胜300次", 300},
        {10, 4, app::eDT_YuanBao, 0, 50, 9, "竞技场累计获胜400次", 400},
    };
    for (const Given& g : given) {
        SCOPED_TRACE(g.id);
        const app::MissionRow* row = app::Mission_Row(g.id);
        // This has to stop the test, because the lines below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->CType1, g.ctype);
        EXPECT_EQ(row->RewardsPara.obj_type, g.objType);
        EXPECT_EQ(row->RewardsPara.obj_id, g.objId);
        EXPECT_EQ(row->RewardsPara.obj_lv, 0);
        EXPECT_EQ(row->RewardsPara.obj_num, g.num);
        EXPECT_EQ(row->LastMisID, g.last);
        EXPECT_EQ(row->Caption, g.caption);
        EXPECT_EQ(row->CPara1, g.para1);
        EXPECT_EQ(row->CPara2, 0);
        EXPECT_EQ(row->BigType, 3);
    }
    // Our rows keep the form: every kind present, chains that lead to rows, item rewards the item
    // table holds, batches naming rows, and no achievement counting arena wins.
    std::set<int> kinds;
    for (const auto& [id, row] : app::Mission_BaseInfoSetup()) {
        SCOPED_TRACE(id);
        // Any type other than daily or achievement is folded into 3. The set compared after the
        // loop then asks that all three groups occur, without failing on a row whose type is some
        // other number.
        kinds.insert(row.BigType == app::kMissionDaily || row.BigType == app::kMissionAchieve ? row.BigType : 3);
        EXPECT_TRUE(row.LastMisID == -1 || app::Mission_CheckID(row.LastMisID));
        // Only item rewards name a row of the item table. A currency reward such as row 4's has
        // obj_id 0, so looking it up would prove nothing.
        if (row.RewardsPara.obj_type == app::eDT_Item) {
            EXPECT_NE(app::GetItemCfg(row.RewardsPara.obj_id), nullptr);
        }
        // An achievement reads kind 4 as a rank, where a lower number is better. A row meant to
        // count wins would therefore be judged the wrong way round, with 1 win passing a target of
        // 100.
        if (row.BigType == app::kMissionAchieve) {
            EXPECT_NE(row.CType1, 4);
        }
        EXPECT_FALSE(app::Mission_GetCaptionKey(row.CType1).empty()) << "each kind is named";
    }
    EXPECT_EQ(kinds, (std::set<int>{3, app::kMissionDaily, app::kMissionAchieve}));
    // Stops here when there is no batch, since front() on an empty container is undefined.
    ASSERT_FALSE(app::Mission_Bown().empty());
    for (const auto& batch : app::Mission_Bown())
        for (int id : batch)
            EXPECT_TRUE(app::Mission_CheckID(id)) << id;
    const auto& first = app::Mission_Bown().front();
    // Compares the first three ids only, so a batch may grow at its end. It must hold at least
    // three, or the range would run past its end.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 3), (std::vector<int>{1, 2, 3}))
        << "the first batch starts with the seed every role had";
}

TEST_F(MissionState, LookUpsConditionsAndFollowUps) {
    // An empty current stands for a progress value that is absent, which is kept apart from a
    // progress of 0.
    struct Compare {
        int kind, para;
        std::optional<int64_t> current;
        bool met;
    };
    // Kind 2 is a rank: it is met from 1 up to the target, so 80 and 100 pass a target of 100
    // while 101 fails, and 0 means no rank and fails too. Kind 4 is a count: it is met at the
    // target or above, so 10 and 11 pass a target of 10 and 9 fails. An absent value meets
    // neither.
    const Compare cases[] = {
        {2, 100, 0, false},   {2, 100, std::nullopt, false}, {2, 100, 80, true}, {2, 100, 100, true},
        {2, 100, 101, false}, {4, 10, std::nullopt, false},  {4, 10, 10, true},  {4, 10, 11, true},
        {4, 10, 9, false},
    };
    for (const Compare& c : cases)
        EXPECT_EQ(app::Mission_CompareValue(c.kind, c.para, c.current), c.met)
            << c.kind << " " << c.para << " " << (c.current ? std::to_string(*c.current) : "none");

    // The result maps each follow-up's id to its BigType. Row 2 names 1 as its predecessor and has
    // type 3, which gives {2, 3}.
    EXPECT_EQ(app::Mission_GetNextMissionTable(1), (std::map<int, int>{{2, 3}}));
    EXPECT_EQ(app::Mission_GetNextMissionTable(4), (std::map<int, int>{{5, 3}}));
    // Chain starts carry -1 in LastMisID, so a plain match on that column would return rows 1 and
    // 4 here.
    EXPECT_TRUE(app::Mission_GetNextMissionTable(-1).empty()) << "not the missions without a predecessor";
    EXPECT_TRUE(app::Mission_GetNextMissionTable(10).empty());

    EXPECT_FALSE(app::Mission_CheckHasMission(std::nullopt));
    EXPECT_FALSE(app::Mission_CheckHasMission(9999));
    EXPECT_FALSE(app::Mission_CheckID(9999));
    EXPECT_TRUE(app::Mission_CheckHasMission(1));
    // Starts after the look-ups above, one of which also passes an empty id, so the single log
    // line counted below belongs to Mission_GetCType1.
    engine::LogCapture log(engine::LogLevel::Info);
    EXPECT_FALSE(app::Mission_GetCType1(std::nullopt).has_value());
    EXPECT_EQ(log.count("#####nil ID"), 1u);
    EXPECT_EQ(app::Mission_GetCType1(4), 4);
}

TEST_F(MissionState, TheSignInDayCountAndTheCharacterCount) {
    // The length of the reward list sets the length of the sign-in period: 30 entries of 86400
    // seconds give 2592000. The test installs its own list so that the expected numbers don't hang
    // on the shipped one.
    std::vector<app::QiandaoDay> thirty(30, app::QiandaoDay{{app::eDT_Gold, 0, 0, 1}});
    app::setQiandaoRewardCfg(thirty);
    const int64_t start = app::Get_QdStartSecond();
    std::tm local{};
    const std::time_t t = std::time_t(start);
    // The start is broken down in local time, because the period is expected to begin at local
    // midnight whatever zone the test runs in.
    localtime_r(&t, &local);
    EXPECT_EQ(local.tm_year + 1900, 2015);
    EXPECT_EQ(local.tm_mon + 1, 10);
    EXPECT_EQ(local.tm_mday, 21);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(app::Get_ChixuTime(), 2592000);
    EXPECT_EQ(app::Get_QdEndSecond(), start + 2592000);
    struct Day {
        int64_t offset, count;
    };
    // The count is the offset divided by 86400, rounded down, plus 1, and no more than the number
    // of reward days. So 86399 gives 1, 86400 gives 2, and 40 days would give 41 but stops at 30.
    // Rounding down matters before the start: -1 must give 0 and -86401 must give -1, while
    // division that truncates toward zero would give 1 and 0.
    for (const Day& d : {Day{0, 1}, Day{86399, 1}, Day{86400, 2}, Day{29 * 86400, 30}, Day{40 * 86400, 30}, Day{-1, 0},
                         Day{-86400, 0}, Day{-86401, -1}})
        EXPECT_EQ(app::Get_ShengyuBuQianNum(start + d.offset), d.count) << d.offset;

    app::setQiandaoRewardCfg(std::vector<app::QiandaoDay>(7, app::QiandaoDay{{app::eDT_Gold, 0, 0, 1}}));
    EXPECT_EQ(app::Get_QiandaoNum(), 7);
    EXPECT_EQ(app::Get_ChixuTime(), 604800);
    // Twenty days in would be day 21, but the cap follows the list now installed, so the answer is
    // 7.
    EXPECT_EQ(app::Get_ShengyuBuQianNum(start + 20 * 86400), 7);
    EXPECT_NE(app::Get_HDEndSecond(), app::Get_QdEndSecond()) << "the end date stays where the list moves the end";

    struct Text {
        std::string text;
        int count;
    };
    // Counts characters, not bytes: each of the two in 签到 takes three bytes, yet the text counts
    // 2. A lead byte whose sequence runs out must still count once without reading past the end.
    // The literal with the stray byte is split in two because a hex escape takes every hex digit
    // that follows, and b is one.
    for (const Text& c : {Text{"", 0}, Text{"abc", 3}, Text{"签到", 2}, Text{"a签", 2},
                          Text{"a\xE7\xAD", 2}, // the last character cut short counts once
                          Text{"\xE7", 1},      // a lead byte alone
                          Text{"\x80"
                               "b",
                               2}}) // a stray continuation byte is a character of its own
        EXPECT_EQ(app::string_utf8len(c.text), c.count) << c.text.size();
}

TEST_F(MissionState, TheKindRulesAndTheStoredProgress) {
    auto& m = missions();
    // Main, arena rank: no rank is stored as 5000; row 14 needs 3000, row 15 needs 1000.
    EXPECT_EQ(m.addMission({14, 0}).schedule, 5000);
    // The stored 5000 lies above row 14's target of 3000, so a role without a rank can't complete
    // it. The entry just added is the last in the list.
    EXPECT_FALSE(m.missions.back().isComplete);
    EXPECT_TRUE(m.addMission({14, 3000}).isComplete);
    // A negative rank also means none. Compared as it stands, -3 would look better than the target
    // of 1000 and complete the mission.
    EXPECT_FALSE(m.addMission({15, -3}).isComplete);
    EXPECT_TRUE(m.addMission({15, 3}).isComplete) << "rank 3 beats 1000";
    // Row 5 is a main mission of kind 4, so its progress is a number of wins against CPara1: 9
    // falls short of 10.
    EXPECT_FALSE(m.addMission({5, 9}).isComplete);
    EXPECT_TRUE(m.addMission({5, 10}).isComplete);
    // Daily: progress against CPara1, whatever the kind.
    EXPECT_TRUE(m.addDaily({102, 5}).isComplete);
    // Row 102 asks for 5, so 4 stays open.
    EXPECT_FALSE(m.addDaily({102, 4}).isComplete);
    // Achievement of kind 37: against CPara2 (7), not CPara1 (0).
    EXPECT_FALSE(m.addAchieve({201, 6}).isComplete);
    EXPECT_TRUE(m.addAchieve({201, 7}).isComplete);
    // Adding the same id twice makes two entries: 14, 15 and 5 were each added twice, hence 6.
    // Nothing is merged or replaced by id.
    EXPECT_EQ(m.missions.size(), 6u);
    EXPECT_EQ(m.dailys.size(), 2u);
    EXPECT_EQ(m.achieves.size(), 2u);
}

TEST_F(MissionState, SignInAndMakeUpCountOnlyOnSuccess) {
    app::model_qiandaoManager& q = app::MAIN_PLAYER().qiandaoManager;
    // In field order these are jinri 1, leiji 4 and kebuqian 2. All three are non-zero, so a
    // counter that is changed by mistake shows up.
    q = {1, 4, 2};
    deliver(testsupport::written(app::MSG_MS2C_QIANDAO, {110005}));
    EXPECT_EQ(q.leiji, 5);
    EXPECT_EQ(q.jinri, 1) << "today's state stays until the next state reply";
    EXPECT_EQ(heardNames(), std::vector<std::string>{"huodong_ctrl_refreshlist"});
    ASSERT_EQ(testsupport::shownPrompts().size(), 1u);
    EXPECT_EQ(testsupport::shownPrompts().back().text, "签到成功");

    deliver(testsupport::written(app::MSG_MS2C_BUQIAN, {110009}));
    // A make-up adds to the same total as a sign-in, from 5 to 6, and also uses up one of the
    // make-ups left, from 2 to 1.
    EXPECT_EQ(q.leiji, 6);
    EXPECT_EQ(q.kebuqian, 1);
    EXPECT_EQ(testsupport::shownPrompts().back().text, "签到成功");
    // One refresh event for each of the two successes.
    EXPECT_EQ(heard.size(), 2u);

    heard.clear();
    // Refused sign-ins and make-ups. Each must show the text belonging to its own code, while the
    // counters and the event list, cleared just above, stay as they are.
    for (auto [id, code] : {std::pair{app::MSG_MS2C_QIANDAO, 110006}, std::pair{app::MSG_MS2C_BUQIAN, 110010},
                            std::pair{app::MSG_MS2C_BUQIAN, 110011}}) {
        deliver(testsupport::written(id, {code}));
        EXPECT_EQ(testsupport::shownPrompts().back().text, app::getErrorDescribe(app::ResultCode(code)));
    }
    EXPECT_EQ(q.leiji, 6);
    EXPECT_EQ(q.kebuqian, 1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MissionState, ClaimsMeetTheirRepliesInTheOrderSent) {
    testsupport::SentRequests sent;
    // The link has to be up before any claim is made, because the test reads the requests that
    // claim() sends.
    ASSERT_TRUE(sent.connect());
    give({4, 1, 1, 4, 1, 101, 1, 102, 5});
    auto& m = missions();
    // A claim on the main list, then one on the dailies, before either reply.
    m.claim(4);
    // A reply doesn't say which mission it answers, so the manager matches replies to claims
    // purely by order: first sent, first answered. Claiming from two different lists shows that
    // there is one queue for both.
    m.claim(101);
    const auto out = sent.drain();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].GetType(), app::MSG_C2MS_COMPLETE_MISSION);
    // Drops whatever the list reply raised, so heard[0] below is the event of the first claim
    // reply.
    heard.clear();

    // The first reply answers mission 4: it leaves, its follow-up 5 (main) and a daily come in,
    // an unknown follow-up is skipped.
    answer({kSuccess, app::eDT_YuanBao, 10, 3, 5, 2, 9999, 0, 103, 1});
    // Mission 4 is taken out and 5 goes to the end. Each follow-up is placed by its type in the
    // table, which is why 103 lands among the dailies.
    EXPECT_EQ(ids(m.missions), (std::vector<int64_t>{1, 5}));
    EXPECT_EQ(ids(m.dailys), (std::vector<int64_t>{101, 102, 103}));
    ASSERT_EQ(heard.size(), 1u);
    const app::Value nextAdds = heard[0].payload.get("nextAdds");
    // The payload keeps all three pairs, including 9999, which has no table row and therefore
    // entered neither list.
    EXPECT_EQ(nextAdds.length(), 3u) << "the follow-ups as read";
    // List values are indexed from 1, so this is the first pair read, {5, 2}.
    EXPECT_EQ(nextAdds.get(app::Value(1)).get("ID").asInt(), 5);
    EXPECT_EQ(nextAdds.get(app::Value(1)).get("schedule").asInt(), 2);

    // The second answers 101, whichever list is shown.
    answer({kSuccess, app::eDT_Gold, 10000, 0});
    EXPECT_EQ(ids(m.dailys), (std::vector<int64_t>{102, 103}));
    EXPECT_EQ(heard[1].payload.get("nextAdds").length(), 0u) << "fired with none";
    EXPECT_EQ(m.claimsWaiting(), 0u);

    // A refusal takes its claim too, and changes nothing; a wrong id asks for the list again.
    m.claim(1);
    m.claim(102);
    // Empties the record of sent requests, so the later drain holds only what the replies
    // themselves caused.
    sent.drain();
    answer({kFalse});
    EXPECT_EQ(testsupport::shownPrompts().back().text, app::getErrorDescribe(app::ResultCode(kFalse)));
    answer({kErrorId});
    const auto again = sent.drain();
    // Exactly one request for two refusals: kFalse sends nothing and kErrorId asks for the list.
    // By now both claims, 1 and 102, have left the queue.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].GetType(), app::MSG_C2MS_GET_MISSION_DATA);
    EXPECT_EQ(ids(m.missions), (std::vector<int64_t>{1, 5}));
    EXPECT_EQ(ids(m.dailys), (std::vector<int64_t>{102, 103}));

    // A success with no claim waiting removes nothing.
    engine::LogCapture log(engine::LogLevel::Warn);
    // A success without a waiting claim must not raise the reply event either, so the number of
    // events is held for comparison.
    const size_t firedBefore = heard.size();
    answer({kSuccess, app::eDT_Gold, 1, 0});
    EXPECT_EQ(ids(m.missions), (std::vector<int64_t>{1, 5}));
    EXPECT_EQ(heard.size(), firedBefore);
    EXPECT_EQ(log.count("no claim waiting"), 1u);
}

// A reply comes late rather than never: a claim waits for its own however long it takes, and only
// a logout or the role data that ends a reconnect (the claim went with the dropped connection)
// empties the queue.
TEST_F(MissionState, AClaimWaitsForItsReplyUntilALogoutOrAReconnect) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    give({3, 4, 1, 101, 1, 102, 5});
    auto& m = missions();
    m.claim(4);
    director()->advance(5);
    m.claim(101);
    director()->advance(6);
    // Mission 4 has waited 11 seconds and 101 for 6, and both are still queued. If the older one
    // had been dropped, the next reply would be taken for 101's and remove the wrong entry.
    EXPECT_EQ(m.claimsWaiting(), 2u);
    // Mission 4's reply, 11 s after its claim, with follow-up 5.
    answer({kSuccess, app::eDT_YuanBao, 10, 1, 5, 0});
    EXPECT_EQ(ids(m.missions), (std::vector<int64_t>{5}));
    EXPECT_EQ(ids(m.dailys), (std::vector<int64_t>{101, 102})) << "101 waits for its own reply";
    answer({kSuccess, app::eDT_Gold, 1, 0});
    EXPECT_EQ(ids(m.dailys), (std::vector<int64_t>{102}));

    // The two ways a queue is emptied, each run through the same steps below.
    struct Cut {
        const char* what;
        std::function<void()> cut;
    };
    const Cut cuts[] = {
        {"a logout", [] { app::dispatchGlobaleEvent("gameCtrl", "logout"); }},
        {"a reconnect's role data",
         [this] {
             mw::MS2C_RoleDataLogin role;
             role.roleChosen = 1;
             role.name = "刘备";
             // Uses the current role's own id, so that the message describes the role already
             // loaded.
             role.guid = app::MAIN_PLAYER().getBaseAttr().getGUID();
             // The flag marks the role data as the end of a reconnect rather than a first login.
             // It is set only around the delivery, so it doesn't leak into later steps.
             app::Data_Login().ResumeConnect = true;
             deliver(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, role));
             app::Data_Login().ResumeConnect = false;
         }},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        // A list reply replaces both lists, so each round starts with just mission 5 and daily
        // 102.
        give({2, 5, 1, 102, 5});
        m.claim(5);
        c.cut();
        EXPECT_EQ(m.claimsWaiting(), 0u);
        // The next claim's reply answers the next claim, not the one that went.
        m.claim(102);
        answer({kSuccess, app::eDT_Gold, 1, 0});
        // Had the claim on 5 survived the cut, this reply would have removed 5 and left 102 in
        // place.
        EXPECT_EQ(ids(m.missions), (std::vector<int64_t>{5}));
        EXPECT_TRUE(m.dailys.empty());
    }
}

TEST(MissionMessageLayout, FieldOrderMatchesTheWireLayout) {
    using namespace app;
    using Pairs = std::vector<mw::MissionPair>;
    // Each case states one layout three times: as plain numbers in wire order, as a reader that
    // must recover the values, and as an encoder call with the same values. Swapping two fields in
    // the message code then disagrees with the plain numbers. Neighbouring fields are given
    // different values so that a swap can be seen.
    const std::vector<testsupport::FieldOrderCase> cases = {
        {"sign-in result",
         MSG_MS2C_QIANDAO,
         {110005},
         [](engine::CRecvMsg& m) {
             mw::ResultReply x;
             return mw::readWhole(m, x) && x.result == 110005;
         },
         [] { return mw::encode(MSG_MS2C_QIANDAO, mw::ResultReply{110005}); }},
        {"make-up result",
         MSG_MS2C_BUQIAN,
         {110011},
         [](engine::CRecvMsg& m) {
             mw::ResultReply x;
             return mw::readWhole(m, x) && x.result == 110011;
         },
         [] { return mw::encode(MSG_MS2C_BUQIAN, mw::ResultReply{110011}); }},
        {"mission list",
         MSG_MS2C_MISSION_DATA,
         {2, 4, 1, 101, 0},
         [](engine::CRecvMsg& m) {
             mw::MS2C_MissionData x;
             // The leading 2 is the number of pairs and isn't a member of the struct: it is taken
             // up when reading and written from the list's length when encoding.
             return mw::readWhole(m, x) && x.missions == Pairs{{4, 1}, {101, 0}};
         },
         [] {
             return mw::encode(MSG_MS2C_MISSION_DATA, mw::MS2C_MissionData{{{4, 1}, {101, 0}}});
         }},
        {"claim success",
         MSG_MS2C_COMPLETE_MISSION,
         {240001, eDT_YuanBao, 10, 2, 5, 3, 103, 0},
         [](engine::CRecvMsg& m) {
             mw::MS2C_CompleteMission x;
             return mw::readWhole(m, x) && x.rewardKind == eDT_YuanBao && x.rewardCount == 10 &&
                    x.nextAdds == Pairs{{5, 3}, {103, 0}};
         },
         [] {
             return mw::encode(MSG_MS2C_COMPLETE_MISSION,
                               mw::MS2C_CompleteMission{240001, eDT_YuanBao, 10, {{5, 3}, {103, 0}}});
         }},
        {"claim refused",
         MSG_MS2C_COMPLETE_MISSION,
         {240004},
         [](engine::CRecvMsg& m) {
             mw::MS2C_CompleteMission x;
             // After a refusal code the message ends, so the reader must not go on to ask for a
             // reward or a follow-up count.
             return mw::readWhole(m, x) && x.result == 240004 && x.nextAdds.empty();
         },
         [] {
             // The zeros for reward kind and count don't go out: the expected message is the
             // single field 240004.
             return mw::encode(MSG_MS2C_COMPLETE_MISSION, mw::MS2C_CompleteMission{240004, 0, 0, {}});
         }},
        {"claim request",
         MSG_C2MS_COMPLETE_MISSION,
         {7},
         [](engine::CRecvMsg& m) {
             mw::IntRequest x;
             return mw::readWhole(m, x) && x.value == 7;
         },
         [] { return mw::encode(MSG_C2MS_COMPLETE_MISSION, mw::IntRequest{7}); }},
    };
    for (const auto& c : cases)
        testsupport::expectFieldOrder(c);
}

// The claim reply's two fields before the follow-up count: with a field after the reply the
// handler leaves exactly that one.
TEST_F(MissionState, TheClaimReplyIsReadWholeBeforeTheSentinel) {
    give({1, 4, 1});
    missions().claim(4);
    // Exactly one field, the 777, may remain. If the handler skipped the reward kind or amount, it
    // would take the follow-up count from the wrong place and leave a different number.
    EXPECT_EQ(testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_COMPLETE_MISSION,
                                                            {kSuccess, app::eDT_YuanBao, 10, 2, 5, 3, 103, 0, 777})),
              1u);
    // Follow-up 103 is a daily, so of the two only 5 shows in the main list.
    EXPECT_EQ(ids(missions().missions), (std::vector<int64_t>{5}));
}

namespace {
class UpdatedMissionTable : public tabletest::UpdatedTables {};
} // namespace

// An achievement of condition kind 4 reads its progress as a rank: none (below 1) is stored as
// 5001, not the main missions' 5000, and the rank must be the target or better.
TEST_F(UpdatedMissionTable, AnAchievementOfKindFourCountsARankWithNoneAs5001) {
    // Starts from the shipped rows and adds to them, so the rest of the table stays whole when it
    // is loaded again.
    nlohmann::json rows = shipped("Mission_BaseInfoSetup");
    for (const auto& [id, target] : {std::pair{301, 100}, std::pair{302, 5000}})
        rows.push_back({{"id", id},
                        {"CType1", 4},
                        {"RewardsPara", {{"obj_type", app::eDT_YuanBao}, {"obj_id", 0}, {"obj_lv", 0}, {"obj_num", 5}}},
                        {"LastMisID", -1},
                        {"Caption", "竞技场排名"},
                        {"CPara1", target},
                        {"CPara2", 0},
                        {"BigType", app::kMissionAchieve}});
    replace("Mission_BaseInfoSetup", rows.dump());
    // The replaced text takes effect only through this load, so it must come before any look-up of
    // the new rows.
    app::loadSharedTables();
    ASSERT_NE(app::Mission_Row(302), nullptr);
    // A manager of its own, so nothing from the player's lists enters the counts at the end.
    app::model_missionManager m;
    struct Case {
        int64_t id, progress, stored;
        bool complete;
    };
    for (const Case& c :
         {Case{301, 0, 5001, false}, Case{301, -2, 5001, false}, Case{301, 100, 100, true}, Case{301, 101, 101, false},
          Case{301, 1, 1, true}, Case{302, 0, 5001, false}, Case{302, 5000, 5000, true}}) {
        // Packs both numbers into one trace value: id 301 with progress 100 reads 3010100.
        SCOPED_TRACE(c.id * 10000 + c.progress);
        const app::reward& r = m.addAchieve({c.id, c.progress});
        EXPECT_EQ(r.schedule, c.stored);
        EXPECT_EQ(r.isComplete, c.complete);
    }
    // One entry for each of the seven cases, though they use only two ids, and none of them in the
    // main list.
    EXPECT_EQ(m.achieves.size(), 7u);
    EXPECT_TRUE(m.missions.empty());
}
