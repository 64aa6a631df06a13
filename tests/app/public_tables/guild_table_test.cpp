// The guild table as shipped, against the tables it was copied from: the constants, the levels,
// the posts, the given goods and the draw groups, the effect kinds, the given sciences and the
// race awards; the placeholder rows' shape; the client's look-ups at their edges; a copy that
// breaks the table's form refused whole.
#include "SharedTablesFixture.h"

#include <array>
#include <set>
#include <sstream>

#include "app/public/SharedTableCheck.h"
#include "app/public/global_def.h"
#include "app/public/guildConfig.h"
#include "app/public/itemsCfg.h"
#include "engine/base/Log.h"

using tabletest::ShippedTables;

namespace {
// Reads the guild table through the app's accessors and compares it with values written out here,
// then checks how altered copies are treated. The read-only tests look straight at the loaded
// tables. The tests on altered copies take the shipped JSON, change it, put it in place with
// replace, reset the shared tables and run checkSharedTables, and only then look at the accessors.
// That order matters, because the accessors read state shared by the whole process.
class GuildTable : public ShippedTables {};
class UpdatedGuildTable : public tabletest::UpdatedTables {};
} // namespace

TEST_F(GuildTable, TheConstantsLevelsAndPosts) {
    const app::GuildConstants& c = app::guildConstants();
    // The two arrays are matched by position, so a constant added here needs its number at the
    // same place in the second list. std::array deduces a single element type, so the constants
    // must all be int to compare with the literals.
    EXPECT_EQ((std::array{c.Guild_NeedGold, c.Guild_NeedYuanBao, c.Guild_NeedLevel, c.Guild_Xuanyan, c.Guild_Gonggao,
                          c.eChatSpaceTime, c.eCHT_MaxNum, c.eMemberMaxNumber, c.eEventMaxNumber, c.eBuHuoBaseNumber,
                          c.eEveryDayBuhuoNum, c.eXiaoHaoRenqi, c.g_RaceAwardLimitRes}),
              (std::array{500000, 500, 25, 16, 45, 5, 40, 10, 20, 5, 3, 30000, 100000}));
    // Each entry is the level, its nextexp and its member cap. Level 10 is the last and holds -1
    // where the other levels hold an experience figure.
    const std::array<std::array<int, 3>, 10> levels = {{{1, 7000, 20},
                                                        {2, 14000, 40},
                                                        {3, 28000, 60},
                                                        {4, 50000, 70},
                                                        {5, 120000, 80},
                                                        {6, 250000, 90},
                                                        {7, 600000, 100},
                                                        {8, 1500000, 110},
                                                        {9, 5000000, 120},
                                                        {10, -1, 150}}};
    const auto& t = app::guildTables();
    // With exactly ten rows and each of the keys 1 to 10 found below, no other level can be in the
    // table.
    ASSERT_EQ(t.guildConfig.size(), 10u);
    for (const auto& [level, next, cap] : levels) {
        SCOPED_TRACE(level);
        EXPECT_EQ(t.guildConfig.at(level).nextexp, next);
        EXPECT_EQ(t.guildConfig.at(level).maxmember, cap);
    }
    struct Post {
        int post;
        const char* name;
        int seats;
    };
    ASSERT_EQ(t.guildOfficialConfig.size(), 4u);
    // The last number is the seats of the post: one for post 1, six for post 3 and 999 for post 4.
    for (const Post& p : {Post{1, "军团长", 1}, Post{2, "副军团长", 1}, Post{3, "官员", 6}, Post{4, "会员", 999}}) {
        // The pointer is asserted before it is dereferenced, so a missing post ends the test with
        // its number instead of crashing it.
        ASSERT_NE(app::guildPost(p.post), nullptr) << p.post;
        EXPECT_EQ(app::guildPost(p.post)->OffName, p.name);
        EXPECT_EQ(app::guildPost(p.post)->Number, p.seats);
    }
    // The id after the last post gives null, so callers have to test the pointer before use.
    EXPECT_EQ(app::guildPost(5), nullptr);
}

