// The chat model's general channel and its two reactions, fed through the bus as the chat
// handler feeds it, with the catalogue loaded the way the client starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/net/ChatMsgs.h"
#include "app/net/MailMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/msg_s2c.h"
#include "support/EngineFixture.h"
#include "support/HandWrittenMessage.h"

namespace {

// The fixture needs no server: broadcast() puts the same event on the bus that the chat handler
// would, the chat model reacts to it, and texts() reads the channel back. The channel outlives a
// single broadcast, so tests compare against what it held before.
class ChatModel : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::loadCatalogues();
        app::GAME_MODEL(); // the chat model listens from here on
    }
    static app::Value record(const std::string& type, const std::string& sender, const std::string& text, int vip = 0) {
        return app::Value::record(
            {{"typeName", type}, {"senderName", sender}, {"senderVIPLv", vip}, {"sendContent", text}});
    }
    // The model reads its data below "msgData", so the record is nested once more than the message
    // itself: chatType and content lie inside it.
    static void broadcast(const app::Value& content, int chatType = 0) {
        app::dispatchGlobaleEvent(
            "netMsg", std::to_string(app::MSG_MS2C_SEND_WORLD_CHAT),
            app::Value::record({{"msgData", app::Value::record({{"chatType", chatType}, {"content", content}})}}));
    }
    // Reads the channel through its own visitor, oldest first. A world entry gives its text,
    // another kind its class name in angle brackets, so one list of strings shows both the content
    // and the chosen class. The callback returns false because true would end the walk.
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        app::GAME_MODEL().getChatSystem().getChannel().forEachContentDoSomething(
            [&](size_t, const app::model_chatContent& c) {
                auto* w = dynamic_cast<const app::model_chatContent_world*>(&c);
                out.push_back(w ? w->getSendContent() : std::string("<") + c.className() + ">");
                return false;
            });
        return out;
    }
};

} // namespace

// The chat type cycles through 1, 2 and 0 while the type name stays the same, which shows that the
// name and not the number picks the entry. The channel holds 30: the 31st pushes out "1", so "2"
// is in front, yet 31 additions were announced.
TEST_F(ChatModel, TheThirtyFirstBroadcastDropsTheOldestAndEveryTypeIsAWorldEntry) {
    std::vector<std::string> added;
    app::createGlobalEventListener("model_chatSystem", "chatChannel_zonghe_addContent", [&](engine::EventCustom& e) {
        added.push_back(app::usedata(e).get("newContent").get("sendContent").asText(""));
    });
    for (int i = 1; i <= 31; ++i)
        broadcast(record("世界", "甘宁:", std::to_string(i)), i % 3);
    const std::vector<std::string> held = texts();
    ASSERT_EQ(held.size(), 30u);
    EXPECT_EQ(held.front(), "2");
    EXPECT_EQ(held.back(), "31");
    EXPECT_EQ(added.size(), 31u);
    EXPECT_EQ(added.back(), "31");
}

