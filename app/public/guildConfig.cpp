/*
 * Reads the guild file into a staging set of tables, checks that set as a whole, and then moves it
 * into the single static set that the look-ups read. Each record is routed by its id: the
 * constants are read field by field, while another name picks its row parser from one map. Nested
 * entries hand their problems up to the enclosing reader with a position counted from 1, so a
 * message can say where the trouble is. Without loaded rows the science look-ups give empty text
 * or 0; the level icon's name is computed from the level alone.
 */
#include "app/public/guildConfig.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include "app/public/TableFile.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using tables::Json;
using tables::RowReader;

GuildTables& loaded() {
    static GuildTables t;
    return t;
}

using RowParser = std::function<void(RowReader&, int id, GuildTables&)>;

// Reads the "rows" of one table record, each through `parse`; the first problem names the row.
void readRows(RowReader& table, GuildTables& out, const RowParser& parse) {
    const Json* rows = table.list("rows");
    if (!rows)
        return;
    std::set<int> seen;
    // Testing the table's state on each pass stops the walk once a row's problem has been adopted,
    // so later rows are not parsed on top of a broken one.
    for (size_t i = 0; i < rows->size() && table.ok(); ++i) {
        RowReader r((*rows)[i]);
        const std::optional<int> id = r.optionalInteger("id");
        if (!id)
            r.fail("id: missing");
        else if (!seen.insert(*id).second)
            r.fail("id: a second row with the same id");
        else
            parse(r, *id, out);
        table.adopt(r, "rows " + std::to_string(i + 1));
    }
}

// A list keyed 1, 2, 3 ... without a gap.
template <typename Map> bool dense(const Map& rows) {
    // A std::map iterates in ascending key order, so comparing with a running counter is enough:
    // keys 1, 2, 4 fail at 4, where 3 is expected. An empty table is refused too.
    int expect = 1;
    for (const auto& [key, row] : rows)
        if (key != expect++)
            return false;
    return !rows.empty();
}

void readConstants(RowReader& r, GuildTables& out) {
    GuildConstants& c = out.constants;
    // Each JSON name is paired with the address of its member, so a new constant needs a member in
    // the header and a line here, and is then required in the file.
    const std::pair<const char*, int*> fields[] = {
        {"Guild_NeedGold", &c.Guild_NeedGold},
        {"Guild_NeedYuanBao", &c.Guild_NeedYuanBao},
        {"Guild_NeedLevel", &c.Guild_NeedLevel},
        {"Guild_Xuanyan", &c.Guild_Xuanyan},
        {"Guild_Gonggao", &c.Guild_Gonggao},
        {"eChatSpaceTime", &c.eChatSpaceTime},
        {"eCHT_MaxNum", &c.eCHT_MaxNum},
        {"eMemberMaxNumber", &c.eMemberMaxNumber},
        {"eEventMaxNumber", &c.eEventMaxNumber},
        {"eBuHuoBaseNumber", &c.eBuHuoBaseNumber},
        {"eEveryDayBuhuoNum", &c.eEveryDayBuhuoNum},
        {"eXiaoHaoRenqi", &c.eXiaoHaoRenqi},
        {"g_RaceAwardLimitRes", &c.g_RaceAwardLimitRes},
    };
    for (const auto& [name, field] : fields)
        *field = r.integer(name);
}

void readLevel(RowReader& r, int id, GuildTables& out) {
    out.guildConfig[id] = {r.integer("nextexp"), r.integer("maxmember")};
}

void readPost(RowReader& r, int id, GuildTables& out) {
    out.guildOfficialConfig[id] = {r.text("OffName"), r.integer("Number")};
}

std::vector<RewardEntry> readPackage(RowReader& r) {
    std::vector<RewardEntry> entries;
    const Json* list = r.list("package");
    for (size_t i = 0; list && i < list->size(); ++i) {
        RowReader e((*list)[i]);
        // Braced values are evaluated left to right and fill RewardEntry by position, so this
        // order must follow the struct's members.
        entries.push_back({e.integer("obj_type"), e.integer("obj_id"), e.integer("obj_lv"), e.integer("obj_num")});
        r.adopt(e, "package " + std::to_string(i + 1));
    }
    return entries;
}

void readShopRow(RowReader& r, int id, GuildTables& out) {
    GuildShopRow row;
    row.type_ = r.integer("type_");
    row.itemTypeForIcon = r.integer("itemTypeForIcon");
    row.itemIDForIcon = r.integer("itemIDForIcon");
    row.name = r.text("name");
    row.price = r.integer("price");
    row.subscription = r.text("subscription");
    row.saleType = r.integer("saleType");
    row.pinzhi = r.integer("pinzhi");
    row.package = readPackage(r);
    out.GuildShopItem[id] = std::move(row);
}

