#include "server/QiyuRules.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/public/global_def.h"
#include "engine/base/Log.h"
#include "server/ArenaRoutes.h"
#include "server/ModeBattleRoutes.h"

#ifndef DEVSERVER_TABLES_DIR
#define DEVSERVER_TABLES_DIR "bundle/src/public"
#endif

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
        if (id == "fuchou")
            continue;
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
    for (int64_t id = 1; id <= 13; ++id)
        if (!kinds.contains(id)) {
            error = path + ": kind " + std::to_string(id) + " is missing";
            return std::nullopt;
        }
    return kinds;
}

const std::map<int64_t, QiyuKindRules>& qiyuKindRules() {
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

SeededEncounter makeEncounter(std::optional<int64_t> kind, int64_t level, const std::vector<QiyuRival>& rivals,
                              std::mt19937_64& random) {
    const auto& kinds = qiyuKindRules();
    SeededEncounter e;
    e.id = kind ? *kind : drawQiyuKind(kinds, random);
    auto it = kinds.find(e.id);
    const int64_t result = it == kinds.end() ? 99 : it->second.result1;
    e.level = std::max<int64_t>(1, level);
    e.seed = random();
    if (result == 1 || result == 3 || result == 4) {
        e.type_ = app::eDT_Gold;
        e.count = level * (result == 4 ? 100000 : 10000);
    } else if (result == 9) {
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
            const int64_t step = int64_t(random() % 5) + 1;
            e.level = std::max<int64_t>(1, random() % 2 ? level + step : level - step);
            e.name = kRobots[random() % std::size(kRobots)];
        }
        e.type_ = app::eDT_Gold;
        e.count = PK_Lose_Cost_Tab * e.level;
    }
    if (result == 8 || (result == 9 && e.zhanli == 0))
        e.zhanli = teamPower(seededTeam(e.seed, e.level));
    return e;
}

app::msgwire::GainWire qiyuPrize(int64_t result, int64_t level) {
    switch (result) {
    case 1:
    case 6:
        return {app::eDT_Item, 10002, 0, 1};
    case 2:
        return {app::eDT_Item, 10001, 0, 1};
    case 3:
    case 7:
        return {app::eDT_JiangHun, 0, 0, 50 * std::max<int64_t>(1, level)};
    case 4:
        return {app::eDT_YuanBao, 0, 0, 20};
    case 5:
        return {app::eDT_Item, 10006, 0, 1};
    case 8:
        return {app::eDT_Item, 10003, 0, 1};
    default:
        return {app::eDT_Gold, 0, 0, 1000 * std::max<int64_t>(1, level)};
    }
}

} // namespace devserver
