// The debug commands on the road: a role over real sockets on the manual clock, the client started
// the way it starts with the shipped debug level 2, runs each command by group and name in the game
// world and sees what the faked reply's real listeners do: the chat lines on the main page's chat
// node, the hero list replaced without an event, the equipment command's ten lines, its skipped
// template and the older equipment screen, the guild list event, the guild screen turning to the
// own-guild layer (whose own info request the server refuses) and then showing the faked guild.
// The registry outlives a logout; with the debug level 0 it is empty and nothing runs.
#include "ScreenRoadFixture.h"

#include "app/commands/G_onCommand.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/model_chatSystem.h"
#include "app/models/player/model_user.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/equip/equipSystem.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_info_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_chat_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"
#include "support/EventWatch.h"
#include "support/ToastWatch.h"

namespace {

using app::Value;

class DebugCommandsRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 25;
        r.gold = 600'000;
        r.yuanBao = 600;
        r.numId = 7101;
        r.guid = "{6E100000-0000-4000-8000-0000000000AA}";
        r.heroTemplateId = 100002;
        devserver::ServerHero h;
        h.guid = "{6E100000-0000-4000-8000-000000000001}";
        h.templateId = 100002;
        r.holdings.heroes.push_back(h);
        return r;
    }
    static app::model_chatChannel_zonghe& channel() { return app::GAME_MODEL().getChatSystem().getChannel(); }
    // The general channel's entries as "sender|text|vip", oldest first.
    static std::vector<std::string> entries() {
        std::vector<std::string> out;
        channel().forEachContentDoSomething([&](size_t, const app::model_chatContent& c) {
            if (auto* w = dynamic_cast<const app::model_chatContent_world*>(&c))
                out.push_back(w->getSenderName() + "|" + w->getSendContent() + "|" +
                              std::to_string(w->getSenderVIPLv()));
            return false;
        });
        return out;
    }
    static app::controler_mainpage_chat_node* chatNode() {
        app::mainPageSystem* page = app::MainPageSystemInstance();
        return page && page->topLayer() ? page->topLayer()->chat.get() : nullptr;
    }
    // The texts of the chat rows under a holder or in the list.
    static std::vector<std::string> rowTexts(engine::Node* holderOrList) {
        std::vector<std::string> out;
        std::vector<engine::Node*> rows;
        if (auto* list = dynamic_cast<engine::ui::ListView*>(holderOrList))
            rows = list->getItems();
        else if (holderOrList)
            for (const auto& c : holderOrList->getChildren())
                rows.push_back(c.get());
        for (engine::Node* r : rows)
            if (auto* rich = dynamic_cast<engine::ui::RichText*>(r)) {
                std::string text;
                for (const auto& e : rich->getElements())
                    if (auto* t = dynamic_cast<const engine::ui::RichElementText*>(e.get()))
                        text += t->getText();
                out.push_back(text);
            }
        return out;
    }
    static app::guildSystem* guilds() { return app::guildSystemInstance(); }
    static app::controler_owner_guild_main_layer* ownGuild() {
        return guilds() ? dynamic_cast<app::controler_owner_guild_main_layer*>(guilds()->guildLayer()) : nullptr;
    }
    static app::controler_no_guild_main_layer* noGuild() {
        return guilds() ? dynamic_cast<app::controler_no_guild_main_layer*>(guilds()->guildLayer()) : nullptr;
    }
    size_t requests(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    // Runs a command and lets the frames after it pass.
    bool run(const char* group, const char* command, const Value& arg = {}) {
        const bool ran = app::runDebugCommand(group, command, arg);
        advance(0.5);
        return ran;
    }
    // The main page with its chat node, settled.
    void settleChat() {
        ASSERT_NE(chatNode(), nullptr);
        advance(1.0);
    }
};

