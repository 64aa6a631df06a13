#pragma once
// The guild requests the guild screens send, each through gameTcp()'s SendMessage; none locks
// touches or waits: every layer fills itself from the reply's ("net", id) event.
#include <string>

namespace app::guildsend {

void guildList();                          // MSG_C2MS_GET_GUILD_LIST
void guildInfo();                          // MSG_C2MS_GUILD_GETINFO
void cityWarMap();                         // MSG_C2MS_MAPWAR_GET_MAP_INFO
void join(const std::string& guildName);   // MSG_C2MS_GUILD_JOIN, by the guild's name
void withdraw(const std::string& guildId); // MSG_C2MS_QUXIAO_SHENQING, by the guild's GUID
void create(const std::string& guildName); // MSG_C2MS_GUILD_CREATE, the name as typed

} // namespace app::guildsend
