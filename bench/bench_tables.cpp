// The shared tables: reading every one of them from the shipped files, as the update's loading
// stage does once at start (the hero table is most of the bytes), and the field reader alone on
// the hero table's text. Goal: the whole start to the login scene in 60 ms of CPU or less, of
// which the tables were once about a quarter.
#include <benchmark/benchmark.h>

#include <string>

#include "app/public/TableFile.h"
#include "app/public/heroConfig.h"
#include "app/public/init.h"
#include "engine/base/JsonFields.h"
#include "engine/platform/FileUtils.h"

namespace {

void setUpFiles() {
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({"src/"});
}

void BM_LoadSharedTables(benchmark::State& state) {
    setUpFiles();
    for (auto _ : state) {
        app::resetSharedTables();
        app::loadSharedTables();
        benchmark::DoNotOptimize(app::heroConfig().size());
    }
    if (app::heroConfig().empty())
        state.SkipWithError("the hero table did not load");
    app::resetSharedTables();
}
BENCHMARK(BM_LoadSharedTables)->Unit(benchmark::kMillisecond);

void BM_ParseHeroTable(benchmark::State& state) {
    setUpFiles();
    const std::string text =
        engine::FileUtils::getInstance()->getStringFromFile(app::tables::tableSearchName("heroConfig"));
    for (auto _ : state) {
        std::string error;
        auto doc = engine::jsonfile::parse(text, error);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseHeroTable)->Unit(benchmark::kMillisecond);

} // namespace
