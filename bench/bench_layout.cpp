// Layout files: reading and building a 200-node screen from its bytes, and handing out a copy
// of a screen already read (what every later open of the same screen costs). Goal: 1 ms or less.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"

namespace {

// One root, a list of 10 rows and a scroll view of 10 rows; each row a panel with 9 widgets of
// the kinds screens use most: 1 + 2 + 20 x 10 = 203 nodes.
std::string row(int i) {
    std::string n = std::to_string(i);
    return R"({"type": "Panel", "name": "row_)" + n +
           R"(", "size": [540, 90], "bgColorType": "solid", "bgColor": "#202020",
  "children": [
    {"type": "ImageView", "name": "bg", "position": [45, 45], "size": [80, 80], "image": {"frame": "frame_4.png"}},
    {"type": "ImageView", "name": "icon", "position": [45, 45], "size": [70, 70], "image": "icon/hero_)" +
           n + R"(.png"},
    {"type": "Text", "name": "name", "position": [100, 65], "anchor": [0, 0.5], "text": "关羽)" +
           n + R"(", "font": "font/simhei.ttf", "fontSize": 22, "textColor": "#ffe08a"},
    {"type": "TextAtlas", "name": "als_lvValue", "position": [100, 30], "text": ")" +
           n + R"(", "charMap": "font/num.png", "itemWidth": 14, "itemHeight": 20},
    {"type": "LoadingBar", "name": "exp", "position": [300, 30], "size": [200, 12], "image": "ui/bar.png", "percent": 40},
    {"type": "Text", "name": "power", "position": [300, 65], "text": "战力 12345", "fontSize": 20},
    {"type": "Button", "name": "btn_go", "position": [490, 45], "size": [90, 50], "normal": "ui/btn_0.png", "pressed": "ui/btn_1.png", "title": "前往", "titleFontSize": 22, "pressedAction": true},
    {"type": "Node", "name": "guide", "position": [490, 45]},
    {"type": "Sprite", "name": "mark", "position": [20, 80], "size": [24, 24], "image": {"frame": "red_dot.png"}}
  ]})";
}

std::string screen() {
    std::string list, scroll;
    for (int i = 0; i < 10; ++i)
        list += (i ? "," : "") + row(i);
    for (int i = 10; i < 20; ++i)
        scroll += (i > 10 ? "," : "") + row(i);
    return R"({"designSize": [1280, 720], "root": {"type": "Node", "name": "root", "size": [1280, 720], "children": [
  {"type": "ListView", "name": "ListView_1", "position": [40, 40], "size": [560, 600], "itemsMargin": 8, "children": [)" +
           list + R"(]},
  {"type": "ScrollView", "name": "ScrollView_1", "position": [680, 40], "size": [560, 600], "innerSize": [560, 1000], "children": [)" +
           scroll + R"(]}]},
  "timeline": {"duration": 60, "events": [{"frame": 30, "text": "Finish"}]}})";
}

struct Setup {
    std::string dir = (std::filesystem::temp_directory_path() / "bench-layout").string();
    std::string bytes = screen();
    Setup() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/screen.json", std::ios::binary) << bytes;
        engine::FileUtils::getInstance()->setSearchPaths({dir});
        engine::Director::getInstance();
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_LayoutBuildFromBytes(benchmark::State& state) {
    const std::string& bytes = setup().bytes;
    size_t nodes = 0;
    for (auto _ : state) {
        engine::LayoutFile f = engine::LayoutLoader::parse(bytes, "screen.json");
        benchmark::DoNotOptimize(f.root);
        if (!f)
            state.SkipWithError("the screen did not build");
        nodes = f.root ? 1 : 0;
    }
    state.counters["bytes"] = double(bytes.size());
    (void)nodes;
}
BENCHMARK(BM_LayoutBuildFromBytes)->Unit(benchmark::kMicrosecond);

// The JSON parse alone, the part of the build that the JSON library does.
void BM_LayoutJsonParseOnly(benchmark::State& state) {
    const std::string& bytes = setup().bytes;
    std::string error;
    for (auto _ : state) {
        auto doc = engine::jsonfile::parse(bytes, error);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_LayoutJsonParseOnly)->Unit(benchmark::kMicrosecond);

// Read the file, parse, build, and hand out the first copy: the first open of a screen.
void BM_LayoutFirstLoadFromFile(benchmark::State& state) {
    setup();
    auto* loader = engine::LayoutLoader::getInstance();
    for (auto _ : state) {
        loader->purgeCache();
        engine::LayoutFile f = loader->load("screen");
        benchmark::DoNotOptimize(f.root);
    }
}
BENCHMARK(BM_LayoutFirstLoadFromFile)->Unit(benchmark::kMicrosecond);

// Every later open: a copy of the tree read before.
void BM_LayoutInstanceFromCache(benchmark::State& state) {
    setup();
    auto* loader = engine::LayoutLoader::getInstance();
    loader->load("screen");
    for (auto _ : state) {
        engine::LayoutFile f = loader->load("screen");
        benchmark::DoNotOptimize(f.root);
    }
}
BENCHMARK(BM_LayoutInstanceFromCache)->Unit(benchmark::kMicrosecond);

} // namespace
