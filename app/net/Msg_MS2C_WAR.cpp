// Reply handlers: stages, the idle battle and boss battles. Each decodes its whole message before
// it changes anything, so a short or malformed reply changes no model (one log line says which).
//
// A battle reply whose record cannot be read, or whose fields after it are bad, is reported like
// a refused battle start (("battlefield", "executebattle_fail")): the battle request queue goes on
// instead of waiting for a battle that will never come. A record the play queue refuses is not
// announced: the record already waiting brings its own switch.
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/Data_Battle.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/catalogues.h"
#include "app/views/UIManager.h"
#include "engine/base/Log.h"

namespace app {
namespace {

constexpr const char* kNoun = "stage reply";

// A count of entries of `fields` integers each; false when it cannot fit in what is left.
bool readCount(CRecvMsg& m, uint32_t fields, int64_t& n) {
    n = m.ReadIntData();
    if (m.isBad())
        return false;
    if (n < 0)
        n = 0;
    return uint64_t(n) <= m.remainingFields() / fields;
}

bool readDrops(CRecvMsg& m, std::vector<DropData>& out) {
    int64_t n = 0;
    if (!readCount(m, 4, n))
        return false;
    out.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i) {
        DropData& d = out.emplace_back();
        d.droptype = m.ReadIntData();
        d.dropid = m.ReadIntData();
        d.dropgrade = m.ReadIntData();
        d.count = m.ReadIntData();
    }
    return !m.isBad();
}

// Seconds, battles, wins (not kept), then the drops with their added counts.
bool readIdleResult(CRecvMsg& m, IdleResultRecord& r) {
    r.offlinetime = m.ReadIntData();
    r.runtime = m.ReadIntData();
    m.ReadIntData();
    int64_t n = 0;
    if (!readCount(m, 5, n))
        return false;
    r.dropcount = n;
    r.dropGoods.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i) {
        IdleDropData& d = r.dropGoods.emplace_back();
        d.droptype = m.ReadIntData();
        d.dropid = m.ReadIntData();
        d.dropgrade = m.ReadIntData();
        d.count = m.ReadIntData();
        d.addcount = m.ReadIntData();
    }
    return !m.isBad();
}

void refuse(const CRecvMsg& m, const char* what) {
    engine::logError(kNetLogTag, kNoun, " ", msgName(m.GetType()), " (", m.GetType(), ") dropped: ", what);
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
    const int64_t passed = m.ReadIntData();
    int64_t n = 0;
    std::vector<int64_t> keys;
    bool ok = readCount(m, 1, n);
    for (int64_t i = 0; ok && i < n; ++i)
        keys.push_back(m.ReadIntData());
    if (!ok || m.isBad())
        return refuse(m, "bad level reward list");
    model_onhook& onhook = Data_Battle_Onhook();
    onhook.awardLevel.clear();
    for (int64_t key : keys)
        onhook.awardLevel[key] = true;
    onhook.setOpenLevel(passed);
}

void onUpdateHookInfo(SocketTcp&, CRecvMsg& m) {
    const int64_t level = m.ReadIntData();
    const int64_t team = m.ReadIntData();
    m.ReadIntData(); // time of the next idle battle
    const int64_t count = m.ReadIntData();
    const int64_t seconds = m.ReadIntData();
    const int64_t wins = m.ReadIntData();
    if (m.isBad())
        return refuse(m, "short idle information");
    model_onhook& onhook = Data_Battle_Onhook();
    onhook.setOnhookLevel(level);
    onhook.onhookteam = team;
    onhook.updateOnhookInfo(count, seconds, wins);
}

void onHookResult(SocketTcp&, CRecvMsg& m) {
    const int64_t exp = m.ReadIntData();
    const int64_t gold = m.ReadIntData();
    int64_t n = 0;
    bool ok = readCount(m, 5, n);
    for (int64_t i = 0; ok && i < 5 * n; ++i)
        m.ReadIntData(); // the drops reach the player through the bag
    if (!ok || m.isBad())
        return refuse(m, "bad idle reward");
    dispatchGlobaleEvent("net", std::to_string(m.GetType()),
                         Value::record({{"exp", Value(exp)}, {"gold", Value(gold)}}));
}

void onOfflineResult(SocketTcp&, CRecvMsg& m) {
    IdleResultRecord r;
    if (!readIdleResult(m, r))
        return refuse(m, "bad offline result");
    Data_Battle().offLineData = std::move(r);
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
    // battlefield's start plays it.
    if (!msgs.LoadInviData) {
        msgs.LoadInviData = r;
        return;
    }
    announce(m, r);
}

void onBossResult(SocketTcp&, CRecvMsg& m) {
    BattleRecordPtr r = readRecord(m, model_battle::CONST_BATTLE_TYPE_BOSS);
    if (!r)
        return reportFailedBattle();
    BattleResultData result = commonResult(*r);
    result.des = "BOSS挑战结果";
    result.nextprompt = "BOSS挑战结束";
    result.LevelKey = m.ReadIntData();
    if (m.isBad()) {
        refuse(m, "no boss level key");
        return reportFailedBattle();
    }
    if (r->battleResult == 1 && !readDrops(m, result.dropout)) {
        refuse(m, "bad boss drops");
        return reportFailedBattle();
    }
    r->ResultData = std::move(result);
    if (Data_Battle_Msg().addExecuteFightData(r))
        announce(m, r);
}

void onRushResult(SocketTcp&, CRecvMsg& m) {
    BattleResultData result;
    result.des = "BOSS扫荡结果";
    result.result = 1;
    result.AttackSumHurt = 0;
    result.sumBout = model_battle::CONST_SUM_BOUT;
    result.boutCount = 2;
    result.LevelKey = m.ReadIntData();
    if (!readDrops(m, result.dropout))
        return refuse(m, "bad sweep result");
    dispatchGlobaleEventRecord("onhook", "create_rush_result", std::move(result));
}

void onQuickResult(SocketTcp&, CRecvMsg& m) {
    IdleResultRecord r;
    if (!readIdleResult(m, r))
        return refuse(m, "bad quick-combat result");
    dispatchGlobaleEventRecord("onhook", "msg_quickcombat_result", std::move(r));
}

void onReward(SocketTcp&, CRecvMsg& m) {
    const int64_t key = m.ReadIntData();
    if (m.isBad())
        return refuse(m, "no level key");
    Data_Battle_Onhook().awardLevel[key] = false;
    dispatchGlobaleEvent("onhook", "getaward_result", Value::list({Value(key)}));
}

void onWarError(SocketTcp&, CRecvMsg& m) {
    const int64_t code = m.ReadIntData();
    if (m.isBad())
        return refuse(m, "no result code");
    UIManager::CreatePrompt_Bar(getErrorDescribe(ResultCode(code)));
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
