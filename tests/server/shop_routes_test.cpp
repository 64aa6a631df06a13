// The development server's recharge and goods shop: what a recharge grants and sends, in order;
// the goods purchase's checks and grants; the VIP state kept in the state file, an older file
// without it loading with none.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "app/net/ItemMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "server/ShopRoutes.h"
#include "support/EngineFixture.h"

namespace {

namespace mw = app::msgwire;
using devserver::Role;

// Tests the shop rules by calling them directly on a Role, without a connection: a rule changes
// the role in place and returns an outcome with a refusal code and the messages to send. The
// fixture loads the catalogues, builds roles with a given balance and grade, and turns the
// outgoing messages back into received ones so that their order and result codes can be compared.
// The recharge test carries one role through several purchases, so its steps depend on their
// order, while the goods cases each start from a new role. The last test goes through Accounts and
// a file instead.
class ShopRules : public ::testing::Test {
protected:
    void SetUp() override { app::loadCatalogues(); }
    static Role role(int64_t yuanbao, int64_t vip = 0) {
        Role r;
        r.created = true;
        r.yuanBao = yuanbao;
        r.idle.vip = vip;
        return r;
    }
    // The order of the pushes is kept, so a comparison with a whole list also checks the order of
    // sending.
    static std::vector<engine::MsgId> ids(const devserver::ShopOutcome& o) {
        std::vector<engine::MsgId> v;
        for (const engine::CSendMsg& m : o.pushes)
            v.push_back(engine::CRecvMsg::fromSend(m).GetType());
        return v;
    }
    // Needs at least one push, since back() on an empty vector is undefined. A recharge refused
    // for an unknown key sends nothing and must not be passed here.
    static int64_t code(const devserver::ShopOutcome& o) {
        engine::CRecvMsg last = engine::CRecvMsg::fromSend(o.pushes.back());
        mw::ResultReply r;
        EXPECT_TRUE(mw::readWhole(last, r));
        return r.result;
    }
    const devserver::ShopTables& t = devserver::shippedShopTables();
    std::mt19937_64 random{7};
};

} // namespace

TEST_F(ShopRules, ARechargeGrantsTwiceOnTheFirstPurchaseAndRaisesTheGrade) {
    Role r = role(0);
    devserver::ShopOutcome o = devserver::recharge(r, 105, t);
    ASSERT_EQ(o.refusal, 0);
    // The base 300 is doubled the first time and the extra 30 is added once: 600 + 30 = 630.
    EXPECT_EQ(r.yuanBao, 2 * 300 + 30);
    // Experience is counted apart from the yuanbao granted: 630 was added to the balance, but 360
    // counts here.
    EXPECT_EQ(r.shop.vipExp, 360);
    EXPECT_EQ(r.idle.vip, 3) << "360 reaches level 3 at 300";
    EXPECT_EQ(ids(o),
              (std::vector<engine::MsgId>{app::MSG_MS2C_VIP_ADD_FIRST_RECHARGED, app::MSG_MS2C_ROLE_UPDATA_YUANBAO,
                                          app::MSG_MS2C_VIP_BASE_INFO_CHANGE, app::MSG_MS2C_BUY_YUANBAO}));

    o = devserver::recharge(r, 105, t);
    EXPECT_EQ(r.yuanBao, 630 + 300 + 30) << "the second purchase: gem + ewai only";
    EXPECT_EQ(ids(o).front(), app::MSG_MS2C_ROLE_UPDATA_YUANBAO) << "no first-recharge mark again";

    // A monthly card adds its days and no yuanbao; 0.1 yuan counts as 1 experience.
    const int64_t before = r.yuanBao;
    devserver::recharge(r, 101, t);
    devserver::recharge(r, 101, t);
    // Days add up over purchases instead of starting again: 30 + 30 = 60.
    EXPECT_EQ(r.shop.cardDays.at(101), 60);
    EXPECT_EQ(r.yuanBao, before);
    const int64_t exp = r.shop.vipExp;
    devserver::recharge(r, 103, t);
    EXPECT_EQ(r.shop.vipExp, exp + 1);

    for (int64_t key : {0, 1, 100, 113}) {
        Role k = role(0);
        o = devserver::recharge(k, key, t);
        EXPECT_EQ(o.refusal, app::eBGS_None) << key;
        EXPECT_TRUE(o.pushes.empty()) << "nothing sent for an unknown key";
    }
}

