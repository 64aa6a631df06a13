// Where updates live: the folders per platform, the search order that lets downloads shadow what
// ships, the unpacked package moved in whole or not at all, and the development update server and
// scenario folders that feed it.
#include <gtest/gtest.h>

#include <httplib.h>

#include "app/update/GameUpdateConfig.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/PackageApply.h"
#include "app/update/UpdateFiles.h"
#include "server/UpdateServer.h"
#include "support/EngineFixture.h"
#include "tools/scenario/UpdateScenario.h"

using namespace app;
namespace fs = std::filesystem;

namespace {
// Makes absent parent folders first, as opening the stream would not. The stream is a temporary
// that closes at the end of the statement, so the text is on disk before the next line runs.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}
// A file that cannot be opened reads as an empty string, so an absent file shows up as a failed
// comparison and not as an exception.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

class UpdateFoldersTest : public testsupport::EngineTest {
protected:
    std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }
};
} // namespace

TEST_F(UpdateFoldersTest, TheDataFolderIsMadeOffAndroidAndIosOnly) {
    struct Case {
        const char* platform;
        bool dataFolder;
    };
    for (Case c : {Case{"android", false}, Case{"ios", false}, Case{"linux", true}, Case{"windows", true}}) {
        // Each platform starts with no folders at all. Otherwise a pbdata folder made for one
        // platform would be found again when checking another that must not have it.
        fs::remove_all(writable());
        engine::FileUtils::getInstance()->setSearchPaths({});
        SetEquipmentLogic(c.platform);
        EXPECT_EQ(EQUIPMENT_SD_RES_PATH(), c.dataFolder ? writable() + "pbdata/" : "") << c.platform;
        EXPECT_EQ(fs::is_directory(writable() + "pbdata"), c.dataFolder) << c.platform;
        for (const char* f : {"updatefile", "updatefile/update_res", "updatefile/update_scripts"})
            EXPECT_TRUE(fs::is_directory(writable() + f)) << c.platform << " " << f;
        // The app package goes into the data folder where there is one, and straight into the
        // writable folder on Android and iOS.
        EXPECT_EQ(ManageResUpdate().apkPath(), (c.dataFolder ? writable() + "pbdata/" : writable()) + "tovek.apk");
    }
    resetManageResUpdate();
}

// The downloaded scripts and images are searched before the shipped ones, but the top of the
// update folder comes after src/. That is why both.script, present in both places, is read from
// the shipped copy.
TEST_F(UpdateFoldersTest, DownloadsShadowWhatShipsAndEarlierFilesStay) {
    auto* files = engine::FileUtils::getInstance();
    const std::string root = tmp.path() + "/bundle/";
    files->setResourceRoot(root);
    write(writable() + "updatefile/update_scripts/public/t.json", "updated data");
    write(root + "src/public/t.json", "shipped data");
    write(writable() + "updatefile/update_res/ui/a.png", "updated image");
    write(root + "res/ui/a.png", "shipped image");
    write(writable() + "updatefile/only_here.script", "update folder");
    write(writable() + "updatefile/both.script", "update folder");
    write(root + "src/both.script", "shipped");
    files->setSearchPaths({});
    // src/ is registered before the update folders, so loadGameUpdateConfig() has to put the
    // downloaded scripts ahead of a path that is already in the list.
    files->addSearchPath("src/");
    loadGameUpdateConfig();

    EXPECT_EQ(files->getStringFromFile("public/t.json"), "updated data");
    EXPECT_EQ(files->getStringFromFile("ui/a.png"), "updated image");
    EXPECT_EQ(files->getStringFromFile("only_here.script"), "update folder");
    EXPECT_EQ(files->getStringFromFile("both.script"), "shipped");
    EXPECT_EQ(read(writable() + "updatefile/update_scripts/public/t.json"), "updated data"); // nothing emptied
}

TEST_F(UpdateFoldersTest, APackageThatWouldReplaceAFolderLeavesTheUpdateFolderAsItWas) {
    const fs::path staging = tmp.path() + "/staging", target = tmp.path() + "/target";
    write(target / "version.script", "old version");
    write(target / "update_res/a.txt", "old a");
    write(target / "update_res/b/inside.txt", "a folder");
    write(staging / "update_res/a.txt", "new a");
    write(staging / "update_res/new/c.txt", "new c");
    // The clash: update_res/b is a folder in the target and a plain file in the package.
    write(staging / "update_res/b", "a file where a folder is");
    write(staging / "version.script", "new version");
    std::string error;
    // One clash refuses the whole package, including a.txt and the version file, which could have
    // been replaced. The error names the path in conflict.
    EXPECT_FALSE(applyUnpackedPackage(staging, target, "version.script", tmp.path() + "/backup", &error));
    EXPECT_NE(error.find("update_res/b"), std::string::npos) << error;
    EXPECT_EQ(read(target / "version.script"), "old version");
    EXPECT_EQ(read(target / "update_res/a.txt"), "old a");
    // Folders that the package would have added must not remain after a refusal, not even empty
    // ones.
    EXPECT_FALSE(fs::exists(target / "update_res/new"));

    // The second attempt uses the same staging folder with only the clash removed. It can succeed
    // only because the refused attempt left the other staged files in place.
    fs::remove(staging / "update_res/b");
    ASSERT_TRUE(applyUnpackedPackage(staging, target, "version.script", tmp.path() + "/backup", &error)) << error;
    EXPECT_EQ(read(target / "version.script"), "new version");
    EXPECT_EQ(read(target / "update_res/a.txt"), "new a");
    EXPECT_EQ(read(target / "update_res/new/c.txt"), "new c");
    // The package is merged into the target: files it does not mention stay.
    EXPECT_EQ(read(target / "update_res/b/inside.txt"), "a folder");
    EXPECT_FALSE(fs::exists(tmp.path() + "/backup"));
}

