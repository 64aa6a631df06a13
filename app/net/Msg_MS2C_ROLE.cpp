// Reply handlers: the role data at every login to the game server, and the role's single-value
// pushes while the player plays. Each decodes its whole message first; then it writes the player
// root and its base attributes directly, or fires the net event that a model turns into a change.
#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Login.h"
#include "app/models/player/model_marketManager.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/MessageLogic.h"
#include "app/net/RoleMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/TeamMsgs.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "app/tools/Script2J.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using engine::logInfo;

// The login type of the UC channel, whose host takes the role's data after every login.
constexpr int kLoginTypeUC = 7;

Value withMsgData(Value data) {
    return Value::record({{"msgData", std::move(data)}});
}

// Fields 1 to 34, in wire order.
void storeRoleData(const msgwire::MS2C_RoleDataLogin& role) {
    model_player& player = MAIN_PLAYER();
    model_playerBaseAttr& attr = player.getBaseAttr();
    attr.setGUID(role.guid);
    attr.setName(role.name);
    player._numID = role.numId;
    attr._gold = role.gold;
    attr._yuanBao = role.yuanBao;
    attr._lv = role.level;
    attr.setExp(role.exp); // after the level: its need is the new level's
    player.getGuild().setGUID(role.guildGuid);
    player.getGuild().setPost(role.guildPost);
    player._signature = role.signature;
    attr._jianghun = role.jianghun;
    model_onhook& onhook = Data_Battle_Onhook();
    onhook.QuickFightTime = role.quickFightUsed;
    onhook.BossChallengeTime = role.bossChallengeUsed;
    player.JJCManager.atttime = role.arenaUsed;
    player.JJCManager.getatk = role.arenaBought;
    attr._AtkTime = role.cityWarAttacks;
    attr._AtkTimeBuy = role.cityWarAttacksBought;
    attr._Goldbuy = role.goldBuy;
    attr._tuiguang = role.tuiguang;
    attr._ronglianzhi = role.ronglianzhi;
    attr._TitleExp = role.titleExp;
    attr._Title = role.title;
    attr._TitleExp_today = role.titleExpToday;
    attr.FriendsCaps = role.friendsCaps;
    attr.equCaps = role.equCaps;
    player._shiqi = role.shiqi;
    drawcardManager& draws = player.drawcardManager;
    draws.drwaedCardTime = role.freeDrawsToday;
    draws.purpleCardTimes = role.drawsToPurple;
    draws.drwaedCardNum = int64_t(role.draws.size());
    // This login's results only: a second login must not add to the first one's.
    draws.data.clear();
    for (const msgwire::DrawResult& d : role.draws)
        draws.data.push_back({d.type_, d.id, d.level, d.num});
}

// The stored values whose pushes fire their change events (the experience fires its own as it is
// stored), fired once more for the screens that show them.
void announceRoleValues() {
    model_playerBaseAttr& attr = MAIN_PLAYER().getBaseAttr();
    attr.setLevel(attr._lv);
    attr.setGold(attr._gold);
    attr.setYuanBao(attr._yuanBao);
    attr.setJianghun(attr._jianghun);
}

namespace {
// A reconnect resumes the role on screen: role data of another role would overwrite it under the
// game world's feet. It ends the reconnect as a refused login does (back to the login scene, the
// connection closed by the client), with nothing of it stored.
bool refusedAsAnotherRole(SocketTcp& tcp, const msgwire::MS2C_RoleDataLogin& role) {
    // A role created in this session may not know its GUID yet: nothing to compare with then.
    const std::string& mine = MAIN_PLAYER().getBaseAttr().getGUID();
    if (!Data_Login().ResumeConnect || role.roleChosen == 0 || role.name.empty() || mine.empty() || mine == NULL_GUID ||
        role.guid == mine)
        return false;
    engine::logWarn(kNetLogTag, "role data of the role ", role.guid, " after the reconnect of the role ", mine,
                    ": refused, back to the login scene");
    tcp.Disconnect(4);
    dispatchGlobaleEvent("resumeconnect", "refused",
                         Value::record({{"result", Value(double(engine::eLET_LoginOutTime))}}));
    return true;
}
} // namespace

void onRoleDataLogin(SocketTcp& tcp, CRecvMsg& msg) {
    msgwire::MS2C_RoleDataLogin role;
    // Role data that does not read changes nothing; a login waiting for it ends on its time-out.
    if (!msgwire::decode(msg, role))
        return;
    tcp.CloseMsgTimeOutCheck();
    tcp.roleDataAwaited = false;
    if (refusedAsAnotherRole(tcp, role))
        return;
    storeRoleData(role);
    // A list reply lost before the logout or reconnect is not waited for any more: the next
    // opening of the encounter list opens the screen.
    qiyurefresh = 0;
    // Before the save and the scene change: the game world's entry finds the due guide.
    NewbieGuideManager().takeRoleGuideValue(role.guideMark, Data_Login().ResumeConnect);
    model_Login& login = Data_Login();
    login.saveToLocal();

    if (role.roleChosen == 0 || role.name.empty()) {
        logInfo(kNetLogTag, "the account has no role yet: role creation");
        // Also during a reconnect: leaving for role creation ends the reconnect, so the next loss
        // of the connection starts one again and the login time-outs run again.
        if (login.ResumeConnect)
            dispatchGlobaleEvent("resumeconnect", "rolecreation");
        if (APP)
            APP->toScene(SCENE_ID_SELECT_HERO);
    } else if (login.ResumeConnect) {
        logInfo(kNetLogTag, "role data after a reconnect");
        // What the server did while the link was down reaches the screen: the role's values as
        // their pushes would have told them, and the state the pushes keep asked for again
        // (before the battlefield resumes, so its replies come ahead of the next battle's).
        announceRoleValues();
        Msg_Logic().requestStateAgain();
        dispatchGlobaleEvent("resumeconnect", "succes");
    } else {
        logInfo(kNetLogTag, "role data at login: loading the game world");
        if (APP)
            APP->toScene(SCENE_ID_GAMEWORLD_RES_LOADING);
    }
    // Whichever way the client went, the UC channel hears of the role.
    if (login.login_type == kLoginTypeUC)
        ucSdkSubmitExtendData(MAIN_PLAYER().getBaseAttr().getName(), MAIN_PLAYER().getBaseAttr().getLv());
}

