// Reply handlers: items. The item list replaces the held items; the pushes add to or take from
// one item; the item-gain notice builds the list of what was gained for the items-obtained popup
// (it changes no held amount: the pushes do). Each decodes its whole message first, so a short or
// malformed one changes nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/SaturatingMath.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/ItemMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/global_def.h"
#include "app/public/msg_s2c.h"

namespace app {

namespace {

model_goodsManager& goods() {
    return MAIN_PLAYER().getGoodsManager();
}

// A repeated id sums into one entry, in the order first read.
void onItemsData(CRecvMsg&, const msgwire::MS2C_ItemsData& reply) {
    model_goodsManager& g = goods();
    g.clear();
    for (const msgwire::IdCount& item : reply.items)
        g.add(item.id, item.count);
}

void onItemsAdd(CRecvMsg&, const msgwire::MS2C_ItemsChange& push) {
    goods().add(push.id, push.count);
}

// Stackable kinds gather into the earlier entry of the same kind and template id; a hero only
// when it is one of the experience-card heroes.
bool merges(const msgwire::GainWire& e) {
    switch (e.type_) {
    case eDT_Item:
    case eDT_Equip:
    case eDT_EquipPiece:
    case eDT_CardPiece:
    case eDT_Gold:
    case eDT_YuanBao:
    case eDT_JiangHun:
        return true;
    case eDT_Card:
        return e.ID == 30501 || e.ID == 40501 || e.ID == 50501;
    default:
        return false;
    }
}

// The gained objects in the order each first appeared: a mergeable entry grows its earlier entry
// (by any amount, keeping that entry's level); any other survives only with an amount above 0.
std::vector<msgwire::GainWire> mergedGains(const std::vector<msgwire::GainWire>& entries) {
    std::vector<msgwire::GainWire> out;
    for (const msgwire::GainWire& e : entries) {
        if (merges(e)) {
            auto earlier = std::find_if(out.begin(), out.end(),
                                        [&](const msgwire::GainWire& o) { return o.type_ == e.type_ && o.ID == e.ID; });
            if (earlier != out.end()) {
                earlier->num = saturatingAdd(earlier->num, e.num);
                continue;
            }
        }
        if (e.num > 0)
            out.push_back(e);
    }
    return out;
}

void onGetNotice(CRecvMsg&, const msgwire::MS2C_GetNotice& notice) {
    if (notice.entries.empty())
        return;
    Value list = Value::table();
    for (const msgwire::GainWire& e : mergedGains(notice.entries))
        list.push(Value::record(
            {{"type_", Value(e.type_)}, {"ID", Value(e.ID)}, {"lv", Value(e.lv)}, {"num", Value(e.num)}}));
    dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_GET_NOTICE), Value::record({{"data", list}}));
}

void onItemsDel(CRecvMsg&, const msgwire::MS2C_ItemsChange& push) {
    goods().remove(push.id, push.count);
    dispatchGlobaleEvent(model_goodsManager::kModule, "refreshgoods", Value::table());
}

} // namespace

void Msg_MS2C_DAOJU_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_ITEMS_DATA, decodedHandler<msgwire::MS2C_ItemsData>(onItemsData));
    logic.registerHandler(MSG_MS2C_ITEMS_ADD, decodedHandler<msgwire::MS2C_ItemsChange>(onItemsAdd));
    logic.registerHandler(MSG_MS2C_ITEMS_DEL, decodedHandler<msgwire::MS2C_ItemsChange>(onItemsDel));
    // The item error reply is received and ignored.
    logic.registerHandler(MSG_MS2C_ITEMS_ERROR, [](SocketTcp&, CRecvMsg&) {});
    logic.registerHandler(MSG_MS2C_GET_NOTICE, decodedHandler<msgwire::MS2C_GetNotice>(onGetNotice));
}

} // namespace app
