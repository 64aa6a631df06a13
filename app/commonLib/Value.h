#pragma once
// The dynamic value: none, boolean, number, text or table. Tables are shared by reference, as
// the game's payloads, saved tables and decoded records are handed from one part to another;
// `clone` makes a deep copy. A table maps keys (number, boolean, text or table; never none) to
// values, and may have a prototype table from which it takes the fields it lacks.
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class Value;
struct TableData;

struct ValueKeyLess {
    bool operator()(const Value& a, const Value& b) const;
};

class Value {
public:
    enum class Type { None, Boolean, Number, Text, Table };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : type_(Type::Boolean), bool_(b) {}
    Value(double n) : type_(Type::Number), number_(n) {}
    Value(int n) : type_(Type::Number), number_(n) {}
    Value(long n) : type_(Type::Number), number_(double(n)) {}
    Value(long long n) : type_(Type::Number), number_(double(n)) {}
    Value(unsigned n) : type_(Type::Number), number_(n) {}
    Value(unsigned long n) : type_(Type::Number), number_(double(n)) {}
    Value(std::string s) : type_(Type::Text), text_(std::move(s)) {}
    Value(std::string_view s) : type_(Type::Text), text_(s) {}
    Value(const char* s) : type_(Type::Text), text_(s ? s : "") {}
    // A new empty table.
    static Value table();
    // A new table holding `items` under the keys 1, 2, 3, ...
    static Value list(std::initializer_list<Value> items);
    // A new table from key/value pairs.
    static Value record(std::initializer_list<std::pair<Value, Value>> entries);

    Type type() const { return type_; }
    const char* typeName() const; // "nil", "boolean", "number", "string", "table"
    bool isNone() const { return type_ == Type::None; }
    bool isBool() const { return type_ == Type::Boolean; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isText() const { return type_ == Type::Text; }
    bool isTable() const { return type_ == Type::Table; }

    // Typed reads with a fallback for another kind.
    bool asBool(bool fallback = false) const { return isBool() ? bool_ : fallback; }
    double asNumber(double fallback = 0) const { return isNumber() ? number_ : fallback; }
    int64_t asInt(int64_t fallback = 0) const;
    const std::string& asText() const;
    std::string asText(std::string_view fallback) const { return isText() ? text_ : std::string(fallback); }
    // Lua's truth: everything but none and false.
    bool truthy() const { return !(isNone() || (isBool() && !bool_)); }

    // ---- tables (on another kind: reads give none, writes do nothing)
    // The value under `key`, looking into the prototype when the table lacks it.
    Value get(const Value& key) const;
    Value operator[](const Value& key) const { return get(key); }
    // Sets `key`; a none value removes it; a none key (or a NaN) is ignored.
    void set(const Value& key, Value value);
    bool has(const Value& key) const { return !get(key).isNone(); }
    // The table's own entries, in key order: numbers, then booleans, texts, tables.
    const std::map<Value, Value, ValueKeyLess>& entries() const;
    size_t size() const { return entries().size(); }
    // Lua's length: the count of keys 1, 2, 3, ... without a gap.
    size_t length() const;
    void push(Value value) { set(double(length() + 1), std::move(value)); }
    Value prototype() const;
    void setPrototype(const Value& proto);
    // The same table (not a copy) when both are tables.
    bool sameTable(const Value& o) const { return isTable() && o.isTable() && table_ == o.table_; }
    const TableData* tableId() const { return table_.get(); }

    // A deep copy: new tables all the way down (shared sub-tables are copied once each).
    Value clone() const;

    // Deep equality: tables are equal when their own entries are equal (prototypes aside), keys
    // that are tables matched by their contents, in any order.
    bool operator==(const Value& o) const;

private:
    Type type_ = Type::None;
    bool bool_ = false;
    double number_ = 0;
    std::string text_;
    std::shared_ptr<TableData> table_;
    friend struct ValueKeyLess;
};

struct TableData {
    std::map<Value, Value, ValueKeyLess> entries;
    std::shared_ptr<TableData> prototype;
};

} // namespace app
