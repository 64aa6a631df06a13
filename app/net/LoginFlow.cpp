#include "app/net/LoginFlow.h"

#include <utility>

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Login.h"
#include "app/models/TimeSync.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/SendArgs.h"
#include "app/public/PhoneGuid.h"
#include "app/public/msg_c2s.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
using engine::logInfo;
using engine::logWarn;
using GTC = GlobalTouchControl;

int64_t clientSeconds() {
    return engine::Director::getInstance()->getDeviceTime();
}

// Ends a login that cannot go on: the holds it took given back, its wait prompt closed, a toast.
void endLogin(const char* text, int holds) {
    releaseTouchHolds(holds);
    closeLoginWait();
    UIManager_CreatePrompt_Bar(text);
}

// A failed dial, whether the notice said so or the dial could not even start.
void connectFailed(SocketTcp& tcp) {
    model_Login& login = Data_Login();
    tcp.CloseMsgTimeOutCheck();
    tcp.isConnected = false;
    tcp.ConnectState = 0;
    if (login.ResumeConnect) {
        dispatchGlobaleEvent("resumeconnect", "fail");
        return;
    }
    endLogin(kConnectFailText, kHoldsOffOnFailure);
}

void loginTimedOut(int holds) {
    logWarn(kNetLogTag, "login reply timed out");
    gameTcp().CloseMsgTimeOutCheck();
    endLogin(kLoginTimeoutText, holds);
}

// The role data the login waits for will not come in a usable form: the connection is closed by
// the client (no reconnect starts from it, and a late role data cannot move the player on).
void giveUpRoleData(SocketTcp& tcp, const char* why, const char* text, int holds) {
    logWarn(kNetLogTag, why, ": the login ends");
    tcp.roleDataAwaited = false;
    tcp.CloseMsgTimeOutCheck();
    tcp.Disconnect(4);
    endLogin(text, holds);
}

void sendLoginServerValidation() {
    const model_Login& login = Data_Login();
    msgwire::C2LS_LoginValidateInfo v;
    v.login_type = login.login_type;
    v.version = GAME_NOW_VERSION;
    if (login.login_type == 0) {
        v.version = msgwire::kClientVersion; // the own-account layout writes the number itself
        v.account = login.account;
        v.password = login.password;
    } else if (login.login_type == 6 || login.login_type == 7) {
        v.token = login.token;
    } else if (login.login_type == 4) {
        v.menberid = login.menberid.value_or("");
        v.token = login.token;
    } else {
        v.phoneGuid = PHONE_GUID();
    }
    logInfo(kNetLogTag, "login-server validation, login type ", login.login_type);
    msgwire::sendRequest(MSG_C2LS_LOGIN_ValidateInfo, v);
}

void sendRegistration() {
    const model_Login& login = Data_Login();
    logInfo(kNetLogTag, "registration of an account");
    msgwire::sendRequest(MSG_C2LS_LOGIN_Register, msgwire::C2LS_LoginRegister{login.account, login.password});
}

void sendGameServerValidation() {
    const model_Login& login = Data_Login();
    logInfo(kNetLogTag, "game-server validation, version ", login.CurrentVersion);
    msgwire::sendRequest(MSG_C2MS_LOGIN_ValidateInfo,
                         msgwire::C2MS_LoginValidateInfo{login.userID, login.token, login.CurrentVersion});
}

bool chosenServerIs(const std::string& host, int port) {
    const ServerEntry* entry = Data_Login().getChooseServerDescribe();
    return entry && entry->IP == host && entry->Port == port;
}
} // namespace

void closeLoginWait() {
    dispatchGlobaleEvent("prompt", "wait_close", Value::record({{"markType", kLoginWaitMark}}));
}

void releaseTouchHolds(int holds) {
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(float(-holds), GTC::CONTROL_TYPE_FOREVER);
}

std::string& InviHeroName() {
    static std::string name;
    return name;
}

// ---------------------------------------------------------------- dialling

void MessageLogic::ConnectLS_Logic() {
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, GTC::CONTROL_TYPE_FOREVER);
    const model_Login& login = Data_Login();
    // A dial that cannot start (no address) ends like a failed one, so the hold is given back.
    if (!gameTcp().connect(login.LS_IP, login.LS_PORT))
        connectFailed(gameTcp());
}

void MessageLogic::ConnectMS_Logic() {
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(0);
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, GTC::CONTROL_TYPE_FOREVER);
    std::optional<std::pair<std::string, int>> server = Data_Login().getChooseServerData();
    if (!server || !gameTcp().connect(server->first, server->second))
        connectFailed(gameTcp());
}

// ---------------------------------------------------------------- notices

