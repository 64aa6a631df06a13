/*
 * Holds the player's wish to quit in one atomic flag, which stays raised until resetApplicationEnd
 * lowers it.
 */
#include "app/update/EndApplication.h"

#include <atomic>

#include "engine/base/Log.h"

namespace app {

namespace {
std::atomic<bool> g_end{false};
}

void endApplication() {
    engine::logInfo("app", "the player ends the application");
    g_end = true;
}

bool applicationEndRequested() {
    return g_end.load();
}

void resetApplicationEnd() {
    g_end = false;
}

} // namespace app
