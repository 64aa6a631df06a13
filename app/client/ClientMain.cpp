#include "app/client/ClientMain.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/ProcessReset.h"
#include "app/Startup.h"
#include "app/client/AutoPlay.h"
#include "app/client/AutoPlayTour.h"
#include "app/config/ClientConstants.h"
#include "app/models/DeploySettings.h"
#include "app/public/SharedTableCheck.h"
#include "app/update/EndApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"

namespace app {

namespace {
// What the client draws with: a window (on the display, or on SDL's offscreen driver when there
// is none) and the SDL renderer; nothing with --headless.
struct Drawing {
    std::shared_ptr<engine::FontLibrary> fonts;
    std::shared_ptr<engine::SdlWindow> window;
    engine::SdlRenderer* renderer = nullptr; // owned by the Director
    bool onScreen = false;                   // in a window a person can see
};

// How long a self-playing run goes on after its tour, so that the last screenshot is written and
// the last screen can be seen in the log.
constexpr double kAfterTour = 3.0;

std::unique_ptr<engine::SdlRenderer> openRenderer(const ClientOptions& options, Drawing& d) {
    engine::SdlWindow::Options wo;
    wo.title = "Three Kingdoms";
    wo.offscreen = !options.window && !engine::SdlWindow::displayAvailable();
    std::string why, error;
    d.window = engine::SdlWindow::open(wo, why);
    if (!d.window && !wo.offscreen) {
        engine::logWarn("client", "no window (", why, "); drawing off screen");
        wo.offscreen = true;
        d.window = engine::SdlWindow::open(wo, why);
    }
    d.onScreen = d.window && !wo.offscreen;
    d.fonts = std::make_shared<engine::FontLibrary>(DEFAULT_FONT);
    std::unique_ptr<engine::SdlRenderer> r;
    if (d.window)
        r = engine::SdlRenderer::createForWindow(d.window, d.fonts, &error);
    if (!r) {
        // Without any video driver the frames are still drawn, into memory, for the screenshots.
        engine::logWarn("client", "no video (", d.window ? error : why, "); drawing into memory");
        d.window.reset();
        r = engine::SdlRenderer::createOffscreen(wo.width, wo.height, d.fonts, &error);
    }
    if (!r)
        engine::logError("client", "cannot draw (", error, "); running headless");
    return r;
}

void setUpDrawing(const ClientOptions& options, Drawing& d) {
    auto* director = engine::Director::getInstance();
    if (options.headless)
        return;
    std::unique_ptr<engine::SdlRenderer> r = openRenderer(options, d);
    if (!r) {
        d = {};
        return;
    }
    int w = r->width(), h = r->height();
    if (d.window)
        d.window->pixelSize(w, h);
    director->setFrameSize(float(w), float(h));
    // Widths measured from here on come from the font that draws them. The font file is looked
    // up on first use, once start-up has set the search paths.
    engine::ui::setFontMetrics(std::make_shared<engine::TtfFontMetrics>(d.fonts));
    if (!options.screenshot.empty())
        r->setScreenshotAt(options.screenshot, options.screenshotAt);
    if (!options.screenshotDir.empty())
        r->setSceneScreenshotDir(options.screenshotDir);
    d.renderer = r.get();
    director->setRenderer(std::move(r));
}

// Whether the machine shows any sign of a sound device or server. Without one, opening the
// device would only fail, after the sound library has printed its own errors.
bool soundDeviceLikely() {
#if defined(__linux__)
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER"))
        return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native", ec) ||
                       std::filesystem::exists(std::string(runtime) + "/pipewire-0", ec));
#else
    return true;
#endif
}

void setUpSound(const ClientOptions& options) {
    // Headless runs have nobody listening; otherwise SDL2_mixer when a device opens, else the
    // silent backend with one line saying so.
    using Choice = engine::AudioEngine::BackendChoice;
    bool device = !options.headless && soundDeviceLikely();
    engine::AudioEngine::setDefaultChoice(device ? Choice::Auto : Choice::Silent);
    std::string_view backend = engine::AudioEngine::getInstance()->getBackendName();
    if (!device)
        engine::logInfo("client", "sound: silent (", options.headless ? "headless" : "no sound device", ")");
    else if (backend != "silent")
        engine::logInfo("client", "sound: ", backend); // else the audio engine said why
}

void tearDown(Drawing& d) {
    resetProcess(); // the Director with it, and the renderer with the Director, before its window
    d = {};
}
} // namespace

