// Reply handlers: friends, applicants and assist players. The chain that opens the friends screen
// (the friends list asks for the recommended players, those for the applicants, whose list opens
// the screen through the friends manager), the outcomes of a friend request, an answer and a
// deletion, the assist lists, a friend's team and the friend duel's outcome.
//
// Each reply decodes whole before a pool changes: a short or malformed one changes nothing and
// fires nothing.
//
// The duel reply decodes whole (its result code, the battle record) before it changes anything.
// A refused duel, or one whose record cannot be read, is reported like a refused battle start
// (("battlefield", "executebattle_fail")), so that the battle request queue goes on.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/models/player/model_friendsManager.h"
#include "app/models/player/model_teamSnapshot.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/FriendMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/ModeBattleReplies.h"
#include "app/net/SocialMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {

// The leader's hero record, by its template id alone at level 1.
std::shared_ptr<const hero> captainOf(int64_t templateId) {
    // Fields not named here keep their defaults, so this hero suits display; helperOf passes the
    // real level and base values instead.
    return MAIN_PLAYER().getHeroManager().CreateHero({.id = int(templateId), .LV = 1});
}

// Shared by the friends list and the applicants. Only an entry whose online value is exactly 1
// gets grade, VIP grade, strength and a leader; any other keeps the defaults, with no leader hero
// assigned.
friends recordOf(const msgwire::FriendEntry& e) {
    friends f;
    f.GUID = e.guid;
    f.Name = e.name;
    f.mark_online = e.online;
    if (e.online == 1) {
        f.grade = e.grade;
        f.vipgrade = e.vipgrade;
        f.strength = e.strength;
        f.captainhero = captainOf(e.captain);
    }
    return f;
}

// First link of the chain that opens the friends screen. The counters are stored beside the pool,
// so the handler resets and refills them together.
void onFriendsData(CRecvMsg&, const msgwire::MS2C_FriendsData& r) {
    model_friendsManager& fm = MAIN_PLAYER().friendsManager;
    fm.FriendsNum = int64_t(r.friends.size());
    fm.friendsPool.clear();
    fm.OnlineNum = 0;
    for (const msgwire::FriendEntry& e : r.friends) {
        friends f = recordOf(e);
        // OnlineNum is counted from the entries, having been zeroed above. The stamina mark is set
        // before the record is moved into the pool, as f must not be relied on afterwards.
        if (e.online == 1) {
            ++fm.OnlineNum;
            f.mark_Stamina_get = 1;
        }
        fm.addFriends(std::move(f));
    }
    // These GUIDs come as a separate list, so their marks are set only after the friends
    // themselves are in the pool.
    fm.ReceiveNum = int64_t(r.takenGifts.size());
    for (const std::string& guid : r.takenGifts)
        fm.UpDataMark_Stamina_Receive(guid, 2);
    engine::logInfo(kNetLogTag, "friends list: ", fm.FriendsNum, " friends, ", fm.OnlineNum, " online");
    // The next link is asked for only from here: a friends list that fails to decode stops the
    // chain and the screen does not open.
    gameTcp().SendMessage(MSG_C2MS_FRIEND_MAKE);
}

// Second link. The pool is replaced whole, and unlike recordOf every entry gets its full details,
// whatever its online state; mark_online is left at its default.
void onFriendMakeList(CRecvMsg&, const msgwire::MS2C_FriendMakeList& r) {
    model_friendsManager& fm = MAIN_PLAYER().friendsManager;
    fm.recordPool.clear();
    for (const msgwire::RecommendEntry& e : r.players) {
        friends f;
        f.GUID = e.guid;
        f.Name = e.name;
        f.grade = e.grade;
        f.vipgrade = e.vipgrade;
        f.captainhero = captainOf(e.captain);
        f.strength = e.strength;
        fm.addRecommendFriends(std::move(f));
    }
    engine::logInfo(kNetLogTag, "recommended players: ", r.players.size());
    // Sent even when no player was recommended, since the applicants' reply is what opens the
    // screen.
    gameTcp().SendMessage(MSG_C2MS_GET_APPLICANT_DATA);
}

