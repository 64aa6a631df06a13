/*
 * Loads a JSON file into memory and reads typed, checked fields out of its rows. Each getter looks
 * its field up through find, tests the kind and, on a mismatch, calls fail and returns a zero, an
 * empty value or null. The error string belongs to the caller, so one string can serve many rows,
 * and ok() then speaks for all of them.
 */
#include "server/TableReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace devserver::tables {

std::optional<nlohmann::json> readDocument(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, parse returns a discarded value for bad or empty text, and the
    // next test turns that into an error.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = path + ": not a JSON document";
        return std::nullopt;
    }
    return doc;
}

// The row and the error string are held by reference, so both must outlive the Row. An error that
// is already set is kept.
Row::Row(std::string where, const nlohmann::json& row, std::string& error)
    : where_(std::move(where)), row_(row), error_(error) {
    if (!row_.is_object() && error_.empty())
        error_ = where_ + ": not an object";
}

// Once the shared string is set, later failures leave it alone.
void Row::fail(const char* field, const char* why) {
    if (error_.empty())
        error_ = where_ + ": " + field + " " + why;
}

const nlohmann::json* Row::find(const char* field) {
    if (!row_.is_object())
        return nullptr;
    auto it = row_.find(field);
    if (it == row_.end()) {
        fail(field, "is missing");
        return nullptr;
    }
    // The pointer leads into the caller's document and is good only while that document stays in
    // place.
    return &*it;
}

int64_t Row::integer(const char* field) {
    const nlohmann::json* v = find(field);
    if (!v)
        return 0;
    if (v->is_number_integer())
        return v->get<int64_t>();
    // A whole number written as 5.0 is still a whole number.
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // Below 9.0e15 a double still holds every whole number exactly, so the cast loses nothing:
        // 5.0 gives 5, while 5.5 and 1e16 are refused.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return int64_t(d);
    }
    fail(field, "is not a whole number");
    return 0;
}

double Row::number(const char* field) {
    const nlohmann::json* v = find(field);
    if (!v)
        return 0;
    if (!v->is_number()) {
        fail(field, "is not a number");
        return 0;
    }
    return v->get<double>();
}

// The fallback covers an absent field only. A field of the wrong kind is still an error and reads
// as 0.
double Row::number(const char* field, double fallback) {
    if (row_.is_object() && !row_.contains(field))
        return fallback;
    return number(field);
}

std::string Row::text(const char* field) {
    const nlohmann::json* v = find(field);
    if (!v)
        return {};
    if (!v->is_string()) {
        fail(field, "is not a text");
        return {};
    }
    return v->get<std::string>();
}

std::string Row::text(const char* field, const std::string& fallback) {
    if (row_.is_object() && !row_.contains(field))
        return fallback;
    return text(field);
}

// Null gives none without an error; 5.5 is an error and gives the 0 of integer(), not none.
std::optional<int64_t> Row::integerOrNone(const char* field) {
    const nlohmann::json* v = find(field);
    if (!v || v->is_null())
        return std::nullopt;
    return integer(field);
}

std::vector<std::string> Row::texts(const char* field) {
    const nlohmann::json* v = find(field);
    std::vector<std::string> out;
    if (!v)
        return out;
    if (!v->is_array()) {
        fail(field, "is not a list");
        return out;
    }
    // One bad element drops those already gathered, so the caller gets the full list or an empty
    // one.
    for (const nlohmann::json& e : *v) {
        if (!e.is_string()) {
            fail(field, "holds something other than texts");
            return {};
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<int64_t> Row::integers(const char* field) {
    const nlohmann::json* v = find(field);
    std::vector<int64_t> out;
    if (!v)
        return out;
    if (!v->is_array()) {
        fail(field, "is not a list");
        return out;
    }
    for (const nlohmann::json& e : *v) {
        // Stricter than integer(): a 5.0 inside a list is refused.
        if (!e.is_number_integer()) {
            fail(field, "holds something other than whole numbers");
            return {};
        }
        out.push_back(e.get<int64_t>());
    }
    return out;
}

const nlohmann::json* Row::object(const char* field) {
    const nlohmann::json* v = find(field);
    if (v && !v->is_object()) {
        fail(field, "is not an object");
        return nullptr;
    }
    return v;
}

const nlohmann::json* Row::list(const char* field) {
    const nlohmann::json* v = find(field);
    if (v && !v->is_array()) {
        fail(field, "is not a list");
        return nullptr;
    }
    return v;
}

} // namespace devserver::tables
