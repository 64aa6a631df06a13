// The item table as it ships: the given rows, a row for every id that the use rules, the other
// tables and the screens name, the use-rule marks on exactly the usable items, an icon row and a
// sheet frame for every icon; and a copy that breaks the use rules' invariant refused whole.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/public/SharedTableCheck.h"
#include "app/public/init.h"
#include "app/public/itemsCfg.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "tests/app/public_tables/SharedTablesFixture.h"

using namespace app;

namespace {

// Checks the item table in both directions against lists written out here: every id that must
// exist has a row, and the usable mark is on those items and on no others. It also follows each
// row's res_id through the icon table to a frame in the goods sheet on disk. The last test puts
// altered copies in place and expects each to be refused with its reason while the shipped rows
// stay in use. The hand-written list of usable items is the measure for several tests, so a new
// use rule has to be added there too.
class ItemTable : public tabletest::ShippedTables {};

// Both ends are included: span(81011, 81013) gives three ids. If first is above last, the set is
// empty.
std::set<int> span(int first, int last) {
    std::set<int> ids;
    for (int id = first; id <= last; ++id)
        ids.insert(id);
    return ids;
}

// The usable items, family by family as the use rules list them.
std::set<int> usableItems() {
    std::set<int> ids{10006, 10007};
    // The families hold 8, 7, 8, 6, 11, 9, 6 and 3 ids, which with the two above makes the 60
    // expected below. The gap between 81006 and 81011 is why the last range stands apart.
    for (const std::set<int>& family : {span(20001, 20008), span(30001, 30007), span(40001, 40008), span(50001, 50006),
                                        span(70001, 70011), span(80001, 80009), span(81001, 81006), span(81011, 81013)})
        ids.insert(family.begin(), family.end());
    return ids;
}

} // namespace

TEST_F(ItemTable, TheGivenRowsStandAsGiven) {
    struct Given {
        int id;
        const char* name;
        int quality, price, res_id;
    };
    // A res_id of 0 is a real icon number, here that of 10001, and must not be read as no icon.
    for (const Given& g :
         {Given{10001, "技能书", 2, 2000, 0}, Given{10002, "技能书", 3, 10000, 1}, Given{10003, "技能书", 4, 50000, 2},
          Given{10004, "神将令", 3, 0, 3}, Given{10005, "强攻号角", 3, 0, 4}, Given{10006, "招募令", 3, 0, 62}}) {
        SCOPED_TRACE(g.id);
        const ItemRow* row = GetItemCfg(g.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, g.name);
        EXPECT_EQ((std::array{row->quality, row->price, row->res_id}), (std::array{g.quality, g.price, g.res_id}));
    }
    // The goods table's icons fix these.
    struct Icon {
        int id, res_id;
    };
    for (const Icon& i : {Icon{90003, 81}, Icon{90001, 74}, Icon{81003, 75}, Icon{81013, 76}, Icon{81002, 88},
                          Icon{81012, 89}, Icon{81001, 85}, Icon{81011, 86}}) {
        SCOPED_TRACE(i.id);
        ASSERT_NE(GetItemCfg(i.id), nullptr);
        EXPECT_EQ(GetItemCfg(i.id)->res_id, i.res_id);
    }
    // 81001 to 81003 are chests and 81011 to 81013 the keys of the same metals, so the two ranges
    // run in step.
    for (const auto& [id, name] : std::map<int, const char*>{{81001, "铜宝箱"},
                                                             {81002, "银宝箱"},
                                                             {81003, "金宝箱"},
                                                             {81011, "铜钥匙"},
                                                             {81012, "银钥匙"},
                                                             {81013, "金钥匙"},
                                                             {90001, "觉醒丹"},
                                                             {90003, "升阶石"}})
        EXPECT_EQ(GetItemCfg(id)->name, name) << id;
}

