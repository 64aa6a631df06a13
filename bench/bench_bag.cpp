// The bag's equipment tab filled from 500 pieces (the worn-first sort in place on the manager's
// list, pages 1 and 2 built), and a filter over the same 500 (a sorted copy, page 1 built).
// Goal: under 5 ms each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/catalogues.h"
#include "app/public/init.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// The player's equipment manager is emptied before the loop, so the second benchmark starts from
// no pieces instead of adding to the first one's 500.
std::shared_ptr<app::UI_Backpack> bagOf500() {
    engine::setLogLevel(engine::LogLevel::Warn);
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({"src/", "res/"});
    app::loadCatalogues();
    app::resetSharedTables();
    app::loadSharedTables();
    app::resetResFrameConfig();
    app::loadResFrameConfig();
    app::UIManager::initializeUI();
    app::model_equipManager& equips = app::MAIN_PLAYER().getEquipManager();
    equips.clearEquips();
    std::vector<int> templates;
    for (const auto& [id, row] : app::EquipConfig())
        templates.push_back(id);
    for (int k = 0; k < 500; ++k) {
        app::EquipParams p;
        p.guid = "{bench-" + std::to_string(k) + "}";
        // Steps of 7 spread neighbouring pieces over the templates: with 100 of them, k = 0, 1, 2
        // take indexes 0, 7, 14, and k = 15 wraps from 105 to 5. The equipment table must have
        // rows, or this is a remainder by zero.
        p.id = templates[size_t(k * 7) % templates.size()];
        p.mainlevel = k % 10;
        equips.addEqu(p);
    }
    return std::make_shared<app::UI_Backpack>();
}

void BM_BagEquipmentTabOf500(benchmark::State& state) {
    auto bag = bagOf500();
    for (auto _ : state) {
        // The same bag is refilled on each pass, so only the first in-place sort meets the pieces
        // as they were added; later ones sort a list already in order.
        bag->fill(app::UI_Backpack::kEquip);
        benchmark::DoNotOptimize(bag->builtPages());
    }
}
BENCHMARK(BM_BagEquipmentTabOf500)->Unit(benchmark::kMillisecond);

void BM_BagFilterOver500(benchmark::State& state) {
    auto bag = bagOf500();
    for (auto _ : state) {
        bag->applyFilter(0);
        benchmark::DoNotOptimize(bag->lastPage());
    }
}
BENCHMARK(BM_BagFilterOver500)->Unit(benchmark::kMillisecond);

} // namespace
