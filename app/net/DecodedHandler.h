#pragma once
// Small pieces that reply-handler modules share: a handler that decodes the whole message before
// its effects run, and a message's id as the text of its ("netMsg", id) event.
#include <string>

#include "app/net/MessageLogic.h"
#include "app/net/MsgArchive.h"

namespace app {

// A handler that decodes the message whole into T and calls `apply` only when it read; a bad
// message is logged by the decoder and changes nothing.
template <typename T> MsgHandler decodedHandler(void (*apply)(engine::CRecvMsg&, const T&)) {
    return [apply](SocketTcp&, engine::CRecvMsg& msg) {
        T reply;
        if (msgwire::decode(msg, reply))
            apply(msg, reply);
    };
}

// The id as the event name of ("netMsg", id) and ("net", id).
inline std::string msgIdText(const engine::CRecvMsg& msg) {
    return std::to_string(msg.GetType());
}

} // namespace app
