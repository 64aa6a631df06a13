#include "app/update/UpdateSettings.h"

#include <optional>

namespace app {

namespace {
std::optional<UpdateSettings>& slot() {
    static std::optional<UpdateSettings> s;
    return s;
}

UpdateSettings fromDeployment() {
    return UpdateSettings{};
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
    if (!slot())
        slot() = fromDeployment();
    return *slot();
}

void setUpdateSettings(UpdateSettings settings) {
    slot() = std::move(settings);
}

void resetUpdateSettings() {
    slot().reset();
}

} // namespace app
