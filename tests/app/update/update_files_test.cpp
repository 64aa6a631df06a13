// The update server's files as data, the order of version names and the decision of the check.
#include <gtest/gtest.h>

#include "app/ProcessReset.h"
#include "app/commonLib/serialize.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/UpdateFiles.h"
#include "app/update/UpdateSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

using namespace app;

namespace {
// Swaps only the first match of `from`, so a caller must pick text whose first occurrence is the
// one it means. If `from` is not found the test fails and the text comes back unchanged, which
// keeps a case from passing quietly on an unaltered sample after someone edits the constants
// below.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A good file that the cases below spoil one spot at a time through with(). Its spacing and
// spelling are matched literally, so reformatting it breaks those cases.
const std::string kServerInfo =
    R"({[1] = {LS_IP = "127.0.0.1", LS_PORT = 7701,
               GAME_SERVER_LIST = {{name = "一区", IP = "127.0.0.1", Port = 7702, state = 4, id = 10000}}},
        [2] = {LS_IP = "10.0.0.1", LS_PORT = 7711, GAME_SERVER_LIST = {}},
        GameDescribe = {{{color = {255, 255, 255}, size = 24, str = "公告"}}},
        PAY_URL_360 = "http://p/360", PAY_URL_UC = "http://p/uc"})";
// Two chained steps, 0.0.6 to 0.0.7 (100 bytes) and 0.0.7 to 0.0.8 (200 bytes). The size totals
// expected below are sums of these.
const std::string kVersion =
    R"({version = "1.0.0", isMaintenance = false, install_apk_url = "http://a/tovek.apk",
        steps = {{from = "0.0.6", to = "0.0.7", url = "http://a/l7", size = 100},
                 {from = "0.0.7", to = "0.0.8", url = "http://a/l8", size = 200}}})";
const std::string kList =
    R"({version = "0.0.7", res_download_url = "http://a/p.zip", Replay_require = true, restartApp = 2,
        resConfig = {"update_res/a.png"}, RELOAD_RES = {{plist = "x.plist", image = "x.png"}}})";
} // namespace

