/*
 * Turns the encounter table into encounters and their prizes. makeEncounter ties the pieces
 * together: it takes or draws a kind, looks up that kind's two results, sets the price, opponent
 * or stage from the first, and passes both through drawQiyuPrize for the prizes kept on the
 * encounter. encounterPrize later hands out a kept prize by choice number. The only data held here
 * are constant tables built on first use. Draws advance the caller's generator, so their number
 * and order are part of the outcome for a given seed.
 */
#include "server/QiyuRules.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/public/global_def.h"
#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/ArenaRoutes.h"
#include "server/ModeBattleRoutes.h"

namespace devserver {

namespace {
constexpr const char* kRobots[] = {"袁本初", "公孙瓒", "陶恭祖", "孔文举", "刘景升", "马寿成"};
} // namespace

std::optional<std::map<int64_t, QiyuKindRules>> readQiyuKindRules(const std::string& path, std::string& error) {
    std::ifstream in(path);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_array()) {
        error = path + ": not a list of rows";
        return std::nullopt;
    }
    std::map<int64_t, QiyuKindRules> kinds;
    for (const nlohmann::json& row : doc) {
        if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) {
            error = path + ": a row without a text id";
            return std::nullopt;
        }
        const std::string id = row["id"].get<std::string>();
        // This id is text that std::stoll would throw on, refusing the whole table, so the row is
        // passed over before the conversion.
        if (id == "fuchou")
            continue;
        // A missing key, a value that is not a number and an id that does not start as one all
        // throw here, and one such row refuses the whole table. When an id occurs twice, the later
        // row replaces the earlier.
        try {
            QiyuKindRules k;
            k.odds = row.at("Odds").get<int64_t>();
            k.result1 = row.at("botton1").at("result").get<int64_t>();
            k.result2 = row.at("botton2").at("result").get<int64_t>();
            kinds[std::stoll(id)] = k;
        } catch (const std::exception& e) {
            error = path + ": kind " + id + ": " + e.what();
            return std::nullopt;
        }
    }
    // Only the presence of 1 to 13 is required; a row with another number stays in the map and
    // takes part in the draw with its odds.
    for (int64_t id = 1; id <= 13; ++id)
        if (!kinds.contains(id)) {
            error = path + ": kind " + std::to_string(id) + " is missing";
            return std::nullopt;
        }
    return kinds;
}

const std::map<int64_t, QiyuKindRules>& qiyuKindRules() {
    // The table is read on the first call only; after a failed read the empty map stays for the
    // rest of the run.
    static const std::map<int64_t, QiyuKindRules> kinds = [] {
        std::string error;
        auto t = readQiyuKindRules(std::string(DEVSERVER_TABLES_DIR) + "/qiyuConfig.json", error);
        if (!t) {
            engine::logError("devserver", "encounter table: ", error, "; no encounter is made");
            return std::map<int64_t, QiyuKindRules>{};
        }
        return *t;
    }();
    return kinds;
}

// Each kind owns a stretch of 1 to sum as long as its odds, laid end to end in ascending id. With
// odds 5, 0 and 3 for kinds 1 to 3 the sum is 8: r = 5 gives kind 1, r = 6 gives kind 3, and kind
// 2 has no stretch. When the odds add up to nothing, the generator does not advance.
int64_t drawQiyuKind(const std::map<int64_t, QiyuKindRules>& kinds, std::mt19937_64& random) {
    int64_t sum = 0;
    for (const auto& [id, k] : kinds)
        sum += k.odds;
    if (sum <= 0)
        return 1;
    const int64_t r = int64_t(random() % uint64_t(sum)) + 1;
    int64_t t = 0;
    for (const auto& [id, k] : kinds) {
        if (t < r && r <= t + k.odds)
            return id;
        t += k.odds;
    }
    return 1;
}