TEST_F(DebugCommandsRoad, EachCommandFakesItsReplyThroughTheRealListeners) {
    ASSERT_TRUE(enterWithRole(role()));
    ASSERT_NO_FATAL_FAILURE(settleChat());
    app::seedDebugCommands(3);

    // Chat: one general-channel line from "测试:", shown as the chat node's newest line.
    const std::vector<std::string> before = entries();
    ASSERT_TRUE(run("cmd_test_chat", "MSG_MS2C_SEND_WORLD_CHAT", Value::record({{"sendContent", "hi"}})));
    std::vector<std::string> after = entries();
    ASSERT_EQ(after.size(), std::min<size_t>(before.size() + 1, 30));
    EXPECT_TRUE(after.back() == "测试:|hi|0" || after.back() == "测试:|hi|1") << after.back();
    EXPECT_EQ(rowTexts(chatNode()->newestHolder()), std::vector<std::string>{"[世界]测试:hi"});

    // The room: exactly 30 lines, VIP 1, 2, 3, 4, 0 repeating, all in the chat node's list.
    ASSERT_TRUE(run("cmd_test_chat", "MSG_MS2C_INSAID_CHAT_ROOM"));
    after = entries();
    ASSERT_EQ(after.size(), 30u);
    for (size_t i = 1; i <= 30; ++i)
        EXPECT_TRUE(after[i - 1].starts_with("测试:|") &&
                    after[i - 1].ends_with(std::to_string(i) + "|" + std::to_string(i % 5)))
            << after[i - 1];
    EXPECT_EQ(rowTexts(chatNode()->list()).size(), 30u);

    // Heroes: exactly the 20 faked ones, templates 100101 to 100120, and no event.
    {
        const testsupport::EventWatch watch;
        ASSERT_GT(watch.watched(), 0u);
        ASSERT_TRUE(app::runDebugCommand("cmd_test_serverMsg", "MSG_MS2C_BACKPACK"));
        EXPECT_EQ(watch.heard(), std::vector<std::string>{}) << "the hero list fires no event";
    }
    advance(0.5);
    std::vector<std::pair<std::string, int>> heroes;
    for (app::hero* h : app::MAIN_PLAYER().getHeroManager().cloneHerosDataToList())
        heroes.emplace_back(h->guid, h->getTempleateID());
    std::sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_EQ(heroes.size(), 20u);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(heroes[size_t(i - 1)], (std::pair{std::to_string(i), 100100 + i}));
        EXPECT_EQ(app::MAIN_PLAYER().getHeroManager().getHero(std::to_string(i))->getCurLv(), i);
    }

    // Equipment: template 10101 has no row, so each piece is skipped with its line, the list stays
    // empty, and the open event still brings the older equipment screen.
    listen("model_equipManager", "openequip");
    {
        engine::LogCapture log(engine::LogLevel::Info);
        ASSERT_TRUE(app::runDebugCommand("cmd_test_serverMsg", "MSG_MS2C_EQUIPS_GETLIST"));
        EXPECT_EQ(log.count("装备数据ID错误:10101"), 10u);
        // The command's own ten lines under the network tag, one a piece (before any frame, whose
        // replies log under the same tag).
        std::vector<std::string> own;
        for (const engine::LogCapture::Line& line : log.lines())
            if (line.tag == "网路日志")
                own.push_back(line.text);
        std::vector<std::string> pieces;
        for (int i = 1; i <= 10; ++i)
            pieces.push_back("装备 guid:" + std::to_string(i) + " id:10101 mainlevel:1");
        EXPECT_EQ(own, pieces);
    }
    advance(0.5);
    EXPECT_EQ(app::MAIN_PLAYER().getEquipManager().getCount(), 0u);
    ASSERT_EQ(heardCount("model_equipManager_openequip"), 1u);
    EXPECT_TRUE(heard.back().payload.isTable() && heard.back().payload.size() == 0u);
    app::equipSystem* equip = app::equipSystemOfRegistry();
    ASSERT_TRUE(equip && equip->openScreen());
    tap(equip->openScreen()->findByName("button_exit"));
    advance(1.0);
    EXPECT_EQ(equip->openScreen(), nullptr);

    // The guild list: the event's payload, which nothing in the client hears.
    listen("net", std::to_string(app::MSG_MS2C_UPDATE_GUILD_LIST));
    ASSERT_TRUE(run("cmd_test_serverMsg", "MSG_MS2C_UPDATE_GUILD_LIST"));
    ASSERT_EQ(heardCount("net_" + std::to_string(app::MSG_MS2C_UPDATE_GUILD_LIST)), 1u);
    const Value list = heard.back().payload.get("msgData");
    EXPECT_EQ(list.get("guildNum").asInt(), 16);
    EXPECT_EQ(list.get("guildList").length(), 16u);
    EXPECT_EQ(list.get("guildList").get(16), Value::record({{"guid", "16"},
                                                            {"name", "军团16"},
                                                            {"declaration", "军团描述16"},
                                                            {"faZhanDu", 1600},
                                                            {"memberCurNum", 16},
                                                            {"memberMaxNum", 160},
                                                            {"isApply", false},
                                                            {"managerName", "军团长16"}}));

    // The guild screen open without a guild; the faked creation turns it to the own-guild layer,
    // whose own info request the server refuses (the role is in no guild there).
    ASSERT_TRUE(engine::tapNodeByName("btn_juntuan"));
    ASSERT_TRUE(runUntil([] { return noGuild() != nullptr; }));
    advance(1.0);
    const size_t creates = requests("MSG_C2MS_GUILD_CREATE"), infos = requests("MSG_C2MS_GUILD_GETINFO");
    const testsupport::ToastWatch refusal(notice());
    ASSERT_TRUE(run("cmd_test_serverMsg", "MSG_MS2C_GUILD_CREATE"));
    ASSERT_NE(ownGuild(), nullptr);
    const app::model_guild& guild = app::MAIN_PLAYER().getGuild();
    EXPECT_EQ(guild.getGUID(), "123");
    EXPECT_EQ(guild.getPost(), 1);
    ASSERT_TRUE(runUntil([&] { return refusal.shown(); }));
    EXPECT_EQ(requests("MSG_C2MS_GUILD_CREATE"), creates) << "the faked reply sends no creation";
    EXPECT_GT(requests("MSG_C2MS_GUILD_GETINFO"), infos) << "the own-guild layer asks for its guild";
    EXPECT_EQ(refusal.text(), app::getErrorDescribe(app::eGUILD_NoGuild));
    EXPECT_EQ(guild.getName(), "") << "the refusal changes nothing";
    EXPECT_EQ(guild.getGUID(), "123");

    // The faked information: the guild model, the header and the info panel.
    ASSERT_TRUE(run("cmd_test_serverMsg", "MSG_MS2C_GUILD_GETINFO"));
    EXPECT_EQ((std::tuple{guild.getLv(), guild.getCurPopularValue(), guild.getName(), guild.getDeclarationContent(),
                          guild.getAnnouncementContent(), guild.getMemberCurNum()}),
              (std::tuple{int64_t(1), int64_t(999), std::string("测试公会"), std::string("公会宣言测试"),
                          std::string("公会公告测试"), int64_t(10)}));
    ASSERT_EQ(guild.getSystemMsgList().size(), 10u);
    EXPECT_EQ(guild.getSystemMsgList().back(), "事件内容10");
    engine::Node* header = ownGuild()->getView()->findByName("background");
    EXPECT_EQ(text(header, "guildName"), "测试公会");
    EXPECT_EQ(text(header, "guildResNumValue"), "999");
    ASSERT_NE(ownGuild()->infoPanel(), nullptr);
    EXPECT_EQ(ownGuild()->infoPanel()->declarationField()->getString(), "公会宣言测试");
    EXPECT_EQ(ownGuild()->infoPanel()->noticeField()->getString(), "公会公告测试");

    // The team command changes nothing.
    const std::vector<std::string> chatBefore = entries();
    ASSERT_TRUE(run("cmd_test_serverMsg", "MSG_MS2C_TEAM_DATA"));
    EXPECT_EQ(entries(), chatBefore);
    EXPECT_EQ(app::MAIN_PLAYER().getHeroManager().cloneHerosDataToList().size(), 20u);
    EXPECT_EQ(guild.getName(), "测试公会");
    EXPECT_TRUE(ownGuild() != nullptr);

    // Bad input: an unknown group or command runs nothing; an argument of the wrong kind is logged.
    {
        engine::LogCapture log;
        EXPECT_FALSE(app::runDebugCommand("cmd_test_guild", "MSG_MS2C_GUILD_CREATE"));
        EXPECT_FALSE(app::runDebugCommand("cmd_test_chat", "MSG_MS2C_BACKPACK"));
        EXPECT_TRUE(app::runDebugCommand("cmd_test_chat", "MSG_MS2C_SEND_WORLD_CHAT", Value("hi")));
        EXPECT_EQ(log.count("no debug command group cmd_test_guild"), 1u);
        EXPECT_EQ(log.count("no debug command MSG_MS2C_BACKPACK in cmd_test_chat"), 1u);
        EXPECT_EQ(log.count("MSG_MS2C_SEND_WORLD_CHAT needs a record, got a string"), 1u);
        advance(0.5);
        EXPECT_EQ(entries(), chatBefore) << "the line without its record is not sent";
    }

    // A logout with the guild screen open; the registry stays, and the next game world hears it.
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reachGameWorld());
    ASSERT_NO_FATAL_FAILURE(settleChat());
    ASSERT_TRUE(run("cmd_test_chat", "MSG_MS2C_SEND_WORLD_CHAT", Value::record({{"sendContent", "再见"}})));
    EXPECT_EQ(rowTexts(chatNode()->newestHolder()), std::vector<std::string>{"[世界]测试:再见"});
}

// Shipped with the debug level 0, the client keeps an empty registry: no command runs.
class DebugCommandsOffRoad : public DebugCommandsRoad {
protected:
    // Called before the client boots: the level its start-up reads.
    void adjustServer(devserver::LoginGameOptions&) override { app::CONFIG().DEBUG = 0; }
};

TEST_F(DebugCommandsOffRoad, TheRegistryIsEmptyAndNothingRuns) {
    ASSERT_TRUE(enterWithRole(role()));
    ASSERT_NO_FATAL_FAILURE(settleChat());
    EXPECT_TRUE(app::G_onCommand().empty());
    EXPECT_EQ(app::TEST_CMD_SERVER_MSG(), nullptr);
    const std::vector<std::string> before = entries();
    engine::LogCapture log;
    EXPECT_FALSE(
        app::runDebugCommand("cmd_test_chat", "MSG_MS2C_SEND_WORLD_CHAT", Value::record({{"sendContent", "hi"}})));
    EXPECT_EQ(log.count("no debug command group cmd_test_chat"), 1u);
    advance(0.5);
    EXPECT_EQ(entries(), before);
}

} // namespace
