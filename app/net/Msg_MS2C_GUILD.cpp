// Reply handlers: the guild. Each reply is decoded whole before anything applies (GuildMsgs.h: a
// failure code carries the result alone), then the record is written, the follow-up request sent,
// and ("net", id, {msgData}) fired with the keys GuildRequests.h lists. A reply that does not read
// is logged by the decoder and changes nothing. The ten replies without a body are taken off the
// line without effect; the two guild-chat replies have no handler here (the dispatcher logs and
// drops them).
#include <algorithm>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/GuildMsgs.h"
#include "app/net/GuildRequests.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
// Looked up through MAIN_PLAYER() on each call, so no handler keeps a reference from one message
// to the next. onGuildCreate, onGuildGetInfo, onOpenKejiList and onLvupKeji write through it; the
// other handlers leave the guild record alone.
model_guild& guild() {
    return MAIN_PLAYER().getGuild();
}

// The event id comes from the message itself, which lets one function serve several messages, as
// onApplicantDecided and resultToast do. The data is taken by value and moved into the msgData
// wrapper, so callers hand over a finished record and keep nothing.
void fire(const CRecvMsg& m, Value data) {
    dispatchGlobaleEvent("net", msgIdText(m), Value::record({{"msgData", std::move(data)}}));
}

// The payload of every failed reply, and also of a successful one that has nothing but its code to
// report (see resultToast). Listeners must look at result before they expect any other key.
Value resultOnly(int64_t result) {
    return Value::record({{"result", Value(double(result))}});
}

// Numbers enter the event as doubles, which hold integers exactly up to 2^53 (9007199254740992); a
// larger magnitude may be rounded. Identifiers such as guid and playerGUID are therefore passed on
// as they were decoded and do not go through here.
Value num(int64_t v) {
    return Value(double(v));
}

// A list of tables keyed 1, 2, 3 ... in the given order.
template <typename T, typename F> Value listOf(const std::vector<T>& items, F entry) {
    // Starts as an empty table, so an empty vector still gives listeners a list they can walk
    // instead of a missing key.
    Value list = Value::table();
    for (const T& item : items)
        list.push(entry(item));
    return list;
}

// A failure's toast and its event of the result alone; false when the reply succeeded.
template <typename Reply> bool failed(const CRecvMsg& m, const Reply& r) {
    // Callers must return at once on true. After a failure only r.result has been read, so r.body
    // holds nothing from the server and must not be used.
    if (r.succeeded())
        return false;
    // The toast comes before the event, so it has already been requested when a listener reacts to
    // the failure.
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    fire(m, resultOnly(r.result));
    return true;
}

// The reply has no result code to test, so the event always fires, with num 0 and an empty
// guildList when there are no guilds. num is counted from the decoded entries, so it always agrees
// with the list beside it.
void onGetGuildList(CRecvMsg& m, const msgwire::MS2C_GetGuildList& r) {
    fire(m, Value::record({{"num", num(int64_t(r.guildList.size()))},
                           {"guildList", listOf(r.guildList, [](const msgwire::GuildListEntry& e) {
                                return Value::record({{"id", e.id},
                                                      {"name", e.name},
                                                      {"managerName", e.managerName},
                                                      {"declaration", e.declaration},
                                                      {"faZhanDu", num(e.faZhanDu)},
                                                      {"memberCurNum", num(e.memberCurNum)},
                                                      {"memberMaxNum", num(e.memberMaxNum)},
                                                      {"isApply", num(e.isApply)}});
                            })}}));
}

// The update list and the showcase list share their entries; the showcase names the level `lv`
// and carries no leader's name.
Value briefList(const msgwire::MS2C_GuildBriefList& r, bool showcase) {
    // One wire field goes out under one of two keys. An entry whose faZhanDu is 12 becomes
    // faZhanDu = 12 in the update list but lv = 12 in the showcase, where no faZhanDu key exists.
    // A listener written for one list can't read the other unchanged.
    return listOf(r.guildList, [showcase](const msgwire::GuildBriefEntry& e) {
        Value v = Value::record({{"guid", e.guid},
                                 {"name", e.name},
                                 {"declaration", e.declaration},
                                 {showcase ? "lv" : "faZhanDu", num(e.faZhanDu)},
                                 {"memberCurNum", num(e.memberCurNum)},
                                 {"memberMaxNum", num(e.memberMaxNum)}});
        if (showcase)
            v.set("guildManagerName", "我是团长");
        return v;
    });
}

