#include "app/components/ClientMain.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace app {

int runClient(const ClientOptions& options, const std::atomic<bool>& stop) {
    engine::setLogLevel(options.logLevel);
    auto* files = engine::FileUtils::getInstance();
    if (!options.writable.empty()) files->setWritablePath(options.writable);
    engine::logInfo("client", "writable folder ", files->getWritablePath());

    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FixedWidth);
    director->setAnimationInterval(1.0 / 30);

    // The entry scene; the start-up road builds on it.
    auto entry = engine::Scene::create();
    entry->setName("entry");
    director->runWithScene(entry);

    director->runWallClock(stop, options.seconds, options.fast);
    engine::logInfo("client", "stopped after ", director->getTime(), " s of game time, ", director->getTotalFrames(),
                    " frames");
    engine::UserDefault::destroyInstance();
    engine::Director::destroyInstance();
    return 0;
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
