// The money tables and the VIP table as shipped: the given rows, the look-ups' edges, the
// silver and play prices, and the VIP level a cumulative recharge reaches.
#include "SharedTablesFixture.h"

#include <array>

#include "app/public/VipConfig.h"
#include "app/public/global_def.h"
#include "app/public/saleConfig.h"

using tabletest::ShippedTables;

namespace {
// Pins the shipped prices, goods and VIP levels, partly row by row and partly by the rule the rows
// follow. The tables depend on each other: a VIP row names its gift pack by id, and its daily
// silver purchases must not run past the end of the silver price table. The tests therefore walk
// the VIP table and look up the others from it. Nothing here changes a table, so the suite loads
// them once.
class EconomyTables : public ShippedTables {};
} // namespace

TEST_F(EconomyTables, TwelveRechargeProductsFrom101AndNoKeyOne) {
    struct Case {
        int key, type_, gem;
        double price;
        int ewai, daily;
        const char* name;
        const char* descrip;
    };
    // The two rows of type 1 give no gems at once but a daily amount; the rows of type 0 give gems
    // plus an extra of a tenth, with 58 giving 6.
    const Case cases[] = {
        {101, 1, 0, 36, 0, 100, "月卡", "30天内每天可领取100元宝"},
        {102, 1, 0, 72, 0, 200, "高级月卡", "30天内每天可领取200元宝"},
        {103, 0, 58, 0.1, 6, 0, "充值58元宝", "额外赠送6元宝"},
        {104, 0, 100, 1, 10, 0, "充值100元宝", "额外赠送10元宝"},
        {105, 0, 300, 36, 30, 0, "充值300元宝", "额外赠送30元宝"},
        {106, 0, 500, 60, 50, 0, "充值500元宝", "额外赠送50元宝"},
        {107, 0, 1000, 120, 100, 0, "充值1000元宝", "额外赠送100元宝"},
        {108, 0, 2000, 240, 200, 0, "充值2000元宝", "额外赠送200元宝"},
        {109, 0, 5000, 600, 500, 0, "充值5000元宝", "额外赠送500元宝"},
        {110, 0, 10000, 1200, 1000, 0, "充值10000元宝", "额外赠送1000元宝"},
        {111, 0, 20000, 2400, 2000, 0, "充值20000元宝", "额外赠送2000元宝"},
        {112, 0, 25000, 3000, 2500, 0, "充值25000元宝", "额外赠送2500元宝"},
    };
    EXPECT_EQ(app::saleConfig().size(), 12u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const app::RechargeRow* row = app::GetRechargeCfg(c.key);
        ASSERT_NE(row, nullptr);
        // Comparing arrays checks six whole-number fields in one expectation, with one icon shared
        // by all products. The price is a double and is compared apart.
        EXPECT_EQ((std::array{row->key, row->type_, row->gem, row->ewai, row->daily, row->icon}),
                  (std::array{c.key, c.type_, c.gem, c.ewai, c.daily, 11015}));
        EXPECT_DOUBLE_EQ(row->price, c.price);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->descrip, c.descrip);
    }
    // 100 and 113 are the neighbours of the first and last product; 0 and 1 make sure that keys do
    // not count from the start of the list.
    for (int key : {0, 1, 100, 113})
        EXPECT_EQ(app::GetRechargeCfg(key), nullptr) << key;
}

