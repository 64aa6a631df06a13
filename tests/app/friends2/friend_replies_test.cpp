// The friend answers, the assist lists and a friend's team, each fed as a field list written by
// hand from the message's layout, through the real handlers: what the pools hold after, the
// events and toasts that follow, and the short or malformed replies that change and fire nothing.
// The requests' field order is checked against hand-written argument lists.
#include "../player/PlayerFixture.h"

#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_friendsManager.h"
#include "app/models/player/model_helperManager.h"
#include "app/net/FriendMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"
#include "support/PromptRecorders.h"

using namespace playertest;
using testsupport::written;

namespace {

// Feeds hand-written server replies through the client's message handlers and compares what they
// leave behind. A reply goes in by deliverLeft, whose result is the number of fields left unread,
// so a 0 shows that the handler read to the end. The effects are then read from the pools of the
// friends and helper managers, the events recorded in heard and the recorded toasts. Both records
// accumulate: a test has to clear heard itself, while toasts() empties its record on each call.
class FriendReplies : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        testsupport::recordPrompts();
        for (const char* e : {"refreshinvite", "refreshfriends", "refreshrecord", "openfriends"})
            listen("model_friendsManager", e);
        listen("netMsg", std::to_string(app::MSG_MS2C_FRIEND_TEAM_INFO_RESULT));
        // Whatever the setup fired is dropped, so that a test's first check for silence holds.
        heard.clear();
    }
    static uint32_t deliverLeft(const engine::CSendMsg& sent) { return testsupport::deliverLeft(sent); }
    app::model_friendsManager& fm() { return app::MAIN_PLAYER().friendsManager; }
    app::model_helperManager& hm() { return app::MAIN_PLAYER().helperManager; }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            out.push_back(p.text);
        testsupport::clearShownPrompts();
        return out;
    }
    // The fields are a friend count, then for each friend an online mark, GUID and name, followed
    // for one online by grade, VIP grade, strength and captain id, and last a count of GUIDs whose
    // gift was taken. So {0, 1, "{P}"} is no friend and one gift. The list passes through the real
    // handler, and the events it causes are dropped.
    void friendsList(const std::vector<testsupport::Field>& fields) {
        deliverLeft(written(app::MSG_MS2C_FRIENDS_DATA, fields));
        heard.clear();
    }
    // Outcome codes count from eFI_Success, so detail 1 is success itself and fi(5) is eFI_Success
    // + 4.
    int64_t fi(int detail) { return app::eFI_Success + detail - 1; }
};

std::vector<std::string> argsText(const std::vector<app::SendArg>& args) {
    std::vector<std::string> out;
    for (const app::SendArg& a : args)
        out.push_back(a.kind() == app::SendArg::Kind::String ? a.text() : std::to_string(a.integer()));
    return out;
}

} // namespace

TEST_F(FriendReplies, RequestsGoOutInTheirFieldOrder) {
    namespace mw = app::msgwire;
    using V = std::vector<std::string>;
    // An empty name still goes out as one argument and is not dropped.
    EXPECT_EQ(argsText(mw::toSendArgs(mw::C2MS_FriendApplyName{""})), V{""});
    EXPECT_EQ(argsText(mw::toSendArgs(mw::C2MS_FriendAgree{"{A}", 1})), (V{"{A}", "1"}));
    EXPECT_EQ(argsText(mw::toSendArgs(mw::C2MS_FriendGuid{"{A}"})), V{"{A}"});
    EXPECT_EQ(argsText(mw::toSendArgs(mw::C2MS_MailSend{"{A}", 1, "你好"})), (V{"{A}", "1", "你好"}));
}

