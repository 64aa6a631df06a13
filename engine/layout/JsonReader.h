#pragma once
// Reading our JSON resource files (layouts, sprite sheets) without exceptions: a parse that
// reports where the syntax breaks, and field reads that check every type and name the place of
// the first problem ("root.children[2].size"). The place is only spelt out when something is
// wrong, so reading a well-formed file costs no string building.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

namespace engine::jsonfile {

using Json = nlohmann::json;

// The whole text as one value; nullopt with `error` ("line 3, column 7: syntax error") otherwise.
std::optional<Json> parse(std::string_view bytes, std::string& error);

// A position in the document: a chain of keys and indices back to the top.
struct Place {
    const Place* parent = nullptr;
    std::string_view key;
    long index = -1;
    Place child(std::string_view k) const { return {this, k, -1}; }
    Place at(size_t i) const { return {this, {}, long(i)}; }
    std::string str() const;
};

// The first problem of a read, with its place.
class Problem {
public:
    bool any() const { return !text_.empty(); }
    const std::string& text() const { return text_; }
    // Records "place: what" unless a problem is recorded already; returns false.
    bool fail(const Place& place, std::string_view what);

private:
    std::string text_;
};

// Checked reads of the members of one object. An absent member leaves `out` unchanged and
// succeeds unless it is required; a member of the wrong type or out of range fails.
class Fields {
public:
    Fields(const Json& obj, const Place& place, Problem& problem) : obj_(obj), place_(place), problem_(problem) {}
    const Json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    const Place& place() const { return place_; }
    Problem& problem() const { return problem_; }
    bool fail(std::string_view key, std::string_view what) const { return problem_.fail(place_.child(key), what); }

    bool string(std::string_view key, std::string& out, bool required = false) const;
    bool number(std::string_view key, float& out, double min, double max, bool required = false) const;
    bool integer(std::string_view key, int& out, long long min, long long max, bool required = false) const;
    bool boolean(std::string_view key, bool& out) const;
    bool vec2(std::string_view key, Vec2& out, bool required = false) const;
    // Width and height, neither negative.
    bool size(std::string_view key, Size& out, bool required = false) const;
    bool rect(std::string_view key, Rect& out) const;
    // "#rrggbb".
    bool color(std::string_view key, Color3B& out) const;
    // "#rrggbb" or "#rrggbbaa" (alpha 255 when absent).
    bool color4(std::string_view key, Color4B& out) const;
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

// "#rrggbb" / "#rrggbbaa" to a colour; false when malformed.
bool parseHexColor(std::string_view text, Color4B& out, bool allowAlpha);

} // namespace engine::jsonfile
