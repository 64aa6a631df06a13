// Reply handlers: daily sign-in. The sign-in state opens the activity screen; a sign-in or a
// make-up counts one more sign-in (a make-up one make-up fewer) and tells the screen to redraw.
// The server decides every rule: the client only counts what it reports.
#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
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

void onQiandao(CRecvMsg&, const msgwire::ResultReply& r) {
    if (r.result != eRI_QiandaoSucced) {
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
        return;
    }
    model_qiandaoManager& q = MAIN_PLAYER().qiandaoManager;
    ++q.leiji;
    engine::logInfo(kNetLogTag, "signed in: made ", q.leiji);
    dispatchGlobaleEvent("huodong_ctrl", "refreshlist");
    UIManager_CreatePrompt_Bar("签到成功");
}

void onBuqian(CRecvMsg&, const msgwire::ResultReply& r) {
    if (r.result != eRI_BuQianSucced) {
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
        return;
    }
    model_qiandaoManager& q = MAIN_PLAYER().qiandaoManager;
    ++q.leiji;
    --q.kebuqian;
    engine::logInfo(kNetLogTag, "made up a sign-in: made ", q.leiji, ", make-ups ", q.kebuqian);
    UIManager_CreatePrompt_Bar("签到成功");
    dispatchGlobaleEvent("huodong_ctrl", "refreshlist");
}

} // namespace

void Msg_MS2C_QIANDAO_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_START_QIANDAO, decodedHandler<msgwire::MS2C_StartQiandao>(onStartQiandao));
    logic.registerHandler(MSG_MS2C_QIANDAO, decodedHandler<msgwire::ResultReply>(onQiandao));
    logic.registerHandler(MSG_MS2C_BUQIAN, decodedHandler<msgwire::ResultReply>(onBuqian));
}

} // namespace app
