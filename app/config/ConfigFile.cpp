/*
 * Reads single typed fields out of a JSON table row and reports a bad one in words. Each reader
 * makes a OneRead for the row, lets the engine's reader do the type and range check, and ends in
 * done, which turns the recorded problem into the caller's text. The two colour readers share
 * getChannels and differ in how many channels they accept.
 */
#include "app/config/ConfigFile.h"

#include "engine/base/JsonFields.h"

namespace app::configfile {

using nlohmann::json;

namespace {
// One field read of a row with the engine's reader; `why` takes its problem ("mark: missing").
struct OneRead {
    // Members are initialised in the order of declaration, so top and problem must stay above
    // fields, which is constructed from them.
    engine::jsonfile::Place top;
    engine::jsonfile::Problem problem;
    engine::jsonfile::Fields fields;
    explicit OneRead(const json& row) : fields(row, top, problem) {}
    bool done(bool ok, std::string& why) const {
        // On success the caller's text is left as it was.
        if (!ok)
            why = problem.text();
        return ok;
    }
};

bool getChannels(const json& row, const char* field, size_t minCount, size_t maxCount, uint8_t* out, std::string& why) {
    OneRead r(row);
    const json* v = r.fields.member(field, true);
    if (!v)
        return r.done(false, why);
    bool good = v->is_array() && v->size() >= minCount && v->size() <= maxCount;
    for (size_t i = 0; good && i < v->size(); ++i) {
        const auto& c = (*v)[i];
        // Fractions are refused even when whole, such as 1.0. An unsigned value too large for
        // int64_t turns negative in the conversion and fails the lower bound.
        good = c.is_number_integer() && c.get<int64_t>() >= 0 && c.get<int64_t>() <= 255;
        if (good)
            out[i] = uint8_t(c.get<int64_t>());
    }
    return r.done(good || r.fields.fail(field, "not a colour of whole numbers 0 to 255"), why);
}
} // namespace

std::string searchName(std::string_view table) {
    return "config/" + std::string(table) + ".json";
}

bool getText(const json& row, const char* field, std::string& out, std::string& why, bool optional) {
    OneRead r(row);
    return r.done(r.fields.string(field, out, !optional), why);
}

bool getInt(const json& row, const char* field, int64_t& out, std::string& why) {
    OneRead r(row);
    return r.done(r.fields.integer(field, out, INT64_MIN, INT64_MAX, true), why);
}

bool getInt(const json& row, const char* field, int& out, std::string& why) {
    OneRead r(row);
    // The bounds make 3000000000 an error here instead of a truncated number.
    return r.done(r.fields.integer(field, out, INT32_MIN, INT32_MAX, true), why);
}

bool getTextList(const json& row, const char* field, std::vector<std::string>& out, std::string& why) {
    OneRead r(row);
    return r.done(r.fields.strings(field, out, true), why);
}

bool getColor3(const json& row, const char* field, engine::Color3B& out, std::string& why) {
    uint8_t c[3] = {};
    if (!getChannels(row, field, 3, 3, c, why))
        return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool getColor4(const json& row, const char* field, engine::Color4B& out, std::string& why) {
    // Alpha starts at 255, so [10, 20, 30] gives an opaque colour. Reading into a local array
    // keeps `out` unchanged when a later channel is bad.
    uint8_t c[4] = {0, 0, 0, 255};
    if (!getChannels(row, field, 3, 4, c, why))
        return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace app::configfile
