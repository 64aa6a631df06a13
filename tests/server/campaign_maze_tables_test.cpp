// The campaign, PvP-reward and maze tables of the development server: the data files against the
// rows they were copied from (tests/fixtures/server_tables), the look-ups at their edges and on a
// miss, the three reward draws over a fixed seed, the entry hooks over recorded services, the
// floor lists' links, and the load refusing a broken file or a listed floor without a row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "app/public/global_def.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/ServerTables.h"
#include "support/EngineFixture.h"
#include "tests/server/ServerTablesFixture.h"

namespace fs = std::filesystem;
using devserver::RewardEntry;

namespace {

// Four shorthands for the shipped tables that the checks read. They hand out const references, so
// no test can change what the next one sees; the load tests at the end work on their own copies of
// the data instead.
const devserver::CampaignCfg& campaigns() {
    return servertest::shippedServerTables().campaigns;
}
const devserver::PvpCfg& pvp() {
    return servertest::shippedServerTables().pvp;
}
const devserver::MazeCfg& mazes() {
    return servertest::shippedServerTables().mazes;
}
const devserver::GuildMazeCfg& guildMazes() {
    return servertest::shippedServerTables().guildMazes;
}

// The rows of one table of a fixture file, as the cells' texts.
std::vector<std::vector<std::string>> givenRows(const std::string& file, const std::string& table) {
    std::ifstream in(std::string(CLIENT_TEST_FIXTURES) + "/server_tables/" + file);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // The file is a list of objects, each with its name under "table" and its cells under "rows".
    // The first one with the wanted name is taken, so a second table of the same name would go
    // unread.
    for (const nlohmann::json& t : doc)
        if (t["table"] == table)
            return t["rows"].get<std::vector<std::vector<std::string>>>();
    // The callers loop over the rows, and a loop over none would pass without checking anything,
    // so a misspelt table name has to fail here. ADD_FAILURE is used since it may stand in a
    // function that returns a value.
    ADD_FAILURE() << "no table " << table << " in " << file;
    return {};
}

// A cell that does not begin with a number makes std::stoll throw, which fails the test; text
// after the digits is ignored.
int64_t n(const std::string& cell) {
    return int64_t(std::stoll(cell));
}

// A cell's text without its quotes.
std::string unquote(const std::string& cell) {
    // The size is tested first: front() and back() on an empty string are undefined, and a single
    // quote character would otherwise count as both the opening and the closing one.
    return cell.size() >= 2 && cell.front() == '"' && cell.back() == '"' ? cell.substr(1, cell.size() - 2) : cell;
}

// The whole numbers of a cell: "1, 2, 4, 6", "1 to 7", "campaigns 101, 102, 103", "60 × 60 × 24"
// (a product), "none" (nothing).
std::vector<int64_t> numbers(const std::string& cell) {
    std::vector<int64_t> out;
    // Digits only, so words, commas and signs just separate the numbers; a minus would be lost.
    // The regex needs a name of its own because the iterators below keep a pointer to it.
    std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(int64_t(std::stoll(it->str())));
    // A range is written out with both ends: "1 to 7" is first read as 1 and 7 and becomes 1, 2,
    // 3, 4, 5, 6, 7. With any other count of numbers the " to " is taken as plain text and the
    // list stays as it was read.
    if (cell.find(" to ") != std::string::npos && out.size() == 2) {
        const int64_t from = out[0], to = out[1];
        out.clear();
        for (int64_t v = from; v <= to; ++v)
            out.push_back(v);
    }
    return out;
}
int64_t product(const std::string& cell) {
    // Starting at 1 leaves a single number as it is and turns "60 × 60 × 24" into 86400. A cell
    // without numbers gives 1, not 0.
    int64_t p = 1;
    for (int64_t v : numbers(cell))
        p *= v;
    return p;
}
// The tables hold level keys as text while the fixture writes them as numbers. Going through
// numbers() lets a cell give them as a list or as a range, and "31101" comes back as the same
// text.
std::vector<std::string> keyTexts(const std::string& cell) {
    std::vector<std::string> out;
    for (int64_t v : numbers(cell))
        out.push_back(std::to_string(v));
    return out;
}

// The services of one entering player: its items, and what the hook did, in order.
class RecordedServices : public devserver::MazeEntryServices {
public:
    // The items are taken by value and moved in, so each test case keeps its own map unchanged. In
    // the initializer the outer name is the member and the inner one the parameter.
    explicit RecordedServices(std::map<int64_t, int64_t> items) : items(std::move(items)) {}
    // operator[] adds an id the player does not have with a count of 0, so a missing item reads as
    // none of it.
    int64_t GetPieceNum(int64_t itemId) override { return items[itemId]; }
    // Takes the items off as well as noting the call, so a later GetPieceNum sees what is left.
    // Nothing stops the count from going below 0.
    void DelItem(int64_t itemId, int64_t count, const std::string& reason) override {
        items[itemId] -= count;
        calls.push_back("DelItem " + std::to_string(itemId) + " " + std::to_string(count) + " " + reason);
    }
    // The flag shows twice in the text, in the first word and as a trailing " true", so a hook
    // that passes the wrong one fails the comparison of the calls.
    void MazeAddDrop(const RewardEntry& e, const std::string& reason, bool guildMaze) override {
        calls.push_back(std::string(guildMaze ? "GuildMazeAddDrop " : "MazeAddDrop ") + std::to_string(e.obj_type) +
                        " " + std::to_string(e.obj_id) + " " + std::to_string(e.obj_lv) + " " +
                        std::to_string(e.obj_num) + " " + reason + (guildMaze ? " true" : ""));
    }
    // The written numbers are kept apart from the calls: each list has its own order, but how
    // writes and calls interleave is not recorded.
    void WriteInt(int64_t v) override { written.push_back(v); }

