// The development server's tables: the hero templates it reads from the client's shipped hero
// table, the monster table and its check against those templates, the fate table's look-ups and
// descriptions, and the start that a table which does not load stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/public/global_def.h"
#include "engine/base/Log.h"
#include "server/CityWarState.h"
#include "server/ServerTables.h"
#include "server/Usage.h"
#include "support/EngineFixture.h"
#include "tests/server/ServerTablesFixture.h"

namespace fs = std::filesystem;

namespace {

// A copy of the server's data folder in which a test may change one table.
class DataCopy {
public:
    // The files are copied one by one into a folder of the test's own, so a change made there
    // cannot reach the shipped tables or another test.
    DataCopy() {
        for (const auto& entry : fs::directory_iterator(devserver::shippedTablePaths().dataDir))
            fs::copy_file(entry.path(), tmp.file(entry.path().filename().string()));
    }
    // This replaces the whole file. The stream is a temporary, so it is closed at the end of the
    // statement and the text is on disk before the load reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(tmp.file(name)) << text; }
    // Only the data folder is the copy. The hero table stays the client's shipped one, so the
    // monsters are still checked against real templates unless a test passes other paths.
    devserver::TablePaths paths() const { return {devserver::shippedHeroTable(), tmp.path()}; }

    // Public, because the tests also remove files from the folder and build paths in it.
    testsupport::TempDir tmp;
};

// The extra text must begin with a comma, as it goes in before the closing brace. It may repeat a
// field already written: the cases with a bad hp or atk_type count on the later of two equal keys
// being the one read.
std::string monsterRow(int64_t id, int64_t hero, const std::string& extra = "") {
    return "{\"id\": " + std::to_string(id) + ", \"hero_id\": " + std::to_string(hero) +
           ", \"name\": \"典韦\", \"hp\": 6000, \"atk\": 300, \"pdef\": 250, \"mdef\": 250, \"atk_type\": "
           "\"eHT_Physical\", \"hit\": 0.95, \"miss\": 0, \"crit\": 0.05, \"crit_damage\": 0.5" +
           extra + "}";
}

} // namespace

TEST(DevServerTables, TheShippedTablesLoadInTheirOrder) {
    const devserver::ServerTables& t = servertest::shippedServerTables();
    // Lower bounds instead of exact counts let the hero and monster tables grow without a change
    // here.
    EXPECT_GT(t.heroes.size(), 600u);
    const devserver::HeroTemplate* lvbu = t.heroes.GetHeroTemplate(100004);
    ASSERT_NE(lvbu, nullptr);
    EXPECT_EQ(lvbu->name, "吕布");
    EXPECT_EQ(lvbu->heroType(), 4);
    EXPECT_FALSE(lvbu->activeSkills.empty());
    // An unknown id gives a null pointer, which a caller has to check before use.
    EXPECT_EQ(t.heroes.GetHeroTemplate(999999), nullptr);
    EXPECT_GT(t.monsters.ids().size(), 100u);
    // These are the rates a monster row gets when it leaves them out. The test with a bare row
    // below expects the same figures.
    EXPECT_DOUBLE_EQ(t.monsters.defaults().monster_default_hit, 0.95);
    EXPECT_DOUBLE_EQ(t.monsters.defaults().monster_default_crit, 0.1);
    EXPECT_DOUBLE_EQ(t.monsters.defaults().monster_default_crit_damage, 0.5);
}