// Each entry reads type, id, level, count. The currencies leave id and level at 0 and put the
// amount in the count, so 50016 gives 500 of eDT_JiangHun.
std::optional<app::msgwire::GainWire> qiyuPackage(int64_t package) {
    // Ours: the skill books, recruit orders, chests, tokens and hero-soul pills of the item table,
    // the hero soul and the yuanbao.
    static const std::map<int64_t, app::msgwire::GainWire> packages = {
        {50001, {app::eDT_Item, 10006, 0, 1}},  {50002, {app::eDT_YuanBao, 0, 0, 20}},
        {50003, {app::eDT_Item, 10001, 0, 2}},  {50004, {app::eDT_Item, 10002, 0, 1}},
        {50005, {app::eDT_Item, 10010, 0, 2}},  {50006, {app::eDT_Item, 10011, 0, 1}},
        {50007, {app::eDT_Item, 40001, 0, 1}},  {50008, {app::eDT_Item, 40002, 0, 1}},
        {50009, {app::eDT_Item, 10007, 0, 1}},  {50010, {app::eDT_Item, 50001, 0, 1}},
        {50011, {app::eDT_Item, 10005, 0, 1}},  {50012, {app::eDT_Item, 10003, 0, 1}},
        {50013, {app::eDT_Item, 10001, 0, 1}},  {50014, {app::eDT_Item, 10002, 0, 1}},
        {50015, {app::eDT_Item, 10003, 0, 1}},  {50016, {app::eDT_JiangHun, 0, 0, 500}},
        {50017, {app::eDT_YuanBao, 0, 0, 200}}, {50018, {app::eDT_Item, 40003, 0, 1}},
        {50019, {app::eDT_Item, 40004, 0, 1}},  {50020, {app::eDT_Item, 40005, 0, 1}},
        {50021, {app::eDT_Item, 10003, 0, 2}},  {50022, {app::eDT_Item, 50002, 0, 1}},
        {50023, {app::eDT_Item, 40006, 0, 1}},  {50024, {app::eDT_Item, 40007, 0, 1}},
    };
    auto it = packages.find(package);
    if (it == packages.end())
        return std::nullopt;
    return it->second;
}

// The weights are relative, not percentages: bigPrize adds up to 112, so 50001 falls 8 times in
// 112. The returned reference points to static data, the empty list included, so it stays valid
// after the call.
const std::vector<QiyuDropEntry>& qiyuResultDrops(int64_t result) {
    static const std::vector<QiyuDropEntry> bigPrize = {{50001, 8},  {50002, 1},  {50003, 10}, {50004, 10}, {50005, 10},
                                                        {50006, 10}, {50007, 10}, {50008, 10}, {50009, 5},  {50010, 10},
                                                        {50011, 10}, {50012, 3},  {50022, 5},  {50023, 5},  {50024, 5}};
    static const std::map<int64_t, std::vector<QiyuDropEntry>> drops = {
        {1, bigPrize},
        {2, {{50013, 6}, {50014, 3}, {50015, 1}}},
        {3, {{50016, 1}}},
        {4, {{50002, 50}, {50017, 1}}},
        {5, {{50018, 1}, {50019, 1}, {50020, 1}}},
        {6, bigPrize},
        {7, {{50016, 1}}},
        {8, {{50021, 1}, {50002, 1}, {50005, 3}, {50018, 3}, {50008, 2}}},
    };
    static const std::vector<QiyuDropEntry> none;
    auto it = drops.find(result);
    return it == drops.end() ? none : it->second;
}

std::optional<app::msgwire::GainWire> drawQiyuPrize(int64_t result, int64_t level, std::mt19937_64& random) {
    if (result == 9)
        return app::msgwire::GainWire{app::eDT_Gold, 0, 0, std::max<int64_t>(1, level) * kQiyuWinSilver};
    const std::vector<QiyuDropEntry>& entries = qiyuResultDrops(result);
    int64_t sum = 0;
    for (const QiyuDropEntry& e : entries)
        sum += e.odds;
    if (sum <= 0)
        return std::nullopt;
    // One entry is opened without a draw.
    const int64_t r = entries.size() == 1 ? 1 : int64_t(random() % uint64_t(sum)) + 1;
    int64_t t = 0;
    for (const QiyuDropEntry& e : entries) {
        // For result 2 the weights 6, 3 and 1 give 50013 for r from 1 to 6, 50014 for 7 to 9 and
        // 50015 for 10.
        if (t < r && r <= t + e.odds)
            return qiyuPackage(e.package);
        t += e.odds;
    }
    return std::nullopt;
}

int64_t qiyuStage(int64_t level, std::mt19937_64& random) {
    // Level 23 falls in band 5, and a draw of 2 then gives stage 200205. Level 199 is the last in
    // band 40; from 200 on the fixed stage is returned without a draw.
    const int64_t band = std::max<int64_t>(0, level) / 5 + 1;
    if (band > 40)
        return 200001;
    return 200000 + 100 * int64_t(random() % 6) + band;
}

