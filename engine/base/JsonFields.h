#pragma once
// The one reader of our JSON files' fields (layouts, animations, particles, sprite sheets and the
// game's tables): a parse that says where the syntax breaks, and field reads that check every
// type and range and name the place of the first problem ("movements[1].fps: must be above 0").
// The callers put the file in front, so every log line names file and field. The place is only
// spelt out when something is wrong, so reading a well-formed file builds no strings; each read
// looks its member up once.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

namespace engine::jsonfile {

using Json = nlohmann::json;

// The whole text as one value; nullopt with `error` set otherwise:
// "byte 17 (line 2, column 5): syntax error while parsing ...".
std::optional<Json> parse(std::string_view bytes, std::string& error);

// A text that holds one list, its entries handed to `take` one by one (with their index) as they
// are read, so that a long list never stands whole in memory. `take` returning false stops the
// read (Stopped; the reason is the caller's). Entries already taken may be taken again from the
// start: `restart` is called first, and the caller drops what it took.
enum class ListRead { Done, Stopped, NotJson, NotAList };
ListRead parseList(std::string_view bytes, std::string& error, const std::function<bool(const Json&, size_t)>& take,
                   const std::function<void()>& restart);

// A position in the document: a chain of keys and indices back to the top.
struct Place {
    const Place* parent = nullptr;
    std::string_view key;
    long index = -1;
    Place child(std::string_view k) const { return {this, k, -1}; }
    Place at(size_t i) const { return {this, {}, long(i)}; }
    std::string str() const; // "root.children[2].size"; "top level" for the top
};

// The first problem of a read, with its place.
class Problem {
public:
    bool any() const { return !text_.empty(); }
    const std::string& text() const { return text_; }
    // Records "place: what" unless a problem is recorded already; returns false.
    bool fail(const Place& place, std::string_view what);
    // Records a text of the caller's own, which names its field itself; returns false.
    bool note(std::string text);

private:
    std::string text_;
};

// Checked reads of the members of one object. An absent member leaves `out` unchanged and
// succeeds unless it is required; a member of the wrong type or out of range fails. A null member
// is a value of the wrong type, not an absent one.
class Fields {
public:
    Fields(const Json& obj, const Place& place, Problem& problem) : obj_(obj), place_(place), problem_(problem) {}
    const Json& json() const { return obj_; }
    const Json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    const Place& place() const { return place_; }
    Problem& problem() const { return problem_; }
    bool ok() const { return !problem_.any(); }
    bool fail(std::string_view key, std::string_view what) const { return problem_.fail(place_.child(key), what); }
    // The member, or nullptr (a "missing" problem when required).
    const Json* member(std::string_view key, bool required) const;

    // `nonEmpty`: "" is refused too.
    bool string(std::string_view key, std::string& out, bool required = false, bool nonEmpty = false) const;
    // A finite number in [min, max].
    bool number(std::string_view key, double& out, double min, double max, bool required = false) const;
    bool number(std::string_view key, float& out, double min, double max, bool required = false) const;
    // A whole number in [min, max] (3.0 counts as whole), exact over the whole 64-bit range.
    bool integer(std::string_view key, int64_t& out, int64_t min, int64_t max, bool required = false) const;
    bool integer(std::string_view key, int& out, long long min, long long max, bool required = false) const;
    bool boolean(std::string_view key, bool& out, bool required = false) const;
    bool vec2(std::string_view key, Vec2& out, bool required = false) const;
    // Width and height, neither negative.
    bool size(std::string_view key, Size& out, bool required = false) const;
    bool rect(std::string_view key, Rect& out) const;
    // "#rrggbb".
    bool color(std::string_view key, Color3B& out) const;
    // "#rrggbb" or "#rrggbbaa" (alpha 255 when absent).
    bool color4(std::string_view key, Color4B& out, bool required = false) const;
    // A list of whole numbers in [min, max] / of texts; `out` is only set when all are good.
    bool integers(std::string_view key, std::vector<int>& out, long long min, long long max,
                  bool required = false) const;
    bool strings(std::string_view key, std::vector<std::string>& out, bool required = false) const;
    // A nested object or list, or nullptr (absent and optional, or a problem).
    const Json* object(std::string_view key, bool required = false) const;
    const Json* array(std::string_view key, bool required = false) const;
    // One of the given names.
    template <typename E>
    bool choice(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) const {
        std::string s;
        if (!has(key))
            return true;
        if (!string(key, s))
            return false;
        for (auto& [name, value] : names)
            if (s == name)
                return out = value, true;
        std::string expected;
        for (auto& [name, value] : names)
            expected += (expected.empty() ? "" : ", ") + std::string(name);
        return fail(key, "expected one of " + expected + ", got \"" + s + "\"");
    }

    // The checks of the reads above, for a value in hand (a list entry, a member found already).
    bool wholeValue(const Json& v, std::string_view key, int64_t& out, int64_t min, int64_t max) const;
    bool numberValue(const Json& v, std::string_view key, double& out, double min, double max) const;
    bool stringValue(const Json& v, std::string_view key, std::string& out, bool nonEmpty = false) const;

private:
    const Json& obj_;
    const Place& place_;
    Problem& problem_;
    // The members of a small object by name, gathered on the first lookup: readers ask for many
    // members that are absent, and a length check turns most of those away at once.
    static constexpr size_t kIndexed = 24;
    mutable std::pair<std::string_view, const Json*> index_[kIndexed];
    mutable int indexed_ = -1; // -1: not gathered yet; -2: too large, look up in the object
};

// "a string", "a number", ...: what a value is, for messages.
const char* kindOf(const Json& v);

// "#rrggbb" / "#rrggbbaa" to a colour; false when malformed.
bool parseHexColor(std::string_view text, Color4B& out, bool allowAlpha);

} // namespace engine::jsonfile