void nothingRead(SocketTcp&, CRecvMsg&) {}

model_playerBaseAttr& attr() {
    return MAIN_PLAYER().getBaseAttr();
}

using msgwire::RoleDayCount;
using msgwire::RolePeerage;
using msgwire::RoleText;
using msgwire::RoleValue;

// The base attributes turn the silver, premium-currency, level and hero-soul events into their
// setters.
void onGold(CRecvMsg& m, const RoleValue& p) {
    dispatchGlobaleEvent("netMsg", msgIdText(m), withMsgData(Value::record({{"gold", p.value}})));
}
void onYuanBao(CRecvMsg& m, const RoleValue& p) {
    dispatchGlobaleEvent("netMsg", msgIdText(m), withMsgData(p.value));
}
void onGuildId(CRecvMsg& m, const RoleText& p) {
    MAIN_PLAYER().getGuild().setGUID(p.value);
    dispatchGlobaleEvent("net", msgIdText(m), withMsgData(Value::record({{"guid", p.value}})));
}
void onGuildPosition(CRecvMsg&, const RoleValue& p) {
    MAIN_PLAYER().getGuild().setPost(p.value);
}
void onLevel(CRecvMsg& m, const RoleValue& p) {
    dispatchGlobaleEvent("netMsg", msgIdText(m), withMsgData(p.value));
}
void onExp(CRecvMsg& m, const RoleValue& p) {
    attr().setExp(p.value);
    dispatchGlobaleEvent("netMsg", msgIdText(m), withMsgData(p.value));
}
void onHeroSoul(CRecvMsg& m, const RoleValue& p) {
    attr()._jianghun = p.value;
    dispatchGlobaleEvent("netMsg", msgIdText(m), withMsgData(p.value));
}
void onBossCount(CRecvMsg&, const RoleDayCount& p) {
    Data_Battle_Onhook().BossChallengeTime = p.used;
    dispatchGlobaleEvent("onhook", "infoupdata");
}
void onQuickCount(CRecvMsg&, const RoleDayCount& p) {
    Data_Battle_Onhook().QuickFightTime = p.used;
}
// Read whole and kept nowhere: the arena screens show what the login data and the arena messages
// store.
void onArenaCount(CRecvMsg&, const RoleDayCount&) {}
void onPeerage(CRecvMsg& m, const RolePeerage& p) {
    model_playerBaseAttr& a = attr();
    a._TitleExp = p.titleExp;
    a._Title = p.title;
    a._TitleExp_today = p.titleExpToday;
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}
void onSmeltValue(CRecvMsg& m, const RoleValue& p) {
    attr()._ronglianzhi = p.value;
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}
void onCityWarAttacks(CRecvMsg& m, const RoleDayCount& p) {
    model_playerBaseAttr& a = attr();
    a._AtkTime = p.used;
    a._AtkTimeBuy = p.bought;
    dispatchGlobaleEvent("net", msgIdText(m));
    // Fresh red dots: the attacks left change the city-war tip.
    gameTcp().SendMessage(MSG_C2MS_GET_GAME_HINT);
}
void onGoldBuyCount(CRecvMsg&, const RoleValue& p) {
    attr()._Goldbuy = p.value;
}
void onAdGiftCount(CRecvMsg&, const RoleValue& p) {
    attr()._tuiguang = p.value;
}
} // namespace

void Msg_MS2C_ROLE_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_ROLE_DATA, nothingRead);
    logic.registerHandler(MSG_MS2C_ROLE_DATA_LOGIN, onRoleDataLogin);
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_GOLD, decodedHandler(onGold));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_YUANBAO, decodedHandler(onYuanBao));
    logic.registerHandler(MSG_MS2C_EDIT_SIGNATURE_RESULT, nothingRead);
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_GUILDID, decodedHandler(onGuildId));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_GUILDPOSITION, decodedHandler(onGuildPosition));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_LEVEL, decodedHandler(onLevel));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_EXP, decodedHandler(onExp));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_HERO_SOUL, decodedHandler(onHeroSoul));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_BOSS, decodedHandler(onBossCount));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_QUICK, decodedHandler(onQuickCount));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_ARENA, decodedHandler(onArenaCount));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_SHIQI, nothingRead);
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_GONGXUN, nothingRead);
    // The team power update, decoded with the team messages (TeamMsgs.h).
    Msg_MS2C_UPDATE_TEAM_CP_register(logic);
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_DEPOTLIMIT, nothingRead);
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO, decodedHandler(onPeerage));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATA_SMELT_VALUE, decodedHandler(onSmeltValue));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM, decodedHandler(onCityWarAttacks));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATE_GOLD_NUM, decodedHandler(onGoldBuyCount));
    logic.registerHandler(MSG_MS2C_ROLE_UPDATE_AD_GIFT_NUM, decodedHandler(onAdGiftCount));
}

} // namespace app