TEST_F(EconomyTables, AGiftPackForEveryVipLevelFromOne) {
    const app::GiftPackRow* one = app::GetGiftPack(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "VIP1 礼包");
    EXPECT_EQ((std::array{one->icon, one->price1, one->price2}), (std::array{70001, 18, 1430}));
    EXPECT_EQ(one->subscription, "点击图标查看礼包内容");
    // The order of the entries matters as well, since vectors compare element by element: the
    // silver comes first with id 0, then the items with their counts.
    EXPECT_EQ(one->package, (std::vector<app::SaleEntry>{{app::eDT_Gold, 0, 0, 300000},
                                                         {app::eDT_Item, 10010, 0, 3},
                                                         {app::eDT_Item, 90001, 0, 100},
                                                         {app::eDT_Item, 90002, 0, 100},
                                                         {app::eDT_Item, 81003, 0, 5},
                                                         {app::eDT_Item, 81013, 0, 5}}));
    struct Case {
        int pack, price1, price2, silver, firstItem, firstCount;
    };
    // Only the first two entries are compared here: entry 0 holds the silver amount, entry 1 the
    // first item with its count.
    for (const Case& c : {Case{2, 38, 1850, 1000000, 10010, 5}, Case{3, 68, 2900, 1500000, 10010, 10}}) {
        const app::GiftPackRow* p = app::GetGiftPack(c.pack);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((std::array{p->price1, p->price2, p->package.at(0).num, p->package.at(1).id, p->package.at(1).num}),
                  (std::array{c.price1, c.price2, c.silver, c.firstItem, c.firstCount}));
    }
    // Level 0 is skipped because it has no pack, as the look-up of pack 0 at the end confirms. For
    // the others the pack is reached through gift_id, and its icon and name must carry the level:
    // level 3 needs icon 70003.
    for (const auto& [level, row] : app::VipConfig()) {
        if (level < 1)
            continue;
        SCOPED_TRACE(level);
        const app::GiftPackRow* p = app::GetGiftPack(row.gift_id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->icon, 70000 + level);
        EXPECT_EQ(p->name, "VIP" + std::to_string(level) + " 礼包");
        EXPECT_FALSE(p->package.empty());
    }
    EXPECT_EQ(app::GetGiftPack(0), nullptr);
}

