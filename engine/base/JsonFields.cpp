/*
 * Parses JSON text and reads checked fields from it, reporting where a text or a field is wrong.
 * parse() tries QuickParser first and hands whatever that declines to the general parser, which
 * decides whether the text is broken; parseList() does the same but passes list entries to a
 * callback one at a time. Fields looks members up through find(), and its typed reads write to the
 * caller only after the checks pass. Place spells out the path to a field, and Problem keeps just
 * the first message.
 */
#include "engine/base/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/base/JsonSyntax.h"

namespace engine::jsonfile {

namespace {

// A parser for the plain JSON our files hold, several times quicker than the general one: it
// builds the same value, and gives up on anything it does not handle itself (an escaped code
// point, a byte-order mark, a number that does not convert exactly, deep nesting, any error), so
// that the general parser decides those and says where a text is broken.
class QuickParser {
public:
    // Holds pointers into the caller's bytes and copies nothing, so the text has to outlive the
    // parser.
    explicit QuickParser(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool document(Json& out) {
        space();
        if (!value(out, 0))
            return false;
        // Only white space may follow the value, so "1 2" is declined although its first number
        // reads well.
        space();
        return p_ == end_;
    }

    // The entries of a top-level list, each handed over once read; false when the text is not
    // such a list in the quick form, or when `take` refuses one (then `stopped`).
    bool eachOfList(const std::function<bool(const Json&, size_t)>& take, bool& stopped) {
        space();
        if (p_ == end_ || *p_ != '[')
            return false;
        // One Json serves for the entries in turn, so a reference that `take` kept would see its
        // value replaced by the next entry.
        Json item;
        // The text may break after some entries were already handed over. The result is then false
        // with `stopped` still false, which tells parseList() to begin again. The depth of 1
        // matches what value() passes for an outermost list.
        bool read = items(
            1,
            [&]() -> Json& {
                item = Json();
                return item;
            },
            [&](size_t i) { return take(item, i) || (stopped = true, false); });
        space();
        return read && p_ == end_;
    }

private:
    // Bounds the recursion through value(), object() and items(). The outermost container has
    // depth 1, so 200 nested levels are read and the 201st is declined.
    static constexpr int kMaxDepth = 200;

    void space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    bool literal(std::string_view word) {
        // The length is tested first so that memcmp stays inside the text. "truex" matches here,
        // but the caller then finds x where a separator or the end has to be, and declines.
        if (size_t(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
            return false;
        p_ += word.size();
        return true;
    }

    bool value(Json& out, int depth) {
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            std::string s;
            if (!string(s))
                return false;
            out = std::move(s);
            return true;
        }
        case 't':
            return literal("true") && (out = true, true);
        case 'f':
            return literal("false") && (out = false, true);
        case 'n':
            return literal("null") && (out = nullptr, true);
        default:
            // Characters that cannot start a value end up here as well, and number() declines them
            // for want of a digit.
            return number(out);
        }
    }

    bool object(Json& out, int depth) {
        if (depth > kMaxDepth)
            return false;
        ++p_; // '{'
        out = Json::object();
        // Members are filled in place, so a failure further on leaves `out` half built; a caller
        // that gets false must not use it.
        auto& members = out.get_ref<Json::object_t&>();
        space();
        if (p_ != end_ && *p_ == '}')
            return ++p_, true;
        for (;;) {
            std::string key;
            if (p_ == end_ || *p_ != '"' || !string(key))
                return false;
            space();
            if (p_ == end_ || *p_ != ':')
                return false;
            ++p_;
            space();
            // A key given twice keeps its last value, as the general parser does.
            Json& slot = members[std::move(key)];
            if (!value(slot, depth))
                return false;
            space();
            if (p_ == end_)
                return false;
            if (*p_ == '}')
                return ++p_, true;
            if (*p_ != ',')
                return false;
            // After a comma the loop insists on another key, so a trailing comma as in {"a":1,} is
            // declined.
            ++p_;
            space();
        }
    }

    // The entries of the list at '[': each is read into `slot()`, then `done(index)` may stop.
    template <typename Slot, typename Done> bool items(int depth, Slot slot, Done done) {
        if (depth > kMaxDepth)
            return false;
        ++p_; // '['
        space();
        if (p_ != end_ && *p_ == ']')
            return ++p_, true;
        for (size_t i = 0;; ++i) {
            // slot() is called only when an entry is due, so an empty list asks for no slot and
            // never reaches `done`.
            if (!value(slot(), depth) || !done(i))
                return false;
            space();
            if (p_ == end_)
                return false;
            if (*p_ == ']')
                return ++p_, true;
            if (*p_ != ',')
                return false;
            ++p_;
            space();
        }
    }

    bool array(Json& out, int depth) {
        out = Json::array();
        auto& list = out.get_ref<Json::array_t&>();
        // The reference from emplace_back() holds only until the list grows again. That is enough,
        // because items() fills one entry completely before it asks for the next.
        return items(
            depth, [&]() -> Json& { return list.emplace_back(); }, [](size_t) { return true; });
    }

    // Continuation bytes of one UTF-8 sequence led by `lead`, checked as strictly as the
    // general parser (no overlong forms, no surrogates, nothing above U+10FFFF).
    bool utf8(unsigned char lead) {
        int more;
        // Only the first continuation byte has limits that vary with the lead; the loop then sets
        // them back to 80 to BF. After E0 they start at A0, because E0 A0 80 is U+0800, the first
        // code point that needs three bytes. After ED they end at 9F, because ED A0 would begin
        // the surrogates. C0 and C1 could only lead overlong forms, so they match no branch.
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            more = 2, lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
        else if (lead >= 0xF0 && lead <= 0xF4)
            more = 3, lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
        else
            return false;
        // The caller has already moved p_ past the lead, so only the continuation bytes are
        // counted here.
        if (end_ - p_ < more)
            return false;
        for (int i = 0; i < more; ++i, lo = 0x80, hi = 0xBF) {
            auto c = static_cast<unsigned char>(p_[i]);
            if (c < lo || c > hi)
                return false;
        }
        p_ += more;
        return true;
    }

    bool string(std::string& out) {
        ++p_; // '"'
        // `run` marks the start of the text not yet copied. Plain characters only move p_ on, and
        // the stretch is appended in one go at an escape or at the closing quote. For a\nb, "a" is
        // copied, then a line break is added, and `run` starts again at b.
        const char* run = p_;
        for (;;) {
            if (p_ == end_)
                return false;
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            // JSON allows control characters in a string only as escapes, so a raw line break or
            // tab is declined.
            if (c < 0x20)
                return false;
            if (c < 0x80 && c != '\\') {
                ++p_;
                continue;
            }
            if (c >= 0x80) {
                ++p_;
                if (!utf8(c))
                    return false;
                continue;
            }
            out.append(run, p_);
            if (++p_ == end_)
                return false;
            switch (*p_) {
            case '"':
            case '\\':
            case '/':
                out += *p_;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default: // \u and anything else: the general parser's business
                return false;
            }
            run = ++p_;
        }
    }

    bool number(Json& out) {
        const char* start = p_;
        bool negative = p_ != end_ && *p_ == '-';
        if (negative)
            ++p_;
        auto digits = [&] {
            const char* from = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
            return p_ - from;
        };
        if (p_ == end_ || *p_ < '0' || *p_ > '9')
            return false;
        // A leading zero stands alone: in "012" p_ stops at the 1, and the caller declines because
        // no separator is there.
        if (*p_ == '0')
            ++p_;
        else
            digits();
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_, whole = false;
            // digits() returns how many digits it passed, so "1." is declined here and "1e+" by
            // the same test below.
            if (digits() == 0)
                return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_, whole = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (digits() == 0)
                return false;
        }
        // Negative whole numbers are stored as signed and the others as unsigned, and wholeValue()
        // treats the two apart. A number too big for its type falls through to the double below:
        // 18446744073709551616 is one above the uint64_t maximum.
        if (whole && negative) {
            int64_t v = 0;
            if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_)
                return out = v, true;
        } else if (whole) {
            uint64_t v = 0;
            if (auto r = std::from_chars(start, p_, v); r.ec == std::errc() && r.ptr == p_)
                return out = v, true;
        }
        // Whole numbers beyond 64 bits are kept as doubles, as the general parser keeps them.
        double d = 0;
        auto r = std::from_chars(start, p_, d);
        // A number beyond the range of a double, such as 1e999, is declined and left to the
        // general parser.
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d))
            return false;
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
};

