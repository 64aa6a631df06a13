// The smelting screen's small rules and wire: the field order of the smelt, split and buy
// requests against hand-written argument lists, the exchange shop's prices and countdown text,
// and the smelting-shop table as the client loads it.
#include "../public_tables/SharedTablesFixture.h"

#include "app/net/EquipMsgs.h"
#include "app/net/HeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/global_def.h"
#include "app/public/itemsCfg.h"
#include "app/public/shenmiShopCfg.h"
#include "app/views/gameWorld/ronglian/ronglian_pages.h"

namespace {

using Kind = app::SendArg::Kind;

// The arguments as kind-tagged texts: "i:8", "s:{guid}".
template <typename T> std::vector<std::string> argsOf(T fields) {
    std::vector<std::string> out;
    for (const app::SendArg& a : app::msgwire::toSendArgs(std::move(fields)))
        out.push_back(a.kind() == Kind::Integer  ? "i:" + std::to_string(a.integer())
                      : a.kind() == Kind::String ? "s:" + a.text()
                                                 : "?");
    return out;
}

class RonglianClientTable : public tabletest::ShippedTables {};

} // namespace

TEST(RonglianRequests, TheSmeltSplitAndBuyFieldsGoInTheirOrder) {
    EXPECT_EQ(argsOf(app::msgwire::C2MS_EquipSmelt{{"{A}", "{B}", "{C}"}}),
              (std::vector<std::string>{"i:3", "s:{A}", "s:{B}", "s:{C}"}));
    EXPECT_EQ(argsOf(app::msgwire::C2MS_PieceSplit{{"{H1}", "{H2}"}}),
              (std::vector<std::string>{"i:2", "s:{H1}", "s:{H2}"}));
    EXPECT_EQ(argsOf(app::msgwire::C2MS_BuyRonglianItem{5}), (std::vector<std::string>{"i:5"}));
    EXPECT_EQ(argsOf(app::msgwire::C2MS_HeroGuid{"{R}"}), (std::vector<std::string>{"s:{R}"}));
}

TEST(RonglianShopRules, PricesAndTheCountdownText) {
    struct Price {
        int64_t price, discount, shown;
    };
    for (const Price& p :
         {Price{15, 1, 2}, Price{1000, 8, 800}, Price{2, 1, 1}, Price{100, 10, 100}, Price{25, 5, 13}, Price{0, 8, 0},
          // the server's values at the edges of 64 bits: the product stops at the edge
          Price{INT64_MAX, 8, INT64_MAX / 10 + 1}, Price{INT64_MAX / 8 + 1, 8, INT64_MAX / 10 + 1},
          Price{INT64_MIN, 8, INT64_MIN / 10}, Price{INT64_MAX, -2, INT64_MIN / 10}})
        EXPECT_EQ(app::chongzhu_view::price(p.price, p.discount), p.shown) << p.price << " at " << p.discount;
    struct Time {
        int64_t seconds;
        const char* text;
    };
    for (const Time& t : {Time{7198, "01:59:58"}, Time{7080, "01:58:00"}, Time{3, "00:00:03"}, Time{0, "00:00:00"},
                          Time{-40, "00:00:00"}, Time{90000, "25:00:00"}, Time{360061, "100:01:01"}})
        EXPECT_EQ(app::chongzhu_view::gettime(t.seconds), t.text) << t.seconds;
}

TEST_F(RonglianClientTable, TheClientReadsTheRefreshConstantsAndTheRows) {
    EXPECT_EQ(app::shenmiShopCfg().rush_item_id, 10012);
    EXPECT_EQ(app::shenmiShopCfg().rush_yuanbao, 20);
    EXPECT_EQ(app::shenmiShopCfg().item_rush_num, 8);
    EXPECT_NE(app::GetItemCfg(app::shenmiShopCfg().rush_item_id), nullptr) << "the refresh item is an item";
    ASSERT_EQ(app::Rl_Shop_Item_list().size(), 102u);
    EXPECT_EQ(app::RlShop_Getjiage(36), 2);
    EXPECT_EQ(app::RlShop_Getjiageleixing(36), app::eDT_YuanBao);
    EXPECT_EQ(app::RlShop_Getjiageleixing(1), app::eDT_SmeltValue);
    EXPECT_EQ(app::RlShop_Getpackage(77), 77);
    EXPECT_EQ(app::RlShop_Getjiage(103), std::nullopt);
    int odds = 0;
    std::set<int> keys;
    for (const app::RlOutputGroup& g : app::Rl_output_OddConfig()) {
        odds += g.itemOdds;
        keys.insert(g.itemList.begin(), g.itemList.end());
    }
    EXPECT_EQ(odds, 100);
    EXPECT_EQ(app::Rl_output_OddConfig().size(), 11u);
    for (int k = 95; k <= 100; ++k)
        EXPECT_EQ(keys.count(k), 0u) << k;
    EXPECT_EQ(keys.size(), 96u);
    ASSERT_EQ(app::Rl_zhekou_OddConfig().size(), 4u);
    EXPECT_EQ(app::Rl_zhekou_OddConfig()[1].zhekouOdds, 15);
    EXPECT_EQ(app::Rl_zhekou_OddConfig()[1].zhekouList, std::vector<int>{5});
}