// Last link. FriendsVerifyNum is set from the list here and then counted down by onAgreeResult as
// applications are answered.
void onApplicantData(CRecvMsg& m, const msgwire::MS2C_ApplicantData& r) {
    model_friendsManager& fm = MAIN_PLAYER().friendsManager;
    fm.verifyPool.clear();
    fm.FriendsVerifyNum = int64_t(r.applicants.size());
    for (const msgwire::FriendEntry& e : r.applicants)
        fm.addVerifyFriends(recordOf(e));
    engine::logInfo(kNetLogTag, "applicants: ", fm.FriendsVerifyNum);
    // The friends manager hears this and opens the screen, so it must come after the pool and the
    // count are in place.
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// Takes the raw message because each way to fail, an unreadable head included, has to call
// reportFailedStart. A silent drop would leave the battle request queue waiting.
void onFriendCombat(SocketTcp&, CRecvMsg& m) {
    msgwire::Msg_MS2C_FRIEND_COMBAT_RE reply;
    if (!msgwire::decode(m, reply.head))
        return modebattle::reportFailedStart();
    if (reply.head.result != eFI_Success) {
        engine::logInfo(kNetLogTag, msgName(m.GetType()), " ", reply.head.result, ": the duel was refused");
        return modebattle::reportFailedStart();
    }
    const std::string des = MAIN_PLAYER().getBaseAttr().getName() + " VS " + FRIENDSQC;
    // The record follows the head in the same message, so it can be read only after the head has
    // been decoded.
    BattleRecordPtr r = modebattle::readRecord(m, model_battle::CONST_BATTLE_TYPE_FRIEND, des);
    if (!r)
        return modebattle::reportFailedStart();

    // The whole reply has read: from here on it applies.
    BattleResultData result = modebattle::commonResult(*r);
    // The prompt and the countdown of 3 are this mode's own and replace whatever commonResult put
    // there.
    result.nextprompt = "挑战完成";
    result.countdown = 3;
    // Attached before queueing, so the battle never enters the queue without its result.
    r->ResultData = std::move(result);
    // The result event goes out only for a record the queue took.
    if (modebattle::queue(r))
        dispatchGlobaleEventRecord("netMsg", "friendfight_result", BattleRecordEvent{r});
}

// No pool changes here; the request's outcome is only shown.
void onApplyResult(CRecvMsg&, const msgwire::ResultReply& r) {
    if (r.result == eFI_Success)
        return UIManager_CreatePrompt_Bar("已飞鸽传书，等待对方回复");
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
}

// There are three outcomes. Acceptance adds a friend and drops the applicant, refusal only drops
// the applicant, and any other code shows its description and returns with the applicant still in
// the pool.
void onAgreeResult(CRecvMsg& m, const msgwire::MS2C_FriendAgreeResult& r) {
    model_friendsManager& fm = MAIN_PLAYER().friendsManager;
    if (r.accepted()) {
        friends f;
        f.GUID = r.guid;
        f.Name = r.name;
        f.grade = r.grade;
        f.vipgrade = r.vipgrade;
        f.strength = r.strength;
        // Set here directly, not copied from a field of the reply; the details are filled in just
        // as for an online friend.
        f.mark_online = 1;
        f.captainhero = captainOf(r.captain);
        ++fm.FriendsNum;
        fm.addFriends(std::move(f));
        // The mark is reset by GUID after the friend has been added, so that the new entry is
        // already there to be found.
        fm.resetStamina_Receive_Mark(r.guid);
        fm.IsFriendsUpData = true;
    } else if (!r.refused()) {
        return UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    }
    // Reached by acceptance and refusal alike. Pool and counter are separate and have to move
    // together: of 3 applicants, 2 remain after either answer.
    fm.RemoveVerifyFriends(r.guid);
    --fm.FriendsVerifyNum;
    engine::logInfo(kNetLogTag, "application of ", r.guid, r.accepted() ? " accepted" : " refused");
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// A failed deletion leaves the friend in place. On success the pool and the count change before
// the event, so the screen redraws from the shorter list.
void onDelResult(CRecvMsg& m, const msgwire::MS2C_FriendDelResult& r) {
    if (r.result != eFI_Success)
        return UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(r.result));
    model_friendsManager& fm = MAIN_PLAYER().friendsManager;
    fm.RemoveFriends(r.guid);
    --fm.FriendsNum;
    dispatchGlobaleEvent("netMsg", msgIdText(m));
    UIManager_CreatePrompt_Bar("删除好友成功~");
}

// Builds one assist player. Unlike captainOf, the hero gets its real level and base values from
// the wire.
std::shared_ptr<model_helper> helperOf(const msgwire::AssistEntry& e) {
    auto h = std::make_shared<model_helper>();
    h->GUID = e.guid;
    h->Name = e.name;
    h->Grade = e.grade;
    h->strength = e.strength;
    // 1 for a friend, 0 for a stranger, judged against the friends pool at this moment. This
    // function does not revisit the value if the friendship later changes.
    h->helperType = MAIN_PLAYER().friendsManager.checkFriendsByGUID(e.guid) ? 1 : 0;
    h->captainhero = MAIN_PLAYER().getHeroManager().CreateHero(
        {.id = int(e.heroId), .LV = int(e.heroLv), .baseHP = e.baseHP, .baseAtt = e.baseAtt});
    return h;
}

// The pool is cleared first, then each player goes into both the pool and the records as one
// shared object, so a change made through either is seen in both.
void onAssistList(CRecvMsg&, const msgwire::MS2C_AssistList& r) {
    model_helperManager& hm = MAIN_PLAYER().helperManager;
    hm.ClearHelperPool();
    for (const msgwire::AssistEntry& e : r.players) {
        std::shared_ptr<model_helper> h = helperOf(e);
        hm.addHelper(h);
        hm.addHelperRecord(h);
    }
    engine::logInfo(kNetLogTag, "assist players: ", hm.getHelperCount());
}

// While fewer than 4 assist players are known the update is not read: the whole list is asked.
void onAssistUpdate(SocketTcp&, CRecvMsg& m) {
    model_helperManager& hm = MAIN_PLAYER().helperManager;
    // Decided before decoding, which is why the handler takes the raw message. With 3 known
    // players the list is requested and onAssistList rebuilds everything; with 4 the single entry
    // is read and added.
    if (hm.getHelperCount() < 4)
        return gameTcp().SendMessage(MSG_C2MS_ASSIST_LIST);
    msgwire::AssistEntry e;
    if (!msgwire::decode(m, e))
        return;
    std::shared_ptr<model_helper> h = helperOf(e);
    hm.addHelper(h);
    hm.addHelperRecord(h);
}

// Team position is the main key. A hero 30501 at team position 2 and battle position 5 gives
// members[2] = 30501, membersBattlePos[5] = 2 and attr[2] for its attributes.
TeamSnapshot snapshotOf(const msgwire::MS2C_FriendTeamInfo& r) {
    TeamSnapshot t;
    t.FormationID = r.formation;
    for (const msgwire::TeamMemberWire& w : r.members) {
        t.members[w.teamPos] = w.heroId;
        t.membersBattlePos[w.battlePos] = w.teamPos;
        TeamMemberAttr a;
        // The wire sends the attributes as a bare array, so this table fixes their meaning by
        // order: index 0 is hp, index 9 is skill_lv. The difference table below must keep the same
        // order, or values and differences would belong to different attributes.
        double* values[] = {&a.hp,  &a.atk,  &a.pdef,     &a.mdef,    &a.miss,
                            &a.hit, &a.crit, &a.crit_dmg, &a.tenacty, &a.skill_lv};
        // Differences are optional, so one that was not sent stays distinct from one of 0.
        std::optional<double>* deltas[] = {&a.delta_hp,      &a.delta_atk,     &a.delta_pdef, &a.delta_mdef,
                                           &a.delta_miss,    &a.delta_hit,     &a.delta_crit, &a.delta_crit_dmg,
                                           &a.delta_tenacty, &a.delta_skill_lv};
        // The 10 is the length of both pointer tables and has to grow with them.
        for (size_t i = 0; i < 10; ++i) {
            *values[i] = w.values[i];
            *deltas[i] = w.deltas[i];
        }
        a.fighting_capactiy = w.fighting_capactiy;
        // For an equipment id of 0 the upgrade level is not copied and keeps its default.
        for (size_t j = 0; j < 4; ++j) {
            a.equip[j].id = w.equip[j].id;
            if (w.equip[j].id != 0)
                a.equip[j].upgrade_lv = w.equip[j].upgrade_lv;
        }
        t.attr[w.teamPos] = a;
    }
    return t;
}

// The code is read and not acted on; a GUID that names no friend changes nothing.
void onFriendTeamInfo(CRecvMsg& m, const msgwire::MS2C_FriendTeamInfo& r) {
    friends* f = MAIN_PLAYER().friendsManager.getFriendsPoolByGuid(r.guid);
    if (!f)
        return engine::logInfo(kNetLogTag, "a friend's team for ", r.guid.empty() ? "no GUID" : r.guid,
                               ", who is no friend: no team view (code ", r.result, ")");
    TeamSnapshot t = snapshotOf(r);
    // The team's power is the strength already held for this friend, not a sum over the members
    // received.
    t.powerValue = f->strength;
    // Stored before the event is built, because friendTeamRecord takes the friend and has to find
    // the new team in it.
    f->teamData = std::move(t);
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"data", friendTeamRecord(*f)}}));
}

