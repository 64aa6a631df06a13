// Reply handlers: stage instances. The older campaign map's result (an id of our own,
// app/public/msg_legacy.h) fires ("netMsg", its id, {stars}) and hands the stars to the battle
// model's campaign result.
#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/ZhanyiResult.h"
#include "app/net/CampaignMsgs.h"
#include "app/net/DecodedHandler.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_legacy.h"

namespace app {

namespace {
void onInstancingResult(engine::CRecvMsg& m, const msgwire::MS2C_InstancingResult& r) {
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"stars", Value(r.stars)}}));
    handleZhanyiResultLogic(Data_Battle(), r.stars);
}
} // namespace

void Msg_MS2C_INSTANCING_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_INSTANCING_RESULT,
                          decodedHandler<msgwire::MS2C_InstancingResult>(onInstancingResult));
}

} // namespace app
