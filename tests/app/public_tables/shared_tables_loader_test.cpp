// The shared-table loader: enumerations, loading once, an update's replacement winning over the
// shipped copy, and a damaged replacement refused whole with a log line naming file and row.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>

#include "app/public/PeerageCfg.h"
#include "app/public/SkillConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "engine/base/Log.h"
#include "tests/app/public_tables/SharedTablesFixture.h"

using namespace app;
using tabletest::UpdatedTables;

TEST(SharedEnumerations, EachSeriesStartsAgainAtOne) {
    EXPECT_EQ(E_HP, 1);
    EXPECT_EQ(E_CRIT_DAMAGE, 12);
    EXPECT_EQ(E_SKILL_LV, 13);
    // Each of the three series begins at 1 again; one running count would carry on from the series
    // before it.
    EXPECT_EQ((std::array<int, 3>{IET_ARENA, IET_MAP_WAR, IET_QYFC}), (std::array{1, 2, 3}));
    EXPECT_EQ((std::array<int, 3>{RT_FC, RT_LV, RT_GOLD}), (std::array{1, 2, 3}));
    EXPECT_EQ(eHP_Define, 1);
    // One hour, and below it six hours: 6 x 3600 = 21600.
    EXPECT_EQ(HIRE_FREEZE_SEC, 3600);
    EXPECT_EQ(HIRE_REDUCE_SEC, 21600);
    EXPECT_EQ(eLET_LoginNoError, 0); // the login codes come with the native module
}

TEST_F(UpdatedTables, LoadsOnceSetsTheSkillSwitchAndASecondCallReadsNothing) {
    loadSharedTables();
    EXPECT_TRUE(ClientSkillConfig);
    // Skill -1 is a real row. The pointer is kept so that its address can be compared after the
    // second load.
    const SkillRow* attack = GetSkill(-1);
    ASSERT_NE(attack, nullptr);
    // Compared as a vector, so the order of loading counts as well as the names. The first entry
    // is a single string that covers four modules.
    const std::vector<std::string> order = {"msg_def, msg_c2s, msg_s2c, info_code",
                                            "TextConfig",
                                            "formationConfig",
                                            "heroConfig",
                                            "saleConfig",
                                            "VipConfig",
                                            "EquipmentConfig",
                                            "itemsCfg",
                                            "CarbonConfig",
                                            "MissionbaseConfig",
                                            "XianGouSaleConfig",
                                            "cardLvUpNeedExpConfig",
                                            "SkillConfig",
                                            "BuffConfig",
                                            "ArenaCfg",
                                            "PeerageCfg",
                                            "WarCfg",
                                            "qiandaoConfig",
                                            "guildConfig",
                                            "skillLvUpConfig",
                                            "qiyuConfig",
                                            "shenmiShopCfg",
                                            "LevelUpConfig",
                                            "CityCfg"};
    EXPECT_EQ(sharedTableModulesLoaded(), order);

    // A replacement that arrives later takes effect only in a new process.
    auto rows = shipped("PeerageCfg");
    rows[0]["name"] = "新标长";
    replace("PeerageCfg", rows.dump());
    // The second call must leave everything as it is: the old name stays although a valid
    // replacement now exists, the skill row keeps its address, and the module list does not grow
    // from 24 entries to 48.
    loadSharedTables();
    EXPECT_EQ(GetPeerageCfg(1)->name, "标长");
    EXPECT_EQ(GetSkill(-1), attack);
    EXPECT_EQ(sharedTableModulesLoaded().size(), order.size());
    EXPECT_TRUE(ClientSkillConfig);
}

TEST_F(UpdatedTables, AReplacementInTheUpdateFolderWins) {
    auto rows = shipped("PeerageCfg");
    rows[0]["name"] = "新标长";
    // A number is changed besides the text, so both kinds of field are seen to come from the
    // replacement.
    rows[0]["hp"] = 999;
    const std::string path = replace("PeerageCfg", rows.dump());
    loadSharedTables();
    ASSERT_NE(GetPeerageCfg(1), nullptr);
    EXPECT_EQ(GetPeerageCfg(1)->name, "新标长");
    EXPECT_EQ(GetPeerageCfg(1)->hp, 999);
    // The replacement carries all the shipped rows, so a row that was not edited reads as before.
    EXPECT_EQ(GetPeerageCfg(51)->name, "皇帝");
    bool noted = false;
    // A note whose refused text is empty stands for a replacement that was accepted; its file must
    // be the path just written.
    for (const auto& note : tables::tableLoadNotes())
        if (note.table == "PeerageCfg")
            noted = note.file == path && note.refused.empty();
    EXPECT_TRUE(noted);
    EXPECT_EQ(GetHeroTemplate(100002)->name, "貂蝉"); // the other tables stay the shipped ones
}

