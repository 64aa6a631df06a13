/*
 * Looks up the EffectResConfig row of an effect id, reading the table on the first lookup, and
 * remembers which ids were already noted as missing.
 */
#include "app/manager/EffectResConfig.h"

#include <map>
#include <optional>
#include <set>

#include "app/config/ConfigFile.h"

namespace app {

namespace {
using Table = std::map<int64_t, EffectResRow>;

std::optional<Table>& table() {
    static std::optional<Table> t;
    return t;
}
std::set<int64_t>& missing() {
    static std::set<int64_t> m;
    return m;
}

bool addRow(const nlohmann::json& row, Table& into, std::string& why) {
    using namespace configfile;
    int64_t key = 0;
    EffectResRow r;
    if (!getInt(row, "key", key, why) || !getText(row, "action", r.action, why, true) ||
        !getTextList(row, "other", r.other, why))
        return false;
    // A repeated key keeps the row stored first.
    if (!into.emplace(key, std::move(r)).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}
} // namespace

const EffectResRow* getEffectResConfig(int64_t effectId) {
    if (!table())
        table() = loadConfigTable<Table>("EffectResConfig", addRow);
    auto it = table()->find(effectId);
    return it != table()->end() ? &it->second : nullptr;
}

// True only the first time an id is noted: 7 gives true, then false until a reset, so a caller can
// report each id once.
bool noteMissingEffectRes(int64_t effectId) {
    return missing().insert(effectId).second;
}

// Row pointers handed out earlier become invalid here.
void resetEffectResConfig() {
    table().reset();
    missing().clear();
}

} // namespace app
