/*
 * Keeps one handler table for the process, built by the first Msg_Logic() call. After
 * destroyMsgLogic() the next call builds a fresh one, so a reference must not be held across it.
 */
#include "app/net/MessageLogic.h"

#include <memory>

#include "app/net/LoginFlow.h"

namespace app {

namespace {
std::unique_ptr<MessageLogic>& instance() {
    static std::unique_ptr<MessageLogic> logic;
    return logic;
}
} // namespace

MessageLogic::MessageLogic() : eNetMsg_Connect_logic(loginConnectNotice), eDisconnect_logic(loginDisconnect) {}

void MessageLogic::registerHandler(engine::MsgId id, MsgHandler handler) {
    handlers_[id] = std::move(handler);
}

MsgHandler MessageLogic::find(engine::MsgId id) const {
    auto it = handlers_.find(id);
    // Looked up with find, since operator[] would add an empty entry.
    return it == handlers_.end() ? MsgHandler{} : it->second;
}

MessageLogic& Msg_Logic() {
    if (!instance())
        instance() = std::make_unique<MessageLogic>();
    return *instance();
}

void destroyMsgLogic() {
    instance().reset();
}

} // namespace app
