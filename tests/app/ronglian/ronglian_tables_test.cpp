// The smelting screen's small rules and wire: the field order of the smelt, split and buy
// requests against hand-written argument lists, the exchange shop's prices and countdown text,
// and the smelting-shop table as the client loads it, against the rows it was written from.
#include "../public_tables/SharedTablesFixture.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/net/EquipMsgs.h"
#include "app/net/HeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/global_def.h"
#include "app/public/itemsCfg.h"
#include "app/public/shenmiShopCfg.h"
#include "app/views/gameWorld/ronglian/ronglian_pages.h"
#include "build_paths.h"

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

namespace {

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find(", ", from)) != std::string::npos; from = at + 2)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// A list cell of the rows' fixture, as sorted entries: numbers, "a to b" ranges, a run of numbers
// whose last says "three times", "twice" or "once", and a closing note in brackets.
std::vector<int> listOf(std::string text) {
    if (const size_t note = text.find(" ("); note != std::string::npos)
        text.resize(note);
    std::vector<int> out, run;
    for (std::string item : splitList(text)) {
        int times = 0;
        using Word = std::pair<std::string_view, int>;
        for (const auto& [word, n] : {Word{" three times", 3}, Word{" twice", 2}, Word{" once", 1}})
            if (item.size() > word.size() && item.ends_with(word)) {
                item.resize(item.size() - word.size());
                times = n;
            }
        if (const size_t to = item.find(" to "); to != std::string::npos) {
            for (int k = std::stoi(item.substr(0, to)); k <= std::stoi(item.substr(to + 4)); ++k)
                out.push_back(k);
            continue;
        }
        run.push_back(std::stoi(item));
        for (int t = 0; t < times; ++t)
            out.insert(out.end(), run.begin(), run.end());
        if (times > 0)
            run.clear();
    }
    out.insert(out.end(), run.begin(), run.end());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// The loaded table against the rows written from the table's own description
// (tests/fixtures/smelting_shop/rows.json): the constants, every good's currency and price in
// runs of keys (a run of three prices "four times over" repeats them), each good's package its
// key, and both draw groups' weights and entries in their order.
TEST_F(RonglianClientTable, TheTableHoldsTheGivenRows) {
    std::ifstream in(std::string(CLIENT_TEST_FIXTURES) + "/smelting_shop/rows.json");
    ASSERT_TRUE(in) << "the rows' fixture";
    const nlohmann::json rows = nlohmann::json::parse(in);

    // The constants the client loads, each against the fixture's figure; `one_zhe_num` (a count that
    // starts at 0) is no field of the client's table, so the client does not load it.
    std::map<std::string, std::string> constants;
    for (const nlohmann::json& r : rows["constants"])
        constants[r[0].get<std::string>()] = r[1].get<std::string>();
    EXPECT_EQ(constants.erase("`one_zhe_num`"), 1u) << "the fixture names the constant the client does not load";
    EXPECT_EQ(constants, (std::map<std::string, std::string>{
                             {"`item_rush_num`", std::to_string(app::shenmiShopCfg().item_rush_num)},
                             {"`rush_yuanbao`", std::to_string(app::shenmiShopCfg().rush_yuanbao)},
                             {"`rush_item_id`", std::to_string(app::shenmiShopCfg().rush_item_id)}}));

    int keysSeen = 0;
    for (const nlohmann::json& r : rows["goods"]) {
        const std::string keys = r[0], currency = r[1];
        SCOPED_TRACE(keys);
        const size_t dash = keys.find('-');
        const int first = std::stoi(keys.substr(0, dash)), last = std::stoi(keys.substr(dash + 1));
        std::string priceText = r[2];
        const size_t repeat = priceText.find(", four times over");
        if (repeat != std::string::npos)
            priceText.resize(repeat);
        std::vector<std::string> prices = splitList(priceText);
        if (repeat != std::string::npos) {
            const std::vector<std::string> three = prices;
            for (int t = 1; t < 4; ++t)
                prices.insert(prices.end(), three.begin(), three.end());
        }
        ASSERT_EQ(prices.size(), size_t(last - first + 1));
        const int kind = currency == "yuanbao" ? app::eDT_YuanBao : app::eDT_SmeltValue;
        for (int k = first; k <= last; ++k) {
            EXPECT_EQ(app::RlShop_Getjiageleixing(k), kind) << k;
            EXPECT_EQ(app::RlShop_Getjiage(k), std::stoi(prices[size_t(k - first)])) << k;
            EXPECT_EQ(app::RlShop_Getpackage(k), k) << k;
            ++keysSeen;
        }
    }
    EXPECT_EQ(keysSeen, 102);
    EXPECT_EQ(app::Rl_Shop_Item_list().size(), 102u);

    const auto& goods = app::Rl_output_OddConfig();
    ASSERT_EQ(goods.size(), rows["goods_groups"].size());
    for (size_t i = 0; i < goods.size(); ++i) {
        const nlohmann::json& r = rows["goods_groups"][i];
        SCOPED_TRACE(r[0].get<std::string>());
        EXPECT_EQ(goods[i].itemOdds, std::stoi(r[1].get<std::string>()));
        std::vector<int> held = goods[i].itemList;
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, listOf(r[2]));
    }
    const auto& discounts = app::Rl_zhekou_OddConfig();
    ASSERT_EQ(discounts.size(), rows["discount_groups"].size());
    for (size_t i = 0; i < discounts.size(); ++i) {
        const nlohmann::json& r = rows["discount_groups"][i];
        EXPECT_EQ(discounts[i].zhekouOdds, std::stoi(r[1].get<std::string>())) << i;
        EXPECT_EQ(discounts[i].zhekouList, listOf(r[2])) << i;
    }
}