    std::map<int64_t, int64_t> items;
    std::vector<int64_t> written;
    std::vector<std::string> calls;
};

// Every entry ends in a line break, so two calls never read the same as one longer call, and a
// failed comparison shows them line by line.
std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v)
        out += s + "\n";
    return out;
}

} // namespace

// Each block goes from the fixture to the loaded table, looking up every given row by its id. That
// alone would miss rows the data has too many of, which is why a count follows the loops over
// groups and campaigns.
TEST(CampaignTables, TheRowsAreTheGivenOnes) {
    for (const auto& row : givenRows("campaign_pvp_rows.json", "CampaignGroupList")) {
        const devserver::CampaignGroupRow* g = campaigns().GetCampaign(n(row[0]));
        ASSERT_NE(g, nullptr) << row[0];
        EXPECT_EQ(g->id, n(row[0]));
        EXPECT_EQ(g->name, unquote(row[1]));
        // Fields of one type are compared as arrays, in one check. The order on both sides has to
        // match, cell by cell.
        EXPECT_EQ((std::array{g->htype, g->limit_lv}), (std::array{n(row[2]), n(row[3])})) << row[0];
        EXPECT_EQ(g->open_time.week_day, numbers(row[4])) << row[0];
        EXPECT_EQ(g->open_time.begin_time, numbers(row[5])) << row[0];
        EXPECT_EQ(g->open_time.duration, product(row[6])) << row[0];
        // The text before the numbers decides which list the cell means: "campaigns 101, 102, 103"
        // belongs in campaigns, a cell starting with "boss campaign" in boss_campaigns. A group
        // fills just one of them, so the other must be empty.
        const bool boss = row[7].starts_with("boss campaign");
        EXPECT_EQ(boss ? g->boss_campaigns : g->campaigns, numbers(row[7])) << row[0];
        EXPECT_TRUE((boss ? g->campaigns : g->boss_campaigns).empty()) << row[0];
    }
    EXPECT_EQ(campaigns().CampaignGroupList().size(), 6u);

    for (const auto& row : givenRows("campaign_pvp_rows.json", "CampaignList")) {
        const devserver::CampaignRow* c = campaigns().GetCampaignLevel(n(row[0]));
        ASSERT_NE(c, nullptr) << row[0];
        EXPECT_EQ(c->name, unquote(row[1]));
        EXPECT_EQ((std::array{c->play_num, c->buy_num, c->energy, c->Quality, c->price}),
                  (std::array{n(row[2]), n(row[3]), n(row[4]), n(row[5]), n(row[6])}))
            << row[0];
        EXPECT_EQ(c->levelKeys, keyTexts(row[7])) << row[0];
    }
    EXPECT_EQ(campaigns().CampaignList().size(), 6u);
    EXPECT_EQ(campaigns().Minimum_Winning_Damage(), 2000000);

    // The tiers are the same for every boss campaign, so they are read once. What differs is the
    // pair of items: the winner's and loser's ids come from the boss row, the number of them from
    // the tier.
    const auto tiers = givenRows("campaign_pvp_rows.json", "rank_reward");
    for (const auto& row : givenRows("campaign_pvp_rows.json", "BossCampaignList")) {
        const devserver::BossCampaignRow* b = campaigns().GetBossCampaignLevel(n(row[0]));
        ASSERT_NE(b, nullptr) << row[0];
        EXPECT_EQ(b->name, unquote(row[1]));
        EXPECT_EQ(b->level, keyTexts(row[2])) << row[0];
        EXPECT_EQ(b->level.size(), 10u);
        EXPECT_EQ((std::array{b->play_sec, b->relive_sec, b->relive_times, b->clear_atk_cd_price}),
                  (std::array{n(row[3]), n(row[4]), n(row[5]), n(row[6])}))
            << row[0];
        // An ASSERT, since the loop below indexes rank_reward by the fixture's count and would run
        // past the end of a shorter list.
        ASSERT_EQ(b->rank_reward.size(), tiers.size());
        for (size_t i = 0; i < tiers.size(); ++i)
            EXPECT_EQ(
                (std::array{b->rank_reward[i].win_item_id, b->rank_reward[i].lose_item_id, b->rank_reward[i].num}),
                (std::array{n(row[7]), n(row[8]), n(tiers[i][2])}))
                << row[0] << " tier " << tiers[i][0];
        ASSERT_EQ(b->support_reward.size(), 3u);
        // Gold spent, yuanbao won and effect for each of the three steps, the same for every boss
        // campaign. The effects are compared exactly, which works as long as the data writes the
        // same decimals as here.
        const std::array<std::tuple<int64_t, int64_t, double>, 3> cheers = {
            {{8888, 10, 0.01}, {18888, 25, 0.02}, {36888, 50, 0.04}}};
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ((std::tuple{b->support_reward[i].expend_gold, b->support_reward[i].prize_yuanbao,
                                  b->support_reward[i].effect}),
                      cheers[i]);
    }
    for (const auto& row : givenRows("campaign_pvp_rows.json", "BossDetails")) {
        const devserver::BossDetailRow* d = campaigns().BossDetails(n(row[0]));
        ASSERT_NE(d, nullptr) << row[0];
        EXPECT_EQ((std::array{d->title, d->info, d->desc}),
                  (std::array{unquote(row[1]), unquote(row[2]), unquote(row[3])}))
            << row[0];
    }
    // An id without details gives null, like the other look-ups.
    EXPECT_EQ(campaigns().BossDetails(5), nullptr);
    // Each of the three reward tables is a single band reaching level 999. The PvpRewards tests
    // rely on this: 999 still draws and 1000 is past every band.
    for (const auto* bands : {&pvp().PvpRewardCfg(), &pvp().AranaRewardCfg(), &pvp().MapRewardCfg()}) {
        ASSERT_EQ(bands->size(), 1u);
        EXPECT_EQ(bands->front().max_lv, 999);
    }
}

