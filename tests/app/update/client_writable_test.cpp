// The whole client given its writable folder relative to the directory it was started in: the
// folder is that directory's, resolved before the update check's first download, so the file the
// check downloads is read back from where it was written and the check goes on to its decision.
#include <atomic>
#include <chrono>
#include <thread>

#include "UpdateFixture.h"
#include "app/client/ClientMain.h"

namespace {

namespace fs = std::filesystem;

class ClientWritable : public testsupport::UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        engine::Director::destroyInstance(); // the client makes its own
        home = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(home);
        UpdateTest::TearDown();
    }
    fs::path home;
};

} // namespace

TEST_F(ClientWritable, ARelativeFolderIsTheStartingDirectorysBeforeTheFirstDownload) {
    build(updatescenario::Scenario{}); // a current channel: nothing to apply
    const fs::path start = fs::path(tmp.path()) / "start";
    fs::create_directories(start / "here");
    fs::current_path(start / "here");

    engine::LogCapture log(engine::LogLevel::Info);
    std::atomic<bool> stop{false}, ended{false};
    // The run ends once the check has decided or failed, or after a minute.
    std::thread watch([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ended && std::chrono::steady_clock::now() < end && log.count("decision ") == 0 &&
               log.count(" failed: ") == 0 && log.count(" refused: ") == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stop = true;
    });
    const int status = app::clientMain(
        {"--headless", "--writable", "../w", "--update-base", server->baseUrl(), "--log-level", "info"}, stop);
    ended = true;
    watch.join();

    EXPECT_EQ(status, 0);
    for (const engine::LogCapture::Line& line : log.lines())
        EXPECT_FALSE(line.tag == "update" && line.level <= engine::LogLevel::Warn) << line.text;
    EXPECT_EQ(log.count("newest app 1.0.0"), 1u) << "the version file came after the server list";
    EXPECT_EQ(log.count("decision "), 1u);
    // The server list the check downloaded first, kept in the update folder of start/w.
    EXPECT_TRUE(fs::is_regular_file(start / "w" / "updatefile" / "gameUpdateInfo.script"));
    size_t folderLines = 0;
    for (const engine::LogCapture::Line& line : log.lines())
        if (line.tag == "client" && line.text.starts_with("writable folder ")) {
            ++folderLines;
            const fs::path said = line.text.substr(16);
            EXPECT_TRUE(said.is_absolute()) << line.text;
            std::error_code ec;
            EXPECT_TRUE(fs::equivalent(said, start / "w", ec)) << line.text;
        }
    EXPECT_EQ(folderLines, 1u);
}
