// The deployment settings: the shipped file, what a replacing file must hold, the single-value
// overrides of the command line, and that a downloaded update cannot move the client elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/client/CommandLine.h"
#include "app/models/Data_Login.h"
#include "app/models/DeploySettings.h"
#include "build_paths.h"
#include "support/EngineFixture.h"

using namespace app;

namespace {

const char* kGood = R"({
  "login_server": {"host": "10.1.2.3", "port": 10002},
  "server_entry": {"name": "一区 群雄逐鹿", "IP": "10.1.2.4", "Port": 12000, "state": 4, "id": 10000},
  "update_bases": {"intranet": "http://10.0.0.1", "public": "https://up.example", "public2": "https://up2.example"},
  "ServerSign": 3,
  "channel": "uc",
  "update_public_key": "392e74f2543c9e9197295e8690661fed6602511275c0c89d72e378233e142299"
})";

class Deploy : public testsupport::EngineTest {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = tmp.file(name);
        // The stream is a temporary and closes at the end of this statement, so the text is
        // written out before the path is returned. A second call with the same name overwrites the
        // file.
        std::ofstream(path) << text;
        return path;
    }
};

} // namespace

TEST_F(Deploy, TheShippedFileDescribesTheDevelopmentDeployment) {
    const DeploySettings& s = deploySettings();
    EXPECT_EQ(s.loginHost, "127.0.0.1");
    EXPECT_EQ(s.serverEntry.IP, "127.0.0.1");
    EXPECT_EQ(s.serverEntry.name, "一区 群雄逐鹿");
    EXPECT_EQ(s.ServerSign, 3);
    EXPECT_EQ(s.channel, "uc");
    std::ifstream pub(std::string(CLIENT_TEST_FIXTURES) + "/keys/test_ed25519.key.pub");
    std::string key;
    // Extraction stops at white space, so a line end in the key file does not enter the
    // comparison.
    pub >> key;
    EXPECT_EQ(s.updatePublicKey, key) << "the test key";
    // The login data starts from it.
    EXPECT_EQ(Data_Login().LS_IP, "127.0.0.1");
    EXPECT_EQ(Data_Login().LS_PORT, s.loginPort);
    EXPECT_EQ(Data_Login().ServerList.at(1), s.serverEntry);
}

TEST_F(Deploy, AnUpdateCannotReplaceTheSettings) {
    // Puts a valid settings file into an update's directory and makes that directory a search
    // path. As its content is sound, it could not be passed over for a fault, yet the shipped host
    // must stay in force.
    const std::string updated = engine::FileUtils::getInstance()->getWritablePath() + "updatefile/update_scripts/";
    std::filesystem::create_directories(updated + "src/config");
    std::ofstream(updated + "src/config/deploy.json") << kGood;
    engine::FileUtils::getInstance()->addSearchPath(updated, true);
    EXPECT_EQ(deploySettings().loginHost, "127.0.0.1");
}

TEST_F(Deploy, AReplacingFileMustHoldEverySoundValue) {
    // The text `from` is replaced by `to`, and `reason` needs to be only a part of the message
    // returned.
    struct Case {
        const char* what;
        std::string from, to;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a port out of range", R"("port": 10002)", R"("port": 70000)", "login_server.port: out of range [1, 65535]"},
        {"a port given as a text", R"("port": 10002)", R"("port": "10002")",
         "login_server.port: expected a whole number, got a string"},
        {"an empty host", R"("host": "10.1.2.3")", R"("host": "")", "login_server.host: must not be empty"},
        {"no channel", R"("channel": "uc",)", "", "channel: missing"},
        {"a short key", "3e142299", "3e1422", "update_public_key is not 64 hex digits"},
        {"an update base that is no address", "https://up.example", "up.example", "is not an http or https"},
        {"a state outside 1..4", R"("state": 4)", R"("state": 9)", "server_entry.state: out of range [1, 4]"},
        {"not JSON", "{", "[", "not a JSON object"},
    };
    ASSERT_TRUE(loadDeploySettings(write("good.json", kGood)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kGood;
        // The first match is replaced: for "{" that is the opening brace, which turns the outer
        // object into a broken array. A `from` not found in kGood would make replace throw.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::string why;
        EXPECT_FALSE(loadDeploySettings(write("bad.json", text), &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(deploySettings().loginHost, "10.1.2.3") << "nothing changed";
    }
    std::string why;
    EXPECT_FALSE(loadDeploySettings(tmp.file("missing.json"), &why));
}

TEST_F(Deploy, TheCommandLineReplacesTheFileThenSingleValues) {
    const std::string file = write("deploy.json", kGood);
    CommandLineResult line = parseCommandLine(
        {"--deploy", file, "--login-server", "192.168.1.9:7701", "--update-base", "http://127.0.0.1:7703/upd"});
    ASSERT_TRUE(line.options.has_value()) << line.error;
    std::string why;
    ASSERT_TRUE(applyDeployOptions(line.options->deployFile, line.options->loginServer, line.options->updateBase, &why))
        << why;
    const DeploySettings& s = deploySettings();
    EXPECT_EQ(s.loginHost, "192.168.1.9");
    EXPECT_EQ(s.loginPort, 7701);
    // The override touches only the login server's host and port, so the rest of the file's values
    // remain.
    EXPECT_EQ(s.serverEntry.IP, "10.1.2.4") << "from the file";
    // One override takes the place of all three bases, for every sign from 0 to 5. Sign 6 has no
    // base and still gives an empty text.
    for (int sign = 0; sign <= 5; ++sign)
        EXPECT_EQ(s.updateBase(sign), "http://127.0.0.1:7703/upd");
    EXPECT_EQ(s.updateBase(6), "");

    // In turn: no port, no host, a port below 1, one above 65535, and digits followed by letters,
    // which a lenient number conversion would read as 12.
    for (const char* bad : {"nohost", ":7701", "host:0", "host:99999", "host:12ab"})
        EXPECT_FALSE(overrideLoginServer(bad, &why)) << bad;
    EXPECT_FALSE(overrideUpdateBase("ftp://x", &why));
    // An option without its value leaves no options at all, not a partly filled set.
    EXPECT_FALSE(parseCommandLine({"--deploy"}).options.has_value());
}

TEST_F(Deploy, WithoutOverridesEachChannelHasItsServer) {
    ASSERT_TRUE(loadDeploySettings(write("deploy.json", kGood)));
    // The sign chooses among the file's bases: 0 takes intranet, 3 takes public and 5 takes
    // public2.
    EXPECT_EQ(deploySettings().updateBase(0), "http://10.0.0.1");
    EXPECT_EQ(deploySettings().updateBase(3), "https://up.example");
    EXPECT_EQ(deploySettings().updateBase(5), "https://up2.example");
}
