// The tables only the game server loads: the monster and fate tables parse, every row carries its
// key, and every monster is built on a hero template the client knows; every id the campaign,
// PvP-reward and maze tables name has its client row.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/public/EquipmentConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/itemsCfg.h"
#include "build_paths.h"
#include "tests/app/public_tables/SharedTablesFixture.h"
#include "tests/server/ServerTablesFixture.h"

namespace {
// The first two tests parse the server's JSON files directly, so they check the files as written
// and not what a loader made of them. Hero lookups still go through the client's tables that the
// base class provides.
class ServerTables : public tabletest::ShippedTables {
protected:
    // Parsing runs with exceptions off, so an unreadable or malformed file gives a discarded
    // value. That value is not an array, and the caller's ASSERT on is_array() is what reports it.
    static nlohmann::json read(const std::string& name) {
        std::ifstream in(std::string(CLIENT_TEST_FIXTURES) + "/../../server/data/" + name + ".json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};
} // namespace

TEST_F(ServerTables, MonstersStandOnHeroTemplates) {
    const auto rows = read("MonsterConfig");
    ASSERT_TRUE(rows.is_array());
    EXPECT_GE(rows.size(), 100u);
    std::set<int> ids;
    for (const auto& r : rows) {
        // An ASSERT, because the next line converts the field to int and would throw on a string.
        ASSERT_TRUE(r["id"].is_number_integer()) << r.dump();
        const int id = r["id"];
        // insert() gives false in second when the id is already in the set, so a repeated key is
        // reported by number and the loop goes on.
        EXPECT_TRUE(ids.insert(id).second) << id;
        // Monster ids have exactly eight digits.
        EXPECT_TRUE(id >= 10000000 && id <= 99999999) << id;
        // Several monsters may share one hero template; the template only has to exist.
        EXPECT_NE(app::GetHeroTemplate(r["hero_id"].get<int>()), nullptr) << id;
        EXPECT_TRUE(r["name"].is_string()) << id;
        for (const char* f : {"hp", "atk", "pdef", "mdef"})
            EXPECT_TRUE(r[f].is_number_integer()) << id << f;
        // These four may be whole or fractional, unlike the four above, which must be stored as
        // integers.
        for (const char* f : {"hit", "miss", "crit", "crit_damage"})
            EXPECT_TRUE(r[f].is_number()) << id << f;
        EXPECT_TRUE(r["atk_type"] == "eHT_Physical" || r["atk_type"] == "eHT_Magic") << id;
    }
    // The row is found by id and not by position, so reordering the table does not break the spot
    // check.
    const auto dianwei = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r["id"] == 10000111; });
    // The iterator is dereferenced below, so the test must stop here if the row is gone.
    ASSERT_NE(dianwei, rows.end());
    EXPECT_EQ((*dianwei)["hero_id"], 100147);
    EXPECT_EQ((*dianwei)["name"], "典韦");
    EXPECT_EQ((*dianwei)["hp"], 6000);

    // The defaults are keyed by text, one number per key, unlike the monster rows with their
    // integer ids.
    const auto defaults = read("MonsterDefaults");
    ASSERT_TRUE(defaults.is_array());
    EXPECT_EQ(defaults.size(), 7u);
    for (const auto& d : defaults)
        EXPECT_TRUE(d["id"].is_string() && d["value"].is_number()) << d.dump();
}

TEST_F(ServerTables, FatesAreListedByHeroType) {
    const auto rows = read("tianMingConfig");
    ASSERT_TRUE(rows.is_array());
    std::set<int> types;
    for (const auto& r : rows) {
        ASSERT_TRUE(r["id"].is_number_integer()) << r.dump();
        types.insert(r["id"].get<int>());
        ASSERT_TRUE(r["fates"].is_array());
        for (const auto& f : r["fates"]) {
            EXPECT_TRUE(f["name"].is_string());
            EXPECT_TRUE(f["needHeros"].is_array() && !f["needHeros"].empty());
            for (const char* b : {"gongJi", "shengMing", "wuFang", "faFang", "mingZhong", "baoJi", "shanBi", "renXing",
                                  "baoJiShangHai"})
                EXPECT_TRUE(f[b].is_number()) << b;
        }
    }
    // The set must match exactly: a missing type fails, and so does a fifth.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(rows[0]["fates"][2]["name"], "群雄逐鹿");
    // JSON arrays compare element by element, so the four heroes must also stand in this order.
    EXPECT_EQ(rows[0]["fates"][2]["needHeros"], (nlohmann::json{20, 10, 54, 65}));
    EXPECT_DOUBLE_EQ(rows[0]["fates"][2]["shengMing"].get<double>(), 0.13);
}

// Every item, equipment and hero the campaign, PvP-reward and maze tables name, and every one their
// draws can give, has its row in the client's tables, so that a reward the server hands out shows
// with a name and an icon. (The campaigns' level keys name the game server's own level rows.)
TEST_F(ServerTables, EveryIdTheCampaignRewardAndMazeTablesNameHasItsClientRow) {
    // This test uses the tables as the server's loader holds them, not the raw files.
    const devserver::ServerTables& server = servertest::shippedServerTables();
    std::set<int64_t> items, equipment, heroes;
    for (const auto& [id, boss] : server.campaigns.BossCampaignList())
        for (const devserver::BossRankReward& tier : boss.rank_reward) {
            items.insert(tier.win_item_id);
            items.insert(tier.lose_item_id);
        }
    // Pointers to the three line lists let one loop serve all of them.
    for (const auto* lines : {&server.pvp.encounterPvpLines(), &server.pvp.arenaLines(), &server.pvp.cityWarLines()})
        for (const devserver::RewardDrawLine& line : *lines)
            for (int64_t id : line.ids) {
                // The type of a line decides which client table its ids belong to; lines of other
                // types are passed over.
                if (line.obj_type == app::eDT_Item)
                    items.insert(id);
                else if (line.obj_type == app::eDT_EquipPiece)
                    equipment.insert(id);
                else if (line.obj_type == app::eDT_CardPiece)
                    heroes.insert(id);
            }
    for (const devserver::MazeTables* module :
         std::initializer_list<const devserver::MazeTables*>{&server.mazes, &server.guildMazes})
        for (const auto& [id, maze] : module->mazes())
            items.insert(maze.enterItems.begin(), maze.enterItems.end());
    // The sets hold distinct ids. The counts here and the sample below also prove that the loops
    // gathered something, since the row checks would pass on empty sets.
    EXPECT_EQ(equipment.size(), 20u);
    EXPECT_EQ(heroes.size(), 2u + 13u + 20u);
    for (int64_t id : {10015, 90021, 90031, 90041, 60001, 60101, 40001, 40008, 81013, 10005})
        EXPECT_TRUE(items.count(id)) << id;
    for (int64_t id : items) {
        // An ASSERT, as the name is read through the pointer next.
        const app::ItemRow* row = app::GetItemCfg(int(id));
        ASSERT_NE(row, nullptr) << "item " << id;
        EXPECT_FALSE(row->name.empty()) << id;
    }
    for (int64_t id : equipment) {
        const app::EquipRow* row = app::GetEquipTemplate(int(id));
        ASSERT_NE(row, nullptr) << "equipment " << id;
        // An id drawn as an equipment piece must lead to the fragment's row, not to that of the
        // whole equipment.
        EXPECT_TRUE(row->name.ends_with("碎片")) << id << " is a fragment row";
    }
    // Nothing is dereferenced here, so EXPECT lists every missing hero in one run.
    for (int64_t id : heroes)
        EXPECT_NE(app::GetHeroTemplate(int(id)), nullptr) << "hero " << id;
}
