/*
 * Pins down the text that serialize writes for a Value and what unserialize makes of a text. The
 * writer's exact output comes first, then round trips, then the wider grammar the reader takes and
 * the texts it refuses. Failures come back as results: serialize gives an empty optional and
 * unserialize a none value, though a table passed to unserialize throws. The last tests cover
 * cycles, depth, prototypes and tables used as keys, where equality of the values counts and not
 * equality of the texts.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/commonLib/serialize.h"
#include "engine/base/Log.h"

using app::serialize;
using app::unserialize;
using app::Value;

// Numbers are written with 14 significant digits, so 123456789012345678 becomes
// 1.2345678901235e+17. In strings a newline is a backslash before a real line break, and the
// control bytes here become three-digit decimal escapes: 0x7f is \127. The key 2 is written before
// "k" although the record names it second.
TEST(Serialize, ExactWrittenForms) {
    const std::pair<Value, std::string> cases[] = {
        {Value(7), "7"},
        {Value(-3), "-3"},
        {Value(0.5), "0.5"},
        {Value(1e15), "1e+15"},
        {Value(1e-5), "1e-05"},
        {Value(123456789012345678.0), "1.2345678901235e+17"},
        {Value(0.0001), "0.0001"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value("a\"b\\c\nd"), "\"a\\\"b\\\\c\\\nd\""},
        {Value(std::string("\x01\x7f", 2)), "\"\\001\\127\""},
        {Value::table(), "{\n\n}"},
        {Value::list({true}), "{\n\n[1]=true,\n\n}"},
        {Value::record({{"k", 1}, {2, "v"}}), "{\n\n[2]=\"v\",\n\n[\"k\"]=1,\n\n}"},
        {Value::list({Value::table()}), "{\n\n[1]={\n\n},\n\n}"},
    };
    for (auto& [value, text] : cases)
        EXPECT_EQ(serialize(value).value_or("<none>"), text);
    // A none value has no written form, although the reader accepts the word nil.
    EXPECT_FALSE(serialize(Value()).has_value());
}

TEST(Serialize, RoundTrips) {
    Value nested = Value::record({{"name", "关羽"}, {"lv", 60}, {"vip", false}, {"ratio", 0.125}});
    Value save = Value::record({{"account", "player01"},
                                {"servers", Value::list({1, 2, 3})},
                                {"hero", nested},
                                {true, "key true"},
                                {-2.5, Value::list({Value::list({Value::list({})})})}});
    // The numbers here need no more than 14 significant digits, so they come back exactly. The
    // text with a zero byte is given its length of 8, as a plain literal would end at that byte.
    const Value cases[] = {
        Value(0),
        Value(-0.75),
        Value(12345678901234.0),
        Value(1e300),
        Value(-1e-300),
        Value(true),
        Value(""),
        Value("quote \" backslash \\ line\nfeed \t tab \r cr \x01 and 中文"),
        Value(std::string("nul\0byte", 8)),
        save,
    };
    for (auto& v : cases) {
        auto text = serialize(v);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(unserialize(*text), v) << *text;
    }
    // More than 14 significant digits come back rounded to 14.
    EXPECT_EQ(unserialize(*serialize(Value(0.1234567890123456))), Value(0.12345678901235));
}

// The reader takes forms the writer does not use, such as hex numbers, single quotes, semicolons
// and bare names as keys. Escapes by number are decimal even with a leading zero: \65 is A and
// \066 is B. Items without a key count from 1 on their own, so in {[1]=1, 2} the 2 lands on key 1,
// and in {1, nil, 3} the nil still uses up position 2.
TEST(Serialize, ReadsTheWholeGrammar) {
    const std::pair<std::string, Value> cases[] = {
        {"  \t\n 42 \r\n", Value(42)},
        {"0x1F", Value(31)},
        {"-0XfF", Value(-255)},
        {"2.5E3", Value(2500)},
        {"1e-2", Value(0.01)},
        {"'single \\'quoted\\''", Value("single 'quoted'")},
        {"\"\\a\\b\\f\\n\\r\\t\\v\\\\\\\"\\'\\65\\066x\"", Value("\a\b\f\n\r\t\v\\\"'AB"
                                                                 "x")},
        {"\"line\\\nfeed\"", Value("line\nfeed")},
        {"nil", Value()},
        {"{1, 'two'; three = 3, [4] = {}, }", Value::record({{1, 1}, {2, "two"}, {"three", 3}, {4, Value::table()}})},
        {"{[1]=1, 2}", Value::list({2})},                 // a key given twice keeps the later value
        {"{1, nil, 3}", Value::record({{1, 1}, {3, 3}})}, // a none value leaves its key absent
        {"{_a1 = true}", Value::record({{"_a1", true}})},
        {"{ }", Value::table()},
    };
    for (auto& [text, value] : cases)
        EXPECT_EQ(unserialize(text), value) << text;
}

TEST(Serialize, RejectsWhatIsNotExactlyOneValue) {
    // Near misses of the accepted grammar: \256 is one above the largest byte, 1e999 overflows a
    // double, a minus must touch its digits, and the word true cannot be a bare key. The last text
    // nests 101 tables, one past the limit.
    const std::string bad[] = {
        "",
        "   ",
        "{",
        "{1, 2",
        "{[1]=}",
        "{[nil]=1}",
        "1 2",
        "{} x",
        "\"open",
        "\"bare\nfeed\"",
        "\"\\256\"",
        "\"\\q\"",
        "0x",
        "1e",
        "- 1",
        "12abc",
        "1.2.3",
        ".5",
        "{true = 1}",
        "{a == 1}",
        "inf",
        "1e999",
        "function() end",
        "{a=1 b=2}",
        std::string(101, '{') + std::string(101, '}'),
    };
    for (auto& text : bad)
        EXPECT_TRUE(unserialize(text).isNone()) << text;
    // Nesting up to the limit still reads.
    EXPECT_TRUE(unserialize(std::string(100, '{') + std::string(100, '}')).isTable());
}

TEST(Serialize, ArgumentsOfOtherKinds) {
    EXPECT_EQ(unserialize(Value(5)), Value(5));
    EXPECT_EQ(unserialize(Value(true)), Value(true));
    EXPECT_TRUE(unserialize(Value()).isNone());
    try {
        unserialize(Value::table());
        // FAIL returns from the test and throws nothing, so the handler below is reached by the
        // exception of unserialize alone.
        FAIL() << "a table argument must be refused";
    } catch (const std::invalid_argument& e) {
        // rfind from position 0 finds the text only at the very start, so this checks the
        // beginning of the message and leaves the rest free.
        EXPECT_EQ(std::string(e.what()).rfind("can not unserialize a table type.\n", 0), 0u);
    }
}

TEST(Serialize, SelfContainingDeepAndPrototypeTables) {
    engine::LogCapture capture(engine::LogLevel::Error);
    Value loop = Value::table();
    // Copies of a table Value share the table, so this stores the table inside itself.
    loop.set("self", loop);
    EXPECT_FALSE(serialize(loop).has_value());
    EXPECT_EQ(capture.count("contains itself"), 1u);
    loop.set("self", Value()); // break the cycle so the table can go

    // A table shared twice (not a cycle) is written twice.
    Value shared = Value::list({1});
    EXPECT_TRUE(serialize(Value::list({shared, shared})).has_value());

    Value deep = Value::table();
    // cur shares its table with deep, so each turn hangs a new table under the last one. With the
    // root that makes one level more than kSerializeMaxDepth.
    Value cur = deep;
    for (int i = 0; i < app::kSerializeMaxDepth; ++i) {
        Value next = Value::table();
        cur.set(1, next);
        cur = next;
    }
    EXPECT_FALSE(serialize(deep).has_value());

    // The prototype's fields follow the table's own, except the ones it shadows.
    Value proto = Value::record({{"hp", 100}, {"name", "default"}});
    Value hero = Value::record({{"name", "张飞"}});
    hero.setPrototype(proto);
    EXPECT_EQ(hero.get("hp"), Value(100));
    // The text carries no link to the prototype: hp comes back as a plain entry, and the hero's
    // own name wins over "default".
    Value back = unserialize(serialize(hero).value());
    EXPECT_EQ(back, Value::record({{"name", "张飞"}, {"hp", 100}}));
}

// Tables as keys: their entries stand in no set order (the tables' addresses), so a text written
// twice may differ while the values it reads as are the same; equality matches such keys by their
// contents, in any order, and still tells a real difference.
TEST(Serialize, TablesAsKeysCompareByContentsInAnyOrder) {
    const std::string found = R"({[{{{{}}}}]={},[{{{{}}}}]={["f"]=false}})"; // a longer fuzz run's input
    const Value read = unserialize(found);
    ASSERT_TRUE(read.isTable());
    // The two keys have equal contents but are separate tables, and lookup goes by the table
    // itself, so both entries stay.
    ASSERT_EQ(read.size(), 2u);
    const Value again = unserialize(serialize(read).value());
    EXPECT_EQ(again, read);
    EXPECT_EQ(unserialize(serialize(again).value()), again);

    // Each call builds a new table with the same contents, so the keys k1 to k4 differ as tables
    // and match only by contents.
    auto key = [] { return Value::list({Value::list({Value::list({})})}); };
    struct Case {
        const char* what;
        Value a, b;
        bool same;
    };
    const Value k1 = key(), k2 = key(), k3 = key(), k4 = key();
    const Case cases[] = {
        {"the same entries, keys made apart", Value::record({{k1, 1}, {k2, Value::record({{"f", false}})}}),
         Value::record({{k3, Value::record({{"f", false}})}, {k4, 1}}), true},
        {"one value differs", Value::record({{k1, 1}, {k2, 2}}), Value::record({{k3, 1}, {k4, 3}}), false},
        {"a key's contents differ", Value::record({{k1, 1}}), Value::record({{Value::list({2}), 1}}), false},
        {"table keys and plain keys together", Value::record({{"a", 1}, {k1, 2}, {3, k2}}),
         Value::record({{3, k3}, {k4, 2}, {"a", 1}}), true},
        {"a plain key against a table key", Value::record({{"a", 1}, {k1, 2}}), Value::record({{k3, 2}, {k4, 1}}),
         false},
        {"the same key twice against two different ones", Value::record({{k1, 1}, {k2, 1}}),
         Value::record({{k3, 1}, {Value::list({5}), 1}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.same);
        // Compared both ways because a one-sided search could miss a difference. In the last case
        // k1 and k2 both match k3, so a search from a that let k3 serve twice would find
        // everything, while {5} in b has no partner.
        EXPECT_EQ(c.b == c.a, c.same);
    }
}