TEST_F(FriendReplies, TheRequestOutcomeIsAToastAndChangesNothing) {
    deliverLeft(written(app::MSG_MS2C_FRIEND_APPLY_RESULT, {fi(1)}));
    deliverLeft(written(app::MSG_MS2C_FRIEND_APPLY_RESULT, {fi(6)}));
    EXPECT_EQ(toasts(),
              (std::vector<std::string>{"已飞鸽传书，等待对方回复", app::getErrorDescribe(app::eFI_HasBeen)}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(FriendReplies, AnswersToApplicantsByTheirBranch) {
    // A taken gift of a non-friend, then the applicants {P} and {Q}.
    friendsList({0, 1, "{P}"});
    deliverLeft(written(app::MSG_MS2C_APPLICANT_DATA, {2, 0, "{P}", "马超", 0, "{Q}", "黄忠"}));
    heard.clear();
    const int64_t verify = fm().FriendsVerifyNum, count = fm().FriendsNum;

    struct Case {
        const char* what;
        std::vector<testsupport::Field> fields;
        uint32_t left;
        bool applies;
    };
    const Case failures[] = {
        {"a failure code reads nothing more", {fi(5), 1, "{P}"}, 1, false},
        {"success with another handling", {fi(1), 2, "{P}"}, 1, false},
        {"a cut acceptance", {fi(1), 1, "{P}", "马超", 30}, 0, false},
        {"a mistyped refusal", {fi(1), 0, 7}, 1, false},
    };
    // The handler reads the code and the handling first, so the first two cases leave just the
    // GUID. The cut acceptance runs out after five of its eight fields, and the refusal stops at
    // the number standing where a GUID belongs, leaving it unread.
    for (const Case& c : failures) {
        EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_FRIEND_AGREE_RESULT, c.fields)), c.left) << c.what;
        EXPECT_EQ(fm().verifyPool.size(), 2u) << c.what;
        EXPECT_TRUE(heard.empty()) << c.what;
    }
    // The cut and the mistyped reply are silent. The unknown handling 2 ends as an error toast
    // even though its code is success, so the description of eFI_Success is what appears.
    EXPECT_EQ(toasts(), (std::vector<std::string>{app::getErrorDescribe(app::eFI_NoApply),
                                                  app::getErrorDescribe(app::eFI_Success)}));

    // Accepted: the new friend, online, gift mark 2 for the gift reported taken before.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_FRIEND_AGREE_RESULT, {fi(1), 1, "{P}", "马超", 30, 3, 7000, 10002})),
              0u);
    ASSERT_TRUE(fm().checkFriendsByGUID("{P}"));
    const app::friends& p = fm().friendsPool.at("{P}");
    EXPECT_EQ(p.mark_online, 1);
    EXPECT_EQ(p.grade, 30);
    EXPECT_EQ(p.vipgrade, 3);
    EXPECT_EQ(p.strength, 7000);
    ASSERT_TRUE(p.captainhero);
    EXPECT_EQ(p.captainhero->id, 10002);
    EXPECT_EQ(p.mark_Stamina_get, 2);
    EXPECT_TRUE(fm().IsFriendsUpData);
    EXPECT_EQ(fm().FriendsNum, count + 1);
    EXPECT_EQ(fm().verifyPool.count("{P}"), 0u);

    // Refused: only the GUID.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_FRIEND_AGREE_RESULT, {fi(1), 0, "{Q}"})), 0u);
    EXPECT_TRUE(fm().verifyPool.empty());
    // Both answers lower the counter by one, the acceptance as well as the refusal.
    EXPECT_EQ(fm().FriendsVerifyNum, verify - 2);
    EXPECT_FALSE(fm().checkFriendsByGUID("{Q}"));
    // The record was not cleared between the two answers: each fires refreshinvite once, and the
    // acceptance fires no refreshfriends.
    EXPECT_EQ(heardNames(),
              (std::vector<std::string>{"model_friendsManager_refreshinvite", "model_friendsManager_refreshinvite"}));
    EXPECT_TRUE(toasts().empty());
}

