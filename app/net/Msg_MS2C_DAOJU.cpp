// Reply handlers: items. The item list replaces the held items; the pushes add to or take from
// one item. Each decodes its whole message first, so a short or malformed one changes nothing.
// The item-gain notice (MSG_MS2C_GET_NOTICE) is not handled here yet.
#include "app/commonLib/GlobalEvent.h"
#include "app/models/player/model_user.h"
#include "app/net/DecodedHandler.h"
#include "app/net/ItemMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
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
}

} // namespace app
