// The monster and fate tables, which only the game server loads: they parse, every row carries its
// key, and every monster is built on a hero template the client knows.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/public/heroConfig.h"
#include "tests/app/public_tables/SharedTablesFixture.h"

namespace {
class ServerTables : public tabletest::ShippedTables {
protected:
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
        ASSERT_TRUE(r["id"].is_number_integer()) << r.dump();
        const int id = r["id"];
        EXPECT_TRUE(ids.insert(id).second) << id;
        EXPECT_TRUE(id >= 10000000 && id <= 99999999) << id;
        EXPECT_NE(app::GetHeroTemplate(r["hero_id"].get<int>()), nullptr) << id;
        EXPECT_TRUE(r["name"].is_string()) << id;
        for (const char* f : {"hp", "atk", "pdef", "mdef"})
            EXPECT_TRUE(r[f].is_number_integer()) << id << f;
        for (const char* f : {"hit", "miss", "crit", "crit_damage"})
            EXPECT_TRUE(r[f].is_number()) << id << f;
        EXPECT_TRUE(r["atk_type"] == "eHT_Physical" || r["atk_type"] == "eHT_Magic") << id;
    }
    const auto dianwei = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r["id"] == 10000111; });
    ASSERT_NE(dianwei, rows.end());
    EXPECT_EQ((*dianwei)["hero_id"], 100147);
    EXPECT_EQ((*dianwei)["name"], "典韦");
    EXPECT_EQ((*dianwei)["hp"], 6000);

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
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(rows[0]["fates"][2]["name"], "群雄逐鹿");
    EXPECT_EQ(rows[0]["fates"][2]["needHeros"], (nlohmann::json{20, 10, 54, 65}));
    EXPECT_DOUBLE_EQ(rows[0]["fates"][2]["shengMing"].get<double>(), 0.13);
}
