// One frame drawn off screen by the SDL renderer (1280 x 720, software): the logo scene as the
// client shows it, and a screen of 2,000 nodes of the kinds screens use. Goal: 5 ms or less.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "app/config/ClientConstants.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Draws whole frames through a newly built engine and times them one by one. freshEngine replaces
// the engine's singletons, creates the scratch folder, installs the off-screen renderer and starts
// an empty scene that the benchmark fills. Two untimed frames come before the timed ones. The
// counters are read from the renderer afterwards, and tearDown must come last because it destroys
// the Director that was given the renderer.
std::string scratch() {
    return (std::filesystem::temp_directory_path() / "bench-render").string();
}

// Writes a flat test image: a 2-pixel border in the given colour around an opaque inside at half
// brightness. The 32 x 32 icon in {200, 120, 40} gets a 28 x 28 inside of {100, 60, 20}. Both
// sides must be longer than 4 pixels to leave an inside, and the scratch folder must already
// exist.
void writePng(const std::string& name, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    SDL_Rect inner{2, 2, w - 4, h - 4};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, c.r / 2, c.g / 2, c.b / 2, 255));
    IMG_SavePNG(s, (scratch() + "/" + name).c_str());
    SDL_FreeSurface(s);
}

// A fresh Director drawing off screen, the bundle's resources and the scratch folder on the search path.
SdlRenderer* freshEngine(ScenePtr& scene) {
    setLogLevel(LogLevel::None);
    // Singletons left by an earlier benchmark go first, so that its cached textures and layouts
    // cannot shorten this run.
    TextureCache::destroyInstance();
    LayoutLoader::destroyInstance();
    Director::destroyInstance();
    FileUtils::destroyInstance();
    std::filesystem::create_directories(scratch());
    FileUtils::getInstance()->setSearchPaths({scratch(), "res/"});
    auto fonts = std::make_shared<FontLibrary>(app::DEFAULT_FONT);
    auto renderer = SdlRenderer::createOffscreen(1280, 720, fonts);
    // Taken before the move below empties the smart pointer. The caller gets a plain pointer for
    // reading counters and does not own the renderer.
    SdlRenderer* raw = renderer.get();
    Director* d = Director::getInstance();
    d->setRenderer(std::move(renderer));
    scene = Scene::create();
    d->runWithScene(scene);
    return raw;
}

// Undoes freshEngine and deletes the generated images. The error_code overload keeps a failed
// delete from throwing, so a leftover folder does not end the run.
void tearDown() {
    Director::destroyInstance();
    TextureCache::destroyInstance();
    LayoutLoader::destroyInstance();
    FileUtils::destroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
}

// Both figures describe the last frame drawn, so this is called after the timed loop and before
// tearDown.
void report(benchmark::State& state, SdlRenderer* r) {
    state.counters["nodes"] = double(r->drawnLastFrame());
    state.counters["quads"] = double(r->quadsLastFrame());
}

void BM_RenderLogoSceneFrame(benchmark::State& state) {
    ScenePtr scene;
    SdlRenderer* r = freshEngine(scene);
    LayoutFile logo = LayoutLoader::getInstance()->load("ui_instance/logo/logo_bg_layer");
    // The early exit still has to tear down, since freshEngine has already replaced the singletons
    // and made the folder.
    if (!logo) {
        state.SkipWithError("the logo layout did not load");
        return tearDown();
    }
    scene->addChild(logo.root);
    Director* d = Director::getInstance();
    d->advanceFrames(2); // textures and labels made once, as on screen
    for (auto _ : state)
        d->advanceFrames(1);
    report(state, r);
    tearDown();
}
BENCHMARK(BM_RenderLogoSceneFrame)->Unit(benchmark::kMillisecond);

// 250 hero cells on a 25 x 10 grid, 8 nodes each: a panel with an icon, a name, a level, an
// experience bar, a button with a title, a mark and an empty holder node.
void BM_RenderFrameOf2000Nodes(benchmark::State& state) {
    ScenePtr scene;
    SdlRenderer* r = freshEngine(scene);
    writePng("icon.png", 32, 32, {200, 120, 40, 255});
    writePng("bar.png", 40, 6, {60, 200, 90, 255});
    writePng("btn.png", 40, 18, {70, 90, 160, 255});
    writePng("mark.png", 10, 10, {230, 40, 40, 255});
    const char* names[] = {"关羽", "张飞", "赵云", "马超", "黄忠", "诸葛亮", "刘备", "曹操"};
    for (int i = 0; i < 250; ++i) {
        auto cell = ui::Layout::create();
        cell->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        cell->setBackGroundColor({30, 30, 40});
        cell->setBackGroundColorOpacity(220);
        cell->setContentSize({50, 70});
        // The column is i % 25 and the row i / 25, so i = 27 sits at (102, 72). The pitch of 51 x
        // 72 leaves a small gap between 50 x 70 cells, and the grid takes 1275 x 720 of the 1280 x
        // 720 frame.
        cell->setPosition(float(i % 25 * 51), float(i / 25 * 72));
        scene->addChild(cell);
        auto icon = ui::ImageView::create("icon.png");
        icon->setPosition(25, 50);
        cell->addChild(icon);
        auto name = ui::Text::create(names[i % 8], app::DEFAULT_FONT, 11);
        name->setPosition(25, 26);
        cell->addChild(name);
        // Levels run from 1 to 60 and start over, so the labels hold 60 different texts.
        auto level = ui::Text::create(std::to_string(i % 60 + 1), "", 9);
        level->setPosition(8, 62);
        cell->addChild(level);
        auto bar = ui::LoadingBar::create("bar.png", float(i % 100));
        bar->setPosition(25, 17);
        cell->addChild(bar);
        auto button = ui::Button::create("btn.png");
        button->setTitleText("出战");
        button->setTitleFontSize(10);
        button->setPosition(25, 7);
        cell->addChild(button);
        auto mark = Sprite::create("mark.png");
        mark->setPosition(44, 64);
        cell->addChild(mark);
        // The holder has no image or text of its own, but it brings the cell to 8 nodes, and 250 x
        // 8 = 2,000.
        cell->addChild(Node::create());
    }
    Director* d = Director::getInstance();
    d->advanceFrames(2);
    for (auto _ : state)
        d->advanceFrames(1);
    report(state, r);
    tearDown();
}
BENCHMARK(BM_RenderFrameOf2000Nodes)->Unit(benchmark::kMillisecond);

} // namespace
