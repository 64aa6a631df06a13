// A level-25 role without a guild on the development server over real sockets, on the manual
// clock: the guild button opens the no-guild layer with one list request and the seeded guilds in
// pages of ten; an application (by name) and its withdrawal (by GUID) swap the row's buttons on
// their replies; a creation refused here, one refused by the server, one accepted (the guild stored
// before the event, two info requests, the own-guild layer in place); the server taking the role
// out of its guild closes the guild layer at once and the city war after its pop-back. Then a
// logout with the no-guild layer open, a second account, the layer again, and its application to
// the open guild bringing the own-guild layer by the push.
#include "PictureChecks.h"
#include "support/LoginFixture.h"
#include "tests/server/ServerTablesFixture.h"
#include "tests/support/RoadLogCheck.h"

#include "app/components/component_layerManager.h"
#include "app/models/player/model_user.h"
#include "app/public/init.h"
#include "app/public/msg_s2c.h"
#include "app/views/GameWorldScene.h"
#include "app/views/gameWorld/guild/controler_guild_create_node.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guild/guild_battle/controler_guild_battle_main_layer.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "server/BattleSim.h"

namespace {

constexpr double kFrame = 1.0 / 30;

class GuildRoad : public logintest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        roadLog.start();
        roadLog.allowUnansweredIdleBattle();
        app::resetSharedTables();
        app::loadSharedTables();
        devserver::BattleHooks hooks;
        hooks.beforeIdle = [](devserver::Session&, int64_t) { return false; };
        devserver::routeBattles(server, servertest::shippedMonsters(), 7, {}, hooks);
    }
    // The road's log check first: its last frame drawn, then any warning or error line fails the case.
    void TearDown() override {
        roadLog.finish();
        server.stop();
        app::resetSharedTables();
        LoginTest::TearDown();
    }
    testsupport::RoadLogCheck roadLog;
    static devserver::Role role(const std::string& name, const std::string& guid, int64_t numId) {
        devserver::Role r;
        r.created = true;
        r.name = name;
        r.level = 25;
        r.gold = 600'000;
        r.yuanBao = 600;
        r.numId = numId;
        r.guid = guid;
        r.heroTemplateId = 100002;
        devserver::ServerHero h;
        h.guid = "{6E100000-0000-4000-8000-0000000000" + std::to_string(numId % 100) + "}";
        h.templateId = 100002;
        r.holdings.heroes.push_back(h);
        return r;
    }
    // Requests of that name the server has had.
    size_t requests(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    // The text field of the newest request of that name.
    std::string lastText(const std::string& name) const {
        std::string out = "<none>";
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name && !e.fields.empty())
                out = e.fields[0].text;
        return out;
    }
    app::guildSystem* system() const { return app::guildSystemInstance(); }
    app::controler_no_guild_main_layer* noGuild() const {
        return system() ? dynamic_cast<app::controler_no_guild_main_layer*>(system()->guildLayer()) : nullptr;
    }
    bool ownGuildShown() const {
        auto* l = system() ? dynamic_cast<app::controler_owner_guild_main_layer*>(system()->guildLayer()) : nullptr;
        return l && onScreen(l->getView());
    }
    engine::ui::ListView* listView() const {
        return noGuild()->getView()->findByNameAs<engine::ui::ListView>("ListView");
    }
    size_t rows() const { return noGuild() && listView() ? listView()->getItemCount() : 0; }
    engine::Node* row(int i) const { return listView()->getItem(long(i - 1)); }
    static bool onScreen(engine::Node* view) {
        if (!view || !view->isRunning() || !view->isVisibleInTree())
            return false;
        const engine::Node* top = view;
        while (top->getParent())
            top = top->getParent();
        return top == engine::Director::getInstance()->getRunningScene();
    }
    static bool shown(engine::Node* root, std::string_view name) {
        engine::Node* n = root ? root->findByName(name) : nullptr;
        return n && n->isVisibleInTree();
    }
    // The guild button, then the seeded list's first page.
    void openListAndWait() {
        const size_t before = requests("MSG_C2MS_GET_GUILD_LIST");
        ASSERT_TRUE(engine::tapNodeByName("btn_juntuan"));
        ASSERT_NE(noGuild(), nullptr);
        ASSERT_TRUE(runUntil([&] { return rows() == 10; }));
        EXPECT_EQ(requests("MSG_C2MS_GET_GUILD_LIST"), before + 1);
        advance(0.5);
        EXPECT_TRUE(onScreen(noGuild()->getView()));
        EXPECT_TRUE(onScreen(row(1)));
    }
    void createWith(const std::string& name) {
        auto* field = noGuild()->createDialog()->getView()->findByNameAs<engine::ui::TextField>("TextField_1");
        ASSERT_NE(field, nullptr);
        field->setString(name);
        tap(noGuild()->createDialog()->getView()->findByName("btn_create"));
    }
    std::vector<std::string> noticeTexts(std::string_view view, std::string_view textNode) const {
        std::vector<std::string> out;
        auto* lm = app::APP->getCurScene()->getComponentAs<app::component_layerManager>("layerManager");
        for (auto& c : lm->getLayer(app::LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == view)
                if (auto* t = c->findByNameAs<engine::ui::Text>(textNode))
                    out.push_back(t->getString());
        return out;
    }
};

