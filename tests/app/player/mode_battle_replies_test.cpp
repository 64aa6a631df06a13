// The replies that bring a friend-duel, city-war, encounter or revenge battle, each fed as a field
// list written by hand from the message's layout (the record as the game server lays it out)
// followed by one field that nothing reads: what they queue and announce, the result data the
// battle ends with, their trailing fields, and the refusals and short replies that queue nothing
// and let the battle request queue go on.
#include "PlayerFixture.h"

#include "../battle/RecordFixtures.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/models/player/model_friendsManager.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"
#include "support/PromptRecorders.h"

using namespace playertest;
using app::Value;
using testsupport::Field;
using testsupport::written;

namespace {

// Closes a message as a field that no handler should read. A remainder of one field then means
// that the handler read everything before it and nothing more.
constexpr int64_t kSentinel = 424242;

// Turns plain numbers into message fields, so that a recorded battle can be placed inside a
// hand-written reply.
std::vector<Field> ints(const std::vector<int64_t>& v) {
    return {v.begin(), v.end()};
}
// Strings the parts together in the order given, which is how a reply is built: the head with its
// codes, the battle record, then the trailing fields.
std::vector<Field> join(std::initializer_list<std::vector<Field>> parts) {
    std::vector<Field> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// The record without its last three numbers. Nothing may follow it in a message, since a field
// placed after it would be read as part of the record.
const std::vector<int64_t> kCut(battletest::kDuel.begin(), battletest::kDuel.end() - 3);

class ModeBattleReplies : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        testsupport::recordPrompts();
        // The two names make up the title of a friend duel, 刘备 VS 关羽: the player's own name first,
        // then the friend's from FRIENDSQC.
        attr().setName("刘备");
        app::FRIENDSQC = "关羽";
        // Events that stand for a message are named by its id written as a decimal string.
        mapwar = std::to_string(app::MSG_MS2C_MAPWAR_ATTACK_RE);
        notice = std::to_string(app::MSG_MS2C_GET_NOTICE);
        listen("netMsg", "friendfight_result");
        listen("netMsg", "qiyu_result");
        listen("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
        listen("net", "createBattlefieldLogic_jtz");
        listen("net", mapwar);
        listen("netMsg", notice);
        listen("battlefield", "executebattle_fail");
        // Drops anything raised during the setup, so that each test starts from an empty list.
        heard.clear();
    }
    static uint32_t deliverLeft(const engine::CSendMsg& sent) { return testsupport::deliverLeft(sent); }
    // The record the reply queued, or nothing.
    app::BattleRecordPtr queued() const {
        // The newest record is stored under the key count. It is still waiting only while count is
        // above the index of the battle being run, so a finished battle or an empty queue gives
        // null.
        const app::model_msg& q = app::Data_Battle_Msg();
        auto it = q.dataList.find(q.count);
        return q.count > q.currentEcecuteIndex && it != q.dataList.end() ? it->second : nullptr;
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            out.push_back(p.text);
        return out;
    }
    std::string mapwar, notice;
};

} // namespace

