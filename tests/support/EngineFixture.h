#pragma once
// A clean engine for each test: a fresh Director on the manual clock at time 0, a temporary
// writable folder, and the search paths emptied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(tmp.path() + "/writable");
        engine::Director::getInstance()->setDeviceEpoch(1'700'000'000);
    }
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
    engine::Director* director() { return engine::Director::getInstance(); }
    TempDir tmp;
};

// The shipped layouts found as start-up leaves the search paths ("res/"), the layout cache
// dropped after each test.
class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"res/"});
    }
    void TearDown() override {
        engine::LayoutLoader::destroyInstance();
        EngineTest::TearDown();
    }
};

} // namespace testsupport
