/*
 * Drives the update check as a chain of callbacks: the signed server info is downloaded and kept,
 * the signed version text is fetched, and the two versions are compared to reach a decision.
 * InviData has to run first, since it prepares the temporary folder the downloads go to.
 * DOWANLOAD_STATE tells the shared success, progress and error handlers which step they are
 * serving, and STATE_UPDATE whether an app package or resources are being loaded. generation_
 * changes with each clean(), so callbacks of an abandoned check find a different number and do
 * nothing. Outcomes of the check leave as models_update events.
 */
#include "app/update/ManageResUpdate.h"

#include <cstdio>
#include <filesystem>

#include "app/commonLib/GlobalEvent.h"
#include "app/update/GameUpdateConfig.h"
#include "app/update/UpdateSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/crypto/Signature.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"

namespace app {

namespace {
constexpr const char* kTag = "update";

std::unique_ptr<ManageResUpdateTable>& table() {
    static std::unique_ptr<ManageResUpdateTable> t;
    return t;
}

// The channel's folder on the update server, by ServerSign.
const char* channelPath(int sign) {
    // Signs 0 and 1 share the test folder. A sign outside 0 to 5 gives null, which getWebServerUrl
    // turns into an empty address.
    static const char* const paths[] = {"/test/", "/test/", "/360/", "/uc/", "/dl/", "/google/"};
    return sign >= 0 && sign < 6 ? paths[sign] : nullptr;
}

// Joins the kind, the status number for a Status error and the message if there is one, as in
// "<kind> 404: <message>".
std::string describe(const engine::HttpError& e) {
    std::string text = engine::httpErrorKindName(e.kind);
    if (e.kind == engine::HttpError::Kind::Status)
        text += " " + std::to_string(e.status);
    return e.message.empty() ? text : text + ": " + e.message;
}

// The payload is a list that starts with the result code. A finished check sends four entries, the
// last being the size text; a failure sends three.
void fireResult(Value payload) {
    dispatchGlobaleEvent("models_update", "handler_check_result", std::move(payload));
}
} // namespace

std::string& GAME_CURRENT_VERSION_INFO_NAME() {
    static std::string name = DEFAULT_RESOURCE_VERSION;
    return name;
}

std::string& GAME_CURRENT_APK_VERSION_INFO() {
    static std::string name = GAME_VERSION_INFO_NAME;
    return name;
}

ManageResUpdateTable::ManageResUpdateTable() : ServerSign(updateSettings().ServerSign) {}

// The tasks go before the downloader that issued them, and the timer is unscheduled because its
// callback holds this.
ManageResUpdateTable::~ManageResUpdateTable() {
    tasks_.clear();
    UpDateTool.reset();
    disarmDeadline();
}

// Builds the table on first use but leaves the two version names alone, unlike
// loadManageResUpdate.
ManageResUpdateTable& ManageResUpdate() {
    if (!table())
        table() = std::make_unique<ManageResUpdateTable>();
    return *table();
}

// Replacing the table destroys the old one, so references obtained earlier from ManageResUpdate()
// must not be used afterwards.
void loadManageResUpdate() {
    table() = std::make_unique<ManageResUpdateTable>();
    GAME_CURRENT_VERSION_INFO_NAME() = DEFAULT_RESOURCE_VERSION;
    GAME_CURRENT_APK_VERSION_INFO() = GAME_VERSION_INFO_NAME;
}

void resetManageResUpdate() {
    table().reset();
}

// ---------------------------------------------------------------- files

bool ManageResUpdateTable::exists(const std::string& path) const {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

bool ManageResUpdateTable::mkdir(const std::string& path) const {
    auto* files = engine::FileUtils::getInstance();
    return files->isDirectoryExist(path) || files->createDirectory(path);
}

// The error_code overloads keep a missing or unreadable path from throwing; such a path gives an
// empty string, which callers use as "nothing there".
std::string ManageResUpdateTable::checkPathMode(const std::string& path) const {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        return "file";
    if (std::filesystem::is_directory(path, ec))
        return "directory";
    return {};
}

bool ManageResUpdateTable::rmdir(const std::string& path) const {
    engine::logInfo(kTag, "remove ", path);
    if (checkPathMode(path).empty())
        return false;
    return engine::FileUtils::getInstance()->removeDirectory(path);
}

// A file that cannot be read and an empty file both come back as an empty string.
std::string ManageResUpdateTable::readFile(const std::string& path) const {
    return engine::FileUtils::getInstance()->getDataFromFile(path).value_or("");
}

bool ManageResUpdateTable::writeFile(const std::string& path, const std::string& content) const {
    return engine::FileUtils::getInstance()->writeStringToFile(content, path);
}

// name is relative to both the temporary and the update folder; its parent folder is created first
// in case it is missing.
std::string ManageResUpdateTable::_copyFile(const std::string& name) const {
    auto* files = engine::FileUtils::getInstance();
    const std::string dest = EQUIPMENT_UPDTE_PATH() + name;
    files->createDirectory(std::filesystem::path(dest).parent_path().string());
    // The kept copy is read at every start: a crash while writing must not leave half of it.
    if (!files->writeFileAtomic(readFile(TempFilePath + name), dest))
        engine::logError(kTag, "cannot write ", dest);
    return dest;
}

// Ends the current check and may be called at any point in it. The step, the decision and
// NewVersionInfo are left as they are, because checkVersion and ErrorUpDateLofic still read them
// afterwards. The temporary folder goes too, so a new check has to pass through InviData again.
void ManageResUpdateTable::clean() {
    ++generation_;
    disarmDeadline();
    tasks_.clear();
    UpDateTool.reset();
    // TempFilePath is empty until InviData has run, and then there is no folder to remove.
    if (!TempFilePath.empty() && !checkPathMode(TempFilePath).empty())
        rmdir(TempFilePath);
}

// ---------------------------------------------------------------- fetching with signatures

void ManageResUpdateTable::armDeadline(uint64_t generation) {
    // There is one timer at a time: arming again replaces the running one, so the wait starts
    // over.
    disarmDeadline();
    const double seconds = updateSettings().fetchTimeoutSeconds;
    deadline_ = engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [this, generation, seconds](float) {
            // The one-shot timer has already fired, so its id is forgotten before the error path
            // reaches disarmDeadline through clean().
            deadline_ = 0;
            if (generation != generation_)
                return;
            char text[64];
            // %.14g drops trailing zeros, so 30 seconds reads "30" and 2.5 reads "2.5".
            std::snprintf(text, sizeof text, "no answer within %.14g s", seconds);
            ErrorUpDateLofic(text);
        },
        this, float(seconds));
}

void ManageResUpdateTable::disarmDeadline() {
    // peek() is checked for null, so the destructor can also run when there is no director.
    if (deadline_ && engine::Director::peek())
        engine::Director::peek()->getScheduler()->unschedule(deadline_);
    deadline_ = 0;
}

// Requests the text and its ".sig" side by side and passes the text to onText once both have
// arrived and the signature matches. Failures go to ErrorUpDateLofic and onText is not called.
void ManageResUpdateTable::fetchSignedText(const std::string& url, std::function<void(std::string)> onText) {
    InviUpDataTool();
    struct Pending {
        // Optionals tell "not arrived" from "arrived empty": an empty body still counts as an
        // answer and goes on to the signature check.
        std::optional<std::string> text, signature;
    };
    // Both success callbacks carry their own copy of finishIfBoth, so the answers sit in a shared
    // object that both copies see.
    auto pending = std::make_shared<Pending>();
    const uint64_t generation = generation_;
    auto finishIfBoth = [this, pending, generation, url, onText = std::move(onText)] {
        // Runs after each answer, in whichever order they come; the first one returns here because
        // the other half is still unset.
        if (generation != generation_ || !pending->text || !pending->signature)
            return;
        disarmDeadline();
        // Finished tasks are dropped before onText, which may itself begin the next step.
        tasks_.clear();
        const std::string& text = *pending->text;
        const std::string& sig = *pending->signature;
        // The check covers the exact bytes received, before any parsing.
        const auto check = engine::verifyBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                               {reinterpret_cast<const uint8_t*>(sig.data()), sig.size()},
                                               updateSettings().publicKeyHex);
        if (check != engine::SignatureCheck::Valid) {
            ErrorUpDateLofic(url + ": signature " + engine::signatureCheckName(check));
            return;
        }
        onText(text);
    };
    auto onError = [this, generation, url](const engine::HttpError& e) {
        if (generation == generation_)
            ErrorUpDateLofic(url + ": " + describe(e));
    };
    // One deadline spans both requests; the first answer does not extend it.
    armDeadline(generation);
    auto onBody = [pending, finishIfBoth](std::string body) {
        pending->text = std::move(body);
        finishIfBoth();
    };
    auto onSignature = [pending, finishIfBoth](std::string body) {
        pending->signature = std::move(body);
        finishIfBoth();
    };
    tasks_.push_back(UpDateTool->fetchText(url, onBody, onError));
    tasks_.push_back(UpDateTool->fetchText(url + ".sig", onSignature, onError));
}

