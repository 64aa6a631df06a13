/*
 * Implements the dynamic value and its tables. A table value holds a shared pointer to a
 * TableData, so copying the value shares the entries, and a set through one copy shows in the
 * other. Entries live in a map ordered by ValueKeyLess, which length, entries and the equality
 * test rely on. Reads through get fall back to the prototype chain, while entries, length and
 * equality look at the table's own entries alone.
 */
#include "app/commonLib/Value.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace app {

namespace {
const std::map<Value, Value, ValueKeyLess>& emptyEntries() {
    static const std::map<Value, Value, ValueKeyLess> empty;
    return empty;
}
// asText returns a reference, so the fallback must outlive the call.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}
} // namespace

// Types are compared first, so keys of different types never meet: the number 1 and the text "1"
// are two keys. Within numbers, 1 and 1.0 are one key, as both are stored as double.
bool ValueKeyLess::operator()(const Value& a, const Value& b) const {
    if (a.type_ != b.type_)
        return a.type_ < b.type_;
    switch (a.type_) {
    case Value::Type::None:
        return false;
    case Value::Type::Boolean:
        return a.bool_ < b.bool_;
    case Value::Type::Number:
        return a.number_ < b.number_;
    case Value::Type::Text:
        return a.text_ < b.text_;
    case Value::Type::Table:
        // std::less orders unrelated pointers consistently, which a plain < does not promise. A
        // table key is thus found by identity, not by contents.
        return std::less<>()(a.table_.get(), b.table_.get());
    }
    return false;
}

Value Value::table() {
    Value v;
    v.type_ = Type::Table;
    v.table_ = std::make_shared<TableData>();
    return v;
}

// A none item still uses up its number: the items 5, none, 7 give the keys 1 and 3, and length()
// is then 1.
Value Value::list(std::initializer_list<Value> items) {
    Value t = table();
    double i = 1;
    for (auto& item : items)
        t.set(i++, item);
    return t;
}

Value Value::record(std::initializer_list<std::pair<Value, Value>> entries) {
    Value t = table();
    for (auto& [k, v] : entries)
        t.set(k, v);
    return t;
}

const char* Value::typeName() const {
    switch (type_) {
    case Type::None:
        return "nil";
    case Type::Boolean:
        return "boolean";
    case Type::Number:
        return "number";
    case Type::Text:
        return "string";
    case Type::Table:
        return "table";
    }
    return "nil";
}

int64_t Value::asInt(int64_t fallback) const {
    if (!isNumber() || !std::isfinite(number_))
        return fallback;
    // Converting a double outside the int64_t range is undefined, so the limit sits just inside
    // 2^63, about 9.22e18. Within it the fraction is cut towards zero: -3.7 gives -3.
    if (number_ >= 9.2e18 || number_ <= -9.2e18)
        return fallback;
    return int64_t(number_);
}

const std::string& Value::asText() const {
    return isText() ? text_ : emptyText();
}

Value Value::get(const Value& key) const {
    if (!isTable())
        return {};
    for (const TableData* t = table_.get(); t; t = t->prototype.get()) {
        auto it = t->entries.find(key);
        if (it != t->entries.end())
            return it->second;
    }
    return {};
}

void Value::set(const Value& key, Value value) {
    // A NaN compares false with every number, so as a key it would look equal to all of them and
    // break the map's order.
    if (!isTable() || key.isNone() || (key.isNumber() && std::isnan(key.number_)))
        return;
    if (value.isNone())
        table_->entries.erase(key);
    else
        table_->entries.insert_or_assign(key, std::move(value));
}

const std::map<Value, Value, ValueKeyLess>& Value::entries() const {
    return isTable() ? table_->entries : emptyEntries();
}

size_t Value::length() const {
    if (!isTable())
        return 0;
    size_t n = 0;
    // Keys 1, 2 and 4 give 2, so push would then fill key 3. Each call counts from 1 again, which
    // makes a loop of pushes quadratic.
    while (table_->entries.count(Value(double(n + 1))))
        ++n;
    return n;
}

Value Value::prototype() const {
    Value v;
    if (isTable() && table_->prototype) {
        v.type_ = Type::Table;
        v.table_ = table_->prototype;
    }
    return v;
}

void Value::setPrototype(const Value& proto) {
    if (!isTable())
        return;
    // A value that is not a table, or the table itself, clears the prototype.
    table_->prototype = proto.isTable() && proto.table_ != table_ ? proto.table_ : nullptr;
}

Value Value::clone() const {
    std::unordered_map<const TableData*, Value> copies;
    std::function<Value(const Value&)> copy = [&](const Value& v) -> Value {
        if (!v.isTable())
            return v;
        if (auto it = copies.find(v.table_.get()); it != copies.end())
            return it->second;
        Value t = table();
        // The copy is recorded before its entries are filled, so a table that contains itself
        // finds the unfinished copy instead of recursing forever.
        copies[v.table_.get()] = t;
        for (auto& [k, val] : v.table_->entries)
            t.table_->entries.insert_or_assign(copy(k), copy(val));
        // The prototype goes through the same map of copies, so tables sharing one prototype share
        // one copy of it.
        if (v.table_->prototype) {
            Value proto;
            proto.type_ = Type::Table;
            proto.table_ = v.table_->prototype;
            t.table_->prototype = copy(proto).table_;
        }
        return t;
    };
    return copy(*this);
}

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_)
        return false;
    switch (type_) {
    case Type::None:
        return true;
    case Type::Boolean:
        return bool_ == o.bool_;
    case Type::Number:
        return number_ == o.number_;
    case Type::Text:
        return text_ == o.text_;
    case Type::Table: {
        if (table_ == o.table_)
            return true;
        auto& a = table_->entries;
        auto& b = o.table_->entries;
        if (a.size() != b.size())
            return false;
        // Keys other than tables stand in the order of their contents: pair by pair.
        auto ia = a.begin(), ib = b.begin();
        // Equal sizes keep ib inside b as it steps along with ia.
        for (; ia != a.end() && !ia->first.isTable(); ++ia, ++ib)
            if (ib->first.isTable() || !(ia->first == ib->first) || !(ia->second == ib->second))
                return false;
        // Here a has run out of plain keys; one left in b has no partner.
        if (ib != b.end() && !ib->first.isTable())
            return false;
        // Table keys come last, in the order of their tables' addresses, which says nothing of
        // their contents: each entry is matched with an equal one not matched yet (equality
        // being an equivalence, the first such is as good as any).
        std::vector<bool> matched(size_t(std::distance(ib, b.end())), false);
        for (; ia != a.end(); ++ia) {
            size_t k = 0;
            auto jb = ib;
            for (; jb != b.end(); ++jb, ++k)
                if (!matched[k] && jb->first == ia->first && jb->second == ia->second)
                    break;
            if (jb == b.end())
                return false;
            matched[k] = true;
        }
        return true;
    }
    }
    return false;
}

} // namespace app