// Differs from onZhanshiList only in the flag given to briefList and in the message id that fire()
// takes from m. Note that the count is called guildNum here, but num in onGetGuildList.
void onUpdateGuildList(CRecvMsg& m, const msgwire::MS2C_GuildBriefList& r) {
    fire(m, Value::record({{"guildNum", num(int64_t(r.guildList.size()))}, {"guildList", briefList(r, false)}}));
}

void onZhanshiList(CRecvMsg& m, const msgwire::MS2C_GuildBriefList& r) {
    fire(m, Value::record({{"guildNum", num(int64_t(r.guildList.size()))}, {"guildList", briefList(r, true)}}));
}

// Silent on a failure.
void onQuxiaoShenqing(CRecvMsg& m, const msgwire::MS2C_QuxiaoShenqing& r) {
    // failed() is not used here because it would show the code's text; this branch sends the same
    // result-only event without the toast.
    if (!r.succeeded())
        return fire(m, resultOnly(r.result));
    UIManager_CreatePrompt_Bar("取消申请成功");
    fire(m, Value::record({{"result", num(r.result)}, {"guid", r.body.value}}));
}

// GUID and post are stored and the guild's information asked for before the event, so that its
// listeners find the new guild in the record.
void onGuildCreate(CRecvMsg& m, const msgwire::MS2C_GuildCreate& r) {
    // This test has to come before the record is touched: on a failure the body was not read, and
    // storing it would overwrite the player's GUID and post with values the server never sent.
    if (failed(m, r))
        return;
    guild().setGUID(r.body.guildGUID);
    guild().setPost(r.body.post);
    // The reply to this request is handled by onGuildGetInfo, which fills in the name, level,
    // texts and member counts. Listeners of the creation event can rely on the GUID and post only.
    sendGuildGetInfo();
    fire(m, Value::record({{"result", num(r.result)}, {"guildGUID", r.body.guildGUID}, {"post", num(r.body.post)}}));
}

// Success means that the application was delivered, not that the player is a member. That is why
// the guild record stays unchanged and no guild information is requested, unlike in onGuildCreate.
void onGuildJoin(CRecvMsg& m, const msgwire::MS2C_GuildJoin& r) {
    if (failed(m, r))
        return;
    UIManager_CreatePrompt_Bar("已向军团发出加入申请");
    fire(m, Value::record({{"result", num(r.result)}, {"guid", r.body.value}}));
}

void onGuildGetInfo(CRecvMsg& m, const msgwire::MS2C_GuildGetInfo& r) {
    if (failed(m, r))
        return;
    // A reference into the reply, not a copy; it is used only within this call, while r is alive.
    const msgwire::GuildInfo& i = r.body;
    model_guild& g = guild();
    // All setters run before the event, so a listener that reads the record finds the same values
    // as in the payload. The GUID and post are not part of this reply and keep what they had, for
    // example from onGuildCreate.
    g.setLv(i.lv);
    g.setCurPopularValue(i.curPopularity);
    g.setName(i.name);
    g.setDeclarationContent(i.declaration);
    g.setAnnouncementContent(i.announcement);
    g.setMemberCurNum(i.curMemberNum);
    g.setMaxMemberNum(i.maxMemberNum);
    g.setSystemMsgList(i.systemMsgList);
    fire(m, Value::record({{"result", num(r.result)},
                           {"curPopularity", num(i.curPopularity)},
                           {"name", i.name},
                           {"declaration", i.declaration},
                           {"announcement", i.announcement},
                           {"lv", num(i.lv)},
                           {"curMemberNum", num(i.curMemberNum)},
                           {"maxMemberNum", num(i.maxMemberNum)},
                           {"systemMsgNum", num(int64_t(i.systemMsgList.size()))},
                           {"systemMsgList", listOf(i.systemMsgList, [](const std::string& s) { return Value(s); })}}));
}

