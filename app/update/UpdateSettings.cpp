#include "app/update/UpdateSettings.h"

#include <optional>

#include "app/models/DeploySettings.h"

namespace app {

namespace {
std::optional<UpdateSettings>& slot() {
    static std::optional<UpdateSettings> s;
    return s;
}

// The deployment settings file says where this build updates from and which key signs its
// updates; the time-outs stay the check's own.
UpdateSettings fromDeployment() {
    const DeploySettings& deploy = deploySettings();
    UpdateSettings s;
    for (size_t sign = 0; sign < s.baseBySign.size(); ++sign)
        s.baseBySign[sign] = deploy.updateBase(int(sign));
    s.ServerSign = deploy.ServerSign;
    s.publicKeyHex = deploy.updatePublicKey;
    return s;
}
} // namespace

std::string UpdateSettings::base(int sign) const {
    if (sign < 0 || sign >= int(baseBySign.size()))
        return {};
    std::string b = baseBySign[size_t(sign)];
    while (!b.empty() && b.back() == '/')
        b.pop_back();
    return b;
}

const UpdateSettings& updateSettings() {
    if (slot())
        return *slot();
    // Read afresh each time: the deployment's values can be replaced after start-up (options, tests).
    static UpdateSettings deployed;
    deployed = fromDeployment();
    return deployed;
}

void setUpdateSettings(UpdateSettings settings) {
    slot() = std::move(settings);
}

void resetUpdateSettings() {
    slot().reset();
}

} // namespace app