// Downloads the file first and its signature second, to path and path + ".sig", then calls
// SuccessUpDateLogic. The signature is only fetched here; for the server info, SuccessUpDateLogic
// does the verifying.
void ManageResUpdateTable::downloadSigned(const std::string& url, const std::string& path) {
    InviUpDataTool();
    const uint64_t generation = generation_;
    auto onError = [this, generation, url](const engine::HttpError& e) {
        if (generation == generation_)
            ErrorUpDateLofic(url + ": " + describe(e));
    };
    engine::HttpDownloader::FileCallbacks signature;
    signature.onError = onError;
    signature.onSuccess = [this, generation] {
        if (generation != generation_)
            return;
        disarmDeadline();
        tasks_.clear();
        SuccessUpDateLogic();
    };
    engine::HttpDownloader::FileCallbacks file;
    file.onProgress = [this, generation](const engine::HttpProgress& p) {
        if (generation == generation_)
            ProgressUpDateLogic(p.percent());
    };
    file.onError = onError;
    file.onSuccess = [this, generation, url, path, signature] {
        if (generation != generation_)
            return;
        // The deadline covers just the signature request. The file before it may be large, so it
        // has no overall limit here, only the downloader's connect and stall timeouts.
        armDeadline(generation);
        tasks_.push_back(UpDateTool->download(url + ".sig", path + ".sig", signature));
    };
    tasks_.push_back(UpDateTool->download(url, path, file));
}