// The groups are walked in the file's order; their ids only name them.
void readDrawGroup(RowReader& r, int, GuildTables& out) {
    GuildDrawGroup g{r.integer("OddsBase"), r.integer("OddsSign"), r.integer("OddsDivisor"), r.integers("Item")};
    // The divisor is used as such in the group's weight formula, so 0 must not get through;
    // negative values are refused as well.
    if (g.OddsDivisor < 1)
        r.fail("OddsDivisor: below 1");
    out.ItemRandomConfig.push_back(std::move(g));
}

void readKind(RowReader& r, int id, GuildTables& out) {
    out.GuildShuxingType[id] = r.text("name");
}

void readScience(RowReader& r, int id, GuildTables& out) {
    GuildScienceRow row{r.text("name"),
                        r.text("miaoshu"),
                        r.text("zeroLvMiaoShu"),
                        r.integer("xiaoguo"),
                        r.integer("maxLv"),
                        r.text("icon"),
                        {}};
    const Json* levels = r.list("lv_value");
    for (size_t i = 0; levels && i < levels->size(); ++i) {
        RowReader l((*levels)[i]);
        row.lv_value.push_back({l.number("value"), l.integer("needRenqi")});
        r.adopt(l, "lv_value " + std::to_string(i + 1));
    }
    // Levels are found by position and the highest level is the number of entries, so a science
    // with an empty list would have no level to reach.
    if (levels && levels->empty())
        r.fail("lv_value: no level");
    out.scienceConfig[id] = std::move(row);
}

void readRaceAward(RowReader& r, int id, GuildTables& out) {
    std::vector<GuildRaceAward> awards;
    const Json* list = r.list("awards");
    for (size_t i = 0; list && i < list->size(); ++i) {
        RowReader a((*list)[i]);
        awards.push_back({a.integer("goods"), a.integer("count")});
        r.adopt(a, "awards " + std::to_string(i + 1));
    }
    out.RaceRankAward[id] = std::move(awards);
}

const std::map<std::string, RowParser>& tableParsers() {
    // This map serves twice: it picks the parser for a record and lists the tables that must be
    // present. An entry added here makes its table both accepted and mandatory. The constants are
    // absent because their record holds plain fields and no rows; they are checked separately.
    static const std::map<std::string, RowParser> parsers = {
        {"guildConfig", readLevel},          {"guildOfficialConfig", readPost}, {"GuildShopItem", readShopRow},
        {"ItemRandomConfig", readDrawGroup}, {"GuildShuxingType", readKind},    {"scienceConfig", readScience},
        {"RaceRankAward", readRaceAward},
    };
    return parsers;
}

// The whole staged table: every table there, the dense lists dense, the fallback goods row there,
// every goods id a draw names a row.
bool checkWhole(const GuildTables& t, const std::set<std::string>& seen, std::string& why) {
    for (const auto& [name, parse] : tableParsers())
        if (!seen.count(name)) {
            why = name + ": missing";
            return false;
        }
    if (!seen.count("constants"))
        why = "constants: missing";
    else if (!dense(t.guildConfig))
        why = "guildConfig: the levels are not 1, 2, 3 ... without a gap";
    else if (!dense(t.scienceConfig))
        why = "scienceConfig: the sciences are not 1, 2, 3 ... without a gap";
    else if (!t.GuildShopItem.count(26))
        why = "GuildShopItem: no row 26";
    // This runs after the tables are read because the draw groups and the shop goods are separate
    // records that may come in either order. The test for an empty message keeps the first problem
    // found from being overwritten.
    for (const GuildDrawGroup& g : t.ItemRandomConfig)
        for (int id : g.Item)
            if (why.empty() && !t.GuildShopItem.count(id))
                why = "ItemRandomConfig: goods " + std::to_string(id) + " has no row";
    // The message doubles as the result, so it has to be empty on entry for a good table to pass.
    return why.empty();
}
} // namespace

const GuildTables& guildTables() {
    return loaded();
}

const GuildConstants& guildConstants() {
    return loaded().constants;
}

const GuildPostRow* guildPost(int post) {
    auto it = loaded().guildOfficialConfig.find(post);
    return it == loaded().guildOfficialConfig.end() ? nullptr : &it->second;
}

std::string Guild_getImageName(int level) {
    // Dividing by 10.0 keeps the fraction for the rounding up: levels 1 to 10 give 2, level 11
    // gives 3, and level 0 gives 1.
    const int n = int(std::ceil(level / 10.0)) + 1;
    char name[64];
    std::snprintf(name, sizeof name, "icon/guild_lv/ghlv_%d.png", n);
    return name;
}

