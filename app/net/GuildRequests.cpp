#include "app/net/GuildRequests.h"

#include "app/net/GuildMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"

namespace app {

void sendGetGuildList() {
    msgwire::sendRequest(MSG_C2MS_GET_GUILD_LIST, msgwire::NoFields{});
}

void sendGuildJoin(const std::string& guildName) {
    msgwire::sendRequest(MSG_C2MS_GUILD_JOIN, msgwire::C2MS_GuildText{guildName});
}

void sendQuxiaoShenqing(const std::string& guildGUID) {
    msgwire::sendRequest(MSG_C2MS_QUXIAO_SHENQING, msgwire::C2MS_GuildText{guildGUID});
}

void sendGuildCreate(const std::string& guildName) {
    msgwire::sendRequest(MSG_C2MS_GUILD_CREATE, msgwire::C2MS_GuildText{guildName});
}

void sendGuildGetInfo() {
    msgwire::sendRequest(MSG_C2MS_GUILD_GETINFO, msgwire::NoFields{});
}

void sendGuildGetMember() {
    msgwire::sendRequest(MSG_C2MS_GUILD_GET_MEMBER, msgwire::NoFields{});
}

} // namespace app