// The type name chooses the class of the entry, and a name without a class stores nothing.
TEST_F(ChatModel, EntriesByTypeNameAndNoneForAnUnknownOne) {
    struct Case {
        const char* type;
        bool stored;
        const char* shown;
    };
    const Case cases[] = {{"世界", true, "行"},
                          {"喇叭", true, "<model_chatContent_laBa>"},
                          {"公告", true, "<model_chatContent_gongGao>"},
                          {"私聊", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Entries pile up over the cases, so each one is judged by the growth and not by a fixed
        // size.
        const size_t before = texts().size();
        broadcast(record(c.type, ":", "行"));
        EXPECT_EQ(texts().size(), before + (c.stored ? 1 : 0));
        if (c.stored) {
            EXPECT_EQ(texts().back(), c.shown);
        }
    }
}

// Positions count from 1, and the walk ends after the callback that returned true, here the third
// of five. The refill replaces the channel: of 40 entries the first ten fall away, leaving r11 to
// r40, and the five earlier lines are gone.
TEST_F(ChatModel, ForEachStopsAtTheFirstTrueAndARoomRefillKeepsTheLastThirty) {
    for (int i = 1; i <= 5; ++i)
        broadcast(record("世界", "a:", std::to_string(i)));
    std::vector<size_t> seen;
    app::GAME_MODEL().getChatSystem().getChannel().forEachContentDoSomething(
        [&](size_t position, const app::model_chatContent&) {
            seen.push_back(position);
            return position == 3;
        });
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 3}));

    // A refill has to announce itself once for the whole list, so the counter must end at 1 and
    // not at the number of entries.
    int refills = 0;
    app::createGlobalEventListener("model_chatSystem", "chatChannel_zonghe_updateAllContent",
                                   [&](engine::EventCustom&) { ++refills; });
    app::Value list = app::Value::table();
    for (int i = 1; i <= 40; ++i)
        list.push(record("世界", "b:", "r" + std::to_string(i)));
    app::dispatchGlobaleEvent(
        "netMsg", std::to_string(app::MSG_MS2C_INSAID_CHAT_ROOM),
        app::Value::record({{"msgData", app::Value::record({{"contentNum", 40}, {"contentList", list}})}}));
    const std::vector<std::string> held = texts();
    ASSERT_EQ(held.size(), 30u);
    EXPECT_EQ(held.front(), "r11");
    EXPECT_EQ(held.back(), "r40");
    EXPECT_EQ(refills, 1);
}

// ---------------------------------------------------------------- field order on the wire

TEST_F(ChatModel, TheChatAndMailboxFieldsComeInTheirTablesOrder) {
    namespace mw = app::msgwire;
    // World chat: chat type, sender name, sender VIP level, text.
    engine::CRecvMsg chat =
        engine::CRecvMsg::fromSend(testsupport::written(app::MSG_MS2C_SEND_WORLD_CHAT, {2, "甘宁", 3, "锦帆"}));
    // Kept in use for the cut message below as well, where only the refusal is checked and not
    // what the record then holds.
    mw::MS2C_SendWorldChat line;
    ASSERT_TRUE(mw::decode(chat, line));
    EXPECT_EQ(line.chatType, 2);
    EXPECT_EQ(line.senderName, "甘宁");
    EXPECT_EQ(line.senderVIPLv, 3);
    EXPECT_EQ(line.text, "锦帆");
    // A short broadcast is refused whole.
    engine::CRecvMsg cut = engine::CRecvMsg::fromSend(testsupport::written(app::MSG_MS2C_SEND_WORLD_CHAT, {2, "甘宁"}));
    EXPECT_FALSE(mw::decode(cut, line));

    // Mailbox: count; guid, read time, sender GUID, sender name, icon, attachment kind, id, level,
    // count, send time, text.
    engine::CRecvMsg box = engine::CRecvMsg::fromSend(testsupport::written(
        app::MSG_MS2C_MAIL_DATA, {1, "{M}", 0, "{S}", "孙权", 7, 1, 10004, 2, 5, 1800000000, "来信"}));
    mw::MS2C_MailData mails;
    ASSERT_TRUE(mw::decode(box, mails));
    // Fatal, because the next line takes element 0. Neighbouring fields of the record carry
    // different values, so two fields read in swapped order cannot pass.
    ASSERT_EQ(mails.mails.size(), 1u);
    const mw::MailRecord& m = mails.mails[0];
    EXPECT_EQ(m.guid, "{M}");
    EXPECT_EQ(m.readTime, 0);
    EXPECT_EQ(m.sendGuid, "{S}");
    EXPECT_EQ(m.sendName, "孙权");
    EXPECT_EQ(m.iconId, 7);
    EXPECT_EQ(m.adjunctType, 1);
    EXPECT_EQ(m.adjunctId, 10004);
    EXPECT_EQ(m.adjunctGrade, 2);
    EXPECT_EQ(m.adjunctNum, 5);
    EXPECT_EQ(m.sendTime, 1800000000);
    EXPECT_EQ(m.content, "来信");
    // The count promises two mails, but the data ends within the first one, after its read time.
    engine::CRecvMsg over = engine::CRecvMsg::fromSend(testsupport::written(app::MSG_MS2C_MAIL_DATA, {2, "{M}", 0}));
    EXPECT_FALSE(mw::decode(over, mails)) << "a count beyond the message refuses it";
}