TEST_F(ShopRules, TheGoodsPurchaseChecksRowQuantityCapAndYuanbao) {
    struct Case {
        const char* what;
        int64_t yuanbao, vip, goldBuy, row, quantity, refusal, yuanbaoAfter;
    };
    // The silver price follows the count already bought: the first costs 5 (100 to 95), the
    // eleventh 50 (100 to 50). Two keys at 8 cost 16 and leave 4 of 20; three would cost 24.
    // eBGS_None is a non-zero refusal here: as 0 it would lead into the grant checks below.
    const Case cases[] = {
        {"silver at the first price", 100, 0, 0, 1, 1, 0, 95},
        {"silver beyond the day's one", 100, 0, 1, 1, 1, app::eBGS_FullMAX, 100},
        {"silver at the 11th price", 100, 10, 10, 1, 1, 0, 50},
        {"silver past the table's 33", 1000, 10, 33, 1, 1, app::eBGS_FullMAX, 1000},
        {"silver on a grade without a row", 100, 99, 0, 1, 1, app::eBGS_FullMAX, 100},
        {"silver without the yuanbao", 4, 0, 0, 1, 1, app::eBGS_NotEnougthYuanBao, 4},
        {"a row outside 1 to 9", 100, 0, 0, 10, 1, app::eBGS_None, 100},
        {"a row of 0", 100, 0, 0, 0, 1, app::eBGS_None, 100},
        {"no quantity", 100, 0, 0, 5, 0, app::eBGS_ErrNum, 100},
        {"two gold keys at 8", 20, 0, 0, 5, 2, 0, 4},
        {"three gold keys at 8", 20, 0, 0, 5, 3, app::eBGS_NotEnougthYuanBao, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role r = role(c.yuanbao, c.vip);
        // The count before the purchase selects the price and is held against the cap.
        r.goldBuy = c.goldBuy;
        const int64_t gold = r.gold;
        devserver::ShopOutcome o = devserver::shopping(r, c.row, c.quantity, t, random);
        EXPECT_EQ(o.refusal, c.refusal);
        // Success is 0 in the outcome but eBGS_Success in the answer sent, so the two are compared
        // separately.
        EXPECT_EQ(code(o), c.refusal ? c.refusal : app::eBGS_Success);
        EXPECT_EQ(ids(o).back(), app::MSG_MS2C_SHOPPING_RE) << "the answer comes last";
        if (c.refusal)
            continue;
        EXPECT_EQ(r.yuanBao, c.yuanbaoAfter);
        if (c.row == 1) {
            EXPECT_EQ(r.gold, gold + 300000);
            EXPECT_EQ(r.goldBuy, c.goldBuy + 1);
        } else {
            EXPECT_EQ(r.items.at(81013), c.quantity);
        }
        const std::vector<engine::MsgId> sent = ids(o);
        EXPECT_NE(std::find(sent.begin(), sent.end(), app::MSG_MS2C_GET_NOTICE), sent.end());
        // The silver total is sent just before the answer, also when the purchase was keys.
        EXPECT_EQ(sent[sent.size() - 2], app::MSG_MS2C_ROLE_UPDATE_GOLD_NUM);
    }
}

TEST(ShopStateFile, TheVipStateIsKeptAndAnOlderFileLoadsWithNone) {
    testsupport::TempDir tmp;
    const std::string path = tmp.path() + "/state.json";
    std::string user;
    {
        devserver::Accounts a(path);
        ASSERT_EQ(a.registerAccount("vip", "pw"), engine::eLET_LoginNoError);
        int result = 0;
        // The password check yields the key that setRole and find take, which is not the account
        // name.
        user = *a.checkPassword("vip", "pw", result);
        Role r;
        r.created = true;
        r.shop.vipExp = 360;
        r.shop.packs = {1, 3};
        r.shop.doubleUsed = {105};
        r.shop.cardDays[101] = 30;
        a.setRole(user, r);
    }
    // The first Accounts is gone by now, so what this one knows comes from the file.
    devserver::Accounts again(path);
    const Role loaded = again.find(user)->role;
    EXPECT_EQ(loaded.shop.vipExp, 360);
    EXPECT_EQ(loaded.shop.packs, (std::set<int64_t>{1, 3}));
    EXPECT_EQ(loaded.shop.doubleUsed, (std::set<int64_t>{105}));
    EXPECT_EQ(loaded.shop.cardDays, (std::map<int64_t, int64_t>{{101, 30}}));
    // The sets become lists in ascending order, as std::set iterates.
    const mw::MS2C_VipInfo info = devserver::vipInfoOf(loaded);
    EXPECT_EQ(info.exp, 360);
    EXPECT_EQ(info.boughtPacks, (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(info.doubleBonusUsed, (std::vector<int64_t>{105}));

    // A file of an older server has no shop record.
    EXPECT_EQ(devserver::shopFrom(nlohmann::json::object()), devserver::ShopHoldings{});
    EXPECT_EQ(devserver::shopFrom(nlohmann::json()), devserver::ShopHoldings{});
}
