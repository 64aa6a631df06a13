#pragma once
// A clean engine for UI, layout and texture tests: a fresh Director running an empty scene on
// the manual clock, every cache emptied, a temporary folder as the only search path, and the
// approximate font metrics. Images are generated into the folder with SDL2_image.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProcessReset.h"
#include "engine/core/Director.h"
#include "engine/core/MainThread.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/TextMetrics.h"

namespace uitest {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ui-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The one process reset: the engine's singletons with everything above them.
inline void resetEngine() {
    app::resetProcess();
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        auto* files = engine::FileUtils::getInstance();
        files->setWritablePath(dir.path() + "/writable");
        files->setSearchPaths({dir.path()});
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        scene.reset();
        resetEngine();
    }
    engine::Director* director() { return engine::Director::getInstance(); }
    // Runs whole frames on the manual clock.
    void frames(int n) { director()->advanceFrames(uint64_t(n)); }

    void writeFile(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
    }
    // A w x h image of one colour; ".jpg" names are written as JPEG, others as PNG.
    void writeImage(const std::string& name, int w, int h, SDL_Color c = {255, 0, 0, 255}) {
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        bool jpg = name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
        int rc = jpg ? IMG_SaveJPG(s, dir.file(name).c_str(), 95) : IMG_SavePNG(s, dir.file(name).c_str());
        SDL_FreeSurface(s);
        ASSERT_EQ(rc, 0) << IMG_GetError();
    }

    ScratchDir dir;
    engine::ScenePtr scene;
};

} // namespace uitest