void onGetApplyMember(CRecvMsg& m, const msgwire::MS2C_GuildApplyMembers& r) {
    if (failed(m, r))
        return;
    // The applicants are not stored in the guild record. The event is their only way to the
    // screens, so a listener that needs them later has to keep them itself.
    const auto& list = r.body.verifyList;
    fire(m, Value::record({{"result", num(r.result)},
                           {"num", num(int64_t(list.size()))},
                           {"verifyList", listOf(list, [](const msgwire::GuildApplicant& a) {
                                return Value::record({{"playerGUID", a.playerGUID},
                                                      {"playerName", a.playerName},
                                                      {"qianMing", a.qianMing},
                                                      {"playerLv", num(a.playerLv)},
                                                      {"lastLoginTime", num(a.lastLoginTime)},
                                                      {"power", num(a.power)},
                                                      {"leaderTempleateID", num(a.leaderTempleateID)},
                                                      {"addtionHP", num(a.addtionHP)},
                                                      {"addtionAttack", num(a.addtionAttack)},
                                                      {"leaderLv", num(a.playerLv)}});
                            })}}));
}

// Admitted and refused applicants: the name on success.
template <typename Reply> void onApplicantDecided(CRecvMsg& m, const Reply& r) {
    // Reply needs succeeded(), result and a body.value holding the name. Both uses send the same
    // keys, so only the event id tells an admitted applicant from a refused one.
    if (failed(m, r))
        return;
    fire(m, Value::record({{"result", num(r.result)}, {"playerName", r.body.value}}));
}

// Online members first, by post and then by level, highest first; offline members after them.
// Stable: members the rule leaves unordered keep the reply's order.
void sortGuildMembers(std::vector<msgwire::GuildMember>& members) {
    std::stable_sort(members.begin(), members.end(), [](const msgwire::GuildMember& a, const msgwire::GuildMember& b) {
        // Only the state 1 counts as online; any other value sorts with the offline members.
        const bool aOn = a.onlineState == 1, bOn = b.onlineState == 1;
        // A lower post number comes first, and a higher level wins within a post. Take A (online,
        // post 2, level 50), B (offline, post 1, level 90), C (online, post 1, level 30) and D
        // (online, post 2, level 60): the result is C, D, A, B.
        if (aOn && bOn)
            return a.post == b.post ? a.playerLv > b.playerLv : a.post < b.post;
        // With at least one of the two offline, a goes first only if it alone is online. Two
        // offline members compare false both ways, which makes them equal; returning true there
        // would break the strict ordering that std::stable_sort requires.
        return aOn && !bOn;
    });
}

void onGetMember(CRecvMsg& m, const msgwire::MS2C_GuildGetMember& r) {
    if (failed(m, r))
        return;
    // The reply is const and the sort works in place, so the list is copied first.
    std::vector<msgwire::GuildMember> members = r.body.memberList;
    sortGuildMembers(members);
    // curMemberNum and maxMemberNum are the server's figures, while num counts the entries in
    // memberList. Loops over the list should go by num. Neither figure is written to the guild
    // record here; onGuildGetInfo does that.
    fire(m, Value::record({{"result", num(r.result)},
                           {"curMemberNum", num(r.body.curMemberNum)},
                           {"maxMemberNum", num(r.body.maxMemberNum)},
                           {"num", num(int64_t(members.size()))},
                           {"memberList", listOf(members, [](const msgwire::GuildMember& e) {
                                return Value::record({{"onlineState", num(e.onlineState)},
                                                      {"playerGUID", e.playerGUID},
                                                      {"playerName", e.playerName},
                                                      {"qianMing", e.qianMing},
                                                      {"playerLv", num(e.playerLv)},
                                                      {"lastLoginTime", num(e.lastLoginTime)},
                                                      {"power", num(e.power)},
                                                      {"leaderTempleateID", num(e.leaderTempleateID)},
                                                      {"addtionHP", num(e.addtionHP)},
                                                      {"addtionAttack", num(e.addtionAttack)},
                                                      {"post", num(e.post)},
                                                      {"dkp", num(e.dkp)}});
                            })}}));
}

