// The development server's smelting exchange shop: the shipped table against its rows, the draw on
// a fixed seed (at most one discount-1 good, keys 95 to 100 never, keys 1 and 2 the most frequent),
// the weighted pick's fall-backs and the mend for discount groups of only 1, the free refreshes'
// recovery and the order of charges (free, item, yuanbao), the purchase's prices and refusals, and
// the shop kept in the state file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/net/ItemMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/ItemRoutes.h"
#include "server/ItemStore.h"
#include "server/RonglianShop.h"
#include "support/EngineFixture.h"

namespace {

namespace mw = app::msgwire;
using devserver::Role;
// Every time in these tests is this moment plus some seconds, so the recovery of free refreshes
// never depends on the real clock.
constexpr int64_t kNow = 1'700'000'000;

// The engine sits behind a shared pointer, so copies of the returned function go on with one
// sequence instead of each starting it again. Both bounds can be drawn. Standard libraries may
// turn the same engine output into different numbers, so the tests check properties of a draw and
// not exact goods.
devserver::RandomBetween seeded(uint64_t seed) {
    auto random = std::make_shared<std::mt19937_64>(seed);
    return
        [random](int64_t least, int64_t most) { return std::uniform_int_distribution<int64_t>(least, most)(*random); };
}

// Each push is turned into a received message to read its type. The order is kept, so a comparison
// with this list also checks the order of sending.
std::vector<engine::MsgId> ids(const devserver::ShopOutcome& o) {
    std::vector<engine::MsgId> v;
    for (const engine::CSendMsg& m : o.pushes)
        v.push_back(engine::CRecvMsg::fromSend(m).GetType());
    return v;
}

// The reply is expected as the last push, after the pushes for charges and gains, and there must
// be at least one push. A body that does not read whole fails the test but does not stop it, so
// later checks on the returned reply may fail as well.
template <typename Reply> Reply last(const devserver::ShopOutcome& o) {
    engine::CRecvMsg m = engine::CRecvMsg::fromSend(o.pushes.back());
    Reply r;
    EXPECT_TRUE(mw::readWhole(m, r));
    return r;
}

const devserver::RonglianTables& shipped() {
    return devserver::shippedRonglianTables();
}

// The amounts in role() are picked for the charges below: 100 yuanbao pay for a refresh at 20 but
// not for a good at 200, and 5000 smelting value covers 800 but not 10,000.
class RonglianRules : public ::testing::Test {
protected:
    void SetUp() override { app::loadCatalogues(); }
    static Role role() {
        Role r;
        r.created = true;
        r.yuanBao = 100;
        r.ronglianzhi = 5000;
        return r;
    }
    // The member has the name of the engine namespace. Tests can still write engine::MsgId,
    // because a name before :: is looked up only among namespaces and types.
    std::mt19937_64 engine{5};
};

} // namespace

