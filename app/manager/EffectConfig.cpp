/*
 * Keeps the rows of the EffectConfig table in two maps, one for text keys and one for whole-number
 * keys, and answers lookups from them. Every public read goes through loaded(), which reads the
 * table on first use, so no caller has to load it beforehand. Rows enter only through addRow,
 * which checks a row completely before storing it. Pointers handed out lead into the maps and hold
 * until resetEffectConfig.
 */
#include "app/manager/EffectConfig.h"

#include <map>
#include <optional>

#include "app/config/ConfigFile.h"

namespace app {

namespace {

// The transparent std::less<> lets find take a string_view without building a std::string for each
// lookup.
struct Table {
    std::map<std::string, EffectConfigRow, std::less<>> text;
    std::map<int64_t, EffectConfigRow> number;
};

std::optional<Table>& table() {
    static std::optional<Table> t;
    return t;
}

// An absent field succeeds and leaves `out` as it was, so the row's default stands; only a value
// of the wrong type fails, with the reason in `why`.
bool getNumber(const nlohmann::json& row, const char* field, double& out, std::string& why) {
    auto it = row.find(field);
    if (it == row.end())
        return true;
    if (!it->is_number()) {
        why = std::string(field) + " is not a number";
        return false;
    }
    out = it->get<double>();
    return true;
}

bool getFlag(const nlohmann::json& row, const char* field, bool& out, std::string& why) {
    auto it = row.find(field);
    if (it == row.end())
        return true;
    if (!it->is_boolean()) {
        why = std::string(field) + " is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool getOptionalInt(const nlohmann::json& row, const char* field, int& out, std::string& why) {
    return !row.contains(field) || configfile::getInt(row, field, out, why);
}

bool addRow(const nlohmann::json& row, Table& into, std::string& why) {
    using namespace configfile;
    auto key = row.find("key");
    // A number written with a fraction, such as 2.0, parses as a float and is refused here; 2
    // passes.
    if (key == row.end() || !(key->is_string() || key->is_number_integer())) {
        why = "key is neither a text nor a whole number";
        return false;
    }
    EffectConfigRow r;
    if (!getText(row, "des", r.des, why, true) || !getText(row, "armature", r.armature, why) ||
        !getText(row, "armaturename", r.armaturename, why) ||
        (row.contains("res") && !getTextList(row, "res", r.res, why)) || !getOptionalInt(row, "layer", r.layer, why) ||
        !getNumber(row, "x", r.x, why) || !getNumber(row, "y", r.y, why) ||
        !getOptionalInt(row, "zorder", r.zorder, why) || !getFlag(row, "isfinishdestroy", r.isfinishdestroy, why))
        return false;
    if (r.armature.empty() || r.armaturename.empty()) {
        why = "names no animation file or movement";
        return false;
    }
    if (r.layer < 0 || r.layer > 5) {
        why = "layer is not a battle layer 0 to 5";
        return false;
    }
    // emplace never overwrites, so on a repeated key the earlier row stays and this one is
    // refused. The text "20002" and the number 20002 go to different maps and do not collide.
    const bool fresh = key->is_string() ? into.text.emplace(key->get<std::string>(), std::move(r)).second
                                        : into.number.emplace(key->get<int64_t>(), std::move(r)).second;
    if (!fresh) {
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
    auto it = t.text.find(key);
    return it != t.text.end() ? &it->second : nullptr;
}

const EffectConfigRow* getEffectConfigById(int64_t key) {
    const Table& t = loaded();
    auto it = t.number.find(key);
    return it != t.number.end() ? &it->second : nullptr;
}

size_t effectConfigSize() {
    const Table& t = loaded();
    return t.text.size() + t.number.size();
}

// The order is that of string comparison, so "10" comes before "9".
std::vector<std::string> effectConfigTextKeys() {
    std::vector<std::string> keys;
    for (const auto& [k, row] : loaded().text)
        keys.push_back(k);
    return keys;
}

std::vector<int64_t> effectConfigNumberKeys() {
    std::vector<int64_t> keys;
    for (const auto& [k, row] : loaded().number)
        keys.push_back(k);
    return keys;
}

} // namespace app