TEST_F(UpdateFoldersTest, TheUpdateServerServesFilesUnderItsRootOnly) {
    write(tmp.path() + "/root/uc/newres.script", "info");
    write(tmp.path() + "/secret.txt", "outside");
    // Port 0 lets the system pick a free port, so the client below has to ask the server for the
    // real one.
    devserver::UpdateServer server({tmp.path() + "/root", 0});
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    auto ok = client.Get("/uc/newres.script");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "info");
    // A folder and the paths leading above the root get the same 404 as a file that does not
    // exist. secret.txt lies one level above the root, so from /uc/ it takes two steps up, written
    // here in percent-encoded form.
    for (const char* path : {"/uc/missing.script", "/uc/", "/../secret.txt", "/uc/%2e%2e/%2e%2e/secret.txt"}) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
    // Requests are counted per path, so the four refused ones do not add to this number.
    EXPECT_EQ(server.requests("/uc/newres.script"), 1u);
}

TEST_F(UpdateFoldersTest, AFolderOfDataChangesBecomesASignedChannel) {
    const fs::path in = tmp.path() + "/changes";
    write(in / "0.0.10/update_scripts/public/t.json", "ten");
    write(in / "0.0.9/update_scripts/public/t.json", "nine");
    write(in / "0.0.9/version.script", "{version = \"wrong\"}"); // the tool writes its own
    // With no scenario.json in the folder, the packages are taken from the subfolders, each named
    // after its version.
    auto scenario = updatescenario::readScenarioFolder(in.string(), nullptr);
    ASSERT_TRUE(scenario);
    ASSERT_EQ(scenario->packages.size(), 2u);
    EXPECT_EQ(scenario->packages[0].version, "0.0.9"); // in version order, not in name order
    EXPECT_EQ(scenario->packages[1].version, "0.0.10");

    // Once scenario.json exists, its package list decides. The 0.0.9 folder is still there but is
    // left out because it is not listed.
    write(in / "scenario.json", R"({"first": "0.0.8", "app_version": "1.0.1",
        "packages": [{"version": "0.0.10", "restartApp": 2}]})");
    scenario = updatescenario::readScenarioFolder(in.string(), nullptr);
    ASSERT_TRUE(scenario);
    ASSERT_EQ(scenario->packages.size(), 1u);
    EXPECT_EQ(scenario->packages[0].restartApp, 2);

    const auto pair = engine::makeKeyPair();
    const std::string out = tmp.path() + "/out";
    std::string error;
    // The base address is only written into the files and nothing connects to it, so it need not
    // belong to a running server.
    ASSERT_TRUE(updatescenario::writeScenario(*scenario, out, "http://127.0.0.1:1", pair.seed, &error)) << error;
    const std::string key = engine::toHex(pair.publicKey);
    // Each file is checked against the public half of the key pair that signed it, the archive as
    // well as the scripts.
    for (const char* f : {"newres.script", "versionInfo.script", "0.0.10/updatelist.script", "0.0.10/package.zip"})
        EXPECT_EQ(engine::verifyFileSignature(out + "/uc/" + f, key), engine::SignatureCheck::Valid) << f;
    auto version = readVersionInfo(read(out + "/uc/versionInfo.script"), "tool");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->version, "1.0.1");
    // The single step runs from "first" directly to the only listed package, 0.0.8 to 0.0.10.
    ASSERT_EQ(version->steps.size(), 1u);
    EXPECT_EQ(version->steps[0].from, "0.0.8");
    EXPECT_EQ(version->steps[0].url, "http://127.0.0.1:1/uc/0.0.10/updatelist.script");
    auto list = readUpdateList(read(out + "/uc/0.0.10/updatelist.script"), "tool");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->restartApp, 2);
    // The input folder holds nothing about game servers, so the tool has to supply a server list
    // that the client's own reader accepts.
    EXPECT_TRUE(readServerInfoFile(read(out + "/uc/newres.script"), "tool"));
}
