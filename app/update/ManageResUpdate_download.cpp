// The download loop: one package per pass until the resource version is current, then the second
// loading stage or a restart; and the app package, handed to the host's installer.
#include <filesystem>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ClientConstants.h"
#include "app/update/GameUpdateConfig.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/PackageApply.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/zip/Unzip.h"

namespace app {

namespace {
constexpr const char* kTag = "update";
// The host's activity, which tells the app's package path; the installer class lies beside it.
} // namespace

bool ManageResUpdateTable::executeDownLogic() {
    if (DOWANLOAD_STATE == -1)
        return false;
    getCurrentVersion();
    ExecuteUpDateVersionLogic();
    if (!NewVersionInfo) {
        ErrorUpDateLofic("no version file to go on from");
        return false;
    }
    const int code = HandleType();
    if (code == RESULT_UPDATE_PACKAGES) {
        if (!getResListInfo())
            ErrorUpDateLofic("no update list for " + UpDateVersion_order);
    } else if (code == RESULT_UPDATE_APP) {
        DownloadApk();
    } else {
        finishLoop();
    }
    return true;
}

void ManageResUpdateTable::finishLoop() {
    engine::logInfo(kTag, "the download loop is complete at ", GAME_CURRENT_VERSION_INFO_NAME());
    clean();
    if (UpDataRestartApp > 0) {
        dispatchGlobaleEvent("models_update", "restart_game");
        return;
    }
    LoadingScripte();
    LoadingCommonRes();
    dispatchGlobaleEvent("models_update", "succee");
}

bool ManageResUpdateTable::getResListInfo() {
    if (DOWANLOAD_STATE == -1)
        return false;
    if (UpDateVersion_order.empty() || UpDateVersion_order == GAME_CURRENT_VERSION_INFO_NAME())
        return false;
    DOWANLOAD_STATE = DOWANLOAD_STATE_2;
    const std::string url = UpDateVersion_Url;
    fetchSignedText(url, [this, url](std::string text) {
        if (text.empty())
            engine::logError(kTag, "读取资源列表信息错误");
        std::optional<UpdateList> list = readUpdateList(text, url);
        if (!list) {
            ErrorUpDateLofic(url + " does not read as an update list");
            return;
        }
        ResListInfo = std::move(*list);
        engine::logInfo(kTag, "update list ", ResListInfo->version, ": ", UpDateVersion_order, " from ",
                        ResListInfo->res_download_url);
        DownloadResFileZip();
    });
    return true;
}

void ManageResUpdateTable::DownloadResFileZip() {
    DOWANLOAD_STATE = DOWANLOAD_STATE_3;
    downloadSigned(ResListInfo->res_download_url, TempFilePath + packageFileName(ResListInfo->version));
}

std::string ManageResUpdateTable::apkPath() const {
    // Without a data folder (Android) the package goes to a fixed name in the writable folder,
    // which the host's installer knows.
    const std::string folder =
        EQUIPMENT_SD_RES_PATH().empty() ? engine::FileUtils::getInstance()->getWritablePath() : EQUIPMENT_SD_RES_PATH();
    return folder + CONST_DOWN_APK_NAME;
}

void ManageResUpdateTable::DownloadApk() {
    InviUpDataTool();
    STATE_UPDATE = STATE_UPDATE_APK;
    DOWANLOAD_STATE = DOWANLOAD_STATE_3;
    engine::logInfo(kTag, "downloading the app package ", NewVersionInfo->install_apk_url, " to ", apkPath());
    if (NewVersionInfo->install_apk_url.empty()) {
        ErrorUpDateLofic("the version file names no app package");
        return;
    }
    downloadSigned(NewVersionInfo->install_apk_url, apkPath());
}

void ManageResUpdateTable::finishApk(const std::string& path) {
    std::string why;
    if (!verifyDownloaded(path, why)) {
        ErrorUpDateLofic(why); // which removes it: it is never handed to the installer
        return;
    }
    engine::FileUtils::getInstance()->removeFile(path + ".sig");
    engine::logInfo(kTag, "app package ready at ", path);
    InstallApk(engine::HostBridge::targetPlatform());
    clean();
    // The installer may be turned down; the screen offers the update again.
    dispatchGlobaleEvent("models_update", "install_apk");
}

void ManageResUpdateTable::InstallApk(const std::string& platform) {
    if (platform != "android")
        return;
    const auto package =
        engine::HostBridge::callStaticMethod(kHostMainActivity, "getAndroidPackageName", {}, "()Ljava/lang/String;");
    if (!package || package->asString().empty()) {
        engine::logError(kTag, "the host names no package path; the app package is not installed");
        return;
    }
    engine::HostBridge::callStaticMethod(package->asString() + "Tovek", "SendOperateMessage", {1}, "(I)V");
}

bool ManageResUpdateTable::applyPackage(const std::string& path, std::string& why) {
    if (!verifyDownloaded(path, why))
        return false;
    const std::string unpacked = TempFilePath + "unpack/";
    if (engine::UnzipResult r = engine::unzipToFolder(path, unpacked); !r) {
        why = std::filesystem::path(path).filename().string() + ": " + r.error;
        return false;
    }
    const std::string versionPath = unpacked + UPDATA_VERSION_FILE;
    const std::optional<std::string> brings =
        exists(versionPath) ? readResourceVersion(readFile(versionPath), versionPath) : std::nullopt;
    // A package must move the version on to the step's target, or the loop would fetch it again.
    if (!brings || *brings != UpDateVersion_order) {
        why = "package " + ResListInfo->version + " brings resource version \"" + brings.value_or("none") + "\", not " +
              UpDateVersion_order;
        return false;
    }
    std::string error;
    if (!applyUnpackedPackage(unpacked, EQUIPMENT_UPDTE_PATH(), UPDATA_VERSION_FILE, TempFilePath + "replaced/",
                              &error)) {
        why = "package " + ResListInfo->version + " not applied: " + error;
        return false;
    }
    rmdir(unpacked);
    engine::logInfo(kTag, "package ", ResListInfo->version, " unpacked into ", EQUIPMENT_UPDTE_PATH());
    return true;
}

} // namespace app
