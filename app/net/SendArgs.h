#pragma once
// A request struct (MsgArchive.h) as the argument list of SendMessage, so that a request goes out
// through the connection object's one road with the very layout the server decodes.
#include <vector>

#include "app/net/MsgArchive.h"
#include "app/net/SocketTcp.h"

namespace app::msgwire {

class SendArgArchive : public WritingArchive<SendArgArchive> {
public:
    void value(const int64_t& v) { args.emplace_back(v); }
    void value(const int& v) { args.emplace_back(v); }
    void value(const std::string& v) { args.emplace_back(v); }
    std::vector<SendArg> args;
};

template <typename T> std::vector<SendArg> toSendArgs(T fields) {
    SendArgArchive ar;
    fields.Serialize(ar);
    return std::move(ar.args);
}

// Sends `fields` as message `id` through gameTcp().
template <typename T> void sendRequest(MsgId id, T fields) {
    const std::vector<SendArg> args = toSendArgs(std::move(fields));
    gameTcp().SendMessage(id, std::span<const SendArg>(args));
}

} // namespace app::msgwire
