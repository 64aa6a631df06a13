#pragma once
// Hands a message to the client's handler for its id, as the connection would, and tells how many
// of its fields the handler left unread (a whole read leaves only what a test put after it).
#include <gtest/gtest.h>

#include <cstdint>

#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_def.h"
#include "engine/wire/Message.h"

namespace testsupport {

inline uint32_t deliverLeft(const engine::CSendMsg& sent) {
    engine::CRecvMsg msg = engine::CRecvMsg::fromSend(sent);
    app::MsgHandler handler = app::Msg_Logic().find(msg.GetType());
    EXPECT_TRUE(handler) << app::msgName(msg.GetType());
    if (handler)
        handler(app::gameTcp(), msg);
    return msg.remainingFields();
}

} // namespace testsupport
