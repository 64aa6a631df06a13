// The limited-purchase tables as shipped: the given goods, every key's stock roll, the discount
// classes, the must-have groups, the empty random goods and the accessors' answers for a key
// without a row.
#include "SharedTablesFixture.h"

#include <set>

#include "app/public/XianGouSaleConfig.h"
#include "app/public/global_def.h"
#include "app/public/itemsCfg.h"

using tabletest::ShippedTables;

namespace {
// Compares the shipped sale rows, discount classes and groups with values written out by hand,
// then checks the links between them: each row's icon and package must name an item row, and its
// sale type a discount class. The key ties the parts together, from the rows and stock lists to
// the groups and accessors. The last case fixes what callers get for a key outside the table.
class XianGouTables : public ShippedTables {};
} // namespace

TEST_F(XianGouTables, TheGivenRecruitTokensAndEveryRowInItsForm) {
    struct Case {
        int key;
        const char* name;
        int price, saleType;
        const char* subscription;
        int item;
    };
    const Case cases[] = {
        {1, "招募令-魏", 110, 1, "随机获得一个蓝色魏国名将", 30001},
        {2, "招募令-蜀", 110, 1, "随机获得一个蓝色蜀国名将", 30002},
        {3, "招募令-吴", 110, 1, "随机获得一个蓝色吴国名将", 30003},
        {4, "招募令-群", 110, 1, "随机获得一个蓝色群雄名将", 30004},
        {5, "招募令-魏", 1100, 3, "随机获得一个紫色魏国名将", 30005},
        {6, "招募令-蜀", 1100, 3, "随机获得一个紫色蜀国名将", 30006},
        {7, "招募令-吴", 1100, 3, "随机获得一个紫色吴国名将", 30007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const app::XianGouRow* row = app::GetXianGouRow(c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->price, c.price);
        EXPECT_EQ(row->saleType, c.saleType);
        EXPECT_EQ(row->subscription, c.subscription);
        EXPECT_EQ(row->package, (std::vector<app::XianGouEntry>{{app::eDT_Item, c.item, 0, 1}}));
    }
    // Map keys are unique integers, so 74 entries running from 1 to 74 can have no gap; the three
    // checks prove it only together.
    ASSERT_EQ(app::XianGouConfig().size(), 74u);
    EXPECT_EQ(app::XianGouConfig().begin()->first, 1);
    EXPECT_EQ(app::XianGouConfig().rbegin()->first, 74) << "keys 1 to 74 without gaps";
    for (const auto& [key, row] : app::XianGouConfig()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(row.type_, 0);
        EXPECT_EQ(row.itemTypeForIcon, app::eDT_Item);
        EXPECT_NE(app::GetItemCfg(row.itemIDForIcon), nullptr) << "the icon names an item row";
        // Fatal, because the lines below index package[0].
        ASSERT_EQ(row.package.size(), 1u);
        EXPECT_EQ(row.package[0].obj_id, row.itemIDForIcon);
        EXPECT_NE(app::GetItemCfg(row.package[0].obj_id), nullptr);
        EXPECT_GT(row.price, 0);
        EXPECT_EQ(app::salezhekouConfig().count(row.saleType), 1u);
        EXPECT_FALSE(row.name.empty());
    }
}

TEST_F(XianGouTables, EveryKeysStockRollAsGiven) {
    struct Case {
        std::vector<int> keys;
        std::vector<int> stock;
    };
    // Both ends are included: span(1, 4) gives 1, 2, 3, 4.
    auto span = [](int first, int last) {
        std::vector<int> v;
        for (int k = first; k <= last; ++k)
            v.push_back(k);
        return v;
    };
    std::vector<int> first = span(1, 4);
    for (int k : span(41, 68))
        first.push_back(k);
    for (int k : span(72, 74))
        first.push_back(k);
    const Case cases[] = {
        {first, {50, 70, 100}},
        {span(5, 9), {20, 30, 50}},
        {{10, 11, 12, 29}, {10, 20}},
        {{13, 17, 20, 23, 26}, {100, 200}},
        {{14, 18, 21, 24, 27}, {50, 100}},
        {{15, 16, 19, 22, 25, 28, 30, 31, 33, 34, 35, 38, 69, 70, 71}, {30, 50}},
        {{32, 36, 39, 40}, {20, 30}},
        {{37}, {10}},
    };
    // Collects the keys of all cases to show that the lists split the table without overlap: 35 +
    // 5 + 4 + 5 + 5 + 15 + 4 + 1 = 74. A key listed twice fails at the insert, a forgotten one at
    // the final size.
    std::set<int> seen;
    for (const Case& c : cases)
        for (int key : c.keys) {
            SCOPED_TRACE(key);
            ASSERT_NE(app::GetXianGouRow(key), nullptr);
            EXPECT_EQ(app::GetXianGouRow(key)->num_fun, c.stock);
            EXPECT_TRUE(seen.insert(key).second);
        }
    EXPECT_EQ(seen.size(), 74u) << "every key has its roll";
}

TEST_F(XianGouTables, DiscountClassesGroupsAndTheEmptyRandomGoods) {
    struct Case {
        int saleType;
        std::vector<std::pair<int, int>> options; // weight, discount
    };
    // Weights count against their own class's sum: in class 1 that is 1 + 5 + 5 + 5 = 16, so
    // discount 3 holds one part in 16, while in class 5 it holds one in 7.
    const Case cases[] = {
        {1, {{1, 3}, {5, 5}, {5, 6}, {5, 7}}}, {2, {{1, 3}, {5, 5}, {5, 6}, {5, 7}, {5, 8}}},
        {3, {{1, 5}, {5, 6}, {5, 8}}},         {4, {{1, 8}}},
        {5, {{1, 3}, {2, 4}, {4, 5}}},
    };
    ASSERT_EQ(app::salezhekouConfig().size(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saleType);
        const std::vector<app::SaleOption>& got = app::salezhekouConfig().at(c.saleType);
        // Fatal, since the loop indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.options.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Odds, c.options[i].first);
            EXPECT_EQ(got[i].sale, std::vector<int>{c.options[i].second});
        }
    }
    // Compared as nested lists, so the order of groups and of keys inside them counts, as in the
    // unsorted 19, 18, 20. Keys 17, 22, 25 and 41 to 71 belong to no group.
    const std::vector<std::vector<int>> groups = {
        {5, 6, 7, 8, 9, 29},      {1, 2, 3, 4}, {33, 34},     {35, 36, 37, 38, 39, 40}, {72, 73, 74},
        {19, 18, 20, 21, 23, 24}, {30, 31, 32}, {26, 27, 28}, {13, 14, 15, 16},         {10, 11, 12}};
    EXPECT_EQ(app::MustItemConfig(), groups);
    EXPECT_TRUE(app::RandItemConfig().empty());
    EXPECT_EQ(app::eDaysItemNumber, 10);
}

