/*
 * Reads the guild configuration, a JSON array of named tables, into a GuildTables and answers rule
 * questions from it. The readers share one error string, and the row and table loops stop once it
 * is set. Before a table is handed out, the things the rules depend on are checked: the fallback
 * goods row, at least one draw group and level, and usable divisors. A restock draw goes from
 * weights through groupOf to a goods id, with the randomness supplied by the caller.
 */
#include "server/GuildTables.h"

#include <cmath>

#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver.guild";
using nlohmann::json;

// Each row of the named table's "rows" through `take`.
template <typename Take>
void eachRow(const std::string& path, const json& table, const char* name, std::string& error, Take take) {
    tables::Row t(path + " " + name, table, error);
    const json* rows = t.list("rows");
    for (size_t i = 0; rows && i < rows->size() && error.empty(); ++i) {
        tables::Row r(path + " " + name + " row " + std::to_string(i + 1), (*rows)[i], error);
        take(r);
    }
}

void readGoods(tables::Row& r, GuildTables& t, std::string& error) {
    GuildGoods g;
    g.type_ = r.integer("type_");
    g.itemTypeForIcon = r.integer("itemTypeForIcon");
    g.itemIDForIcon = r.integer("itemIDForIcon");
    g.name = r.text("name");
    g.price = r.integer("price");
    g.subscription = r.text("subscription");
    g.saleType = r.integer("saleType");
    g.pinzhi = r.integer("pinzhi");
    if (const json* package = r.list("package"))
        for (const json& e : *package) {
            tables::Row p(r.where() + " package", e, error);
            // The order follows GuildGoods::Entry: kind, id, level, count.
            g.package.push_back(
                {p.integer("obj_type"), p.integer("obj_id"), p.integer("obj_lv"), p.integer("obj_num")});
        }
    // A repeated id replaces the earlier row.
    t.goods[r.integer("id")] = std::move(g);
}

// Picks the reader by the table's id. A name not listed here is passed over without an error, so
// the file may hold further tables.
void readTable(const std::string& path, const json& table, GuildTables& t, std::string& error) {
    const std::string name = table.value("id", std::string());
    if (name == "constants") {
        tables::Row c(path + " constants", table, error);
        t.needGold = c.integer("Guild_NeedGold");
        t.needYuanBao = c.integer("Guild_NeedYuanBao");
        t.needLevel = c.integer("Guild_NeedLevel");
        t.eventMax = c.integer("eEventMaxNumber");
        t.restockDraws = c.integer("eBuHuoBaseNumber");
    } else if (name == "guildConfig") {
        eachRow(path, table, "guildConfig", error, [&](tables::Row& r) {
            t.levels[r.integer("id")] = {r.integer("nextexp"), r.integer("maxmember")};
        });
    } else if (name == "guildOfficialConfig") {
        eachRow(path, table, "guildOfficialConfig", error, [&](tables::Row& r) {
            t.posts[r.integer("id")] = {r.text("OffName"), r.integer("Number")};
        });
    } else if (name == "GuildShopItem") {
        eachRow(path, table, "GuildShopItem", error, [&](tables::Row& r) { readGoods(r, t, error); });
    } else if (name == "ItemRandomConfig") {
        eachRow(path, table, "ItemRandomConfig", error, [&](tables::Row& r) {
            t.groups.push_back(
                {r.integer("OddsBase"), r.integer("OddsSign"), r.integer("OddsDivisor"), r.integers("Item")});
        });
    } else if (name == "scienceConfig") {
        eachRow(path, table, "scienceConfig", error, [&](tables::Row& r) {
            // Counts rows, while scienceCosts is keyed by id; the two agree as long as the ids are
            // distinct. initialSciences takes its length from this count.
            ++t.sciences;
            std::vector<int64_t>& costs = t.scienceCosts[r.integer("id")];
            if (const json* levels = r.list("lv_value"))
                for (const json& l : *levels) {
                    tables::Row e(r.where() + " lv_value", l, error);
                    costs.push_back(e.integer("needRenqi"));
                }
        });
    } else if (name == "RaceRankAward") {
        eachRow(path, table, "RaceRankAward", error, [&](tables::Row& r) {
            auto& list = t.raceAwards[r.integer("id")];
            if (const json* awards = r.list("awards"))
                for (const json& a : *awards) {
                    tables::Row e(r.where() + " awards", a, error);
                    list.emplace_back(e.integer("goods"), e.integer("count"));
                }
        });
    }
}
} // namespace