TEST(CampaignTables, GroupTypesAndMissesLogWhereTheyWereAskedFrom) {
    EXPECT_EQ(campaigns().CampaignGroup_Gethtype(101), 4);
    EXPECT_EQ(campaigns().CampaignGroup_Gethtype(2), 2);
    // The look-ups return different types, so each is wrapped to answer one question. The wrapping
    // also delays the call until a log capture is running.
    struct Miss {
        std::function<bool()> lookUp; // true when it gave nothing
        const char* said;
    };
    const Miss misses[] = {
        {[] { return !campaigns().CampaignGroup_Gethtype(7); }, "Not found campaign group(7)"},
        {[] { return campaigns().GetCampaign(3) == nullptr; }, "Not found campaign group(3)"},
        {[] { return campaigns().GetCampaignLevel(104) == nullptr; }, "Not found campaign(104)"},
        {[] { return campaigns().GetBossCampaignLevel(3008) == nullptr; }, "Not found boss_campaign(3008)"},
    };
    for (const Miss& m : misses) {
        // A new capture for each miss, so the two lines counted below can only come from this
        // look-up.
        engine::LogCapture log;
        EXPECT_TRUE(m.lookUp()) << m.said;
        ASSERT_EQ(log.lines().size(), 2u) << m.said;
        // First where it was asked from (this test), then what was missing.
        EXPECT_NE(log.lines()[0].text.find("campaign_maze_tables_test.cpp:"), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(log.lines()[1].text, m.said);
    }
}

TEST(CampaignTables, ALevelOfAPlayIsTheOneKeyOrOneOfThreeDrawn) {
    // A fixed seed makes the draws the same on every run, so the counts below either hold each
    // time or fail each time.
    devserver::RandomSource random(11);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(campaigns().GetCampaignLevel(102)->get_level(random), "31101");
    // Three equally likely keys would come about 100 times each in 300 draws. The bound of 70
    // leaves room for chance, yet fails if one key is clearly favoured over another.
    std::map<std::string, int> drawn;
    for (int i = 0; i < 300; ++i)
        ++drawn[campaigns().GetCampaignLevel(113)->get_level(random)];
    ASSERT_EQ(drawn.size(), 3u) << "each of the three keys comes";
    for (const char* key : {"32201", "32202", "32203"})
        EXPECT_GT(drawn[key], 70) << key;
}

TEST(PvpRewards, EachDrawGivesItsCountOfEntriesAndALevelPastEveryBandNothing) {
    devserver::RandomSource random(5);
    struct Case {
        const char* table;
        // The three draws have the same signature, so a member pointer lets one loop test them
        // all. A default argument is not part of a pointer's type, so the source location has to
        // be passed by hand at each call.
        std::vector<RewardEntry> (devserver::PvpCfg::*get)(int64_t, devserver::RandomSource&,
                                                           std::source_location) const;
        size_t entries;
    };
    for (Case c : {Case{"PvpRewardCfg", &devserver::PvpCfg::GetPvpReward, 1},
                   Case{"AranaRewardCfg", &devserver::PvpCfg::GetAranaReward, 2},
                   Case{"MapRewardCfg", &devserver::PvpCfg::GetMapReward, 1}}) {
        // The lowest level, one in the middle and the last one the band covers: max_lv itself
        // still belongs to it. The repeats are there because each draw is random while the number
        // of entries must not be.
        for (int64_t level : {1, 60, 999})
            for (int i = 0; i < 50; ++i)
                EXPECT_EQ((pvp().*c.get)(level, random, std::source_location::current()).size(), c.entries)
                    << c.table << " " << level;
        engine::LogCapture log;
        // One level past the band. The location is taken at this call, so the first log line must
        // name this file, as it does for a failed look-up.
        EXPECT_TRUE((pvp().*c.get)(1000, random, std::source_location::current()).empty()) << c.table;
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[0].text.find("campaign_maze_tables_test.cpp:"), std::string::npos);
        EXPECT_EQ(log.lines()[1].text, std::string(c.table) + ": no band reaches level 1000; no reward");
    }
}

