#include "app/manager/EffectConfig.h"

#include <map>
#include <optional>

#include "app/config/ConfigFile.h"

namespace app {

namespace {

using Table = std::map<std::string, EffectConfigRow, std::less<>>;

std::optional<Table>& table() {
    static std::optional<Table> t;
    return t;
}

bool addRow(const nlohmann::json& row, Table& into, std::string& why) {
    using namespace configfile;
    std::string key;
    EffectConfigRow r;
    if (!getText(row, "key", key, why) || !getText(row, "des", r.des, why, true) ||
        !getText(row, "armature", r.armature, why) || !getText(row, "armaturename", r.armaturename, why) ||
        !getTextList(row, "res", r.res, why))
        return false;
    if (!into.emplace(std::move(key), std::move(r)).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}

const Table& loaded() {
    loadEffectConfig();
    return *table();
}

} // namespace

void loadEffectConfig() {
    if (!table())
        table() = loadConfigTable<Table>("EffectConfig", addRow);
}

void resetEffectConfig() {
    table().reset();
}

const EffectConfigRow* getEffectConfigById(std::string_view key) {
    const Table& t = loaded();
    auto it = t.find(key);
    return it != t.end() ? &it->second : nullptr;
}

size_t effectConfigSize() {
    return loaded().size();
}

} // namespace app