TEST_F(GuildRoad, ListApplicationCreationRemovalAndASecondAccountsAdmissionAfterALogout) {
    ASSERT_TRUE(enterWithRole(role("刘备", "{6E100000-0000-4000-8000-0000000000AA}", 7101), "liubei"));

    // The list: ten rows of the twelve seeded guilds, twelve after a scroll; the button again
    // sends nothing.
    ASSERT_NO_FATAL_FAILURE(openListAndWait());
    picturetest::expectFrameClear(); // the rows clear of the world chat
    listView()->scrollToBottom(0.1f, false);
    advance(0.5);
    EXPECT_EQ(rows(), 12u);
    // The layer covers the main page: the button's event comes only from elsewhere now.
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "juntuan_touched");
    advance(0.5);
    EXPECT_EQ(requests("MSG_C2MS_GET_GUILD_LIST"), 1u);

    // Apply to the second guild (not the open one) by its name, then withdraw by its GUID.
    listView()->jumpToTop();
    advance(0.5);
    const app::Value second = noGuild()->guildList()->listData().get(2);
    ASSERT_TRUE(shown(row(2), "btn_join"));
    tap(row(2)->findByName("btn_join"));
    ASSERT_TRUE(runUntil([&] { return shown(row(2), "btn_cancel_join"); }));
    EXPECT_EQ(lastText("MSG_C2MS_GUILD_JOIN"), second.get("name").asText(""));
    EXPECT_FALSE(shown(row(2), "btn_join"));
    advance(2.0);
    tap(row(2)->findByName("btn_cancel_join"));
    ASSERT_TRUE(runUntil([&] { return shown(row(2), "btn_join"); }));
    EXPECT_EQ(lastText("MSG_C2MS_QUXIAO_SHENQING"), second.get("id").asText(""));
    advance(2.0);

    // Creation: refused here (no name), refused by the server (a seeded guild's name), accepted.
    tap(noGuild()->getView()->findByName("createGuildButton"));
    ASSERT_NE(noGuild()->createDialog(), nullptr);
    EXPECT_TRUE(noGuild()->popupMask()->isVisible());
    ASSERT_NO_FATAL_FAILURE(createWith(""));
    advance(0.5);
    EXPECT_EQ(requests("MSG_C2MS_GUILD_CREATE"), 0u);
    EXPECT_EQ(noticeTexts("UI_Prompt_Operate", "describe"), std::vector<std::string>{"请输入军团名称"});
    EXPECT_EQ(noticeTexts("UI_Prompt_Operate", "title"), std::vector<std::string>{"提示"});
    ASSERT_TRUE(engine::tapNodeByName("ok"));
    advance(0.5);
    EXPECT_TRUE(noticeTexts("UI_Prompt_Operate", "describe").empty()) << "its button only closes it";
    ASSERT_NO_FATAL_FAILURE(createWith(second.get("name").asText("")));
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_GUILD_CREATE") == 1; }));
    advance(1.0);
    ASSERT_NE(noGuild(), nullptr) << "the refused creation leaves the layer";
    EXPECT_NE(noGuild()->createDialog(), nullptr) << "and its dialog";
    EXPECT_FALSE(app::MAIN_PLAYER().getGuild().isInGuild());

    std::string guidAtEvent;
    int64_t postAtEvent = 0;
    auto created =
        app::createGlobalEventListener("net", std::to_string(app::MSG_MS2C_GUILD_CREATE), [&](engine::EventCustom&) {
            guidAtEvent = app::MAIN_PLAYER().getGuild().getGUID();
            postAtEvent = app::MAIN_PLAYER().getGuild().getPost();
        });
    listeners.push_back(created);
    const size_t infos = requests("MSG_C2MS_GUILD_GETINFO");
    ASSERT_NO_FATAL_FAILURE(createWith("桃园"));
    ASSERT_TRUE(runUntil([&] { return ownGuildShown(); }));
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_GUILD_GETINFO") == infos + 2; }));
    EXPECT_NE(guidAtEvent, app::NULL_GUID);
    EXPECT_FALSE(guidAtEvent.empty());
    EXPECT_EQ(postAtEvent, 1);
    EXPECT_EQ(lastText("MSG_C2MS_GUILD_CREATE"), "桃园");
    advance(0.5);

    // The city war over the own-guild layer, then the server takes the role out of its guild.
    app::dispatchGlobaleEvent("guildSystem", "openBattle");
    advance(0.5);
    ASSERT_NE(system()->battleLayer(), nullptr);
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "juntuan_touched");
    advance(0.5);
    ASSERT_TRUE(ownGuildShown());
    engine::NodePtr war = system()->battleLayer()->viewPtr();
    ASSERT_TRUE(loginGame->guilds().moveOut(userOf("liubei")));
    ASSERT_TRUE(runUntil([&] { return system()->guildLayer() == nullptr; }));
    EXPECT_FALSE(app::MAIN_PLAYER().getGuild().isInGuild());
    EXPECT_TRUE(onScreen(war.get())) << "the city war pops back";
    advance(0.5);
    EXPECT_EQ(system()->battleLayer(), nullptr);
    EXPECT_EQ(war->getParent(), nullptr);

    // The no-guild layer open at a logout; a second account opens it again and joins the open
    // guild, which admits it at once: the push brings the own-guild layer.
    ASSERT_NO_FATAL_FAILURE(openListAndWait());
    ASSERT_TRUE(logout());
    ASSERT_TRUE(enterWithRole(role("孙权", "{6E100000-0000-4000-8000-0000000000BB}", 7102), "sunquan"));
    EXPECT_EQ(system()->guildLayer(), nullptr) << "the layer went with the game world";
    // A push before the guild button is pressed in this game world: the layer comes on its scene
    // (the scene remembered from the last press is gone), and goes with the push that ends it.
    const std::string other = loginGame->accounts().guilds().guilds.at(1).guid;
    ASSERT_TRUE(loginGame->guilds().moveIn(userOf("sunquan"), other, 4));
    ASSERT_TRUE(runUntil([&] { return ownGuildShown(); }));
    ASSERT_TRUE(loginGame->guilds().moveOut(userOf("sunquan")));
    ASSERT_TRUE(runUntil([&] { return system()->guildLayer() == nullptr; }));
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(openListAndWait());
    tap(row(1)->findByName("btn_join"));
    ASSERT_TRUE(runUntil([&] { return ownGuildShown(); }));
    EXPECT_TRUE(app::MAIN_PLAYER().getGuild().isInGuild());
    advance(0.5);
    EXPECT_TRUE(ownGuildShown());
}

} // namespace