TEST(PvpRewards, TheDrawsSharesOverAFixedSeed) {
    devserver::RandomSource random(2024);
    // Over 40000 draws a share of one half strays by about 0.0025 (one standard deviation), and
    // smaller shares by less. The tolerances of 0.008 and 0.01 below are at least three times
    // that.
    constexpr int kDraws = 40000;
    // Encounter PvP: each line's share as given, every entry of level 0 with its counts' range.
    const auto given = givenRows("campaign_pvp_rows.json", "PvpRewardCfg draw");
    ASSERT_EQ(given.size(), pvp().encounterPvpLines().size());
    // Draws counted by kind and id. Hero and equipment fragments come from a pool of ids, so they
    // are all counted under id 0; otherwise a line's share would be split over its whole pool.
    std::map<std::pair<int64_t, int64_t>, int> byKindAndId;
    std::map<int64_t, int> pieces;
    for (int i = 0; i < kDraws; ++i) {
        // at(0) throws on an empty result, so a draw that gives nothing fails the test and is
        // never read as a reward.
        const RewardEntry e = pvp().GetPvpReward(30, random).at(0);
        EXPECT_EQ(e.obj_lv, 0);
        const bool pooled = e.obj_type == app::eDT_CardPiece || e.obj_type == app::eDT_EquipPiece;
        ++byKindAndId[{e.obj_type, pooled ? 0 : e.obj_id}];
        // Gold comes in whole steps of 10000, from 10000 to 100000. A plain range check would let
        // an amount such as 15000 through.
        if (e.obj_type == app::eDT_Gold) {
            EXPECT_TRUE(e.obj_num % 10000 == 0 && e.obj_num >= 10000 && e.obj_num <= 100000) << e.obj_num;
        }
        if (e.obj_id == 90003) {
            EXPECT_TRUE(e.obj_num >= 1 && e.obj_num <= 5);
        }
        if (e.obj_type == app::eDT_YuanBao) {
            EXPECT_TRUE(e.obj_num == 10 || e.obj_num == 20 || e.obj_num == 30);
        }
        if (e.obj_type == app::eDT_EquipPiece)
            ++pieces[e.obj_id];
    }
    // A line holds the upper end of its stretch, not its share, so the share is the distance from
    // the line before. A line ending at 0.45 after one ending at 0.30 would have 0.15, or 15 in
    // the fixture's percent column.
    double last = 0;
    for (size_t i = 0; i < given.size(); ++i) {
        const devserver::RewardDrawLine& line = pvp().encounterPvpLines()[i];
        EXPECT_DOUBLE_EQ(line.below, std::stod(given[i][0])) << i;
        const double share = std::stod(given[i][1]) / 100;
        // The subtraction leaves a rounding error, hence a tolerance here, while the boundary
        // itself is compared as a double read from text.
        EXPECT_NEAR(line.below - last, share, 1e-9) << i;
        last = line.below;
        // Must be built the way the draws were counted above: a line with one id is found under
        // that id, a line with a pool under 0.
        const std::pair<int64_t, int64_t> key{line.obj_type, line.ids.size() == 1 ? line.ids[0] : 0};
        if (line.obj_type != app::eDT_CardPiece) { // the two hero lines share a key: checked together below
            EXPECT_NEAR(byKindAndId[key] / double(kDraws), share, 0.008) << given[i][2];
        }
    }
    // Both hero lines were counted under this key, so what is checked is their sum, 12 in 100.
    const std::pair<int64_t, int64_t> heroKey{app::eDT_CardPiece, 0};
    EXPECT_NEAR(byKindAndId[heroKey] / double(kDraws), 0.12, 0.008);
    // Counts distinct ids, so it shows that the whole pool can be reached, not that its pieces are
    // equally likely.
    EXPECT_EQ(pieces.size(), 20u) << "each of the 20 equipment pieces comes";
    EXPECT_TRUE(pieces.count(110011) && pieces.count(160014));

    // Arena: a fragment of 100004 or 100005, then a skill book 60 / 30 / 10.
    std::map<int64_t, int> heroes, books;
    for (int i = 0; i < kDraws; ++i) {
        // The fragment comes first and the book second. That there are two entries is checked in
        // the test before this one; here they are indexed directly.
        const auto got = pvp().GetAranaReward(30, random);
        EXPECT_EQ(got[0].obj_type, app::eDT_CardPiece);
        EXPECT_EQ(got[1].obj_type, app::eDT_Item);
        ++heroes[got[0].obj_id];
        ++books[got[1].obj_id];
    }
    // With just two heroes seen, a half for 100004 leaves the other half to 100005, so one share
    // is enough to check.
    EXPECT_EQ(heroes.size(), 2u);
    EXPECT_NEAR(heroes[100004] / double(kDraws), 0.5, 0.01);
    EXPECT_NEAR(books[10001] / double(kDraws), 0.6, 0.01);
    EXPECT_NEAR(books[10002] / double(kDraws), 0.3, 0.01);
    EXPECT_NEAR(books[10003] / double(kDraws), 0.1, 0.01);

    // City war: one of four materials, count 2 one time in four.
    std::map<int64_t, int> materials, counts;
    for (int i = 0; i < kDraws; ++i) {
        const RewardEntry e = pvp().GetMapReward(30, random).at(0);
        ++materials[e.obj_id];
        ++counts[e.obj_num];
    }
    EXPECT_EQ(materials.size(), 4u);
    for (int64_t id : {90011, 90021, 90031, 90041})
        EXPECT_NEAR(materials[id] / double(kDraws), 0.25, 0.01) << id;
    EXPECT_NEAR(counts[2] / double(kDraws), 0.25, 0.01);
    // With two different counts seen and 2 at a quarter, the other count has the remaining three
    // quarters.
    EXPECT_EQ(counts.size(), 2u);

    // The hero pools of the hero table module, weighted as they stand.
    const auto& lines = pvp().encounterPvpLines();
    EXPECT_EQ(lines[9].ids.size(), 13u);
    EXPECT_EQ(lines[9].ids.front(), 100305);
    ASSERT_EQ(lines[10].ids.size(), 32u);
    // A hero listed twice is meant to be and must not be tidied away: with an even pick among the
    // 32 entries, 100104 comes 2 times in 32 and 100112 once.
    EXPECT_EQ(std::count(lines[10].ids.begin(), lines[10].ids.end(), 100104), 2);
    EXPECT_EQ(std::count(lines[10].ids.begin(), lines[10].ids.end(), 100112), 1);
}

