/*
 * Reads a JSON list of hero types, each with an ordered list of fates, and answers questions about
 * a fate's bonuses, needed heroes and description. load builds the whole map or fails at the first
 * error; the lookups only read it. They go through entry, which finds the hero type's list and
 * turns the fate number, counted from 1, into an index. An unknown hero type or fate yields a
 * neutral answer instead of a failure. One table of bonuses drives both the reading and the
 * description, so the two cover the same fields.
 */
#include "server/tianMingConfig.h"

#include <cmath>

#include "engine/base/Log.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver";

// Ties a member of TianMingEntry to its key and its label, so that loops can handle the bonuses
// alike.
struct Bonus {
    double TianMingEntry::*field;
    const char* name;  // the field in the table
    const char* label; // as the description shows it
};
// The description's order.
constexpr Bonus kBonuses[] = {
    {&TianMingEntry::gongJi, "gongJi", "攻击"},
    {&TianMingEntry::shengMing, "shengMing", "生命"},
    {&TianMingEntry::wuFang, "wuFang", "物防"},
    {&TianMingEntry::faFang, "faFang", "法防"},
    {&TianMingEntry::mingZhong, "mingZhong", "命中"},
    {&TianMingEntry::baoJi, "baoJi", "暴击"},
    {&TianMingEntry::shanBi, "shanBi", "闪避"},
    {&TianMingEntry::renXing, "renXing", "韧性"},
    {&TianMingEntry::baoJiShangHai, "baoJiShangHai", "暴击伤害"},
};

// Has no failure result of its own: the row reports through the error text it was built with,
// which load checks after each fate.
TianMingEntry readEntry(tables::Row& r) {
    TianMingEntry e;
    e.needHeros = r.integers("needHeros");
    e.name = r.text("name");
    for (const Bonus& b : kBonuses)
        e.*b.field = r.number(b.name);
    return e;
}
} // namespace

// Pass an empty error: the checks on the rows take any text in it as a failure.
std::optional<TianMingConfig> TianMingConfig::load(const std::string& file, std::string& error) {
    auto doc = tables::readDocument(file, error);
    if (!doc)
        return std::nullopt;
    if (!doc->is_array()) {
        error = file + ": not a list of hero types";
        return std::nullopt;
    }
    TianMingConfig out;
    for (size_t i = 0; i < doc->size(); ++i) {
        tables::Row r(file + " row " + std::to_string(i + 1), (*doc)[i], error);
        const int64_t type = r.integer("id");
        const nlohmann::json* fates = r.list("fates");
        // Has to come before fates is dereferenced below.
        if (!error.empty())
            return std::nullopt;
        std::vector<TianMingEntry> entries;
        for (size_t k = 0; k < fates->size(); ++k) {
            tables::Row f(r.where() + " fate " + std::to_string(k + 1), (*fates)[k], error);
            entries.push_back(readEntry(f));
            if (!error.empty())
                return std::nullopt;
        }
        // emplace keeps the first entry of a repeated id and returns false in second, which turns
        // the duplicate into an error.
        if (!out.types_.emplace(type, std::move(entries)).second) {
            error = r.where() + ": hero type " + std::to_string(type) + " comes twice";
            return std::nullopt;
        }
    }
    return out;
}

// An unknown hero type gets a shared empty list, so the returned reference is valid either way;
// otherwise it points into this object.
const std::vector<TianMingEntry>& TianMingConfig::tianMingConfig_getTable(int64_t heroType) const {
    static const std::vector<TianMingEntry> kNone;
    auto it = types_.find(heroType);
    return it == types_.end() ? kNone : it->second;
}

const TianMingEntry* TianMingConfig::entry(int64_t heroType, int64_t fate) const {
    const auto& entries = tianMingConfig_getTable(heroType);
    // With three fates, 3 gives index 2, while 0 and 4 give nullptr. The lower bound also keeps a
    // negative number out of the size_t cast.
    if (fate < 1 || fate > int64_t(entries.size()))
        return nullptr;
    return &entries[size_t(fate - 1)];
}

double TianMingConfig::bonus(int64_t heroType, int64_t fate, double TianMingEntry::*field) const {
    const TianMingEntry* e = entry(heroType, fate);
    if (!e) {
        engine::logError(kTag, "no fate ", fate, " of hero type ", heroType, "; its bonus counts as 0");
        return 0;
    }
    return e->*field;
}

// An empty result can mean an unknown fate as well as one without conditions; only the log tells
// them apart.
std::vector<int64_t> TianMingConfig::tianMingConfig_getCondition(int64_t heroType, int64_t fate) const {
    const TianMingEntry* e = entry(heroType, fate);
    if (!e) {
        engine::logError(kTag, "no fate ", fate, " of hero type ", heroType, "; it needs no heroes");
        return {};
    }
    return e->needHeros;
}

// This getter and the eight after it differ only in the member passed to bonus. Values are
// fractions: 0.1 stands for 10%.
double TianMingConfig::tianMingConfig_getgongJi(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::gongJi);
}
double TianMingConfig::tianMingConfig_getshengMing(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::shengMing);
}
double TianMingConfig::tianMingConfig_getwuFang(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::wuFang);
}
double TianMingConfig::tianMingConfig_getfaFang(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::faFang);
}
double TianMingConfig::tianMingConfig_getmingZhong(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::mingZhong);
}
double TianMingConfig::tianMingConfig_getbaoJi(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::baoJi);
}
double TianMingConfig::tianMingConfig_getshanBi(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::shanBi);
}
double TianMingConfig::tianMingConfig_getrenXing(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::renXing);
}
// The one getter whose name differs from its field, baoJiShangHai.
double TianMingConfig::tianMingConfig_getbaoShang(int64_t t, int64_t f) const {
    return bonus(t, f, &TianMingEntry::baoJiShangHai);
}

// Joins the positive bonuses in table order: gongJi 0.1 and baoJi 0.05 give "攻击+10%, 暴击+5%". An
// unknown fate, like one with nothing to show, gives a single space, here without a log line.
std::string TianMingConfig::tianMingConfig_getAttrsDec(int64_t heroType, int64_t fate) const {
    const TianMingEntry* e = entry(heroType, fate);
    if (!e)
        return " ";
    std::string out;
    for (const Bonus& b : kBonuses) {
        const double value = e->*b.field;
        // Written as a negation so that NaN is skipped together with zero and negative values.
        if (!(value > 0))
            continue;
        // Rounded: a bonus of 0.29 is 28.999... per cent in binary and shows as 29%.
        if (!out.empty())
            out += ", ";
        out += std::string(b.label) + "+" + std::to_string(std::llround(value * 100)) + "%";
    }
    return out.empty() ? " " : out;
}

} // namespace devserver
