// Reply handlers: the hero list and its changes, and the results of the hero operations. The list
// replaces the hero manager's heroes whole; every other message changes single heroes, the
// results through ("netMsg", id) events that the hero manager applies. A failed result shows its
// code's text as a toast and reads nothing after the result.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/HeroMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using msgwire::kLogTag;

// Only adds, never clears: onAddHero relies on that to keep the heroes already held, and
// onHeroList has to empty the manager itself first.
void addAll(const std::vector<msgwire::HeroWire>& list) {
    model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    for (const msgwire::HeroWire& w : list) {
        engine::logInfo(kLogTag, "hero ", w.guid, " template ", w.templateId, " lock ", w.isLocked, " skill ",
                        w.skillLv, " strength ", w.occupatpower);
        // A new HeroParams for each hero, so that nothing set for one carries over to the next.
        // Fields not assigned below keep their defaults.
        HeroParams p;
        // The wire value is 64 bits wide and the field is an int. Clamping pins a value out of
        // range to the nearest limit: 3000000000 becomes 2147483647, where a plain cast would
        // typically wrap to -1294967296.
        p.id = int(std::clamp<int64_t>(w.templateId, INT32_MIN, INT32_MAX));
        p.GUID = w.guid;
        // Any non-zero wire value counts as locked and is stored as exactly 1.
        p.isLocked = int(w.isLocked != 0);
        // Unlike the template id, skill level and strength have a floor of 0, so a negative value
        // such as -5 is stored as 0.
        p.skillLv = int(std::clamp<int64_t>(w.skillLv, 0, INT32_MAX));
        p.occupatpower = int(std::clamp<int64_t>(w.occupatpower, 0, INT32_MAX));
        heroes.add(p);
    }
}

void onHeroList(CRecvMsg&, const msgwire::MS2C_HeroList& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_BACKPACK: ", r.heroes.size(), " heroes");
    // Must come before addAll, or heroes missing from the new list would stay. An empty list
    // therefore leaves the player with no heroes.
    MAIN_PLAYER().getHeroManager().clearHeros();
    addAll(r.heroes);
    // Counts what the manager really holds, so a difference from the number received, logged
    // above, shows up in the log.
    engine::logInfo(kLogTag, "hero list applied: ", MAIN_PLAYER().getHeroManager().heros.size(), " heroes held");
}

void onAddHero(CRecvMsg&, const msgwire::MS2C_HeroList& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_ADD_HERO: ", r.heroes.size(), " heroes");
    addAll(r.heroes);
}

// One event per GUID, in the reply's order: three GUIDs give three events under the same id, an
// empty list gives none. This handler doesn't touch the manager directly.
void onDelHero(CRecvMsg& m, const msgwire::MS2C_DelHero& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_DEL_HERO: ", r.guids.size(), " heroes");
    for (const std::string& guid : r.guids)
        dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"guid", guid}}));
}

// Takes the raw message because nothing is decoded: the arrival is logged, and no hero's lock
// state changes here.
void onHeroLock(SocketTcp&, CRecvMsg&) {
    engine::logInfo(kLogTag, "MSG_MS2C_HERO_LOCK");
}

// True on success; otherwise the toast of the code, logged under the message's name.
bool succeeded(const char* name, int64_t result) {
    // The result handlers below call this first and return on false, since the fields after the
    // result have not been read then.
    if (result == eHUE_Success)
        return true;
    engine::logInfo(kLogTag, name, ": result ", result);
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(result));
    return false;
}

void onLevelUp(CRecvMsg& m, const msgwire::MS2C_HeroLevelUp& r) {
    if (!succeeded("MSG_MS2C_SEND_HERO_LEVELUP", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_SEND_HERO_LEVELUP: ", r.guid, " level ", r.level, " exp ", r.exp);
    // Keys are part of the contract with the listeners and differ from the wire names: the level
    // travels as curLv here, but as lv in onReduced.
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"guid", r.guid}, {"curLv", r.level}, {"exp", r.exp}}));
}

// Shares MS2C_HeroGuidValue with the next two handlers, and the meaning of r.value depends on the
// message: here it is the hero's template id after the evolution.
void onEvolution(CRecvMsg& m, const msgwire::MS2C_HeroGuidValue& r) {
    if (!succeeded("MSG_MS2C_SEND_HERO_EVOLUTION", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_SEND_HERO_EVOLUTION: ", r.guid, " template ", r.value);
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"guid", r.guid}, {"templeateID", r.value}}));
}

void onOccuUpgrade(CRecvMsg& m, const msgwire::MS2C_HeroGuidValue& r) {
    if (!succeeded("MSG_MS2C_HERO_OCCU_UPGRADE", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_HERO_OCCU_UPGRADE: ", r.guid, " strength ", r.value);
    // The same r.value is the hero's strength in this message and goes out as power.
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"guid", r.guid}, {"power", r.value}}));
}

// r.value is neither logged nor passed on: the event names the hero only, and its listener has to
// work out the new skill level itself.
void onSkillUpgrade(CRecvMsg& m, const msgwire::MS2C_HeroGuidValue& r) {
    if (!succeeded("MSG_MS2C_HERO_UPGRADE_SKILL_RE", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_HERO_UPGRADE_SKILL_RE: ", r.guid);
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"guid", r.guid}}));
}

void onReduced(CRecvMsg& m, const msgwire::MS2C_HeroReduced& r) {
    if (!succeeded("MSG_MS2C_HERO_REDUCED", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_HERO_REDUCED: ", r.guid, " template ", r.templateId, " level ", r.level);
    dispatchGlobaleEvent("netMsg", msgIdText(m),
                         Value::record({{"guid", r.guid}, {"id", r.templateId}, {"lv", r.level}}));
}
} // namespace

void Msg_MS2C_HEROLIST_load(MessageLogic& logic) {
    // Despite its name, MSG_MS2C_BACKPACK carries the complete hero list. It decodes the same type
    // as MSG_MS2C_ADD_HERO, so the handler alone decides between replacing and adding.
    logic.registerHandler(MSG_MS2C_BACKPACK, decodedHandler(onHeroList));
    logic.registerHandler(MSG_MS2C_ADD_HERO, decodedHandler(onAddHero));
    logic.registerHandler(MSG_MS2C_DEL_HERO, decodedHandler(onDelHero));
    logic.registerHandler(MSG_MS2C_HERO_LOCK, onHeroLock);
    logic.registerHandler(MSG_MS2C_SEND_HERO_LEVELUP, decodedHandler(onLevelUp));
    logic.registerHandler(MSG_MS2C_SEND_HERO_EVOLUTION, decodedHandler(onEvolution));
    logic.registerHandler(MSG_MS2C_HERO_OCCU_UPGRADE, decodedHandler(onOccuUpgrade));
    logic.registerHandler(MSG_MS2C_HERO_UPGRADE_SKILL_RE, decodedHandler(onSkillUpgrade));
    logic.registerHandler(MSG_MS2C_HERO_REDUCED, decodedHandler(onReduced));
}

} // namespace app
