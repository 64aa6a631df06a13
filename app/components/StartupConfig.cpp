#include "app/components/StartupConfig.h"

#include "app/config/ClientConstants.h"
#include "engine/platform/HostBridge.h"

namespace app {

StartupConfig& CONFIG() {
    static StartupConfig config;
    return config;
}

void CallAndroidPrint(const std::string& text) {
    if (!engine::HostBridge::isAndroid())
        return;
    engine::HostBridge::callStaticMethod(kHostMainActivity, "PrintAndroidLog", {engine::HostValue(text)},
                                         "(Ljava/lang/String;)V");
}

} // namespace app
