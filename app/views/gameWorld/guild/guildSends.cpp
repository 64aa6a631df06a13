/*
 * Sends each request as a message id plus at most one argument: the list, info and map requests
 * carry no fields, while joining, withdrawing and creating pass their text on exactly as the
 * caller gave it.
 */
#include "app/views/gameWorld/guild/guildSends.h"

#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"

namespace app::guildsend {

void guildList() {
    gameTcp().SendMessage(MSG_C2MS_GET_GUILD_LIST);
}
void guildInfo() {
    gameTcp().SendMessage(MSG_C2MS_GUILD_GETINFO);
}
void cityWarMap() {
    gameTcp().SendMessage(MSG_C2MS_MAPWAR_GET_MAP_INFO);
}
void join(const std::string& guildName) {
    gameTcp().SendMessage(MSG_C2MS_GUILD_JOIN, {SendArg(guildName)});
}
void withdraw(const std::string& guildId) {
    gameTcp().SendMessage(MSG_C2MS_QUXIAO_SHENQING, {SendArg(guildId)});
}
void create(const std::string& guildName) {
    gameTcp().SendMessage(MSG_C2MS_GUILD_CREATE, {SendArg(guildName)});
}

} // namespace app::guildsend
