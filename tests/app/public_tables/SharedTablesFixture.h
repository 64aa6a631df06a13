#pragma once
// Fixtures for the shared tables: the shipped copies loaded once for a suite of look-ups, and a
// clean engine with a fake update folder for the tests that replace files.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/public/TableFile.h"
#include "app/public/init.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

namespace tabletest {

class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        app::resetProcess();
        app::loadSharedTables();
    }
    static void TearDownTestSuite() { app::resetProcess(); }
};

// A writable folder with the update folder in front of the shipped data, as start-up sets it.
class UpdatedTables : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        updateScripts = tmp.path() + "/writable/updatefile/update_scripts/";
        engine::FileUtils::getInstance()->createDirectory(updateScripts + "public");
        engine::FileUtils::getInstance()->setSearchPaths({updateScripts, "src/"});
    }
    static nlohmann::json shipped(const std::string& table) {
        std::ifstream in(app::tables::shippedTablePath(table));
        return nlohmann::json::parse(in);
    }
    std::string replace(const std::string& table, const std::string& text) {
        std::string path = updateScripts + app::tables::tableSearchName(table);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string updateScripts;
};

} // namespace tabletest
