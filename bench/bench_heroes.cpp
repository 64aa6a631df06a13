// The hero upgrade screen's list rebuilt over 300 heroes (goal: under 20 ms), and the hero
// collection's heroes tab built over the same 300 (pages 1 and 2; goal: under 5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/public/catalogues.h"
#include "app/public/heroConfig.h"
#include "app/public/init.h"
#include "app/views/UI_Manager.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Rebuilds two hero screens over the same 300 heroes and times only the rebuild. Both benchmarks
// first call hold300, which points file lookup at the bundle, reloads the tables the UI needs and
// refills the main player's hero manager. Each screen is then created once, outside the timed
// loop, and refreshed once per iteration.
void hold300() {
    engine::setLogLevel(engine::LogLevel::Warn);
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({"src/", "res/"});
    app::loadCatalogues();
    app::resetSharedTables();
    app::loadSharedTables();
    app::resetResFrameConfig();
    app::loadResFrameConfig();
    app::UIManager::initializeUI();
    app::model_heroManager& heroes = app::MAIN_PLAYER().getHeroManager();
    // The benchmark library may call a benchmark function several times, so earlier heroes are
    // cleared or they would pile up past 300.
    heroes.clearHeros();
    std::vector<int> templates;
    for (const auto& [id, row] : app::heroConfig())
        if (id >= 100000 && id < 100399)
            templates.push_back(id);
    // The step of 7 spreads picks over the templates and wraps: with 50 templates, k = 7 takes
    // index 49 and k = 8 index 6. At least one id must pass the filter, as the modulo divides by
    // their count. Templates may repeat, but each GUID is unique.
    for (int k = 0; k < 300; ++k)
        heroes.add({.id = templates[size_t(k * 7) % templates.size()], .GUID = "{bench-" + std::to_string(k) + "}"});
}

void BM_UpgradeListOf300(benchmark::State& state) {
    hold300();
    auto screen = std::make_shared<app::UI_Wujiangup>();
    for (auto _ : state) {
        screen->list()->update(true);
        benchmark::DoNotOptimize(screen->list()->rowCount());
    }
}
BENCHMARK(BM_UpgradeListOf300)->Unit(benchmark::kMillisecond);

void BM_CollectionHeroesTabOf300(benchmark::State& state) {
    hold300();
    auto screen = std::make_shared<app::UI_Wujiang>();
    for (auto _ : state) {
        screen->updateDisplay(app::UI_Wujiang::kHeroes);
        benchmark::DoNotOptimize(screen->pageCount());
    }
}
BENCHMARK(BM_CollectionHeroesTabOf300)->Unit(benchmark::kMillisecond);

} // namespace
