// The instance table as shipped against the rows it was copied from; the look-ups at their edges;
// progress written on a looked-up row is the shared row's; the server's load-time validation over
// look-ups handed to it; a copy breaking the form refused whole; the check mode over the table.
#include "SharedTablesFixture.h"

#include <sstream>

#include "app/public/CarbonConfig.h"
#include "app/public/SharedTableCheck.h"
#include "app/public/global_def.h"
#include "app/public/init.h"
#include "engine/base/Log.h"

using namespace app;

namespace {
// Checks the instance tables, which form a chain: a page names its first group by LevelListId, and
// a group lists its levels in CarbonLevelList. The look-ups return pointers into the shared rows,
// so a write through one is seen by all later readers, and the test that writes progress has to
// clear it again. The validation test needs none of this and works on its own small map with
// callbacks. The last test replaces two files and then loads and checks the result.
class InstanceTable : public tabletest::ShippedTables {};
class UpdatedInstanceTable : public tabletest::UpdatedTables {};

// Turns rewards into plain arrays of type, template id and number, in table order, so that a whole
// list can be compared at once.
std::vector<std::array<int, 3>> triples(const std::vector<CarbonReward>& rewards) {
    std::vector<std::array<int, 3>> out;
    for (const CarbonReward& r : rewards)
        out.push_back({r.rewardstype, r.templateid, r.number});
    return out;
}
} // namespace

TEST_F(InstanceTable, TheShippedRowsAreTheGivenOnes) {
    EXPECT_EQ(PAGE_JU_QING, 1);
    EXPECT_EQ(PAGE_WU_JIANG, 2);
    ASSERT_EQ(CarbonConfig().size(), 2u);
    const CarbonPageRow& normal = CarbonConfig().at(1);
    const CarbonPageRow& elite = CarbonConfig().at(2);
    // LevelListId is a key of the group table: 1 and 1001 are the two groups read below.
    EXPECT_EQ((std::tuple{normal.Key, normal.name, normal.openLevel, normal.LevelListId}),
              (std::tuple{1, std::string("普通副本"), 1, 1}));
    EXPECT_EQ((std::tuple{elite.Key, elite.name, elite.openLevel, elite.LevelListId}),
              (std::tuple{2, std::string("精英副本"), 30, 1001}));

    ASSERT_EQ(GroupData().size(), 2u);
    const GroupDataRow& g1 = GroupData().at(1);
    // CarbonLevelList holds keys of the level table, here 101, which is looked up further down.
    EXPECT_EQ((std::tuple{g1.name, g1.map_id, g1.CarbonOpenLevel, g1.CarbonLevelList, g1.perfect_drop_id,
                          g1.pass_drop_id, g1.CarbonShowModen}),
              (std::tuple{std::string("小乔"), std::string("zhanyi_1001"), 1, std::vector<int>{101}, 42001, 41001,
                          std::optional<int>(20019)}));
    // The optional is asserted before it is dereferenced in the next statement.
    ASSERT_TRUE(g1.DialogueData);
    EXPECT_EQ((std::tuple{g1.DialogueData->dialogueKey, g1.DialogueData->logicID, g1.DialogueData->actionType}),
              (std::tuple{std::string("Dialogue_152"), 1, 1}));
    EXPECT_EQ(triples(g1.Rewards), (std::vector<std::array<int, 3>>{{eDT_Card, 30017, 1}, {eDT_Card, 30501, 1}}));
    // For gold and yuanbao the template id is 0 and the number is the amount; for cards and
    // equipment the template id names the thing given.
    EXPECT_EQ(triples(g1.psss_Rewards), (std::vector<std::array<int, 3>>{{eDT_Gold, 0, 50000}, {eDT_YuanBao, 0, 100}}));
    const GroupDataRow& g1001 = GroupData().at(1001);
    // The last two fields are checked for presence only: this group has neither a model to show
    // nor a dialogue.
    EXPECT_EQ((std::tuple{g1001.name, g1001.map_id, g1001.CarbonOpenLevel, g1001.CarbonLevelList, g1001.perfect_drop_id,
                          g1001.pass_drop_id, g1001.CarbonShowModen.has_value(), g1001.DialogueData.has_value()}),
              (std::tuple{std::string("桃园结义"), std::string("zhanyi_1001"), 30, std::vector<int>{10101}, 43001,
                          44001, false, false}));
    EXPECT_EQ(triples(g1001.Rewards), (std::vector<std::array<int, 3>>{{eDT_Gold, 0, 50000}, {eDT_YuanBao, 0, 100}}));
    EXPECT_EQ(triples(g1001.psss_Rewards), (std::vector<std::array<int, 3>>{
                                               {eDT_Equip, 10001, 1},
                                               {eDT_Equip, 10002, 1},
                                               {eDT_Equip, 10003, 1},
                                               {eDT_Equip, 10004, 1},
                                           }));

    ASSERT_EQ(LevelData().size(), 2u);
    // Packs a level's numbers in a fixed order so that one comparison covers the row. The last two
    // are not table values but the number of rewards and whether there is a dialogue, as 0 or 1;
    // both levels have neither.
    auto fields = [](const LevelDataRow& l) {
        return std::vector<int>{l.Key,
                                l.ranking,
                                l.Icon,
                                l.sceneID,
                                l.ConsumeVigor,
                                l.LimitNum,
                                l.MonsterCfgID,
                                l.gold,
                                l.first_drop_id,
                                l.drop_id,
                                int(l.Rewards.size()),
                                int(l.DialogueData.has_value())};
    };
    EXPECT_EQ(LevelData().at(101).Name, "雄图皖城");
    EXPECT_EQ(fields(LevelData().at(101)), (std::vector<int>{101, 0, 0, 4, 6, 999, 101, 2000, 99999, 101, 0, 0}));
    EXPECT_EQ(LevelData().at(10101).Name, "桃园三结义");
    // The limit of 8 here is what the progress test below counts down from, and first_drop_id is 0
    // where level 101 has 99999.
    EXPECT_EQ(fields(LevelData().at(10101)), (std::vector<int>{10101, 0, 0, 1, 6, 8, 10101, 2000, 0, 10101, 0, 0}));
}