int64_t qiyuAwayDrops(int64_t seconds, int64_t held, std::mt19937_64& random) {
    int64_t n = 0;
    // Each minute draws even when the list is already full, and the cap is applied afterwards, so
    // the generator advances by the minutes alone. With 8 held, at most 2 are returned.
    for (int64_t minute = 0; minute < std::max<int64_t>(0, seconds) / 60; ++minute)
        n += random() % uint64_t(kQiyuDropOdds) == 0;
    return std::min(n, std::max<int64_t>(0, kQiyuMax - held));
}

SeededEncounter makeEncounter(std::optional<int64_t> kind, int64_t level, const std::vector<QiyuRival>& rivals,
                              std::mt19937_64& random) {
    const auto& kinds = qiyuKindRules();
    SeededEncounter e;
    e.id = kind ? *kind : drawQiyuKind(kinds, random);
    auto it = kinds.find(e.id);
    // 99 matches none of the branches below, so a kind the table lacks gets a level and a seed but
    // no price, opponent, stage or prize.
    const int64_t result = it == kinds.end() ? 99 : it->second.result1;
    e.level = std::max<int64_t>(1, level);
    e.seed = random();
    if (result == 1 || result == 3 || result == 4) {
        e.type_ = app::eDT_Gold;
        e.count = level * (result == 4 ? 100000 : 10000);
    } else if (result == 8) {
        e.stage = qiyuStage(level, random);
        // The drawn seed gives way to one made from stage and kind alone, so two encounters of the
        // same kind and stage carry the same seed.
        e.seed = std::hash<int64_t>{}(e.stage) ^ uint64_t(e.id);
    } else if (result == 9) {
        const int64_t factor = PK_Lose_Cost_Tab[random() % std::size(PK_Lose_Cost_Tab)];
        std::vector<const QiyuRival*> near;
        for (const QiyuRival& r : rivals)
            if (r.level != level && std::abs(r.level - level) <= 5)
                near.push_back(&r);
        if (!near.empty()) {
            const QiyuRival& r = *near[random() % near.size()];
            e.name = r.name;
            e.level = r.level;
            e.zhanli = r.zhanli;
        } else {
            // The robot stands 1 to 5 levels above or below, held within the range: from level 3,
            // a step of 5 down gives -2 and so becomes 1.
            const int64_t step = int64_t(random() % 5) + 1;
            e.level = std::clamp<int64_t>(random() % 2 ? level + step : level - step, 1, kQiyuRobotTopLevel);
            e.name = kRobots[random() % std::size(kRobots)];
        }
        e.type_ = app::eDT_Gold;
        // This waits until e.level is the opponent's: a factor of 2000 against level 25 costs
        // 50000.
        e.count = factor * e.level;
    }
    // A result that yields nothing leaves no gap in the list, which encounterPrize indexes by
    // choice.
    if (it != kinds.end())
        for (const int64_t r : {it->second.result1, it->second.result2})
            if (std::optional<app::msgwire::GainWire> p = drawQiyuPrize(r, level, random))
                e.prizes.push_back({p->type_, p->ID, p->lv, p->num});
    // The power is computed from seed and level, so this must follow every change to them. A rival
    // with a power of its own keeps it; one at 0 takes the seeded team's.
    if (result == 8 || (result == 9 && e.zhanli == 0))
        e.zhanli = teamPower(seededTeam(e.seed, e.level));
    return e;
}

app::msgwire::GainWire encounterPrize(const SeededEncounter& e, int64_t choice, int64_t result, int64_t level,
                                      std::mt19937_64& random) {
    // No kind declines on its first choice, so the kept prizes stand in choice order.
    const size_t at = size_t(std::max<int64_t>(1, choice) - 1);
    if (at < e.prizes.size()) {
        const EncounterPrize& p = e.prizes[at];
        return {p.type_, p.id, p.lv, p.num};
    }
    if (std::optional<app::msgwire::GainWire> p = drawQiyuPrize(result, level, random))
        return *p;
    return {app::eDT_Gold, 0, 0, 1000 * std::max<int64_t>(1, level)};
}

} // namespace devserver
