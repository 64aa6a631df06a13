#pragma once
// The start-up configuration, set before anything else loads.

#include <string>

namespace app {

struct StartupConfig {
    int DEBUG = 2;               // 0 quiet, 1 less, 2 verbose; above 0 the test commands load
    bool showFrameStats = false; // the frame statistics overlay
    bool currentPlatformInterfaceOnly = true;
    bool allowNewGlobals = true;
    bool SHOW_TEXTURE_CACHE_INFO = false; // nothing reads it
    float designWidth = 1280, designHeight = 720;
    const char* fitPolicy = "FIXED_WIDTH";
};

// The one configuration of the process (tests may change it before start-up).
StartupConfig& CONFIG();

// Passes a line to the Android host's log; there is no such host on the desktop.
void CallAndroidPrint(const std::string& text);

} // namespace app