TEST_F(InstanceTable, LookUpsAtTheirEdgesAndNeverLogAMissingKey) {
    // The capture opens before the first look-up and takes every log level, so even a verbose line
    // about a missing key would be counted.
    engine::LogCapture log(engine::LogLevel::Verbose);
    ASSERT_NE(get_instancing_level(101), nullptr);
    EXPECT_EQ(get_instancing_level(101)->Name, "雄图皖城");
    EXPECT_EQ(get_instancing_level(102), nullptr);
    EXPECT_EQ(get_instancing_group(2001), nullptr); // no hard group
    EXPECT_EQ(get_instancing_page(3), nullptr);
    // Both pointers are asserted here because the two expectations below dereference them without
    // a check.
    ASSERT_NE(get_instancing_page(2), nullptr);
    ASSERT_NE(get_instancing_group(1001), nullptr);
    EXPECT_EQ(get_instancing_page(2)->openLevel, 30);
    // Follows the page to its first group, 2 to 1001, and requires the same opening level in both,
    // 30. Changing one row alone breaks this.
    EXPECT_EQ(get_instancing_page(2)->openLevel,
              get_instancing_group(get_instancing_page(2)->LevelListId)->CarbonOpenLevel);
    EXPECT_EQ(log.count("Not found"), 0u);
}

TEST_F(InstanceTable, ProgressWrittenThroughOneLookUpIsSeenByTheNext) {
    // These are pointers to the shared rows and not copies, which is why the writes below can be
    // seen through other look-ups.
    LevelDataRow* level = get_instancing_level(10101);
    GroupDataRow* group = get_instancing_group(1001);
    ASSERT_TRUE(level && group);
    // The progress fields are optionals, and these tests ask whether a value is present, not what
    // it is: a stored 0 or false would count as set and fail.
    EXPECT_FALSE(level->LevelStar || level->CurrentLimitNum);
    EXPECT_FALSE(group->CarbonState || group->BattleStar || group->IsCanGetPassAward || group->IsCanGetPerfectAward);
    level->LevelStar = 3;
    // The level's limit is 8, so this stores the 7 expected below.
    level->CurrentLimitNum = level->LimitNum - 1;
    group->CarbonState = 2;
    group->BattleStar = 3;
    group->IsCanGetPassAward = true;
    EXPECT_EQ(get_instancing_level(10101)->LevelStar, 3);
    EXPECT_EQ(get_instancing_level(10101)->CurrentLimitNum, 7);
    // The table itself is read as well, to show that the look-up does not hand out rows from a
    // separate store.
    EXPECT_EQ(LevelData().at(10101).LevelStar, 3);
    EXPECT_EQ(get_instancing_group(1001)->CarbonState, 2);
    EXPECT_EQ(get_instancing_group(1001)->BattleStar, 3);
    EXPECT_EQ(get_instancing_group(1001)->IsCanGetPassAward, true);
    EXPECT_FALSE(get_instancing_group(1001)->IsCanGetPerfectAward);
    EXPECT_FALSE(get_instancing_level(101)->LevelStar); // another row is untouched
    level->LevelStar.reset();                           // back as loaded for the rest of the suite
    level->CurrentLimitNum.reset();
    group->CarbonState.reset();
    group->BattleStar.reset();
    group->IsCanGetPassAward.reset();
}

