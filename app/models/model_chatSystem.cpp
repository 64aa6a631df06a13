/*
 * Turns chat replies from the global bus into typed entries, stores them in one bounded channel
 * and announces the result on the bus again. A single broadcast is appended and travels with its
 * event, while a chat-room reply replaces the whole list and its event only names the channel. In
 * both cases the channel changes before the event fires, so a listener that reads it back finds
 * the new content. The listeners capture this object, so its destructor has to take them off the
 * dispatcher.
 */
#include "app/models/model_chatSystem.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

Value model_chatContent::toValue() const {
    return Value::record({{"className", className()}, {"typeName", _titleName}});
}

Value model_chatContent_world::toValue() const {
    // The base fills className through the virtual call, so the record already names this class.
    Value v = model_chatContent::toValue();
    v.set("senderName", _senderName);
    v.set("senderVIPLv", Value(double(_senderVIPLv)));
    v.set("sendContent", _sendContent);
    return v;
}

ChatContentPtr buildChatContent(const Value& record) {
    const std::string type = record.get("typeName").asText("");
    if (type == "世界") {
        auto w = std::make_shared<model_chatContent_world>();
        w->setSenderName(record.get("senderName").asText(""));
        w->setSendContent(record.get("sendContent").asText(""));
        w->setSenderVIPLv(record.get("senderVIPLv").asInt());
        return w;
    }
    if (type == "喇叭")
        return std::make_shared<model_chatContent_laBa>();
    if (type == "公告")
        return std::make_shared<model_chatContent_gongGao>();
    return nullptr;
}

void model_chatChannel_zonghe::pushBackContent(ChatContentPtr content) {
    // buildChatContent returns null for an unknown type, and forEachContentDoSomething
    // dereferences entries unchecked, so nulls must stay out of the deque.
    if (!content)
        return;
    _contents.push_back(std::move(content));
    while (_contents.size() > _contentMaxNum)
        _contents.pop_front();
}

void model_chatChannel_zonghe::forEachContentDoSomething(
    const std::function<bool(size_t, const model_chatContent&)>& fn) const {
    size_t i = 0;
    for (const ChatContentPtr& c : _contents)
        if (fn(++i, *c))
            return;
}

model_chatSystem::model_chatSystem() {
    listen();
}

model_chatSystem::~model_chatSystem() {
    // The listeners went with the Director if it is gone or was replaced.
    engine::Director* director = engine::Director::peek();
    // If listen() gave up early, _dispatcher is still null and _listeners empty, so there is
    // nothing to remove.
    if (!director || director->getEventDispatcher() != _dispatcher)
        return;
    for (engine::ListenerId id : _listeners)
        _dispatcher->removeEventListener(id);
}

void model_chatSystem::listen() {
    // The reply ids are numbered when the catalogue loads, which comes before the game model.
    if (MSG_MS2C_SEND_WORLD_CHAT == 0) {
        engine::logError("model_chatSystem", "made before the catalogue: it hears no chat");
        return;
    }
    _dispatcher = GLOBAL_EVENT_DISPTACHER();
    _listeners.push_back(createGlobalEventListener("netMsg", std::to_string(MSG_MS2C_SEND_WORLD_CHAT),
                                                   [this](engine::EventCustom& e) { onWorldChat(usedata(e)); }));
    _listeners.push_back(createGlobalEventListener("netMsg", std::to_string(MSG_MS2C_INSAID_CHAT_ROOM),
                                                   [this](engine::EventCustom& e) { onChatRoom(usedata(e)); }));
}

void model_chatSystem::onWorldChat(const Value& payload) {
    ChatContentPtr entry = buildChatContent(payload.get("msgData").get("content"));
    if (!entry)
        return;
    // Taken before the move into the channel, which leaves entry null.
    Value shown = entry->toValue();
    _zonghe.pushBackContent(std::move(entry));
    dispatchGlobaleEvent(kModule, "chatChannel_zonghe_addContent",
                         Value::record({{"newContent", shown}, {"chatChannel_zonghe_instance", _zonghe.kName}}));
}

void model_chatSystem::onChatRoom(const Value& payload) {
    const Value data = payload.get("msgData");
    const Value list = data.get("contentList");
    const int64_t n = data.get("contentNum").asInt();
    // Cleared before the loop, so a contentNum of 0 or less leaves the channel empty.
    _zonghe.clearContents();
    // Keys run from 1 to contentNum. An entry of unknown type is skipped, and of 35 valid ones the
    // last 30 remain.
    for (int64_t i = 1; i <= n; ++i)
        _zonghe.pushBackContent(buildChatContent(list.get(Value(double(i)))));
    dispatchGlobaleEvent(kModule, "chatChannel_zonghe_updateAllContent",
                         Value::record({{"chatChannel_zonghe_instance", _zonghe.kName}}));
}

} // namespace app