TEST_F(XianGouTables, TheAccessorsOfAKeyWithAndWithoutARow) {
    EXPECT_EQ(app::XianGou_Getprice(5), 1100);
    EXPECT_EQ(app::XianGou_GetsaleType(5), 3);
    EXPECT_EQ(app::XianGou_GetpitemIDForIcon(5), 30005);
    EXPECT_EQ(app::XianGou_GetitemTypeForIcon(5), app::eDT_Item);
    EXPECT_EQ(app::XianGou_Getpackage(5).size(), 1u);
    // 0 and 75 lie just outside the table on either side.
    for (int key : {0, 75, -1}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(app::GetXianGouRow(key), nullptr);
        // Shipped prices are all above 0 and the sale types run from 1 to 5, so 0 cannot be
        // mistaken for a row's own value in either accessor.
        EXPECT_EQ(app::XianGou_Getprice(key), 0);
        EXPECT_EQ(app::XianGou_GetsaleType(key), 0);
        EXPECT_EQ(app::XianGou_GetpitemIDForIcon(key), 0);
        // The icon type alone answers -1 instead of 0, so a caller cannot test every accessor
        // against the same value.
        EXPECT_EQ(app::XianGou_GetitemTypeForIcon(key), -1);
        EXPECT_TRUE(app::XianGou_Getpackage(key).empty());
    }
}
