// Reply handlers: equipment. The list replaces the equipment manager's pieces and fragments; the
// pushes add, overwrite and remove pieces and set fragment counts; the wear and take-off replies
// change a team position's slots; the results of the other operations show their toasts and
// fire the events the equipment manager and the screens hear. After the list, an addition, a
// removal and every wear and take-off reply (failed ones too) the selected team's
// better-equipment tags are recomputed. Each message is decoded whole first; one that is short,
// malformed or names a team, position or type that does not exist changes nothing.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/EquipMsgs.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
using msgwire::kLogTag;

// Clamps instead of wrapping: 3000000000 becomes 2147483647. A plain cast would give some
// unrelated number, which might match a real template id.
int narrowInt(int64_t v) {
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int(v);
}

// The one conversion from a wire record to the manager's parameters, shared by the list, the
// additions and the updates, so a new field needs adding only here. It also logs each piece it
// converts.
EquipParams paramsOf(const msgwire::EquipRecord& w) {
    EquipParams p;
    p.guid = w.guid;
    p.id = narrowInt(w.id);
    p.mainlevel = narrowInt(w.mainlevel);
    p.count_stone_upgrade = w.count_stone_upgrade;
    p.count_stone_improve = w.count_stone_improve;
    p.off_attr_1 = w.off_attr_1;
    p.off_attr_2 = w.off_attr_2;
    p.off_attr_3 = w.off_attr_3;
    p.off_attr_4 = w.off_attr_4;
    p.off_attr_5 = w.off_attr_5;
    // The extra attributes are gathered as (type, value) pairs in wire order, since
    // equipExtraAttrsFromWire takes them all at once.
    std::vector<std::pair<int, double>> pairs;
    for (const msgwire::EquipExtraAttr& e : w.other_attr)
        pairs.emplace_back(narrowInt(e.type_), e.attr);
    p.other_attr = equipExtraAttrsFromWire(pairs);
    engine::logInfo(kLogTag, "equipment ", w.guid, " template ", w.id, " level ", w.mainlevel, " stones ",
                    w.count_stone_upgrade, "/", w.count_stone_improve, " deputies ", w.off_attr_1, " ", w.off_attr_2,
                    " ", w.off_attr_3, " ", w.off_attr_4, " ", w.off_attr_5, ", ", w.other_attr.size(), " extras");
    return p;
}

// Covers the currently selected team only. It has to follow any change to the held pieces or the
// worn slots, or the tags would still describe the earlier equipment.
void updateTags() {
    MAIN_PLAYER().getTeamManager().getCurSelTeam().getBattleHeroManager().updateWaitEquipTag();
}

// The gate for the result handlers: on failure it has already logged the code and shown the
// prompt, so a caller just returns.
bool succeeded(std::string_view name, int64_t result) {
    if (result == eEquip_Succed)
        return true;
    engine::logInfo(kLogTag, name, ": result ", result);
    UIManager_CreatePrompt_NetMsgErrorDescribe(ResultCode(result));
    return false;
}

// Pieces and fragments are both emptied before refilling, so anything the server no longer lists
// disappears. The tags are recomputed once at the end, not per piece, because they depend on the
// whole set.
void onList(CRecvMsg&, const msgwire::MS2C_EquipsList& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_LIST: ", r.pieces.size(), " pieces, ", r.fragments.size(), " fragments");
    model_equipManager& equips = MAIN_PLAYER().getEquipManager();
    equips.clearEquips();
    equips.clearFragments();
    for (const msgwire::EquipRecord& w : r.pieces)
        equips.addEqu(paramsOf(w));
    for (const msgwire::IdCount& f : r.fragments) {
        engine::logInfo(kLogTag, "fragment ", f.id, " count ", f.count);
        equips.addFragment({narrowInt(f.id), f.count});
    }
    updateTags();
}

// All pieces are in the manager before the single event for the batch, so a listener can look up
// any of them. An empty batch still fires it.
void onAdd(CRecvMsg&, const msgwire::MS2C_EquipAdd& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_ADD: ", r.equips.size(), " pieces");
    for (const msgwire::EquipRecord& w : r.equips)
        MAIN_PLAYER().getEquipManager().addEqu(paramsOf(w));
    dispatchGlobaleEvent(kEquipManagerModule, "addEquip", Value::table());
    updateTags();
}

// Overwrites one piece's data; this handler fires no event and leaves the tags as they are.
void onUpdate(CRecvMsg&, const msgwire::EquipRecord& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_UPDATE");
    MAIN_PLAYER().getEquipManager().updateEqu(paramsOf(r));
}

// The count is the new amount held, not a difference: a push of 5 leaves 5 fragments whatever was
// there before.
void onPieceUpdate(CRecvMsg&, const msgwire::IdCount& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_PIECE_UPDATE: fragment ", r.id, " count ", r.count);
    MAIN_PLAYER().getEquipManager().updateFragment({narrowInt(r.id), r.count});
}