TEST(RonglianServerTable, TheShippedRowsGroupsAndConstants) {
    const devserver::RonglianTables& t = shipped();
    EXPECT_EQ(t.goodsPerDraw, 8);
    EXPECT_EQ(t.rushYuanbao, 20);
    EXPECT_EQ(t.rushItem, 10012);
    // With 102 distinct whole keys, the first being 1 and the last 102, no key between them can be
    // missing.
    ASSERT_EQ(t.goods.size(), 102u);
    EXPECT_EQ(t.goods.begin()->first, 1);
    EXPECT_EQ(t.goods.rbegin()->first, 102);
    const int64_t sv = app::eDT_SmeltValue, yb = app::eDT_YuanBao;
    struct Case {
        int64_t key, currency, price;
    };
    for (const Case& c : {Case{1, sv, 1000}, Case{2, sv, 4000}, Case{5, sv, 10000}, Case{6, yb, 20}, Case{8, yb, 100},
                          Case{11, sv, 20000}, Case{18, yb, 8}, Case{36, yb, 2}, Case{54, sv, 25000}, Case{70, yb, 200},
                          Case{74, sv, 5000}, Case{82, sv, 25000}, Case{94, yb, 250}, Case{97, sv, 30000},
                          Case{100, yb, 300}, Case{102, yb, 50}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(t.goods.at(c.key).currency, c.currency);
        EXPECT_EQ(t.goods.at(c.key).price, c.price);
        // A good's package number equals its key. The draw test further down uses this to tag each
        // package entry with the key of its good.
        EXPECT_EQ(t.goods.at(c.key).package, c.key);
    }
    ASSERT_EQ(t.output.size(), 11u);
    // The odds add up to 100, so each figure is also the group's chance in per cent. If the pick
    // within a group is even, each of the first group's two places has 7.5 in 100, while a value
    // with three of eighteen places at odds 20 has about 3.3.
    const std::vector<int64_t> odds = {15, 10, 20, 10, 5, 5, 10, 10, 3, 2, 10};
    const std::vector<size_t> sizes = {2, 18, 18, 18, 6, 2, 3, 16, 4, 3, 24};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(t.output[i].odds, odds[i]) << i;
        EXPECT_EQ(t.output[i].values.size(), sizes[i]) << i;
    }
    // A value may stand several times in a group and must stay repeated when read. Folding the
    // repeats would change how often the good comes up.
    EXPECT_EQ(std::count(t.output[2].values.begin(), t.output[2].values.end(), 33), 3);
    EXPECT_EQ(std::count(t.output[2].values.begin(), t.output[2].values.end(), 45), 1);
    ASSERT_EQ(t.discounts.size(), 4u);
    EXPECT_EQ(t.discounts[0].odds, 5);
    EXPECT_EQ(t.discounts[0].values, std::vector<int64_t>{1});
    EXPECT_EQ(t.discounts[3].values, std::vector<int64_t>{10});
    EXPECT_EQ(t.packages.size(), 102u) << "every good's package drops one entry, checked when read";
    // And the gain writer grants each of them.
    app::loadCatalogues();
    for (const auto& [key, entry] : t.packages) {
        SCOPED_TRACE(key);
        // A new capture and a new role for each package keep one grant's warnings and holdings out
        // of the next check.
        engine::LogCapture log(engine::LogLevel::Warn);
        Role r;
        r.created = true;
        r.equCaps = 50;
        std::mt19937_64 random(1);
        std::vector<engine::CSendMsg> out;
        devserver::grantAndNotify(r, {entry}, random, out);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        EXPECT_GE(out.size(), 2u) << "the grant's push and its notice";
    }
}

TEST(RonglianServerTable, APackageNamingNothingTheTablesHoldIsRefusedWhenRead) {
    testsupport::TempDir tmp;
    // The first folder holds the client's shipped tables and the temporary one just this file,
    // whose single entry names an id, 999, that the tables lack. The error has to name the file at
    // fault.
    std::ofstream(tmp.path() + "/RonglianPackages.json")
        << R"([{"id": 1, "obj_type": 5, "obj_id": 999, "obj_lv": 0, "obj_num": 1}])";
    std::string error;
    EXPECT_FALSE(
        devserver::readRonglianTables(std::string(CLIENT_APP_SOURCES) + "/../bundle/src/public", tmp.path(), error));
    EXPECT_NE(error.find("RonglianPackages.json"), std::string::npos) << error;
}