TEST_F(ItemTable, EveryNamedIdHasARowInTheTwoLineForm) {
    std::set<int> named = usableItems();
    for (int id :
         {10001, 10002, 10003, 10004, 10005, 10010, 10011, 10012, 90001, 90002, 90003, 90011, 60001, 60012, 60101})
        named.insert(id);
    // These are also in usableItems, so adding them changes nothing as long as that list holds
    // them; they are named for a need of their own.
    const std::set<int> orders = span(30001, 30007); // the limited-purchase market's recruit orders
    named.insert(orders.begin(), orders.end());
    for (int id : named)
        EXPECT_NE(GetItemCfg(id), nullptr) << id;
    for (const auto& [id, row] : ItemsConfig()) {
        SCOPED_TRACE(id);
        // The description is two lines: what the item is for, then a fixed label followed by its
        // sources. Positions here are bytes, not characters.
        const size_t brk = row.info.find('\n');
        // Without a line break the position would be npos, and the arithmetic below would have no
        // meaning, so the test stops here.
        ASSERT_NE(brk, std::string::npos) << row.info;
        EXPECT_GT(brk, 0u) << "a line of what the item is for";
        EXPECT_EQ(row.info.compare(brk + 1, std::string("获得方式：").size(), "获得方式："), 0) << row.info;
        // The label is 15 bytes in UTF-8, so the text must go on past brk + 16.
        EXPECT_GT(row.info.size(), brk + 1 + std::string("获得方式：").size()) << "and its sources";
        EXPECT_GE(row.quality, 1);
        EXPECT_LE(row.quality, 5);
    }
    // 11005 is found by the display look-up only. That look-up also covers ordinary items and then
    // returns the very same row as GetItemCfg, so the pointers are equal.
    const ItemRow* soul = getItemDisplayConfig(11005);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->name, "将魂");
    EXPECT_EQ((std::array{soul->quality, soul->res_id, soul->price}), (std::array{4, 105, 0}));
    EXPECT_NE(soul->info.find("\n获得方式："), std::string::npos) << soul->info;
    EXPECT_FALSE(soul->use_fun);
    EXPECT_EQ(GetItemCfg(11005), nullptr) << "display-only ids are not items";
    EXPECT_EQ(getItemDisplayConfig(99999), nullptr);
    EXPECT_EQ(getItemDisplayConfig(10001), GetItemCfg(10001)) << "an item row wins";
}

TEST_F(ItemTable, ExactlyTheUsableItemsCarryTheUseMark) {
    // Three sources have to agree: the use rules in the code, the list written out here and the
    // marks in the table. Comparing whole sets shows a missing id and a surplus one alike.
    EXPECT_EQ(itemUseRules(), usableItems());
    EXPECT_EQ(usableItems().size(), 60u) << "the 53 rules and the limited market's seven recruit orders";
    std::set<int> marked;
    for (const auto& [id, row] : ItemsConfig())
        if (row.use_fun)
            marked.insert(id);
    EXPECT_EQ(marked, usableItems());
    // Display-only rows are not items and cannot be used, so none may carry the mark.
    for (const auto& [id, row] : SimilarItemDisplayConfig())
        EXPECT_FALSE(row.use_fun) << id;
    EXPECT_FALSE(GetItemCfg(eSTID_QuickPlay)->use_fun) << "the idle tokens cannot be used from the bag";
}

TEST_F(ItemTable, TheSpecialIdsNameTheirRows) {
    // The constants are the map's keys, so two constants with the same value would fall together
    // and the size would drop below 14.
    const std::map<int, int> ids = {
        {eSTID_SkillBook1, 10001},    {eSTID_SkillBook2, 10002},  {eSTID_SkillBook3, 10003},
        {eSTID_ShenJiangLing, 10004}, {eSTID_ClearBossCD, 10005}, {eSTID_ZhengJiLing, 10006},
        {eSTID_QiuXianLing, 10007},   {eSTID_QuickPlay, 10010},   {eSTID_BossPlay, 10011},
        {eSTID_Euip_SS, 90002},       {eSTID_Euip_US, 90003},     {eSTID_QinBi, 60001},
        {eSTID_CBT, 60012},           {eSTID_HJZC, 60101}};
    EXPECT_EQ(ids.size(), 14u) << "fourteen distinct ids";
    for (const auto& [constant, id] : ids) {
        EXPECT_EQ(constant, id);
        EXPECT_NE(GetItemCfg(constant), nullptr) << id;
    }
}

