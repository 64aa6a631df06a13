// Reply handlers: daily sign-in and the monthly cards. The sign-in state opens the activity screen;
// a sign-in or a make-up counts one more sign-in (a make-up one make-up fewer) and tells the
// screen to redraw. The monthly cards' state, their claim's answer (followed by a new state
// request either way) and the daily VIP wage's result, which is only logged. The server decides
// every rule: the client only counts what it reports.
#include "app/commonLib/GlobalEvent.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/WelfareMsgs.h"
#include "app/net/WelfareRequests.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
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

void onOpenYueka(CRecvMsg& m, const msgwire::MS2C_OpenYueka& r) {
    MAIN_PLAYER().fuliManager.monthly = MonthlyCards{r.count, r.ready, r.count_pro, r.ready_pro};
    engine::logInfo(kNetLogTag, "monthly cards: ", r.count, " days (", r.ready, " open), premium ", r.count_pro,
                    " days (", r.ready_pro, " open)");
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// The days left come with the state asked for again, whatever the claim's code.
void onLingquYueka(CRecvMsg&, const msgwire::ResultReply& r) {
    if (r.result == eRI_YueKa_Lingqu_Succed)
        UIManager_CreatePrompt_Bar("领取成功");
    else
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    sendOpenYueka();
}

void onVipDailyGet(SocketTcp&, CRecvMsg& m) {
    engine::logInfo(kNetLogTag, msgName(m.GetType()));
}

} // namespace

void Msg_MS2C_QIANDAO_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_START_QIANDAO, decodedHandler<msgwire::MS2C_StartQiandao>(onStartQiandao));
    logic.registerHandler(MSG_MS2C_QIANDAO, decodedHandler<msgwire::ResultReply>(onQiandao));
    logic.registerHandler(MSG_MS2C_BUQIAN, decodedHandler<msgwire::ResultReply>(onBuqian));
    logic.registerHandler(MSG_MS2C_OPEN_YUEKA, decodedHandler<msgwire::MS2C_OpenYueka>(onOpenYueka));
    logic.registerHandler(MSG_MS2C_LINGQU_YUEKA, decodedHandler<msgwire::ResultReply>(onLingquYueka));
    logic.registerHandler(MSG_MS2C_VIP_DAILY_GET_RESAULT, onVipDailyGet);
}

} // namespace app
