/*
 * Parses JSON text and reads typed members out of one object, reporting trouble as text with a
 * place instead of throwing. A reader wraps an object in Fields, whose typed getters go through
 * find() and then check type and range. A failed check goes to fail(), which adds the key to the
 * object's Place and hands it to the shared Problem. Since Problem keeps the first message and the
 * getters return false on failure, callers can chain reads with || and stop at the first bad
 * member.
 */
#include "engine/layout/JsonReader.h"

#include "engine/base/JsonSyntax.h"

#include <cmath>
#include <vector>

namespace engine::jsonfile {

namespace {
// Gives the words that follow "got" in messages. The three number types the library keeps apart
// share one name, because a file's author sees no difference between them.
const char* typeName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    default:
        return "something else";
    }
}

// Takes an array of exactly n finite numbers. On failure `out` may already be partly filled, so
// callers pass a scratch array and copy from it only after success.
bool numbersOf(const Json& v, size_t n, double* out) {
    if (!v.is_array() || v.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number())
            return false;
        out[i] = v[i].get<double>();
        if (!std::isfinite(out[i]))
            return false;
    }
    return true;
}
} // namespace

std::optional<Json> parse(std::string_view bytes, std::string& error) {
    // With exceptions off, bad syntax gives a discarded value. The literal text null is a valid
    // document and is not discarded, so it returns as a value.
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded())
        return value;
    // The text is scanned a second time only on failure, to learn where and why it broke.
    JsonSyntaxError syntax = findJsonSyntaxError(bytes);
    // Turn the byte offset into a line and column people can find.
    size_t line = 1, column = 1, end = std::min(syntax.position, bytes.size());
    for (size_t i = 0; i + 1 < end; ++i) {
        if (bytes[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
            (syntax.what.empty()    ? "syntax error"
             : syntax.token.empty() ? "unexpected end of input"
                                    : "syntax error near '" + syntax.token.substr(0, 20) + "'");
    return std::nullopt;
}

std::string Place::str() const {
    // Places link only upwards, so the chain is gathered from the leaf and printed in reverse.
    // Every parent must still be alive at this point.
    std::vector<const Place*> chain;
    for (const Place* p = this; p; p = p->parent)
        chain.push_back(p);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Place* p = *it;
        // An index is appended without a dot and a key with one, unless it comes first. The
        // topmost Place has neither and adds nothing.
        if (p->index >= 0) {
            out += "[" + std::to_string(p->index) + "]";
        } else if (!p->key.empty()) {
            if (!out.empty())
                out += ".";
            out += p->key;
        }
    }
    return out.empty() ? "top level" : out;
}

bool Problem::fail(const Place& place, std::string_view what) {
    // The path is spelt out only when the message is kept. It is stored as text, so the Places may
    // go away afterwards.
    if (text_.empty())
        text_ = place.str() + ": " + std::string(what);
    return false;
}

bool parseHexColor(std::string_view s, Color4B& out, bool allowAlpha) {
    // The length is tested first, so s[0] is never read from an empty string.
    if ((s.size() != 7 && !(allowAlpha && s.size() == 9)) || s[0] != '#')
        return false;
    auto digit = [](char ch) {
        return ch >= '0' && ch <= '9'   ? ch - '0'
               : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
               : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                        : -1;
    };
    uint8_t c[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four, so alpha stays 255 in the short form.
    // "#ff8000" becomes 255, 128, 0, 255.
    for (size_t k = 0; 1 + 2 * k < s.size(); ++k) {
        int hi = digit(s[1 + 2 * k]), lo = digit(s[2 + 2 * k]);
        if (hi < 0 || lo < 0)
            return false;
        c[k] = uint8_t(hi * 16 + lo);
    }
    // Written only once all digits have proved good, so a malformed text leaves `out` as it was.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

const Json* Fields::find(std::string_view key) const {
    if (indexed_ == -1) {
        // Marked as not indexed first; only an object of at most kIndexed members changes that, so
        // the fill below cannot overrun index_. The entries point into obj_, which must outlive
        // this Fields and stay unchanged.
        indexed_ = -2;
        if (obj_.is_object() && obj_.size() <= kIndexed) {
            indexed_ = 0;
            for (auto it = obj_.begin(); it != obj_.end(); ++it)
                index_[indexed_++] = {it.key(), &*it};
        }
    }
    if (indexed_ == -2) {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    for (int i = 0; i < indexed_; ++i)
        if (index_[i].first.size() == key.size() && index_[i].first == key)
            return index_[i].second;
    return nullptr;
}

bool Fields::string(std::string_view key, std::string& out, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    // A member that is present but null counts as a wrong type, not as absent.
    if (!v->is_string())
        return fail(key, std::string("expected a string, got ") + typeName(*v));
    out = v->get_ref<const std::string&>();
    return true;
}

bool Fields::number(std::string_view key, float& out, double min, double max, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    if (!v->is_number())
        return fail(key, std::string("expected a number, got ") + typeName(*v));
    double d = v->get<double>();
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(d >= min && d <= max))
        return fail(key, "out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    out = float(d);
    return true;
}

bool Fields::integer(std::string_view key, int& out, long long min, long long max, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    if (!v->is_number())
        return fail(key, std::string("expected a whole number, got ") + typeName(*v));
    // Going through double lets 3.0 pass as 3, while 3.5 is refused below.
    double d = v->get<double>();
    if (d != std::floor(d))
        return fail(key, "expected a whole number");
    if (!(d >= double(min) && d <= double(max)))
        return fail(key, "out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    // The bounds given by the caller must lie within int, since this cast relies on them.
    out = int(d);
    return true;
}

bool Fields::boolean(std::string_view key, bool& out) const {
    const Json* v = find(key);
    if (!v)
        return true;
    if (!v->is_boolean())
        return fail(key, std::string("expected true or false, got ") + typeName(*v));
    out = v->get<bool>();
    return true;
}

bool Fields::vec2(std::string_view key, Vec2& out, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    double d[2];
    if (!numbersOf(*v, 2, d))
        return fail(key, "expected [x, y]");
    out = {float(d[0]), float(d[1])};
    return true;
}

bool Fields::size(std::string_view key, Size& out, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    double d[2];
    // Zero is allowed for either side.
    if (!numbersOf(*v, 2, d) || d[0] < 0 || d[1] < 0)
        return fail(key, "expected [width, height], neither negative");
    out = {float(d[0]), float(d[1])};
    return true;
}

bool Fields::rect(std::string_view key, Rect& out) const {
    const Json* v = find(key);
    if (!v)
        return true;
    double d[4];
    // Only width and height must not be negative; x and y may be.
    if (!numbersOf(*v, 4, d) || d[2] < 0 || d[3] < 0)
        return fail(key, "expected [x, y, width, height]");
    out = {float(d[0]), float(d[1]), float(d[2]), float(d[3])};
    return true;
}

bool Fields::color(std::string_view key, Color3B& out) const {
    const Json* v = find(key);
    if (!v)
        return true;
    Color4B c;
    if (!v->is_string() || !parseHexColor(v->get_ref<const std::string&>(), c, false))
        return fail(key, "expected a colour \"#rrggbb\"");
    out = {c.r, c.g, c.b};
    return true;
}

bool Fields::color4(std::string_view key, Color4B& out) const {
    const Json* v = find(key);
    if (!v)
        return true;
    // `out` can be passed straight in because parseHexColor writes it only on success. The short
    // form sets alpha to 255, whatever `out` held before.
    if (!v->is_string() || !parseHexColor(v->get_ref<const std::string&>(), out, true))
        return fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return true;
}

} // namespace engine::jsonfile
