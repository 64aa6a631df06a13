#include <gtest/gtest.h>

#include <string>

#include "app/config/ClientConstants.h"
#include "support/EngineFixture.h"

// The text the client builds in code names DEFAULT_FONT; the build copies a CJK font there.
TEST(DefaultFont, IsShippedUnderItsNameAsAFontFile) {
    app::resetProcess();
    const std::string path = engine::FileUtils::getInstance()->getResourceRoot() + "res/" + app::DEFAULT_FONT;
    auto bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    app::resetProcess();
    ASSERT_TRUE(bytes.has_value()) << path;
    ASSERT_GT(bytes->size(), 1000000u); // a CJK font, not a stub
    const std::string head = bytes->substr(0, 4);
    EXPECT_TRUE(head == "ttcf" || head == std::string("\0\1\0\0", 4) || head == "OTTO") << path;
}