TEST_F(ModeBattleReplies, EachOutcomeQueuesAnnouncesAndReportsAsItShould) {
    const std::string fail = "battlefield_executebattle_fail";
    const std::string jtz = "net_createBattlefieldLogic_jtz";
    const std::string touched = "controler_mainpage_zhanyi1_layer_zhanyi_touched";
    const std::vector<Field> duel = ints(battletest::kDuel);
    const std::vector<Field> cut = ints(kCut);
    // What one reply must lead to. Events and toasts are compared as whole lists, so an extra one
    // or a different order fails as well.
    struct Case {
        std::string label;
        engine::CSendMsg message;
        bool whole;  // the sentinel is all that is left
        bool queues; // a record is queued
        std::vector<std::string> events;
        std::vector<std::string> toasts;
    };
    const std::vector<Case> cases = {
        // The friend duel: the result code, then the record.
        {"duel",
         written(app::MSG_MS2C_FRIEND_COMBAT_RE, join({{app::eFI_Success}, duel, {kSentinel}})),
         true,
         true,
         {"netMsg_friendfight_result"},
         {}},
        {"duel refused",
         written(app::MSG_MS2C_FRIEND_COMBAT_RE, {app::eFI_NotFriend, kSentinel}),
         true,
         false,
         {fail},
         {}},
        {"duel record cut",
         written(app::MSG_MS2C_FRIEND_COMBAT_RE, join({{app::eFI_Success}, cut})),
         false,
         false,
         {fail},
         {}},
        {"duel empty", written(app::MSG_MS2C_FRIEND_COMBAT_RE, {}), false, false, {fail}, {}},
        // The city war: code, battle flag, record, attack result, drops, city, seat. No guild-war
        // record is awaited here, so nothing is reported to the battle request queue.
        {"war",
         written(app::MSG_MS2C_MAPWAR_ATTACK_RE,
                 join({{app::eMW_Secced, 1}, duel, {1, 1, app::eDT_Gold, 0, 0, 500, 3, 2, kSentinel}})),
         true,
         true,
         {touched, jtz, "net_" + mapwar},
         {}},
        {"war free seat",
         written(app::MSG_MS2C_MAPWAR_ATTACK_RE, {app::eMW_Secced, 0, 1, 0, 3, 2, kSentinel}),
         true,
         false,
         {"net_" + mapwar},
         {}},
        {"war refused",
         written(app::MSG_MS2C_MAPWAR_ATTACK_RE, {app::eMW_ErrCity, kSentinel}),
         true,
         false,
         {"net_" + mapwar},
         {app::getErrorDescribe(app::eMW_ErrCity)}},
        {"war drops beyond the message",
         written(app::MSG_MS2C_MAPWAR_ATTACK_RE, join({{app::eMW_Secced, 1}, duel, {1, 4, app::eDT_Gold, 0, 0}})),
         false,
         false,
         {},
         {}},
        {"war record cut",
         written(app::MSG_MS2C_MAPWAR_ATTACK_RE, join({{app::eMW_Secced, 1}, cut})),
         false,
         false,
         {},
         {}},
        // The encounter: code, battle flag, record, rewards. No encounter or revenge start is
        // awaited here either, so a reply without a battle reports nothing to the queue.
        {"encounter",
         written(app::MSG_MS2C_OPERATION_QIYU,
                 join({{app::eQY_GetSecced, 1}, duel, {1, app::eDT_Gold, 0, 0, -500, kSentinel}})),
         true,
         true,
         {"netMsg_qiyu_result"},
         {}},
        {"encounter without a battle",
         written(app::MSG_MS2C_OPERATION_QIYU,
                 {app::eQY_GetSecced, 0, 2, app::eDT_Item, 10010, 0, 1, app::eDT_Gold, 0, 0, 300, kSentinel}),
         true,
         false,
         {"netMsg_" + notice},
         {}},
        {"encounter without a battle or rewards",
         written(app::MSG_MS2C_OPERATION_QIYU, {app::eQY_GetSecced, 0, 0}),
         false,
         false,
         {},
         {}},
        {"encounter removed",
         written(app::MSG_MS2C_OPERATION_QIYU, {app::eQY_DeleteQy, kSentinel}),
         true,
         false,
         {},
         {}},
        {"encounter refused",
         written(app::MSG_MS2C_OPERATION_QIYU, {app::eQY_CantFind, kSentinel}),
         true,
         false,
         {},
         {app::getErrorDescribe(app::eQY_CantFind)}},
        {"encounter rewards cut",
         written(app::MSG_MS2C_OPERATION_QIYU, join({{app::eQY_GetSecced, 1}, duel, {2, app::eDT_Gold, 0, 0}})),
         false,
         false,
         {},
         {}},
        // The revenge: as the encounter.
        {"revenge",
         written(app::MSG_MS2C_OPERATION_FUCHOU, join({{app::eQY_FuChou_Succed, 1}, duel, {0, kSentinel}})),
         true,
         true,
         {"netMsg_qiyu_result"},
         {}},
        {"revenge refused",
         written(app::MSG_MS2C_OPERATION_FUCHOU, {app::eQY_CantFind, kSentinel}),
         true,
         false,
         {},
         {app::getErrorDescribe(app::eQY_CantFind)}},
        {"revenge record cut",
         written(app::MSG_MS2C_OPERATION_FUCHOU, join({{app::eQY_FuChou_Succed, 1}, cut})),
         false,
         false,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The queue has to be emptied for each case: a record still waiting from the case before
        // would make the next one be refused without an announcement.
        app::Data_Battle_Msg().ResetData();
        heard.clear();
        testsupport::clearShownPrompts();
        const uint32_t left = deliverLeft(c.message);
        // Only messages that end in the sentinel are checked for what is left. The others were
        // written without one, so the number says nothing about a trailing field.
        if (c.whole) {
            EXPECT_EQ(left, 1u);
        }
        // A reply cut short must queue nothing even when its battle record was complete. In the
        // case of the cut encounter rewards the record is whole, but two rewards are promised and
        // less than one follows.
        EXPECT_EQ(queued() != nullptr, c.queues);
        // The order counts too. For a city war with a battle the touch event comes first, then the
        // one that creates the battlefield, and the reply's own event last.
        EXPECT_EQ(heardNames(), c.events);
        EXPECT_EQ(toasts(), c.toasts);
    }
}

TEST_F(ModeBattleReplies, TheQueuedBattlesCarryTheirTypeTitleAndResultData) {
    // An empty optional means that the field must be unset in the result data, which isn't the
    // same as an empty text or a countdown of 0.
    struct Expect {
        std::string label;
        engine::CSendMsg message;
        int64_t fightType;
        std::string describe;
        std::optional<std::string> nextprompt, des;
        std::optional<int64_t> countdown;
        std::vector<app::DropData> dropout;
    };
    const std::vector<Field> duel = ints(battletest::kDuel);
    const std::vector<Expect> cases = {
        {"duel",
         written(app::MSG_MS2C_FRIEND_COMBAT_RE, join({{app::eFI_Success}, duel})),
         app::model_battle::CONST_BATTLE_TYPE_FRIEND,
         "刘备 VS 关羽",
         "挑战完成",
         std::nullopt,
         3,
         {}},
        {"war",
         written(
             app::MSG_MS2C_MAPWAR_ATTACK_RE,
             join({{app::eMW_Secced, 1}, duel, {1, 2, app::eDT_Gold, 0, 0, 500, app::eDT_Item, 10011, 0, 2, 3, 2}})),
         app::model_battle::CONST_BATTLE_TYPE_JTZ,
         "军团战",
         std::nullopt,
         "军团战结果",
         std::nullopt,
         {{app::eDT_Gold, 0, 0, 500}, {app::eDT_Item, 10011, 0, 2}}},
        {"encounter",
         written(app::MSG_MS2C_OPERATION_QIYU, join({{app::eQY_GetSecced, 1}, duel, {0}})),
         app::model_battle::CONST_BATTLE_TYPE_QIYU,
         "奇遇战斗",
         "下场开始倒计时",
         std::nullopt,
         5,
         {}},
        {"revenge",
         written(app::MSG_MS2C_OPERATION_FUCHOU, join({{app::eQY_FuChou_Succed, 1}, duel, {0}})),
         app::model_battle::CONST_BATTLE_TYPE_QIYU,
         "奇遇战斗",
         "下场开始倒计时",
         std::nullopt,
         5,
         {}},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.label);
        app::Data_Battle_Msg().ResetData();
        deliverLeft(c.message);
        const app::BattleRecordPtr r = queued();
        // Ends the test when nothing was queued, because everything below reads through this
        // pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->fightType, c.fightType);
        EXPECT_EQ(r->describe, c.describe);
        const app::BattleResultData& rd = r->ResultData;
        // All four replies carry the same recorded duel, so these five values are the same for
        // each: they come from the record and not from the kind of battle.
        EXPECT_EQ((std::array{rd.result, rd.score, rd.AttackSumHurt, rd.sumBout, rd.boutCount}),
                  (std::array<int64_t, 5>{1, 0, 300, 30, 1}));
        // The kind of battle decides what the result shows. A friend duel has its prompt and a
        // countdown of 3, encounter and revenge share theirs with a countdown of 5, and the city
        // war has neither but sets des instead.
        EXPECT_EQ(rd.nextprompt, c.nextprompt);
        EXPECT_EQ(rd.countdown, c.countdown);
        EXPECT_EQ(rd.des, c.des);
        // Of these cases only the city war brings drops. After its record come the attack result 1
        // and the drop count 2, then two groups of kind, id, grade and number, which must arrive
        // in that order. City 3 and seat 2 follow them and must not be taken for a drop.
        EXPECT_EQ(rd.dropout, c.dropout);
    }
}

