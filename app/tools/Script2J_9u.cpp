/*
 * Keeps the UC configuration and passes it to the receiver class that the channel bridge also
 * calls. It has a loaded flag of its own, so Script2J_load does not enable these calls;
 * Script2J_9u_load must run first, and it also fills in the game id.
 */
#include "app/tools/Script2J_9u.h"

#include "app/models/DeploySettings.h"
#include "app/tools/Script2J.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

namespace app {

namespace {
constexpr const char* kTag = "Script2J_9u";

struct State {
    bool loaded = false;
    Script2J_9u_gameConfig gameConfig;
};
State& state() {
    static State s;
    return s;
}
} // namespace

const Script2J_9u_gameConfig& Script2J_9u_config() {
    return state().gameConfig;
}

bool Script2J_InitSDK() {
    const State& s = state();
    if (!s.loaded) {
        engine::logDebug(kTag, "no UC bridge here: the SDK is not initialised");
        return false;
    }
    // The signature stands for an int and a boolean, in the order of the two values.
    engine::HostBridge::callStaticMethod(
        kReceiverClass, "UCSdkInit",
        {engine::HostValue(s.gameConfig.gameId), engine::HostValue(s.gameConfig.debugMode)}, "(IZ)V");
    return true;
}

bool Script2J_9u_Login() {
    if (!state().loaded)
        return false;
    engine::HostBridge::callStaticMethod(kReceiverClass, "LoginMsg", {}, "()V");
    return true;
}

void Script2J_9u_load() {
    State& s = state();
    if (s.loaded)
        return;
    s.loaded = true;
    // Copied once at loading: a later change of the setting is seen only after a reset and a new
    // load.
    s.gameConfig.gameId = deploySettings().ucGameId;
    engine::logInfo(kTag, "UC bridge loaded");
}

bool Script2J_9u_isLoaded() {
    return state().loaded;
}

void Script2J_9u_reset() {
    state() = State{};
}

} // namespace app