TEST_F(FriendReplies, DeletionRefreshesThenToastsAndTakeGiftRepliesReadNothing) {
    friendsList({2, 0, "{A}", "关羽", 0, "{A}", "关羽又", 0});
    EXPECT_EQ(fm().getCount(), 1) << "a duplicate GUID replaces the record";
    EXPECT_EQ(fm().friendsPool.at("{A}").Name, "关羽又");

    deliverLeft(written(app::MSG_MS2C_FRIEND_DEL_RESULT, {fi(7)}));
    EXPECT_EQ(fm().getCount(), 1);
    deliverLeft(written(app::MSG_MS2C_FRIEND_DEL_RESULT, {fi(1)})); // cut: nothing
    EXPECT_EQ(fm().getCount(), 1);
    EXPECT_EQ(toasts(), std::vector<std::string>{app::getErrorDescribe(app::eFI_NotFriend)});
    EXPECT_TRUE(heard.empty());

    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_FRIEND_DEL_RESULT, {fi(1), "{A}"})), 0u);
    EXPECT_EQ(fm().getCount(), 0);
    EXPECT_EQ(heardNames(), std::vector<std::string>{"model_friendsManager_refreshfriends"});
    EXPECT_EQ(toasts(), std::vector<std::string>{"删除好友成功~"});

    heard.clear();
    // Two fields go in and two are left, so even the code is not read.
    for (app::MsgId id : {app::MSG_MS2C_FRIEND_TAKE_GIFT_RESULT, app::MSG_MS2C_FRIEND_TAKE_ALL_RESULT})
        EXPECT_EQ(deliverLeft(written(id, {fi(1), "{A}"})), 2u);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(FriendReplies, AssistListsNumberAndPruneTheirRecords) {
    friendsList({1, 0, "{F}", "友", 0});
    // An entry has eight fields: GUID, name, grade, strength, captain id and captain level, then
    // two that no check here looks at.
    auto entry = [](const char* guid) -> std::vector<testsupport::Field> {
        return {guid, "名", 20, 3000, 10001, 5, 900, 120};
    };
    auto list = [&](std::vector<const char*> guids) {
        std::vector<testsupport::Field> f{int64_t(guids.size())};
        for (const char* g : guids)
            for (const testsupport::Field& x : entry(g))
                f.push_back(x);
        return written(app::MSG_MS2C_ASSIST_LIST, f);
    };
    EXPECT_EQ(deliverLeft(list({"{F}", "{G}", "{H}"})), 0u);
    ASSERT_EQ(hm().getHelperCount(), 3);
    const app::model_helper& f = *hm().helperPool.at("{F}");
    EXPECT_EQ(f.helperType, 1) << "a friend";
    EXPECT_EQ(hm().helperPool.at("{G}")->helperType, 0);
    EXPECT_EQ(f.Grade, 20);
    EXPECT_EQ(f.strength, 3000);
    ASSERT_TRUE(f.captainhero);
    EXPECT_EQ(f.captainhero->id, 10001);
    EXPECT_EQ(f.captainhero->curLv, 5);

    // An update with 3 known asks for the list and reads nothing; with 4 it adds the entry.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_ASSIST_UPDATE, entry("{I}"))), 8u);
    EXPECT_EQ(hm().getHelperCount(), 3);
    deliverLeft(list({"{F}", "{G}", "{H}", "{J}"})); // numbers 4..7: {J} at 7 prunes 1 and 2
    // Numbering runs on across lists: the first took 1 to 3, this one 4 to 7. A record keeps the
    // number it was first stored with, so being listed again does not save {F} and {G}; {H} with 3
    // and {J} with 7 remain.
    EXPECT_EQ(hm().RecordHelperNum, 7);
    EXPECT_EQ(hm().RecordHelperPool.size(), 2u) << "{F} and {G} stored with 1 and 2 are pruned";
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_ASSIST_UPDATE, entry("{I}"))), 0u);
    EXPECT_EQ(hm().getHelperCount(), 5);
    EXPECT_EQ(hm().RecordHelperPool.size(), 3u) << "nothing falls below 3 any more";

    // An empty list empties the pool and the choice; the records stay; a cut list changes nothing.
    hm().SetHelperData(hm().helperPool.begin()->second);
    hm().HelperExchangePos = 3;
    EXPECT_EQ(deliverLeft(list({})), 0u);
    EXPECT_EQ(hm().getHelperCount(), 0);
    EXPECT_FALSE(hm().ChooseHelper);
    EXPECT_EQ(hm().HelperExchangePos, 10);
    EXPECT_EQ(hm().RecordHelperPool.size(), 3u);
    deliverLeft(list({"{F}"}));
    // The count promises two entries, but the second ends after its GUID. {X} is complete, yet the
    // pool must stay as the list before left it: a list takes effect as a whole or not at all.
    deliverLeft(written(app::MSG_MS2C_ASSIST_LIST, {2, "{X}", "名", 20, 3000, 10001, 5, 900, 120, "{Y}"}));
    EXPECT_EQ(hm().getHelperCount(), 1);
}

