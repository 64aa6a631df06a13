// The chat group of the debug commands: a world-chat line and a full chat room, as the chat
// replies' handlers would announce them.
#include <string>

#include "app/commands/G_onCommand.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kTag = "测试命令日志";
// Long enough to wrap in the chat box, Chinese and Latin letters mixed.
constexpr const char* kSampleText = "测试消息 test message：主公 welcome to the world channel，三国英雄 gather here "
                                    "to chat 聊天测试 line";

// Builds the record both commands send, so a single line and a room entry have the same fields;
// only text and VIP level vary.
Value chatEntry(std::string text, int64_t vip) {
    return Value::record({{"typeName", "世界"},
                          {"senderName", "测试:"},
                          {"sendContent", std::move(text)},
                          {"senderVIPLv", Value(double(vip))}});
}

void worldChat(const Value& arg) {
    // Only an argument of the wrong kind stops the command; a wrong sendContent inside it is
    // replaced by the sample text.
    if (!arg.isTable()) {
        engine::logWarn(kTag, "MSG_MS2C_SEND_WORLD_CHAT needs a record, got a ", arg.typeName(), ": nothing sent");
        return;
    }
    const Value content = arg.get("sendContent");
    std::string text = kSampleText;
    if (content.isText())
        text = content.asText();
    else if (!content.isNone())
        engine::logWarn(kTag, "MSG_MS2C_SEND_WORLD_CHAT: sendContent is a ", content.typeName(),
                        ", not a text: the sample text goes instead");
    const int64_t vip = int64_t(debugCommandDraw(2));
    // The message number, as decimal text, names the event. A single line travels as
    // msgData.content, while the room sends msgData.contentList.
    dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_SEND_WORLD_CHAT),
                         Value::record({{"msgData", Value::record({{"content", chatEntry(std::move(text), vip)}})}}));
}

void chatRoom(const Value& arg) {
    // Unlike the world chat, a stray argument here is only logged and the room still goes out.
    if (!arg.isNone())
        engine::logWarn(kTag, "MSG_MS2C_INSAID_CHAT_ROOM takes no argument: the ", arg.typeName(), " is ignored");
    Value list = Value::table();
    // Counting from 1 ends each text with its position, which makes the order visible. i % 5 gives
    // levels 1, 2, 3, 4, 0 and repeats, six rounds in 30 entries.
    for (int64_t i = 1; i <= 30; ++i)
        list.push(chatEntry(std::string(kSampleText) + std::to_string(i), i % 5));
    // contentNum repeats the loop's bound by hand, so change both together.
    dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_INSAID_CHAT_ROOM),
                         Value::record({{"msgData", Value::record({{"contentNum", 30}, {"contentList", list}})}}));
}

} // namespace

void load_cmd_test_chat(DebugCommandTable& table) {
    table["MSG_MS2C_SEND_WORLD_CHAT"] = worldChat;
    table["MSG_MS2C_INSAID_CHAT_ROOM"] = chatRoom;
}

} // namespace app
