/*
 * Packs each guild action, the friend application by name and the guild bid into one outgoing
 * message. Apart from the bid, every function fills a request struct in place, or NoFields when
 * the message id says it all, and hands it to sendRequest. Nothing is stored, checked or returned
 * here, so a caller learns the outcome only from the reply's event. The structs are filled by
 * position, so arguments must follow their member order.
 */
#include "app/net/GuildRequests.h"

#include "app/net/GuildMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"

namespace app {

void sendGetGuildList() {
    msgwire::sendRequest(MSG_C2MS_GET_GUILD_LIST, msgwire::NoFields{});
}

void sendGuildJoin(const std::string& guildName) {
    msgwire::sendRequest(MSG_C2MS_GUILD_JOIN, msgwire::C2MS_GuildText{guildName});
}

// Takes the GUID where sendGuildJoin takes the name; both are plain strings in the same struct, so
// the compiler cannot catch a mix-up.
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

void sendGuildGetApplyMember() {
    msgwire::sendRequest(MSG_C2MS_GUILD_GET_APPLYMEMBER, msgwire::NoFields{});
}

void sendGuildInsertMember(const std::string& playerName) {
    msgwire::sendRequest(MSG_C2MS_GUILD_INSERT_MEMBER, msgwire::C2MS_GuildText{playerName});
}

void sendGuildCancelApply(const std::string& playerName) {
    msgwire::sendRequest(MSG_C2MS_GUILD_CANCEL_APPLY, msgwire::C2MS_GuildText{playerName});
}

void sendOpenKejiList() {
    msgwire::sendRequest(MSG_C2MS_OPEN_KEJI_LIST, msgwire::NoFields{});
}

void sendLvupKeji(int64_t id) {
    msgwire::sendRequest(MSG_C2MS_LVUP_KEJI, msgwire::C2MS_GuildNumber{id});
}

void sendSetXuanyan(const std::string& text) {
    msgwire::sendRequest(MSG_C2MS_SET_XUANYAN, msgwire::C2MS_GuildText{text});
}

void sendSetGonggao(const std::string& text) {
    msgwire::sendRequest(MSG_C2MS_SET_GONGGAO, msgwire::C2MS_GuildText{text});
}

// Both arguments are strings, so swapping them still compiles but sends the GUID as the name.
void sendGuildExpel(const std::string& playerName, const std::string& playerGUID) {
    msgwire::sendRequest(MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD, msgwire::C2MS_GuildExpel{playerName, playerGUID});
}

void sendGuildDissolve() {
    msgwire::sendRequest(MSG_C2MS_GUILD_DISSOLVE, msgwire::NoFields{});
}

void sendGuildQuit() {
    msgwire::sendRequest(MSG_C2MS_GUILD_MEMBER_QUITGUILD, msgwire::NoFields{});
}

void sendZhuanrangGuild() {
    msgwire::sendRequest(MSG_C2MS_ZHUANRANG_GUILD, msgwire::NoFields{});
}

void sendSetGuanzhi(const std::string& playerGUID, int64_t post) {
    msgwire::sendRequest(MSG_C2MS_SET_GUANZHI, msgwire::C2MS_GuildSetPost{playerGUID, post});
}

// C2MS_GuildText serves here because it writes a single string, the same layout as
// C2MS_FriendApplyName.
void sendFriendApplyName(const std::string& playerName) {
    msgwire::sendRequest(MSG_C2MS_FRIEND_APPLY_NAME, msgwire::C2MS_GuildText{playerName});
}

void sendGetZhanshiList() {
    msgwire::sendRequest(MSG_C2MS_GET_ZHANSHI_LIST, msgwire::NoFields{});
}

// Bypasses C2MS_GuildNumber, whose int64_t would lose a fraction: 100 goes out as an integer
// field, 100.5 as a float.
void sendYuanbaoJingbiao(double amount) {
    // The number as the player typed it: SendMessage picks the field's kind.
    gameTcp().SendMessage(MSG_C2MS_YUANBAO_JINGBIAO, {amount});
}

} // namespace app
