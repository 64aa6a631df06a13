/*
 * Turns result codes into the texts shown for them, from a JSON object keyed by code name. The
 * first call that needs the table reads it through readTable and keeps it in one shared static;
 * later calls look it up there until it is reloaded or reset.
 */
#include "app/config/ErrorDescribe.h"

#include <optional>

#include "app/public/catalogues.h"
#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {
constexpr const char* kTag = "config";

// No value means not read yet, while an empty map means read without a usable row. The difference
// keeps a broken file from being read again at every lookup.
std::optional<std::map<ResultCode, std::string>>& table() {
    static std::optional<std::map<ResultCode, std::string>> rows;
    return rows;
}

std::map<ResultCode, std::string> readTable(std::string_view file) {
    std::map<ResultCode, std::string> rows;
    const auto text = engine::FileUtils::getInstance()->getDataFromFile(file);
    if (!text) {
        engine::logError(kTag, "error texts: cannot read ", file, "; every code shows its number");
        return rows;
    }
    std::string why;
    const std::optional<engine::jsonfile::Json> json = engine::jsonfile::parse(*text, why);
    if (!json || !json->is_object()) {
        engine::logError(kTag, "error texts: ", file, " is not a JSON object (", json ? "its top is no object" : why,
                         "); every code shows its number");
        return rows;
    }
    // The keys are the codes' names, so the codes must be numbered first.
    loadCatalogues();
    const engine::jsonfile::Place top;
    for (const auto& [key, value] : json->items()) {
        const auto code = resultCodeByName(key);
        if (!code) {
            engine::logWarn(kTag, "error texts: ", file, ": no result code is named ", key, "; row skipped");
            continue;
        }
        // A fresh problem for each row keeps one row's error out of the next row's message.
        engine::jsonfile::Problem problem;
        std::string textOf;
        if (!engine::jsonfile::Fields(*json, top, problem).stringValue(value, key, textOf)) {
            engine::logWarn(kTag, "error texts: ", file, ": ", problem.text(), "; row skipped");
            continue;
        }
        // If two keys resolve to the same code, the one visited later wins.
        rows[*code] = std::move(textOf);
    }
    return rows;
}
} // namespace

bool loadErrorDescribe(std::string_view file) {
    // The old table is replaced even when reading fails, and an object without one usable row also
    // returns false.
    table() = readTable(file);
    return !table()->empty();
}

void resetErrorDescribe() {
    // This destroys the map, so a reference obtained from ErrorDescribe must not be kept across
    // it.
    table().reset();
}

const std::map<ResultCode, std::string>& ErrorDescribe() {
    if (!table())
        loadErrorDescribe();
    return *table();
}

std::string getErrorDescribe(ResultCode code) {
    const auto& rows = ErrorDescribe();
    if (auto it = rows.find(code); it != rows.end())
        return it->second;
    return "未知的描述信息" + std::to_string(code);
}

} // namespace app