// Leave, expel and bid: a toast of their own on success, the code's text otherwise.
template <typename Reply> MsgHandler resultToast(const char* successText) {
    // The handler outlives this call and keeps only the pointer, so successText must stay valid as
    // long as the handler is registered. String literals do; the c_str() of a temporary string
    // would not.
    return [successText](SocketTcp&, CRecvMsg& m) {
        Reply r;
        // This handler is registered directly, not through decodedHandler, so it has to decode the
        // message itself and stop when that fails.
        if (!msgwire::decode(m, r))
            return;
        if (failed(m, r))
            return;
        UIManager_CreatePrompt_Bar(successText);
        // Success and failure send the same shape of event, and listeners tell them apart by the
        // value of result alone.
        fire(m, resultOnly(r.result));
    };
}

void onOpenKejiList(CRecvMsg& m, const msgwire::MS2C_OpenKejiList& r) {
    // This reply carries no result code, so the popularity is always taken over. It is stored
    // before the event so that the record and the payload agree.
    guild().setCurPopularValue(r.guildCurPopularity);
    fire(m, Value::record({{"keJiList", listOf(r.keJiList,
                                               [](const msgwire::GuildTech& t) {
                                                   return Value::record({{"id", num(t.id)}, {"lv", num(t.lv)}});
                                               })},
                           {"num", num(int64_t(r.keJiList.size()))},
                           {"guildCurPopularity", num(r.guildCurPopularity)}}));
}

void onLvupKeji(CRecvMsg& m, const msgwire::MS2C_LvupKeji& r) {
    if (failed(m, r))
        return;
    // Reached only on success: a refused upgrade leaves the stored popularity as it was. The new
    // level of id goes out in the event only, since no technology levels are kept in the guild
    // record here.
    guild().setCurPopularValue(r.body.guildCurPopularity);
    fire(m, Value::record({{"result", num(r.result)},
                           {"id", num(r.body.id)},
                           {"lv", num(r.body.lv)},
                           {"guildCurPopularity", num(r.body.guildCurPopularity)}}));
}

// The declaration and notice now in force go to the event only: the record's texts change with
// the next guild information.
template <typename Reply> MsgHandler textSet(const char* key) {
    // As in resultToast, only the pointer is captured, so key must be a string literal or live
    // equally long. It becomes the name of the payload's second key: with "xuanYan" a success
    // sends result and xuanYan.
    return [key](SocketTcp&, CRecvMsg& m) {
        Reply r;
        // The order matters: failed() may look at r.result only after decode() has filled it, and
        // || skips it when decoding fails.
        if (!msgwire::decode(m, r) || failed(m, r))
            return;
        fire(m, Value::record({{"result", num(r.result)}, {key, r.body.value}}));
    };
}

// Every code's text, the success's too; no event.
void onZhuanrang(CRecvMsg&, const msgwire::MS2C_ZhuanrangGuild& r) {
    // Called directly because failed() would show a text for failures only and would also fire an
    // event.
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    // The fresh member list comes back through onGetMember, whose event is the one that screens
    // can react to after a transfer.
    if (r.succeeded())
        sendGuildGetMember();
}

// Registering this no-op is what keeps a message quiet; an id with no handler is logged by the
// dispatcher before it is dropped.
void consumed(SocketTcp&, CRecvMsg&) {}

} // namespace