TEST(RonglianDraw, OnAFixedSeedOneDiscountOneAtMostNoKeyOutsideTheGroupsAndKeysOneAndTwoLikeliest) {
    // The shared tables are returned by const reference, so the test changes a copy.
    devserver::RonglianTables t = shipped();
    // Tag each good's package entry with its key, so the draw's goods name their keys.
    for (auto& [key, e] : t.packages)
        e = {app::eDT_Item, key, 0, 1};
    const devserver::RandomBetween random = seeded(11);
    std::map<int64_t, int> seen;
    int drawsWithoutOne = 0;
    // The 3000 draws give 24,000 goods, enough to compare how often single keys come up.
    for (int n = 0; n < 3000; ++n) {
        const auto shop = devserver::drawRonglianShop(t, random);
        ASSERT_EQ(shop.size(), 8u);
        int ones = 0;
        for (const mw::RonglianGoodsWire& g : shop) {
            ++seen[g.id];
            ones += g.discount == 1;
            EXPECT_TRUE(g.discount == 1 || g.discount == 5 || g.discount == 8 || g.discount == 10);
            // The good carries the full table price, with the discount in its own field. The
            // reduction is worked out at the purchase.
            EXPECT_EQ(g.pricetype, t.goods.at(g.id).currency);
            EXPECT_EQ(g.price, t.goods.at(g.id).price);
        }
        EXPECT_LE(ones, 1);
        drawsWithoutOne += ones == 0;
    }
    // Some draws must have no good at discount 1. Otherwise a shop that always placed exactly one
    // would pass the limit above.
    EXPECT_GT(drawsWithoutOne, 0);
    for (int64_t k = 95; k <= 100; ++k)
        EXPECT_EQ(seen.count(k), 0u) << k;
    // This ends as the highest count among the keys above 2, which keys 1 and 2 must each beat.
    int most = 0;
    for (const auto& [k, n] : seen)
        if (k > 2)
            most = std::max(most, n);
    // Indexing the map adds a key that was never drawn with a count of 0, so a missing key fails
    // the comparison instead of throwing.
    EXPECT_GT(seen[1], most);
    EXPECT_GT(seen[2], most);
}

TEST(RonglianDraw, TheFallBacksAndDiscountGroupsOfOnlyOne) {
    const devserver::RandomBetween random = seeded(3);
    // The second argument is what comes back when no group has weight or there are no groups: 0 in
    // the calls for goods, 10 in those for discounts.
    EXPECT_EQ(devserver::ronglianPick({{0, {1, 2}}, {0, {3}}}, 0, random), 0) << "goods without weight";
    EXPECT_EQ(devserver::ronglianPick({{0, {1}}}, 10, random), 10) << "discounts without weight";
    EXPECT_EQ(devserver::ronglianPick({}, 10, random), 10);
    devserver::RonglianTables t = shipped();
    // The group holding 5 has no weight, so 1 is the only discount that can be drawn, yet a shop
    // may show it once. The first good takes it and the other seven get 10.
    t.discounts = {{5, {1}}, {0, {5}}};
    const auto shop = devserver::drawRonglianShop(t, random); // would draw for ever unmended
    ASSERT_EQ(shop.size(), 8u);
    EXPECT_EQ(shop[0].discount, 1);
    for (size_t i = 1; i < shop.size(); ++i)
        EXPECT_EQ(shop[i].discount, 10) << i;
}

