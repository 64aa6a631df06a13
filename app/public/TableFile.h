#pragma once
// Reading the shared tables from their data files.
//
// A table is a JSON list of rows, each a record that carries its key in "id", in
// "public/<table>.json" along the search paths. An update drops a replacement into the update
// folder, which the search paths try before the shipped copy. A replacement that does not read,
// is not a list of rows, or has one row that breaks the table's form is refused whole (a table
// is never half replaced): the file, row and field are logged and the shipped copy is read instead.
// Should the shipped copy fail too, the table stays empty and its getters give nothing; the
// client carries on either way.
#include <nlohmann/json.hpp>

#include "engine/base/JsonFields.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app::tables {

using Json = nlohmann::json;

// The fields of one row, read with the engine's field reader: each field is looked up once. The
// first problem is kept ("hp: expected a whole number, got a string"); reads after it return
// defaults, so a parser reads every field straight through and asks ok() once at the end.
class RowReader {
public:
    explicit RowReader(const Json& row) : row_(row), fields_(row, top_, problem_) {}
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    int integer(std::string_view field);
    std::optional<int> optionalInteger(std::string_view field);
    double number(std::string_view field);
    std::optional<double> optionalNumber(std::string_view field);
    std::string text(std::string_view field);
    std::optional<std::string> optionalText(std::string_view field);
    std::vector<int> integers(std::string_view field);
    std::vector<std::string> texts(std::string_view field);
    // A list or record field as it stands; null when missing or of another kind (a problem).
    const Json* list(std::string_view field);
    const Json* record(std::string_view field);
    bool has(std::string_view field) const { return fields_.has(field); }

    // Checks of one's own; the reason should name the field.
    void fail(std::string why);
    // Takes over the problem of a reader of a nested record, under the given place.
    void adopt(const RowReader& nested, std::string_view where);
    bool ok() const { return !problem_.any(); }
    const std::string& problem() const { return problem_.text(); }
    const Json& json() const { return row_; }

private:
    const Json& row_;
    engine::jsonfile::Place top_;
    engine::jsonfile::Problem problem_;
    engine::jsonfile::Fields fields_;
};

// Whole numbers that fit an int, and the same as the value of a list entry.
std::optional<int> asInteger(const Json& value);
std::optional<int> attackTypeByName(std::string_view name);

// What became of one table at load (the check mode reports it).
struct TableLoadNote {
    std::string table;
    std::string file;    // the copy in use; empty when none could be read
    std::string refused; // a replacement that was refused, with the reason
};
const std::vector<TableLoadNote>& tableLoadNotes();
void clearTableLoadNotes();

// The name looked up along the search paths, and the copy that ships with the client.
std::string tableSearchName(std::string_view table);
std::string shippedTablePath(std::string_view table);

// Reads the first good copy of the file `searchName` (a name under src/, "public/heroConfig.json"):
// the update's copy when there is one, else the shipped one. `takeRow` parses one row into the
// caller's staging area, giving false and a reason for a row that breaks the form; `check`, when
// given, looks at the whole staged table; `clear` drops what was staged before the next copy is
// tried. Every refusal is logged with the file, the row and the field. Returns the path of the
// copy in use, empty when none could be read whole (then `refused` says why the update's copy,
// if any, was refused).
using TakeRow = std::function<bool(const Json& row, std::string& why)>;
std::string readTableFile(std::string_view searchName, const TakeRow& takeRow, const std::function<void()>& clear,
                          const std::function<bool(std::string& why)>& check, std::string* refused = nullptr);

// Reads the first good copy of `table` (public/<table>.json) and notes which copy is in use.
// False when no copy could be read whole. `check`, when given, looks at the whole staged table.
bool readTable(std::string_view table, const TakeRow& takeRow, const std::function<void()>& clear,
               const std::function<bool(std::string& why)>& check = nullptr);

template <typename Key> std::optional<Key> readKey(RowReader& r);
template <> inline std::optional<int> readKey<int>(RowReader& r) {
    return r.optionalInteger("id");
}
template <> inline std::optional<std::string> readKey<std::string>(RowReader& r) {
    return r.optionalText("id");
}

// Loads `table` into `out`, keyed by each row's "id"; `parse(reader, key)` builds a row. A
// missing key or a second row with the same key breaks the form like any bad field. `check`, when
// given, looks at the whole staged table and refuses the copy with a reason (a row the table must
// hold is missing).
template <typename Key, typename Row, typename Parse>
bool loadTable(std::string_view table, std::map<Key, Row>& out, Parse parse,
               const std::function<bool(const std::map<Key, Row>&, std::string& why)>& check = nullptr) {
    std::map<Key, Row> staging;
    bool ok = readTable(
        table,
        [&](const Json& json, std::string& why) {
            RowReader r(json);
            std::optional<Key> key = readKey<Key>(r);
            if (!key) {
                why = r.ok() ? "id: missing" : r.problem();
                return false;
            }
            Row row = parse(r, *key);
            if (!r.ok()) {
                why = r.problem();
                return false;
            }
            if (!staging.emplace(*key, std::move(row)).second) {
                why = "a second row with the same id";
                return false;
            }
            return true;
        },
        [&] { staging.clear(); },
        check ? std::function<bool(std::string&)>([&](std::string& why) { return check(staging, why); }) : nullptr);
    out = std::move(staging);
    return ok;
}

} // namespace app::tables
