/*
 * Carries a battle record from a reply to the play queue and reports starts that yield none. A
 * reply handler reads the record with readRecord, which gives null on a refused one, and passes a
 * good one to queue. The failure event is for the other case, and reportFailedStartOf sends it
 * only if recordAwaited finds a matching start.
 */
#include "app/net/ModeBattleReplies.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/net/SocketTcp.h"
#include "app/public/catalogues.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "engine/base/Log.h"

namespace app::modebattle {

BattleResultData commonResult(const battleData& record) {
    BattleResultData result;
    result.result = record.battleResult;
    result.score = 0;
    result.AttackSumHurt = record.AttackSumHurt;
    result.sumBout = model_battle::CONST_SUM_BOUT;
    result.boutCount = record.MaxBoutCount;
    return result;
}

BattleRecordPtr readRecord(engine::CRecvMsg& msg, int64_t fightType, std::string des) {
    RecordError error;
    BattleRecordPtr r = model_msg::parseBattleRecord(msg, fightType, std::move(des), &error);
    if (!r)
        engine::logError(kNetLogTag, "battle record of ", msgName(msg.GetType()), " (", msg.GetType(), ") refused at ",
                         error.field, ": ", error.why);
    return r;
}

bool queue(const BattleRecordPtr& record) {
    return Data_Battle_Msg().addExecuteFightData(record);
}

void reportFailedStart() {
    dispatchGlobaleEvent("battlefield", "executebattle_fail");
}

bool recordAwaited(int64_t battleType) {
    // Tested first, so the battlefield controller is not asked for while no battlefield is loaded.
    if (!isBattlefieldLoaded())
        return false;
    const control_battlefield& field = control_Battlefield();
    // CurrentExecuteData may be empty, so it is tested before its battletype is read.
    return field.awaitingRecord() && field.CurrentExecuteData && field.CurrentExecuteData->battletype == battleType;
}

void reportFailedStartOf(int64_t battleType) {
    if (recordAwaited(battleType))
        reportFailedStart();
}

} // namespace app::modebattle
