#pragma once
// The handler table `Msg_Logic`: one function per incoming message id, stored by the handler
// modules as they load, and the two functions that take the connect and disconnect notices
// (the login flow provides those).
//
// A handler decodes the whole message into its struct before it applies anything, so that a
// short or malformed message changes nothing (CRecvMsg::isBad after the reads).
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "engine/net/CTcpClient.h"

namespace app {

class SocketTcp;
using MsgHandler = std::function<void(SocketTcp&, engine::CRecvMsg&)>;

class MessageLogic {
public:
    // Stores the handler of `id`; a later registration under the same id replaces the earlier.
    void registerHandler(engine::MsgId id, MsgHandler handler);
    // The handler of `id`, or an empty function.
    MsgHandler find(engine::MsgId id) const;
    size_t handlerCount() const { return handlers_.size(); }

    // The connect notice (first field: 0 when connected) and the disconnect notice. Empty until
    // the login flow sets them; msgProcess_1 logs a notice that finds no function.
    MsgHandler eNetMsg_Connect_logic;
    MsgHandler eDisconnect_logic;

private:
    std::unordered_map<engine::MsgId, MsgHandler> handlers_;
};

// The process's handler table, made on first use.
MessageLogic& Msg_Logic();
// Forgets it with every handler (tests).
void destroyMsgLogic();

} // namespace app
