#pragma once
// The world-chat model (`model_chatSystem`, held by GAME_MODEL): one general channel "综合" that
// keeps the last 30 entries, oldest first, fed by the world-chat broadcast. It listens from the
// moment the game model is made, for the whole process; logouts and new logins leave it alone.
//
// Bus events it fires (read by the main page's chat node):
//   ("model_chatSystem", "chatChannel_zonghe_addContent")     {newContent, chatChannel_zonghe_instance}
//   ("model_chatSystem", "chatChannel_zonghe_updateAllContent") {chatChannel_zonghe_instance}
// The entry travels as its record {className, typeName, senderName, senderVIPLv, sendContent}; the
// channel as its name; listeners read the channel itself through GAME_MODEL().getChatSystem().
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "engine/core/EventDispatcher.h"

namespace app {

class model_chatContent {
public:
    virtual ~model_chatContent() = default;
    virtual const char* className() const { return "model_chatContent"; }
    const std::string& getTitleName() const { return _titleName; }
    // The entry as a bus payload.
    virtual Value toValue() const;

protected:
    std::string _titleName;
};

class model_chatContent_world : public model_chatContent {
public:
    model_chatContent_world() { _titleName = "世界"; }
    const char* className() const override { return "model_chatContent_world"; }
    void setSenderName(std::string v) { _senderName = std::move(v); }
    const std::string& getSenderName() const { return _senderName; }
    void setSendContent(std::string v) { _sendContent = std::move(v); }
    const std::string& getSendContent() const { return _sendContent; }
    void setSenderVIPLv(int64_t v) { _senderVIPLv = v; }
    int64_t getSenderVIPLv() const { return _senderVIPLv; }
    Value toValue() const override;

private:
    std::string _senderName, _sendContent;
    int64_t _senderVIPLv = 0;
};

class model_chatContent_laBa : public model_chatContent {
public:
    model_chatContent_laBa() { _titleName = "喇叭"; }
    const char* className() const override { return "model_chatContent_laBa"; }

private:
    std::string _senderName, _sendContent;
};

class model_chatContent_gongGao : public model_chatContent {
public:
    model_chatContent_gongGao() { _titleName = "公告"; }
    const char* className() const override { return "model_chatContent_gongGao"; }

private:
    std::string _gongGao_content;
};

using ChatContentPtr = std::shared_ptr<const model_chatContent>;

// A decoded chat record {typeName, senderName, senderVIPLv, sendContent} as an entry: "世界" a
// world entry with the three values, "喇叭" and "公告" bare entries of their kinds, anything else
// nothing.
ChatContentPtr buildChatContent(const Value& record);

class model_chatChannel_zonghe {
public:
    static constexpr const char* kName = "综合";
    size_t getContentMaxNum() const { return _contentMaxNum; }
    size_t getCurContentNum() const { return _contents.size(); }
    void clearContents() { _contents.clear(); }
    // Appends as the newest; beyond the capacity the oldest goes.
    void pushBackContent(ChatContentPtr content);
    // Oldest first, positions from 1; stops after the first call that returns true.
    void forEachContentDoSomething(const std::function<bool(size_t, const model_chatContent&)>& fn) const;

private:
    size_t _contentMaxNum = 30;
    std::deque<ChatContentPtr> _contents;
};

class model_chatSystem {
public:
    static constexpr const char* kModule = "model_chatSystem";
    model_chatSystem();
    ~model_chatSystem();
    model_chatSystem(const model_chatSystem&) = delete;
    model_chatSystem& operator=(const model_chatSystem&) = delete;

    model_chatChannel_zonghe& getChannel() { return _zonghe; }
    const model_chatChannel_zonghe& getChannel() const { return _zonghe; }

    // The two reactions, on payloads of the world-chat and chat-room events.
    void onWorldChat(const Value& payload);
    void onChatRoom(const Value& payload);

private:
    void listen();
    model_chatChannel_zonghe _zonghe;
    std::vector<engine::ListenerId> _listeners;
    engine::EventDispatcher* _dispatcher = nullptr;
};

} // namespace app
