// Reply handlers: the game server's validation, the end of the initial batch, role creation,
// random names and the heartbeat reply.
#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalUpdate.h"
#include "app/models/Data_Login.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginFlow.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using engine::logInfo;

void onValidate(SocketTcp& tcp, CRecvMsg& msg) {
    msgwire::ResultReply reply;
    if (!msgwire::decode(msg, reply))
        return;
    tcp.CloseMsgTimeOutCheck();
    // Accepted: the role data at login follows and decides where the client goes.
    if (reply.result == eLET_LoginNoError) {
        awaitRoleData(tcp);
        return;
    }

    logInfo(kNetLogTag, "login refused by the game server, result ", reply.result);
    Data_Login().Logic_Operation = 1; // the next start logs in at the login server again
    if (Data_Login().ResumeConnect) {
        // Every retry of the reconnect would be refused the same way: the reconnect logic ends it
        // (back to the login scene). Closed by the client: no reconnect starts from this close.
        tcp.Disconnect(4);
        dispatchGlobaleEvent("resumeconnect", "refused", Value::record({{"result", reply.result}}));
        return;
    }
    releaseTouchHolds(kHoldsOffOnFailure);
    closeLoginWait();
    if (reply.result == eLET_VersionErr)
        UIManager_CreatePrompt_Operate("banbentis", "提示", "检查到游戏版本错误，请重启游戏?");
    else
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
    tcp.Disconnect();
}

void onInitReturn(SocketTcp&, CRecvMsg&) {
    GlobalUpdate& timer = GlobalDataUpdate();
    timer.startCheck();
    timer.SetGameUpData(CONST_UPDATA_TYPE_HEARTBEAT);
    dispatchGlobaleEvent("models_loadres", "update_logic_schedule", Value::list({50}));
    closeLoginWait();
}

void onCreateRole(SocketTcp&, CRecvMsg& msg) {
    msgwire::ResultReply reply;
    if (!msgwire::decode(msg, reply))
        return;
    if (reply.result == eRI_Success) {
        logInfo(kNetLogTag, "role created");
        MAIN_PLAYER().getBaseAttr().setName(InviHeroName());
        if (APP)
            APP->toScene(SCENE_ID_GAMEWORLD_RES_LOADING);
        return;
    }
    releaseTouchHolds(kHoldsOffOnFailure);
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
    // The role-creation screen stops waiting for this reply.
    dispatchGlobaleEvent("models_inithero", "create_fail", Value::list({reply.result}));
}

void onRandomNames(SocketTcp&, CRecvMsg& msg) {
    msgwire::MS2C_RandomNames reply;
    if (!msgwire::decode(msg, reply))
        return;
    Value list = Value::table();
    for (const std::string& name : reply.names)
        list.push(name);
    dispatchGlobaleEvent("models_inithero", "updatename", Value::list({list}));
}

void onHeartbeat(SocketTcp&, CRecvMsg&) {
    HeartBeatLogic = 0;
    GlobalDataUpdate().heartbeatAnswered();
}

void ignore(SocketTcp&, CRecvMsg&) {}
} // namespace

void Msg_MS2C_LOGIN_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_LOGIN_ValidateInfo, onValidate);
    logic.registerHandler(MSG_MS2C_INIT_RETURN, onInitReturn);
    logic.registerHandler(MSG_MS2C_CREATE_ROLE_REPLY, onCreateRole);
    logic.registerHandler(MSG_MS2C_RANDOM_NAME_REPLY, onRandomNames);
    // Stored under the request's own id: reads the names the same way and drops them.
    logic.registerHandler(MSG_C2MS_ROLE_GET_RANDOM_NAME, [](SocketTcp&, CRecvMsg& msg) {
        msgwire::MS2C_RandomNames dropped;
        msgwire::decode(msg, dropped);
    });
    logic.registerHandler(MSG_MS2C_HEARTBEAT_RE, onHeartbeat);
    logic.registerHandler(MSG_MS2C_CHANGE_NAME_REPLY, ignore);
    logic.registerHandler(MSG_MS2C_GET_MSGAMECTRL_DATA, ignore);
}

} // namespace app