void Msg_MS2C_GUILD_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_GET_GUILD_LIST, decodedHandler<msgwire::MS2C_GetGuildList>(onGetGuildList));
    // Shares its wire type with MSG_MS2C_GET_ZHANSHI_LIST below. A change to MS2C_GuildBriefList
    // or its decoder affects both lists.
    logic.registerHandler(MSG_MS2C_UPDATE_GUILD_LIST, decodedHandler<msgwire::MS2C_GuildBriefList>(onUpdateGuildList));
    logic.registerHandler(MSG_MS2C_QUXIAO_SHENQING, decodedHandler<msgwire::MS2C_QuxiaoShenqing>(onQuxiaoShenqing));
    logic.registerHandler(MSG_MS2C_GUILD_CREATE, decodedHandler<msgwire::MS2C_GuildCreate>(onGuildCreate));
    logic.registerHandler(MSG_MS2C_GUILD_JOIN, decodedHandler<msgwire::MS2C_GuildJoin>(onGuildJoin));
    logic.registerHandler(MSG_MS2C_GUILD_GETINFO, decodedHandler<msgwire::MS2C_GuildGetInfo>(onGuildGetInfo));
    logic.registerHandler(MSG_MS2C_GUILD_GET_APPLYMEMBER,
                          decodedHandler<msgwire::MS2C_GuildApplyMembers>(onGetApplyMember));
    // onApplicantDecided is a template, so the reply type named here also settles which instance
    // of it is registered.
    logic.registerHandler(MSG_MS2C_GUILD_INSERT_MEMBER,
                          decodedHandler<msgwire::MS2C_GuildInsertMember>(onApplicantDecided));
    logic.registerHandler(MSG_MS2C_GUILD_CANCEL_APPLY,
                          decodedHandler<msgwire::MS2C_GuildCancelApply>(onApplicantDecided));
    logic.registerHandler(MSG_MS2C_GUILD_GET_MEMBER, decodedHandler<msgwire::MS2C_GuildGetMember>(onGetMember));
    // This message and the next decode the same MS2C_GuildQuit and differ only in their toast and
    // event id.
    logic.registerHandler(MSG_MS2C_GUILD_MEMBER_QUITGUILD, resultToast<msgwire::MS2C_GuildQuit>("退出军团成功"));
    logic.registerHandler(MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD, resultToast<msgwire::MS2C_GuildQuit>("踢出成员成功"));
    logic.registerHandler(MSG_MS2C_YUANBAO_JINGBIAO, resultToast<msgwire::MS2C_YuanbaoJingbiao>("竞价成功"));
    logic.registerHandler(MSG_MS2C_GET_ZHANSHI_LIST, decodedHandler<msgwire::MS2C_GuildBriefList>(onZhanshiList));
    logic.registerHandler(MSG_MS2C_OPEN_KEJI_LIST, decodedHandler<msgwire::MS2C_OpenKejiList>(onOpenKejiList));
    logic.registerHandler(MSG_MS2C_LVUP_KEJI, decodedHandler<msgwire::MS2C_LvupKeji>(onLvupKeji));
    logic.registerHandler(MSG_MS2C_SET_XUANYAN, textSet<msgwire::MS2C_SetXuanyan>("xuanYan"));
    logic.registerHandler(MSG_MS2C_SET_GONGGAO, textSet<msgwire::MS2C_SetGonggao>("gongGao"));
    logic.registerHandler(MSG_MS2C_ZHUANRANG_GUILD, decodedHandler<msgwire::MS2C_ZhuanrangGuild>(onZhuanrang));
    // To give one of these messages a real handler, take its id out of this list and register it
    // above, so that it isn't registered twice.
    for (MsgId id :
         {MSG_MS2C_GET_SHENQING_GUILD_LIST, MSG_MS2C_GUILD_DISSOLVE, MSG_MS2C_RUSH_JINGBIAO_LIST,
          MSG_MS2C_OPEN_GUILD_SHOP, MSG_MS2C_GUILD_SHOP_BUHUO, MSG_MS2C_ITEM_JINGPAI, MSG_MS2C_UPDATE_GUILD_INFO,
          MSG_MS2C_GUILD_PAY_RES_RE, MSG_MS2C_SET_GUANZHI, MSG_MS2C_SENDMAIL_TO_MEMBER})
        logic.registerHandler(id, consumed);
}

} // namespace app
