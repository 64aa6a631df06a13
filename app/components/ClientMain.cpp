#include "app/components/ClientMain.h"

#include <cstdio>

#include "app/Startup.h"
#include "app/public/SharedTableCheck.h"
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
    if (options.checkTables) return runCheckTablesCommand();

    auto* director = engine::Director::getInstance();
    std::string error;
    if (!runStartup(&error)) {
        std::fprintf(stderr, "client: start-up failed: %s\n", error.c_str());
        shutdownClient();
        engine::Director::destroyInstance();
        return 1;
    }
    director->runWallClock(stop, options.seconds, options.fast);
    engine::logInfo("client", "stopped after ", director->getTime(), " s of game time, ", director->getTotalFrames(),
                    " frames");
    shutdownClient();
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
