// The VIP replies and the capacity pushes that write the base attributes: what each stores, the
// event each fires, and a short message changing nothing.
#include "PlayerFixture.h"

#include "app/models/Data_Login.h"
#include "app/net/MarketMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/VipConfig.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

using namespace playertest;
namespace mw = app::msgwire;

namespace {
// Adds only the net-event name helper to the player fixture. Each test registers listeners, pushes
// an encoded or hand-written message through deliver, then compares the player's managers and base
// attributes with what was sent and the collected event names with what should have fired.
// Listeners must be registered before the delivery they watch, since heard only collects what
// fires afterwards.
class VipAndCapacity : public PlayerTest {
public:
    std::string idText(app::MsgId id) const { return "netMsg_" + std::to_string(id); }
};
} // namespace

TEST_F(VipAndCapacity, TheVipInfoFillsTheManagerAndTheBaseAttributesQuietly) {
    // Listening to the whole list of base attribute events, as well as the reply's own net event,
    // is what gives the later check that heard is empty its meaning.
    for (const std::string& e : kBaseAttrEvents)
        listen("model_playerBaseAttr", e);
    listen("netMsg", std::to_string(app::MSG_MS2C_VIP_INFO));
    app::model_VIPManager& vip = app::MAIN_PLAYER().VIPManager;
    std::map<int64_t, int>& flags = app::MAIN_PLAYER().marketManager.shuangbei;
    // The reply below names only 103 and 105, so 101 surviving shows that the flags are merged
    // into the map, not replaced.
    flags[101] = 1; // flags of earlier replies stay

    mw::MS2C_VipInfo info;
    info.level = 3;
    info.exp = 4500;
    info.rechargeTotal = 99999;
    info.boughtPacks = {1, 3};
    info.purchasedFriends = 2;
    info.gongzi = 1;
    info.doubleBonusUsed = {103, 105};
    deliver(mw::encode(app::MSG_MS2C_VIP_INFO, info));

    EXPECT_EQ(vip.VipGrade, 3);
    EXPECT_EQ(vip.chongzhijine, 4500);
    // Every level of the table from 1 is listed, the bought ones at 1.
    std::map<int64_t, int> packs;
    // The expected map is built from the configuration table, so adding VIP levels needs no change
    // here. Levels 1 and 3 get 1, the other levels from 1 up get 0, and a row below level 1 is
    // skipped.
    for (const auto& [level, row] : app::VipConfig())
        if (level >= 1)
            packs[level] = level == 1 || level == 3 ? 1 : 0;
    // With more than three levels, at least two are not bought, so the comparison also covers the
    // levels listed at 0.
    ASSERT_GT(packs.size(), 3u);
    EXPECT_EQ(vip.giftpackage, packs);
    EXPECT_EQ(vip.purchased_friends, 2);
    EXPECT_EQ(vip.gongzi, 1);
    EXPECT_EQ(flags, (std::map<int64_t, int>{{101, 1}, {103, 1}, {105, 1}}));
    EXPECT_EQ(attr().getVIPLv(), 3);
    EXPECT_TRUE(attr().isVIP());
    EXPECT_TRUE(heard.empty()) << "the VIP info fires nothing";

    // A second info rebuilds the bought packs from scratch; none bought leaves every level at 0.
    info.boughtPacks = {};
    info.doubleBonusUsed = {};
    deliver(mw::encode(app::MSG_MS2C_VIP_INFO, info));
    // The loop takes the values by reference, so the expected map keeps its levels while each is
    // reset to 0.
    for (auto& [level, bought] : packs)
        bought = 0;
    EXPECT_EQ(vip.giftpackage, packs);
    EXPECT_EQ(flags.size(), 3u) << "the double-bonus flags only grow within a login";
}

