// Reply handlers: the guild maze and the guild race. The client sends none of their requests;
// 25 of the family's replies are taken off the line without effect (no toast, no write, no
// event). The floor-PK and floor-information replies have no handler: the dispatcher logs and
// drops them.
#include "app/net/MessageLogic.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"

namespace app {

void Msg_MS2C_GUILD_MAZE_load(MessageLogic& logic) {
    for (MsgId id : {MSG_MS2C_GUILD_MAZE_INFO,
                     MSG_MS2C_GUILD_MAZE_ERROR,
                     MSG_MS2C_GUILD_MAZE_UPDATE_IN,
                     MSG_MS2C_GUILD_MAZE_UPDATE_FLOOR,
                     MSG_MS2C_GUILD_MAZE_UPDATE_DEPTH,
                     MSG_MS2C_GUILD_MAZE_EVENT_NORMAL,
                     MSG_MS2C_GUILD_MAZE_EVENT_MONSTER,
                     MSG_MS2C_GUILD_MAZE_BATTLE_RESULT_MONSTER,
                     MSG_MS2C_GUILD_MAZE_EVENT_BOSS,
                     MSG_MS2C_GUILD_MAZE_BATTLE_RESULT_BOSS,
                     MSG_MS2C_GUILD_MAZE_MEETING,
                     MSG_MS2C_GUILD_MAZE_ROBBED_RESULT,
                     MSG_MS2C_GUILD_MAZE_BE_ROBBED,
                     MSG_MS2C_GUILD_MAZE_DEPTH_EVENT,
                     MSG_MS2C_GUILD_MAZE_BOX_EVENT,
                     MSG_MS2C_GUILD_MAZE_CHALLENGE_EVENT,
                     MSG_MS2C_GUILD_MAZE_BATTLE_RESULT_CHALLENGE,
                     MSG_MS2C_GUILD_MAZE_SWAP_EVENT,
                     MSG_MS2C_GUILD_MAZE_SWAP_EVENT_RESULT,
                     MSG_MS2C_GUILD_MAZE_SELECT_EVENT,
                     MSG_MS2C_GUILD_MAZE_SELECT_EVENT_RESULT,
                     MSG_MS2C_GUILD_MAZE_RACE_RANK_UPDATE,
                     MSG_MS2C_GUILD_MAZE_RACE_PLYAER_INFO_UPDATE,
                     MSG_MS2C_GUILD_MAZE_RACE_RANK,
                     MSG_MS2C_GUILD_MAZE_RACE_MEMBER_LIST})
        logic.registerHandler(id, [](SocketTcp&, engine::CRecvMsg&) {});
}

} // namespace app