TEST_F(ModeBattleReplies, TheCityWarReportsItsFieldsAndTheEncounterItsRewards) {
    // With a battle flag of 0 no record follows, so the fields after it are the attack result 1,
    // the drop count 1, one drop of four fields, the city 3 and the seat 2.
    deliverLeft(written(app::MSG_MS2C_MAPWAR_ATTACK_RE, {app::eMW_Secced, 0, 1, 1, app::eDT_Gold, 0, 0, 500, 3, 2}));
    ASSERT_EQ(heard.size(), 1u) << "the reply event alone: no guild-war record is awaited";
    const Value data = heard[0].payload.get("msgData");
    EXPECT_EQ(data.get("operateResult").asInt(), app::eMW_Secced);
    EXPECT_EQ(data.get("battleResult").asInt(), 0);
    EXPECT_EQ(data.get("attackResult").asInt(), 1);
    EXPECT_EQ((std::array{data.get("cityID").asInt(), data.get("cityPos").asInt()}), (std::array<int64_t, 2>{3, 2}));
    // Lists in an event's payload are indexed from 1, so this is the first and only drop.
    const Value drop = data.get("dropList").get(1);
    EXPECT_EQ((std::array{drop.get("droptype").asInt(), drop.get("dropid").asInt(), drop.get("dropgrade").asInt(),
                          drop.get("count").asInt()}),
              (std::array<int64_t, 4>{app::eDT_Gold, 0, 0, 500}));

    heard.clear();
    deliverLeft(written(app::MSG_MS2C_MAPWAR_ATTACK_RE, {app::eMW_ErrPos}));
    ASSERT_FALSE(heard.empty());
    // Compares the whole record, so a refusal must carry the result code and no other field, not
    // even a city or an empty drop list.
    EXPECT_EQ(heard[0].payload.get("msgData"), Value::record({{"operateResult", Value(int64_t(app::eMW_ErrPos))}}));

    // Rewards without a battle, in wire order and not merged: {ID, type_, num}.
    heard.clear();
    deliverLeft(written(app::MSG_MS2C_OPERATION_QIYU,
                        {app::eQY_GetSecced, 0, 2, app::eDT_Item, 10010, 0, 1, app::eDT_Item, 10010, 0, 2}));
    ASSERT_FALSE(heard.empty());
    // Each reward arrives as kind, id, grade and number. The grade isn't passed on, and the other
    // three are stored under the names the event's receivers read.
    const Value rewards = heard[0].payload.get("data");
    EXPECT_EQ(
        rewards,
        Value::list({Value::record({{"ID", Value(10010)}, {"type_", Value(int(app::eDT_Item))}, {"num", Value(1)}}),
                     Value::record({{"ID", Value(10010)}, {"type_", Value(int(app::eDT_Item))}, {"num", Value(2)}})}));
}

