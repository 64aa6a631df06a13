#pragma once
// The guild requests, each sent through gameTcp() with the layout the game server decodes
// (GuildMsgs.h). None waits: the answer comes back as the reply below, whose handler
// (Msg_MS2C_GUILD.cpp) writes the guild record (model_guild) and then fires
//
//     ("net", <reply id as decimal text>, {msgData = {...}})
//
// On a failure code msgData holds `result` alone (listeners test `result` first). The keys:
//   MSG_MS2C_GET_GUILD_LIST        num, guildList[i] = {id, name, managerName, declaration, faZhanDu,
//                                  memberCurNum, memberMaxNum, isApply}            (no result)
//   MSG_MS2C_UPDATE_GUILD_LIST     guildNum, guildList[i] = {guid, name, declaration, faZhanDu,
//                                  memberCurNum, memberMaxNum}                     (no result)
//   MSG_MS2C_QUXIAO_SHENQING       result, guid              (toast only on success)
//   MSG_MS2C_GUILD_CREATE          result, guildGUID, post   (GUID and post stored, and one
//                                  MSG_C2MS_GUILD_GETINFO sent, before the event)
//   MSG_MS2C_GUILD_JOIN            result, guid
//   MSG_MS2C_GUILD_GETINFO         result, curPopularity, name, declaration, announcement, lv,
//                                  curMemberNum, maxMemberNum, systemMsgNum, systemMsgList[i]
//   MSG_MS2C_GUILD_GET_APPLYMEMBER result, num, verifyList[i] = {playerGUID, playerName, qianMing,
//                                  playerLv, lastLoginTime, power, leaderTempleateID, addtionHP,
//                                  addtionAttack, leaderLv}
//   MSG_MS2C_GUILD_INSERT_MEMBER   result, playerName
//   MSG_MS2C_GUILD_CANCEL_APPLY    result, playerName
//   MSG_MS2C_GUILD_GET_MEMBER      result, curMemberNum, maxMemberNum, num, memberList[i] =
//                                  {onlineState, playerGUID, playerName, qianMing, playerLv,
//                                  lastLoginTime, power, leaderTempleateID, addtionHP, addtionAttack,
//                                  post, dkp}   (sorted: online first by post, then level down;
//                                  a stable sort, so ties keep the reply's order)
//   MSG_MS2C_GUILD_MEMBER_QUITGUILD, MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD, MSG_MS2C_YUANBAO_JINGBIAO
//                                  result
//   MSG_MS2C_GET_ZHANSHI_LIST      guildNum, guildList[i] = {guid, name, declaration, lv,
//                                  memberCurNum, memberMaxNum, guildManagerName = "我是团长"}
//   MSG_MS2C_OPEN_KEJI_LIST        num, keJiList[i] = {id, lv}, guildCurPopularity (no result)
//   MSG_MS2C_LVUP_KEJI             result, id, lv, guildCurPopularity
//   MSG_MS2C_SET_XUANYAN           result, xuanYan
//   MSG_MS2C_SET_GONGGAO           result, gongGao
//   MSG_MS2C_ZHUANRANG_GUILD       no event (toasts every code; on success sends
//                                  MSG_C2MS_GUILD_GET_MEMBER)
// Lists are tables keyed 1, 2, 3 ...; numbers are numbers, texts texts. A reply that does not
// read whole (a count beyond the message, a field missing) is logged and changes nothing: no
// write, no toast, no event.
//
// The guild-id and guild-post pushes (Msg_MS2C_ROLE.cpp) write the GUID and the post; the id push
// fires ("net", <MSG_MS2C_ROLE_UPDATA_GUILDID>, {msgData = {guid}}).
#include <cstdint>
#include <string>

namespace app {

// MSG_C2MS_GET_GUILD_LIST: the guilds the player may join.
void sendGetGuildList();
// MSG_C2MS_GUILD_JOIN: an application to the guild of that name.
void sendGuildJoin(const std::string& guildName);
// MSG_C2MS_QUXIAO_SHENQING: withdraws the application to the guild of that GUID.
void sendQuxiaoShenqing(const std::string& guildGUID);
// MSG_C2MS_GUILD_CREATE: founds a guild of that name (sent as it is).
void sendGuildCreate(const std::string& guildName);
// MSG_C2MS_GUILD_GETINFO: the own guild's information.
void sendGuildGetInfo();
// MSG_C2MS_GUILD_GET_MEMBER: the own guild's member list.
void sendGuildGetMember();
// MSG_C2MS_GUILD_GET_APPLYMEMBER: the own guild's applicants.
void sendGuildGetApplyMember();
// MSG_C2MS_GUILD_INSERT_MEMBER, MSG_C2MS_GUILD_CANCEL_APPLY: admits, refuses the applicant of that name.
void sendGuildInsertMember(const std::string& playerName);
void sendGuildCancelApply(const std::string& playerName);
// MSG_C2MS_OPEN_KEJI_LIST: the own guild's sciences.
void sendOpenKejiList();
// MSG_C2MS_LVUP_KEJI: raises the science of that id one level.
void sendLvupKeji(int64_t id);
// MSG_C2MS_SET_XUANYAN, MSG_C2MS_SET_GONGGAO: the declaration, the notice (sent as they are).
void sendSetXuanyan(const std::string& text);
void sendSetGonggao(const std::string& text);
// MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD: expels the member (name, then GUID).
void sendGuildExpel(const std::string& playerName, const std::string& playerGUID);
// MSG_C2MS_GUILD_DISSOLVE, MSG_C2MS_GUILD_MEMBER_QUITGUILD, MSG_C2MS_ZHUANRANG_GUILD: no fields.
void sendGuildDissolve();
void sendGuildQuit();
void sendZhuanrangGuild();
// MSG_C2MS_SET_GUANZHI: the member's GUID, then the post (2 to appoint the vice leader, 4 to revoke).
void sendSetGuanzhi(const std::string& playerGUID, int64_t post);
// MSG_C2MS_FRIEND_APPLY_NAME: a friend application to the player of that name.
void sendFriendApplyName(const std::string& playerName);
// MSG_C2MS_GET_ZHANSHI_LIST: the guild showcase; no fields.
void sendGetZhanshiList();
// MSG_C2MS_YUANBAO_JINGBIAO: a bid of that many yuanbao for the guild, by SendMessage's rule: an
// integer field (the whole part), a float one only when the amount has a positive fraction.
void sendYuanbaoJingbiao(double amount);

} // namespace app
