/*
 * Loads four JSON tables and rolls a day's market list from them. A load yields the whole set of
 * tables or none. randDaysItemList picks goods keys, first from the must-have groups and then by
 * weighted odds, and dayEntry turns a key into an entry with its own stock and discount rolls. The
 * caller passes in the random source, so reordering the draws changes the list a given seed
 * produces.
 */
#include "server/LimitedPurchase.h"

#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver";

std::vector<WeightedOption> options(tables::Row& r, const char* field, const char* values, std::string& error) {
    std::vector<WeightedOption> out;
    if (const nlohmann::json* list = r.list(field))
        for (size_t k = 0; k < list->size() && error.empty(); ++k) {
            tables::Row o(r.where() + " " + field + " " + std::to_string(k + 1), (*list)[k], error);
            out.push_back({o.integer("Odds"), o.integers(values)});
        }
    return out;
}

// The option the weighted walk lands on: r from 1 to the total, the first whose running sum
// reaches it.
const WeightedOption* walk(const std::vector<WeightedOption>& opts, const RandomBetween& random) {
    int64_t total = 0;
    for (const WeightedOption& o : opts)
        total += std::max<int64_t>(0, o.odds);
    // An empty list, or one whose odds are all zero or negative, ends here: the draw below needs a
    // total of at least 1.
    if (total <= 0)
        return nullptr;
    const int64_t r = random(1, total);
    int64_t sum = 0;
    // Odds of 20, 30 and 50 total 100: an r of 20 lands on the first option, 21 on the second, 51
    // on the third. An option with odds of 0 adds nothing to the sum and cannot be landed on.
    for (const WeightedOption& o : opts) {
        sum += std::max<int64_t>(0, o.odds);
        if (sum >= r)
            return &o;
    }
    return nullptr;
}
} // namespace

std::optional<LimitedTables> readLimitedTables(const std::string& dir, std::string& error) {
    LimitedTables t;
    tables::readRows(dir + "/XianGouConfig.json", error, [&](tables::Row& r) {
        LimitedGoods g;
        g.price = r.integer("price");
        g.saleType = r.integer("saleType");
        g.stock = r.integers("num_fun");
        if (const nlohmann::json* list = r.list("package"))
            for (size_t k = 0; k < list->size() && error.empty(); ++k) {
                tables::Row e(r.where() + " package " + std::to_string(k + 1), (*list)[k], error);
                g.package.push_back(
                    {e.integer("obj_type"), e.integer("obj_id"), e.integer("obj_lv"), e.integer("obj_num")});
            }
        t.goods[r.integer("id")] = std::move(g);
    });
    tables::readRows(dir + "/salezhekouConfig.json", error,
                     [&](tables::Row& r) { t.discounts[r.integer("id")] = options(r, "options", "sale", error); });
    tables::readRows(dir + "/MustItemConfig.json", error,
                     [&](tables::Row& r) { t.must.push_back(r.integers("goods")); });
    tables::readRows(dir + "/RandItemConfig.json", error, [&](tables::Row& r) {
        t.random.push_back({r.integer("Odds"), r.integers("Drop")});
    });
    if (!error.empty())
        return std::nullopt;
    return t;
}

const LimitedTables& shippedLimitedTables() {
    // Built once, on the first call. A failed load leaves empty tables for the rest of the run,
    // and the day's list then comes out empty.
    static const LimitedTables tables = [] {
        std::string error;
        std::optional<LimitedTables> t = readLimitedTables(DEVSERVER_TABLES_DIR, error);
        if (!t)
            engine::logError(kTag, "the limited-purchase tables did not load: ", error);
        return t ? std::move(*t) : LimitedTables{};
    }();
    return tables;
}

std::optional<int64_t> randomSelect(const std::vector<int64_t>& values, const RandomBetween& random) {
    if (values.empty())
        return std::nullopt;
    return values[size_t(random(0, int64_t(values.size()) - 1))];
}

std::optional<int64_t> saleGetSale(const LimitedTables& t, int64_t saleType, const RandomBetween& random) {
    auto it = t.discounts.find(saleType);
    const WeightedOption* o = it == t.discounts.end() ? nullptr : walk(it->second, random);
    return o ? randomSelect(o->values, random) : std::nullopt;
}

std::optional<int64_t> randChuxianItem(const LimitedTables& t, const RandomBetween& random) {
    const WeightedOption* o = walk(t.random, random);
    if (!o) {
        engine::logInfo(kTag, "the random goods hold no option: no goods drawn");
        return std::nullopt;
    }
    return randomSelect(o->values, random);
}

DayEntry dayEntry(const LimitedTables& t, int64_t key, const RandomBetween& random) {
    DayEntry e;
    e.id = key;
    auto it = t.goods.find(key);
    if (it == t.goods.end()) {
        engine::logWarn(kTag, "limited-purchase goods ", key, " has no row");
        return e;
    }
    const LimitedGoods& g = it->second;
    e.maxNumber = e.nowNumber = randomSelect(g.stock, random).value_or(kUnrolledStock);
    // Discounts are in tenths, so the fallback of 10 is the full price.
    e.sale = saleGetSale(t, g.saleType, random).value_or(10);
    e.price = g.price;
    // Whole-number division: a price of 55 at 7 tenths gives 385 / 10 = 38.
    e.salePrice = e.price * e.sale / 10;
    return e;
}

std::vector<DayEntry> randDaysItemList(const LimitedTables& t, const RandomBetween& random) {
    std::vector<DayEntry> list;
    for (const std::vector<int64_t>& group : t.must)
        if (std::optional<int64_t> key = randomSelect(group, random))
            list.push_back(dayEntry(t, *key, random));
    // With more than ten must-have groups the list is already longer than ten and this loop adds
    // nothing. Keys may repeat, as no draw looks at the entries already there.
    while (int64_t(list.size()) < kDaysItemNumber) {
        std::optional<int64_t> key = randChuxianItem(t, random);
        if (!key) {
            engine::logInfo(kTag, "the day's limited-purchase list stops at ", list.size(), " goods");
            break;
        }
        list.push_back(dayEntry(t, *key, random));
    }
    return list;
}

int64_t marketDay(int64_t now) {
    const int64_t t = now - kMarketDayStart;
    // C++ division rounds toward zero, so times before the start are shifted to round down. One
    // second before the start t is -1 and (-1 - 86399) / 86400 gives day -1; at the start t is 0
    // and the day is 0.
    return t >= 0 ? t / 86400 : (t - 86399) / 86400;
}

} // namespace devserver