// why is written only on failure and names the file without its folder.
bool ManageResUpdateTable::verifyDownloaded(const std::string& path, std::string& why) const {
    const auto check = engine::verifyFileSignature(path, updateSettings().publicKeyHex);
    if (check == engine::SignatureCheck::Valid)
        return true;
    why = std::filesystem::path(path).filename().string() + ": signature " + engine::signatureCheckName(check);
    return false;
}

// ---------------------------------------------------------------- the check

std::string ManageResUpdateTable::getWebServerUrl(int kind) const {
    // The base needs no slash at its end because the channel folder begins with one: sign 0 and
    // kind 1 give base + "/test/newres.script". An unknown channel, an empty base or another kind
    // gives an empty string.
    const char* path = channelPath(ServerSign);
    const std::string base = updateSettings().base(ServerSign);
    if (!path || base.empty())
        return {};
    if (kind == 1)
        return base + path + "newres.script";
    if (kind == 2)
        return base + path + "versionInfo.script";
    return {};
}

// clean() drops the downloader, so both fetch methods call this first. Changed timeouts take
// effect when the next downloader is built.
void ManageResUpdateTable::InviUpDataTool() {
    if (UpDateTool)
        return;
    engine::HttpDownloader::Options options;
    options.connectTimeout = updateSettings().connectTimeout;
    options.stallTimeout = updateSettings().stallTimeout;
    UpDateTool = std::make_unique<engine::HttpDownloader>(options);
}

void ManageResUpdateTable::InviData() {
    InviUpDataTool();
    WritePath = engine::FileUtils::getInstance()->getWritablePath();
    TempFilePath = WritePath + "versioncheck/";
    // Whatever an interrupted run left behind is removed, so old partial files cannot mix with the
    // new downloads.
    if (!checkPathMode(TempFilePath).empty())
        rmdir(TempFilePath);
    mkdir(TempFilePath);
    ResUnzipTmpDir = TempFilePath + "res/";
}

// Has to run before checkVersion, which looks for the next package from the version name set here.
void ManageResUpdateTable::getCurrentVersion() {
    const std::string path = EQUIPMENT_UPDTE_PATH() + UPDATA_VERSION_FILE;
    std::optional<std::string> version;
    if (exists(path))
        version = readResourceVersion(readFile(path), path);
    if (version) {
        GAME_CURRENT_VERSION_INFO_NAME() = *version;
    } else {
        // No package applied yet, or a version file that does not read: from the start again.
        GAME_CURRENT_VERSION_INFO_NAME() = DEFAULT_RESOURCE_VERSION;
        GAME_CURRENT_APK_VERSION_INFO() = GAME_VERSION_INFO_NAME;
    }
    engine::logInfo(kTag, "resource version ", GAME_CURRENT_VERSION_INFO_NAME());
}

