// The UI manager's icons and lists: 100 goods icons and an items-obtained popup of 40 entries
// from the held templates (goal: under 2 ms, no layout read); 1,000 markup pushes then one
// refresh (goal: under 20 ms); a 64 KiB push of unmatched "[" (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "app/config/ResFrameConfig.h"
#include "app/public/global_def.h"
#include "app/public/init.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/RichTextListView.h"
#include "app/views/dialogs/GameDialogs.h"
#include "engine/platform/FileUtils.h"

namespace {

// Times three separate UI jobs: building reward icons and a popup, filling a rich text list, and
// pushing hostile markup. Only the first calls setUp, which sets the search paths before loading
// the tables and frame config, then initialises the UI manager. The two markup benchmarks create a
// new list per iteration, so no text carries over.
void setUp() {
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({"src/", "res/"});
    app::resetSharedTables();
    app::loadSharedTables();
    app::resetResFrameConfig();
    app::loadResFrameConfig();
    app::UIManager::initializeUI();
}

void BM_GoodsIconsAndPopup(benchmark::State& state) {
    setUp();
    app::UIManager::RewardList list;
    // Items and gold alternate over six ids, with amounts 1 to 40: i = 7 gives gold, id 10002,
    // amount 8.
    for (int i = 0; i < 40; ++i)
        list.push_back({i % 2 ? app::UIManager::DropKind(app::eDT_Gold) : app::UIManager::DropKind(app::eDT_Item),
                        10001 + i % 6, double(i + 1)});
    for (auto _ : state) {
        // The 100 icons cycle through 40 ids, so each id is built two or three times per
        // iteration.
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(app::UIManager::createGoodsAvatarPart(11001 + i % 40));
        auto popup = std::make_shared<app::goods_get>();
        popup->update(list);
        benchmark::DoNotOptimize(popup->icons().size());
    }
    app::UIManager::unload();
    app::resetSharedTables();
}
BENCHMARK(BM_GoodsIconsAndPopup)->Unit(benchmark::kMillisecond);

void BM_MarkupThousandLines(benchmark::State& state) {
    for (auto _ : state) {
        auto list = app::richTextListView::create({480, 215});
        for (int i = 0; i < 1000; ++i)
            list->pushString("[d=4][/]经验[color=0|128|0]+" + std::to_string(i) + "\n[/]");
        // One refresh follows all the pushes, so its cost counts once per thousand lines.
        list->refreshView();
        benchmark::DoNotOptimize(list->getItems().size());
    }
}
BENCHMARK(BM_MarkupThousandLines)->Unit(benchmark::kMillisecond);

void BM_MarkupUnmatchedBrackets(benchmark::State& state) {
    // A scan to the end of the text for each of the 65,536 open brackets would take about two
    // billion steps, so quadratic parsing shows up here at once.
    const std::string text = "[d=1][/]" + std::string(64 * 1024, '[');
    for (auto _ : state) {
        auto list = app::richTextListView::create({480, 215});
        list->pushString(text);
        benchmark::DoNotOptimize(list->getItems().size());
    }
}
BENCHMARK(BM_MarkupUnmatchedBrackets)->Unit(benchmark::kMillisecond);

} // namespace
