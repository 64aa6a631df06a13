#pragma once
// What the update check needs to know of its deployment: the update servers' base addresses,
// the channel (`ServerSign`), the key that update files are signed with, the build's client kind,
// and its time-outs. Nothing here is a built-in address or key: they come from the deployment
// settings file, or from a test.
#include <array>
#include <chrono>
#include <string>

namespace app {

struct UpdateSettings {
    // The update server's base address ("http://host:port") for each ServerSign 0 to 5.
    std::array<std::string, 6> baseBySign;
    int ServerSign = 3;
    std::string publicKeyHex; // 64 hex digits
    // Absent or 0: an ordinary client, which maintenance keeps out.
    int ClientType = 0;
    // Every fetched text (version file, update list, a signature) ends by then, answered or not.
    double fetchTimeoutSeconds = 15;
    std::chrono::milliseconds connectTimeout{3000};
    // A download that receives no byte for this long fails.
    std::chrono::milliseconds stallTimeout{30000};

    // The base address for `sign` without a trailing "/"; empty outside 0 to 5.
    std::string base(int sign) const;
};

// The settings in force: the deployment settings' update addresses, channel and key (read when
// first asked for), unless a test set others.
const UpdateSettings& updateSettings();
void setUpdateSettings(UpdateSettings settings);
// Back to the deployment's settings, read again at the next use (tests).
void resetUpdateSettings();

} // namespace app
