/*
 * Works out where downloaded updates live and puts those folders on the engine's search path.
 * loadGameUpdateConfig writes starting values, then hands the running platform's name to
 * SetEquipmentLogic, which derives the paths from the writable folder. The paths are shared
 * strings given out by reference, so callers see what the last set-up left, and empty strings
 * before it.
 */
#include "app/update/GameUpdateConfig.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"

namespace app {

namespace {
constexpr const char* kTag = "update";

// The strings are built on the first call, so the accessors do not depend on static initialisation
// order; which must be 0 to 5.
std::string& pathValue(int which) {
    static std::string values[6];
    return values[which];
}
} // namespace

std::string& EQUIPMENT_UPDTE_PATH() {
    return pathValue(0);
}
std::string& EQUIPMENT_RES_PATH() {
    return pathValue(1);
}
std::string& EQUIPMENT_SCRIPTS_PATH() {
    return pathValue(2);
}
std::string& EQUIPMENT_SD_RES_PATH() {
    return pathValue(3);
}
std::string& RES_UPDATE_ROOT_DIR() {
    return pathValue(4);
}
std::string& SCRIPE_UPDATE_ROOT_DIR() {
    return pathValue(5);
}

std::string updateRoot() {
    return engine::FileUtils::getInstance()->getWritablePath() + UPDATE_FOLDER;
}

void SetEquipmentLogic(const std::string& platform) {
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    engine::logInfo(kTag, "platform ", platform);

    // Android and iOS keep no data folder of their own.
    EQUIPMENT_SD_RES_PATH() = (platform == "android" || platform == "ios") ? std::string() : writable + DATA_FOLDER;
    engine::logInfo(kTag, "writable folder ", writable, ", data folder ", EQUIPMENT_SD_RES_PATH());
    if (!EQUIPMENT_SD_RES_PATH().empty() && !files->isDirectoryExist(EQUIPMENT_SD_RES_PATH()))
        files->createDirectory(EQUIPMENT_SD_RES_PATH());

    EQUIPMENT_UPDTE_PATH() = writable + UPDATE_FOLDER;
    // Appended behind the paths already registered, whereas the two subfolders below go to the
    // front.
    files->addSearchPath(EQUIPMENT_UPDTE_PATH());
    if (!files->isDirectoryExist(EQUIPMENT_UPDTE_PATH()))
        files->createDirectory(EQUIPMENT_UPDTE_PATH());
    engine::logInfo(kTag, "update folder ", EQUIPMENT_UPDTE_PATH());

    EQUIPMENT_RES_PATH() = EQUIPMENT_UPDTE_PATH() + UPDATE_RES_FOLDER;
    RES_UPDATE_ROOT_DIR() = UPDATE_RES_FOLDER;
    if (!files->isDirectoryExist(EQUIPMENT_RES_PATH()))
        files->createDirectory(EQUIPMENT_RES_PATH());
    files->addSearchPath(EQUIPMENT_RES_PATH(), true);

    // In front of the resources, so that updated data is found first of all.
    EQUIPMENT_SCRIPTS_PATH() = EQUIPMENT_UPDTE_PATH() + UPDATE_SCRIPTS_FOLDER;
    if (!files->isDirectoryExist(EQUIPMENT_SCRIPTS_PATH()))
        files->createDirectory(EQUIPMENT_SCRIPTS_PATH());
    // Must follow the update_res call: the later front insertion lands ahead of the earlier one.
    files->addSearchPath(EQUIPMENT_SCRIPTS_PATH(), true);
    SCRIPE_UPDATE_ROOT_DIR() = UPDATE_SCRIPTS_FOLDER;
    engine::logInfo(kTag, "updated resources ", EQUIPMENT_RES_PATH(), ", updated data ", EQUIPMENT_SCRIPTS_PATH());

    // Appended last, so a shipped resource is found only when no folder before it has the file.
    files->addSearchPath("res/");
}

void loadGameUpdateConfig() {
    // The values the set-up below replaces at once.
    EQUIPMENT_UPDTE_PATH() = engine::FileUtils::getInstance()->getWritablePath() + UPDATE_FOLDER;
    EQUIPMENT_SD_RES_PATH().clear();
    EQUIPMENT_SCRIPTS_PATH().clear();
    EQUIPMENT_RES_PATH() = "res/";
    SetEquipmentLogic(engine::HostBridge::targetPlatform());
}

} // namespace app
