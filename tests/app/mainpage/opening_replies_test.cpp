// The opening replies behind the main page's sign-in, missions, friends and encounter buttons, each
// fed as a field list written by hand from the message's layout: what they store, the opening
// event they fire (and the friends chain's two follow-up requests), and the short or malformed
// replies that store and open nothing.
#include "../player/PlayerFixture.h"

#include "app/models/player/model_friendsManager.h"
#include "app/models/player/model_marketManager.h"
#include "app/models/player/model_missionManager.h"
#include "app/public/msg_s2c.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

using namespace playertest;
using testsupport::written;

namespace {

class OpeningReplies : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        listen("netMsg", std::to_string(app::MSG_MS2C_START_QIANDAO));
        listen("model_missionManager", "open_mission");
        listen("netMsg", std::to_string(app::MSG_MS2C_APPLICANT_DATA));
        listen("model_friendsManager", "openfriends");
        listen("netMsg", std::to_string(app::MSG_MS2C_OPEN_QIYU_LIST));
        listen("qiyu_ctrl", "refreshlist");
        heard.clear();
    }
    static uint32_t deliverLeft(const engine::CSendMsg& sent) { return testsupport::deliverLeft(sent); }
    app::model_player& player() { return app::MAIN_PLAYER(); }
};

} // namespace

TEST_F(OpeningReplies, SignInStateIsTodayMadeAndMakeUpsThenTheActivityOpening) {
    // Today's state, sign-ins made, make-ups left.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_START_QIANDAO, {2, 5, 1})), 0u);
    EXPECT_EQ(player().qiandaoManager.jinri, 2);
    EXPECT_EQ(player().qiandaoManager.leiji, 5);
    EXPECT_EQ(player().qiandaoManager.kebuqian, 1);
    EXPECT_EQ(heardNames(), std::vector<std::string>{"netMsg_" + std::to_string(app::MSG_MS2C_START_QIANDAO)});

    heard.clear();
    deliverLeft(written(app::MSG_MS2C_START_QIANDAO, {1, 9}));
    EXPECT_EQ(player().qiandaoManager.jinri, 2) << "a short reply changes nothing";
    EXPECT_EQ(player().qiandaoManager.leiji, 5);
    EXPECT_TRUE(heard.empty());
}