TEST_F(RonglianRules, FreeRefreshesRecoverUpToTheCapAndARefreshTakesFreeThenItemThenYuanbao) {
    const devserver::RonglianTables& t = shipped();
    const devserver::RandomBetween random = seeded(1);
    Role r = role();
    // A single refresh item makes each means of payment run out in turn: two free refreshes, then
    // the item, then yuanbao.
    devserver::giveItems(r, 10012, 1);
    mw::RonglianShopState s = devserver::openRonglianShop(r, 2, kNow, t, random);
    EXPECT_EQ(s.freetimes, 2) << "the first open stands at the cap";
    EXPECT_EQ(s.goods.size(), 8u);
    // The goods are copied for the comparison below, since opening the shop again must not draw
    // new ones.
    const auto firstGoods = s.goods;
    EXPECT_EQ(devserver::openRonglianShop(r, 2, kNow + 50, t, random).goods, firstGoods) << "the same shop";
    EXPECT_TRUE(devserver::freeRefreshesFull(r, 2, kNow));

    devserver::ShopOutcome o = devserver::rushRonglianShop(r, 2, kNow + 100, t, random);
    auto rep = last<mw::MS2C_RushRonglianShop>(o);
    EXPECT_EQ(rep.result, app::eXGS_RushRl_Succed);
    EXPECT_EQ(rep.state.freetimes, 1);
    EXPECT_EQ(rep.state.freetime, kNow + 100) << "spending at the cap starts the recovery";
    EXPECT_EQ(ids(o), std::vector<engine::MsgId>{app::MSG_MS2C_RUSH_RONGLIAN_SHOP});
    // The answer is worked out for the time passed in. Asking about 7200 s later stores nothing,
    // as the next refresh, at kNow + 200, still finds just one free one to spend.
    EXPECT_FALSE(devserver::freeRefreshesFull(r, 2, kNow + 100));
    EXPECT_TRUE(devserver::freeRefreshesFull(r, 2, kNow + 100 + 7200));

    o = devserver::rushRonglianShop(r, 2, kNow + 200, t, random); // the last free one
    EXPECT_EQ(last<mw::MS2C_RushRonglianShop>(o).state.freetimes, 0);
    o = devserver::rushRonglianShop(r, 2, kNow + 300, t, random); // the item
    EXPECT_EQ(devserver::heldItems(r, 10012), 0);
    // The charge is pushed before the reply, so the client's holdings are already right when the
    // new goods arrive.
    EXPECT_EQ(ids(o), (std::vector<engine::MsgId>{app::MSG_MS2C_ITEMS_DEL, app::MSG_MS2C_RUSH_RONGLIAN_SHOP}));
    o = devserver::rushRonglianShop(r, 2, kNow + 400, t, random); // 20 yuanbao
    EXPECT_EQ(r.yuanBao, 80);
    EXPECT_EQ(ids(o),
              (std::vector<engine::MsgId>{app::MSG_MS2C_ROLE_UPDATA_YUANBAO, app::MSG_MS2C_RUSH_RONGLIAN_SHOP}));
    // One yuanbao below the price of 20. The refusal has to stand both in the outcome and in the
    // reply that is sent.
    r.yuanBao = 19;
    o = devserver::rushRonglianShop(r, 2, kNow + 500, t, random);
    EXPECT_EQ(o.refusal, app::eXGS_RushRl_NoYuanbao);
    EXPECT_EQ(last<mw::MS2C_RushRonglianShop>(o).result, app::eXGS_RushRl_NoYuanbao);

    // One recovers 7200 s after the stamp, a second 7200 s later; never above the cap.
    s = devserver::openRonglianShop(r, 2, kNow + 100 + 7200, t, random);
    EXPECT_EQ(s.freetimes, 1);
    // The stamp moves on by one whole period to kNow + 7300. The second free refresh, spent at
    // kNow + 200, did not restart the recovery from kNow + 100.
    EXPECT_EQ(s.freetime, kNow + 100 + 7200);
    s = devserver::openRonglianShop(r, 2, kNow + 100 + 10 * 7200, t, random);
    EXPECT_EQ(s.freetimes, 2);
}

