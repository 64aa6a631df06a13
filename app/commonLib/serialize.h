#pragma once
// The literal text form of values, as the local save and the arena's player records use it:
//
//   number   %.14g: 7, -3, 0.5, 1e+15, 1e-05
//   boolean  true | false
//   text     "..." with \" \\ and a backslash before a line feed; other control bytes as \ddd
//   table    "{" LF, then per entry "[" key "]=" value "," LF, then LF "}" (pieces joined by LF)
//
// Reading parses the text as data and never runs it.
#include <optional>
#include <string>
#include <string_view>

#include "app/commonLib/Value.h"

namespace app {

// Deeper nesting than this reads as none and is refused when writing.
inline constexpr int kSerializeMaxDepth = 100;

// The text of a value; none for none, and for a table that contains itself or nests deeper
// than kSerializeMaxDepth (logged). Numbers that are not finite are written as nil.
std::optional<std::string> serialize(const Value& value);

// Reads one value. None for the empty text and for any text that is not exactly one value.
Value unserialize(std::string_view text);
inline Value unserialize(const std::string& text) {
    return unserialize(std::string_view(text));
}
inline Value unserialize(const char* text) {
    return unserialize(std::string_view(text ? text : ""));
}
// A number or a boolean is written first and then read; none gives none. A table is a
// caller's error: it throws std::invalid_argument "can not unserialize a table type." with a
// line feed and a stack trace.
Value unserialize(const Value& argument);

} // namespace app
