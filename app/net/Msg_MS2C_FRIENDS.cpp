// Reply handlers: friends and applicants. For now the chain that opens the friends screen (the
// friends list asks for the recommended players, those for the applicants, whose list opens the
// screen through the friends manager) and the friend duel's outcome; the request, answer and
// delete outcomes come with the friends screens and are logged as having no handler until then.
//
// Each list decodes whole before its pool is replaced.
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
#include "app/net/DecodedHandler.h"
#include "app/net/MessageLogic.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/ModeBattleReplies.h"
#include "app/net/SocialMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {

namespace {

friends recordOf(const msgwire::FriendEntry& e) {
    friends f;
    f.GUID = e.guid;
    f.Name = e.name;
    f.mark_online = e.online;
    if (e.online == 1) {
        f.grade = e.grade;
        f.vipgrade = e.vipgrade;
        f.strength = e.strength;
        f.captainTemplate = e.captain;
    }
    return f;
}

void onFriendsData(CRecvMsg&, const msgwire::MS2C_FriendsData& r) {
    model_friendsManager& fm = MAIN_PLAYER().friendsManager;
    fm.FriendsNum = int64_t(r.friends.size());
    fm.friendsPool.clear();
    fm.OnlineNum = 0;
    for (const msgwire::FriendEntry& e : r.friends) {
        friends f = recordOf(e);
        if (e.online == 1) {
            ++fm.OnlineNum;
            f.mark_Stamina_get = 1;
        }
        fm.addFriends(std::move(f));
    }
    fm.ReceiveNum = int64_t(r.takenGifts.size());
    for (const std::string& guid : r.takenGifts)
        fm.UpDataMark_Stamina_Receive(guid, 2);
    engine::logInfo(kNetLogTag, "friends list: ", fm.FriendsNum, " friends, ", fm.OnlineNum, " online");
    gameTcp().SendMessage(MSG_C2MS_FRIEND_MAKE);
}

void onFriendMakeList(CRecvMsg&, const msgwire::MS2C_FriendMakeList& r) {
    model_friendsManager& fm = MAIN_PLAYER().friendsManager;
    fm.recordPool.clear();
    for (const msgwire::RecommendEntry& e : r.players) {
        friends f;
        f.GUID = e.guid;
        f.Name = e.name;
        f.grade = e.grade;
        f.vipgrade = e.vipgrade;
        f.captainTemplate = e.captain;
        f.strength = e.strength;
        fm.addRecommendFriends(std::move(f));
    }
    engine::logInfo(kNetLogTag, "recommended players: ", r.players.size());
    gameTcp().SendMessage(MSG_C2MS_GET_APPLICANT_DATA);
}

void onApplicantData(CRecvMsg& m, const msgwire::MS2C_ApplicantData& r) {
    model_friendsManager& fm = MAIN_PLAYER().friendsManager;
    fm.verifyPool.clear();
    fm.FriendsVerifyNum = int64_t(r.applicants.size());
    for (const msgwire::FriendEntry& e : r.applicants)
        fm.addVerifyFriends(recordOf(e));
    engine::logInfo(kNetLogTag, "applicants: ", fm.FriendsVerifyNum);
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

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
    logic.registerHandler(MSG_MS2C_FRIENDS_DATA, decodedHandler<msgwire::MS2C_FriendsData>(onFriendsData));
    logic.registerHandler(MSG_MS2C_FRIEND_MAKE_LIST, decodedHandler<msgwire::MS2C_FriendMakeList>(onFriendMakeList));
    logic.registerHandler(MSG_MS2C_APPLICANT_DATA, decodedHandler<msgwire::MS2C_ApplicantData>(onApplicantData));
    logic.registerHandler(MSG_MS2C_FRIEND_COMBAT_RE, onFriendCombat);
}

} // namespace app