// The VIP info's 17 fields written by hand in their wire order, each value its own, so that two
// fields read in each other's place show.
TEST_F(VipAndCapacity, TheVipInfoReadsItsSeventeenFieldsInTheirOrder) {
    std::map<int64_t, int>& flags = app::MAIN_PLAYER().marketManager.shuangbei;
    flags.clear();
    // The numbers run: level 4, experience 5500, recharge total 77777, a count of 2 with packs 1
    // and 3, ten single values 11 to 20, then a count of 2 with flags 103 and 105. The closing
    // 424242 belongs to no field, so exactly one value must stay unread; reading a field too few
    // or too many changes that number.
    const uint32_t left = testsupport::deliverLeft(
        testsupport::written(app::MSG_MS2C_VIP_INFO,
                             {4, 5500, 77777, 2, 1, 3, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 2, 103, 105, 424242}));
    EXPECT_EQ(left, 1u) << "read up to the field after the last";
    const app::model_VIPManager& vip = app::MAIN_PLAYER().VIPManager;
    EXPECT_EQ(vip.VipGrade, 4);
    EXPECT_EQ(attr().getVIPLv(), 4);
    EXPECT_EQ(vip.chongzhijine, 5500);
    EXPECT_EQ(vip.giftpackage.at(1), 1);
    EXPECT_EQ(vip.giftpackage.at(2), 0);
    EXPECT_EQ(vip.giftpackage.at(3), 1);
    // The ten values are compared as one list, so a swapped pair shows up in the failure output at
    // its positions, from 11 in purchased_friends to 20 in gongzi.
    EXPECT_EQ((std::vector<int64_t>{vip.purchased_friends, vip.purchased_herolist, vip.purchased_wearhouselist,
                                    vip.purchased_equipment, vip.purchased_jjc, vip.purchased_tili,
                                    vip.purchased_jingli, vip.rushed, vip.jianged, vip.gongzi}),
              (std::vector<int64_t>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(flags, (std::map<int64_t, int>{{103, 1}, {105, 1}}));
}

TEST_F(VipAndCapacity, EachPushStoresItsValueAndFiresItsNetEvent) {
    struct Case {
        app::MsgId id;
        std::vector<int64_t> fields;
        // A callable, not a value, because the stored number has to be read after the message was
        // delivered.
        std::function<int64_t()> stored;
        int64_t want;
    };
    // A case checks one stored value, so the message that carries both level and experience
    // appears twice. For the optional limits, value_or(-1) turns an unset limit into a mismatch
    // with the wanted 150 or 40.
    const std::vector<Case> cases = {
        {app::MSG_MS2C_VIP_BASE_INFO_CHANGE, {4, 8800}, [&] { return attr().getVIPLv(); }, 4},
        {app::MSG_MS2C_VIP_BASE_INFO_CHANGE,
         {4, 8800},
         [&] { return app::MAIN_PLAYER().VIPManager.chongzhijine; },
         8800},
        {app::MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT, {150}, [&] { return attr().equCaps.value_or(-1); }, 150},
        {app::MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT, {40}, [&] { return attr().FriendsCaps.value_or(-1); }, 40},
    };
    for (const Case& c : cases) {
        heard.clear();
        listen("netMsg", std::to_string(c.id));
        // The base attribute events are watched too, so the one-element list expected below also
        // proves that none of them fires.
        for (const std::string& e : kBaseAttrEvents)
            listen("model_playerBaseAttr", e);
        engine::CSendMsg msg(c.id);
        for (int64_t f : c.fields)
            msg.WriteInt(f);
        deliver(msg);
        EXPECT_EQ(c.stored(), c.want) << app::msgName(c.id);
        EXPECT_EQ(heardNames(), std::vector<std::string>{idText(c.id)}) << app::msgName(c.id);
        // Listeners are removed after each case. The first two cases share a message id, so a
        // listener left over from the first would hear the second one's event again.
        for (engine::ListenerId id : listeners)
            app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
        listeners.clear();
    }
}

TEST_F(VipAndCapacity, ARechargeResultRecordsTheTimeOfPlay) {
    // A fixed device time makes the recorded time predictable; the message itself carries no
    // fields.
    director()->setDeviceTime(1'800'000'123);
    listen("netMsg", std::to_string(app::MSG_MS2C_BUY_YUANBAO));
    deliver(engine::CSendMsg(app::MSG_MS2C_BUY_YUANBAO));
    EXPECT_EQ(app::Data_Login().record_playTime, 1'800'000'123);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(VipAndCapacity, AShortMessageChangesNothing) {
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("netMsg", std::to_string(app::MSG_MS2C_VIP_BASE_INFO_CHANGE));
    listen("netMsg", std::to_string(app::MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT));
    engine::CSendMsg change(app::MSG_MS2C_VIP_BASE_INFO_CHANGE);
    change.WriteInt(6); // the experience is missing
    deliver(change);
    deliver(engine::CSendMsg(app::MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT));
    engine::CSendMsg info(app::MSG_MS2C_VIP_INFO);
    // The values are level 5, experience 100, recharge total 0 and a pack count of 7, so reading
    // fails inside the list, after three fields were already read.
    for (int64_t f : {5, 100, 0, 7}) // seven bought packs announced, none follows
        info.WriteInt(f);
    deliver(info);

    EXPECT_EQ(log.count("malformed message ignored"), 3u);
    // Level 6 was present in the cut message, yet the attribute stays 0: a message must be read
    // completely before any of it is stored.
    EXPECT_EQ(attr().getVIPLv(), 0);
    EXPECT_FALSE(attr().equCaps.has_value());
    EXPECT_EQ(app::MAIN_PLAYER().VIPManager.VipGrade, 0);
    EXPECT_TRUE(heard.empty());
}
