#pragma once
// The update manager's settings; the update itself comes with the update scene.
#include <string>

namespace app {

inline constexpr int GAME_NOW_VERSION = 10006;                  // sent with the login-server validation
inline constexpr const char* GAME_VERSION_INFO_NAME = "1.0.0"; // the installed version name
// The resource version name, set by the update step from its version file.
std::string& GAME_CURRENT_VERSION_INFO_NAME();

void loadManageResUpdate();

} // namespace app