TEST_F(ModeBattleReplies, ARecordTheFullQueueRefusesIsNotAnnounced) {
    // The same valid duel is delivered twice with no reset between, so only the state of the queue
    // can make the second one behave differently.
    const engine::CSendMsg duel =
        written(app::MSG_MS2C_FRIEND_COMBAT_RE, join({{app::eFI_Success}, ints(battletest::kDuel)}));
    deliverLeft(duel);
    deliverLeft(duel);
    // One event for two replies: the first record is queued and announced, while the second finds
    // it still waiting. Announcing again would signal a battle that was never queued.
    EXPECT_EQ(heardNames(), std::vector<std::string>{"netMsg_friendfight_result"})
        << "the record already waiting brings its own switch";
}

TEST_F(ModeBattleReplies, EncounterAndRevengeRewardsAreHeldForTheirBattlesEnd) {
    const std::vector<Field> duel = ints(battletest::kDuel);
    struct Case {
        std::string label;
        engine::CSendMsg message;
        // Flattened to three numbers for each reward, so the first case's six numbers are two
        // rewards. The grade from the message isn't among them.
        std::optional<std::vector<int64_t>> held; // the held entries' (type_, ID, num), or none
    };
    // Each expected value differs from the entry put in place beforehand, except where that entry
    // must survive. An encounter without a battle leaves the earlier amount of 1 in place, one
    // with a battle but no rewards clears it, and the other cases put their own rewards there. The
    // amount of -500 must keep its sign.
    const std::vector<Case> cases = {
        {"encounter battle with rewards",
         written(app::MSG_MS2C_OPERATION_QIYU,
                 join({{app::eQY_GetSecced, 1}, duel, {2, app::eDT_Gold, 0, 0, -500, app::eDT_Item, 10010, 0, 1}})),
         std::vector<int64_t>{app::eDT_Gold, 0, -500, app::eDT_Item, 10010, 1}},
        {"encounter battle without rewards",
         written(app::MSG_MS2C_OPERATION_QIYU, join({{app::eQY_GetSecced, 1}, duel, {0}})), std::nullopt},
        // These go to the popup at once and leave what was held alone.
        {"encounter rewards without a battle",
         written(app::MSG_MS2C_OPERATION_QIYU, {app::eQY_GetSecced, 0, 1, app::eDT_Gold, 0, 0, 300}),
         std::vector<int64_t>{app::eDT_Gold, 0, 1}},
        {"revenge battle with rewards",
         written(app::MSG_MS2C_OPERATION_FUCHOU,
                 join({{app::eQY_FuChou_Succed, 1}, duel, {1, app::eDT_Gold, 0, 0, 800}})),
         std::vector<int64_t>{app::eDT_Gold, 0, 800}},
        {"revenge rewards without a battle",
         written(app::MSG_MS2C_OPERATION_FUCHOU, {app::eQY_FuChou_Succed, 0, 1, app::eDT_Gold, 0, 0, 90}),
         std::vector<int64_t>{app::eDT_Gold, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the queue, so that a record left by the case before can't get this one refused.
        app::Data_Battle_Msg().ResetData();
        // Something held from before, which each reply replaces or clears.
        app::UIManager::QiyuSave(app::UIManager::RewardList{{app::UIManager::DropKind(app::eDT_Gold), 0, 1, 0}});
        deliverLeft(c.message);
        // Read after the reply has been handled, and seen through a reference to the stored value,
        // so it has to be checked before the next case stores its own entry.
        const std::optional<app::UIManager::RewardList>& held = app::UIManager::qiyu();
        // Both must be set or both empty. This stops the test on a mismatch, which is what makes
        // reading c.held further down valid.
        ASSERT_EQ(held.has_value(), c.held.has_value());
        if (!held)
            continue;
        std::vector<int64_t> got;
        for (const app::UIManager::RewardEntry& e : *held) {
            // The kind is itself optional, so it is confirmed before the next line reads it.
            ASSERT_TRUE(e.type_.constant.has_value());
            // Same order as the expected triples: kind, id, number. The cast is there because a
            // braced list of int64_t accepts no narrowing conversion.
            got.insert(got.end(), {*e.type_.constant, e.ID, static_cast<int64_t>(e.num)});
        }
        EXPECT_EQ(got, *c.held);
    }
}
