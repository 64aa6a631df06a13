/*
 * Chooses by deploy channel which Android host bridges are loaded and which are called at login,
 * start and close. LoadSdk() does the loading; away from Android it sets only the login type, and
 * the three game hooks do nothing.
 */
#include "app/tools/ManagerSDK.h"

#include "app/models/Data_Login.h"
#include "app/models/DeploySettings.h"
#include "app/tools/Script2J.h"
#include "app/tools/Script2J_9u.h"
#include "app/tools/Script2J_googlePlay.h"
#include "app/tools/Script2J_promo.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

namespace app::ManagerSDK {

namespace {
constexpr const char* kTag = "ManagerSDK";
}

const std::string& Channel() {
    return deploySettings().channel;
}

bool isGooglePlay() {
    return Channel() == kChannelGooglePlay;
}

void LoadSdk() {
    // Set before the platform test so that it also holds away from Android. On Android the Google
    // Play branch then overrides it with 0.
    Data_Login().login_type = deploySettings().login_type;
    if (!engine::HostBridge::isAndroid()) {
        engine::logInfo(kTag, "not on Android: no host bridge is loaded");
        return;
    }
    engine::logInfo(kTag, "loading the host bridges of channel ", Channel());
    if (isGooglePlay()) {
        Data_Login().login_type = 0;
        Script2J_promo_load();
        Script2J_googlePlay_load();
    } else if (Channel() == kChannelUC) {
        // This channel needs its own bridge as well as the common one.
        Script2J_9u_load();
        Script2J_load();
    } else {
        Script2J_load();
    }
}

void GameLoginLogic() {
    if (engine::HostBridge::isAndroid() && Channel() == kChannelUC)
        Script2J_InitSDK();
}

void GameStartLogic() {
    if (engine::HostBridge::isAndroid() && isGooglePlay())
        Script2J_googlePlay();
}

void GameCloseLogic() {
    // Closing goes through the promo bridge, so it is skipped unless that bridge was loaded.
    if (engine::HostBridge::isAndroid() && isGooglePlay() && Script2J_promo_isLoaded())
        CloseSDK();
}

// Resets the four bridges whatever the channel, so it does not depend on which ones LoadSdk()
// picked.
void resetHostBridges() {
    Script2J_reset();
    Script2J_9u_reset();
    Script2J_googlePlay_reset();
    Script2J_promo_reset();
}

} // namespace app::ManagerSDK
