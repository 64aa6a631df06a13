#pragma once
// The handler table `Msg_Logic`: one function per incoming message id, stored by the handler
// modules as they load, and the login flow (LoginFlow.cpp): the two functions that take the
// connect and disconnect notices, the dialling of the login server and of the chosen game
// server, and the initial data requests.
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
    // Starts with the login flow's notice functions in place.
    MessageLogic();

    // Stores the handler of `id`; a later registration under the same id replaces the earlier.
    void registerHandler(engine::MsgId id, MsgHandler handler);
    // The handler of `id`, or an empty function.
    MsgHandler find(engine::MsgId id) const;
    size_t handlerCount() const { return handlers_.size(); }

    // The connect notice (first field: 0 when connected) and the disconnect notice; the
    // disconnect handling also runs without a notice when the heartbeat finds the server silent.
    // A test may put functions of its own here; msgProcess_1 logs a notice that finds none.
    MsgHandler eNetMsg_Connect_logic;
    MsgHandler eDisconnect_logic;

    // Holds one counted touch lock and dials the login server.
    void ConnectLS_Logic();
    // Ends the timed touch lock, holds one counted lock and dials the chosen game server.
    void ConnectMS_Logic();
    // The initial data requests, once the game server has accepted the login (the loading scene).
    void requestData();
    // After a reconnect: asks again for the part of that batch that pushes keep up to date (the
    // idle levels with their pass rewards and the idle figures, the items, the VIP state), whose
    // pushes a dropped connection may have taken although the server did what they tell.
    void requestStateAgain();

private:
    std::unordered_map<engine::MsgId, MsgHandler> handlers_;
};

// The process's handler table, made on first use.
MessageLogic& Msg_Logic();
// Forgets it with every handler (tests).
void destroyMsgLogic();

} // namespace app