void ManageResUpdateTable::getServerUpDateCofig() {
    // Set before the address is tested, so that a missing server is handled as a failure of this
    // step.
    DOWANLOAD_STATE = DOWANLOAD_STATE_0;
    const std::string url = getWebServerUrl(1);
    if (url.empty()) {
        ErrorUpDateLofic("no update server for channel " + std::to_string(ServerSign));
        return;
    }
    downloadSigned(url, TempFilePath + UPDATA_GSLIST_FILE);
}

void ManageResUpdateTable::executeUpDataLogic() {
    getNewVersionInfo();
}

void ManageResUpdateTable::getNewVersionInfo() {
    // ErrorUpDateLofic sets -1 when one of the steps before the package download fails, and such a
    // check does not go on.
    if (DOWANLOAD_STATE == -1)
        return;
    DOWANLOAD_STATE = DOWANLOAD_STATE_1;
    const std::string url = getWebServerUrl(2);
    fetchSignedText(url, [this, url](std::string text) {
        // An empty text is just logged; readVersionInfo below decides whether the check fails.
        if (text.empty())
            engine::logError(kTag, "读取版本信息错误");
        std::optional<VersionInfo> info = readVersionInfo(text, url);
        if (!info) {
            ErrorUpDateLofic(url + " does not read as a version file");
            return;
        }
        NewVersionInfo = std::move(*info);
        checkVersion();
    });
}

void ManageResUpdateTable::ExecuteUpDateVersionLogic() {
    if (!NewVersionInfo)
        return;
    // Without a step from the current version both values become empty, which HandleType treats as
    // nothing to download.
    const VersionStep* step = NewVersionInfo->nextStep(GAME_CURRENT_VERSION_INFO_NAME());
    UpDateVersion_order = step ? step->to : std::string();
    UpDateVersion_Url = step ? step->url : std::string();
    engine::logInfo(kTag, "newest app ", NewVersionInfo->version, ", next resource version \"", UpDateVersion_order,
                    "\" from ", UpDateVersion_Url);
}

// Turns the version info into one result code; NewVersionInfo must be set. The order of the cases
// is the priority: maintenance wins over a new app, and a new app over resource packages, so
// packages are offered only when the app's version equals the listed one.
int ManageResUpdateTable::HandleType() {
    const VersionInfo& info = *NewVersionInfo;
    const std::string& current = GAME_CURRENT_VERSION_INFO_NAME();
    int code = RESULT_UPDATE_CURRENT;
    // A ClientType other than 0 passes over maintenance and goes on to the version comparison.
    if (info.isMaintenance && updateSettings().ClientType == 0) {
        code = RESULT_UPDATE_MAINTENANCE;
    } else if (compareVersionNames(GAME_VERSION_INFO_NAME, info.version) < 0) {
        STATE_UPDATE = STATE_UPDATE_APK;
        code = engine::HostBridge::targetPlatform() == "windows" ? RESULT_UPDATE_APP_WINDOWS : RESULT_UPDATE_APP;
    } else if (compareVersionNames(GAME_VERSION_INFO_NAME, info.version) > 0) {
        // An app newer than the listed version counts as current and is offered no packages.
        code = RESULT_UPDATE_CURRENT;
    } else if (UpDateVersion_order == current) {
        code = RESULT_UPDATE_CURRENT;
    } else if (!UpDateVersion_order.empty() && compareVersionNames(current, UpDateVersion_order) < 0) {
        // For example, with current "1.0.3" and next step "1.0.4", the lower current version leads
        // to the package download.
        STATE_UPDATE = STATE_UPDATE_RES;
        code = RESULT_UPDATE_PACKAGES;
    }
    RESULT_HANDLE_TYPE = code;
    return code;
}

void ManageResUpdateTable::checkVersion() {
    ExecuteUpDateVersionLogic();
    const int code = HandleType();
    const std::string size = formatDownloadSize(NewVersionInfo->remainingBytes(GAME_CURRENT_VERSION_INFO_NAME()));
    engine::logInfo(kTag, "decision ", code, ", ", size, " to download");
    // Only the download loop goes on from here; every other outcome ends the check.
    if (code != RESULT_UPDATE_PACKAGES)
        clean();
    // Sent after clean(), so a listener that starts a new check at once does not have it torn down
    // here.
    fireResult(Value::list({code, DOWANLOAD_STATE, STATE_UPDATE, size}));
}