TEST_F(ItemTable, EveryIconHasItsRowAndItsFrameInTheGoodsSheet) {
    // The icon look-up below reads this table, so it has to be loaded first; it is reset at the
    // end.
    loadResIDConfig();
    std::ifstream in(std::string(CLIENT_BUNDLE_DIR) + "/res/icon/goods.json");
    const nlohmann::json sheet = nlohmann::json::parse(in);
    // The path is res_id to icon record, record to icon name, and name to a frame in the sheet. An
    // ASSERT inside the lambda leaves only the lambda, so one bad item does not hide the others
    // and the reset at the end is still reached.
    auto resolves = [&](int id, const ItemRow& row) {
        SCOPED_TRACE(id);
        const ResIDRecord* icon = ResIDConfig().getConfig_daoju(row.res_id);
        ASSERT_NE(icon, nullptr) << "res_id " << row.res_id;
        ASSERT_FALSE(icon->icon.empty());
        EXPECT_TRUE(sheet["frames"].contains(icon->icon)) << icon->icon;
    };
    for (const auto& [id, row] : ItemsConfig())
        resolves(id, row);
    for (const auto& [id, row] : SimilarItemDisplayConfig())
        resolves(id, row);
    resetResIDConfig();
}

namespace {
class UpdatedItemTable : public tabletest::UpdatedTables {};
} // namespace

// A copy that breaks the use rules' invariant is refused whole, logged with its reason, and the
// shipped copy is used; the check mode reports the refusal.
TEST_F(UpdatedItemTable, ACopyBreakingTheUseRulesIsRefusedForTheShippedOne) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* why;
    };
    // Returns a reference so that the cases change the row in place, and throws if the id is
    // absent, so a case cannot pass by changing nothing.
    auto row = [](nlohmann::json& rows, int id) -> nlohmann::json& {
        for (auto& r : rows)
            if (r["id"] == id)
                return r;
        throw std::runtime_error("no row " + std::to_string(id));
    };
    // The rule is broken from each side: a rule without a row, a rule without a mark, a mark
    // without a rule. The last case stores the number 1, which is refused although 10006 is
    // usable: the field is either true or absent.
    const std::vector<Case> cases = {
        {"a usable item's row missing",
         [](nlohmann::json& rows) {
             rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& r) { return r["id"] == 81013; }),
                        rows.end());
         },
         "item 81013 has a use rule but no row"},
        {"a usable item unmarked", [&](nlohmann::json& rows) { row(rows, 40003).erase("use_fun"); },
         "item 40003 has a use rule but no use_fun mark"},
        {"another item marked", [&](nlohmann::json& rows) { row(rows, 10010)["use_fun"] = true; },
         "item 10010 is marked use_fun but has no use rule"},
        {"a mark that is not true", [&](nlohmann::json& rows) { row(rows, 10006)["use_fun"] = 1; },
         "use_fun: expected true or no field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's fault from showing up in the next.
        nlohmann::json rows = shipped("ItemsConfig");
        c.change(rows);
        row(rows, 10001)["name"] = "改过的技能书"; // shows whether this copy was used
        replace("ItemsConfig", rows.dump());
        resetSharedTables();
        // The tables are loaded again during the check below, so the capture has to be open before
        // it for the refusal to be counted.
        engine::LogCapture log(engine::LogLevel::Error);
        std::ostringstream out;
        // The refusal is reported as a note and not as a failure, so the result is still 0.
        EXPECT_EQ(checkSharedTables(out), 0) << out.str();
        EXPECT_EQ(log.count(c.why), 1u) << c.why;
        EXPECT_EQ(log.count("; using the shipped copy"), 1u);
        EXPECT_NE(out.str().find("note: replacement refused, shipped copy in use: "), std::string::npos) << out.str();
        // The reason appears both in the log and in the check's own output.
        EXPECT_NE(out.str().find(c.why), std::string::npos) << out.str();
        ASSERT_NE(GetItemCfg(10001), nullptr);
        EXPECT_EQ(GetItemCfg(10001)->name, "技能书") << "the shipped copy, whole";
        // The rows that the cases remove or change are looked at every time, so a copy used in
        // part would be noticed as well.
        EXPECT_EQ(GetItemCfg(81013)->name, "金钥匙");
        EXPECT_TRUE(GetItemCfg(40003)->use_fun);
        EXPECT_FALSE(GetItemCfg(10010)->use_fun);
    }
}
