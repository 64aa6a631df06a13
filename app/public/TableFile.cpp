/*
 * Tables are read here row by row from a JSON file, trying a replacement copy before the shipped
 * one. readTable builds the search name and hands the caller's callbacks to readTableFile, which
 * runs readCopy on one path at a time; readCopy either accepts a copy whole or clears the caller's
 * staging and reports why. RowReader is what the row callbacks use to pull typed fields out,
 * remembering the first problem instead of throwing. The outcome of each readTable call lands in a
 * list of notes shared by the whole process, one per table name.
 */
#include "app/public/TableFile.h"

#include <cmath>
#include <limits>

#include "app/public/global_def.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace app::tables {

namespace {
constexpr const char* kTag = "tables";

// Built on first use, so a caller running during static initialisation still finds a constructed
// list.
std::vector<TableLoadNote>& notes() {
    static std::vector<TableLoadNote> list;
    return list;
}

// "row 51 (id 51)": the row's place and key, for the log line.
std::string rowName(const Json& row, size_t index) {
    // The index counts from 0 and the log from 1: index 50 reads "row 51".
    std::string at = "row " + std::to_string(index + 1);
    if (row.is_object())
        for (const char* k : {"id", "key"}) {
            // "id" is preferred and "key" is the fallback. dump() writes JSON, so a text key shows
            // up with its quotes.
            auto it = row.find(k);
            if (it != row.end() && (it->is_string() || it->is_number()))
                return at + " (" + k + " " + it->dump() + ")";
        }
    return at + " (id ?)";
}

// Reads one copy whole; on the first problem logs it and clears what was staged.
bool readCopy(const std::string& path, const TakeRow& takeRow, const std::function<void()>& clear,
              const std::function<bool(std::string&)>& check, bool fallbackFollows, std::string& refused) {
    // Rows staged from an earlier copy must not mix with this one; in loadTable they would show up
    // as second rows with the same id.
    clear();
    const char* then = fallbackFollows ? "; using the shipped copy" : "; the table stays empty";
    // The shared way out for a failure: it hands the reason to the caller, logs it with what
    // happens next, and drops the rows staged so far.
    auto refuse = [&](std::string why) {
        refused = std::move(why);
        engine::logError(kTag, path, ": ", refused, then);
        clear();
        return false;
    };
    auto text = engine::FileUtils::readWholeFile(path);
    if (!text)
        return refuse("cannot be read");
    std::string error, why;
    // Success is judged by why being empty, not by takeRow's result alone: a callback that returns
    // true but leaves a reason still has its row refused. One that returns false without a reason
    // gets the general wording.
    auto takeOne = [&](const Json& row, size_t i) {
        if (!row.is_object())
            why = "not a record";
        else if (!takeRow(row, why) && why.empty())
            why = "does not fit the table";
        if (why.empty())
            return true;
        why = rowName(row, i) + ": " + why;
        return false;
    };
    // When a row stopped the read, why already carries the row's place and key, so it is passed on
    // unchanged.
    switch (engine::jsonfile::parseList(*text, error, takeOne, clear)) {
    case engine::jsonfile::ListRead::Done:
        break;
    case engine::jsonfile::ListRead::Stopped:
        return refuse(why);
    case engine::jsonfile::ListRead::NotJson:
        return refuse("not JSON: " + error);
    case engine::jsonfile::ListRead::NotAList:
        return refuse("not a list of rows");
    }
    // The check runs only once the rows are staged, since it may ask about the table as a whole,
    // such as a row that must be present.
    if (check && !check(why))
        return refuse(why.empty() ? "does not fit the table" : why);
    return true;
}
} // namespace

// ---------------------------------------------------------------- RowReader