// Common end for failures in all steps. The first three steps turn the state into -1, while step 3
// keeps its number, which the app package test below and the listener can then see.
void ManageResUpdateTable::ErrorUpDateLofic(const std::string& value) {
    engine::logError(kTag, "step ", DOWANLOAD_STATE, " failed: ", value);
    ErrorDescribe = value;
    if (DOWANLOAD_STATE == DOWANLOAD_STATE_1 || DOWANLOAD_STATE == DOWANLOAD_STATE_2) {
        DOWANLOAD_STATE = -1;
    } else if (DOWANLOAD_STATE == DOWANLOAD_STATE_0) {
        DOWANLOAD_STATE = -1;
        // A server-info copy kept from an earlier run is enough to carry on with, so the flag is
        // raised only when there is none.
        if (!exists(EQUIPMENT_UPDTE_PATH() + UPDATA_GSLIST_FILE))
            UpDataError = true;
    }
    clean();
    if (DOWANLOAD_STATE == DOWANLOAD_STATE_3 && STATE_UPDATE == STATE_UPDATE_APK) {
        // An app package that was not verified is never left where the installer looks.
        engine::FileUtils::getInstance()->removeFile(apkPath());
        engine::FileUtils::getInstance()->removeFile(apkPath() + ".sig");
    }
    fireResult(Value::list({RESULT_UPDATE_FAILED, DOWANLOAD_STATE, STATE_UPDATE}));
}

void ManageResUpdateTable::SuccessUpDateLogic() {
    // The order protects the kept copy: it is replaced only after the download's signature has
    // matched and its content has been read as server info. Then the version text is requested.
    if (DOWANLOAD_STATE == DOWANLOAD_STATE_0) {
        const std::string path = TempFilePath + UPDATA_GSLIST_FILE;
        std::string why;
        if (!verifyDownloaded(path, why))
            return ErrorUpDateLofic(why);
        if (!readServerInfoFile(readFile(path), path))
            return ErrorUpDateLofic(path + " does not read as server info");
        _copyFile(UPDATA_GSLIST_FILE);
        executeUpDataLogic();
        return;
    }
    if (DOWANLOAD_STATE != DOWANLOAD_STATE_3)
        return;
    if (STATE_UPDATE == STATE_UPDATE_APK)
        return finishApk(apkPath());

    std::string why;
    if (!applyPackage(TempFilePath + packageFileName(ResListInfo->version), why))
        return ErrorUpDateLofic(why);
    RESULT_HANDLE_TYPE = 1;
    // Sheets add up over all packages of the run, so that LoadingCommonRes can reload them
    // together.
    for (const ReloadSheet& sheet : ResListInfo->RELOAD_RES)
        RELOAD_RES.push_back(sheet);
    if (ResListInfo->Replay_require) {
        // The list asks for the update manager to start afresh: this run applies no further
        // package, the next start's check goes on from here.
        engine::logInfo(kTag, "package ", ResListInfo->version, " asks for a fresh update manager; the loop ends");
        finishLoop();
        return;
    }
    // The value 2 ends the run before the remaining packages; no result event is sent from here,
    // just restart_game.
    if (ResListInfo->restartApp == 2) {
        engine::logInfo(kTag, "package ", ResListInfo->version, " asks for a restart at once");
        clean();
        dispatchGlobaleEvent("models_update", "restart_game");
        return;
    }
    // Keeps the highest request of the run: packages asking 1 and then 0 leave 1.
    if (ResListInfo->restartApp > UpDataRestartApp)
        UpDataRestartApp = ResListInfo->restartApp;
    engine::logInfo(kTag, "package ", ResListInfo->version, " applied");
    // Continues the loop, which moves on from the package just applied.
    executeDownLogic();
}

void ManageResUpdateTable::ProgressUpDateLogic(double percent) {
    // The small server-info file of the first step also reports progress, but only step 3 is shown
    // to the player.
    if (DOWANLOAD_STATE != DOWANLOAD_STATE_3)
        return;
    // A package is labelled with its target version, so "1.0.4" shows as "更新包1.0.4".
    const std::string text = STATE_UPDATE == STATE_UPDATE_APK ? "下载安装包" : "更新包" + UpDateVersion_order;
    dispatchGlobaleEvent("downprogress", "update_progress", Value::list({text, percent}));
}

} // namespace app
