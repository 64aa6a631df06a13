/*
 * Turns bytes into a JSON value and copies typed fields out of it. parse() yields the value;
 * FieldReader then finds a field through member(), checks its type and range, and writes the
 * caller's variable last, so a failed read leaves that variable as it was. The first fail() fills
 * error_, which doubles as the flag that ok() tests. Apart from the JSON, resourceKey() strips an
 * extension from a name and findResourceFile() looks up the candidates built from the result.
 */
#include "engine/animation/JsonRead.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/base/JsonSyntax.h"
#include "engine/platform/FileUtils.h"

namespace engine::jsonread {

namespace {
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Takes either case and gives -1 for any other character; color() depends on the negative result
// to refuse a text such as "#12g456".
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Json> parse(std::string_view bytes, std::string& error) {
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded())
        return value;
    // With exceptions off the failed parse gives no reason, so the text is gone through again to
    // find one. A position of 5 is reported as byte 4, and 0 stays 0 instead of wrapping around.
    JsonSyntaxError syntax = findJsonSyntaxError(bytes);
    // The parser counts the bytes it has read, the offending one included.
    error = syntax.what.empty()
                ? "byte 0: not JSON"
                : "byte " + std::to_string(syntax.position > 0 ? syntax.position - 1 : 0) + ": " + syntax.what;
    return std::nullopt;
}

bool FieldReader::fail(std::string_view place, std::string_view problem) {
    if (error_.empty()) {
        error_ = place.empty() ? "top level" : std::string(place);
        error_ += ": ";
        error_ += problem;
    }
    return false;
}

std::string FieldReader::join(std::string_view path, std::string_view key) {
    if (path.empty())
        return std::string(key);
    std::string out(path);
    out += '.';
    out += key;
    return out;
}

std::string FieldReader::index(std::string_view path, size_t i) {
    return std::string(path) + "[" + std::to_string(i) + "]";
}

bool FieldReader::object(const Json& value, std::string_view place) {
    if (!ok())
        return false;
    return value.is_object() || fail(place, "expected an object");
}

const Json* FieldReader::member(const Json& obj, std::string_view path, const char* key, bool required) {
    if (!ok())
        return nullptr;
    auto it = obj.find(key);
    // An explicit null counts as absent: an optional field set to null keeps the caller's default,
    // and a required one is reported as missing.
    if (it != obj.end() && !it->is_null())
        return &*it;
    if (required)
        fail(join(path, key), "missing");
    return nullptr;
}

bool FieldReader::string(const Json& obj, std::string_view path, const char* key, std::string& out, bool required,
                         bool nonEmpty) {
    const Json* v = member(obj, path, key, required);
    // Null from member() has three causes: an earlier failure, a required field just recorded as
    // missing, or an optional one left out. ok() is true only for the last, which leaves `out`
    // untouched.
    if (!v)
        return ok();
    if (!v->is_string())
        return fail(join(path, key), "expected a text");
    const auto& s = v->get_ref<const std::string&>();
    if (nonEmpty && s.empty())
        return fail(join(path, key), "must not be empty");
    out = s;
    return true;
}

bool FieldReader::integer(const Json& obj, std::string_view path, const char* key, int64_t& out, bool required,
                          int64_t min, int64_t max) {
    const Json* v = member(obj, path, key, required);
    if (!v)
        return ok();
    std::string place = join(path, key);
    long double n = 0;
    // Unsigned is asked first because is_number_integer() is true for unsigned values too, and
    // reading one above the int64_t maximum as signed would turn it negative.
    if (v->is_number_unsigned()) {
        n = static_cast<long double>(v->get<uint64_t>());
    } else if (v->is_number_integer()) {
        n = static_cast<long double>(v->get<int64_t>());
    } else if (v->is_number_float()) {
        double d = v->get<double>();
        // 3.0 passes and 3.5 does not. The finite test is needed as well, since infinity equals
        // its own floor.
        if (!std::isfinite(d) || std::floor(d) != d)
            return fail(place, "expected a whole number");
        n = d;
    } else {
        return fail(place, "expected a whole number");
    }
    if (n < static_cast<long double>(min) || n > static_cast<long double>(max))
        return fail(place, "out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    out = static_cast<int64_t>(n);
    return true;
}

bool FieldReader::number(const Json& obj, std::string_view path, const char* key, double& out, bool required,
                         double min, double max) {
    const Json* v = member(obj, path, key, required);
    if (!v)
        return ok();
    std::string place = join(path, key);
    if (!v->is_number())
        return fail(place, "expected a number");
    double d = v->get<double>();
    if (!std::isfinite(d))
        return fail(place, "expected a finite number");
    if (d < min || d > max) {
        std::ostringstream range;
        range << "out of range [" << min << ", " << max << "]";
        return fail(place, range.str());
    }
    out = d;
    return true;
}

bool FieldReader::boolean(const Json& obj, std::string_view path, const char* key, bool& out, bool required) {
    const Json* v = member(obj, path, key, required);
    if (!v)
        return ok();
    if (!v->is_boolean())
        return fail(join(path, key), "expected true or false");
    out = v->get<bool>();
    return true;
}

bool FieldReader::color(const Json& obj, std::string_view path, const char* key, Color4B& out, bool required) {
    std::string text;
    if (!string(obj, path, key, text, required))
        return false;
    // string() refuses an empty text by default, so `text` is empty here only when the field was
    // absent.
    if (text.empty())
        return true; // absent and optional
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return fail(join(path, key), "expected \"#rrggbb\" or \"#rrggbbaa\"");
    uint8_t parts[4] = {0, 0, 0, 255};
    // Walks the digit pairs after '#', with i / 2 as the channel: in "#ff8000", i = 2 reads '8'
    // and '0', so parts[1] = 8 * 16 + 0 = 128. Six digits end the loop after parts[2], and alpha
    // keeps its 255.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = hexDigit(text[i + 1]), lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return fail(join(path, key), "expected \"#rrggbb\" or \"#rrggbbaa\"");
        parts[i / 2] = uint8_t(hi * 16 + lo);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

std::string resourceKey(std::string_view name, std::string_view ourExtension,
                        std::initializer_list<std::string_view> foreignExtensions) {
    // One extension at most comes off, and case matters: with ".json" and ".plist", "hero.plist"
    // becomes "hero" but "hero.plist.json" becomes "hero.plist".
    if (endsWith(name, ourExtension))
        return std::string(name.substr(0, name.size() - ourExtension.size()));
    for (auto ext : foreignExtensions)
        if (endsWith(name, ext))
            return std::string(name.substr(0, name.size() - ext.size()));
    return std::string(name);
}

std::string findResourceFile(std::string_view name, std::string_view ourExtension,
                             std::initializer_list<std::string_view> foreignExtensions) {
    if (name.empty())
        return {};
    FileUtils* files = FileUtils::getInstance();
    std::string key = resourceKey(name, ourExtension, foreignExtensions);
    std::string path = files->fullPathForFilename(key + std::string(ourExtension));
    if (path.empty() && key + std::string(ourExtension) != name)
        path = files->fullPathForFilename(name);
    // Lookups stop once a path is found, so the order of foreignExtensions sets their priority.
    for (auto ext : foreignExtensions)
        if (path.empty())
            path = files->fullPathForFilename(key + std::string(ext));
    return path;
}

} // namespace engine::jsonread
