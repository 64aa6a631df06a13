#include "app/components/StartupConfig.h"

#include "engine/platform/HostBridge.h"

namespace app {

namespace {
// The host's main activity, whose static PrintAndroidLog takes one string.
constexpr const char* kHostMainActivity = "org/sanguo/client/AppActivity";
} // namespace

StartupConfig& CONFIG() {
    static StartupConfig config;
    return config;
}

void CallAndroidPrint(const std::string& text) {
    if (!engine::HostBridge::isAndroid()) return;
    engine::HostBridge::callStaticMethod(kHostMainActivity, "PrintAndroidLog", {engine::HostValue(text)},
                                         "(Ljava/lang/String;)V");
}

} // namespace app