TEST_F(GuildTable, TheGoodsAndTheirDrawGroups) {
    // The item number serves twice below, as the icon's item and as the item in the package,
    // because a goods row shows what it gives.
    struct Goods {
        int id;
        const char* name;
        int price;
        const char* subscription;
        int saleType, pinzhi, item;
    };
    const Goods given[] = {
        {1, "招募令-魏", 100, "随机获得一个蓝色魏国名将", 1, 3, 30001},
        {2, "招募令-蜀", 100, "随机获得一个蓝色蜀国名将", 1, 3, 30002},
        {3, "招募令-吴", 100, "随机获得一个蓝色吴国名将", 1, 3, 30003},
        {4, "招募令-群", 100, "随机获得一个蓝色群雄名将", 1, 3, 30004},
        {5, "招募令-魏", 200, "随机获得一个紫色魏国名将", 3, 4, 30005},
        {6, "招募令-蜀", 200, "随机获得一个紫色蜀国名将", 3, 4, 30006},
    };
    const auto& shop = app::guildTables().GuildShopItem;
    for (const Goods& g : given) {
        SCOPED_TRACE(g.id);
        const app::GuildShopRow& row = shop.at(g.id);
        EXPECT_EQ(row.name, g.name);
        EXPECT_EQ(row.subscription, g.subscription);
        // The enum constant is cast to int so that both arrays deduce the same element type. type_
        // is 0 for all six of these rows.
        EXPECT_EQ((std::array{row.type_, row.itemTypeForIcon, row.itemIDForIcon, row.price, row.saleType, row.pinzhi}),
                  (std::array{0, int(app::eDT_Item), g.item, g.price, g.saleType, g.pinzhi}));
        ASSERT_EQ(row.package.size(), 1u);
        // The package holds one piece of the icon's item at level 0: goods 5 gives {eDT_Item,
        // 30005, 0, 1}.
        EXPECT_EQ(
            (std::array{row.package[0].obj_type, row.package[0].obj_id, row.package[0].obj_lv, row.package[0].obj_num}),
            (std::array{int(app::eDT_Item), g.item, 0, 1}));
    }
    // Every goods id from 1 to 41 has a row naming an item the item table holds.
    EXPECT_EQ(shop.size(), 41u);
    for (const auto& [id, row] : shop) {
        SCOPED_TRACE(id);
        EXPECT_NE(app::GetItemCfg(row.itemIDForIcon), nullptr);
        // The size is asserted first because the next line indexes the package.
        ASSERT_EQ(row.package.size(), 1u);
        EXPECT_EQ(row.package[0].obj_id, row.itemIDForIcon);
    }
    const auto& groups = app::guildTables().ItemRandomConfig;
    ASSERT_EQ(groups.size(), 3u);
    // The groups are checked by index, so their order in the file matters as well as their
    // contents: the odds further down belong to the same positions.
    EXPECT_EQ(groups[0].Item, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 23, 24, 25, 33, 34, 35, 36, 39}));
    EXPECT_EQ(groups[1].Item, (std::vector<int>{12, 15, 28, 29, 30, 31, 32, 38}));
    EXPECT_EQ(groups[2].Item, (std::vector<int>{1, 2, 3, 4, 13, 14, 16, 17, 18, 19, 20, 21, 22, 26, 27, 37, 40, 41}));
    // 50 + 1000·b, 400 − ⌊1000·b / 2⌋, 550 − ⌊1000·b / 2⌋.
    EXPECT_EQ((std::array{groups[0].OddsBase, groups[0].OddsSign, groups[0].OddsDivisor}), (std::array{50, 1, 1}));
    // By the formulas above, b = 0.1 gives 150, 350 and 500, which still add up to 1000 as 50, 400
    // and 550 do: what the first group gains comes off the other two in halves.
    EXPECT_EQ((std::array{groups[1].OddsBase, groups[1].OddsSign, groups[1].OddsDivisor}), (std::array{400, -1, 2}));
    EXPECT_EQ((std::array{groups[2].OddsBase, groups[2].OddsSign, groups[2].OddsDivisor}), (std::array{550, -1, 2}));
    // A multiset keeps duplicates, so an id listed in two groups, or twice in one, counts 2 and
    // fails. The groups hold 15, 8 and 18 ids, which makes the 41 goods.
    std::multiset<int> named;
    for (const auto& g : groups)
        named.insert(g.Item.begin(), g.Item.end());
    for (int id = 1; id <= 41; ++id)
        EXPECT_EQ(named.count(id), 1u) << id;
}