void loginConnectNotice(SocketTcp& tcp, CRecvMsg& notice) {
    const int64_t result = notice.ReadIntData();
    if (result != 0) {
        logWarn(kNetLogTag, "connect failed, error ", result);
        connectFailed(tcp);
        return;
    }
    model_Login& login = Data_Login();
    const std::string& host = notice.GetStringIP();
    const int port = notice.GetPort();
    tcp.isConnected = true;
    tcp.roleDataAwaited = false;
    if (host == login.LS_IP && port == login.LS_PORT) {
        tcp.ConnectState = 1;
        if (login.Logic_Operation == 3)
            sendRegistration();
        else
            sendLoginServerValidation();
        if (!login.ResumeConnect)
            tcp.OpenMsgTimeOutCheck([] { loginTimedOut(kHoldsOffLoginServerTimeout); });
    } else if (chosenServerIs(host, port)) {
        tcp.ConnectState = 3;
        sendGameServerValidation();
        if (!login.ResumeConnect)
            tcp.OpenMsgTimeOutCheck([] { loginTimedOut(kHoldsOffGameServerTimeout); });
    } else {
        logWarn(kNetLogTag, "connected to ", host, ":", port,
                ", which is neither the login server nor the chosen server");
    }
}

namespace {
// Lost after the game server's validation reply and before its role data: nothing else would end
// this login, so it ends here as a lost connection on the later screens does.
void roleDataLost(SocketTcp& tcp) {
    logWarn(kNetLogTag, "the connection was lost before the role data came: the login ends");
    tcp.CloseMsgTimeOutCheck();
    endLogin(kConnectionLostText, kHoldsOffOnFailure);
}
} // namespace

void awaitRoleData(SocketTcp& tcp) {
    tcp.roleDataAwaited = true;
    // A reconnect's attempt keeps its own time-out; a login would otherwise wait for ever.
    if (Data_Login().ResumeConnect)
        return;
    tcp.OpenMsgTimeOutCheck([&tcp] {
        giveUpRoleData(tcp, "the role data did not come in time", kLoginTimeoutText, kHoldsOffGameServerTimeout);
    });
}

void loginDisconnect(SocketTcp& tcp, CRecvMsg&) {
    const int state = tcp.ConnectState;
    logInfo(kNetLogTag, "connection ended in state ", state);
    // Known lost from here (a notice, or the heartbeat's judgement of a stalled link whose socket
    // is still open): nothing may be sent into it until the next dial's connect notice.
    tcp.isConnected = false;
    const bool awaited = std::exchange(tcp.roleDataAwaited, false);
    if (state == 3 && awaited && !Data_Login().ResumeConnect) {
        roleDataLost(tcp);
    } else if (state == 1 || state == 3) {
        if (APP && APP->IsCanResumeConnect() && !Data_Login().ResumeConnect) {
            logInfo(kNetLogTag, "the connection was lost in the game: reconnect prompt");
            dispatchGlobaleEvent("resumeconnect", "create");
        }
    } else if (state == 5) {
        Msg_Logic().ConnectMS_Logic();
    }
    tcp.ConnectState = 0;
}

// ---------------------------------------------------------------- the initial requests

void MessageLogic::requestData() {
    SocketTcp& tcp = gameTcp();
    tcp.SendMessage(MSG_C2MS_GET_BACKPACK);
    tcp.SendMessage(MSG_C2MS_ITEMS_GET);
    tcp.SendMessage(MSG_C2MS_GET_WAR_DATA);
    tcp.SendMessage(MSG_C2MS_GET_TEAM_DATA);
    tcp.SendMessage(MSG_C2MS_VIP_GET_INFO);
    tcp.SendMessage(MSG_C2MS_EQUIPS_GETLIST);
    // Samples of an earlier login describe another link: this login's synchronisation starts anew.
    timeSyncState().times.clear();
    msgwire::sendRequest(MSG_C2MS_LOGIN_GET_TIME, msgwire::IntRequest{clientSeconds()});
    tcp.SendMessage(MSG_C2MS_INTERACT_INIT);
    // The idle model's daily limits by the VIP grade, and the first idle record with the idle
    // level the model holds now (1 unless the server named another earlier).
    Data_Battle_Onhook().InviOnhookData();
    Data_Battle_Onhook().requestOnhook_Msg();
    tcp.SendMessage(MSG_C2MS_INIT_END);
}

// The lists of heroes, equipment and teams are not asked for again: their replies replace the
// records that open screens hold, and they change by the player's own requests.
void MessageLogic::requestStateAgain() {
    logInfo(kNetLogTag, "reconnected: the idle levels, items and VIP state asked for again");
    SocketTcp& tcp = gameTcp();
    tcp.SendMessage(MSG_C2MS_GET_WAR_DATA);
    tcp.SendMessage(MSG_C2MS_ITEMS_GET);
    tcp.SendMessage(MSG_C2MS_VIP_GET_INFO);
}

} // namespace app
