#pragma once
// Reading the client's own tables. Each table is one file, src/config/NAME.json: a JSON array of
// row objects, each row carrying its key. The file is found through the search paths, so that a
// downloaded update's copy is read before the shipped one.
//
// A file that cannot be read or parsed, or that has one bad row, is not used at all: the problem
// is logged with the file and the row, and the shipped copy (the bundle's own src/config/NAME.json)
// is read instead. When the shipped copy is bad too the table stays empty.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace configfile {

inline constexpr const char* kTag = "config";

// The name the search paths resolve for a table ("config/NAME.json").
std::string searchName(std::string_view table);
// The shipped copy of a file that the search paths resolve under src/: root + "src/" + name.
std::string shippedPath(std::string_view name);

// Where a file's rows come from, first choice first (one entry when no update replaces it).
std::vector<std::string> candidates(std::string_view name);

// The rows of `path` as a JSON array, or nothing with `why` set.
std::optional<nlohmann::json> readRows(const std::string& path, std::string& why);

// Field readers for one row: true with `out` set, or false with `why` naming the field. A field
// that is absent is an error unless it is optional (then `out` keeps its value and true is
// returned).
bool getText(const nlohmann::json& row, const char* field, std::string& out, std::string& why, bool optional = false);
bool getInt(const nlohmann::json& row, const char* field, int64_t& out, std::string& why);
bool getInt(const nlohmann::json& row, const char* field, int& out, std::string& why); // within int's range
bool getTextList(const nlohmann::json& row, const char* field, std::vector<std::string>& out, std::string& why);
// [r, g, b] or [r, g, b, a], each 0..255.
bool getColor3(const nlohmann::json& row, const char* field, engine::Color3B& out, std::string& why);
bool getColor4(const nlohmann::json& row, const char* field, engine::Color4B& out, std::string& why);

// A short text that names a row in log lines: its key when it has one, else its position.
std::string rowName(const nlohmann::json& row, size_t index);

} // namespace configfile

template <typename Table>
using ConfigRowReader = std::function<bool(const nlohmann::json& row, Table& into, std::string& why)>;
template <typename Table> using ConfigTableCheck = std::function<bool(const Table&, std::string& why)>;

// Builds a table from the file that the search paths find for `name` (a path under src/).
// `addRow` takes one row into the table being built; it returns false with `why` set for a row it
// cannot use, and the whole file is then rejected. `check`, when given, looks at the finished table
// (a row that must exist) and returns false with `why` set to reject it. Returns the first
// candidate file's table that passes, else an empty table.
template <typename Table>
Table loadConfigFile(std::string_view name, const ConfigRowReader<Table>& addRow,
                     const ConfigTableCheck<Table>& check = nullptr) {
    for (const std::string& path : configfile::candidates(name)) {
        std::string why;
        auto rows = configfile::readRows(path, why);
        if (!rows) {
            engine::logError(configfile::kTag, path, ": ", why);
            continue;
        }
        Table built{};
        bool good = true;
        for (size_t i = 0; i < rows->size() && good; ++i) {
            const auto& row = (*rows)[i];
            if (!row.is_object()) {
                why = "is not an object";
            } else if (addRow(row, built, why)) {
                continue;
            }
            engine::logError(configfile::kTag, path, ": row ", configfile::rowName(row, i), ": ", why);
            good = false;
        }
        if (good && check && !check(built, why)) {
            engine::logError(configfile::kTag, path, ": ", why);
            good = false;
        }
        if (good)
            return built;
    }
    engine::logError(configfile::kTag, name, " has no usable copy; its table stays empty");
    return Table{};
}

// The client table NAME, from config/NAME.json.
template <typename Table>
Table loadConfigTable(std::string_view table, const ConfigRowReader<Table>& addRow,
                      const ConfigTableCheck<Table>& check = nullptr) {
    return loadConfigFile<Table>(configfile::searchName(table), addRow, check);
}

} // namespace app
