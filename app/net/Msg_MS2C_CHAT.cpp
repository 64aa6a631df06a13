// Reply handlers of the chat family: the world-chat broadcast, decoded whole and handed to the
// chat model through ("netMsg", id); the room-entry reply and the four others only write a line. The two guild-chat
// replies have no handler: the dispatcher logs and drops them.
#include "app/commonLib/GlobalEvent.h"
#include "app/net/ChatMsgs.h"
#include "app/net/DecodedHandler.h"
#include "app/net/SocketTcp.h"
#include "app/net/handler_modules.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {
namespace {

void onWorldChat(CRecvMsg& m, const msgwire::MS2C_SendWorldChat& reply) {
    const std::string sender = reply.senderName + ":";
    engine::logInfo(kNetLogTag, "world chat: type ", reply.chatType, ", sender ", sender, ", vip ", reply.senderVIPLv,
                    ", text ", reply.text);
    Value content = Value::record({{"typeName", "世界"},
                                   {"senderName", sender},
                                   {"senderVIPLv", Value(double(reply.senderVIPLv))},
                                   {"sendContent", reply.text}});
    dispatchGlobaleEvent("netMsg", msgIdText(m),
                         Value::record({{"msgData", Value::record({{"chatType", Value(double(reply.chatType))},
                                                                   {"content", content}})}}));
}

MsgHandler logOnly() {
    return [](SocketTcp&, engine::CRecvMsg& m) { engine::logInfo(kNetLogTag, msgName(m.GetType()), " received"); };
}

} // namespace

void Msg_MS2C_CHAT_load(MessageLogic& logic) {
    logic.registerHandler(MSG_MS2C_SEND_WORLD_CHAT, decodedHandler<msgwire::MS2C_SendWorldChat>(onWorldChat));
    logic.registerHandler(MSG_MS2C_INSAID_CHAT_ROOM, [](SocketTcp&, engine::CRecvMsg&) {
        engine::logInfo(kNetLogTag, "chat room entered; its earlier lines are not shown");
    });
    for (MsgId id : {MSG_MS2C_SEND_GETGOODS_CHAT, MSG_MS2C_GET_PLAYER_INFO, MSG_MS2C_GET_PLAYER_TEAM,
                     MSG_MS2C_GET_ALL_TAKE_NOTICE})
        logic.registerHandler(id, logOnly());
}

} // namespace app
