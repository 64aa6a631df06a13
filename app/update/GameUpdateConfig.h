#pragma once
// Where downloaded updates live and how they shadow what ships.
#include <string>

namespace app {

inline constexpr const char* UPDATE_FOLDER = "updatefile/";
inline constexpr const char* UPDATE_RES_FOLDER = "update_res/";         // inside UPDATE_FOLDER
inline constexpr const char* UPDATE_SCRIPTS_FOLDER = "update_scripts/"; // inside UPDATE_FOLDER

// Creates the writable update folders and sets the search paths: the downloaded data and
// resources first, then what ships ("src/", the update folder itself, "res/" last).
void loadGameUpdateConfig();
std::string updateRoot(); // the writable path plus UPDATE_FOLDER

} // namespace app
