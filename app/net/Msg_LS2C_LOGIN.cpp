// Reply handlers: the login server's token and registration replies.
#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Login.h"
#include "app/net/LoginFlow.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/handler_modules.h"
#include "app/tools/Script2J.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using engine::logInfo;

void onLoginToken(SocketTcp& tcp, CRecvMsg& msg) {
    model_Login& login = Data_Login();
    msgwire::LS2C_LoginToken reply;
    // Set before decoding: the login type is not read from the message, and decode starts from a
    // copy of this struct, so Serialize sees it.
    reply.loginType = login.login_type;
    if (!msgwire::decode(msg, reply))
        return;
    // Reached only by a reply that decoded; a malformed one returns above and leaves the timeout
    // check running.
    tcp.CloseMsgTimeOutCheck();

    if (reply.result != eLET_LoginNoError) {
        logInfo(kNetLogTag, "login refused by the login server, result ", reply.result);
        tcp.Disconnect();
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
        if (login.login_type == 7)
            dispatchGlobaleEvent("login", "event_loginAccountfail");
        closeLoginWait();
        releaseTouchHolds(kHoldsOffOnFailure);
        return;
    }
    // Stored before any Disconnect below, because the game server is dialled from the disconnect
    // notice and the login data must be in place by then.
    login.token = reply.token;
    login.userID = reply.userID;
    // The one channel field has a different home by login type: qihuID for 6, account for 7; for
    // other types it is not stored.
    if (login.login_type == 6) {
        login.qihuID = reply.channelField;
        Script2J_isChildren(); // the host answers with the account's real-name state
    } else if (login.login_type == 7) {
        login.account = reply.channelField;
    }
    logInfo(kNetLogTag, "login server accepted user ", login.userID);
    if (login.Logic_Operation == 1) {
        tcp.Disconnect(5); // the disconnect notice dials the game server
    } else {
        // Any other operation ends with the token stored and one touch hold released; the branch
        // above releases none here, as the login is still going on.
        tcp.Disconnect(2);
        dispatchGlobaleEvent("login", "event_loginAccountsucceed");
        releaseTouchHolds(1);
    }
}

void onRegister(SocketTcp& tcp, CRecvMsg& msg) {
    msgwire::ResultReply reply;
    if (!msgwire::decode(msg, reply))
        return;
    tcp.CloseMsgTimeOutCheck();
    if (reply.result != eLET_LoginNoError) {
        logInfo(kNetLogTag, "registration refused, result ", reply.result);
        UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(reply.result));
    } else {
        dispatchGlobaleEvent("login", "event_registersucceed");
    }
    // Runs for acceptance and refusal alike, and neither closes the connection here; a malformed
    // reply returns earlier and keeps the hold.
    releaseTouchHolds(1);
}
} // namespace

void Msg_LS2C_LOGIN_load(MessageLogic& logic) {
    logic.registerHandler(MSG_LS2C_LOGIN_TOKEN, onLoginToken);
    logic.registerHandler(MSG_LS2C_LOGIN_Register, onRegister);
}

} // namespace app