TEST(MazeTables, TheGivenRowsAndOursInTheirForm) {
    EXPECT_EQ(mazes().KILL_INCR(), 30);
    EXPECT_EQ(mazes().BK_DEPTH_DESC(), 3);
    EXPECT_EQ(mazes().PK_LEVEL(), (std::vector<int64_t>{10, 40, 70, 100, 130, 160, 190, 220, 250, 280}));
    for (const auto& row : givenRows("maze_rows.json", "MazeConfig and GuildMazeConfig")) {
        // The fixture's first cell names the module, backticks included. Both modules have a maze
        // 1, so the id alone would not tell which one a row belongs to.
        const bool guild = row[0] == "`GuildMazeConfig`";
        const devserver::MazeRow* m = guild ? guildMazes().GetGuildMazeCfg(n(row[1])) : mazes().GetMazeCfg(n(row[1]));
        ASSERT_NE(m, nullptr) << row[0] << row[1];
        EXPECT_EQ(m->id, n(row[1]));
        EXPECT_EQ(m->Name, unquote(row[2]));
        EXPECT_EQ(m->floors, numbers(row[3])) << row[1];
        EXPECT_EQ(m->limit_lvl, n(row[4]));
        EXPECT_EQ(m->enterItems, numbers(row[5])) << row[1];
        EXPECT_EQ(m->enterReason, unquote(row[6]));
    }
    EXPECT_EQ(mazes().mazes().size(), 7u);
    EXPECT_EQ(guildMazes().mazes().size(), 1u);
    // Takes the base type, so one check serves both modules. An ASSERT inside ends only this
    // lambda, not the test: after a missing row the other module is still checked.
    auto checkFloors = [](const std::string& table, const devserver::MazeTables& module) {
        for (const auto& row : givenRows("maze_rows.json", table)) {
            const auto it = module.floors().find(n(row[0]));
            ASSERT_NE(it, module.floors().end()) << table << row[0];
            const devserver::MazeFloorRow& f = it->second;
            EXPECT_EQ(f.Name, unquote(row[1]));
            // The first and last floor of a maze have no neighbour on one side. That is an empty
            // optional, not 0, so a link to floor 0 would fail here.
            auto link = [](const std::string& cell) {
                return cell == "none" ? std::optional<int64_t>() : std::optional<int64_t>(n(cell));
            };
            EXPECT_EQ(f.last_id, link(row[2])) << row[0];
            EXPECT_EQ(f.next_id, link(row[3])) << row[0];
            EXPECT_EQ((std::array{f.depth, f.vigour, f.pk, f.pk_less_depth, f.battlefield_id, f.field_id}),
                      (std::array{n(row[4]), n(row[5]), n(row[6]), n(row[7]), n(row[8]), n(row[9])}))
                << table << row[0];
            EXPECT_EQ(f.battleTitleImageName, unquote(row[10]));
        }
    };
    checkFloors("MazeFloors", mazes());
    checkFloors("GuildMazeFloors", guildMazes());
    // Five tasks in rising order: res goes 1000, 2000, 3000, 4000, 5000, while gx stays at 100.
    EXPECT_EQ(guildMazes().HuangJinTaskCfg().size(), 5u);
    for (size_t i = 0; i < guildMazes().HuangJinTaskCfg().size(); ++i)
        EXPECT_EQ((std::array{guildMazes().HuangJinTaskCfg()[i].res, guildMazes().HuangJinTaskCfg()[i].gx}),
                  (std::array<int64_t, 2>{int64_t(1000 * (i + 1)), 100}));

    // Every maze floor tells its name and a full-width colon in red, a line break, then a story of
    // one or two sentences naming its foes in the first or second quality colour; the guild
    // floors one plain line.
    const std::regex story(
        R"(\[color=255\|65\|65\]([^\[\n]+)：\[/\]\n([^\[\]\n]*\[color=(194\|190\|176|48\|211\|91)\][^\[\]\n]+\[/\])+[^\[\]\n]*)");
    EXPECT_EQ(mazes().floors().size(), 22u);
    // regex_match has to cover the whole text, so anything before the name or after the last
    // sentence fails too. The first group is the name in the heading, which must be the floor's
    // own: a text pasted from another floor is caught by it.
    for (const auto& [id, f] : mazes().floors()) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(f.Info, m, story)) << id << " " << f.Info;
        EXPECT_EQ(m[1].str(), f.Name) << id;
        // The pattern allows no line break in the name, so the first one ends the heading and what
        // follows is the story alone.
        const std::string text = m[0].str().substr(m[0].str().find('\n') + 1);
        size_t stops = 0;
        // The full stop takes several bytes in UTF-8. Going on from p + 1 is enough, since a match
        // cannot begin in the middle of a character.
        for (size_t p = text.find("。"); p != std::string::npos; p = text.find("。", p + 1))
            ++stops;
        EXPECT_TRUE(stops == 1 || stops == 2) << id << " " << text;
        EXPECT_TRUE(text.ends_with("。")) << id;
    }
    for (const auto& [id, f] : guildMazes().floors()) {
        EXPECT_FALSE(f.Info.empty()) << id;
        // Neither colour marks nor a line break may appear, which is what makes a guild floor's
        // text a plain line.
        EXPECT_EQ(f.Info.find_first_of("[]\n"), std::string::npos) << id << " " << f.Info;
    }
}