TEST_F(RonglianRules, APurchaseChargesTheDiscountedPriceGivesTheGoodAndTakesItOffTheList) {
    Role r = role();
    // The shop is filled by hand and marked as drawn, so the purchase works on these four goods
    // and not on random ones.
    r.welfare.ronglian.drawn = true;
    r.welfare.ronglian.freetimes = 1;
    r.welfare.ronglian.freetime = kNow;
    // In each row the last three values are the currency, the full price and the discount in
    // tenths. The price is rounded up, so 15 at discount 1 costs 2 and not 1.
    r.welfare.ronglian.goods = {
        {app::eDT_Item, 10012, 0, 2, app::eDT_YuanBao, 15, 1},        // ceil(1.5) = 2 yuanbao
        {app::eDT_Item, 10001, 0, 1, app::eDT_SmeltValue, 1000, 8},   // 800 smelting value
        {app::eDT_Item, 10001, 0, 1, app::eDT_SmeltValue, 10000, 10}, // more than is held
        {app::eDT_Item, 10001, 0, 1, app::eDT_YuanBao, 200, 10},      // more than is held
    };
    struct Case {
        int64_t position, code;
    };
    // Positions are numbered from 1. With four goods 0, 5 and 9 find nothing, while 3 and 4 exist
    // but cost more than the role holds.
    for (const Case& c :
         {Case{0, app::eXGS_FindItem_error}, Case{5, app::eXGS_FindItem_error}, Case{9, app::eXGS_FindItem_error},
          Case{3, app::eXGS_Buy_No_SmeltValue}, Case{4, app::eXGS_YuanBaoBuzu}}) {
        SCOPED_TRACE(c.position);
        // Each refusal runs on its own copy, so the purchases after the loop start from the
        // untouched role.
        Role copy = r;
        devserver::ShopOutcome o = devserver::buyRonglianGood(copy, c.position, 2, kNow, engine);
        EXPECT_EQ(o.refusal, c.code);
        auto rep = last<mw::MS2C_BuyRonglianItem>(o);
        EXPECT_EQ(rep.result, c.code);
        // A refusal carries the count of free refreshes too, so the client can trust the field
        // whatever the result.
        EXPECT_EQ(rep.freetimes, 1);
    }
    devserver::ShopOutcome o = devserver::buyRonglianGood(r, 1, 2, kNow, engine);
    EXPECT_EQ(o.refusal, 0);
    EXPECT_EQ(r.yuanBao, 98);
    EXPECT_EQ(devserver::heldItems(r, 10012), 2);
    EXPECT_EQ(ids(o), (std::vector<engine::MsgId>{app::MSG_MS2C_ROLE_UPDATA_YUANBAO, app::MSG_MS2C_ITEMS_ADD,
                                                  app::MSG_MS2C_GET_NOTICE, app::MSG_MS2C_BUY_RONGLIANSHOP_ITEM}));
    EXPECT_EQ(last<mw::MS2C_BuyRonglianItem>(o).result, app::eXGS_BuyItem_Succed);
    ASSERT_EQ(r.welfare.ronglian.goods.size(), 3u);
    // The bought good is taken off the list and the others move up, so the same position 1 now
    // buys the good at 800 smelting value: 5000 - 800 = 4200.
    o = devserver::buyRonglianGood(r, 1, 2, kNow, engine); // the former second good
    EXPECT_EQ(r.ronglianzhi, 4200);
    EXPECT_EQ(ids(o).front(), app::MSG_MS2C_ROLE_UPDATA_SMELT_VALUE) << "the charge before the reply";
}

TEST(RonglianStateFile, TheShopIsKeptAndAnOlderFileLoadsWithoutOne) {
    testsupport::TempDir tmp;
    const std::string path = tmp.path() + "/state.json";
    Role r;
    r.created = true;
    // The values differ from the defaults and the two goods differ from each other, so a field
    // that is lost or swapped on the way through the file shows in the comparison.
    r.welfare.ronglian = {true, 1, kNow, {{5, 10012, 0, 2, 7, 15, 1}, {3, 10011, 1, 1, 16, 1000, 8}}};
    std::string user;
    {
        // The first store goes out of scope before the second opens the same path, so what the
        // second one holds was read from the file.
        devserver::Accounts a(path);
        ASSERT_EQ(a.registerAccount("cao", "pw-Secret-1"), 0);
        int result = 0;
        user = a.checkPassword("cao", "pw-Secret-1", result).value_or("");
        ASSERT_TRUE(a.setRole(user, r));
    }
    devserver::Accounts again(path);
    EXPECT_EQ(again.find(user)->role.welfare.ronglian, r.welfare.ronglian);
    // Welfare data without any shop entry must give default holdings, so a state file written
    // before the shop existed still loads.
    EXPECT_EQ(devserver::welfareFrom(nlohmann::json{{"supplyDay", 3}}).ronglian, devserver::RonglianHoldings{});
}