TEST(MonsterConfig, RowsByIdWithTheirFieldsAndNoRowForAnUnknownId) {
    const devserver::MonsterConfig& m = servertest::shippedMonsters();
    const devserver::MonsterRow* dianwei = m.get_monster(10000111);
    ASSERT_NE(dianwei, nullptr);
    EXPECT_EQ(dianwei->hero_id, 100147);
    EXPECT_EQ(dianwei->name, "典韦");
    // The four figures are compared as one array, so a failure prints them all and a swapped pair
    // of fields is easy to see.
    EXPECT_EQ((std::array{dianwei->hp, dianwei->atk, dianwei->pdef, dianwei->mdef}),
              (std::array<int64_t, 4>{6000, 300, 250, 250}));
    EXPECT_EQ(dianwei->atk_type, app::eHT_Physical);
    EXPECT_EQ((std::array{dianwei->hit, dianwei->miss, dianwei->crit, dianwei->crit_damage}),
              (std::array{0.95, 0.0, 0.05, 0.5}));
    const devserver::MonsterRow* daqiao = m.get_monster(10010411);
    ASSERT_NE(daqiao, nullptr);
    EXPECT_EQ(daqiao->hero_id, 100104);
    EXPECT_EQ(daqiao->atk_type, app::eHT_Magic);
    EXPECT_EQ(daqiao->hp, 4000);
    // This id is one above an existing row, so the look-up must match exactly and not fall back to
    // a neighbour.
    EXPECT_EQ(m.get_monster(10000112), nullptr);
    EXPECT_EQ(m.get_monster(0), nullptr);
}

TEST(MonsterConfig, ARowWithoutARateTakesTheModulesDefault) {
    DataCopy data;
    // The row leaves out both defences and all four rates. The shipped row with this id has crit
    // 0.05, so the 0.1 expected below can come only from the defaults.
    data.write("MonsterConfig.json", "[{\"id\": 10000111, \"hero_id\": 100147, \"name\": \"典韦\", \"hp\": 6000, "
                                     "\"atk\": 300, \"atk_type\": \"eHT_Physical\"}]");
    const auto tables = devserver::loadServerTables(data.paths());
    ASSERT_TRUE(tables);
    const devserver::MonsterRow* row = tables->monsters.get_monster(10000111);
    ASSERT_NE(row, nullptr);
    // The defences have no entry among the defaults and read as 0.
    EXPECT_EQ((std::array{row->pdef, row->mdef}), (std::array<int64_t, 2>{0, 0}));
    EXPECT_EQ((std::array{row->hit, row->miss, row->crit, row->crit_damage}), (std::array{0.95, 0.0, 0.1, 0.5}));
}

TEST(MonsterConfig, ARowNamingNoHeroTemplateStopsTheLoadWithOneLinePerRowThenTheError) {
    DataCopy data;
    // The second and fourth rows name heroes that do not exist, with a good row between them. Both
    // must be reported, so the check runs through all rows before it refuses the table.
    data.write("MonsterConfig.json", "[" + monsterRow(10000111, 100147) + ", " + monsterRow(10000211, 999999) + ", " +
                                         monsterRow(10000311, 100003) + ", " + monsterRow(10000411, 100999) + "]");
    // The capture starts at Info because the last check looks for the summary line of a successful
    // load. At a higher level its absence would prove nothing.
    engine::LogCapture log(engine::LogLevel::Info);
    EXPECT_FALSE(devserver::loadServerTables(data.paths()));
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error)
            errors.push_back(line.text);
    // This stops the test when there are too few lines, since the next ones index the list. More
    // than three are allowed.
    ASSERT_GE(errors.size(), 3u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "can't find the hero with monster[10000211], hero_id=999999");
    EXPECT_EQ(errors[1], "can't find the hero with monster[10000411], hero_id=100999");
    EXPECT_EQ(errors[2], "monster config error!!!");
    EXPECT_EQ(log.count("tables: "), 0u) << "nothing was loaded";
}

