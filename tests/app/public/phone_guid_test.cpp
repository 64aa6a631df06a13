// The device identifier: random per installation, kept in the writable folder.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/public/PhoneGuid.h"
#include "engine/base/Log.h"
#include "engine/net/PhoneGuid.h"
#include "support/EngineFixture.h"

namespace {

// Treats each subfolder of the temporary directory as one installation: useFolder makes it the
// writable folder, the app then hands out an identifier, and kept reads the file back from disk so
// that the stored text can be compared with the returned one.
class PhoneGuid : public testsupport::EngineTest {
protected:
    void useFolder(const std::string& name) {
        engine::FileUtils::getInstance()->setWritablePath(tmp.path() + "/" + name);
    }
    std::string kept(const std::string& folder) {
        std::ifstream in(tmp.path() + "/" + folder + "/" + app::kPhoneGuidFile);
        std::string text;
        std::getline(in, text);
        return text;
    }
};

// The third group must start with 4 and the fourth with 8, 9, A or B, the marks of a random
// version 4 UUID; braces and upper case are required too.
const std::regex kForm("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");

} // namespace

TEST_F(PhoneGuid, MadeOncePerInstallationAndKeptAcrossRuns) {
    useFolder("one");
    const std::string first = app::PHONE_GUID();
    EXPECT_TRUE(std::regex_match(first, kForm)) << first;
    EXPECT_EQ(kept("one"), first);
    EXPECT_EQ(app::PHONE_GUID(), first);
    EXPECT_EQ(engine::PHONE_GUID(), first) << "the native module sends the same one";

    useFolder("two"); // another installation
    const std::string second = app::PHONE_GUID();
    EXPECT_TRUE(std::regex_match(second, kForm));
    EXPECT_NE(second, first);

    // The first value has to return although another was handed out in between, so the folder
    // decides the answer and not the last value used in the process.
    useFolder("one"); // the first installation started again
    EXPECT_EQ(app::PHONE_GUID(), first);
}

TEST_F(PhoneGuid, ADamagedFileIsReplacedWithANewIdentifier) {
    std::filesystem::create_directories(tmp.path() + "/bad");
    // The text has the braces but not the digit groups, so it has to be rejected by its form.
    std::ofstream(tmp.path() + "/bad/" + app::kPhoneGuidFile) << "{not-a-guid}";
    useFolder("bad");
    engine::LogCapture log(engine::LogLevel::Warn);
    const std::string guid = app::PHONE_GUID();
    EXPECT_TRUE(std::regex_match(guid, kForm)) << guid;
    EXPECT_EQ(kept("bad"), guid);
    EXPECT_EQ(log.count("damaged"), 1u);
}
