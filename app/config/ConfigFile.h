#pragma once
// Reading the client's own tables. Each table is one file, src/config/NAME.json: a JSON array of
// row objects, each row carrying its key. They load through the shared tables' loader
// (app/public/TableFile.h): the update's copy is read before the shipped one, and a copy that
// cannot be read or parsed, or that has one bad row, is not used at all (the problem is logged
// with the file, the row and the field, and the shipped copy is read instead). When the shipped
// copy is bad too the table stays empty.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/public/TableFile.h"
#include "engine/base/Geometry.h"

namespace app {

namespace configfile {

// The name the search paths resolve for a table ("config/NAME.json").
std::string searchName(std::string_view table);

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
    Table built{};
    std::function<bool(std::string&)> checkBuilt;
    if (check)
        checkBuilt = [&](std::string& why) { return check(built, why); };
    const std::string used = tables::readTableFile(
        name, [&](const nlohmann::json& row, std::string& why) { return addRow(row, built, why); },
        [&] { built = Table{}; }, checkBuilt);
    return used.empty() ? Table{} : std::move(built);
}

// The client table NAME, from config/NAME.json.
template <typename Table>
Table loadConfigTable(std::string_view table, const ConfigRowReader<Table>& addRow,
                      const ConfigTableCheck<Table>& check = nullptr) {
    return loadConfigFile<Table>(configfile::searchName(table), addRow, check);
}

} // namespace app
