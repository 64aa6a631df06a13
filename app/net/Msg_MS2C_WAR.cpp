// Reply handlers: stages, the idle battle and boss battles. Each decodes its whole message into its
// struct (WarMsgs.h; a fight reply's record through the record parser first) before it changes
// anything, so a short or malformed reply changes no model (one log line says which).
//
// A battle reply whose record cannot be read, or whose fields after it are bad, is reported like
// a refused battle start (("battlefield", "executebattle_fail")): the battle request queue goes on
// instead of waiting for a battle that will never come. A record the play queue refuses is not
// announced: the record already waiting brings its own switch.
#include <algorithm>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/Data_Battle.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/WarMsgs.h"
#include "app/net/handler_modules.h"
#include "app/public/catalogues.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {
namespace {

constexpr const char* kNoun = "stage reply";

void refuse(const CRecvMsg& m, const char* what, const std::string& why = {}) {
    engine::logError(kNetLogTag, kNoun, " ", msgName(m.GetType()), " (", m.GetType(), ") dropped: ", what,
                     why.empty() ? std::string() : " (" + why + ")");
}

// Reads the whole reply into `out`; a bad one is refused with `what` and changes nothing.
template <typename T> bool readReply(CRecvMsg& m, T& out, const char* what) {
    std::string why;
    if (msgwire::readWhole(m, out, &why))
        return true;
    refuse(m, what, why);
    return false;
}

std::vector<DropData> dropsOf(const std::vector<msgwire::WarDrop>& drops) {
    std::vector<DropData> out;
    out.reserve(drops.size());
    for (const msgwire::WarDrop& d : drops)
        out.push_back({d.droptype, d.dropid, d.dropgrade, d.count});
    return out;
}

// Seconds, battles, the drops with their added counts; the wins are not kept.
IdleResultRecord idleRecordOf(const msgwire::MS2C_IdleResult& reply) {
    IdleResultRecord r;
    r.offlinetime = reply.seconds;
    r.runtime = reply.fights;
    r.dropcount = int64_t(reply.drops.size());
    r.dropGoods.reserve(reply.drops.size());
    for (const msgwire::IdleDrop& d : reply.drops)
        r.dropGoods.push_back({d.droptype, d.dropid, d.dropgrade, d.count, d.addcount});
    return r;
}

// A battle that will not come: the request queue goes on at once.
void reportFailedBattle() {
    dispatchGlobaleEvent("battlefield", "executebattle_fail");
}

// The result data every battle record reply starts from.
BattleResultData commonResult(const battleData& r) {
    BattleResultData d;
    d.result = r.battleResult;
    d.score = 0;
    d.AttackSumHurt = r.AttackSumHurt;
    d.sumBout = model_battle::CONST_SUM_BOUT;
    d.boutCount = r.MaxBoutCount;
    return d;
}

BattleRecordPtr readRecord(CRecvMsg& m, int64_t fightType) {
    RecordError error;
    BattleRecordPtr r = model_msg::parseBattleRecord(m, fightType, Data_Battle_Onhook().levelName(), &error);
    if (!r)
        engine::logError(kNetLogTag, "battle record of ", msgName(m.GetType()), " (", m.GetType(), ") refused at ",
                         error.field, ": ", error.why);
    return r;
}

void announce(CRecvMsg& m, const BattleRecordPtr& r) {
    dispatchGlobaleEventRecord("netMsg", std::to_string(m.GetType()), BattleRecordEvent{r});
}

// ---------------------------------------------------------------- the ten handlers

void onWarDataUpdate(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_WarDataUpdate reply;
    if (!readReply(m, reply, "bad level reward list"))
        return;
    model_onhook& onhook = Data_Battle_Onhook();
    std::vector<int64_t> changed; // the levels whose award box comes or goes
    for (const auto& [key, waits] : onhook.awardLevel)
        if (waits && std::find(reply.rewardKeys.begin(), reply.rewardKeys.end(), key) == reply.rewardKeys.end())
            changed.push_back(key);
    for (int64_t key : reply.rewardKeys)
        if (!onhook.isShowAwardBox(key))
            changed.push_back(key);
    onhook.awardLevel.clear();
    for (int64_t key : reply.rewardKeys)
        onhook.awardLevel[key] = true;
    onhook.setOpenLevel(reply.passedKey);
    // Asked for again after a reconnect, the list may differ from what the cards show (a claim
    // whose answer the cut took).
    for (int64_t key : changed)
        dispatchGlobaleEvent("onhook", "award_changed", Value::list({Value(key)}));
    // Level 1 passed and its chest no longer waiting: claimed, whether or not its answer came
    // (the chest's guide counts it as its own).
    if (reply.passedKey >= 1 && !onhook.isShowAwardBox(1))
        dispatchGlobaleEvent("newbieguide", "reaction",
                             Value::list({Value("战斗"), Value("baoxiang_gone"), Value("1")}));
    // Read whole: a lost boss start's fate is read from it.
    dispatchGlobaleEvent("onhook", "progress_read");
}

void onUpdateHookInfo(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_HookInfo reply;
    if (!readReply(m, reply, "short idle information"))
        return;
    model_onhook& onhook = Data_Battle_Onhook();
    onhook.setOnhookLevel(reply.levelKey);
    onhook.onhookteam = reply.team;
    onhook.updateOnhookInfo(reply.fights, reply.seconds, reply.wins);
}

void onHookResult(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_HookResult reply; // the drops reach the player through the bag
    if (!readReply(m, reply, "bad idle reward"))
        return;
    dispatchGlobaleEvent("net", std::to_string(m.GetType()),
                         Value::record({{"exp", Value(reply.exp)}, {"gold", Value(reply.gold)}}));
}

void onOfflineResult(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_IdleResult reply;
    if (!readReply(m, reply, "bad offline result"))
        return;
    Data_Battle().offLineData = idleRecordOf(reply);
}

void onHookData(SocketTcp&, CRecvMsg& m) {
    BattleRecordPtr r = readRecord(m, model_battle::CONST_BATTLE_TYPE_ONHOOK);
    if (!r)
        return reportFailedBattle();
    BattleResultData result = commonResult(*r);
    result.nextprompt = "下场开始倒计时";
    result.countdown = 5;
    r->ResultData = std::move(result);
    model_msg& msgs = Data_Battle_Msg();
    if (!msgs.addExecuteFightData(r))
        return;
    // The first idle record after login waits for the loading scene, which preloads it; the
    // battlefield's start plays it. Once the battlefield is built every record is announced.
    if (msgs.LoadInviHold && !msgs.LoadInviData) {
        msgs.LoadInviData = r;
        return;
    }
    announce(m, r);
}

void onBossResult(SocketTcp&, CRecvMsg& m) {
    BattleRecordPtr r = readRecord(m, model_battle::CONST_BATTLE_TYPE_BOSS);
    if (!r)
        return reportFailedBattle();
    msgwire::MS2C_BossResultTail tail;
    tail.battleResult = r->battleResult;
    // The level key is the tail's first field: with nothing after the record it is missing.
    const char* what = m.remainingFields() == 0 ? "no boss level key" : "bad boss drops";
    if (!readReply(m, tail, what))
        return reportFailedBattle();
    BattleResultData result = commonResult(*r);
    result.des = "BOSS挑战结果";
    result.nextprompt = "BOSS挑战结束";
    result.LevelKey = tail.levelKey;
    result.dropout = dropsOf(tail.drops);
    r->ResultData = std::move(result);
    if (Data_Battle_Msg().addExecuteFightData(r))
        announce(m, r);
}

void onRushResult(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_RushResult reply;
    if (!readReply(m, reply, "bad sweep result"))
        return;
    BattleResultData result;
    result.des = "BOSS扫荡结果";
    result.result = 1;
    result.AttackSumHurt = 0;
    result.sumBout = model_battle::CONST_SUM_BOUT;
    result.boutCount = 2;
    result.LevelKey = reply.levelKey;
    result.dropout = dropsOf(reply.drops);
    dispatchGlobaleEventRecord("onhook", "create_rush_result", std::move(result));
}

void onQuickResult(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_IdleResult reply;
    if (!readReply(m, reply, "bad quick-combat result"))
        return;
    dispatchGlobaleEventRecord("onhook", "msg_quickcombat_result", idleRecordOf(reply));
}

void onReward(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_WarReward reply;
    if (!readReply(m, reply, "no level key"))
        return;
    Data_Battle_Onhook().awardLevel[reply.levelKey] = false;
    dispatchGlobaleEvent("onhook", "getaward_result", Value::list({Value(reply.levelKey)}));
    // The claim taken: the chest's guide step is through, whether its items popup comes or not.
    dispatchGlobaleEvent(
        "newbieguide", "reaction",
        Value::list({Value("战斗"), Value("baoxiang_claimed"), Value(std::to_string(reply.levelKey))}));
}

void onWarError(SocketTcp&, CRecvMsg& m) {
    msgwire::ResultReply reply;
    if (!readReply(m, reply, "no result code"))
        return;
    UIManager::CreatePrompt_Bar(getErrorDescribe(ResultCode(reply.result)));
    // A refused boss challenge or sweep start ends here: the request queue must not wait for it.
    reportFailedBattle();
}

} // namespace

void Msg_MS2C_WAR_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_WAR_DATA_UPDATE, onWarDataUpdate);
    logic.registerHandler(MSG_MS2C_WAR_UPDATE_HOOK_INFO, onUpdateHookInfo);
    logic.registerHandler(MSG_MS2C_WAR_HOOK_RESULT, onHookResult);
    logic.registerHandler(MSG_MS2C_WAR_OFFLINE_RESULT, onOfflineResult);
    logic.registerHandler(MSG_MS2C_WAR_HOOK_DATA, onHookData);
    logic.registerHandler(MSG_MS2C_WAR_BOSS_RESULT, onBossResult);
    logic.registerHandler(MSG_MS2C_WAR_RUSH_RESULT, onRushResult);
    logic.registerHandler(MSG_MS2C_WAR_QUICK_RESULT, onQuickResult);
    logic.registerHandler(MSG_MS2C_WAR_REWARD, onReward);
    logic.registerHandler(MSG_MS2C_WAR_ERROR, onWarError);
}

} // namespace app
