// The check mode: it passes on the shipped tables and fails on a dangling reference or a changed
// split of the skill rows, and only on those.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/client/CommandLine.h"
#include "app/config/ConfigFile.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/public/ArenaCfg.h"
#include "app/public/BuffConfig.h"
#include "app/public/PeerageCfg.h"
#include "app/public/SharedTableCheck.h"
#include "app/public/cardLvUpNeedExpConfig.h"
#include "app/public/formationConfig.h"
#include "app/public/heroConfig.h"
#include "app/update/GameUpdateConfig.h"
#include "build_paths.h"
#include "tests/app/public_tables/SharedTablesFixture.h"

using namespace app;

namespace {
// The icon table the check reads is read again for each test, through the test's search paths.
class SharedTableCheck : public tabletest::UpdatedTables {
protected:
    // The reset comes after the base's set-up, so an icon table cached by an earlier test is
    // dropped and the next read uses this test's search paths.
    void SetUp() override {
        UpdatedTables::SetUp();
        resetResIDConfig();
    }
    // Here the order is reversed: the table read from this test's folders is dropped before the
    // base cleans up, so it cannot leak into later tests.
    void TearDown() override {
        resetResIDConfig();
        UpdatedTables::TearDown();
    }
};

// Puts one problem on each line for a failure message, so that a case with the wrong count shows
// everything that was reported.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}
} // namespace

