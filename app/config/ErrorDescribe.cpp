#include "app/config/ErrorDescribe.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "app/public/catalogues.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {
constexpr const char* kTag = "config";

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
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::logError(kTag, "error texts: ", file, " is not a JSON object; every code shows its number");
        return rows;
    }
    // The keys are the codes' names, so the codes must be numbered first.
    loadCatalogues();
    for (const auto& [key, value] : json.items()) {
        const auto code = resultCodeByName(key);
        if (!code) {
            engine::logWarn(kTag, "error texts: ", file, ": no result code is named ", key, "; row skipped");
            continue;
        }
        if (!value.is_string()) {
            engine::logWarn(kTag, "error texts: ", file, ": the text of ", key, " is not a string; row skipped");
            continue;
        }
        rows[*code] = value.get<std::string>();
    }
    return rows;
}
} // namespace

bool loadErrorDescribe(std::string_view file) {
    table() = readTable(file);
    return !table()->empty();
}

void resetErrorDescribe() {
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
