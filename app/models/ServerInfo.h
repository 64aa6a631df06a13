#pragma once
// The server-info file that the update step downloads and keeps in the update folder: which game
// servers the player can choose and where the login server is, per server list (1 intranet,
// 2 internet). It is data in the serialised value form, read with the safe reader and never run:
//
//   {
//     [2] = {
//       LS_IP = "127.0.0.1", LS_PORT = 7701,
//       GAME_SERVER_LIST = { [1] = {name = "一区 群雄逐鹿", IP = "127.0.0.1", Port = 7702, state = 4, id = 10000} },
//     },
//     GameDescribe = ...,   -- read by the notice board
//   }
#include <map>
#include <optional>
#include <string>

#include "app/commonLib/Value.h"
#include "app/models/DeploySettings.h"

namespace app {

// Its name in the update folder.
inline constexpr const char* kServerInfoFile = "gameUpdateInfo.script";

// What `UpDataMsLogic` gives for one server list.
struct ServerInfoList {
    std::optional<std::string> LS_IP;
    std::optional<int> LS_PORT;
    std::map<int, ServerEntry> GAME_SERVER_LIST; // by index from 1
};

// The kept file's table; none when there is no file, or (logged) when it does not read as a table.
Value loadServerInfoFile();
// The list of `showType` in a server-info table; nothing when the table has none. An entry that
// lacks a field or holds a port outside 1..65535 is logged and skipped; the others stand.
std::optional<ServerInfoList> UpDataMsLogic(const Value& serverInfo, int showType);

} // namespace app
