#pragma once
// A fresh process for each test (the one process reset, before and after): a fresh Director on
// the manual clock at time 0, a temporary writable folder, and the search paths emptied.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/ProcessReset.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace testsupport {

class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path() / "client-test-XXXXXX";
        std::string pattern = base.string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetProcess();
        engine::FileUtils::getInstance()->setWritablePath(tmp.path() + "/writable");
        engine::Director::getInstance()->setDeviceEpoch(1'700'000'000);
    }
    void TearDown() override { app::resetProcess(); }
    // A fresh process again, set up by this fixture: for a test that starts the client twice.
    void restartProcess() {
        app::resetProcess();
        SetUp();
    }
    engine::Director* director() { return engine::Director::getInstance(); }
    // Runs frames of the manual clock until `done` holds or `timeout` of wall time passes (a
    // server thread answers in wall time). The time-out only decides how long a failing test
    // waits, so it is generous: sanitizer builds on a loaded machine are slow.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (done())
                return true;
            director()->advance(1.0 / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    TempDir tmp;
};

// The shipped layouts found as start-up leaves the search paths ("res/").
class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"res/"});
    }
};

} // namespace testsupport