// This needs no fixture: the validation takes the levels and its look-ups as arguments, so the
// shared tables are not involved.
TEST(InstanceValidation, ChecksMonstersAndNonZeroDropsAndFlagsAFaultyTable) {
    // The map is ordered by key, so level 101 is checked before 10101, and the expected log lines
    // follow that order. The second level has drop_id 0, which means no drop to look for.
    std::map<int, LevelDataRow> levels;
    levels[101].MonsterCfgID = 101;
    levels[101].drop_id = 101;
    levels[10101].MonsterCfgID = 10101;
    levels[10101].drop_id = 0;
    // monsters and drops are the ids the look-ups will claim to know, and log is the exact list of
    // lines expected.
    struct Case {
        const char* what;
        std::set<int> monsters, drops;
        std::vector<std::string> log;
        bool ok;
    };
    const Case cases[] = {
        {"all present, the zero drop never looked up", {101, 10101}, {101}, {}, true},
        {"a missing drop only", {101, 10101}, {}, {"can't find the drop_id[101] with level[101]"}, false},
        {"a missing monster configuration only",
         {101},
         {101},
         {"can't find the MonsterCfgID[10101] with level[10101]"},
         false},
        {"a missing monster configuration and drop",
         {101},
         {},
         {"can't find the drop_id[101] with level[101]", "can't find the MonsterCfgID[10101] with level[10101]"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These are made anew for each case and are declared before checks, whose callbacks write
        // to them by reference.
        std::vector<int> dropAsked;
        std::vector<std::string> log, console;
        // The callbacks are given by position: is there such a monster configuration, is there
        // such a drop, write to the log, write to the console.
        InstancingChecks checks{[&](int id) { return c.monsters.count(id) > 0; },
                                [&](int id) {
                                    dropAsked.push_back(id);
                                    return c.drops.count(id) > 0;
                                },
                                [&](const std::string& line) { log.push_back(line); },
                                [&](const std::string& line) { console.push_back(line); }};
        // Validation goes on after a fault: the last case expects a line for the drop of 101 and
        // another for the monster of 10101.
        EXPECT_EQ(validateInstancingLevels(levels, checks), c.ok);
        EXPECT_EQ(dropAsked, std::vector<int>{101}); // the level whose drop_id is 0 is never looked up
        EXPECT_EQ(log, c.log);
        // The console gets one general line however many faults the log lists, and nothing when
        // the table is good.
        EXPECT_EQ(console, c.ok ? std::vector<std::string>{} : std::vector<std::string>{"monster config error!!!"});
    }
}

TEST_F(UpdatedInstanceTable, ACopyBreakingTheFormIsRefusedWholeAndTheCheckSeesDanglingKeys) {
    auto groups = shipped("GroupData");
    // Only Key is changed and the row's id stays, so the two disagree.
    groups[1]["Key"] = 1002;
    replace("GroupData", groups.dump());
    auto levels = shipped("LevelData");
    // The extra level is a copy of an existing one with both id and Key changed, so its form is
    // right and only the link from a group is missing.
    levels.push_back(levels[1]);
    levels.back()["id"] = 10102;
    levels.back()["Key"] = 10102;
    replace("LevelData", levels.dump());
    {
        // The capture lives only in this block, around the load that refuses the group copy.
        engine::LogCapture log;
        loadSharedTables();
        EXPECT_GE(log.count("GroupData"), 1u);
    }
    // The group copy is refused (its Key is not its id): the shipped groups stand.
    ASSERT_NE(get_instancing_group(1001), nullptr);
    // The changed key must not be found either: the copy is dropped as a whole, not row by row.
    EXPECT_EQ(get_instancing_group(1002), nullptr);
    // The level copy is read; its extra level belongs to no group, which the check reports.
    ASSERT_NE(get_instancing_level(10102), nullptr);
    const SharedTableReport report = checkLoadedSharedTables();
    std::vector<std::string> instance;
    // rfind with position 0 tests for a prefix. Problems of other tables are left out, so this
    // test depends only on the three instance tables.
    for (const std::string& p : report.problems)
        if (p.rfind("LevelData", 0) == 0 || p.rfind("GroupData", 0) == 0 || p.rfind("CarbonConfig", 0) == 0)
            instance.push_back(p);
    EXPECT_EQ(instance, std::vector<std::string>{"LevelData: level 10102 belongs to no group"});
    // Two files were replaced but only one was refused, and there is just one note.
    EXPECT_EQ(report.notes.size(), 1u);
}