// Accepts the two gift replies without reading them.
void onNothing(SocketTcp&, CRecvMsg&) {}

} // namespace

// Most replies go through decodedHandler, so their handlers see only whole messages. The assist
// update and the duel are registered raw, as each must act even when its message is not or cannot
// be decoded.
void Msg_MS2C_FRIENDS_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_FRIENDS_DATA, decodedHandler<msgwire::MS2C_FriendsData>(onFriendsData));
    logic.registerHandler(MSG_MS2C_FRIEND_MAKE_LIST, decodedHandler<msgwire::MS2C_FriendMakeList>(onFriendMakeList));
    logic.registerHandler(MSG_MS2C_APPLICANT_DATA, decodedHandler<msgwire::MS2C_ApplicantData>(onApplicantData));
    logic.registerHandler(MSG_MS2C_FRIEND_APPLY_RESULT, decodedHandler<msgwire::ResultReply>(onApplyResult));
    logic.registerHandler(MSG_MS2C_FRIEND_AGREE_RESULT, decodedHandler<msgwire::MS2C_FriendAgreeResult>(onAgreeResult));
    logic.registerHandler(MSG_MS2C_FRIEND_DEL_RESULT, decodedHandler<msgwire::MS2C_FriendDelResult>(onDelResult));
    logic.registerHandler(MSG_MS2C_FRIEND_TAKE_GIFT_RESULT, onNothing);
    logic.registerHandler(MSG_MS2C_FRIEND_TAKE_ALL_RESULT, onNothing);
    logic.registerHandler(MSG_MS2C_ASSIST_LIST, decodedHandler<msgwire::MS2C_AssistList>(onAssistList));
    logic.registerHandler(MSG_MS2C_ASSIST_UPDATE, onAssistUpdate);
    logic.registerHandler(MSG_MS2C_FRIEND_TEAM_INFO_RESULT,
                          decodedHandler<msgwire::MS2C_FriendTeamInfo>(onFriendTeamInfo));
    logic.registerHandler(MSG_MS2C_FRIEND_COMBAT_RE, onFriendCombat);
}

} // namespace app
