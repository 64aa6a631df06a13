#pragma once
// Where this build logs in and updates from: the login server, the built-in game-server entry,
// the update servers' base addresses, the update channel (`ServerSign`), the host bridges'
// channel and the public key that update files are signed with. They are one data file that
// ships under src/config/ and can be replaced whole (--deploy FILE) or in single values
// (--login-server HOST:PORT, --update-base URL); the code holds no address or key of its own.
//
// The shipped file is read from the bundle itself, never through the search paths: a downloaded
// update must not be able to move the client to other servers or change the signing key.
//
// deploy.json:
//   {
//     "login_server": {"host": "127.0.0.1", "port": 7701},
//     "server_entry": {"name": "一区 群雄逐鹿", "IP": "127.0.0.1", "Port": 7702, "state": 4, "id": 10000},
//     "update_bases": {"intranet": "http://...", "public": "http://...", "public2": "http://..."},
//     "ServerSign": 3,
//     "channel": "uc",
//     "update_public_key": "64 hex digits",
//     "login_type": 7,                  -- optional, 7 when absent: 0 own account, 1 phone,
//                                          4 Dangle, 6 360, 7 UC
//     "uc_game_id": 0,                  -- optional: the UC platform's id of the game
//     "googleplay_public_key": "..."    -- optional: the store's billing key (392 Base64 digits)
//   }
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A game server as the server list shows it.
struct ServerEntry {
    std::string name; // shown to the player
    std::string IP;   // address text, as the connection reports its peer
    int Port = 0;
    int state = 0;  // 1 normal, 2 busy, 3 maintenance, 4 new
    int64_t id = 0; // the server id the payment bridges send
    bool operator==(const ServerEntry&) const = default;
};

struct DeploySettings {
    std::string loginHost;
    int loginPort = 0;
    ServerEntry serverEntry;
    std::string updateBaseIntranet; // ServerSign 0
    std::string updateBasePublic;   // ServerSign 1 to 4
    std::string updateBasePublic2;  // ServerSign 5
    int ServerSign = 0;
    std::string channel;
    std::string updatePublicKey;     // hex
    int login_type = 7;              // how the build logs in; the channel switch applies it
    int ucGameId = 0;                // the UC bridge's gameId
    std::string googlePlayPublicKey; // Base64 of the DER key; empty: no billing

    // The update server's base address for a channel: the --update-base value when one was
    // given, else the file's; empty for a ServerSign outside 0 to 5.
    std::string updateBase(int serverSign) const;
    std::optional<std::string> updateBaseOverride;
};

// The shipped file, relative to the bundle's root.
inline constexpr const char* kDeployFile = "src/config/deploy.json";

// The settings in force. The first use reads the shipped file when nothing was loaded; a shipped
// file that cannot be read leaves empty settings (logged), so nothing is dialled.
const DeploySettings& deploySettings();

// Reads `path` and, when every value is there and sound, makes it the settings in force. False
// with the reason otherwise; nothing changes then.
bool loadDeploySettings(const std::string& path, std::string* error = nullptr);
// Parses the file's text; nothing, with the reason, when a value is missing or unsound.
std::optional<DeploySettings> parseDeploySettings(std::string_view text, std::string* error = nullptr);

// Single values over the settings in force (after any --deploy file): "HOST:PORT" for the login
// server, an http or https base address for updates. False with the reason for a malformed value.
bool overrideLoginServer(std::string_view hostPort, std::string* error = nullptr);
bool overrideUpdateBase(std::string_view url, std::string* error = nullptr);

// The command line's three: a file in place of the shipped one (when not empty), then the single
// values (each when not empty). False with the reason at the first that fails.
bool applyDeployOptions(const std::string& deployFile, const std::string& loginServer, const std::string& updateBase,
                        std::string* error = nullptr);

// Replaces the settings in force (tests point the client at an in-process server this way).
void setDeploySettings(DeploySettings settings);
// Forgets the settings and the overrides; the next use reads the shipped file again.
void resetDeploySettings();

} // namespace app
