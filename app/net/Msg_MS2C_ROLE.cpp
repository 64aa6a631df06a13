// Reply handlers: the role data at login. The single-value role updates come with the player
// state, which stores what this handler decodes.
#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Login.h"
#include "app/models/NewbieGuideManager.h"
#include "app/net/MessageLogic.h"
#include "app/net/RoleMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using engine::logInfo;

void onRoleDataLogin(SocketTcp& tcp, CRecvMsg& msg) {
    msgwire::MS2C_RoleDataLogin role;
    if (!msgwire::decode(msg, role))
        return;
    tcp.CloseMsgTimeOutCheck();
    // PLAYER STATE CALL SITE: fields 1 to 34 go to MAIN_PLAYER, its base attributes, the guild,
    // the idle-battle data, the arena and the draw manager.
    NewbieGuideManager().setMark(role.guideMark);
    // NEWBIE GUIDE CALL SITE: CheckEexecuteStepPos and FunctionGuideCheckLogic.
    model_Login& login = Data_Login();
    login.saveToLocal();

    if (role.roleChosen == 0 || role.name.empty()) {
        logInfo(kNetLogTag, "the account has no role yet: role creation");
        if (APP)
            APP->toScene(SCENE_ID_SELECT_HERO);
    } else if (login.ResumeConnect) {
        logInfo(kNetLogTag, "role data after a reconnect");
        dispatchGlobaleEvent("resumeconnect", "succes");
    } else {
        logInfo(kNetLogTag, "role data at login: loading the game world");
        if (APP)
            APP->toScene(SCENE_ID_GAMEWORLD_RES_LOADING);
    }
    // HOST BRIDGE CALL SITE: with login type 7 the UC bridge's ucSdkSubmitExtendData.
}
} // namespace

void Msg_MS2C_ROLE_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_ROLE_DATA_LOGIN, onRoleDataLogin);
}

} // namespace app
