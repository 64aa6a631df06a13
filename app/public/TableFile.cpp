#include "app/public/TableFile.h"

#include <limits>

#include "app/public/global_def.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace app::tables {

namespace {
constexpr const char* kTag = "tables";

std::vector<TableLoadNote>& notes() {
    static std::vector<TableLoadNote> list;
    return list;
}

const char* kindOf(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "a record";
    case Json::value_t::number_float:
        return "a real number";
    default:
        return "a whole number";
    }
}

std::string idOf(const Json& row) {
    if (!row.is_object() || !row.contains("id"))
        return "?";
    return row["id"].dump();
}

// Reads one copy whole; on the first problem logs it and clears what was staged.
bool readCopy(const std::string& path, const std::function<bool(const Json&, std::string&)>& takeRow,
              const std::function<void()>& clear, bool fallbackFollows, std::string& refused) {
    clear();
    const char* then = fallbackFollows ? "; using the shipped copy" : "; the table stays empty";
    auto text = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (!text) {
        refused = "cannot be read";
        engine::logError(kTag, path, ": ", refused, then);
        return false;
    }
    const Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        refused = json.is_discarded() ? "not JSON" : "not a list of rows";
        engine::logError(kTag, path, ": ", refused, then);
        return false;
    }
    for (size_t i = 0; i < json.size(); ++i) {
        std::string why;
        if (!json[i].is_object())
            why = "not a record";
        else if (!takeRow(json[i], why) && why.empty())
            why = "does not fit the table";
        if (!why.empty()) {
            refused = "row " + std::to_string(i + 1) + " (id " + idOf(json[i]) + "): " + why;
            engine::logError(kTag, path, ": ", refused, then);
            clear();
            return false;
        }
    }
    return true;
}
} // namespace

// ---------------------------------------------------------------- RowReader

const Json* RowReader::find(std::string_view field, bool required) {
    if (!ok())
        return nullptr;
    auto it = row_.find(field);
    if (it == row_.end()) {
        if (required)
            fail("no \"" + std::string(field) + "\"");
        return nullptr;
    }
    return &*it;
}

std::optional<int> asInteger(const Json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<int>::max()))
            return int(u);
    } else if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return int(i);
    }
    return std::nullopt;
}

std::optional<int> attackTypeByName(std::string_view name) {
    if (name == "eHT_Physical")
        return eHT_Physical;
    if (name == "eHT_Magic")
        return eHT_Magic;
    return std::nullopt;
}

int RowReader::integer(std::string_view field) {
    if (!find(field, true))
        return 0;
    return optionalInteger(field).value_or(0);
}

std::optional<int> RowReader::optionalInteger(std::string_view field) {
    const Json* v = find(field, false);
    if (!v)
        return std::nullopt;
    auto i = asInteger(*v);
    if (!i && v->is_number_integer())
        fail("\"" + std::string(field) + "\" is out of range");
    else if (!i)
        fail("\"" + std::string(field) + "\" is " + kindOf(*v) + ", not a whole number");
    return i;
}

double RowReader::number(std::string_view field) {
    const Json* v = find(field, true);
    if (!v)
        return 0;
    return optionalNumber(field).value_or(0);
}

std::optional<double> RowReader::optionalNumber(std::string_view field) {
    const Json* v = find(field, false);
    if (!v)
        return std::nullopt;
    if (!v->is_number()) {
        fail("\"" + std::string(field) + "\" is " + kindOf(*v) + ", not a number");
        return std::nullopt;
    }
    return v->get<double>();
}

std::string RowReader::text(std::string_view field) {
    const Json* v = find(field, true);
    if (!v)
        return {};
    return optionalText(field).value_or("");
}

std::optional<std::string> RowReader::optionalText(std::string_view field) {
    const Json* v = find(field, false);
    if (!v)
        return std::nullopt;
    if (!v->is_string()) {
        fail("\"" + std::string(field) + "\" is " + kindOf(*v) + ", not a text");
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::vector<int> RowReader::integers(std::string_view field) {
    std::vector<int> out;
    const Json* v = list(field);
    if (!v)
        return out;
    for (const Json& e : *v) {
        auto i = asInteger(e);
        if (!i) {
            fail("\"" + std::string(field) + "\" holds " + kindOf(e) + ", not only whole numbers");
            return {};
        }
        out.push_back(*i);
    }
    return out;
}

std::vector<std::string> RowReader::texts(std::string_view field) {
    std::vector<std::string> out;
    const Json* v = list(field);
    if (!v)
        return out;
    for (const Json& e : *v) {
        if (!e.is_string()) {
            fail("\"" + std::string(field) + "\" holds " + kindOf(e) + ", not only texts");
            return {};
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

const Json* RowReader::list(std::string_view field) {
    const Json* v = find(field, true);
    if (v && !v->is_array()) {
        fail("\"" + std::string(field) + "\" is " + kindOf(*v) + ", not a list");
        return nullptr;
    }
    return v;
}

const Json* RowReader::record(std::string_view field) {
    const Json* v = find(field, true);
    if (v && !v->is_object()) {
        fail("\"" + std::string(field) + "\" is " + kindOf(*v) + ", not a record");
        return nullptr;
    }
    return v;
}

void RowReader::fail(std::string why) {
    if (ok())
        problem_ = why.empty() ? "does not fit the table" : std::move(why);
}

void RowReader::adopt(const RowReader& nested, std::string_view where) {
    if (!nested.ok())
        fail(std::string(where) + ": " + nested.problem());
}

// ---------------------------------------------------------------- files

const std::vector<TableLoadNote>& tableLoadNotes() {
    return notes();
}
void clearTableLoadNotes() {
    notes().clear();
}

std::string tableSearchName(std::string_view table) {
    return "public/" + std::string(table) + ".json";
}

std::string shippedTablePath(std::string_view table) {
    return engine::FileUtils::getInstance()->getResourceRoot() + "src/" + tableSearchName(table);
}

bool readTable(std::string_view table, const std::function<bool(const Json& row, std::string& why)>& takeRow,
               const std::function<void()>& clear) {
    TableLoadNote note{std::string(table), {}, {}};
    const std::string shipped = shippedTablePath(table);
    const std::string found = engine::FileUtils::getInstance()->fullPathForFilename(tableSearchName(table));
    bool ok = false;
    if (!found.empty() && found != shipped) {
        ok = readCopy(found, takeRow, clear, true, note.refused);
        if (ok)
            note.file = found;
        if (!ok)
            note.refused = found + ": " + note.refused;
    }
    if (!ok) {
        std::string why;
        ok = readCopy(shipped, takeRow, clear, false, why);
        if (ok)
            note.file = shipped;
    }
    // One note per table: a table read again (the check's own tables) replaces its note.
    for (TableLoadNote& earlier : notes())
        if (earlier.table == note.table) {
            earlier = std::move(note);
            return ok;
        }
    notes().push_back(std::move(note));
    return ok;
}

} // namespace app::tables