TEST(DevServerTables, ATableThatCannotBeReadOrHasABadRowStopsTheLoadNamingFileRowAndField) {
    struct Case {
        const char* file;
        std::string text;
        const char* said; // in the error line
    };
    // Each case replaces one table and leaves the others as shipped, so the error can come only
    // from that change. Some faults lie between tables: a package list holding only package 1 is
    // well formed, but a good still needs package 2.
    const Case cases[] = {
        {"MonsterConfig.json", "[" + monsterRow(1, 100147, ", \"hp\": \"many\"") + "]",
         "row 1: hp is not a whole number"},
        {"MonsterConfig.json", "[{\"id\": 1, \"hero_id\": 100147}]", "row 1: name is missing"},
        {"MonsterConfig.json", "[" + monsterRow(1, 100147, ", \"atk_type\": \"eHT_Fire\"") + "]", "eHT_Fire"},
        {"MonsterConfig.json", "[" + monsterRow(1, 100147) + ", " + monsterRow(1, 100003) + "]", "comes twice"},
        {"MonsterConfig.json", "[" + monsterRow(1, 100147, ", \"hp\": 0") + "]", "hit points above 0"},
        {"MonsterConfig.json", "[]", "not a list of monster rows"},
        {"MonsterConfig.json", "[{\"id\": ", "not a JSON document"},
        {"MonsterDefaults.json", "[{\"id\": \"monster_default_luck\", \"value\": 1}]", "monster_default_luck"},
        {"tianMingConfig.json", "[{\"id\": 1, \"fates\": [{\"needHeros\": [16], \"name\": \"英雄美人\"}]}]",
         "row 1 fate 1: gongJi is missing"},
        {"tianMingConfig.json", "[{\"id\": 1, \"fates\": [{\"needHeros\": \"16\"}]}]", "needHeros is not a list"},
        {"tianMingConfig.json", "[{\"id\": 1, \"fates\": []}, {\"id\": 1, \"fates\": []}]", "comes twice"},
        {"ItemDrops.json", "[{\"id\": 35001, \"rolls\": [{\"weight\": 0, \"drop\": []}]}]",
         "row 1 rolls 1: a weight above 0 and a drop list"},
        {"ItemDrops.json", "[{\"id\": ", "not a JSON document"},
        {"GiftCodes.json", "[{\"id\": 1, \"code\": \"WELCOME\", \"rewards\": [[7, 0, 100]]}]",
         "row 1: a reward is [kind, id, level, count]"},
        {"GiftCodes.json", "[{\"id\": 1, \"rewards\": []}]", "row 1: code is missing"},
        {"RonglianPackages.json", "[{\"id\": 1, \"obj_type\": 5, \"obj_id\": 10001, \"obj_lv\": 0, \"obj_num\": 2}]",
         "'s package 2 is missing"},
        {"RonglianPackages.json", "[{\"id\": 1, \"obj_type\": 5}]", "row 1: obj_id is missing"},
    };
    for (const Case& c : cases) {
        DataCopy data;
        data.write(c.file, c.text);
        // A new capture for each case, so the counts below cover a single load.
        engine::LogCapture log;
        EXPECT_FALSE(devserver::loadServerTables(data.paths())) << c.file << " " << c.text;
        // Exactly one line may hold the reason and one the file's name. A fault reported twice, or
        // again by a later loader, fails here.
        EXPECT_EQ(log.count(c.said), 1u) << c.file << " " << c.text;
        EXPECT_EQ(log.count(c.file), 1u) << "the line names the file";
    }
    DataCopy missing;
    // The file is removed instead of emptied, to tell a table that cannot be read from one that is
    // not valid JSON.
    fs::remove(missing.tmp.file("tianMingConfig.json"));
    engine::LogCapture log;
    EXPECT_FALSE(devserver::loadServerTables(missing.paths()));
    EXPECT_EQ(log.count("tianMingConfig.json: cannot be read"), 1u);

    DataCopy data;
    // The hero path points into the copy, where no such file has been written yet, so this load
    // fails for want of a hero table.
    EXPECT_FALSE(devserver::loadServerTables({data.tmp.file("heroConfig.json"), data.tmp.path()}))
        << "no hero templates: nothing to check the monsters against";
    // The same folder now holds a hero table, with a row that lacks its profession. The failure
    // moves from the missing file to the row and field.
    data.write("heroConfig.json", "[{\"id\": 100147, \"name\": \"典韦\", \"country\": 1}]");
    engine::LogCapture heroLog;
    EXPECT_FALSE(devserver::loadServerTables({data.tmp.file("heroConfig.json"), data.tmp.path()}));
    EXPECT_EQ(heroLog.count("heroConfig.json row 1: profession is missing"), 1u);
}

