#pragma once
// The player fixture with the shared tables loaded before the player root, as the loading stage
// after the update loads them (the hero manager builds its atlas from the hero templates when it
// is made). A test may put its own copy of a table in the update folder in front of the shipped
// data first, as an update package would.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "PlayerFixture.h"
#include "app/models/player/model_heroManager.h"
#include "app/public/TableFile.h"
#include "app/public/init.h"
#include "app/views/UI_Manager.h"
#include "engine/platform/FileUtils.h"
#include "support/PromptRecorders.h"

namespace playertest {

class HeroTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        testsupport::recordPrompts();
    }
    void beforeLoadingStage() override {
        const std::map<std::string, nlohmann::json> own = fixtureTables();
        if (own.empty())
            return;
        const std::string folder = tmp.path() + "/writable/updatefile/update_scripts/";
        engine::FileUtils::getInstance()->createDirectory(folder + "public");
        for (const auto& [table, rows] : own)
            std::ofstream(folder + app::tables::tableSearchName(table), std::ios::binary) << rows.dump();
        std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        paths.insert(paths.begin(), folder);
        engine::FileUtils::getInstance()->setSearchPaths(paths);
    }
    // Table name -> the rows that replace the shipped ones.
    virtual std::map<std::string, nlohmann::json> fixtureTables() const { return {}; }

    static nlohmann::json shipped(const std::string& table) {
        std::ifstream in(app::tables::shippedTablePath(table));
        return nlohmann::json::parse(in);
    }
    static nlohmann::json shippedRow(const nlohmann::json& rows, int id) {
        for (const nlohmann::json& r : rows)
            if (r.at("id") == id)
                return r;
        return {};
    }

    app::model_heroManager& heroes() { return app::MAIN_PLAYER().getHeroManager(); }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            if (p.kind == "bar")
                out.push_back(p.text);
        return out;
    }
};

} // namespace playertest
