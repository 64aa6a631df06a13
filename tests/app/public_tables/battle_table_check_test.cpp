// The check mode's rules for the battle's figures and animations, as the client runs it: an
// updated figure table that lost a hero's figure, or an effect table naming an animation file
// without resource row, fails it, naming the row.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/config/ConfigFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/manager/EffectConfig.h"
#include "app/public/SharedTableCheck.h"
#include "app/public/heroConfig.h"
#include "app/public/init.h"
#include "app/update/GameUpdateConfig.h"
#include "build_paths.h"
#include "tests/app/public_tables/SharedTablesFixture.h"

using namespace app;

namespace {

// Runs the table check command on an update that replaces one table and compares its status and
// printed lines. Each test takes the shipped rows as JSON, spoils them, and hands them to
// runWithUpdate, which writes the file, resets the two process-wide configs and captures standard
// output. Those configs outlive a test, so TearDown resets them as well before the base class
// cleans up.
class BattleTableCheck : public tabletest::UpdatedTables {
protected:
    void TearDown() override {
        resetResFrameConfig();
        resetEffectConfig();
        UpdatedTables::TearDown();
    }
    // Hides the base class's function of the same name: this one finds the file through
    // configfile::searchName inside the client bundle.
    static nlohmann::json shipped(const std::string& table) {
        return nlohmann::json::parse(
            std::ifstream(std::string(CLIENT_BUNDLE_DIR) + "/src/" + configfile::searchName(table)));
    }
    // The command on an update holding `rows` for `table`: its status and what it printed.
    std::pair<int, std::string> runWithUpdate(const std::string& table, const nlohmann::json& rows) {
        const std::string scripts = updateRoot() + UPDATE_SCRIPTS_FOLDER;
        engine::FileUtils::getInstance()->createDirectory(scripts + "config");
        std::ofstream(scripts + configfile::searchName(table), std::ios::binary) << rows.dump();
        // Drops the search paths that SetUp put in place, so the command does not start from the
        // fixture's own.
        engine::FileUtils::getInstance()->setSearchPaths({});
        // The resets come after the file is written and before the command, so rows loaded earlier
        // in the process cannot stand in for the update.
        resetResFrameConfig();
        resetEffectConfig();
        testing::internal::CaptureStdout();
        const int status = runCheckTablesCommand();
        return {status, testing::internal::GetCapturedStdout()};
    }
};

} // namespace

TEST_F(BattleTableCheck, AHeroFigureWithoutRowFailsTheCheck) {
    // The shared tables are needed here already, because the test picks its hero from them before
    // the command runs.
    loadSharedTables();
    ASSERT_FALSE(heroConfig().empty());
    const HeroRow& hero = heroConfig().begin()->second;
    nlohmann::json rows = shipped("ResFrameIcon");
    // Takes out every row with this id, since a second row for the same figure would still satisfy
    // the check.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const nlohmann::json& r) { return r["id"] == hero.bigID; }),
               rows.end());
    const auto [status, out] = runWithUpdate("ResFrameIcon", rows);
    EXPECT_EQ(status, 1) << out;
    int64_t firstOfFigure = 0;
    // Heroes may share a figure, and the report names the first one in table order. The hero above
    // is itself the first row, so the loop settles on its key; 0 means none found yet.
    for (const auto& [id, h] : heroConfig())
        if (h.bigID == hero.bigID && firstOfFigure == 0)
            firstOfFigure = id;
    EXPECT_NE(out.find("FAIL ResFrameIcon: hero " + std::to_string(firstOfFigure) + " shows the figure " +
                       std::to_string(hero.bigID) + ", which has no row\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("; problems: 1"), std::string::npos) << out;
}

TEST_F(BattleTableCheck, AnEffectRowNamingAFileWithoutResourceRowFailsTheCheck) {
    nlohmann::json rows = shipped("EffectConfig");
    rows.push_back({{"key", 7}, {"armature", "animation/buff/buff_7.ExportJson"}, {"armaturename", "Animation1"}});
    // The armature file is repeated in res, next to a second file. Three mentions thus give two
    // problems, and with the one from row 7 the total is 3. The numeric key is printed bare, the
    // text key in quotes.
    rows.push_back({{"key", "zz_f_entrance"},
                    {"armature", "herores/zz/f_zz_e.ExportJson"},
                    {"armaturename", "entrance"},
                    {"res", {"herores/zz/f_zz_e.ExportJson", "herores/common/zz_extra.ExportJson"}}});
    const auto [status, out] = runWithUpdate("EffectConfig", rows);
    EXPECT_EQ(status, 1) << out;
    for (const char* line :
         {"FAIL ResConfig: effect row 7 names the animation file animation/buff/buff_7.ExportJson, which has no row\n",
          "FAIL ResConfig: effect row \"zz_f_entrance\" names the animation file herores/zz/f_zz_e.ExportJson, "
          "which has no row\n",
          "FAIL ResConfig: effect row \"zz_f_entrance\" names the animation file "
          "herores/common/zz_extra.ExportJson, which has no row\n"})
        EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_NE(out.find("; problems: 3"), std::string::npos) << out << "each file once";
}