// Every file of the server's data folder is read and checked at the start, by the one list of
// loaders: a copy of the folder without any one of them stops the load with the line naming it
// (a file added to the folder without its loader fails here).
TEST(DevServerTables, EveryFileOfTheDataFolderIsLoadedAtTheStart) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(devserver::shippedTablePaths().dataDir))
        files.push_back(entry.path().filename().string());
    // A folder is listed in no set order, so the names are sorted to give the same order of cases
    // and the same message on each run.
    std::sort(files.begin(), files.end());
    // The exact count makes a new data file change this test on purpose, even if its loader is
    // already in place.
    EXPECT_EQ(files.size(), 10u) << testing::PrintToString(files);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        DataCopy data;
        fs::remove(data.tmp.file(file));
        engine::LogCapture log;
        EXPECT_FALSE(devserver::loadServerTables(data.paths()));
        // The full path is looked for, so a line about a file of the same name in another folder
        // would not count.
        EXPECT_EQ(log.count(data.tmp.file(file) + ": cannot be read"), 1u);
        EXPECT_EQ(log.count("tables: "), 0u) << "nothing was loaded";
    }
    // What the copy holds is what loads: a gift code and a drop table of its own.
    DataCopy data;
    // A reward is [kind, id, level, count], so the 5 in the last place is what num must hold
    // below.
    data.write("GiftCodes.json", R"([{"id": 1, "code": "OWNCODE", "rewards": [[7, 0, 0, 5]]}])");
    data.write("ItemDrops.json", R"([{"id": 35001, "rolls": [{"weight": 1, "drop": [["item", 90002, 0, 3]]}]}])");
    const auto tables = devserver::loadServerTables(data.paths());
    ASSERT_TRUE(tables);
    // One code, and one drop table below, show that the copy's files stand in for the shipped ones
    // and are not merged with them.
    EXPECT_EQ(tables->giftCodes.size(), 1u);
    ASSERT_EQ(tables->giftCodes.count("OWNCODE"), 1u);
    EXPECT_EQ(tables->giftCodes.at("OWNCODE").at(0).num, 5);
    ASSERT_EQ(tables->items.drops.size(), 1u);
    EXPECT_EQ(tables->items.drops.at(35001).at(0).entries.at(0).num, 3);
}

// The client's city table is read and checked with the others at the start: a broken one stops
// the start with its line, instead of an empty city war at the first map request.
TEST(DevServerTables, TheCityTableIsCheckedAtTheStart) {
    const devserver::ServerTables& t = servertest::shippedServerTables();
    EXPECT_EQ(t.cityVolumes.size(), 40u);
    // The addresses are compared and not the contents: the city war must use the very object that
    // was checked, not a second reading of the file.
    EXPECT_EQ(&devserver::shippedCityVolumes(), &t.cityVolumes) << "the city war's table is the checked one";
    EXPECT_EQ(t.cityVolumes.at(2), 6);
    struct Case {
        std::string text;
        const char* said;
    };
    // The id and volume faults name their row, counted from 1. A document that parses but is an
    // empty list or no list at all is refused as a whole.
    const Case cases[] = {
        {"[{\"id\": 1, \"volume\": 4}, {\"id\": 1, \"volume\": 2}]", "row 2: the id 1 comes twice"},
        {"[{\"id\": 1, \"volume\": 0}]", "row 1: volume 0 is below 1"},
        {"[{\"id\": 1}]", "row 1: volume is missing"},
        {"[{\"id\": 1, \"volume\": \"4\"}]", "row 1: volume is not a whole number"},
        {"[]", "not a list of city rows"},
        {"{\"id\": 1}", "not a list of city rows"},
        {"[{\"id\": ", "not a JSON document"},
    };
    for (const Case& c : cases) {
        DataCopy data;
        data.write("CityConfig.json", c.text);
        devserver::TablePaths paths = data.paths();
        // The city table has its own path outside the data folder, so writing the file into the
        // copy is not enough. Without this line the load would not read the broken table.
        paths.cityTable = data.tmp.file("CityConfig.json");
        engine::LogCapture log;
        EXPECT_FALSE(devserver::loadServerTables(paths)) << c.text;
        EXPECT_EQ(log.count(c.said), 1u) << c.text;
        // Two things are logged for a broken city table: the reason, checked above, and this line
        // with the full path.
        EXPECT_EQ(log.count("the city table did not load: " + paths.cityTable), 1u) << "one line naming the file";
    }
    DataCopy data;
    devserver::TablePaths paths = data.paths();
    // Nothing was written to this copy, so the path names a file that does not exist.
    paths.cityTable = data.tmp.file("CityConfig.json");
    engine::LogCapture log;
    EXPECT_FALSE(devserver::loadServerTables(paths));
    EXPECT_EQ(log.count("CityConfig.json: cannot be read"), 1u);
}