int runClient(const ClientOptions& options, const std::atomic<bool>& stop) {
    engine::setLogLevel(options.logLevel);
    auto* files = engine::FileUtils::getInstance();
    if (!options.writable.empty())
        files->setWritablePath(options.writable);
    engine::logInfo("client", "writable folder ", files->getWritablePath());
    if (options.checkTables)
        return runCheckTablesCommand();
    std::string deployError;
    if (!applyDeployOptions(options.deployFile, options.loginServer, options.updateBase, &deployError)) {
        std::fprintf(stderr, "client: %s\n", deployError.c_str());
        return 2;
    }

    auto* director = engine::Director::getInstance();
    Drawing drawing;
    setUpDrawing(options, drawing);
    setUpSound(options);
    resetApplicationEnd();
    std::string error;
    if (!runStartup(&error)) {
        std::fprintf(stderr, "client: start-up failed: %s\n", error.c_str());
        tearDown(drawing);
        return 1;
    }
    std::unique_ptr<AutoPlay> autoplay;
    if (!options.autoplay.empty())
        autoplay = std::make_unique<AutoPlay>(options.autoplay);
    // Off screen the screens of the player's tour are written beside the scenes' pictures, each
    // under the file name its step gives.
    if (autoplay && drawing.renderer && !options.screenshotDir.empty() && options.screenshot.empty()) {
        autoplay->setScreenShown([&drawing, dir = options.screenshotDir](const TourStep& step) {
            if (step.screenshot.empty())
                return;
            drawing.renderer->setScreenshotAt(dir + "/" + step.screenshot, engine::Director::getInstance()->getTime());
            engine::logInfo("autoplay", tourPictureTaken(step));
        });
        autoplay->setGuideShown([&drawing, dir = options.screenshotDir](const std::string& picture) {
            drawing.renderer->setScreenshotAt(dir + "/" + picture, engine::Director::getInstance()->getTime());
        });
    }
    // Where nobody watches and no length is given, the run ends a little after the tour.
    const bool endAfterTour = autoplay && options.seconds < 0 && !drawing.onScreen;
    double sinceTour = 0;
    // Once a frame, on the frame loop: the window's events (input, resizing, closing) and the
    // reasons to stop.
    std::atomic<bool> quit{false};
    const bool stopAfterShot = !options.screenshot.empty() && options.seconds < 0;
    director->getScheduler()->scheduleUpdate(
        [&](float dt) {
            if (stop.load())
                quit = true;
            if (applicationEndRequested()) {
                engine::logInfo("client", "the player ended the application");
                quit = true;
            }
            if (drawing.window && !drawing.window->pumpEvents()) {
                engine::logInfo("client", "window closed");
                quit = true;
            }
            if (stopAfterShot && drawing.renderer && drawing.renderer->isScreenshotWritten())
                quit = true;
            if (autoplay && autoplay->step() == AutoPlay::Step::GaveUp)
                quit = true; // it said which screen did not come
            if (endAfterTour && autoplay->step() == AutoPlay::Step::Done && (sinceTour += dt) >= kAfterTour) {
                engine::logInfo("client", "the self-playing player's tour is over");
                quit = true;
            }
        },
        &quit, engine::Scheduler::kPrioritySystem);
    director->runWallClock(quit, options.seconds, options.fast);
    engine::logInfo("client", "stopped after ", director->getTime(), " s of game time, ", director->getTotalFrames(),
                    " frames");
    if (drawing.renderer && !options.screenshot.empty() && !drawing.renderer->isScreenshotWritten())
        engine::logWarn("client", "no screenshot: the run ended at ", director->getTime(), " s, before --at ",
                        options.screenshotAt, " s");
    // A self-playing run that did not reach the game world failed, whatever ended it.
    int status = 0;
    if (autoplay && !autoplay->reachedGameWorld()) {
        if (autoplay->step() != AutoPlay::Step::GaveUp)
            engine::logError("client", "the run ended before the self-playing player reached the game world");
        status = kAutoPlayFailed;
    }
    autoplay.reset();
    tearDown(drawing);
    return status;
}

int clientMain(const std::vector<std::string>& args, const std::atomic<bool>& stop) {
    CommandLineResult parsed = parseCommandLine(args);
    if (parsed.help) {
        std::fputs(clientUsage().c_str(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "client: %s\n%s", parsed.error.c_str(), clientUsage().c_str());
        return 2;
    }
    return runClient(*parsed.options, stop);
}

} // namespace app
