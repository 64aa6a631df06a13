#pragma once
// Reading the server's table files: a document read whole, then its rows field by field. The
// first error names the file, the row and the field; later reads of a failed row give zeros.
//
//   std::string error;
//   auto doc = devserver::tables::readDocument(path, error);
//   devserver::tables::Row r(path, (*doc)[0], error);
//   int64_t id = r.integer("id");
//   if (!error.empty()) ...
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver::tables {

// The JSON document of the file; nothing, with `error` set, when it cannot be read or parsed.
std::optional<nlohmann::json> readDocument(const std::string& path, std::string& error);

class Row {
public:
    // `where` names the row in errors ("heroConfig.json row 12"); `error` collects the first.
    Row(std::string where, const nlohmann::json& row, std::string& error);

    int64_t integer(const char* field);
    double number(const char* field);
    // The field's number, or `fallback` when the row has no such field.
    double number(const char* field, double fallback);
    std::string text(const char* field);
    // The field's text, or `fallback` when the row has no such field.
    std::string text(const char* field, const std::string& fallback);
    // A whole number, or nothing when the field is null (it must be present).
    std::optional<int64_t> integerOrNone(const char* field);
    std::vector<int64_t> integers(const char* field);
    std::vector<std::string> texts(const char* field);
    // The nested object or list, or null (an error) when absent or of another kind.
    const nlohmann::json* object(const char* field);
    const nlohmann::json* list(const char* field);

    bool has(const char* field) const { return row_.is_object() && row_.contains(field); }
    bool ok() const { return error_.empty(); }
    const std::string& where() const { return where_; }

private:
    const nlohmann::json* find(const char* field);
    void fail(const char* field, const char* why);

    std::string where_;
    const nlohmann::json& row_;
    std::string& error_;
};

// Each row of the file's list handed to `take` as a Row named by its place ("shop.json row 3"),
// until the first error; nothing read when `error` is already set.
template <typename Take> void readRows(const std::string& path, std::string& error, Take take) {
    if (!error.empty())
        return;
    std::optional<nlohmann::json> doc = readDocument(path, error);
    for (size_t i = 0; doc && i < doc->size() && error.empty(); ++i) {
        Row r(path + " row " + std::to_string(i + 1), (*doc)[i], error);
        take(r);
    }
}

// Each row of the list under `name` in the document `doc` (an object) of the file `path`, handed
// to `take` as a Row named "path name row 3"; a missing or non-list section is an error.
template <typename Take>
void readSection(const std::string& path, const nlohmann::json& doc, const char* name, std::string& error, Take take) {
    if (!error.empty())
        return;
    auto it = doc.is_object() ? doc.find(name) : doc.end();
    if (!doc.is_object() || it == doc.end() || !it->is_array()) {
        error = path + ": " + name + " is not a list of rows";
        return;
    }
    for (size_t i = 0; i < it->size() && error.empty(); ++i) {
        Row r(path + " " + name + " row " + std::to_string(i + 1), (*it)[i], error);
        take(r);
    }
}

} // namespace devserver::tables