TEST(TianMingConfig, EntriesConditionsAndBonusesByHeroTypeAndFateNumber) {
    const devserver::TianMingConfig& f = servertest::shippedServerTables().fates;
    const auto& type1 = f.tianMingConfig_getTable(1);
    // The list is indexed from 0 while fates are numbered from 1, so type1[2] is the fate the
    // other look-ups call 3.
    ASSERT_EQ(type1.size(), 3u);
    EXPECT_EQ(type1[0].name, "英雄美人");
    EXPECT_EQ(type1[2].name, "群雄逐鹿");
    EXPECT_TRUE(f.tianMingConfig_getTable(5).empty()) << "a type the table lacks";
    EXPECT_TRUE(f.tianMingConfig_getTable(0).empty());
    // The needed heroes come back in the order of the table, and the comparison depends on that
    // order.
    EXPECT_EQ(f.tianMingConfig_getCondition(1, 3), (std::vector<int64_t>{20, 10, 54, 65}));
    EXPECT_EQ(f.tianMingConfig_getCondition(3, 3), (std::vector<int64_t>{128, 129}));
    EXPECT_EQ(f.tianMingConfig_getCondition(4, 2), (std::vector<int64_t>{8, 5}));
    // Type 2, fate 3: attack 0.13, hit points 0.08, crit 0.1, dodge 0.04.
    EXPECT_EQ((std::array{f.tianMingConfig_getgongJi(2, 3), f.tianMingConfig_getshengMing(2, 3),
                          f.tianMingConfig_getwuFang(2, 3), f.tianMingConfig_getfaFang(2, 3),
                          f.tianMingConfig_getmingZhong(2, 3), f.tianMingConfig_getbaoJi(2, 3),
                          f.tianMingConfig_getshanBi(2, 3), f.tianMingConfig_getrenXing(2, 3),
                          f.tianMingConfig_getbaoShang(2, 3)}),
              (std::array{0.13, 0.08, 0.0, 0.0, 0.0, 0.1, 0.04, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(f.tianMingConfig_getmingZhong(1, 2), 0.05);

    // The capture opens only here, so the two look-ups after it are the only ones counted. Each
    // gives an empty list or 0 and logs one error, where tianMingConfig_getTable above simply
    // returned an empty list.
    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_TRUE(f.tianMingConfig_getCondition(1, 4).empty());
    EXPECT_DOUBLE_EQ(f.tianMingConfig_getgongJi(9, 1), 0);
    EXPECT_EQ(log.count("no fate"), 2u) << "an entry that does not exist is logged";
}

TEST(TianMingConfig, DescriptionsOfTheShippedFates) {
    const devserver::TianMingConfig& f = servertest::shippedServerTables().fates;
    struct Case {
        int64_t type, fate;
        const char* text;
    };
    // A fate that does not exist is described by a single space, not by an empty string, and code
    // that tests for a missing description has to know that.
    for (const Case& c : {
             Case{1, 3, "攻击+17%, 生命+13%, 暴击+9%"},
             Case{1, 1, "攻击+20%"},
             Case{1, 2, "命中+5%, 暴击+4%"},
             Case{2, 1, "暴击+9%"},
             Case{2, 3, "攻击+13%, 生命+8%, 暴击+10%, 闪避+4%"},
             Case{3, 2, "攻击+17%"},
             Case{4, 2, "攻击+14%, 生命+16%"},
             Case{5, 1, " "}, // a type the table lacks
             Case{1, 0, " "}, // fates are numbered from 1
             Case{1, 4, " "},
         })
        EXPECT_EQ(f.tianMingConfig_getAttrsDec(c.type, c.fate), c.text) << c.type << "/" << c.fate;
}

TEST(TianMingConfig, DescriptionsKeepTheirOrderSkipWhatIsNotAbove0AndRoundToWholePerCents) {
    DataCopy data;
    // The loader refuses a fate that lacks a bonus field, so this helper adds a 0 for each one the
    // caller did not name. The given text must begin with a comma, as it follows the zeros.
    auto entry = [](const std::string& bonuses) {
        std::string e = "{\"needHeros\": [], \"name\": \"n\"";
        // The search includes both quotation marks. Without the closing one, baoJi would be found
        // inside baoJiShangHai and its zero left out, and the load would then fail on a missing
        // field.
        for (const char* f :
             {"gongJi", "shengMing", "wuFang", "faFang", "mingZhong", "baoJi", "shanBi", "renXing", "baoJiShangHai"})
            if (bonuses.find(std::string("\"") + f + "\"") == std::string::npos)
                e += std::string(", \"") + f + "\": 0";
        return e + bonuses + "}";
    };
    // The first fate names its bonuses in the reverse of the expected order, so the order of the
    // description must come from the code and not from the file. The figures also test rounding:
    // as doubles, 0.29 * 100 and 0.58 * 100 fall just below 29 and 58, and cutting off the
    // fraction would print 28 and 57.
    data.write("tianMingConfig.json",
               "[{\"id\": 7, \"fates\": [" +
                   entry(", \"baoJiShangHai\": 0.5, \"renXing\": 0.07, \"shanBi\": 0.06, \"baoJi\": 0.05, "
                         "\"mingZhong\": 0.04, \"faFang\": 0.03, \"wuFang\": 0.02, \"shengMing\": 0.01, "
                         "\"gongJi\": 0.29") +
                   ", " + entry("") + ", " + entry(", \"gongJi\": -0.1, \"wuFang\": 0.58") + "]}]");
    const auto tables = devserver::loadServerTables(data.paths());
    ASSERT_TRUE(tables);
    const devserver::TianMingConfig& f = tables->fates;
    EXPECT_EQ(f.tianMingConfig_getAttrsDec(7, 1),
              "攻击+29%, 生命+1%, 物防+2%, 法防+3%, 命中+4%, 暴击+5%, 闪避+6%, 韧性+7%, 暴击伤害+50%");
    // With all nine bonuses at 0 there is nothing to list, and the result is the same single space
    // as for a fate that does not exist.
    EXPECT_EQ(f.tianMingConfig_getAttrsDec(7, 2), " ") << "no bonus above 0";
    EXPECT_EQ(f.tianMingConfig_getAttrsDec(7, 3), "物防+58%") << "a bonus below 0 is left out";
}

TEST(DevServerCommandLine, DataFolder) {
    std::string error;
    // The folder is the argument right after --data and is kept as written. No such folder has to
    // exist for the line to parse.
    auto line = devserver::parseCommandLine({"--serve", "--data", "/srv/tables"}, error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->dataDir, "/srv/tables");
    // With --data in the last place there is no value to take. The parser then returns nothing and
    // puts the reason in error.
    EXPECT_FALSE(devserver::parseCommandLine({"--serve", "--data"}, error).has_value());
    EXPECT_EQ(error, "--data needs a folder");
}