// Pieces are named by GUID alone. As with additions, one event follows the whole batch and the
// tags are recomputed last.
void onRemove(CRecvMsg&, const msgwire::MS2C_EquipRemove& r) {
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_REMOVE: ", r.guids.size(), " pieces");
    for (const std::string& g : r.guids) {
        engine::logInfo(kLogTag, "  ", g);
        MAIN_PLAYER().getEquipManager().removeEqu(g);
    }
    dispatchGlobaleEvent(kEquipManagerModule, "removeEquip", Value::table());
    updateTags();
}

// The position a successful wear or take-off names, or null (logged) when the team, the
// position (after the shift) or the type does not exist.
model_team_battleHeroPos* positionOf(const char* name, const msgwire::MS2C_EquipPosition& r) {
    // Teams count from 1. The range is tested before the cast to int, so an oversized number
    // cannot narrow into a valid team.
    model_team* team =
        r.team >= 1 && r.team <= MaxPlayerTeamNum ? MAIN_PLAYER().getTeamManager().getTeam(int(r.team)) : nullptr;
    // The wire counts positions from 0 and the hero manager from 1: wire position 0 is getPos(1),
    // and the last accepted one, MaxTeamMemberNum - 1, is getPos(MaxTeamMemberNum).
    model_team_battleHeroPos* pos =
        team && r.pos >= 0 && r.pos < MaxTeamMemberNum ? team->getBattleHeroManager().getPos(int(r.pos) + 1) : nullptr;
    // Equipment types count from 0 on both sides and are not shifted. The null test covers a bad
    // team, a bad position and a lookup that found nothing.
    if (!pos || r.type < 0 || r.type >= EquipTypeNum) {
        engine::logError(kLogTag, name, ": team ", r.team, " wire position ", r.pos, " type ", r.type,
                         " does not exist; message ignored");
        return nullptr;
    }
    return pos;
}

// Shared by wearing and taking off, told apart by r.withGuid. A refused operation still recomputes
// the tags and fires the event, with the result alone as payload; a success naming an unknown
// place returns early and fires nothing.
void onPosition(CRecvMsg& m, const msgwire::MS2C_EquipPosition& r, const char* name) {
    Value payload = Value::record({{"result", r.result}});
    if (r.result == eEquip_Succed) {
        model_team_battleHeroPos* pos = positionOf(name, r);
        if (!pos)
            return;
        engine::logInfo(kLogTag, name, ": team ", r.team, " position ", r.pos + 1, " type ", r.type,
                        r.withGuid ? " equipment " + r.guid : std::string());
        // Taking off writes NULL_GUID into the slot, so an empty slot has one fixed value to
        // compare with.
        pos->setEquip(int(r.type), r.withGuid ? r.guid : std::string(NULL_GUID));
        // memberPos is sent already shifted to count from 1, matching getPos, so listeners must
        // not add 1 again.
        payload =
            Value::record({{"result", r.result}, {"teamIdx", r.team}, {"memberPos", r.pos + 1}, {"equipType", r.type}});
        if (r.withGuid)
            payload.set("equipGUID", r.guid);
    } else {
        // Called for its log line and prompt; the return value is known to be false here.
        succeeded(name, r.result);
    }
    // Runs after the slot has changed and before the event, so listeners that read the tags see
    // the new ones.
    updateTags();
    dispatchGlobaleEvent("net", msgIdText(m), std::move(payload));
}

// withGuid is set before decoding because the message type decides whether an equipment GUID
// belongs to the reply. That preparation is why this handler and onUnload are registered directly
// and not through decodedHandler.
void onSetPosition(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_EquipPosition r;
    r.withGuid = true;
    if (msgwire::decode(m, r))
        onPosition(m, r, "MSG_MS2C_EQUIPS_SETPOSITION");
}

// The same path without a GUID: onPosition then empties the slot and leaves equipGUID out of the
// event.
void onUnload(SocketTcp&, CRecvMsg& m) {
    msgwire::MS2C_EquipPosition r;
    r.withGuid = false;
    if (msgwire::decode(m, r))
        onPosition(m, r, "MSG_MS2C_EQUIPS_UNLOADPOSITION");
}

// The products travel only in the event, for display; nothing here adds them to the held items or
// equipment.
void onSmelt(CRecvMsg& m, const msgwire::MS2C_EquipSmelt& r) {
    if (!succeeded("MSG_MS2C_EQUIPS_SMELT", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_SMELT: ", r.products.size(), " products");
    Value list = Value::table();
    for (const msgwire::SmeltProductWire& p : r.products) {
        engine::logInfo(kLogTag, "  kind ", p.type, " id ", p.id, " level ", p.lv, " count ", p.num);
        list.push(Value::record({{"type_", p.type}, {"id", p.id}, {"lv", p.lv}, {"num", p.num}}));
    }
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"data", list}}));
}