std::optional<int> asInteger(const Json& v) {
    // The unsigned case comes first because the JSON library also answers true to
    // is_number_integer for unsigned values. The comparison is made in 64 bits before narrowing:
    // 2147483647 passes and 2147483648 gives nothing. A number stored as floating point, such as
    // 3.0, gives nothing either.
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

// The match is exact and case-sensitive; an unknown name gives nothing rather than a default type.
std::optional<int> attackTypeByName(std::string_view name) {
    if (name == "eHT_Physical")
        return eHT_Physical;
    if (name == "eHT_Magic")
        return eHT_Magic;
    return std::nullopt;
}

namespace {
// The field reader gets these as its range, which is what makes the later narrowing to int
// lossless.
constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kIntMax = std::numeric_limits<int>::max();
} // namespace

// A 0 may be the field's value or the default after a problem; only ok() tells them apart.
int RowReader::integer(std::string_view field) {
    int v = 0;
    return ok() && fields_.integer(field, v, kIntMin, kIntMax, true) ? v : 0;
}

// Nothing comes back both for an absent field and for a bad one, but only the bad one leaves a
// problem. loadTable relies on that to choose between "id: missing" and the reader's own reason.
std::optional<int> RowReader::optionalInteger(std::string_view field) {
    const Json* v = ok() ? fields_.find(field) : nullptr;
    int64_t n = 0;
    if (!v || !fields_.wholeValue(*v, field, n, kIntMin, kIntMax))
        return std::nullopt;
    return int(n);
}

// Infinite bounds put no limit on the size of a finite value.
double RowReader::number(std::string_view field) {
    double v = 0;
    return ok() && fields_.number(field, v, -HUGE_VAL, HUGE_VAL, true) ? v : 0;
}

std::optional<double> RowReader::optionalNumber(std::string_view field) {
    const Json* v = ok() ? fields_.find(field) : nullptr;
    double d = 0;
    if (!v || !fields_.numberValue(*v, field, d, -HUGE_VAL, HUGE_VAL))
        return std::nullopt;
    return d;
}

std::string RowReader::text(std::string_view field) {
    std::string v;
    return ok() && fields_.string(field, v, true) ? v : std::string();
}

std::optional<std::string> RowReader::optionalText(std::string_view field) {
    const Json* v = ok() ? fields_.find(field) : nullptr;
    std::string s;
    if (!v || !fields_.stringValue(*v, field, s))
        return std::nullopt;
    return s;
}

std::vector<int> RowReader::integers(std::string_view field) {
    std::vector<int> out;
    if (ok())
        fields_.integers(field, out, kIntMin, kIntMax, true);
    return out;
}

std::vector<std::string> RowReader::texts(std::string_view field) {
    std::vector<std::string> out;
    if (ok())
        fields_.strings(field, out, true);
    return out;
}

const Json* RowReader::list(std::string_view field) {
    return ok() ? fields_.array(field, true) : nullptr;
}

const Json* RowReader::record(std::string_view field) {
    return ok() ? fields_.object(field, true) : nullptr;
}

void RowReader::fail(std::string why) {
    problem_.note(why.empty() ? "does not fit the table" : std::move(why));
}

// A nested reader keeps its own problem, so the row would still count as good if this call were
// left out. A nested "hp: expected a whole number" under "every_day" becomes "every_day: hp:
// expected a whole number".
void RowReader::adopt(const RowReader& nested, std::string_view where) {
    if (!nested.ok())
        problem_.note(std::string(where) + ": " + nested.problem());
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

// Nothing is put between the root and "src/", so the root has to end in a separator.
std::string shippedTablePath(std::string_view table) {
    return engine::FileUtils::getInstance()->getResourceRoot() + "src/" + tableSearchName(table);
}

std::string readTableFile(std::string_view searchName, const TakeRow& takeRow, const std::function<void()>& clear,
                          const std::function<bool(std::string& why)>& check, std::string* refused) {
    const std::string shipped = engine::FileUtils::getInstance()->getResourceRoot() + "src/" + std::string(searchName);
    const std::string found = engine::FileUtils::getInstance()->fullPathForFilename(searchName);
    std::string why;
    // With no update in place the search can lead to the shipped copy itself; comparing the paths
    // keeps it from being read as a replacement and then a second time below.
    if (!found.empty() && found != shipped) {
        if (readCopy(found, takeRow, clear, check, true, why))
            return found;
        if (refused)
            *refused = found + ": " + why;
    }
    // Kept apart from refused, which speaks only of the replacement; a failure of the shipped copy
    // is reported through the log.
    std::string shippedWhy;
    return readCopy(shipped, takeRow, clear, check, false, shippedWhy) ? shipped : std::string();
}

bool readTable(std::string_view table, const TakeRow& takeRow, const std::function<void()>& clear,
               const std::function<bool(std::string& why)>& check) {
    TableLoadNote note{std::string(table), {}, {}};
    note.file = readTableFile(tableSearchName(table), takeRow, clear, check, &note.refused);
    // Taken before the note is moved into the list, after which its file can no longer be relied
    // on.
    const bool ok = !note.file.empty();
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
