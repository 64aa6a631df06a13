/*
 * Turns a Value into text in the form of a Lua table constructor and reads such text back. Writer
 * walks the value recursively and appends to one string, stopping at the first failure; Reader is
 * a recursive descent parser that refuses the whole text at the first fault. The two share the
 * depth limit and the escapes, so a change to the one side needs its match on the other.
 * Prototypes are flattened into plain fields on writing, so reading never yields a table with a
 * prototype.
 */
#include "app/commonLib/serialize.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/base/StackTrace.h"

namespace app {

// ---------------------------------------------------------------- writing

namespace {

std::string numberText(double n) {
    if (!std::isfinite(n))
        return "nil";
    char buf[40];
    // Fourteen significant digits: 0.1 stays "0.1", while 1/3 becomes "0.33333333333333" and so
    // does not come back as exactly the same double.
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

void writeText(std::string& out, const std::string& s) {
    out.push_back('"');
    // The unsigned type keeps bytes of 128 and above out of the control range, so UTF-8 text
    // passes through unchanged.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(char(c));
        } else if (c == '\n') {
            // A line feed is written as a backslash and a real line feed, since the reader refuses
            // a bare one inside a text.
            out += "\\\n";
        } else if (c < 32 || c == 127) {
            // Three digits, so that a digit after the escape cannot join it.
            char buf[8];
            // Byte 1 followed by the character 5 is written as \0015; the reader takes at most
            // three digits, so it gets byte 1 and then "5".
            std::snprintf(buf, sizeof buf, "\\%03u", unsigned(c));
            out += buf;
        } else {
            out.push_back(char(c));
        }
    }
    out.push_back('"');
}

// Serves one serialize call. After a failure, out holds half a text and open still lists
// unfinished tables, so the object must not be used again.
struct Writer {
    std::string out;
    std::unordered_set<const TableData*> open; // tables being written, to catch cycles
    std::string failure;

    bool write(const Value& v, int depth) {
        switch (v.type()) {
        case Value::Type::None:
            out += "nil";
            return true;
        case Value::Type::Boolean:
            out += v.asBool() ? "true" : "false";
            return true;
        case Value::Type::Number:
            if (!std::isfinite(v.asNumber()))
                engine::logWarn("serialize", "a number that is not finite is written as nil");
            // As a table's value, the resulting nil leaves its key absent when the text is read
            // back.
            out += numberText(v.asNumber());
            return true;
        case Value::Type::Text:
            writeText(out, v.asText());
            return true;
        case Value::Type::Table:
            return writeTable(v, depth);
        }
        return false;
    }

    // Each entry, the last included, ends in a comma, which the reader accepts before a closing
    // brace. The key is written in brackets by the same write(), so it can be of any type a table
    // can hold as a key.
    bool writeEntry(const Value& k, const Value& v, int depth) {
        out += "\n[";
        if (!write(k, depth))
            return false;
        out += "]=";
        if (!write(v, depth))
            return false;
        out += ",\n";
        return true;
    }

    bool writeTable(const Value& t, int depth) {
        // The outermost table has depth 0, so a limit of 3 would allow the depths 0, 1 and 2. The
        // reader starts at 1 and allows up to the limit itself, which is the same number of
        // levels.
        if (depth >= kSerializeMaxDepth)
            return failure = "tables nest deeper than the limit", false;
        // The set holds the tables on the current path, not all tables seen. One that stands in
        // two places is therefore written twice, and reads back as two separate tables.
        if (!open.insert(t.tableId()).second)
            return failure = "a table contains itself", false;
        out += "{\n";
        for (auto& [k, v] : t.entries())
            if (!writeEntry(k, v, depth + 1))
                return false;
        // The prototype's fields follow, for the keys the table does not have itself: written
        // after them, a shadowed prototype field would replace the table's own value on reading.
        Value proto = t.prototype();
        // With own fields a=1 and a prototype of a=2, b=3, this adds b=3 and passes over a.
        for (auto& [k, v] : proto.entries())
            if (!t.entries().count(k) && !writeEntry(k, v, depth + 1))
                return false;
        out += "\n}";
        open.erase(t.tableId());
        return true;
    }
};

} // namespace

