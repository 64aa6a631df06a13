// Reply handlers: friends and applicants. For now the friend duel's outcome; the list replies come
// with the friends screens and are logged as having no handler until then.
//
// The duel reply decodes whole (its result code, the battle record) before it changes anything.
// A refused duel, or one whose record cannot be read, is reported like a refused battle start
// (("battlefield", "executebattle_fail")), so that the battle request queue goes on.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/models/player/model_friendsManager.h"
#include "app/models/player/model_user.h"
#include "app/net/MessageLogic.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/ModeBattleReplies.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {

namespace {

void onFriendCombat(SocketTcp&, CRecvMsg& m) {
    msgwire::Msg_MS2C_FRIEND_COMBAT_RE reply;
    if (!msgwire::decode(m, reply.head))
        return modebattle::reportFailedStart();
    if (reply.head.result != eFI_Success) {
        engine::logInfo(kNetLogTag, msgName(m.GetType()), " ", reply.head.result, ": the duel was refused");
        return modebattle::reportFailedStart();
    }
    const std::string des = MAIN_PLAYER().getBaseAttr().getName() + " VS " + FRIENDSQC;
    BattleRecordPtr r = modebattle::readRecord(m, model_battle::CONST_BATTLE_TYPE_FRIEND, des);
    if (!r)
        return modebattle::reportFailedStart();

    // The whole reply has read: from here on it applies.
    BattleResultData result = modebattle::commonResult(*r);
    result.nextprompt = "挑战完成";
    result.countdown = 3;
    r->ResultData = std::move(result);
    if (modebattle::queue(r))
        dispatchGlobaleEventRecord("netMsg", "friendfight_result", BattleRecordEvent{r});
}

} // namespace

void Msg_MS2C_FRIENDS_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_FRIEND_COMBAT_RE, onFriendCombat);
}

} // namespace app
