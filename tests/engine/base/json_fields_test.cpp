// The field reader's parse: the quick path must build exactly the value the general parser
// builds (kinds of number included), hand everything it does not handle to it, and say where a
// broken text breaks.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonFields.h"

namespace {

using engine::jsonfile::Json;

// The value with the kind of every number spelt out, so 5, 5u and 5.0 differ.
std::string shape(const Json& v) {
    switch (v.type()) {
    case Json::value_t::object: {
        std::string out = "{";
        for (auto it = v.begin(); it != v.end(); ++it)
            out += Json(it.key()).dump() + ":" + shape(*it) + ",";
        return out + "}";
    }
    case Json::value_t::array: {
        std::string out = "[";
        for (const Json& e : v)
            out += shape(e) + ",";
        return out + "]";
    }
    case Json::value_t::number_integer:
        return "i" + v.dump();
    case Json::value_t::number_unsigned:
        return "u" + v.dump();
    case Json::value_t::number_float:
        return "f" + v.dump();
    default:
        return v.dump();
    }
}

TEST(JsonFieldsParse, BuildsWhatTheGeneralParserBuildsAndRefusesWhatItRefuses) {
    const std::string cases[] = {
        // well formed
        R"({"id": 1, "name": "关羽", "hit": 0.95, "neg": -3, "list": [1, -2, 3.5, "x", true, false, null]})",
        R"([{"a": {"b": {"c": []}}}, {}, []])",
        R"( "top" )",
        "18446744073709551615",                        // the largest unsigned
        "18446744073709551616",                        // one more: a double
        "-9223372036854775808",                        // the smallest signed
        "-9223372036854775809",                        // one less: a double
        "-0",                                          // a signed zero
        "1e3",                                         // a whole number written as a double stays a double
        "0.1e-2",                                      //
        R"({"k": 1, "k": 2})",                         // the last of two equal keys
        R"("tab\tquote\"slash\/back\\")",              // simple escapes
        R"("\u5173\u7fbd \ud83d\ude00")",              // escaped code points, a surrogate pair
        "\xEF\xBB\xBF{\"bom\": 1}",                    // a byte-order mark
        std::string(300, '[') + std::string(300, ']'), // deeper than the quick path goes
        // broken
        "",
        "{",
        R"({"a" 1})",
        R"({"a": 1,})",
        "[1 2]",
        "01",
        "1.",
        "-",
        "1e",
        "+1",
        "tru",
        "nul",
        R"("\x")",
        "\"a\x01\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xE4\xBD\"",
        "1e999",
        R"({"a": 1} x)",
        "\"unterminated",
        R"({1: 2})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        std::string error;
        auto ours = engine::jsonfile::parse(text, error);
        Json general = Json::parse(text.begin(), text.end(), nullptr, false);
        ASSERT_EQ(ours.has_value(), !general.is_discarded()) << error;
        if (ours) {
            EXPECT_EQ(shape(*ours), shape(general));
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_EQ(error.rfind("byte ", 0), 0u) << error;
        }
    }
}

TEST(JsonFieldsParse, NamesTheByteLineAndColumnOfABreak) {
    std::string error;
    EXPECT_FALSE(engine::jsonfile::parse("{\"a\": 1,\n \"b\": }", error));
    EXPECT_NE(error.find("byte 15 (line 2, column 7): "), std::string::npos) << error;
    EXPECT_FALSE(engine::jsonfile::parse("", error));
    EXPECT_EQ(error.rfind("byte 0 (line 1, column 1): ", 0), 0u) << error;
}

// Each read names the place of the first problem, and a later problem does not replace it.
TEST(JsonFieldsRead, KeepsTheFirstProblemWithItsPlace) {
    std::string error;
    auto doc = engine::jsonfile::parse(
        R"({"n": 5000000000, "big": 18446744073709551615, "f": 2.0, "half": 2.5, "s": "", "l": [1, "x"]})", error);
    ASSERT_TRUE(doc);
    struct Case {
        const char* what;
        bool (*read)(const engine::jsonfile::Fields&);
        const char* problem; // empty: the read succeeds
    };
    const Case cases[] = {
        {"an int out of range",
         [](const engine::jsonfile::Fields& f) {
             int v = 0;
             return f.integer("n", v, INT32_MIN, INT32_MAX);
         },
         "top.n: out of range [-2147483648, 2147483647]"},
        {"a 64-bit one in range",
         [](const engine::jsonfile::Fields& f) {
             int64_t v = 0;
             return f.integer("n", v, 0, INT64_MAX) && v == 5000000000;
         },
         ""},
        {"the largest unsigned against a signed range",
         [](const engine::jsonfile::Fields& f) {
             int64_t v = 0;
             return f.integer("big", v, INT64_MIN, INT64_MAX);
         },
         "top.big: out of range"},
        {"a whole double",
         [](const engine::jsonfile::Fields& f) {
             int v = 0;
             return f.integer("f", v, 0, 10) && v == 2;
         },
         ""},
        {"a fraction",
         [](const engine::jsonfile::Fields& f) {
             int v = 0;
             return f.integer("half", v, 0, 10);
         },
         "top.half: expected a whole number"},
        {"an empty text where one is needed",
         [](const engine::jsonfile::Fields& f) {
             std::string v;
             return f.string("s", v, true, true);
         },
         "top.s: must not be empty"},
        {"a list with a text among numbers",
         [](const engine::jsonfile::Fields& f) {
             std::vector<int> v;
             return f.integers("l", v, 0, 10);
         },
         "top.l: expected only whole numbers, holds a string"},
        {"a missing member",
         [](const engine::jsonfile::Fields& f) {
             bool v = false;
             return f.boolean("gone", v, true);
         },
         "top.gone: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::jsonfile::Place top{nullptr, "top"};
        engine::jsonfile::Problem problem;
        engine::jsonfile::Fields f(*doc, top, problem);
        bool read = c.read(f);
        EXPECT_EQ(read, std::string(c.problem).empty());
        EXPECT_EQ(problem.text().rfind(c.problem, 0), 0u) << problem.text();
        if (!read) {
            f.fail("later", "a second problem");
            EXPECT_EQ(problem.text().find("later"), std::string::npos) << "the first problem stays";
        }
    }
}

} // namespace
