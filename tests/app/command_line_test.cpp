/*
 * Checks how parseCommandLine turns a list of arguments into options or an error. A good list
 * fills the options, a bad one leaves them empty and sets an error text, and a request for help is
 * told by a flag of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/client/CommandLine.h"

using app::parseCommandLine;

TEST(CommandLine, OptionsAndTheirErrors) {
    auto ok =
        parseCommandLine({"--headless", "--fast", "--seconds", "12.5", "--writable", "/tmp/w", "--log-level", "debug"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_TRUE(ok.options->fast);
    EXPECT_DOUBLE_EQ(ok.options->seconds, 12.5);
    EXPECT_EQ(ok.options->writable, "/tmp/w");
    // A folder or file typed relative means the one under the directory the client starts in (the
    // client reads relative names through its resource search paths, so they go absolute at once).
    auto relative = parseCommandLine({"--writable", "../w", "--deploy", "d.json"});
    ASSERT_TRUE(relative.options);
    // operator/ joins without tidying, so the ".." stays in the expected text; a parser that
    // normalised the path would fail here.
    EXPECT_EQ(relative.options->writable, (std::filesystem::current_path() / "../w").string());
    EXPECT_EQ(relative.options->deployFile, (std::filesystem::current_path() / "d.json").string());
    EXPECT_EQ(ok.options->logLevel, engine::LogLevel::Debug);

    auto none = parseCommandLine({});
    ASSERT_TRUE(none.options);
    // A negative value marks that no time was given; it cannot clash with a typed one, since "-1"
    // is refused below.
    EXPECT_LT(none.options->seconds, 0);

    // Number parsing must use up the whole word and refuse what is not a number, hence "1x" and
    // "nan". Autoplay names of 5 and 21 characters are refused, while the 9 of "zhaoyun01" pass
    // below.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--seconds"},           {"--seconds", "-1"},     {"--seconds", "abc"},
        {"--seconds", "1x"},  {"--log-level", "loud"}, {"--writable"},          {"--headless", "--window"},
        {"--seconds", "nan"}, {"--autoplay"},          {"--autoplay", "abcde"}, {"--autoplay", std::string(21, 'a')},
    };
    for (auto& args : bad) {
        auto r = parseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    auto play = parseCommandLine({"--autoplay", "zhaoyun01"});
    ASSERT_TRUE(play.options);
    EXPECT_EQ(play.options->autoplay, "zhaoyun01");
}
