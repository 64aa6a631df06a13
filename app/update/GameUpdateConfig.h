#pragma once
// Where downloaded updates live and how they shadow what ships.
//
// Set up once, before the update manager loads. Afterwards the search path reads, front to back:
//   W/updatefile/update_scripts/   updated data (tables, texts, settings)
//   W/updatefile/update_res/       updated resources
//   src/                           shipped data
//   W/updatefile/                  the update folder itself (server-info copy, resource version)
//   res/                           shipped resources
// where W is the writable folder. The folders are kept between runs, so what an earlier run
// downloaded is in force from the very next start, before any version check.
#include <string>

namespace app {

inline constexpr const char* UPDATE_FOLDER = "updatefile/";
inline constexpr const char* UPDATE_RES_FOLDER = "update_res/";         // inside UPDATE_FOLDER
inline constexpr const char* UPDATE_SCRIPTS_FOLDER = "update_scripts/"; // inside UPDATE_FOLDER
inline constexpr const char* DATA_FOLDER = "pbdata/";                   // the app package, off Android and iOS

// The path values the set-up leaves; folders end with "/".
std::string& EQUIPMENT_UPDTE_PATH();   // W + "updatefile/"
std::string& EQUIPMENT_RES_PATH();     // W + "updatefile/update_res/"
std::string& EQUIPMENT_SCRIPTS_PATH(); // W + "updatefile/update_scripts/"
std::string& EQUIPMENT_SD_RES_PATH();  // W + "pbdata/", or empty on "android" and "ios"
std::string& RES_UPDATE_ROOT_DIR();    // "update_res/"
std::string& SCRIPE_UPDATE_ROOT_DIR(); // "update_scripts/"

// Chooses the data folder for the platform ("android", "ios", "linux", "windows", ...), creates
// the folders that are missing (failures only mean the folder holds nothing) and orders the
// search path as above. Runs once, when the module loads.
void SetEquipmentLogic(const std::string& platform);

// The module's load: SetEquipmentLogic with the running platform's name.
void loadGameUpdateConfig();
std::string updateRoot(); // the writable path plus UPDATE_FOLDER

} // namespace app
