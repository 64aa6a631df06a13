#pragma once
// Reading our JSON resource files without exceptions: a parse that reports the byte where the
// syntax breaks, and field reads that check each type and name the place ("movements[1].fps")
// of the first problem. The animation and particle readers share it.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

namespace engine::jsonread {

using Json = nlohmann::json;

// The whole text as one value; empty with `error` set ("byte 17: syntax error ...") otherwise.
std::optional<Json> parse(std::string_view bytes, std::string& error);

// Collects the first problem; every read after a failure returns false at once, so a reader
// can run its reads in a row and check once.
class FieldReader {
public:
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Records "place: problem" unless a problem is already recorded; returns false.
    bool fail(std::string_view place, std::string_view problem);

    // The member or nullptr (and, when required, a recorded "missing" problem). `obj` must be an object.
    const Json* member(const Json& obj, std::string_view path, const char* key, bool required);
    bool object(const Json& value, std::string_view place);
    bool string(const Json& obj, std::string_view path, const char* key, std::string& out, bool required,
                bool nonEmpty = true);
    // A whole number in [min, max] (a number like 3.0 counts as whole).
    bool integer(const Json& obj, std::string_view path, const char* key, int64_t& out, bool required, int64_t min,
                 int64_t max);
    // A finite number in [min, max].
    bool number(const Json& obj, std::string_view path, const char* key, double& out, bool required, double min,
                double max);
    bool boolean(const Json& obj, std::string_view path, const char* key, bool& out, bool required);
    // "#rrggbb" or "#rrggbbaa"; alpha is 255 when absent.
    bool color(const Json& obj, std::string_view path, const char* key, Color4B& out, bool required);

    static std::string join(std::string_view path, std::string_view key);
    static std::string index(std::string_view path, size_t i);

private:
    std::string error_;
};

// Finds a resource file of ours. Names come from the game with the editor's extensions
// (".ExportJson", ".plist") or with none; our files carry `ourExtension` (".json"). Tries the
// base name with our extension first, then the name as given, then the base name with each
// foreign extension. Empty when none exists.
std::string findResourceFile(std::string_view name, std::string_view ourExtension,
                             std::initializer_list<std::string_view> foreignExtensions);
// The name without our extension or one of the foreign ones: the key a file is known by.
std::string resourceKey(std::string_view name, std::string_view ourExtension,
                        std::initializer_list<std::string_view> foreignExtensions);

} // namespace engine::jsonread
