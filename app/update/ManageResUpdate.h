#pragma once
// The update manager: the version check against the channel's update server, the download loop
// that applies resource packages one after the other, the app package, and the second loading
// stage that follows them.
//
// A check runs in steps, each ending in exactly one result event
// ("models_update", "handler_check_result", {code, step, update kind[, size text]}):
//   1 server-info file  downloaded, verified, read, kept in the update folder
//   2 version file      fetched, verified, read; then the decision (codes below)
//   3 update list       fetched, verified, read (the download loop)
//   4 download          a package downloaded, verified, unpacked and applied (or the app package)
// Every file is checked against its detached signature (NAME.sig beside NAME on the server) with
// the update-signing key before it is used. Fetched texts end after the settings' time-out;
// downloads after the connect or stall time-out. Everything runs on the frame loop.
//
// Result codes: 0 a step failed, 1 current, 2 packages to download, 3 a newer app is needed (4 on
// "windows"), 6 maintenance.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/update/UpdateFiles.h"
#include "engine/core/Scheduler.h"
#include "engine/http/HttpDownloader.h"

namespace app {

inline constexpr int GAME_NOW_VERSION = 10006;                   // sent with the login-server validation
inline constexpr const char* GAME_VERSION_INFO_NAME = "1.0.0";   // the installed app's version name
inline constexpr const char* DEFAULT_RESOURCE_VERSION = "0.0.6"; // before any package was applied
// The resource version in force: the update folder's version.script, else the default.
std::string& GAME_CURRENT_VERSION_INFO_NAME();
std::string& GAME_CURRENT_APK_VERSION_INFO();

inline constexpr const char* CONST_DOWN_NAME = "updatefile_";
inline constexpr const char* CONST_DOWN_APK_NAME = "tovek.apk";

inline constexpr int RESULT_UPDATE_FAILED = 0;
inline constexpr int RESULT_UPDATE_CURRENT = 1;
inline constexpr int RESULT_UPDATE_PACKAGES = 2;
inline constexpr int RESULT_UPDATE_APP = 3;
inline constexpr int RESULT_UPDATE_APP_WINDOWS = 4;
inline constexpr int RESULT_UPDATE_MAINTENANCE = 6;

class ManageResUpdateTable {
public:
    ManageResUpdateTable();
    ~ManageResUpdateTable();
    ManageResUpdateTable(const ManageResUpdateTable&) = delete;
    ManageResUpdateTable& operator=(const ManageResUpdateTable&) = delete;

    const std::string UPDATA_VERSION_FILE = "version.script";
    const std::string UPDATA_GSLIST_FILE = "gameUpdateInfo.script";
    static constexpr int DOWANLOAD_STATE_0 = 1, DOWANLOAD_STATE_1 = 2, DOWANLOAD_STATE_2 = 3, DOWANLOAD_STATE_3 = 4;
    static constexpr int STATE_UPDATE_RES = 1, STATE_UPDATE_APK = 2;

    int ServerSign = 3;
    int DOWANLOAD_STATE = 0; // the current step; -1 after a failure in steps 1 to 3
    int STATE_UPDATE = 0;    // 0 none yet, 1 resource packages, 2 the app package
    int RESULT_HANDLE_TYPE = 1;
    int UpDataRestartApp = 0; // 0 none, 1 restart once the loop completes, 2 at once
    bool UpDataError = false; // the server-info download failed with no kept copy
    std::string ErrorDescribe = "none";
    std::string WritePath, TempFilePath, ResUnzipTmpDir;
    std::optional<VersionInfo> NewVersionInfo;
    std::string UpDateVersion_order, UpDateVersion_Url; // the next resource version and its update list
    std::optional<UpdateList> ResListInfo;
    // The sprite sheets that the update lists applied in this run ask to reload, in order.
    std::vector<ReloadSheet> RELOAD_RES;

    // ---- the check
    std::string getWebServerUrl(int kind) const; // 1 server-info file, 2 version file
    void InviData();
    void InviUpDataTool();
    void getCurrentVersion();
    void getServerUpDateCofig();
    void executeUpDataLogic();
    void getNewVersionInfo();
    void ExecuteUpDateVersionLogic();
    void checkVersion();
    int HandleType();
    void SuccessUpDateLogic();
    void ErrorUpDateLofic(const std::string& value);
    void ProgressUpDateLogic(double percent);

    // ---- the download loop
    bool executeDownLogic();
    bool getResListInfo();
    void DownloadResFileZip();
    void DownloadApk();
    void InstallApk(const std::string& platform);
    // Where the app package is saved: the data folder, or the writable folder where there is none.
    std::string apkPath() const;

    // ---- the second loading stage
    void LoadingScripte();
    void LoadingCommonRes();

    // ---- files
    bool exists(const std::string& path) const;
    bool mkdir(const std::string& path) const;
    std::string checkPathMode(const std::string& path) const; // "file", "directory" or ""
    bool rmdir(const std::string& path) const;
    std::string readFile(const std::string& path) const;
    bool writeFile(const std::string& path, const std::string& content) const;
    std::string _copyFile(const std::string& name) const;
    void clean();

    bool hasDownloader() const { return UpDateTool != nullptr; }

private:
    void finishLoop();
    bool applyPackage(const std::string& path, std::string& why);
    void finishApk(const std::string& path);
    bool verifyDownloaded(const std::string& path, std::string& why) const;
    // Fetches `url` and `url`.sig, checks the signature and hands over the text; any failure,
    // or no answer within the time-out, goes to ErrorUpDateLofic.
    void fetchSignedText(const std::string& url, std::function<void(std::string)> onText);
    // Downloads `url` to `path` and `url`.sig beside it, then calls SuccessUpDateLogic.
    void downloadSigned(const std::string& url, const std::string& path);
    void armDeadline(uint64_t generation);
    void disarmDeadline();

    std::unique_ptr<engine::HttpDownloader> UpDateTool;
    std::vector<engine::HttpTask> tasks_;
    engine::SchedulerHandle deadline_ = 0;
    uint64_t generation_ = 0; // moves on at every clean; late callbacks of older ones do nothing
};

// The manager table. Created when the module loads.
ManageResUpdateTable& ManageResUpdate();
void loadManageResUpdate();
// Drops the table with its downloader (start-up teardown and tests).
void resetManageResUpdate();

} // namespace app