// One handler for two message types, so the name for the log and the failure line is taken from
// the message itself.
void onWashOrSwap(CRecvMsg& m, const msgwire::MS2C_EquipResult& r) {
    if (!succeeded(msgName(m.GetType()), r.result))
        return;
    engine::logInfo(kLogTag, msgName(m.GetType()), ": done");
    dispatchGlobaleEvent("backpack_ctrl", "updatePanel", Value::table());
}

// Two separate answers are read: result says whether the request was carried out, outcome whether
// the strengthening worked. An outcome of 1 shows the success text and any other value the failure
// text, and the event is fired in both cases.
void onStrengthen(CRecvMsg& m, const msgwire::MS2C_EquipStrengthen& r) {
    if (!succeeded("MSG_MS2C_EQUIPS_STRENGTHEN", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_STRENGTHEN: outcome ", r.outcome);
    UIManager_CreatePrompt_Bar(r.outcome == 1 ? "强化成功" : "强化失败");
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// Two events go out: one refreshes the backpack panel, the other tells listeners of this
// particular reply.
void onUpgrade(CRecvMsg& m, const msgwire::MS2C_EquipResult& r) {
    if (!succeeded("MSG_MS2C_EQUIPS_UPGRADE", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_UPGRADE: done");
    UIManager_CreatePrompt_Bar("升阶成功");
    dispatchGlobaleEvent("backpack_ctrl", "updatePanel", Value::table());
    dispatchGlobaleEvent("netMsg", msgIdText(m));
}

// A full equipment store is tested before the general check, which would otherwise show the
// generic description of the code. Neither failure fires an event.
void onUnite(CRecvMsg& m, const msgwire::MS2C_EquipUnite& r) {
    if (r.result == eEquip_Full) {
        engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_PIECT_UNITE_RE: equipment full");
        UIManager_CreatePrompt_Bar("装备满了");
        return;
    }
    if (!succeeded("MSG_MS2C_EQUIPS_PIECT_UNITE_RE", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_PIECT_UNITE_RE: template ", r.id, " fragments ", r.count);
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::record({{"id", r.id}, {"count", r.count}}));
    UIManager_CreatePrompt_Bar("合成成功");
}

// Success shows no prompt here; listeners get the event with an empty table.
void onRelive(CRecvMsg& m, const msgwire::MS2C_EquipResult& r) {
    if (!succeeded("MSG_MS2C_EQUIPS_RELIVE_RE", r.result))
        return;
    engine::logInfo(kLogTag, "MSG_MS2C_EQUIPS_RELIVE_RE: done");
    dispatchGlobaleEvent("netMsg", msgIdText(m), Value::table());
}
} // namespace

// The message type each decodedHandler decodes is deduced from the handler's second parameter, so
// changing that parameter changes what is read from the wire.
void Msg_MS2C_EQUIPMENT_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_EQUIPS_LIST, decodedHandler(onList));
    logic.registerHandler(MSG_MS2C_EQUIPS_ADD, decodedHandler(onAdd));
    logic.registerHandler(MSG_MS2C_EQUIPS_UPDATE, decodedHandler(onUpdate));
    logic.registerHandler(MSG_MS2C_EQUIPS_PIECE_UPDATE, decodedHandler(onPieceUpdate));
    logic.registerHandler(MSG_MS2C_EQUIPS_REMOVE, decodedHandler(onRemove));
    // This and the take-off reply share one struct but need withGuid set differently beforehand,
    // so they take the raw message.
    logic.registerHandler(MSG_MS2C_EQUIPS_SETPOSITION, onSetPosition);
    logic.registerHandler(MSG_MS2C_EQUIPS_UNLOADPOSITION, onUnload);
    logic.registerHandler(MSG_MS2C_EQUIPS_SMELT, decodedHandler(onSmelt));
    logic.registerHandler(MSG_MS2C_EQUIPS_WASH, decodedHandler(onWashOrSwap));
    logic.registerHandler(MSG_MS2C_EQUIPS_SWAP, decodedHandler(onWashOrSwap));
    logic.registerHandler(MSG_MS2C_EQUIPS_STRENGTHEN, decodedHandler(onStrengthen));
    // Named twice in the catalogue: the handler stands under the later id, which the name holds.
    logic.registerHandler(MSG_MS2C_EQUIPS_UPGRADE, decodedHandler(onUpgrade));
    logic.registerHandler(MSG_MS2C_EQUIPS_PIECT_UNITE_RE, decodedHandler(onUnite));
    logic.registerHandler(MSG_MS2C_EQUIPS_RELIVE_RE, decodedHandler(onRelive));
}

} // namespace app
