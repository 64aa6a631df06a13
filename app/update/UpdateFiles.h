#pragma once
// The update server's files. They are data in the literal value form (serialize.h), read with
// the safe reader and never run. A file that does not read, or lacks a name the client reads,
// is refused whole; the step that fetched it then fails like a failed download.
//
// Server-info file, newres.script (kept in the update folder as gameUpdateInfo.script). One
// entry per server list (1 intranet, 2 internet), the notice board's content and the payment
// notification addresses. The notice is kept whatever it holds: the notice board skips a
// paragraph or run it cannot draw.
//   {
//     [1] = {LS_IP = "127.0.0.1", LS_PORT = 7701,
//            GAME_SERVER_LIST = {{name = "一区 群雄逐鹿", IP = "127.0.0.1", Port = 7702, state = 4, id = 10000}}},
//     [2] = {...the same fields...},
//     GameDescribe = {{{color = {255, 255, 255}, size = 24, str = "..."}}},   -- optional
//     PAY_URL_360 = "http://...", PAY_URL_UC = "http://...",
//   }
//
// Version file, versionInfo.script. The newest app version, the maintenance flag, the app
// package's address and the steps from one resource version to the next:
//   {
//     version = "1.0.0", isMaintenance = false, install_apk_url = "http://.../uc/tovek.apk",
//     steps = {{from = "0.0.6", to = "0.0.7", url = "http://.../uc/0.0.7/updatelist.script", size = 1572864}},
//   }
//
// Update list (at a step's url):
//   {
//     version = "0.0.7", res_download_url = "http://.../uc/0.0.7/package.zip",
//     Replay_require = false, restartApp = 1,                         -- optional
//     resConfig = {"update_scripts/public/SkillConfig.json"},          -- optional
//     RELOAD_RES = {{plist = "ui_image/common.plist", image = "ui_image/common.png"}},   -- optional
//   }
//
// Resource-version file, version.script at the root of every package (and, once unpacked, in the
// update folder): {version = "0.0.7"}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commonLib/Value.h"

namespace app {

// ---------------------------------------------------------------- version names

// Names made only of dot-separated digits compare part by part as numbers (0.0.9 before 0.0.10;
// a name that runs out of parts first orders first). Any other pair compares as text, byte by
// byte. Negative, zero or positive as for strcmp.
int compareVersionNames(std::string_view a, std::string_view b);

// ---------------------------------------------------------------- the files

struct ServerInfoFile {
    Value table; // the whole file, as the login data and the notice board read it
};

struct VersionStep {
    std::string from, to, url;
    double size = 0; // bytes
};

struct VersionInfo {
    std::string version; // the newest app version name
    bool isMaintenance = false;
    std::string install_apk_url;
    std::vector<VersionStep> steps;

    // The step from `current`: the next resource version to apply and its update list's address;
    // nothing when no step starts at `current`.
    const VersionStep* nextStep(std::string_view current) const;
    // Bytes still to download from `current`: the sizes of the steps from `current` on, each step
    // followed to the one that starts where it ends (a chain that comes back stops there).
    double remainingBytes(std::string_view current) const;
};

struct ReloadSheet {
    std::string plist, image;
};

struct UpdateList {
    std::string version;
    std::string res_download_url;
    bool Replay_require = false;
    int restartApp = 0; // 0: absent
    std::vector<std::string> resConfig;
    std::vector<ReloadSheet> RELOAD_RES;
};

// Each reader logs why it refused (with `what`, the file's name for the log) and returns nothing.
std::optional<ServerInfoFile> readServerInfoFile(std::string_view text, std::string_view what);
std::optional<VersionInfo> readVersionInfo(std::string_view text, std::string_view what);
std::optional<UpdateList> readUpdateList(std::string_view text, std::string_view what);
// The resource version a version.script names.
std::optional<std::string> readResourceVersion(std::string_view text, std::string_view what);
// The text of a version.script naming `version`.
std::string writeResourceVersion(const std::string& version);

// ---------------------------------------------------------------- names and texts

// "updatefile_" + the version with every ASCII punctuation character replaced by "_" + ".zip":
// 0.3.3 gives updatefile_0_3_3.zip.
std::string packageFileName(std::string_view version);
// The size the download prompt shows: megabytes rounded up to a tenth, shortest form ("1.5M",
// "2M"); "0M" for nothing to download.
std::string formatDownloadSize(double bytes);

} // namespace app