// The parts between dots count as numbers only if both names consist of digit parts. 0.0.9 is then
// below 0.0.10, yet 0.0.9a is above 0.0.10a, because as text '9' follows '1'.
TEST(UpdateFiles, VersionNamesOfDigitsCompareAsNumbersOthersAsText) {
    struct Case {
        const char *a, *b;
        int order;
    };
    // Edge cases among these: a name that is a prefix of the other comes first (1.0 before 1.0.0),
    // leading zeros do not count (010 equals 10), and the twenty-digit parts exceed a 64-bit
    // integer, so the comparison cannot rest on a plain conversion. "1..0" has an empty part and
    // is compared as text, where '.' sorts before '0'.
    for (Case c : {Case{"0.0.9", "0.0.10", -1}, Case{"1.0.0", "1.1", -1}, Case{"0.10", "0.9", 1},
                   Case{"1.0", "1.0.0", -1}, Case{"0.0.7", "0.0.7", 0}, Case{"010.1", "10.1", 0},
                   Case{"99999999999999999999.1", "99999999999999999998.2", 1}, Case{"1.0.0b", "1.0.0a", 1},
                   Case{"0.0.9a", "0.0.10a", 1}, Case{"1..0", "1.0", -1}, Case{"", "0.0.6", -1}}) {
        EXPECT_EQ(compareVersionNames(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, and equal names must give 0 both ways. The
        // results are exactly -1, 0 or 1, not just any negative or positive number.
        EXPECT_EQ(compareVersionNames(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

// Sizes are in units of 1048576 bytes, rounded up to a tenth, with no decimal when the tenth is
// zero. 1572864 bytes are exactly 1.5, while 1.51 units become 1.6.
TEST(UpdateFiles, SizeTextAndPackageName) {
    EXPECT_EQ(formatDownloadSize(0), "0M");
    EXPECT_EQ(formatDownloadSize(1), "0.1M"); // never 0 while something is to download
    EXPECT_EQ(formatDownloadSize(1572864), "1.5M");
    EXPECT_EQ(formatDownloadSize(2 * 1048576), "2M");
    EXPECT_EQ(formatDownloadSize(1.51 * 1048576), "1.6M");
    EXPECT_EQ(packageFileName("0.3.3"), "updatefile_0_3_3.zip");
    // The slash is replaced along with dots and dashes, so a version name yields a single file
    // name and not a path into another folder.
    EXPECT_EQ(packageFileName("v1-2/b"), "updatefile_v1_2_b.zip");
}

TEST(UpdateFiles, StepsGiveTheNextVersionAndTheSizeStillToDownload) {
    VersionInfo v = *readVersionInfo(kVersion, "test");
    ASSERT_EQ(v.steps.size(), 2u);
    EXPECT_EQ(v.nextStep("0.0.6")->to, "0.0.7");
    EXPECT_EQ(v.nextStep("0.0.6")->url, "http://a/l7");
    // No step starts at 0.0.8, the end of the chain, and the answer is a null pointer, which
    // callers have to check before reading the step.
    EXPECT_EQ(v.nextStep("0.0.8"), nullptr);
    // The sum follows the chain from the given version: 100 + 200 from 0.0.6, then 200 alone from
    // 0.0.7. A version that no step starts from, such as 0.0.5, gives 0 and not an error.
    EXPECT_EQ(v.remainingBytes("0.0.6"), 300);
    EXPECT_EQ(v.remainingBytes("0.0.7"), 200);
    EXPECT_EQ(v.remainingBytes("0.0.5"), 0);
    // The added step closes a loop from 0.0.8 to 0.0.6. Each step is counted once, 100 + 200 +
    // 1000 = 1300, and the walk stops on returning to its start.
    v.steps.push_back({"0.0.8", "0.0.6", "http://a/back", 1000}); // a chain that comes back ends
    EXPECT_EQ(v.remainingBytes("0.0.6"), 1300);
}

TEST(UpdateFiles, GoodFilesReadWithEveryName) {
    auto info = readServerInfoFile(kServerInfo, "test");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->table.get(2).get("LS_PORT").asNumber(), 7711);
    // Renaming the key removes the notice from the file, which is still accepted: the notice is
    // optional, unlike the payment addresses.
    EXPECT_TRUE(readServerInfoFile(with(kServerInfo, "GameDescribe", "Unused"), "no notice"));

    auto list = readUpdateList(kList, "test");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->version, "0.0.7");
    EXPECT_EQ(list->res_download_url, "http://a/p.zip");
    EXPECT_TRUE(list->Replay_require);
    EXPECT_EQ(list->restartApp, 2);
    EXPECT_EQ(list->resConfig, std::vector<std::string>{"update_res/a.png"});
    ASSERT_EQ(list->RELOAD_RES.size(), 1u);
    EXPECT_EQ(list->RELOAD_RES[0].image, "x.png");
    // Only the version and the package address are required here. An absent reload flag reads as
    // false and an absent restart level as 0.
    auto plain = readUpdateList(R"({version = "0.0.8", res_download_url = "http://a/p8.zip"})", "flags absent");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Replay_require);
    EXPECT_EQ(plain->restartApp, 0);

    // The writer's output must be readable by the reader, since the version is stored in that form
    // and not as bare text.
    EXPECT_EQ(readResourceVersion(writeResourceVersion("0.0.10"), "test"), "0.0.10");
}

// The reader accepts a malformed notice and hands it on as it stands. A bad notice therefore
// cannot block the server list that comes in the same file.
TEST(UpdateFiles, TheNoticeIsLeftToTheBoardWhateverItHolds) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    };
    // Each replacement keeps quotes and braces balanced, so the text still parses and only the
    // shape of the notice is wrong.
    for (const Case& c : {
             Case{"a run of size 300", "size = 24", "size = 300"},
             Case{"a run without a colour", "color = {255, 255, 255}, ", ""},
             Case{"a run without a text", "str = ", "txt = "},
             Case{"a colour of two parts", "{255, 255, 255}", "{255, 255}"},
             Case{"a paragraph that is a text", "{{{color", "{\"段\", {{color"},
             Case{"a notice that is a text", "GameDescribe = {{{color = {255, 255, 255}, size = 24, str = \"公告\"}}}",
                  "GameDescribe = \"公告\""},
         }) {
        const std::string text = with(kServerInfo, c.from, c.to);
        auto info = readServerInfoFile(text, c.what);
        ASSERT_TRUE(info) << c.what;
        // Comparing with a plain parse of the same text shows that the reader neither repairs nor
        // drops any of the notice.
        EXPECT_EQ(info->table.get("GameDescribe"), unserialize(text).get("GameDescribe")) << c.what;
        EXPECT_EQ(info->table.get(1).get("LS_PORT").asNumber(), 7701) << c.what;
    }
}

// One wrong or absent entry makes the whole read return nothing, so a caller never gets a
// half-filled result. Types are not converted: a quoted port, or 1 in place of a flag, is refused.
TEST(UpdateFiles, AFileLackingANameOrOfTheWrongFormIsRefusedWhole) {
    engine::LogCapture quiet(engine::LogLevel::Error);
    auto serverInfo = [](const std::string& t) { return readServerInfoFile(t, "s").has_value(); };
    auto version = [](const std::string& t) { return readVersionInfo(t, "v").has_value(); };
    auto list = [](const std::string& t) { return readUpdateList(t, "l").has_value(); };
    // The reads run while this list is being built; each entry holds only whether its read
    // succeeded. The steps case moves the old list under another key to keep the braces balanced,
    // so the refusal comes from the type of `steps` and not from a syntax error.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"empty", serverInfo("")},
        {"not a value", serverInfo("GAME_SERVER_LIST = {}")},
        {"no internet list", serverInfo(with(kServerInfo, "[2] =", "[3] ="))},
        {"state out of range", serverInfo(with(kServerInfo, "state = 4", "state = 5"))},
        {"port not a number", serverInfo(with(kServerInfo, "LS_PORT = 7701", "LS_PORT = \"7701\""))},
        {"server without id", serverInfo(with(kServerInfo, ", id = 10000", ""))},
        {"no payment address", serverInfo(with(kServerInfo, "PAY_URL_UC", "PAY_URL"))},
        {"version empty", version("")},
        {"no version name", version(with(kVersion, "version =", "name ="))},
        {"maintenance not a flag", version(with(kVersion, "isMaintenance = false", "isMaintenance = 1"))},
        {"no app address", version(with(kVersion, "install_apk_url", "apk"))},
        {"steps not a list", version(with(kVersion, "steps = {", "steps = \"x\", other = {"))},
        {"step without address", version(with(kVersion, "url = \"http://a/l7\", ", ""))},
        {"size negative", version(with(kVersion, "size = 100", "size = -100"))},
        {"list without package", list(with(kList, "res_download_url", "url"))},
        {"restart level a text", list(with(kList, "restartApp = 2", "restartApp = \"2\""))},
        {"sheet without image", list(with(kList, ", image = \"x.png\"", ""))},
        {"reload flag a number", list(with(kList, "Replay_require = true", "Replay_require = 1"))},
        {"resource version a bare text", readResourceVersion("\"0.0.7\"", "r").has_value()},
    };
    for (const auto& [what, read] : cases)
        EXPECT_FALSE(read) << what;
}

namespace {
struct Decision {
    const char* name;
    std::string appVersion; // the version file's newest app
    bool maintenance;
    // 0 leaves the update settings untouched; any other value is set before the decision.
    int clientType;
    std::string current; // the resource version in force
    std::string stepTo;  // the step from `current`; empty: none
    int code;
    int kind; // STATE_UPDATE afterwards
};

// GoogleTest finds this through the namespace of Decision, so it has to stay beside the type.
// Without it a failing case would print the struct as raw bytes.
void PrintTo(const Decision& d, std::ostream* os) {
    *os << d.name;
}

class UpdateDecisionTest : public ::testing::TestWithParam<Decision> {
protected:
    // The version in force and the update settings are global to the process, so one case's values
    // would otherwise carry over into the next.
    void TearDown() override { app::resetProcess(); }
};
} // namespace

// Maintenance is looked at first, then the app version, then the step from the current resource
// version. A newer app thus gives 3 even when a resource step is also available, and a client type
// of 1 passes maintenance and gets 2 for the same step.
TEST_P(UpdateDecisionTest, FirstRuleThatAppliesGivesTheCode) {
    const Decision& d = GetParam();
    ManageResUpdateTable table;
    VersionInfo v;
    v.version = d.appVersion;
    v.isMaintenance = d.maintenance;
    if (!d.stepTo.empty())
        v.steps.push_back({d.current, d.stepTo, "http://a/list", 1});
    table.NewVersionInfo = v;
    GAME_CURRENT_VERSION_INFO_NAME() = d.current;
    if (d.clientType) {
        UpdateSettings s;
        s.ClientType = d.clientType;
        setUpdateSettings(s);
    }
    table.ExecuteUpDateVersionLogic();
    EXPECT_EQ(table.HandleType(), d.code);
    EXPECT_EQ(table.RESULT_HANDLE_TYPE, d.code);
    EXPECT_EQ(table.STATE_UPDATE, d.kind);
    // The platform is switched after the decision. HandleType() works out its answer at each call,
    // so a stored app update is now reported with the Windows code without deciding again.
    engine::HostBridge::setBackend(std::make_shared<engine::RecordingHost>("windows"));
    if (d.code == RESULT_UPDATE_APP) {
        EXPECT_EQ(table.HandleType(), RESULT_UPDATE_APP_WINDOWS);
    }
}

// The last two numbers are the code and STATE_UPDATE. A step from 0.0.7 to 0.0.6 is ignored and
// gives 1, while 0.0.9 to 0.0.10 gives 2, which a comparison as text would take for a step
// backwards.
INSTANTIATE_TEST_SUITE_P(
    Rules, UpdateDecisionTest,
    ::testing::Values(Decision{"MaintenanceWhateverTheVersions", "2.0", true, 0, "0.0.6", "0.0.7", 6, 0},
                      Decision{"MaintenanceLetsOtherClientsThrough", "1.0.0", true, 1, "0.0.6", "0.0.7", 2, 1},
                      Decision{"NewerApp", "1.1", false, 0, "0.0.6", "0.0.7", 3, 2},
                      Decision{"OlderAppOnTheServer", "0.9", false, 0, "0.0.6", "0.0.7", 1, 0},
                      Decision{"NoStepFromHere", "1.0.0", false, 0, "0.0.6", "", 1, 0},
                      Decision{"OnePackage", "1.0.0", false, 0, "0.0.6", "0.0.7", 2, 1},
                      Decision{"StepBackwards", "1.0.0", false, 0, "0.0.7", "0.0.6", 1, 0},
                      Decision{"NineToTen", "1.0.0", false, 0, "0.0.9", "0.0.10", 2, 1}),
    [](const ::testing::TestParamInfo<Decision>& info) { return std::string(info.param.name); });

TEST(UpdateChannels, EachChannelHasItsServerAndPathAndAnyOtherHasNone) {
    UpdateSettings s;
    // The position in this list is the ServerSign it belongs to. Entry 3 ends in a slash on
    // purpose: the address built from it must still have a single slash before the channel's
    // folder.
    s.baseBySign = {"http://intranet:1", "http://public:2", "http://public:2",
                    "http://public:2/",  "http://public:2", "http://second:3"};
    setUpdateSettings(s);
    const std::pair<int, const char*> rows[] = {{0, "http://intranet:1/test/"},
                                                {1, "http://public:2/test/"},
                                                {2, "http://public:2/360/"},
                                                {3, "http://public:2/uc/"},
                                                {4, "http://public:2/dl/"},
                                                {5, "http://second:3/google/"},
                                                {6, ""},
                                                {-1, ""}};
    // Signs 6 and -1 lie outside the six entries and must give an empty address, not a read past
    // the array.
    for (const auto& [sign, path] : rows) {
        ManageResUpdateTable table;
        table.ServerSign = sign;
        EXPECT_EQ(table.getWebServerUrl(1), *path ? std::string(path) + "newres.script" : "") << sign;
        EXPECT_EQ(table.getWebServerUrl(2), *path ? std::string(path) + "versionInfo.script" : "") << sign;
        // Only 1 and 2 name a file; another number gives an empty address even for a valid
        // channel.
        EXPECT_EQ(table.getWebServerUrl(3), "") << sign;
    }
    // This test has no fixture to clean up after it, so it puts the process-wide settings back
    // itself.
    resetUpdateSettings();
}