namespace {
const GuildScienceRow* science(int id) {
    auto it = loaded().scienceConfig.find(id);
    return it == loaded().scienceConfig.end() ? nullptr : &it->second;
}
// Levels count from 1 and the vector from 0. The lower bound is tested before the conversion to an
// unsigned size, and level 0 has no entry here; its text is a column of the science row.
const GuildScienceLevel* scienceLevel(int id, int level) {
    const GuildScienceRow* row = science(id);
    if (!row || level < 1 || size_t(level) > row->lv_value.size())
        return nullptr;
    return &row->lv_value[size_t(level - 1)];
}

// The effect text's one whole-number placeholder ("%d", the only conversion it holds besides
// "%%"), filled without handing the table's text to printf.
std::string fillNumber(const std::string& format, long long n) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // A percent sign at the very end has no partner and is copied as it stands; an unknown
        // pair is copied whole. With 7, the text "+%d%%" becomes "+7%".
        if (format[i] == '%' && i + 1 < format.size()) {
            const char c = format[++i];
            if (c == 'd')
                out += std::to_string(n);
            else if (c == '%')
                out += '%';
            else
                out.append({'%', c});
        } else {
            out += format[i];
        }
    }
    return out;
}
} // namespace

std::string Guild_GetKeji_name(int id) {
    const GuildScienceRow* row = science(id);
    return row ? row->name : std::string();
}

std::string Guild_GetKeji_icon(int id) {
    const GuildScienceRow* row = science(id);
    return row ? "icon/guild_keji/" + row->icon : std::string();
}

std::string Guild_GetKeji_miaoshu(int id, int level) {
    const GuildScienceRow* row = science(id);
    if (!row)
        return std::string();
    // The row is looked up first, so an unknown id gives empty text here and not the level-0 or
    // the highest-level text.
    if (level <= 0)
        return row->zeroLvMiaoShu;
    const GuildScienceLevel* l = scienceLevel(id, level);
    if (!l)
        return "已达最高级";
    // A fraction shows as a percentage (0.07 as 7), a count as it is, each with its fraction
    // dropped. A hair of tolerance first: 0.29 × 100 comes out as 28.999… in floating point.
    const double n = l->value < 1 ? l->value * 100 : l->value;
    constexpr double kTolerance = 1e-9;
    // The tolerance is applied away from zero on both sides, so a product just short of a whole
    // number reaches it: 28.999… becomes 29 and -28.999… becomes -29, while 7.5 still becomes 7.
    const double whole = n >= 0 ? std::floor(n + kTolerance) : std::ceil(n - kTolerance);
    return fillNumber(row->miaoshu, static_cast<long long>(whole));
}

// Counts the level entries and does not consult the maxLv column, so the result agrees with what
// scienceLevel can find.
int Guild_GetKeji_Maxlv(int id) {
    const GuildScienceRow* row = science(id);
    return row ? int(row->lv_value.size()) : 0;
}

// The level passed is the target: for the step from 3 to 4 pass 4, which reads the entry at index
// 3.
int Guild_GetKeji_LvupneedRenqi(int id, int level) {
    const GuildScienceLevel* l = scienceLevel(id, level);
    return l ? l->needRenqi : 0;
}

void guildConfig_load() {
    GuildTables staging;
    std::set<std::string> seen;
    tables::readTable(
        "guildConfig",
        [&](const Json& json, std::string& why) {
            RowReader r(json);
            const std::optional<std::string> name = r.optionalText("id");
            // Inserting the name also records the table as present for the final check, and a
            // failed insertion reveals a repeated record.
            if (!name || !seen.insert(*name).second) {
                why = name ? "id: a second " + *name : "id: missing";
                return false;
            }
            if (*name == "constants") {
                readConstants(r, staging);
            } else {
                // A name without a parser is an error and is not skipped, so a new table in the
                // file needs its parser first.
                auto it = tableParsers().find(*name);
                if (it == tableParsers().end())
                    r.fail("id: no table " + *name);
                else
                    readRows(r, staging, it->second);
            }
            why = r.ok() ? std::string() : *name + ": " + r.problem();
            return r.ok();
        },
        [&] {
            // Both are emptied together: names left in the set would make the same tables count as
            // second ones when read again, and old draw groups would stay in front of new ones,
            // since they are appended.
            staging = GuildTables{};
            seen.clear();
        },
        [&](std::string& why) { return checkWhole(staging, seen, why); });
    // The live tables change only here, after reading has ended, so look-ups never see a half-read
    // set. Row pointers taken before this do not survive it.
    loaded() = std::move(staging);
}

void guildConfig_reset() {
    loaded() = GuildTables{};
}

} // namespace app