TEST_F(GuildTable, TheEffectKindsSciencesAndRaceAwards) {
    // The ids have gaps (3 to 5 and 10). The whole map is compared, so an extra kind fails as
    // surely as a missing or renamed one.
    const std::map<int, std::string> kinds = {{1, "生命值"},
                                              {2, "攻击"},
                                              {6, "物抗"},
                                              {7, "法抗"},
                                              {8, "闪避"},
                                              {9, "命中率"},
                                              {11, "暴击率"},
                                              {12, "暴击伤害"},
                                              {13, "技能强度等级"},
                                              {14, "掉落金钱倍率"},
                                              {15, "公会商店补货次数"},
                                              {16, "公会商店高级物品掉落几率"},
                                              {17, "军团战时公会物资获得量"},
                                              {18, "降低寻宝被掠夺数量"},
                                              {19, "军团人员上限提高"}};
    EXPECT_EQ(app::guildTables().GuildShuxingType, kinds);

    const auto& sciences = app::guildTables().scienceConfig;
    ASSERT_EQ(sciences.size(), 12u) << "twelve techs";
    // miaoshu is a format string: %d takes the effect number and %% prints one percent sign. The
    // zero-level text is shown as it stands, so its percent sign is single. xiaoguo is a key of
    // the effect kinds above.
    struct Science {
        int id;
        const char* name;
        const char* miaoshu;
        const char* zero;
        int xiaoguo;
    };
    for (const Science& s : {Science{1, "生命强化", "上阵武将生命提高%d%%", "每级提高上阵武将生命1%", 1},
                             Science{2, "攻击强化", "上阵武将攻击提高%d%%", "每级提高上阵武将攻击1%", 2}}) {
        const app::GuildScienceRow& row = sciences.at(s.id);
        EXPECT_EQ(row.name, s.name);
        EXPECT_EQ(row.miaoshu, s.miaoshu);
        EXPECT_EQ(row.zeroLvMiaoShu, s.zero);
        EXPECT_EQ(row.xiaoguo, s.xiaoguo);
    }
    // Icons are gathered in a set, so two sciences sharing one would leave fewer than 12 entries.
    std::set<std::string> icons;
    for (const auto& [id, row] : sciences) {
        SCOPED_TRACE(id);
        EXPECT_EQ(row.maxLv, 10);
        // Every science must point at a known effect kind; a new xiaoguo needs its entry in
        // GuildShuxingType too.
        EXPECT_TRUE(kinds.count(row.xiaoguo));
        icons.insert(row.icon);
        ASSERT_EQ(row.lv_value.size(), 10u);
        // Levels count from 1 and the list from 0, so level 3 is at index 2, with value 0.03 and
        // cost 150000. The value is compared with a small tolerance, since 0.01 * 3 is not exactly
        // 0.03 in floating point.
        for (int level = 1; level <= 10; ++level) {
            EXPECT_DOUBLE_EQ(row.lv_value[size_t(level - 1)].value, 0.01 * level);
            EXPECT_EQ(row.lv_value[size_t(level - 1)].needRenqi, 50000 * level);
        }
    }
    EXPECT_EQ(icons.size(), 12u) << "an icon each";

    // The three counts are for goods 15, 23 and 37, in the order in which the table lists them.
    struct Award {
        int key, n15, n23, n37;
    };
    const auto& race = app::guildTables().RaceRankAward;
    EXPECT_EQ(race.size(), 8u);
    // The keys are not consecutive: 1 to 5, then 101, 102 and 109.
    for (const Award& a : {Award{1, 8, 3, 3}, Award{2, 7, 3, 3}, Award{3, 6, 3, 3}, Award{4, 6, 2, 2},
                           Award{5, 5, 2, 2}, Award{101, 3, 2, 2}, Award{102, 2, 1, 1}, Award{109, 2, 0, 0}}) {
        SCOPED_TRACE(a.key);
        // A count of 0 means the row has no entry at all for that goods id, not an entry with 0.
        // Key 109 therefore expects only {15, 2}, while key 4 expects {15, 6}, {23, 2} and {37,
        // 2}.
        std::vector<app::GuildRaceAward> want = {{15, a.n15}};
        if (a.n23)
            want.push_back({23, a.n23});
        if (a.n37)
            want.push_back({37, a.n37});
        const auto& got = race.at(a.key);
        // Equal sizes are asserted first so that indexing got by want's positions stays in range.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ((std::array{got[i].goods, got[i].count}), (std::array{want[i].goods, want[i].count}));
    }
}