std::optional<GuildTables> readGuildTables(const std::string& path, std::string& error) {
    std::optional<json> doc = tables::readDocument(path, error);
    if (!doc)
        return std::nullopt;
    GuildTables t;
    for (size_t i = 0; doc->is_array() && i < doc->size() && error.empty(); ++i)
        readTable(path, (*doc)[i], t, error);
    // drawGoods and goodsRow fall back to row 26, so a table without it is refused. A document
    // that is not an array reads nothing and ends here too.
    if (error.empty() && !t.goods.count(26))
        error = path + " GuildShopItem: no row 26";
    if (error.empty() && (t.groups.empty() || t.levels.empty()))
        error = path + ": no draw groups or no levels";
    // weights divides by this value, so zero has to be refused before the table is used.
    for (const GuildDrawGroup& g : t.groups)
        if (error.empty() && g.divisor < 1)
            error = path + " ItemRandomConfig: OddsDivisor below 1";
    if (!error.empty())
        return std::nullopt;
    return t;
}

const GuildTables& shippedGuildTables() {
    // Runs on the first call and not again, so after a failed read the empty table stays in force
    // until the process ends. restockDraws is then 0 and restock gives an empty list.
    static const GuildTables tables = [] {
        std::string error;
        std::optional<GuildTables> t = readGuildTables(std::string(DEVSERVER_TABLES_DIR) + "/guildConfig.json", error);
        if (!t) {
            engine::logError(kTag, "the guild table did not read: ", error);
            return GuildTables{};
        }
        return *t;
    }();
    return tables;
}

int64_t GuildTables::nextexp(int64_t level) const {
    auto it = levels.find(level);
    return it == levels.end() ? -1 : it->second.first;
}

int64_t GuildTables::maxmember(int64_t level) const {
    auto it = levels.find(level);
    return it == levels.end() ? 0 : it->second.second;
}

int64_t GuildTables::postSeats(int64_t post) const {
    auto it = posts.find(post);
    return it == posts.end() ? 0 : it->second.second;
}

bool GuildTables::isMaxLevel(int64_t level) const {
    // The row count stands for the highest level, which fits rows numbered 1, 2, 3 without gaps.
    // With 10 rows, level 9 gives false and level 10 true.
    return level == -1 || level >= int64_t(levels.size());
}

const GuildGoods& GuildTables::goodsRow(int64_t id) const {
    auto it = goods.find(id);
    if (it != goods.end())
        return it->second;
    engine::logWarn(kTag, "军团商品ID查找错误: ", id);
    // Returned when row 26 is absent as well, as in the empty table after a failed read. It is
    // static so that the reference outlives the call.
    static const GuildGoods none;
    auto fallback = goods.find(26);
    return fallback == goods.end() ? none : fallback->second;
}

std::vector<int64_t> GuildTables::weights(double b) const {
    std::vector<int64_t> w;
    // The bonus is rounded down before the sign is applied. With b 0.3, divisor 2 and base 500,
    // the shift is 1000 * 0.3 / 2 = 150, giving 650 for sign 1 and 350 for sign -1. The 1e-9 keeps
    // a product that lands a hair below a whole number from losing one.
    for (const GuildDrawGroup& g : groups)
        w.push_back(g.base + g.sign * int64_t(std::floor(1000 * b / double(g.divisor) + 1e-9)));
    return w;
}

size_t GuildTables::groupOf(const std::vector<int64_t>& w, int64_t r) const {
    int64_t sum = 0;
    for (size_t k = 0; k < w.size(); ++k) {
        // With weights 500, 300 and 200, r 500 gives group 0, 501 and 800 give group 1, and 801
        // gives group 2. An r above the total falls to the last group.
        sum += w[k];
        if (r <= sum)
            return k;
    }
    return w.empty() ? 0 : w.size() - 1;
}

int64_t GuildTables::drawGoods(double b, const std::function<int64_t(int64_t, int64_t)>& uniform) const {
    const std::vector<int64_t> w = weights(b);
    int64_t total = 0;
    for (int64_t x : w)
        total += x;
    if (groups.empty() || total < 1)
        return 26;
    // Two draws are made, first the group and then the goods within it, so a caller with a seeded
    // generator depends on this order. An empty group uses the first draw alone.
    const GuildDrawGroup& g = groups[groupOf(w, uniform(1, total))];
    return g.goods.empty() ? 26 : g.goods[size_t(uniform(0, int64_t(g.goods.size()) - 1))];
}

std::vector<int64_t> GuildTables::restock(double b, const std::function<int64_t(int64_t, int64_t)>& uniform) const {
    std::vector<int64_t> ids;
    for (int64_t i = 0; i < restockDraws; ++i)
        ids.push_back(drawGoods(b, uniform));
    return ids;
}

std::vector<int64_t> GuildTables::raceAward(int64_t key) const {
    std::vector<int64_t> ids;
    auto it = raceAwards.find(key);
    if (it == raceAwards.end())
        return ids;
    // Awards of goods 5 twice and goods 9 once give 5, 5, 9; an unknown key gives an empty list.
    for (const auto& [goodsId, count] : it->second)
        ids.insert(ids.end(), size_t(count), goodsId);
    return ids;
}

} // namespace devserver
