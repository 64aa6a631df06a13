#pragma once
// Signed update-server trees for the development update server and the tests.
//
// A scenario is one channel's files: the server-info file, the version file, and per resource
// version an update list and a package (a zip of files relative to the client's update folder,
// with the version.script that names the version it brings), optionally the app package. Every
// file is signed (NAME.sig beside NAME). The files are in the client's literal value form.
//
// Laid out under ROOT/<channel>/:
//   newres.script  versionInfo.script  tovek.apk
//   <version>/updatelist.script  <version>/package.zip
//
// A folder of data changes describes a scenario:
//   DIR/scenario.json          optional, every member optional:
//     {"channel": "uc", "app_version": "1.0.0", "isMaintenance": false, "first": "0.0.6",
//      "login_server": {"host": "127.0.0.1", "port": 7701},
//      "servers": [{"name": "一区 群雄逐鹿", "IP": "127.0.0.1", "Port": 7702, "state": 4, "id": 10000}],
//      "packages": [{"version": "0.0.7", "restartApp": 1, "Replay_require": false,
//                    "RELOAD_RES": [{"plist": "...", "image": "..."}]}],
//      "apk": "FILE in DIR"}
//   DIR/<version>/...          the files of that version's package, as they lie in the update
//                              folder (update_scripts/public/SkillConfig.json, update_res/...)
// Without a "packages" list the version folders are taken in version order. No folder at all is
// a current channel: no package to apply.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/crypto/Signature.h"

namespace updatescenario {

using Files = std::vector<std::pair<std::string, std::string>>; // relative path, bytes

struct Sheet {
    std::string plist, image;
};

struct Package {
    std::string version;
    std::string folder; // its files; empty when there is none
    Files files;        // further files (tests)
    int restartApp = 0;
    bool replayRequire = false;
    std::vector<Sheet> reloadRes;
};

struct Server {
    std::string name, ip;
    int port = 0;
    int state = 1;
    long long id = 0;
};

struct Scenario {
    std::string channel = "uc";
    std::string appVersion = "1.0.0";
    bool isMaintenance = false;
    std::string firstVersion = "0.0.6";
    std::string lsHost = "127.0.0.1";
    int lsPort = 7701;
    std::vector<Server> servers{{"一区 群雄逐鹿", "127.0.0.1", 7702, 4, 10000}};
    std::vector<Package> packages;
    std::string apk; // the app package's bytes; empty: none
};

std::optional<Scenario> readScenarioFolder(const std::string& folder, std::string* error);

// Replaces ROOT/<channel>/ with the scenario's files; addresses inside them begin with baseUrl.
bool writeScenario(const Scenario& scenario, const std::string& root, const std::string& baseUrl,
                   const engine::SecretSeed& seed, std::string* error);

// The pieces, for trees that tests spoil on purpose.
std::string textLiteral(const std::string& text);
bool writeZip(const std::string& path, const Files& entries, std::string* error);
// Writes `path` and its signature `path`.sig.
bool putSigned(const std::string& path, const std::string& bytes, const engine::SecretSeed& seed, std::string* error);

} // namespace updatescenario
