#pragma once
// The login data: which servers exist and which one the player chose, the account and how the
// player logs in, the token and user id of the login server, whether a reconnection runs, the
// version text, and the one local save ("gamesavedata" in the key-value store, a serialised
// table). Neither the password nor the token ever reaches the log; the save keeps the password in
// its protected form (PasswordBox.h).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/models/DeploySettings.h"
#include "engine/base/Geometry.h"

namespace app {

// Keys of the saved table.
namespace GameSaveKey {
inline constexpr const char* KEY_LOGIN_ACCOUNT = "key_login_account";
inline constexpr const char* KEY_LOGIN_PASSWORD = "key_login_password";
inline constexpr const char* KEY_LOGIN_TOKEN = "key_login_token";         // nothing writes or reads it
inline constexpr const char* KEY_LOGIN_FIGURE_ID = "key_login_figure_id"; // nothing writes or reads it
inline constexpr const char* KEY_LOGIN_CHOOSE_SERVER = "key_login_choose_server";
inline constexpr const char* KEY_STATE_SOUND = "key_state_sound";
inline constexpr const char* KEY_STATE_MUSIC = "key_state_music";
inline constexpr const char* KEY_GSERVER = "key_recover_server"; // followed by "1", "2" or "3"
inline constexpr const char* KEY_OPERATE_PLAY = "key_operate_play";
} // namespace GameSaveKey

// The key-value entry that holds the saved table.
inline constexpr const char* kGameSaveEntry = "gamesavedata";
inline constexpr size_t kRecentServersSaved = 3;

class model_Login {
public:
    model_Login();
    static model_Login& getInstance();

    Value SaveDataList = Value::table(); // the saved table in memory
    std::string LS_IP;                   // login server, replaced from the server-info file
    int LS_PORT = 10002;
    int Logic_Operation = 1; // 1 normal login, 2 account validated or token held, 3 registration
    std::map<int, ServerEntry> ServerList;
    int chooseserver = 1;
    std::vector<int> RECOVERY_SERVER_LIST{0, 0, 0}; // recently chosen, most recent first
    std::string account, password;
    std::string userID, token;
    std::optional<std::string> menberid; // the Dangle channel's member id, from the host
    std::string qihuID;                  // the 360 channel's user id, from the token reply
    int login_type = 7;                  // 0 own account, 1 phone, 4 Dangle, 6 360, 7 UC
    bool ResumeConnect = false;
    int ServerShowType = 2; // 1 intranet, 2 internet
    std::string CurrentVersion;
    int64_t record_playTime = 0; // client clock of the last completed payment
    int64_t record_operate = 0;  // calendar seconds of the player's last touch on the touch blocker

    // Once per process, after the update step: the save, the server-info file (when one was
    // downloaded; else the built-in entry stays), the account, the chosen server, the version
    // text, the audio switches, the recent servers and the last payment time. A plain password of
    // an older save is written back protected at once.
    void InviData();
    // Writes the save.
    void saveToLocal();
    // Reads the save into SaveDataList; a missing, empty or unreadable entry gives an empty table.
    void LoadGameData();
    // Puts the chosen server first among the recent ones.
    void RecordChooseServer();
    // The chosen server's IP and Port; nothing (and "ChooseServerData nil") without an entry.
    std::optional<std::pair<std::string, int>> getChooseServerData() const;
    const ServerEntry* getChooseServerDescribe() const;
    // The colour of a server state ("server_state_" + state in the colour table); null for none.
    static const engine::Color4B* getServerStateColour(int state);
};

using LoginData = model_Login;

// The process's login data, made on first use from the deployment settings.
model_Login& Data_Login();
// A fresh login data (a clean process state for tests).
void resetDataLogin();

} // namespace app