TEST_F(SharedTableCheck, PassesOnTheShippedTables) {
    std::ostringstream out;
    // The result is a status: 0 for a pass, 1 when there are problems. The report itself goes to
    // the stream.
    EXPECT_EQ(checkSharedTables(out), 0) << out.str();
    // The split must add up, 98 + 120 = 218. The wording and numbers are fixed here, so adding a
    // skill to the shipped table means changing this line too.
    EXPECT_NE(out.str().find("218 skills (98 with an effect script, 120 with the text fallback)"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("; problems: 0"), std::string::npos);
}

TEST_F(SharedTableCheck, ARefusedReplacementIsANoteNotAFailure) {
    // A row with nothing but its id lacks the table's other fields, so the replacement is refused
    // and the check runs on the shipped rows. That is why the status stays 0.
    replace("PeerageCfg", "[{\"id\": 1}]");
    std::ostringstream out;
    EXPECT_EQ(checkSharedTables(out), 0) << out.str();
    EXPECT_NE(out.str().find("note: replacement refused, shipped copy in use: "), std::string::npos) << out.str();
}

// Each case replaces one table, loads that table again and expects exactly the one problem it causes.
TEST_F(SharedTableCheck, FailsOnADanglingReferenceOrAChangedSplit) {
    using Reload = void (*)();
    // One damage: arrange puts the changed file in place, reload makes the affected table read it,
    // and problem is the expected report. arrange is a std::function because it captures state;
    // the reloads capture nothing and fit a plain function pointer.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Reload reload;
        // Matched as a prefix, so a case can leave out the tail of a message, such as the sum in
        // the hero level case.
        const char* problem;
    };
    // Puts a fixture folder ahead of src/, so a table found there hides the shipped one and the
    // rest still come from src/. Nothing changes until the returned function is called.
    auto fixture = [this](const char* folder) {
        return [this, folder] {
            engine::FileUtils::getInstance()->setSearchPaths(
                {std::string(CLIENT_TEST_FIXTURES) + "/tables/" + folder, "src/"});
        };
    };
    // Writes an edited copy of a shipped table as an update replacement. Starting from the shipped
    // rows keeps everything else valid, so the edit is the only cause of a problem.
    auto edit = [this](const char* table, std::function<void(nlohmann::json&)> change) {
        return [this, table, change] {
            auto rows = shipped(table);
            change(rows);
            replace(table, rows.dump());
        };
    };
    // Returns a reference into rows, so the caller's edit lands in the table; without the explicit
    // return type it would change a copy. An absent id throws, so a case whose row has gone fails
    // instead of testing an unchanged table.
    auto row = [](nlohmann::json& rows, int id) -> nlohmann::json& {
        for (auto& r : rows)
            if (r["id"] == id)
                return r;
        throw std::runtime_error("no row " + std::to_string(id));
    };
    // The icon and skill-effect tables are client tables: their update copies sit under config/.
    auto client = [this](const char* table, std::function<void(nlohmann::json&)> change) {
        return [this, table, change] {
            std::ifstream in(std::string(CLIENT_BUNDLE_DIR) + "/src/" + configfile::searchName(table));
            auto rows = nlohmann::json::parse(in);
            change(rows);
            // The folder must exist first, because ofstream does not create directories. The
            // stream below is a temporary and closes at the end of its statement, so the file is
            // complete before the reload reads it.
            engine::FileUtils::getInstance()->createDirectory(updateScripts + "config");
            std::ofstream(updateScripts + configfile::searchName(table), std::ios::binary) << rows.dump();
        };
    };
    auto icons = [&](std::function<void(nlohmann::json&)> change) { return client("ResIDConfig", change); };
    auto without = [](int id) {
        return [id](nlohmann::json& rows) {
            auto before = rows.size();
            // remove_if only moves the kept rows forward and returns the new end; erase then cuts
            // off the rest.
            rows.erase(
                std::remove_if(rows.begin(), rows.end(), [id](const nlohmann::json& r) { return r["id"] == id; }),
                rows.end());
            // Exactly one row must have gone. No match and a double match both throw, as either
            // would make the expected single problem wrong.
            if (rows.size() != before - 1)
                throw std::runtime_error("no row " + std::to_string(id));
        };
    };
    // A reset is enough for the icon table, which is read again when next needed. The shared
    // tables below need an explicit load after their reset.
    const Reload iconTable = [] { resetResIDConfig(); };
    const Reload buffs = [] { BuffConfig_reset(), BuffConfig_load(); };
    const Reload formations = [] { formationConfig_reset(), formationConfig_load(); };
    // The changed effect registry shows up in the check without any table being reloaded.
    const Reload none = [] {};
    const Reload skillEffects = [] { resetSkillEffectTable(); };
    const Reload skills = [] { SkillConfig_reset(), SkillConfig_load(); };
    const Reload heroes = [] { heroConfig_reset(), heroConfig_load(); };
    const Reload levels = [] { cardLvUpNeedExpConfig_reset(), cardLvUpNeedExpConfig_load(); };
    const Reload peerage = [] { PeerageCfg_reset(), PeerageCfg_load(); };
    const Reload arena = [] { ArenaCfg_reset(), ArenaCfg_load(); };
    // The ids in the messages follow from the edits. Losing one registry entry moves one skill
    // from script to text: 98 - 1 = 97 and 120 + 1 = 121, still 218 in all. Erasing at begin() +
    // 20 takes out the twenty-first peerage row, so key 21 is missing. Giving arena band 12 the
    // rank 11 makes it begin no higher than the rank before it, which is also 11.
    const Case cases[] = {
        {"a buff set naming a buff without a row", fixture("dangling_buff_set"), buffs,
         "BuffIdSets: CtrlBuffID names buff 2299, which BuffConfig lacks"},
        {"a formation opening a cell off the grid", fixture("dangling_formation_cell"), formations,
         "formationConfig: formation 7 opens cell 10, which has no tile"},
        {"an effect registry that lost an entry", fixture("changed_split"), none,
         "SkillConfig: 97 rows play an effect script and 121 the text fallback; the replay is built for 98 and 120"},
        {"a skill naming a buff without a row",
         edit("SkillConfig", [&](nlohmann::json& rows) { row(rows, 10000202)["execute_fun"]["args"][4] = 2299; }),
         skills, "SkillConfig: skill 10000202 names buff 2299, which BuffConfig lacks"},
        {"a hero naming a skill without a row",
         edit("heroConfig", [&](nlohmann::json& rows) { row(rows, 100002)["skill_set"]["passive"] = {20099901}; }),
         heroes, "heroConfig: hero 100002 names skill 20099901, which SkillConfig lacks"},
        {"a hero awakening into a template without a row",
         edit("heroConfig", [&](nlohmann::json& rows) { row(rows, 100002)["wake_des_id"] = 109902; }), heroes,
         "heroConfig: hero 100002 awakens into 109902, which heroConfig lacks"},
        {"a hero level whose total breaks the sum",
         edit("cardLvUpNeedExpConfig", [&](nlohmann::json& rows) { row(rows, 50)["zongExp"] = 1; }), levels,
         "cardLvUpNeedExpConfig: level 50 holds zongExp 1, the levels below add up to"},
        {"a hero picture without its role row", icons(without(20120)), iconTable,
         "ResIDConfig: hero 100120 shows the role picture 20120, which has no row"},
        {"a role row without its small portrait",
         icons([&](nlohmann::json& rows) { row(rows, 20001).erase("smelliconImage"); }), iconTable,
         "ResIDConfig: role row 20001 of hero 100001 names no smelliconImage"},
        {"an equipment icon without its row", icons(without(30005)), iconTable,
         "ResIDConfig: equipment 20011 shows the icon 30005, which has no row"},
        {"a gap in the peerage ranks", edit("PeerageCfg", [&](nlohmann::json& rows) { rows.erase(rows.begin() + 20); }),
         peerage, "PeerageCfg: keys are not 1 to 50: 21 is missing"},
        {"arena bands out of order", edit("ArenaRankReward", [&](nlohmann::json& rows) { row(rows, 12)["rank"] = 11; }),
         arena, "ArenaRankReward: band 12 begins at rank 11, not above 11"},
        {"an effect naming a parameter row the table lacks",
         client("SkillEffectTable", [&](nlohmann::json& rows) { row(rows, 20034)["param"] = "no_such_row"; }),
         skillEffects,
         "SkillEffectTable: effect 20034 is refused (no parameter row \"no_such_row\"): it plays as text"},
        {"an effect without its parameter row",
         client("SkillEffectTable", [&](nlohmann::json& rows) { row(rows, 20034).erase("param"); }), skillEffects,
         "SkillEffectTable: effect 20034 names no parameter row: it plays as text"},
    };
    loadSharedTables();
    // The shipped tables must pass first; otherwise a problem counted below might not come from
    // the case.
    ASSERT_TRUE(checkLoadedSharedTables().ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file has to be in place before the reload, which reads through the search paths as
        // they stand at that moment.
        c.arrange();
        c.reload();
        const SharedTableReport report = checkLoadedSharedTables();
        // Exactly one problem also shows that the damage sets off no follow-up reports. The ASSERT
        // protects the access to problems[0]; when it fails, the remaining cases do not run.
        ASSERT_EQ(report.problems.size(), 1u) << joined(report.problems);
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(report.problems[0].rfind(c.problem, 0), 0u) << report.problems[0];
        // Back to the shipped copy for the next case.
        engine::FileUtils::getInstance()->setSearchPaths({updateScripts, "src/"});
        // All the tables that a case may have written are removed, whichever case ran. A file left
        // behind would win over the shipped copy in the next case.
        for (const char* table :
             {"SkillConfig", "heroConfig", "cardLvUpNeedExpConfig", "PeerageCfg", "ArenaRankReward"})
            engine::FileUtils::getInstance()->removeFile(updateScripts + tables::tableSearchName(table));
        // These two are written under the names from configfile::searchName, so they are removed
        // by those names.
        for (const char* table : {"ResIDConfig", "SkillEffectTable"})
            engine::FileUtils::getInstance()->removeFile(updateScripts + configfile::searchName(table));
        // Removing the files does not touch rows already in memory; the second reload brings the
        // shipped rows back.
        c.reload();
    }
}