TEST(MazeTables, EveryFloorsLinksFollowItsMazesListAndBelongToIt) {
    for (const devserver::MazeTables* module :
         std::initializer_list<const devserver::MazeTables*>{&mazes(), &guildMazes()}) {
        // The ids of all floors that some maze lists, a set so that each counts once.
        std::set<int64_t> listed;
        for (const auto& [id, m] : module->mazes())
            for (size_t i = 0; i < m.floors.size(); ++i) {
                // at() throws if a listed floor has no row. Such data should not get this far, as
                // the load refuses it (see the last test).
                const devserver::MazeFloorRow& f = module->floors().at(m.floors[i]);
                listed.insert(f.id);
                // The maze's list is the reference for the links: with floors 101, 102, 103 the
                // middle one must point back to 101 and on to 103, the first back to nothing and
                // the last on to nothing.
                EXPECT_EQ(f.last_id, i == 0 ? std::nullopt : std::optional<int64_t>(m.floors[i - 1])) << f.id;
                EXPECT_EQ(f.next_id, i + 1 == m.floors.size() ? std::nullopt : std::optional<int64_t>(m.floors[i + 1]))
                    << f.id;
                // A floor names one maze, so a floor listed by two mazes would fail for one of
                // them.
                EXPECT_EQ(f.maze_cfg, id) << f.id;
            }
        // Every listed id was found among the rows above, so equal sizes mean that every row is
        // listed as well.
        EXPECT_EQ(listed.size(), module->floors().size()) << "no floor stands outside a maze";
    }
}

TEST(MazeTables, PkLevelsTotalsAndTheOneFloorMazes) {
    // The level is the number of PK_LEVEL thresholds reached, a threshold itself included: 39 has
    // passed only 10 and gives 1, 40 gives 2. Past the last one, 280, it stays at 10.
    for (auto [value, level] : {std::pair{0, 0}, {9, 0}, {10, 1}, {39, 1}, {40, 2}, {279, 9}, {280, 10}, {5000, 10}})
        EXPECT_EQ(mazes().GetPkLv(value), level) << value;
    // A floor given as the second argument limits the total: 40 for floor 102, 41 for 103. A floor
    // the maze does not list sets no limit, so the result is the same as with no floor at all.
    EXPECT_EQ(mazes().MazeCfg_getTotal_tanSuoDu(1, 102), 40);
    EXPECT_EQ(mazes().MazeCfg_getTotal_tanSuoDu(1, 103), 41);
    EXPECT_EQ(mazes().MazeCfg_getTotal_tanSuoDu(1, 999), mazes().MazeCfg_getTotal_tanSuoDu(1))
        << "not listed: whole maze";
    EXPECT_EQ(guildMazes().GuildMazeCfg_getTotal_tanSuoDu(1), 80);
    EXPECT_EQ(guildMazes().GuildMazeCfg_getTotal_tanSuoDu(1, 102), 40);
    // In a maze of one floor the first and the last are the same row, compared here as pointers.
    // Null is ruled out first, because two failed look-ups would be equal too.
    for (int64_t maze : {2, 5}) {
        ASSERT_NE(mazes().MazeCfg_getFirstFloorCfg(maze), nullptr);
        EXPECT_EQ(mazes().MazeCfg_getLastFloorCfg(maze), mazes().MazeCfg_getFirstFloorCfg(maze)) << maze;
    }
    EXPECT_EQ(mazes().MazeCfg_getFirstFloorCfg(1)->id, 101);
    EXPECT_EQ(mazes().MazeCfg_getLastFloorCfg(7)->id, 704);
    EXPECT_EQ(guildMazes().GuildMazeCfg_getLastFloorCfg(1)->Name, "黄巾虎穴");
    EXPECT_EQ(devserver::MazeCfg_pkTypeToString(0), "无法PK");
    EXPECT_EQ(devserver::MazeCfg_pkTypeToString(1), "允许PK");
    // A type other than the two known ones gives an empty text.
    EXPECT_EQ(devserver::MazeCfg_pkTypeToString(2), "");
}