std::optional<std::string> serialize(const Value& value) {
    // None at the top gives no text at all, though inside a table's text the word nil is allowed.
    if (value.isNone())
        return std::nullopt;
    Writer w;
    if (!w.write(value, 0)) {
        engine::logError("serialize", "can not serialize: ", w.failure);
        return std::nullopt;
    }
    // The move is needed because a member of a local object is not moved by a plain return.
    return std::move(w.out);
}

// ---------------------------------------------------------------- reading

namespace {

// Keeps a view of the text and one position that moves forward through it; isFieldName alone moves
// it back. The caller's text must outlive the reader. Methods return false on a fault without
// restoring the position, as no other reading is tried afterwards.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    // Exactly one value and nothing after it; false when the text is not that.
    bool readAll(Value& out) {
        skip();
        if (!value(out, 0))
            return false;
        skip();
        return pos_ == s_.size();
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    static bool isNameStart(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

    bool atEnd() const { return pos_ >= s_.size(); }
    // Past the end this gives a zero character, which belongs to none of the character classes
    // above, so loops on peek() stop there without a bounds check.
    char peek(size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
    void skip() {
        while (!atEnd() && isSpace(s_[pos_]))
            ++pos_;
    }
    // Blanks are skipped even when the character does not match, so callers must not use it where
    // blanks matter, as inside a quoted text.
    bool take(char c) {
        skip();
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    // Picks the parser from the first character. The depth grows here, on entering a table, and is
    // the same for a table used as a key and one used as a value.
    bool value(Value& out, int depth) {
        skip();
        if (atEnd())
            return false;
        char c = peek();
        if (c == '{')
            return table(out, depth + 1);
        if (c == '"' || c == '\'')
            return text(out);
        if (c == '-' || isDigit(c))
            return number(out);
        if (isNameStart(c)) {
            // Any word but the three below falls through to the refusal, so a bare name cannot
            // stand as a value.
            std::string_view word = name();
            if (word == "true")
                return out = Value(true), true;
            if (word == "false")
                return out = Value(false), true;
            if (word == "nil")
                return out = Value(), true;
        }
        return false;
    }

    std::string_view name() {
        size_t start = pos_;
        while (!atEnd() && isNameChar(s_[pos_]))
            ++pos_;
        return s_.substr(start, pos_ - start);
    }

    bool number(Value& out) {
        size_t start = pos_;
        bool negative = peek() == '-';
        if (negative)
            ++pos_;
        // Only a prefix of 0x or 0X leads here; the digits are added up by hand in a double, so
        // large values lose low bits rather than wrap.
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            pos_ += 2;
            size_t digits = pos_;
            double v = 0;
            while (isHex(peek())) {
                char h = s_[pos_++];
                // Setting bit 0x20 turns a capital letter into a small one. For 0x1F: 1, then 1 *
                // 16 + 15 = 31.
                v = v * 16 + (isDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
            }
            // Refuses "0x" with no digits, and a run of digits too long for a double.
            if (pos_ == digits || !std::isfinite(v))
                return false;
            out = Value(negative ? -v : v);
            return !isNameChar(peek());
        }
        // A minus must be followed directly by a digit, so "- 5" and "-.5" are refused.
        if (!isDigit(peek()))
            return false;
        while (isDigit(peek()))
            ++pos_;
        // Digits after the point are optional: "5." is read as 5.
        if (peek() == '.') {
            ++pos_;
            while (isDigit(peek()))
                ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-')
                ++pos_;
            if (!isDigit(peek()))
                return false;
            while (isDigit(peek()))
                ++pos_;
        }
        if (isNameChar(peek()) || peek() == '.')
            return false; // "12abc", "1.2.3"
        // strtod needs a terminated string, which a view does not give, hence the copy.
        std::string digits(s_.substr(start, pos_ - start));
        double v = std::strtod(digits.c_str(), nullptr);
        // A number too large, such as 1e999, becomes infinite in strtod and is refused.
        if (!std::isfinite(v))
            return false;
        out = Value(v);
        return true;
    }

    bool text(Value& out) {
        // Either quote may open a text; the other kind is then an ordinary character inside it.
        char quote = s_[pos_++];
        std::string t;
        while (true) {
            if (atEnd())
                return false;
            char c = s_[pos_++];
            if (c == quote)
                break;
            if (c == '\n')
                return false; // a bare line feed breaks a text
            if (c != '\\') {
                t.push_back(c);
                continue;
            }
            if (atEnd())
                return false;
            char e = s_[pos_++];
            switch (e) {
            case 'a':
                t.push_back('\a');
                break;
            case 'b':
                t.push_back('\b');
                break;
            case 'f':
                t.push_back('\f');
                break;
            case 'n':
                t.push_back('\n');
                break;
            case 'r':
                t.push_back('\r');
                break;
            case 't':
                t.push_back('\t');
                break;
            case 'v':
                t.push_back('\v');
                break;
            case '\\':
                t.push_back('\\');
                break;
            case '"':
                t.push_back('"');
                break;
            case '\'':
                t.push_back('\'');
                break;
            // The counterpart of what writeText produces for a line feed.
            case '\n':
                t.push_back('\n');
                break;
            default: {
                if (!isDigit(e))
                    return false;
                unsigned code = unsigned(e - '0');
                // Up to two more digits join the first: \65 gives the byte 65, "A", and \256 is
                // refused below as more than a byte.
                for (int i = 0; i < 2 && isDigit(peek()); ++i)
                    code = code * 10 + unsigned(s_[pos_++] - '0');
                if (code > 255)
                    return false;
                t.push_back(char(code));
            }
            }
        }
        out = Value(std::move(t));
        return true;
    }

    bool table(Value& out, int depth) {
        if (depth > kSerializeMaxDepth)
            return false;
        ++pos_; // '{'
        Value t = Value::table();
        // Counts the values given without a key: {5, x=1, 6} gives 5 under 1 and 6 under 2. A nil
        // still uses its number, so {1, nil, 3} fills the keys 1 and 3.
        double nextIndex = 1;
        while (true) {
            skip();
            // Ends an empty table, and one whose last entry is followed by a separator.
            if (take('}'))
                break;
            Value key, val;
            if (peek() == '[') {
                ++pos_;
                if (!value(key, depth) || !take(']') || !take('=') || !value(val, depth))
                    return false;
                if (key.isNone())
                    return false; // a field whose key is none spoils the whole text
            } else if (isNameStart(peek()) && isFieldName()) {
                // isFieldName has put the position back, so the name is read again, this time to
                // keep it.
                key = Value(std::string(name()));
                if (!take('=') || !value(val, depth))
                    return false;
            } else {
                if (!value(val, depth))
                    return false;
                key = Value(nextIndex++);
            }
            t.set(key, std::move(val)); // none leaves the key absent; a later key wins
            skip();
            // Entries must be parted by a comma or a semicolon; without one, the closing brace is
            // the only thing that may follow.
            if (take(',') || take(';'))
                continue;
            if (take('}'))
                break;
            return false;
        }
        out = std::move(t);
        return true;
    }

    // A name followed by "=" (and not "=="), other than the three words.
    bool isFieldName() {
        // Looks ahead and then restores the position, since a name with no "=" after it must be
        // left for value() to judge.
        size_t save = pos_;
        std::string_view word = name();
        skip();
        bool field = word != "true" && word != "false" && word != "nil" && peek() == '=' && peek(1) != '=';
        pos_ = save;
        return field;
    }

    std::string_view s_;
    size_t pos_ = 0;
};

} // namespace

Value unserialize(std::string_view text) {
    if (text.empty())
        return {};
    Value out;
    Reader reader(text);
    // The value may already be filled when something follows it, as in "1 2", so a fresh none is
    // returned. Refused text therefore looks the same to the caller as the text "nil".
    if (!reader.readAll(out))
        return {};
    return out;
}

Value unserialize(const Value& argument) {
    // A none passes through and a text is parsed. A table cannot be read as text and throws,
    // unlike faulty text, which gives none.
    switch (argument.type()) {
    case Value::Type::None:
        return {};
    case Value::Type::Text:
        return unserialize(std::string_view(argument.asText()));
    case Value::Type::Number:
    case Value::Type::Boolean:
        // Numbers and booleans go through their written form: true comes back as true, while a
        // number is cut to the digits that numberText keeps.
        return unserialize(std::string_view(serialize(argument).value_or("")));
    case Value::Type::Table:
        break;
    }
    throw std::invalid_argument(std::string("can not unserialize a ") + argument.typeName() + " type.\n" +
                                engine::stackTrace());
}

} // namespace app