// Each damage starts from a replacement whose first row was renamed, so a half-applied file would
// show the new name.
TEST_F(UpdatedTables, ADamagedReplacementIsRefusedWholeAndTheShippedCopyIsUsed) {
    struct Case {
        const char* what;
        // Takes the rows by value, so each damage works on its own copy. It returns text and not
        // JSON, because a cut-off or empty file cannot be expressed as a JSON value.
        std::function<std::string(nlohmann::json)> damage;
        const char* logged; // besides the file's path
    };
    // In the messages, row counts from 1 and id is what the row itself holds: rows[50] is row 51
    // with id 51. Where no id can be read the message shows a question mark.
    const Case cases[] = {
        {"not JSON", [](nlohmann::json rows) { return rows.dump().substr(0, 200); }, "not JSON"},
        {"empty", [](nlohmann::json) { return std::string(); }, "not JSON"},
        {"not a list",
         [](nlohmann::json rows) {
             // The inner pair makes this an object with the single key "rows". It is valid JSON,
             // but the outermost value is not a list.
             return nlohmann::json{{"rows", rows}}.dump();
         },
         "not a list of rows"},
        {"a field of another kind",
         [](nlohmann::json rows) {
             rows[50]["hp"] = "many";
             return rows.dump();
         },
         "row 51 (id 51): hp: expected a whole number, got a string"},
        {"a missing field",
         [](nlohmann::json rows) {
             rows[2].erase("name");
             return rows.dump();
         },
         "row 3 (id 3): name: missing"},
        {"a row without a key",
         [](nlohmann::json rows) {
             rows[4].erase("id");
             return rows.dump();
         },
         "row 5 (id ?): id: missing"},
        {"a key twice",
         [](nlohmann::json rows) {
             // rows[7] is the eighth row; it takes the id of the row before it, so the clash is
             // reported at row 8 with id 7.
             rows[7]["id"] = 7;
             return rows.dump();
         },
         "row 8 (id 7): a second row with the same id"},
        {"a row that is no record",
         [](nlohmann::json rows) {
             // A bare number in place of a record has no fields, so not even its id can be named.
             rows[9] = 10;
             return rows.dump();
         },
         "row 10 (id ?): not a record"},
        {"a number out of range",
         [](nlohmann::json rows) {
             // Above 2147483647, the largest 32-bit signed integer. The LL suffix keeps the full
             // value in the JSON.
             rows[1]["exp"] = 5000000000LL;
             return rows.dump();
         },
         "row 2 (id 2): exp: out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the table loaded; the reset makes the load below read the files
        // again.
        PeerageCfg_reset();
        auto rows = shipped("PeerageCfg");
        rows[0]["name"] = "新标长";
        const std::string path = replace("PeerageCfg", c.damage(rows));
        // Created anew for each case and before the load, so the count below covers this load
        // alone.
        engine::LogCapture log;
        PeerageCfg_load();
        ASSERT_NE(GetPeerageCfg(1), nullptr);
        // The old name proves that nothing of the damaged file was applied, not even its undamaged
        // first row.
        EXPECT_EQ(GetPeerageCfg(1)->name, "标长");
        EXPECT_EQ(PeerageCfg().size(), 51u);
        // One line per refused file: the damage must not be reported twice.
        ASSERT_EQ(log.count(path), 1u);
        for (const auto& line : log.lines())
            if (line.text.find(path) != std::string::npos) {
                EXPECT_NE(line.text.find(c.logged), std::string::npos) << line.text;
                EXPECT_NE(line.text.find("using the shipped copy"), std::string::npos) << line.text;
                // Logged as an error even though loading goes on with the shipped copy.
                EXPECT_EQ(line.level, engine::LogLevel::Error);
            }
    }
}

TEST_F(UpdatedTables, WithoutAReadableCopyATableStaysEmptyAndTheOthersLoad) {
    const std::string root = tmp.path() + "/bundle/";
    engine::FileUtils::getInstance()->createDirectory(root + "src/public");
    // The resource root now points to a bundle that holds a single table file, and src/ is the
    // only search path, so there is neither an update nor a shipped copy to fall back on.
    engine::FileUtils::getInstance()->setResourceRoot(root);
    engine::FileUtils::getInstance()->setSearchPaths({"src/"});
    // The text breaks off inside the first row, so it does not parse.
    std::ofstream(root + "src/public/PeerageCfg.json") << "[{\"id\": 1,";
    engine::LogCapture log;
    loadSharedTables();
    EXPECT_TRUE(PeerageCfg().empty());
    // A lookup in an empty table gives null, so callers have to be ready for it.
    EXPECT_EQ(GetPeerageCfg(1), nullptr);
    // The skill table has no file at all in this bundle, and it ends up empty in the same way as
    // the unreadable one.
    EXPECT_EQ(GetSkill(-1), nullptr);
    // At least one, since more than one table is left without rows here.
    EXPECT_GE(log.count("the table stays empty"), 1u);
    // The damaged file is named in exactly one log line.
    EXPECT_EQ(log.count(root + "src/public/PeerageCfg.json"), 1u);
}