bool numbersOf(const Json& v, size_t n, double* out) {
    // The count must match exactly. `out` may be partly written when an entry further on fails, so
    // callers pass a local array and copy from it on success.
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

std::string range(double min, double max) {
    // A stream prints the limits in short form, 0.5 where std::to_string would give 0.500000.
    std::ostringstream text;
    text << "out of range [" << min << ", " << max << "]";
    return text.str();
}
} // namespace

const char* kindOf(const Json& v) {
    // The words carry their article because they are placed straight after "got" or "holds" in the
    // messages.
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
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

std::optional<Json> parse(std::string_view bytes, std::string& error) {
    Json value;
    if (QuickParser(bytes).document(value))
        return value;
    // Replaces whatever the quick attempt left half built. With exceptions off, a broken text
    // comes back as a discarded value rather than a throw.
    value = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded())
        return value;
    JsonSyntaxError syntax = findJsonSyntaxError(bytes);
    // The parser counts the bytes it has read, the offending one included; people find a line
    // and column quicker.
    size_t byte = syntax.position > 0 ? syntax.position - 1 : 0;
    size_t line = 1, column = 1, end = std::min(syntax.position, bytes.size());
    for (size_t i = 0; i + 1 < end; ++i) {
        if (bytes[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    // The parser's own description without its own count of lines and columns.
    std::string_view what = syntax.what;
    if (what.rfind("parse error", 0) == 0)
        if (size_t cut = what.find(": "); cut != std::string_view::npos)
            what.remove_prefix(cut + 2);
    error = "byte " + std::to_string(byte) + " (line " + std::to_string(line) + ", column " + std::to_string(column) +
            "): " + (what.empty() ? "not JSON" : std::string(what));
    return std::nullopt;
}

ListRead parseList(std::string_view bytes, std::string& error, const std::function<bool(const Json&, size_t)>& take,
                   const std::function<void()>& restart) {
    bool stopped = false;
    if (QuickParser(bytes).eachOfList(take, stopped))
        return ListRead::Done;
    // A refusal by `take` is final. It has to be told apart from a text that the quick parser
    // declined, or entries already handed over would be offered a second time.
    if (stopped)
        return ListRead::Stopped;
    // Not in the quick form: the whole text through the general parser, from the start.
    restart();
    // `take` may have seen entries before the quick parser gave up, which is why restart() comes
    // first: the indexes begin at 0 again. Here the whole list is held in memory, and `error` is
    // set only when the text is not JSON.
    std::optional<Json> whole = parse(bytes, error);
    if (!whole)
        return ListRead::NotJson;
    if (!whole->is_array())
        return ListRead::NotAList;
    for (size_t i = 0; i < whole->size(); ++i)
        if (!take((*whole)[i], i))
            return ListRead::Stopped;
    return ListRead::Done;
}

std::string Place::str() const {
    // The links lead from the inner place outwards, so they are collected first and then walked
    // backwards. A nameless root, "movements", index 1 and "fps" give "movements[1].fps": an index
    // is attached directly, and a key gets a dot only when something stands before it.
    std::vector<const Place*> chain;
    for (const Place* p = this; p; p = p->parent)
        chain.push_back(p);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Place* p = *it;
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
    // The path is put together only for the first problem, so reads after a failure do not pay for
    // building text.
    if (text_.empty())
        text_ = place.str() + ": " + std::string(what);
    return false;
}

bool Problem::note(std::string text) {
    // An empty text_ stands for no problem, so an empty note is replaced by a word; otherwise the
    // failure would go unnoticed.
    if (text_.empty())
        text_ = text.empty() ? "unusable" : std::move(text);
    return false;
}

bool parseHexColor(std::string_view s, Color4B& out, bool allowAlpha) {
    if ((s.size() != 7 && !(allowAlpha && s.size() == 9)) || s[0] != '#')
        return false;
    auto digit = [](char ch) {
        return ch >= '0' && ch <= '9'   ? ch - '0'
               : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
               : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                        : -1;
    };
    uint8_t c[4] = {0, 0, 0, 255};
    // Pair k sits at 1 + 2k and 2 + 2k, so "#80ff0040" gives 128, 255, 0 and 64. With seven
    // characters the loop ends at k = 3, and alpha keeps its 255.
    for (size_t k = 0; 1 + 2 * k < s.size(); ++k) {
        int hi = digit(s[1 + 2 * k]), lo = digit(s[2 + 2 * k]);
        if (hi < 0 || lo < 0)
            return false;
        c[k] = uint8_t(hi * 16 + lo);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

const Json* Fields::find(std::string_view key) const {
    // indexed_ is -1 before the first lookup, -2 when lookups go through obj_.find(), and
    // otherwise the number of entries in index_, which are searched in turn. The entries point
    // into obj_, so its members must stay as they are while this object is in use.
    if (indexed_ == -1) {
        indexed_ = -2;
        if (obj_.is_object() && obj_.size() <= kIndexed) {
            indexed_ = 0;
            for (auto it = obj_.begin(); it != obj_.end(); ++it)
                index_[indexed_++] = {it.key(), &*it};
        }
    }
    if (indexed_ == -2) {
        // A value that is not an object has no members: optional reads leave their defaults and
        // required ones report "missing".
        if (!obj_.is_object())
            return nullptr;
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    for (int i = 0; i < indexed_; ++i)
        if (index_[i].first.size() == key.size() && index_[i].first == key)
            return index_[i].second;
    return nullptr;
}

const Json* Fields::member(std::string_view key, bool required) const {
    // A member set to null counts as found, so the typed reads refuse it even when it is optional;
    // leaving the key out is the only way to get the default.
    const Json* v = find(key);
    if (!v && required)
        fail(key, "missing");
    return v;
}

bool Fields::stringValue(const Json& v, std::string_view key, std::string& out, bool nonEmpty) const {
    if (!v.is_string())
        return fail(key, std::string("expected a string, got ") + kindOf(v));
    const auto& s = v.get_ref<const std::string&>();
    if (nonEmpty && s.empty())
        return fail(key, "must not be empty");
    out = s;
    return true;
}

bool Fields::string(std::string_view key, std::string& out, bool required, bool nonEmpty) const {
    const Json* v = find(key);
    // An absent optional field is a success that leaves `out` alone, so the caller sets the
    // default beforehand.
    if (!v)
        return required ? fail(key, "missing") : true;
    return stringValue(*v, key, out, nonEmpty);
}

bool Fields::numberValue(const Json& v, std::string_view key, double& out, double min, double max) const {
    if (!v.is_number())
        return fail(key, std::string("expected a number, got ") + kindOf(v));
    double d = v.get<double>();
    if (!std::isfinite(d))
        return fail(key, "expected a finite number");
    if (!(d >= min && d <= max))
        return fail(key, range(min, max));
    out = d;
    return true;
}

bool Fields::number(std::string_view key, double& out, double min, double max, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    return numberValue(*v, key, out, min, max);
}

bool Fields::number(std::string_view key, float& out, double min, double max, bool required) const {
    // Starting from the current value means that an absent optional field writes the same float
    // back. The limits are checked on the double, before it is rounded to a float.
    double d = out;
    if (!number(key, d, min, max, required))
        return false;
    out = float(d);
    return true;
}

bool Fields::wholeValue(const Json& v, std::string_view key, int64_t& out, int64_t min, int64_t max) const {
    bool inRange = false;
    int64_t n = 0;
    // Unsigned has to be asked first, because is_number_integer() is true for unsigned values as
    // well.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        // The comparison is made in uint64_t, so 18446744073709551615 is refused and never taken
        // for -1. Negative limits are settled before the casts, which would turn them into huge
        // numbers.
        inRange = max >= 0 && u <= uint64_t(max) && (min <= 0 || u >= uint64_t(min));
        n = int64_t(u);
    } else if (v.is_number_integer()) {
        n = v.get<int64_t>();
        inRange = n >= min && n <= max;
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d)
            return fail(key, "expected a whole number");
        // Doubles at the ends of the 64-bit range do not convert exactly; compare as doubles.
        inRange = d >= double(min) && d <= double(max) && d > -9.2e18 && d < 9.2e18;
        // Converting a double that int64_t cannot hold is undefined, so the cast waits for the
        // range test. The int64_t maximum itself becomes 2^63 as a double, which is one too many.
        n = inRange ? int64_t(d) : 0;
    } else {
        return fail(key, std::string("expected a whole number, got ") + kindOf(v));
    }
    if (!inRange)
        return fail(key, "out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    out = n;
    return true;
}

bool Fields::integer(std::string_view key, int64_t& out, int64_t min, int64_t max, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    return wholeValue(*v, key, out, min, max);
}

bool Fields::integer(std::string_view key, int& out, long long min, long long max, bool required) const {
    // The limits must lie within int, because the cast back does not check. The seed keeps the
    // caller's default when the field is absent.
    int64_t wide = out;
    if (!integer(key, wide, min, max, required))
        return false;
    out = int(wide);
    return true;
}

bool Fields::boolean(std::string_view key, bool& out, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    // The numbers 0 and 1 are not taken for booleans.
    if (!v->is_boolean())
        return fail(key, std::string("expected true or false, got ") + kindOf(*v));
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
    // numbersOf() has to come first, since it fills d only when the list has the right form.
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
    // Only the width and height are held to zero or more; x and y may be negative.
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
    // `false` refuses the nine-character form, as Color3B has no place for an alpha value.
    if (!v->is_string() || !parseHexColor(v->get_ref<const std::string&>(), c, false))
        return fail(key, "expected a colour \"#rrggbb\"");
    out = {c.r, c.g, c.b};
    return true;
}

bool Fields::color4(std::string_view key, Color4B& out, bool required) const {
    const Json* v = find(key);
    if (!v)
        return required ? fail(key, "missing") : true;
    // `out` can be passed straight in because parseHexColor() writes it only on success.
    if (!v->is_string() || !parseHexColor(v->get_ref<const std::string&>(), out, true))
        return fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return true;
}

const Json* Fields::object(std::string_view key, bool required) const {
    const Json* v = member(key, required);
    // Null comes back for an absent optional member and for a failure alike, so the caller has to
    // ask ok() to tell them apart.
    if (v && !v->is_object())
        return fail(key, std::string("expected an object, got ") + kindOf(*v)), nullptr;
    return v;
}

const Json* Fields::array(std::string_view key, bool required) const {
    const Json* v = member(key, required);
    if (v && !v->is_array())
        return fail(key, std::string("expected a list, got ") + kindOf(*v)), nullptr;
    return v;
}

bool Fields::integers(std::string_view key, std::vector<int>& out, long long min, long long max, bool required) const {
    const Json* list = array(key, required);
    if (!list)
        return ok();
    // Gathered aside so that a bad entry late in the list leaves `out` as it was. A list that is
    // present but empty does replace `out` with an empty one.
    std::vector<int> values;
    values.reserve(list->size());
    for (const Json& e : *list) {
        int64_t n = 0;
        // Tested here for the wording that speaks of a list. A number such as 2.5 goes on to
        // wholeValue(), and its problem is reported under the list's key, without an index.
        if (!e.is_number())
            return fail(key, std::string("expected only whole numbers, holds ") + kindOf(e));
        if (!wholeValue(e, key, n, min, max))
            return false;
        values.push_back(int(n));
    }
    out = std::move(values);
    return true;
}

bool Fields::strings(std::string_view key, std::vector<std::string>& out, bool required) const {
    const Json* list = array(key, required);
    if (!list)
        return ok();
    std::vector<std::string> values;
    values.reserve(list->size());
    for (const Json& e : *list) {
        if (!e.is_string())
            return fail(key, std::string("expected only strings, holds ") + kindOf(e));
        // Empty strings are accepted as entries; only the type is checked.
        values.push_back(e.get<std::string>());
    }
    out = std::move(values);
    return true;
}

} // namespace engine::jsonfile