TEST_F(OpeningReplies, MissionsAreFiledByKindInArrivalOrderAndOpenTheMissionScreen) {
    // Interleaved kinds: main 4, daily 102, an id without a row, achievement 201, daily 101, main 1.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_MISSION_DATA, {6, 4, 1, 102, 3, 9999, 1, 201, 2, 101, 1, 1, 0})), 0u);
    const app::model_missionManager& m = player().missionManager;
    auto ids = [](const std::vector<app::reward>& list) {
        std::vector<int64_t> out;
        for (const app::reward& r : list)
            out.push_back(r.rewardID);
        return out;
    };
    EXPECT_EQ(ids(m.missions), (std::vector<int64_t>{4, 1}));
    EXPECT_EQ(ids(m.dailys), (std::vector<int64_t>{102, 101}));
    EXPECT_EQ(ids(m.achieves), (std::vector<int64_t>{201}));
    EXPECT_EQ(m.dailys[0].schedule, 3);
    EXPECT_EQ(m.dailys[0].fixProperty.Caption, "每日挂机战斗胜利5次");
    EXPECT_TRUE(m.missions[0].isComplete) << "one arena win of one needed";
    EXPECT_EQ(heardNames(), std::vector<std::string>{"model_missionManager_open_mission"});

    // An empty list empties all three and still opens; a cut or mistyped one does neither.
    heard.clear();
    deliverLeft(written(app::MSG_MS2C_MISSION_DATA, {0}));
    EXPECT_TRUE(m.missions.empty() && m.dailys.empty() && m.achieves.empty());
    EXPECT_EQ(heard.size(), 1u);
    deliverLeft(written(app::MSG_MS2C_MISSION_DATA, {1, 7, 3}));
    heard.clear();
    for (const auto& bad :
         {written(app::MSG_MS2C_MISSION_DATA, {2, 8, 1, 9}), written(app::MSG_MS2C_MISSION_DATA, {1, "8", 1})}) {
        deliverLeft(bad);
        ASSERT_EQ(m.missions.size(), 1u);
        EXPECT_EQ(m.missions[0].rewardID, 7);
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(OpeningReplies, TheFriendsChainFillsThreePoolsAndOpensOnTheApplicants) {
    app::model_friendsManager& fm = player().friendsManager;
    // Friends: count; online flag, GUID, name and, online, level, VIP, power, captain; then the
    // taken gifts.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_FRIENDS_DATA,
                                  {2, 1, "{A}", "关羽", 30, 2, 5000, 10002, 0, "{B}", "张飞", 2, "{B}", "{Z}"})),
              0u);
    ASSERT_EQ(fm.getCount(), 2);
    const app::friends& a = fm.friendsPool.at("{A}");
    EXPECT_EQ(a.Name, "关羽");
    EXPECT_EQ(a.grade, 30);
    EXPECT_EQ(a.vipgrade, 2);
    EXPECT_EQ(a.strength, 5000);
    ASSERT_TRUE(a.captainhero);
    EXPECT_EQ(a.captainhero->id, 10002);
    EXPECT_EQ(a.mark_Stamina_get, 1);
    const app::friends& b = fm.friendsPool.at("{B}");
    EXPECT_EQ(b.grade, 10) << "an offline friend keeps the defaults";
    EXPECT_EQ(b.strength, 1000);
    EXPECT_FALSE(b.vipgrade.has_value());
    EXPECT_EQ(b.mark_Stamina_get, 2) << "its gift was taken";
    EXPECT_EQ(fm.OnlineNum, 1);
    EXPECT_EQ(fm.ReceiveEngList.count("{Z}"), 1u) << "a taken gift of no friend is kept";
    EXPECT_TRUE(heard.empty()) << "the friends list opens nothing";

    // Recommended: GUID, name, level, VIP, captain before power.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_FRIEND_MAKE_LIST, {1, "{R}", "赵云", 20, 1, 10003, 4000})), 0u);
    ASSERT_EQ(fm.recordPool.size(), 1u);
    ASSERT_TRUE(fm.recordPool.at("{R}").captainhero);
    EXPECT_EQ(fm.recordPool.at("{R}").captainhero->id, 10003);
    EXPECT_EQ(fm.recordPool.at("{R}").strength, 4000);
    EXPECT_EQ(fm.recordPool.at("{R}").mark_online, 0);

    // Applicants, as the friends; the list opens the friends screen through the manager.
    EXPECT_EQ(deliverLeft(written(app::MSG_MS2C_APPLICANT_DATA, {1, 0, "{P}", "马超"})), 0u);
    ASSERT_EQ(fm.verifyPool.size(), 1u);
    EXPECT_EQ(fm.FriendsVerifyNum, 1);
    // The manager hears the reply's event first and fires its own inside it.
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"model_friendsManager_openfriends",
                                                      "netMsg_" + std::to_string(app::MSG_MS2C_APPLICANT_DATA)}));

    // Short or mistyped lists change no pool and open nothing.
    heard.clear();
    deliverLeft(written(app::MSG_MS2C_FRIENDS_DATA, {1, 1, "{C}", "黄忠", 40}));
    deliverLeft(written(app::MSG_MS2C_FRIEND_MAKE_LIST, {1, "{S}", "魏延", 20, 1, "10003", 4000}));
    deliverLeft(written(app::MSG_MS2C_APPLICANT_DATA, {2, 0, "{Q}", "庞德"}));
    EXPECT_EQ(fm.getCount(), 2);
    EXPECT_EQ(fm.recordPool.count("{R}"), 1u);
    EXPECT_EQ(fm.verifyPool.count("{P}"), 1u);
    EXPECT_TRUE(heard.empty());
}

TEST_F(OpeningReplies, TheEncounterListOpensUnlessAnOperationRefreshIsPending) {
    // Count; kind, currency kind, amount, level, power, name.
    const auto list = written(app::MSG_MS2C_OPEN_QIYU_LIST, {2, 12, 3, 500, 18, 2600, "袁本初", 10, 0, 0, 15, 900, ""});
    EXPECT_EQ(deliverLeft(list), 0u);
    const auto& qiyu = player().marketManager.qiyu;
    ASSERT_EQ(qiyu.size(), 2u);
    EXPECT_EQ(qiyu[0].id, 12);
    EXPECT_EQ(qiyu[0].type_, 3);
    EXPECT_EQ(qiyu[0].count, 500);
    EXPECT_EQ(qiyu[0].level, 18);
    EXPECT_EQ(qiyu[0].zhanli, 2600);
    EXPECT_EQ(qiyu[0].name, "袁本初");
    EXPECT_EQ(qiyu[1].id, 10);
    EXPECT_EQ(heardNames(), std::vector<std::string>{"netMsg_" + std::to_string(app::MSG_MS2C_OPEN_QIYU_LIST)});

    // Two pending refreshes: two lists redraw, the third opens.
    heard.clear();
    app::qiyurefresh = 2;
    for (int i = 0; i < 3; ++i)
        deliverLeft(list);
    EXPECT_EQ(app::qiyurefresh, 0);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"qiyu_ctrl_refreshlist", "qiyu_ctrl_refreshlist",
                                                      "netMsg_" + std::to_string(app::MSG_MS2C_OPEN_QIYU_LIST)}));

    // A cut list neither replaces the list nor spends a refresh.
    heard.clear();
    app::qiyurefresh = 1;
    deliverLeft(written(app::MSG_MS2C_OPEN_QIYU_LIST, {1, 12, 3, 500, 18, 2600}));
    EXPECT_EQ(qiyu.size(), 2u);
    EXPECT_EQ(app::qiyurefresh, 1);
    EXPECT_TRUE(heard.empty());
}
