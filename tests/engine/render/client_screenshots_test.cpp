// The whole client drawing off screen: a PNG per scene it reaches, and a frame at a game time.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "app/MyApp.h"
#include "app/client/ClientMain.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/StartupConfig.h"
#include "app/models/Data_Login.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Png {
    int width = 0, height = 0;
    std::vector<Color4B> pixels;
    Color4B at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Png readPng(const std::string& path) {
    Png png;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw)
        return png;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    png.width = s->w, png.height = s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            png.pixels.push_back({p[0], p[1], p[2], p[3]});
        }
    SDL_FreeSurface(s);
    return png;
}

class ClientScreenshotsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Director::destroyInstance(); // the client makes its own
    }
    void TearDown() override {
        ::unsetenv("SDL_VIDEODRIVER");
        EngineTest::TearDown();
    }
    int run(std::vector<std::string> args, const char* logLevel = "none") {
        // The update check dials a port nothing listens on: a development server left running on
        // this machine must not carry the road on to the login scene.
        args.insert(args.end(), {"--writable", tmp.path() + "/writable", "--log-level", logLevel, "--update-base",
                                 "http://127.0.0.1:1"});
        std::atomic<bool> stop{false};
        int rc = app::clientMain(args, stop);
        setLogLevel(LogLevel::None);
        return rc;
    }
};
} // namespace

TEST_F(ClientScreenshotsTest, OnePngPerSceneTheRoadReaches) {
    std::string shots = tmp.path() + "/shots";
    ASSERT_EQ(run({"--fast", "--seconds", "7", "--screenshot-dir", shots}), 0);
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(shots))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"01-MainScene.png", "02-LogoScene.png", "03-VersionCheckScene.png"}));

    // The logo: the black panel, with the two missing logo images as placeholder boxes where the
    // layout puts them (centres (640, 400) and (640, 220), 480 x 160 and 360 x 120, y up).
    Png logo = readPng(shots + "/02-LogoScene.png");
    ASSERT_EQ(logo.width, 1280);
    ASSERT_EQ(logo.height, 720);
    struct Box {
        int x0, y0, x1, y1; // pixels, y down
    };
    const Box boxes[] = {{400, 720 - 480, 880, 720 - 320}, {460, 720 - 280, 820, 720 - 160}};
    auto inBox = [&](int x, int y) {
        for (const Box& b : boxes)
            if (x >= b.x0 - 1 && x <= b.x1 && y >= b.y0 - 1 && y <= b.y1)
                return true;
        return false;
    };
    int differ = 0, stray = 0;
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < logo.width; ++x) {
            Color4B c = logo.at(x, y);
            bool black = c.r == 0 && c.g == 0 && c.b == 0;
            if (inBox(x, y))
                differ += !black;
            else
                stray += !black;
        }
    EXPECT_EQ(stray, 0) << "the background is drawn over somewhere";
    EXPECT_GE(differ, 480 * 160 + 360 * 120 - 4 * (480 + 160 + 360 + 120));
}

TEST_F(ClientScreenshotsTest, AFrameAtAGameTimeAndTheRunStopsAfterIt) {
    std::string file = tmp.path() + "/at.png";
    LogCapture log(LogLevel::Info);
    ASSERT_EQ(run({"--fast", "--screenshot", file, "--at", "2.5"}, "info"), 0);
    Png shot = readPng(file);
    EXPECT_EQ(shot.width, 1280);
    EXPECT_FALSE(shot.at(640, 720 - 400).r == 0 && shot.at(640, 720 - 400).b == 0); // the logo shows by then
    EXPECT_EQ(log.count("screenshot at 2.5"), 1u);
    // No --seconds: the client stopped a frame or two after the shot rather than running on.
    double stoppedAt = -1;
    for (auto& line : log.lines())
        if (line.text.rfind("stopped after ", 0) == 0)
            stoppedAt = std::stod(line.text.substr(14));
    EXPECT_GE(stoppedAt, 2.5);
    EXPECT_LE(stoppedAt, 2.5 + 3.0 / 30);
}

TEST_F(ClientScreenshotsTest, TheScreenshotOptions) {
    auto ok = app::parseCommandLine({"--screenshot", "a.png", "--at", "3.5", "--screenshot-dir", "shots"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->screenshot, "a.png");
    EXPECT_DOUBLE_EQ(ok.options->screenshotAt, 3.5);
    EXPECT_EQ(ok.options->screenshotDir, "shots");
    EXPECT_DOUBLE_EQ(app::parseCommandLine({"--screenshot", "a.png"}).options->screenshotAt, 0);
    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot"},
        {"--at", "2"},
        {"--screenshot", "a.png", "--at", "-1"},
        {"--screenshot-dir"},
        {"--headless", "--screenshot", "a.png"},
        {"--headless", "--screenshot-dir", "d"},
    };
    for (auto& args : bad) {
        auto r = app::parseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0] << " " << args.size();
        EXPECT_FALSE(r.error.empty());
    }
}