TEST_F(FriendReplies, AFriendsTeamFillsItsRecordAndOpensTheView) {
    friendsList({1, 1, "{A}", "关羽", 30, 2, 5000, 10002, 0});
    // After the code and GUID come formation 3, a count of one member, and that member's number 1,
    // battle position 5 and hero id 10002.
    std::vector<testsupport::Field> reply{fi(7), "{A}", 3, 1, 1, 5, 10002};
    // Of these ten values the sixth is read as hit and the tenth as skill_lv; the ten after them
    // are the deltas, starting with delta_hp.
    for (double v : {1000.0, 200.0, 50.0, 40.0, 0.05, 0.95, 0.1, 0.5, 0.02, 1.0})
        reply.push_back(v);
    for (double v : {10.0, 2.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
        reply.push_back(v);
    // Power, then four slots: one filled (id, level), three empty (a single 0 each).
    for (testsupport::Field f : std::vector<testsupport::Field>{4321, 120011, 3, 0, 0, 0})
        reply.push_back(f);

    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_FRIEND_TEAM_INFO_RESULT, reply)), 0u);
    const app::friends& a = fm().friendsPool.at("{A}");
    ASSERT_TRUE(a.teamData) << "the code is not acted on";
    EXPECT_EQ(a.teamData->FormationID, 3);
    EXPECT_EQ(a.teamData->members.at(1), 10002);
    EXPECT_EQ(a.teamData->membersBattlePos.at(5), 1);
    // The team's power comes from the strength in the friend list, 5000; the reply's 4321 goes to
    // the member's own power.
    EXPECT_EQ(a.teamData->powerValue, 5000);
    const app::TeamMemberAttr& m = a.teamData->attr.at(1);
    EXPECT_DOUBLE_EQ(m.hit, 0.95);
    EXPECT_DOUBLE_EQ(m.skill_lv, 1.0);
    EXPECT_EQ(m.delta_hp, 10.0);
    EXPECT_EQ(m.fighting_capactiy, 4321);
    EXPECT_EQ(m.equip[0].id, 120011);
    EXPECT_EQ(m.equip[0].upgrade_lv, 3);
    EXPECT_EQ(m.equip[1].id, 0);
    EXPECT_FALSE(m.equip[1].upgrade_lv);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].payload.get("data").get("Name").asText(), "关羽");

    // An unknown GUID reads to the end and does nothing; a cut reply changes nothing.
    heard.clear();
    reply[1] = "{Z}";
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_FRIEND_TEAM_INFO_RESULT, reply)), 0u);
    EXPECT_TRUE(heard.empty());
    // This reply names formation 9 but ends before the member's values, so finding 3 afterwards
    // shows that nothing is stored until the read is complete.
    std::vector<testsupport::Field> cut{fi(1), "{A}", 9, 1, 1, 5, 10002};
    deliverLeft(written(app::MSG_MS2C_FRIEND_TEAM_INFO_RESULT, cut));
    EXPECT_EQ(fm().friendsPool.at("{A}").teamData->FormationID, 3);
    EXPECT_TRUE(heard.empty());
}