TEST(MazeTables, AMissingMazeGivesNoFloorAndATotalOf0Logged) {
    struct Case {
        std::function<bool()> gaveNothing;
        const char* said;
    };
    // Each module words its own messages, so "maze" or "guild maze" tells which table was asked.
    // The totals answer 0 for a missing maze, whether or not a floor is given.
    const Case cases[] = {
        {[] { return mazes().MazeCfg_getFirstFloorCfg(8) == nullptr; }, "Not found maze(8)"},
        {[] { return mazes().MazeCfg_getLastFloorCfg(0) == nullptr; }, "Not found maze(0)"},
        {[] { return mazes().MazeCfg_getTotal_tanSuoDu(9, 101) == 0; }, "Not found maze(9)"},
        {[] { return guildMazes().GuildMazeCfg_getFirstFloorCfg(2) == nullptr; }, "Not found guild maze(2)"},
        {[] { return guildMazes().GuildMazeCfg_getTotal_tanSuoDu(2) == 0; }, "Not found guild maze(2)"},
        {[] { return mazes().GetMazeFloorCfg(105) == nullptr; }, "Not found maze floor(105)"},
        {[] { return guildMazes().GetGuildMazeFloorCfg(201) == nullptr; }, "Not found guild maze floor(201)"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_TRUE(c.gaveNothing()) << c.said;
        // Exactly two lines: a function that looks the maze up on its way to a floor or a total
        // must not report the same miss twice.
        ASSERT_EQ(log.lines().size(), 2u) << c.said;
        EXPECT_NE(log.lines()[0].text.find("campaign_maze_tables_test.cpp:"), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(log.lines()[1].text, c.said);
    }
}

TEST(MazeTables, TheEntryHooksCarryTheItemsIn) {
    struct Case {
        const char* what;
        bool guild;
        int64_t maze;
        std::map<int64_t, int64_t> items;
        std::vector<int64_t> written;
        std::vector<std::string> calls;
    };
    // The written numbers begin with how many kinds of item are carried in, then four for each:
    // type, id, level 0 and count. So 7 of 60001 become 1, eDT_Item, 60001, 0, 7, and with nothing
    // to carry a lone 0 is written. Each kind is taken from the player in full before it is
    // dropped into the maze. In the guild maze 60101 goes before 10015, though its id is higher,
    // and 60001 stays with the player.
    const Case cases[] = {
        {"no 60001: only 0 written, nothing taken", false, 1, {{60101, 3}, {10015, 2}}, {0}, {}},
        {"all of 60001 carried into maze 3",
         false,
         3,
         {{60001, 7}},
         {1, app::eDT_Item, 60001, 0, 7},
         {"DelItem 60001 7 带入杀神之墓道具",
          "MazeAddDrop " + std::to_string(app::eDT_Item) + " 60001 0 7 带入杀神之墓道具"}},
        {"only 10015 in the guild maze",
         true,
         1,
         {{10015, 4}},
         {1, app::eDT_Item, 10015, 0, 4},
         {"DelItem 10015 4 带入战场道具",
          "GuildMazeAddDrop " + std::to_string(app::eDT_Item) + " 10015 0 4 带入战场道具 true"}},
        {"both kinds in the guild maze, 60101 first",
         true,
         1,
         {{10015, 1}, {60101, 2}, {60001, 5}},
         {2, app::eDT_Item, 60101, 0, 2, app::eDT_Item, 10015, 0, 1},
         {"DelItem 60101 2 带入战场道具",
          "GuildMazeAddDrop " + std::to_string(app::eDT_Item) + " 60101 0 2 带入战场道具 true",
          "DelItem 10015 1 带入战场道具",
          "GuildMazeAddDrop " + std::to_string(app::eDT_Item) + " 10015 0 1 带入战场道具 true"}},
        {"the guild maze with neither", true, 1, {{60001, 5}}, {0}, {}},
    };
    for (const Case& c : cases) {
        RecordedServices services(c.items);
        if (c.guild)
            guildMazes().on_enter(c.maze, services);
        else
            mazes().on_enter(c.maze, services);
        EXPECT_EQ(services.written, c.written) << c.what;
        EXPECT_EQ(join(services.calls), join(c.calls)) << c.what;
    }
    // A maze that does not exist differs from one entered without items: not even the 0 is
    // written, and the player keeps the 60001.
    RecordedServices none(std::map<int64_t, int64_t>{{60001, 5}});
    engine::LogCapture log;
    mazes().on_enter(8, none);
    EXPECT_TRUE(none.written.empty() && none.calls.empty());
    EXPECT_EQ(log.count("Not found maze(8)"), 1u);
}

namespace {
// A copy of the server's data folder in which a test may change one file.
struct DataFolder {
    // The copy is flat: only what lies directly in the data folder is taken, and copy_file throws
    // on anything it cannot copy, so a test never starts from half a folder.
    DataFolder() {
        for (const auto& entry : fs::directory_iterator(devserver::shippedTablePaths().dataDir))
            fs::copy_file(entry.path(), tmp.file(entry.path().filename().string()));
    }
    // Parses with exceptions on, so it is meant for a file that is still as shipped; once a test
    // has written broken text, reading it back would throw.
    nlohmann::json read(const std::string& name) const {
        std::ifstream in(tmp.file(name));
        return nlohmann::json::parse(in);
    }
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the load opens the file. The old content is replaced.
    void write(const std::string& name, const std::string& text) const { std::ofstream(tmp.file(name)) << text; }
    // Only the data folder is swapped; the hero table is still the shipped one.
    devserver::TablePaths paths() const { return {devserver::shippedHeroTable(), tmp.path()}; }
    testsupport::TempDir tmp;
};
} // namespace

TEST(CampaignMazeLoad, AFileThatDoesNotParseOrHasABadRowStopsTheLoadWithOneLineNamingIt) {
    struct Case {
        const char* file;
        // Gets the parsed file as its own copy and returns the new text. Text, not JSON, so that a
        // case can also give something that does not parse.
        std::function<std::string(nlohmann::json)> change;
        const char* said;
    };
    // First a file that does not parse for each of the four modules, then files that parse but
    // hold a bad value: an unknown campaign, a repeated key, an unknown draw and a word in place
    // of a number.
    const Case cases[] = {
        {"CampaignCfg.json", [](nlohmann::json) { return std::string("{\"CampaignGroupList\": ["); },
         "the campaign tables did not load: "},
        {"PvpCfg.json", [](nlohmann::json) { return std::string("nonsense"); }, "the PvP reward tables did not load: "},
        {"MazeCfg.json", [](nlohmann::json) { return std::string(""); }, "the maze tables did not load: "},
        {"GuildMazeCfg.json", [](nlohmann::json) { return std::string("[1, "); },
         "the guild maze tables did not load: "},
        {"CampaignCfg.json",
         [](nlohmann::json d) {
             // 101 has a row and 104 has none, so only the second name can be at fault.
             d["CampaignGroupList"][0]["campaigns"] = {101, 104};
             return d.dump();
         },
         "campaign group 1 names campaign 104, which has no row"},
        {"CampaignCfg.json",
         [](nlohmann::json d) {
             // Index 1 here is row 2 in the message, which counts rows from 1.
             d["CampaignList"][1]["id"] = 101;
             return d.dump();
         },
         "CampaignCfg.json CampaignList row 2: key 101 comes twice"},
        {"PvpCfg.json",
         [](nlohmann::json d) {
             d["MapRewardCfg"][0]["drop_fun"] = "lottery";
             return d.dump();
         },
         "MapRewardCfg row 1: drop_fun \"lottery\" names no draw"},
        {"MazeCfg.json",
         [](nlohmann::json d) {
             d["MazeFloors"][0]["depth"] = "deep";
             return d.dump();
         },
         "MazeCfg.json MazeFloors row 1: depth is not a whole number"},
    };
    for (const Case& c : cases) {
        DataFolder data;
        // The argument is worked out before write() opens the file, so the shipped text is read
        // before it is replaced.
        data.write(c.file, c.change(data.read(c.file)));
        engine::LogCapture log;
        EXPECT_FALSE(devserver::loadServerTables(data.paths())) << c.file << " " << c.said;
        // Only errors are counted, so the load may log other lines at lower levels without failing
        // the test.
        std::vector<std::string> errors;
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error)
                errors.push_back(line.text);
        ASSERT_EQ(errors.size(), 1u) << join(errors);
        // The expected text is searched for, not compared whole, because the line carries more
        // than it, such as the reason after "did not load: ".
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << "the line names the file: " << errors[0];
    }
}

TEST(CampaignMazeLoad, AListedFloorWithoutARowStopsTheLoadAndAnUnlistedOneIsLogged) {
    DataFolder data;
    nlohmann::json doc = data.read("MazeCfg.json");
    auto& floors = doc["MazeFloors"];
    // Takes out the row of floor 302 but leaves maze 3 listing it. remove_if only moves the kept
    // rows to the front; erase then cuts off the rest.
    floors.erase(std::remove_if(floors.begin(), floors.end(), [](const nlohmann::json& f) { return f["id"] == 302; }),
                 floors.end());
    data.write("MazeCfg.json", doc.dump());
    engine::LogCapture log;
    EXPECT_FALSE(devserver::loadServerTables(data.paths()));
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error)
            errors.push_back(line.text);
    // Here three errors are expected, in this order: the floor and its maze, the general line,
    // then the module's line that a broken file also gives.
    ASSERT_EQ(errors.size(), 3u) << join(errors);
    EXPECT_EQ(errors[0], "can't find the floor[302] with maze[3]");
    EXPECT_EQ(errors[1], "maze config error!!!");
    EXPECT_NE(errors[2].find("the maze tables did not load: "), std::string::npos);

    // A fresh copy, since the first folder's broken maze file would stop this load as well.
    DataFolder orphan;
    nlohmann::json guild = orphan.read("GuildMazeCfg.json");
    // The guild maze now leaves out floor 104, whose row stays in the file: the reverse of the
    // case above.
    guild["GuildMazeConfig"][0]["floors"] = {101, 102, 103};
    orphan.write("GuildMazeCfg.json", guild.dump());
    engine::LogCapture orphanLog;
    const auto tables = devserver::loadServerTables(orphan.paths());
    // The result is used through a pointer below, so the test has to end here if the load failed.
    ASSERT_TRUE(tables) << "a floor no maze lists does not stop the start";
    EXPECT_EQ(orphanLog.count("nil == floor.maze_cfg id=104"), 1u);
    // A floor that no maze lists keeps 0 as its maze, while 103, still listed, has been given maze
    // 1.
    EXPECT_EQ(tables->guildMazes.floors().at(104).maze_cfg, 0);
    EXPECT_EQ(tables->guildMazes.floors().at(103).maze_cfg, 1);
}