TEST_F(GuildTable, TheLevelIconAndTheScienceLookUpsAtTheirEdges) {
    struct Icon {
        int level;
        const char* path;
    };
    // The cases sit on both sides of each change of picture: level 0 has the first, 1 and 10 share
    // the second, 11 and 20 share the third.
    for (const Icon& c : {Icon{0, "icon/guild_lv/ghlv_1.png"}, Icon{1, "icon/guild_lv/ghlv_2.png"},
                          Icon{10, "icon/guild_lv/ghlv_2.png"}, Icon{11, "icon/guild_lv/ghlv_3.png"},
                          Icon{20, "icon/guild_lv/ghlv_3.png"}})
        EXPECT_EQ(app::Guild_getImageName(c.level), c.path) << c.level;

    struct Text {
        int level;
        const char* text;
    };
    // Level 0 and below give the zero-level text, 1 to 10 fill the format with that level's effect
    // (0.03 at level 3 shows 3%), and a level past the last gives the text for the highest level
    // reached.
    for (const Text& c :
         {Text{0, "每级提高上阵武将生命1%"}, Text{-1, "每级提高上阵武将生命1%"}, Text{3, "上阵武将生命提高3%"},
          Text{7, "上阵武将生命提高7%"}, Text{10, "上阵武将生命提高10%"}, Text{11, "已达最高级"}})
        EXPECT_EQ(app::Guild_GetKeji_miaoshu(1, c.level), c.text) << c.level;

    struct Cost {
        int level, cost;
    };
    // The cost comes from the entry of the level passed in, so 1 gives 50000 and 10 gives 500000.
    // Levels outside 1 to 10 give 0, which a caller must not take for a free upgrade.
    for (const Cost& c : {Cost{0, 0}, Cost{-2, 0}, Cost{1, 50000}, Cost{10, 500000}, Cost{11, 0}})
        EXPECT_EQ(app::Guild_GetKeji_LvupneedRenqi(1, c.level), c.cost) << c.level;
    EXPECT_EQ(app::Guild_GetKeji_Maxlv(1), 10);
    EXPECT_EQ(app::Guild_GetKeji_name(2), "攻击强化");
    // The table holds only the file name; the look-up puts the folder in front of it.
    EXPECT_EQ(app::Guild_GetKeji_icon(1), "icon/guild_keji/" + app::guildTables().scienceConfig.at(1).icon);
    // An id without a row gives nothing rather than another science's values.
    EXPECT_EQ(app::Guild_GetKeji_Maxlv(13), 0);
    EXPECT_EQ(app::Guild_GetKeji_name(13), "");
    EXPECT_EQ(app::Guild_GetKeji_miaoshu(13, 1), "");
}