TEST_F(SharedTableCheck, PrintsEachProblemAndFails) {
    engine::FileUtils::getInstance()->setSearchPaths(
        {std::string(CLIENT_TEST_FIXTURES) + "/tables/dangling_buff_set", "src/"});
    std::ostringstream out;
    // Nothing is loaded beforehand here: unlike the case loop above, this goes through the entry
    // point that also writes the report.
    EXPECT_EQ(checkSharedTables(out), 1);
    // The newline belongs to the expected text, so the message must end there.
    EXPECT_NE(out.str().find("FAIL BuffIdSets: CtrlBuffID names buff 2299, which BuffConfig lacks\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("; problems: 1"), std::string::npos) << out.str();
}

// The command as the client runs it: an update of the icon table that lost the equipment icon
// row of the first templates fails it.
TEST_F(SharedTableCheck, TheCommandFailsOnAnUpdatedIconTableMissingARow) {
    auto rows = nlohmann::json::parse(
        std::ifstream(std::string(CLIENT_BUNDLE_DIR) + "/src/" + configfile::searchName("ResIDConfig")));
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const nlohmann::json& r) { return r["id"] == 30001; }),
               rows.end());
    // The file goes under updateRoot(), where the command looks for updates on its own.
    const std::string scripts = updateRoot() + UPDATE_SCRIPTS_FOLDER;
    engine::FileUtils::getInstance()->createDirectory(scripts + "config");
    std::ofstream(scripts + configfile::searchName("ResIDConfig"), std::ios::binary) << rows.dump();
    // The fixture's paths are cleared, so the command has to set up the search paths itself to
    // find both the update and the shipped tables.
    engine::FileUtils::getInstance()->setSearchPaths({});
    resetResIDConfig();
    // The command reports on standard output. The capture ends before the first EXPECT, so that
    // failure messages are not swallowed by it.
    testing::internal::CaptureStdout();
    const int status = runCheckTablesCommand();
    const std::string out = testing::internal::GetCapturedStdout();
    resetResIDConfig();
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("FAIL ResIDConfig: equipment 10011 shows the icon 30001, which has no row\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("; problems: 1"), std::string::npos) << out;
}

TEST(CheckTablesFlag, ParsesAndIsInTheUsage) {
    auto parsed = parseCommandLine({"--check-tables"});
    // An ASSERT, since options is dereferenced on the next line.
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->checkTables);
    // Without the flag the check stays off.
    EXPECT_FALSE(parseCommandLine({}).options->checkTables);
    EXPECT_NE(clientUsage().find("--check-tables"), std::string::npos);
}
