// The update check from start-up to its end, scenario by scenario, against the development update
// server: what the check reports, the prompt left on the screen, the resource version afterwards,
// the update folder the only place written, the temporary folder gone, and never a wait that
// stays open.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "UpdateFixture.h"
#include "app/models/Data_Login.h"
#include "app/models/ServerInfo.h"
#include "app/public/LevelUpConfig.h"
#include "app/public/PeerageCfg.h"
#include "build_paths.h"

using namespace testsupport;
using updatescenario::Package;
using updatescenario::Scenario;

namespace {

// Reads a table from the client's bundled sources, so a package carries the shipped file with one
// text changed and the rest still fits what the client loads.
std::string shipped(const std::string& relative) {
    return readFileBytes(std::string(CLIENT_BUNDLE_DIR) + "/src/" + relative);
}

// Changes the first occurrence. A text that isn't there marks the test as failed but hands the
// input back unchanged, since an ASSERT can't be used in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

Package package(std::string version, updatescenario::Files files) {
    Package p;
    p.version = std::move(version);
    p.files = std::move(files);
    return p;
}

// Three packages, each replacing one data table.
Scenario threePackages() {
    Scenario s;
    s.packages.push_back(package("0.0.7", {{"update_scripts/public/PeerageCfg.json",
                                            replaced(shipped("public/PeerageCfg.json"), "\"标长\"", "\"新标长\"")}}));
    s.packages.push_back(
        package("0.0.8", {{"update_scripts/config/error_describe.json",
                           replaced(shipped("config/error_describe.json"), "数据库繁忙", "数据库很忙")}}));
    // The changed entry is the one Player_GetNeedExp(1) reads: 18 shows that 0.0.9 was applied, 17
    // that the run stopped before it.
    s.packages.push_back(package(
        "0.0.9", {{"update_scripts/public/Player_BaseInfoSetup.json",
                   replaced(shipped("public/Player_BaseInfoSetup.json"), "\"NeedExp\": 17}", "\"NeedExp\": 18}")}}));
    return s;
}

bool errorTextShown(const std::string& text) {
    for (const auto& [code, t] : app::ErrorDescribe())
        if (t == text)
            return true;
    return false;
}

// Listens on a port and never accepts: a server that never answers.
struct SilentServer {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentServer() {
        // The port in a stays zero, which lets the system choose a free one; getsockname then
        // reads the chosen number back.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // listen is what makes this server silent rather than closed: the system completes the
        // connection from the backlog although nothing calls accept, so the client gets through
        // and then waits for an answer.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 8) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd); }
};

int closedPort() {
    SilentServer s; // bound, then closed again: nothing listens there
    // The number is copied out before the destructor closes the socket, so a client sent there is
    // refused instead of kept waiting.
    return s.port;
}

// Rows fill these fields by position, so a new field belongs at the end with a default; anywhere
// else it shifts the values of the existing rows.
struct Row {
    const char* name;
    // A function, not a finished Scenario: the shipped tables are read when the test body calls
    // it, so a missing text is reported in that row's test and not while the table is being set
    // up.
    std::function<Scenario()> scenario;
    // Spoils the served tree or the client's settings before the client starts.
    std::function<void(UpdateTest&)> before;
    bool acceptDownload;      // "确定" on the download prompt
    // In the rows 1 leads to the login scene with the version unchanged, 2 to the download prompt,
    // and a failure adds a 0. {2, 0} is thus an accepted download that then failed.
    std::vector<int> results; // every result the check reported, in order
    std::string prompt;       // the two-button prompt left open; empty: the login scene
    std::string version;      // the resource version afterwards
    std::function<void(UpdateTest&)> check;
    // 0 leaves the step unchecked, so rows that end well need not name one.
    int failedStep = 0; // the step a failure reports: -1 after steps 1 to 3, 4 in a download
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace;
// failures then print the row's name instead of its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

void copySig(UpdateTest& t, const std::string& from, const std::string& to);

class UpdateScenarioTest : public UpdateTest, public ::testing::WithParamInterface<Row> {
public:
    // Held by the fixture so that the socket outlives the row's before function. As a local there
    // it would close on return and the client would be refused instead of kept waiting.
    std::unique_ptr<SilentServer> silent;
};

// Gives a file the signature of another one: well formed, but made for other contents. Without
// overwrite_existing the copy would throw, because the target has its own signature already.
void copySig(UpdateTest& t, const std::string& from, const std::string& to) {
    auto& s = static_cast<UpdateScenarioTest&>(t);
    fs::copy_file(s.channel() + from + ".sig", s.channel() + to + ".sig", fs::copy_options::overwrite_existing);
}

UpdateScenarioTest& as(UpdateTest& t) {
    return static_cast<UpdateScenarioTest&>(t);
}

const Row kRows[] = {
    {"Current",
     [] {
         Scenario s;
         s.lsPort = 7777;
         s.servers = {{"测试服", "127.0.0.2", 7788, 1, 42}};
         return s;
     },
     nullptr,
     false,
     {1},
     "",
     "0.0.6",
     [](UpdateTest& t) {
         EXPECT_TRUE(fs::exists(as(t).updateFolder() + "gameUpdateInfo.script"));
         // The login data read the kept server-info file in the loading stage.
         EXPECT_EQ(app::Data_Login().LS_PORT, 7777);
         ASSERT_EQ(app::Data_Login().ServerList.count(1), 1u);
         EXPECT_EQ(app::Data_Login().ServerList.at(1).Port, 7788);
         EXPECT_EQ(app::Data_Login().CurrentVersion, "1.0.0.0.0.6");
     }},
    {"NoticeOfAnyFormKeepsTheServerInfo",
     [] { return Scenario{}; },
     [](UpdateTest& t) {
         // The board decides what a run may hold: a size the board still draws, a run without a
         // colour and a paragraph that is a bare text reach it with the rest of the file.
         const std::string file = as(t).channel() + "newres.script";
         // The edited file is signed anew by putSigned below; under its old signature it would be
         // refused before its form mattered.
         std::string info = replaced(readFileBytes(file), "size = 24", "size = 300");
         // Both new paragraphs go in front of the existing one, which moves to place 3. The checks
         // below therefore look for the size 300 at get(3).get(1), counted from 1.
         info = replaced(info, "GameDescribe = {\n", "GameDescribe = {\n    {{size = 20, str = \"无色\"}}, \"段\",\n");
         std::string error;
         ASSERT_TRUE(updatescenario::putSigned(file, info, as(t).seed, &error)) << error;
     },
     false,
     {1},
     "",
     "0.0.6",
     [](UpdateTest& t) {
         EXPECT_TRUE(fs::exists(as(t).updateFolder() + "gameUpdateInfo.script"));
         EXPECT_EQ(app::Data_Login().LS_PORT, 7701);
         const app::Value notice = app::loadServerInfoFile().get("GameDescribe");
         ASSERT_EQ(notice.length(), 3u);
         EXPECT_EQ(notice.get(3).get(1).get("size").asNumber(), 300);
     }},
    {"ThreePackages",
     threePackages,
     nullptr,
     true,
     {2},
     "",
     "0.0.9",
     [](UpdateTest&) {
         ASSERT_NE(app::GetPeerageCfg(1), nullptr);
         EXPECT_EQ(app::GetPeerageCfg(1)->name, "新标长");
         EXPECT_TRUE(errorTextShown("数据库很忙"));
         EXPECT_EQ(app::Player_GetNeedExp(1), 18);
         EXPECT_EQ(app::Data_Login().CurrentVersion, "1.0.0.0.0.9");
     }},
    {"RestartAfterTheLoop",
     [] {
         Scenario s = threePackages();
         // With 1 the remaining packages are still applied and the restart is asked for at 0.0.9;
         // with 2, in the next row, the loop stops at 0.0.7 and asks there.
         s.packages[0].restartApp = 1;
         return s;
     },
     nullptr,
     true,
     {2},
     "updaterestartgame",
     "0.0.9",
     [](UpdateTest& t) { EXPECT_EQ(as(t).prompts->openOperate()->prompt.content, "更新完成，需要重新启动游戏!"); }},
    {"RestartAtOnce",
     [] {
         Scenario s = threePackages();
         s.packages[0].restartApp = 2;
         return s;
     },
     nullptr,
     true,
     {2},
     "updaterestartgame",
     "0.0.7",
     nullptr},
    {"ReplayRequireEndsTheLoop",
     [] {
         Scenario s = threePackages();
         // The flag on the second package ends the run at 0.0.8 without a restart prompt, and the
         // login scene follows although 0.0.9 is still waiting.
         s.packages[1].replayRequire = true;
         return s;
     },
     nullptr,
     true,
     {2},
     "",
     "0.0.8",
     [](UpdateTest&) {
         EXPECT_TRUE(errorTextShown("数据库很忙"));
         EXPECT_EQ(app::Player_GetNeedExp(1), 17);
     }},
    {"NewerAppNeeded",
     [] {
         Scenario s = threePackages();
         s.appVersion = "1.1";
         return s;
     },
     nullptr,
     false,
     {3},
     "updateApkInfo",
     "0.0.6",
     [](UpdateTest& t) {
         EXPECT_EQ(as(t).prompts->openOperate()->prompt.content, "发现新版本，请更新后进入游戏");
         EXPECT_EQ(as(t).prompts->openOperate()->prompt.buttons, std::vector<std::string>{"退出"});
     }},
    {"AppNewerThanTheServer",
     [] {
         Scenario s = threePackages();
         s.appVersion = "0.9";
         return s;
     },
     nullptr,
     false,
     {1},
     "",
     "0.0.6",
     nullptr},
    {"Maintenance",
     [] {
         Scenario s = threePackages();
         s.isMaintenance = true;
         return s;
     },
     nullptr,
     false,
     {6},
     "updaterestartgame",
     "0.0.6",
     [](UpdateTest& t) { EXPECT_EQ(as(t).prompts->openOperate()->prompt.content, "游戏正在维护中,请稍后登陆。"); }},
    {"NineToTenOrdersAsNumbers",
     [] {
         Scenario s;
         // Compared as text, 0.0.10 would come before 0.0.9, because 1 sorts before 9, and the
         // client would see no update.
         s.firstVersion = "0.0.9";
         s.packages.push_back(package("0.0.10", {{"update_res/ten.txt", "10"}}));
         return s;
     },
     [](UpdateTest& t) {
         fs::create_directories(as(t).updateFolder());
         // The version file puts the client at 0.0.9 from the start. The temporary stream closes
         // at the end of the statement, so the text is on disk before boot.
         std::ofstream(as(t).updateFolder() + "version.script") << app::writeResourceVersion("0.0.9");
     },
     true,
     {2},
     "",
     "0.0.10",
     nullptr},

    // ---- errors
    {"ServerInfoMissing",
     threePackages,
     [](UpdateTest& t) { fs::remove(as(t).channel() + "newres.script"); },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     [](UpdateTest&) { EXPECT_TRUE(app::ManageResUpdate().UpDataError); },
     -1},
    {"ConnectionRefused",
     threePackages,
     [](UpdateTest& t) { as(t).pointAt("http://127.0.0.1:" + std::to_string(closedPort())); },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     -1},
    {"ServerNeverAnswers",
     threePackages,
     [](UpdateTest& t) {
         as(t).silent = std::make_unique<SilentServer>();
         as(t).pointAt("http://127.0.0.1:" + std::to_string(as(t).silent->port));
         // The settings are copied, changed in one field and set again whole, so the address from
         // pointAt stays. The short stall limit is what ends this row's wait.
         app::UpdateSettings s = app::updateSettings();
         s.stallTimeout = std::chrono::milliseconds(300);
         app::setUpdateSettings(s);
     },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     -1},
    {"VersionFileNeverAnswers",
     threePackages,
     [](UpdateTest& t) {
         // Only this path is held: the server info still arrives, so the failure belongs to the
         // version file. The 10.0 given to pointAt is the limit the error text names.
         as(t).server->holdPath("/uc/versionInfo.script");
         as(t).pointAt(as(t).server->baseUrl(), 10.0);
     },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     [](UpdateTest&) {
         EXPECT_EQ(app::ManageResUpdate().ErrorDescribe, "no answer within 10 s");
         EXPECT_FALSE(app::ManageResUpdate().NewVersionInfo.has_value());
     },
     -1},
    {"EmptyVersionFile",
     threePackages,
     [](UpdateTest& t) { as(t).putSigned("versionInfo.script", ""); },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     -1},
    {"UnreadableVersionFile",
     threePackages,
     [](UpdateTest& t) { as(t).putSigned("versionInfo.script", "{version = \"1.0.0\", steps = "); },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     -1},
    {"VersionFileWithoutSteps",
     threePackages,
     [](UpdateTest& t) {
         as(t).putSigned("versionInfo.script", "{version = \"1.0.0\", isMaintenance = false, install_apk_url = \"\"}");
     },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     -1},
    {"BadSignatureOnServerInfo",
     threePackages,
     [](UpdateTest& t) { copySig(t, "versionInfo.script", "newres.script"); },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     [](UpdateTest& t) { EXPECT_FALSE(fs::exists(as(t).updateFolder() + "gameUpdateInfo.script")); },
     -1},
    {"BadSignatureOnVersionFile",
     threePackages,
     [](UpdateTest& t) { copySig(t, "newres.script", "versionInfo.script"); },
     false,
     {0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     -1},
    {"BadSignatureOnUpdateList",
     threePackages,
     [](UpdateTest& t) { copySig(t, "0.0.8/updatelist.script", "0.0.7/updatelist.script"); },
     true,
     {2, 0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     -1},
    {"BadSignatureOnPackage",
     threePackages,
     [](UpdateTest& t) { copySig(t, "0.0.7/package.zip", "0.0.8/package.zip"); },
     true,
     {2, 0},
     "updateErrorInfo",
     "0.0.7",
     [](UpdateTest& t) {
         EXPECT_FALSE(fs::exists(as(t).updateFolder() + "update_scripts/config/error_describe.json"));
     },
     4},
    {"MissingUpdateList",
     threePackages,
     [](UpdateTest& t) { fs::remove(as(t).channel() + "0.0.7/updatelist.script"); },
     true,
     {2, 0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     -1},
    {"PackageMissingAfterTwoGoodOnes",
     threePackages,
     [](UpdateTest& t) { fs::remove(as(t).channel() + "0.0.9/package.zip"); },
     true,
     {2, 0},
     "updateErrorInfo",
     "0.0.8",
     nullptr,
     4},
    {"CorruptPackage",
     threePackages,
     [](UpdateTest& t) { as(t).putSigned("0.0.7/package.zip", "PK\x03\x04 this is not an archive"); },
     true,
     {2, 0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     4},
    {"PackageEntryLeavesTheUpdateFolder",
     threePackages,
     [](UpdateTest& t) {
         std::string error;
         const std::string zip = as(t).channel() + "0.0.7/package.zip";
         // The good entry stands before the one that climbs out of the folder, so the check for
         // good.txt below shows that a bad entry keeps the whole package out, earlier entries
         // included.
         ASSERT_TRUE(updatescenario::writeZip(zip,
                                              {{"update_res/good.txt", "good"},
                                               {"../../evil.txt", "evil"},
                                               {"version.script", app::writeResourceVersion("0.0.7")}},
                                              &error))
             << error;
         // Signed anew, so the package gets past the signature check and is refused for its entry
         // names.
         ASSERT_TRUE(engine::signFile(zip, as(t).seed, &error)) << error;
     },
     true,
     {2, 0},
     "updateErrorInfo",
     "0.0.6",
     [](UpdateTest& t) {
         EXPECT_FALSE(fs::exists(as(t).updateFolder() + "update_res/good.txt"));
         EXPECT_FALSE(fs::exists(as(t).writable() + "evil.txt"));
         // writable() ends in a slash: the first parent_path drops just that, the second goes one
         // folder up.
         EXPECT_FALSE(fs::exists(fs::path(as(t).writable()).parent_path().parent_path() / "evil.txt"));
     },
     4},
    {"PackageBringsAnotherVersion",
     threePackages,
     [](UpdateTest& t) {
         std::string error;
         const std::string zip = as(t).channel() + "0.0.7/package.zip";
         // The archive and its signature are in order; the version.script inside names 0.0.6 where
         // the server announced 0.0.7, and that alone fails the package.
         ASSERT_TRUE(updatescenario::writeZip(zip, {{"version.script", app::writeResourceVersion("0.0.6")}}, &error));
         ASSERT_TRUE(engine::signFile(zip, as(t).seed, &error)) << error;
     },
     true,
     {2, 0},
     "updateErrorInfo",
     "0.0.6",
     nullptr,
     4},
};

} // namespace

TEST_P(UpdateScenarioTest, EndsWhereTheScenarioLeadsAndWritesOnlyTheUpdateFolder) {
    const Row& row = GetParam();
    // The order matters: build makes the served tree, before spoils it, and boot starts a client
    // that reads it.
    build(row.scenario());
    if (row.before)
        row.before(*this);
    boot();
    ASSERT_TRUE(pumpToRest()) << "stuck; results so far: " << results.size();
    if (row.acceptDownload) {
        ASSERT_EQ(openMark(), "updatePromptInfo");
        ASSERT_TRUE(prompts->press(1));
        ASSERT_TRUE(pumpToRest()) << "stuck in the download loop";
    }
    EXPECT_EQ(results, row.results);
    if (row.failedStep) {
        ASSERT_FALSE(resultSteps.empty());
        EXPECT_EQ(resultSteps.back(), row.failedStep);
    }
    EXPECT_EQ(openMark(), row.prompt);
    // Exactly one of the two holds at rest: a prompt is open or the login scene was asked for.
    EXPECT_EQ(loginAsked(), row.prompt.empty());
    EXPECT_FALSE(prompts->waitOpen(app::UPDATE_WAIT_MARK));
    EXPECT_EQ(resourceVersion(), row.version);
    EXPECT_FALSE(fs::exists(writable() + "versioncheck"));
    EXPECT_EQ(filesOutsideUpdateFolder(), outsideBefore);
    if (row.check)
        row.check(*this);
}

// GoogleTest builds the test's name from this, so row names must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, UpdateScenarioTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