TEST_F(EconomyTables, NineGoodsAndTheRisingSilverPrice) {
    struct Case {
        int key, price, kind, id, count, icon;
        const char* name;
    };
    // The first row sells silver, so its id is 0 and the amount sits in the count; the other rows
    // sell one item each.
    const Case cases[] = {
        {1, 5, app::eDT_Gold, 0, 300000, 40113, "购买银两"}, {2, 5, app::eDT_Item, 90003, 1, 40081, "升阶石"},
        {3, 3, app::eDT_Item, 90001, 1, 40074, "觉醒丹"},    {4, 18, app::eDT_Item, 81003, 1, 40075, "金宝箱"},
        {5, 8, app::eDT_Item, 81013, 1, 40076, "金钥匙"},    {6, 8, app::eDT_Item, 81002, 1, 40088, "银宝箱"},
        {7, 3, app::eDT_Item, 81012, 1, 40089, "银钥匙"},    {8, 4, app::eDT_Item, 81001, 1, 40085, "铜宝箱"},
        {9, 1, app::eDT_Item, 81011, 1, 40086, "铜钥匙"},
    };
    EXPECT_EQ(app::ShopStorageCfg().size(), 9u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const app::ShopStorageRow* row = app::GetShopStorage(c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((std::array{row->price, row->obj.type_, row->obj.id, row->obj.num, row->icon}),
                  (std::array{c.price, c.kind, c.id, c.count, c.icon}));
        EXPECT_EQ(row->name, c.name);
    }
    EXPECT_EQ(app::GetShopStorage(10), nullptr);

    ASSERT_EQ(app::GoldPrice().size(), 33u);
    // The price rises by 5 with each purchase up to the 10th and then stays at 50: the 7th costs
    // 35, the 10th and the 33rd cost 50. There is no entry for a 34th.
    for (const auto& [n, price] : app::GoldPrice())
        EXPECT_EQ(price, n <= 10 ? 5 * n : 50) << n;
    EXPECT_EQ(app::GoldPrice().at(11), 50) << "the 11th purchase after 10";
    EXPECT_EQ(app::GoldPrice().count(34), 0u);
}

TEST_F(EconomyTables, SixServicePurchasesAtAHundredAndTheHornPrice) {
    const std::array<std::pair<const char*, int>, 6> rows = {{{"购买体力", 11003},
                                                              {"购买精力", 11002},
                                                              {"扩充背包", 11007},
                                                              {"购买仓库", 11008},
                                                              {"扩充装备上限", 11016},
                                                              {"好友上限", 11004}}};
    ASSERT_EQ(app::stoneConfig().size(), 6u);
    // Keys start at 1 and the expected rows at 0, hence key - 1.
    for (int key = 1; key <= 6; ++key) {
        const app::ServicePurchaseRow* row = app::GetGoodsCfg(key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, rows[key - 1].first);
        EXPECT_EQ(row->icon, rows[key - 1].second);
        EXPECT_EQ(row->price, 100);
    }
    EXPECT_EQ(app::GetGoodsCfg(7), nullptr);
    EXPECT_EQ(app::eChat_Laba_Cost_gold, 100);
}

TEST_F(EconomyTables, TheHigherVipLevelsRiseAndTheirTextsFollowTheirValues) {
    const auto& table = app::VipConfig();
    ASSERT_EQ(table.size(), 11u) << "levels 0 to 10";
    // Starting below zero lets the first level pass the strict comparison even with a threshold of
    // 0; after that equal thresholds fail.
    int last = -1;
    for (const auto& [level, row] : table) {
        SCOPED_TRACE(level);
        EXPECT_GT(row.recharge_amount, last);
        last = row.recharge_amount;
        EXPECT_EQ(row.gift_id, level);
        // Each permitted purchase needs a price, so the daily limit may not exceed the last key of
        // the price table.
        EXPECT_LE(row.every_day.buy_gold, 33) << "GoldPrice ends at 33";
        if (level < 4)
            continue;
        // The text states a tenth of the stored amount, so a threshold of 1000 must read as 100. A
        // change to the threshold or the daily boss purchases has to be made in the text too.
        const std::string head = "★累计充值" + std::to_string(row.recharge_amount / 10) + "元★\n";
        const std::string tail = "☆可扫荡BOSS\n☆可购买VIP" + std::to_string(level) + "特惠礼包\n";
        EXPECT_EQ(row.info.substr(0, head.size()), head);
        EXPECT_EQ(row.info.substr(row.info.size() - tail.size()), tail);
        EXPECT_NE(row.info.find("☆每日可购买" + std::to_string(row.every_day.buy_boss) + "次挑战BOSS\n"),
                  std::string::npos);
    }
    EXPECT_EQ(app::GetVipCfg(11), nullptr);
}

TEST_F(EconomyTables, TheVipLevelOfACumulativeRecharge) {
    // The end of the range is read from the table's last entry, so the cases for the top level
    // follow the data.
    const int highest = app::VipConfig().rbegin()->first;
    const int top = app::VipConfig().rbegin()->second.recharge_amount;
    struct Case {
        int64_t amount;
        int level;
    };
    // The amounts sit on both sides of each threshold: 99 is still level 1 and 100 is level 2. A
    // negative amount gives level 0, and anything beyond the top stays at the highest level. The
    // product is widened to 64 bits before multiplying, so it cannot overflow an int.
    for (const Case& c :
         {Case{-5, 0}, Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{99, 1}, Case{100, 2}, Case{299, 2}, Case{300, 3},
          Case{top - 1, highest - 1}, Case{top, highest}, Case{int64_t(top) * 50, highest}})
        EXPECT_EQ(app::GetVipLevel(c.amount), c.level) << c.amount;
}

TEST_F(EconomyTables, TheDaysPlayPrices) {
    struct Case {
        const std::map<int, int>& table;
        size_t entries;
        int (*price)(int);
    };
    // Each table is paired with the rule for its n-th price: a flat 50 for the arena, 20 * n for
    // the other two. The lambdas capture nothing, which lets them be stored as plain function
    // pointers.
    const Case cases[] = {
        {app::ArenaPlayPrice(), 15, [](int) { return 50; }},
        {app::BossPlayPrice(), 16, [](int n) { return 20 * n; }},
        {app::QuickPlayPrice(), 15, [](int n) { return 20 * n; }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.table.size(), c.entries);
        // With the size checked above, a first key of 1 rules out a table that starts at 0.
        EXPECT_EQ(c.table.begin()->first, 1);
        for (const auto& [n, price] : c.table)
            EXPECT_EQ(price, c.price(n)) << n;
    }
    // The last entries follow the rule as well: 16 * 20 = 320 and 15 * 20 = 300.
    EXPECT_EQ(app::BossPlayPrice().at(16), 320);
    EXPECT_EQ(app::QuickPlayPrice().at(15), 300);
}
