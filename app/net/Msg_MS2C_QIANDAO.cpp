// Reply handlers: daily sign-in. For now the sign-in state, which opens the activity screen; the
// sign-in, make-up and monthly-card replies come with the activity and welfare screens and are
// logged as having no handler until then.
#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/SocialMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {
namespace {

void onStartQiandao(CRecvMsg& m, const msgwire::MS2C_StartQiandao& r) {
    model_qiandaoManager& q = MAIN_PLAYER().qiandaoManager;
    q.jinri = r.jinri;
    q.leiji = r.leiji;
    q.kebuqian = r.kebuqian;
    engine::logInfo(kNetLogTag, "sign-in state: today ", q.jinri, ", made ", q.leiji, ", make-ups ", q.kebuqian);
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

} // namespace

void Msg_MS2C_QIANDAO_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_START_QIANDAO, decodedHandler<msgwire::MS2C_StartQiandao>(onStartQiandao));
}

} // namespace app