// A copy that breaks the form is refused whole with its reason, and the shipped copy is used.
TEST_F(UpdatedGuildTable, ACopyBreakingTheFormIsRefusedForTheShippedOne) {
    using Json = nlohmann::json;
    // Finds one table in the file by its id. The return type is spelled out because a deduced one
    // would return a copy, and the cases below must change the file itself. A wrong name throws,
    // so a misspelt case fails loudly instead of changing nothing.
    auto table = [](Json& file, const char* name) -> Json& {
        for (Json& t : file)
            if (t["id"] == name)
                return t;
        throw std::runtime_error(name);
    };
    // change edits a fresh copy of the file, and why is the part of the log line that must name
    // the reason.
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* why;
    };
    // Each case breaks one rule only, so the logged reason can be tied to it. In the second,
    // rows[3] is level 4; giving it id 40 leaves 1, 2, 3, 40 and so a gap.
    const std::vector<Case> cases = {
        {"no goods row 26",
         [&](Json& f) {
             Json& rows = table(f, "GuildShopItem")["rows"];
             rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Json& r) { return r["id"] == 26; }),
                        rows.end());
         },
         "GuildShopItem: no row 26"},
        {"a gap in the levels", [&](Json& f) { table(f, "guildConfig")["rows"][3]["id"] = 40; },
         "guildConfig: the levels are not 1, 2, 3 ... without a gap"},
        {"a table missing",
         [&](Json& f) {
             f.erase(std::remove_if(f.begin(), f.end(), [](const Json& t) { return t["id"] == "RaceRankAward"; }),
                     f.end());
         },
         "RaceRankAward: missing"},
        {"a science without levels", [&](Json& f) { table(f, "scienceConfig")["rows"][0]["lv_value"] = Json::array(); },
         "lv_value: no level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the shipped file again, so the changes do not add up.
        Json file = shipped("guildConfig");
        c.change(file);
        table(file, "constants")["Guild_NeedLevel"] = 99; // shows whether this copy was used
        replace("guildConfig", file.dump());
        app::resetSharedTables();
        // The capture opens after the reset and before the check, because the refusal is logged
        // while the check loads the tables.
        engine::LogCapture log(engine::LogLevel::Error);
        std::ostringstream out;
        // A refused copy does not make the check fail: it returns 0, as the shipped copy is in
        // use.
        EXPECT_EQ(app::checkSharedTables(out), 0) << out.str();
        EXPECT_EQ(log.count(c.why), 1u) << c.why;
        EXPECT_EQ(app::guildConstants().Guild_NeedLevel, 25) << "the shipped copy, whole";
        EXPECT_EQ(app::guildTables().GuildShopItem.size(), 41u);
    }
}

// The effect number drops its fraction (a float product such as 0.29 × 100, 28.999…, still
// counts as 29): 0.075 shows 7, not 8; a count of 2.5 shows 2.
TEST_F(UpdatedGuildTable, TheEffectNumberDropsItsFraction) {
    using Json = nlohmann::json;
    Json file = shipped("guildConfig");
    // This points into file, so the edits below land in the text that is dumped and put in place.
    Json* sciences = nullptr;
    for (Json& t : file)
        if (t["id"] == "scienceConfig")
            sciences = &t["rows"];
    ASSERT_NE(sciences, nullptr);
    Json& levels = (*sciences)[0]["lv_value"];
    // The loop below writes four levels. Writing past the end of a JSON array would add elements
    // silently instead of failing.
    ASSERT_GE(levels.size(), 4u);
    // 2.5 is shown as a count, without the factor of 100 that the fractions get. 0.999 becomes
    // 99.9 and shows 99, so a value just under 1 is still a percentage and is not rounded up to
    // 100.
    const double values[] = {0.075, 0.29, 2.5, 0.999};
    for (size_t i = 0; i < 4; ++i)
        levels[i]["value"] = values[i];
    replace("guildConfig", file.dump());
    app::resetSharedTables();
    std::ostringstream out;
    // A refused copy would also return 0, so the texts below are what prove that this copy was
    // read: the shipped values would show 1, 2, 3 and 4 percent.
    ASSERT_EQ(app::checkSharedTables(out), 0) << out.str();
    struct Text {
        int level;
        const char* text;
    };
    for (const Text& c : {Text{1, "上阵武将生命提高7%"}, Text{2, "上阵武将生命提高29%"}, Text{3, "上阵武将生命提高2%"},
                          Text{4, "上阵武将生命提高99%"}})
        EXPECT_EQ(app::Guild_GetKeji_miaoshu(1, c.level), c.text) << c.level;
}
