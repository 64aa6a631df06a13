// The game world's main page on the road, headless on the manual clock against the development
// servers over real sockets: a known account logs in and loads; the main page stands on its three
// layers, the battle is started once, the chat room is entered at the server and the robot's
// greeting shows in the newest-line holder and the list; a second account's line reaches both;
// the function buttons' requests and events come out as the table says; a running encounter or
// arena battle is shown by its button rather than asked for again.
#include "../update/UpdateFixture.h"

#include <algorithm>
#include <atomic>
#include <set>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/components/component_layerManager.h"
#include "app/config/ErrorDescribe.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_JJCManager.h"
#include "app/models/player/model_user.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/ChatMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MissionRequests.h"
#include "app/net/SocketTcp.h"
#include "app/public/MissionbaseConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/public/qiandaoConfig.h"
#include "app/views/GameWorldScene.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/backpack/backpackSystem.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "app/views/gameWorld/fuli/UI_Fuli.h"
#include "app/views/gameWorld/fuli/fuliSystem.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guyong/controler_guyong_system_main_layer.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"
#include "app/views/gameWorld/huodong2/UI_Huodong.h"
#include "app/views/gameWorld/huodong2/huodongSystem.h"
#include "app/views/gameWorld/juewei/UI_Juewei.h"
#include "app/views/gameWorld/juewei/jueweiSystem.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/mail2/mailSystem.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_chat_node.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_functionbuttons_layer.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_head_node.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_older_groups.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/mainPage/player_info_system.h"
#include "app/views/gameWorld/market2/UI_Market.h"
#include "app/views/gameWorld/market2/marketSystem.h"
#include "app/views/gameWorld/mission2/UI_Mission.h"
#include "app/views/gameWorld/mission2/missionSystem.h"
#include "app/views/gameWorld/notify/UI_Notify.h"
#include "app/views/gameWorld/notify/notifySystem.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/gameWorld/ronglian/UI_Ronglian.h"
#include "app/views/gameWorld/ronglian/ronglianSystem.h"
#include "app/views/gameWorld/setting/UI_Setting.h"
#include "app/views/gameWorld/setting/settingSystem.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/gameWorld/wujiang/UI_Wujiang.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "server/ArenaRoutes.h"
#include "server/BattleSim.h"
#include "server/ChatRoutes.h"
#include "server/DevServer.h"
#include "server/LoginGame.h"
#include "server/MailRoutes.h"
#include "server/ModeBattleRoutes.h"
#include "server/SocialRoutes.h"
#include "tests/engine/net/NetTestPeer.h"
#include "tests/server/ServerTablesFixture.h"
#include "tests/support/PromptRecorders.h"

namespace {

namespace mw = app::msgwire;
using devserver::Side;
using devserver::TranscriptEntry;
using namespace std::chrono_literals;

// userWithRole registers this pair at the server and enterTheGameWorld types it into the login
// form, so both have to use these constants for the login to succeed.
constexpr const char* kAccount = "zhouyu";
constexpr const char* kPassword = "pw-Gongjin-5";

// The fixture runs a development server with its route sets and a client built against its ports.
// A test stores an account with a role, calls enterTheGameWorld, and then acts through taps, model
// setters or bus events. Results are read on two sides: the nodes the client shows, and the
// server's transcript through count(). An optional bare connection plays a second player and has
// to be polled by pumpBoth.
class HubRoad : public testsupport::UpdateTest {
public:
    // The routes are set up before the server starts, and the ports are read after it, once they
    // exist. The client is built last, because its settings need both.
    void SetUp() override {
        UpdateTest::SetUp();
        devserver::LoginGameOptions options;
        // The clock is read on each call, so a test can move the server's day by storing a new
        // value in serverTime while the server runs.
        options.serverClock = [this] { return serverTime.load(); };
        options.seed = 7;
        // Created first, because the other route objects take a reference to it; the social routes
        // take the mode battle routes as well and so come last.
        loginGame = std::make_unique<devserver::LoginGame>(game, options);
        devserver::routeBattles(game, servertest::shippedMonsters(), 7);
        chat = std::make_unique<devserver::ChatRoutes>(game, *loginGame);
        arena = std::make_unique<devserver::ArenaRoutes>(game, *loginGame, devserver::ArenaOptions{});
        mail = std::make_unique<devserver::MailRoutes>(game, *loginGame);
        modes = std::make_unique<devserver::ModeBattleRoutes>(game, *loginGame, devserver::ModeBattleOptions{});
        social = std::make_unique<devserver::SocialRoutes>(game, *loginGame, *modes);
        ASSERT_TRUE(game.start());
        app::DeploySettings deploy = app::deploySettings();
        deploy.loginHost = "127.0.0.1";
        deploy.loginPort = game.lsPort();
        // The same server entry goes into the deploy settings and, below, into the scenario's
        // server list. The two have to agree on name and ports, or the client would be offered a
        // server that is not the one running here.
        deploy.serverEntry = {"一区 群雄逐鹿", "127.0.0.1", game.msPort(), 4, 10000};
        app::setDeploySettings(deploy);
        updatescenario::Scenario s;
        s.lsPort = game.lsPort();
        s.servers = {{"一区 群雄逐鹿", "127.0.0.1", game.msPort(), 4, 10000}};
        build(s);
    }
    // The server stops before anything else goes away. The bare connection goes before its inbox,
    // because it reports to the inbox by name.
    void TearDown() override {
        game.stop();
        peer.reset();
        peerInbox.reset();
        UpdateTest::TearDown();
    }

    // Null without an application and also while another kind of scene is current, so wait
    // conditions can call it on each frame during a scene change.
    template <typename T> T* current() const { return app::APP ? dynamic_cast<T*>(app::APP->getCurScene()) : nullptr; }
    // Counts seconds of the director's manual clock, not real time. It ends with the first frame
    // at or past the target, so it can run over by part of a frame.
    void pumpFor(double seconds) {
        const double end = director()->getTime() + seconds;
        pumpUntil([&] { return director()->getTime() >= end; });
    }
    // One frame of a thirtieth of a second follows the tap, enough for its immediate effects;
    // replies from the server need a pumpUntil after it.
    bool press(const char* name) {
        const bool tapped = engine::tapNodeByName(name);
        pumpFor(1.0 / 30);
        return tapped;
    }
    // Registers the account, obtains its user id through the password check, and stores a finished
    // role under that id. The role's GUID and number are derived from the level: level 12 gives a
    // GUID ending in 22 and number 4012, level 8 gives 18 and 4008. Two roles in one test
    // therefore need different levels, and 10 + level must keep two digits for the GUID to keep
    // its length.
    std::string userWithRole(const char* account, const char* password, const char* name, int64_t level) {
        EXPECT_EQ(loginGame->accounts().registerAccount(account, password), engine::eLET_LoginNoError);
        int result = 0;
        // A failed check yields an empty id, which the setRole expectation below then has to
        // expose.
        const std::string user = loginGame->accounts().checkPassword(account, password, result).value_or("");
        devserver::Role role;
        role.created = true;
        role.guid = "{21212121-3434-5656-7878-9090909090" + std::to_string(10 + level) + "}";
        role.name = name;
        role.heroTemplateId = 100120;
        role.numId = 4000 + level;
        role.level = level;
        role.guideMark = 1111; // every guide through: the hub's taps meet no guide step
        EXPECT_TRUE(loginGame->accounts().setRole(user, role));
        return user;
    }
    // From the login scene through the loading to a settled game world.
    void enterTheGameWorld() {
        // Recording starts before the boot so that toasts shown on the way in are kept too. The
        // asserts below leave only this function when they fail, which is why callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        testsupport::recordPrompts();
        boot();
        ASSERT_TRUE(pumpUntil([&] { return current<app::LoginScene>() && current<app::LoginScene>()->isWired(); }));
        pumpFor(0.5);
        // A window with an exit button may cover the login scene; it is closed when there, and its
        // absence is no failure.
        if (engine::tapNodeByName("button_exit"))
            pumpFor(0.1);
        ASSERT_TRUE(press("loginass"));
        ASSERT_TRUE(current<app::LoginScene>()->fillField("UI_LoginAccount", "input_1", kAccount));
        ASSERT_TRUE(current<app::LoginScene>()->fillField("UI_LoginAccount", "input_2", kPassword));
        ASSERT_TRUE(press("button_login"));
        // The account window closing is the sign that the login was accepted. The entry button is
        // pressed only after that.
        ASSERT_TRUE(pumpUntil([&] { return !current<app::LoginScene>()->findPopup("UI_LoginAccount"); }));
        ASSERT_TRUE(press("Panel_loginbutton"));
        // The scene alone is not enough: during the transition or while a touch lock is held, a
        // test's first tap would be swallowed.
        ASSERT_TRUE(pumpUntil([&] {
            return current<app::GameWorldScene>() && !director()->isInTransition() &&
                   app::GLOBAL_TOUCH_CONTROL().foreverControlCount == 0;
        }));
    }
    // Counts what the server received on its game side since it started, not what the client meant
    // to send. The number survives a logout, so tests that repeat an action compare with a count
    // taken before it.
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const TranscriptEntry& e : game.transcript())
            n += e.side == Side::Game && e.direction == TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    // A second role online on a bare connection, in the chat room.
    bool secondInTheRoom(const std::string& user) {
        // The inbox exists before the connection, which is created with the inbox's name. Each
        // later step waits for the reply to the one before: connected, logged in with a token,
        // then in the chat room.
        peerInbox = std::make_unique<nettest::Inbox>("hub-road-peer");
        peer = engine::CTcpClient::createWithScript("127.0.0.1", game.msPort(), peerInbox->name());
        peer->ChangeToConnectState();
        if (!nettest::pollUntil(*peer, [&] { return peerInbox->count(engine::eNetMsg_Connect) == 1; }))
            return false;
        // The token is taken straight from the account store, so the second player needs neither
        // the login connection nor a client of its own.
        const std::string token = loginGame->accounts().issueToken(user);
        peer->SendMsg(mw::encode(app::MSG_C2MS_LOGIN_ValidateInfo,
                                 mw::C2MS_LoginValidateInfo{user, token, loginGame->acceptedVersion()}));
        if (!nettest::pollUntil(*peer, [&] { return peerInbox->count(app::MSG_MS2C_ROLE_DATA_LOGIN) == 1; }))
            return false;
        peer->SendMsg(mw::encode(app::MSG_C2MS_INSAID_CHAT_ROOM, mw::C2MS_InsaidChatRoom{0}));
        return nettest::pollUntil(*peer, [&] { return peerInbox->count(app::MSG_MS2C_INSAID_CHAT_ROOM) == 1; });
    }
    // Client frames while the bare connection is polled too.
    bool pumpBoth(const std::function<bool()>& done) {
        // No scene drives the bare connection. It is polled before the condition is checked, so a
        // message that arrived in this frame already counts.
        return pumpUntil([&] {
            if (peer)
                peer->ListnerMsgWithScript();
            return done();
        });
    }
    std::vector<std::string> peerLines() {
        std::vector<std::string> out;
        // Iterates over copies, since decoding moves the read position: the messages in the inbox
        // stay unread and the next call can decode them again.
        for (engine::CRecvMsg m : peerInbox->got) {
            if (m.GetType() != app::MSG_MS2C_SEND_WORLD_CHAT)
                continue;
            mw::MS2C_SendWorldChat line;
            if (mw::decode(m, line))
                out.push_back(line.senderName + ":" + line.text);
        }
        return out;
    }
    // The world rows' sender and text, as the chat node drew them.
    static std::vector<std::string> rowTexts(engine::Node* holderOrList) {
        // Takes either the list, whose rows are its items, or the newest-line holder, whose rows
        // are its children. A null node gives an empty result, and nodes that are not rich text
        // are passed over.
        std::vector<std::string> out;
        std::vector<engine::Node*> rows;
        if (auto* list = dynamic_cast<engine::ui::ListView*>(holderOrList))
            rows = list->getItems();
        else if (holderOrList)
            for (const auto& c : holderOrList->getChildren())
                rows.push_back(c.get());
        for (engine::Node* r : rows)
            if (auto* rich = dynamic_cast<engine::ui::RichText*>(r)) {
                // A row is made of several text elements; joined they read "[channel]sender:text",
                // the form the tests compare with.
                std::string text;
                for (const auto& e : rich->getElements())
                    if (auto* t = dynamic_cast<const engine::ui::RichElementText*>(e.get()))
                        text += t->getText();
                out.push_back(text);
            }
        return out;
    }

    // The arena screen that the answered entry opened, closed by its exit button.
    void closeArena() {
        // Closes the arena with a touch on its own exit button and not by removing the node,
        // because the system has to drop its screen pointer and clear its display flag. Half a
        // second lets the closing finish before both are checked.
        app::UI_Arena* screen = app::arenaSystemInstance()->arena();
        ASSERT_NE(screen, nullptr);
        engine::Node* exit = screen->part("Button_1_0_0_0");
        ASSERT_NE(exit, nullptr);
        engine::injectTouch(engine::worldCenterOf(*exit));
        pumpFor(0.5);
        EXPECT_EQ(app::arenaSystemInstance()->arena(), nullptr);
        EXPECT_FALSE(app::arenaSystemInstance()->display);
    }
    // The activity, mission and friends screens open over the page on their replies: they go
    // before the next tap.
    static void closeActivityAndMissions() {
        // A loop and not a single call: several screens of one kind can be open, and the system
        // names one at a time. It ends because a removed screen is no longer reported as open.
        while (app::UI_Huodong* s = app::huodongSystemOfRegistry()->openScreen())
            s->removeFromParent();
        while (app::UI_Mission* s = app::missionSystemOfRegistry()->openScreen())
            s->removeFromParent();
        while (app::UI_Mail* s = app::mailSystemOfRegistry()->openScreen())
            s->removeFromParent();
        while (app::UI_Setting* s = app::settingSystemOfRegistry()->openScreen())
            s->removeFromParent();
        while (app::UI_Friends* s = app::friendsSystemOfRegistry()->openScreen())
            s->removeFromParent();
        // Every open event builds a new encounter screen and report list: all of them go.
        engine::Node* popup = app::MainPageSystemInstance()
                                  ->scene->getComponentAs<app::component_layerManager>("layerManager")
                                  ->getLayer(app::LAYER_ID_POPUP);
        // Collected first and removed afterwards, since removing a node while walking its parent's
        // children would change the container under the loop.
        std::vector<engine::Node*> screens;
        for (const auto& child : popup->getChildren())
            if (dynamic_cast<app::UI_Qiyu*>(child.get()) || dynamic_cast<app::UI_Notify*>(child.get()))
                screens.push_back(child.get());
        for (engine::Node* screen : screens)
            screen->removeFromParent();
    }

    // Members are destroyed in reverse order, so the server outlives the route objects that refer
    // to it, and loginGame outlives the routes built on it. A new route object belongs below
    // whatever it takes by reference.
    devserver::DevServer game;
    std::unique_ptr<devserver::LoginGame> loginGame;
    std::unique_ptr<devserver::ChatRoutes> chat;
    std::unique_ptr<devserver::ArenaRoutes> arena;
    std::unique_ptr<devserver::MailRoutes> mail;
    std::unique_ptr<devserver::ModeBattleRoutes> modes;
    std::unique_ptr<devserver::SocialRoutes> social;
    // Seconds, as the day arithmetic with 86400 in the sign-in test shows. It is atomic because
    // the server reads it through its clock while a test writes it.
    std::atomic<int64_t> serverTime{1'800'000'000};
    std::unique_ptr<nettest::Inbox> peerInbox;
    std::shared_ptr<engine::CTcpClient> peer;
};

} // namespace

// Follows one entry from the login to a live chat. Three kinds of lines pass through it: the
// server's greeting, a second player's line and the client's own. Each of them must reach the
// closed chat's strip and the hidden list by way of the server.
TEST_F(HubRoad, AKnownAccountEntersTheMainPageWithItsChatAndHead) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    const std::string second = userWithRole("lusu", "pw-Zijing-3", "鲁肃", 8);
    int initialize = 0;
    // Listening has to begin before the entry, since the event fires while the game world is being
    // set up.
    app::createGlobalEventListener("battlefield", "initialize", [&](engine::EventCustom&) { ++initialize; });
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());

    app::mainPageSystem* page = app::MainPageSystemInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->entries(), 1);
    EXPECT_EQ(initialize, 1) << "the main page starts the battle once per entry";
    ASSERT_NE(page->uiLayer(), nullptr);
    ASSERT_NE(page->uiTopLayer(), nullptr);
    ASSERT_NE(page->topLayer(), nullptr);
    // Isolated roots would also have a view, so the test asks whether each of the three is
    // running, that is, attached to the live scene.
    for (engine::Node* root : {page->uiLayer()->getView(), page->uiTopLayer()->getView(), page->topLayer()->getView()})
        EXPECT_TRUE(root && root->isRunning());
    // The pop-up layer lies above the head node and below the chat.
    auto* layers =
        dynamic_cast<app::component_layerManager*>(app::findComponent(current<app::GameWorldScene>(), "layerManager"));
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(page->uiTopLayer()->getView()->getParent(), layers->getLayer(app::LAYER_ID_UITop));
    EXPECT_EQ(page->topLayer()->getView()->getParent(), layers->getLayer(app::LAYER_ID_TOP));

    // The head shows the role.
    engine::Node* head = page->uiTopLayer()->head->getView();
    EXPECT_EQ(head->findByNameAs<engine::ui::Text>("text_playerName")->getString(), "周瑜");
    EXPECT_EQ(head->findByNameAs<engine::ui::Text>("als_lv")->getString(), "12");

    // The chat room was entered once; the robot's greeting shows in the holder and the list.
    app::controler_mainpage_chat_node* chatNode = page->topLayer()->chat.get();
    // The greeting comes over a socket after the room was entered, so it is waited for and not
    // expected at once.
    ASSERT_TRUE(pumpUntil([&] { return !rowTexts(chatNode->newestHolder()).empty(); }));
    EXPECT_EQ(count("MSG_C2MS_INSAID_CHAT_ROOM"), 1u);
    const std::string greeting =
        std::string("[世界]") + devserver::kChatRobotName + ":" + devserver::chatGreeting("周瑜");
    EXPECT_EQ(rowTexts(chatNode->newestHolder()), std::vector<std::string>{greeting});
    EXPECT_EQ(rowTexts(chatNode->list()), std::vector<std::string>{greeting});
    EXPECT_FALSE(chatNode->list()->isVisible()) << "closed: only the newest line shows";

    // A second account's line reaches both; the client's own line comes back through the server.
    ASSERT_TRUE(secondInTheRoom(second));
    peer->SendMsg(mw::encode(app::MSG_C2MS_SEND_WORLD_CHAT, mw::C2MS_SendWorldChat{"公瑾，赤壁见"}));
    // The list keeps both rows, while the strip shows the newest one alone; the next check finds
    // the greeting gone from there.
    ASSERT_TRUE(pumpBoth([&] { return rowTexts(chatNode->list()).size() == 2; }));
    EXPECT_EQ(rowTexts(chatNode->newestHolder()), std::vector<std::string>{"[世界]鲁肃:公瑾，赤壁见"});
    auto* field = chatNode->getView()->findByNameAs<engine::ui::TextField>("textField_chat");
    ASSERT_NE(field, nullptr);
    // The text is put into the field directly and then sent as the send button would. The field
    // empties at once, but the row appears only when the server has sent the line back, hence the
    // wait for a third row.
    field->setString("东风已备");
    chatNode->sendTyped();
    EXPECT_EQ(field->getString(), "");
    ASSERT_TRUE(pumpBoth([&] { return rowTexts(chatNode->list()).size() == 3; }));
    EXPECT_EQ(rowTexts(chatNode->list()).back(), "[世界]周瑜:东风已备");
    // The same broadcast has to reach the other player. It is searched for and not compared by
    // position, because that inbox also holds other lines.
    ASSERT_TRUE(pumpBoth([&] {
        const auto lines = peerLines();
        return std::find(lines.begin(), lines.end(), "周瑜:东风已备") != lines.end();
    }));
    // An empty field sends nothing.
    chatNode->sendTyped();
    // Gives a wrongly sent empty line time to reach the server, so that the count below means
    // something.
    pumpFor(0.2);
    EXPECT_EQ(count("MSG_C2MS_SEND_WORLD_CHAT"), 2u) << "the second account's line and the typed one";

    // A long line wraps, yet the closed chat keeps to its band along the bottom edge: the strip
    // clips the line to the band's height; the field, the button and the arrows stand inside it.
    const std::string longLine = "东风已备，火船二十只，各带引火之物，只待黄盖诈降之信，便顺风直取曹营水寨，一举破敌";
    peer->SendMsg(mw::encode(app::MSG_C2MS_SEND_WORLD_CHAT, mw::C2MS_SendWorldChat{longLine}));
    ASSERT_TRUE(pumpBoth([&] { return rowTexts(chatNode->list()).size() == 4; }));
    engine::Node* strip = chatNode->newestHolder();
    auto* clipper = dynamic_cast<engine::ui::Widget*>(strip);
    ASSERT_TRUE(clipper && clipper->clipsChildren()) << "the strip clips its line";
    ASSERT_EQ(strip->getChildren().size(), 1u);
    // The wrapped line is more than twice as high as the strip it sits in, which makes the
    // clipping asked for above matter: without it the text would run out of the band.
    EXPECT_GT(strip->getChildren().front()->getContentSize().height, 2 * strip->getContentSize().height)
        << "the line wraps past the band";
    for (const char* name : {"textField_chat", "btn_sendMsg", "btn_showControl", "img_mfb_arrow21_32",
                             "img_mfb_arrow22_33", "img_mfb_arrow22_33_0", "newChatContentNode"}) {
        SCOPED_TRACE(name);
        engine::Node* n = chatNode->getView()->findByName(name);
        ASSERT_NE(n, nullptr);
        const engine::Size size = n->getContentSize();
        // The local box is turned into world coordinates because the parts have different parents,
        // while the band is measured from the bottom of the screen: from 0 up to kChatBandHeight.
        const engine::Rect box = n->getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxY(), app::kChatBandHeight);
        EXPECT_TRUE(n->isVisibleInTree());
    }
}

namespace {

// One row is a quick double tap at a given level. Exactly one of request, event and toast is set
// in each row of the table, and the test checks it together with the silence of the bus where no
// event is named.
struct TapCase {
    const char* button;
    int64_t level;
    const char* request; // the request at the server, or null
    const char* event;   // the bus event fired, or null
    const char* toast;   // the refusal, or null
    bool locked;         // a second tap inside 1 s is blocked
};

// Gated buttons come in pairs on both sides of their level, such as 24 and 25: the lower row
// expects the toast, the upper one the opening. Two buttons share the shop's event, so event names
// are not unique here.
const TapCase kTaps[] = {
    {"btn_duiwu", 1, nullptr, "mainpage_popup_buttons2_duiwu_touched", nullptr, false},
    {"btn_wujiang", 1, "MSG_C2MS_PIECE_HERO_GET", nullptr, nullptr, false},
    {"btn_juntuan", 24, nullptr, nullptr, "军团将在25级开启", false},
    {"btn_juntuan", 25, nullptr, "mainpage_popup_buttons2_juntuan_touched", nullptr, false},
    {"btn_beibao", 1, nullptr, "mainpage_popup_buttons2_zhuangbei_touched", nullptr, false},
    {"btn_ronglian", 1, nullptr, "mainpage_popup_buttons2_ronglian_touched", nullptr, false},
    {"btn_guyong", 9, nullptr, nullptr, "雇佣将在10级开启", false},
    {"btn_guyong", 10, nullptr, "mainpage_popup_buttons2_guyong_touched", nullptr, false},
    {"btn_shangcheng", 1, nullptr, "mainpage_popup_buttons2_shangcheng_touched", nullptr, false},
    {"btn_zhuXian", 19, nullptr, nullptr, "奇遇将在20级开启", false},
    {"btn_zhuXian", 20, "MSG_C2MS_OPEN_QIYU_LIST", nullptr, nullptr, false},
    {"btn_zhanbao", 1, nullptr, "mainpage_popup_buttons2_zhanbao_touched", nullptr, false},
    {"btn_fuli", 1, nullptr, "mainpage_popup_buttons2_meirifuli_touched", nullptr, false},
    {"btn_juewei", 1, nullptr, "mainpage_popup_buttons2_juewei_touched", nullptr, false},
    {"btn_huodong", 1, "MSG_C2MS_START_QIANDAO", nullptr, nullptr, true},
    {"btn_renwu", 1, "MSG_C2MS_GET_MISSION_DATA", nullptr, nullptr, true},
    {"btn_haoyou", 1, "MSG_C2MS_GET_FRIENDS_DATA", nullptr, nullptr, true},
    {"btn_youjian", 1, "MSG_C2MS_MAIL_GET", nullptr, nullptr, true},
    {"btn_shezhi", 1, nullptr, "mainpage_popup_buttons1_shezhi_touched", nullptr, false},
    {"btn_puls_yl", 1, nullptr, "mainpage_popup_buttons2_shangcheng_touched", nullptr, false},
    {"btn_touxiang_frame", 1, nullptr, "controler_mainpage_head_node_btn_touxiang_frame_touched", nullptr, false},
};

} // namespace

// All rows run in one session, so each iteration has to leave the page as it found it: lock run
// out, opened screens closed. A screen left open would take the next row's tap and make that row
// fail instead of its own.
TEST_F(HubRoad, EachTapSendsItsRequestOrFiresItsEventBehindItsGateAndLock) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    std::vector<std::string> events;
    // Keeps one listener per event name. A second listener for the shop's event, which two rows
    // name, would record each firing twice.
    std::set<std::string> heard;
    for (const TapCase& c : kTaps)
        if (c.event && heard.insert(c.event).second) {
            std::string name = c.event;
            app::GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(
                name, [&events, name](engine::EventCustom&) { events.push_back(name); });
        }
    for (const TapCase& c : kTaps) {
        SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
        // The level is set in the model directly, so a row does not depend on the level the role
        // logged in with or on the row before.
        app::MAIN_PLAYER().getBaseAttr().setLevel(c.level);
        events.clear();
        testsupport::clearShownPrompts();
        // Counts run over the whole session and some requests may have been sent during the entry,
        // so the expectation is a difference.
        const size_t before = c.request ? count(c.request) : 0;
        ASSERT_TRUE(engine::tapNodeByName(c.button));
        engine::tapNodeByName(c.button); // at once: inside any lock
        pumpFor(0.3);
        if (c.request) {
            EXPECT_TRUE(pumpUntil([&] { return count(c.request) >= before + 1; }));
            // With the lock the second tap is lost and one request arrives; without it both
            // arrive. A row with a request but no lock thus proves that its button does not block
            // itself.
            EXPECT_EQ(count(c.request), before + (c.locked ? 1 : 2)) << "second tap inside 1 s";
        }
        if (c.event) {
            // The screens that open over the page at the first tap take the second: the team
            // screen, the bag, the shop, the guild list, the settings, the welfare, the peerage and
            // the smelting screen and the report list (the hiring screen, without a shade, grows from its middle and
            // lets the second through).
            static const std::set<std::string> covering = {
                "btn_duiwu",  "btn_beibao", "btn_shangcheng", "btn_puls_yl",  "btn_juntuan",
                "btn_shezhi", "btn_fuli",   "btn_juewei",     "btn_ronglian", "btn_zhanbao"};
            // An event button has no lock of its own here: whether the second tap fires again
            // depends on whether the screen opened by the first one already covers the button.
            const long taps = covering.count(c.button) ? 1 : 2;
            EXPECT_EQ(std::count(events.begin(), events.end(), c.event), taps);
        } else {
            EXPECT_TRUE(events.empty());
        }
        if (c.toast) {
            ASSERT_FALSE(testsupport::shownPrompts().empty());
            EXPECT_EQ(testsupport::shownPrompts().back().text, c.toast);
        }
        pumpFor(1.0); // the lock ends by itself
        EXPECT_FALSE(app::GLOBAL_TOUCH_CONTROL().isControl());
        // The team button opens the team screen over the page: it closes before the next tap.
        if (app::teamSystem2Instance()->isOpen())
            app::teamSystem2Instance()->closeTeamView();
        if (app::UI_Backpack* bag = app::backpackSystemOfRegistry()->openBag())
            bag->removeFromParent();
        if (app::UI_Market* shop = app::marketSystemOfRegistry()->openShop())
            shop->removeFromParent();
        if (app::UI_Ronglian* smelting = app::ronglianSystemOfRegistry()->openScreen())
            smelting->close();
        app::guildSystemInstance()->closeGuildUI();
        if (app::UI_Fuli* welfare = app::fuliSystemOfRegistry()->openScreen())
            welfare->removeFromParent();
        if (app::controler_guyong_system_main_layer* hiring = app::guyongSystem::getInstance()->root())
            hiring->getView()->removeFromParent();
        if (app::UI_Juewei* peerage = app::jueweiSystemOfRegistry()->openScreen())
            peerage->removeFromParent();
        closeActivityAndMissions();
        // The hero button's replies open a collection each (closed at once by their own button).
        std::vector<app::UI_Wujiang*> collections;
        // Both taps on the hero button are answered, and each answer opens a screen of its own, so
        // all of them are gathered from the popup layer first and closed after the walk.
        auto* layers = app::APP->getCurScene()->getComponentAs<app::component_layerManager>("layerManager");
        for (const auto& child : layers->getLayer(app::LAYER_ID_POPUP)->getChildren())
            if (auto* heroes = dynamic_cast<app::UI_Wujiang*>(child.get()))
                collections.push_back(heroes);
        for (app::UI_Wujiang* heroes : collections)
            heroes->close();
    }
    // The popup system heard the avatar; the team system its event.
    EXPECT_GE(app::teamSystem2Instance()->openings(), 1);
    // The state is left behind by the level 10 row of the hire button; the red dot test shows that
    // 1 takes that button's marker away.
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("gy_wyb"), 1) << "the hire tap at 10 set it";
}

// Three ways through the same entry: refused by level, answered by the server, and never answered.
// The lock is a counter shared with other touch locks, so the test watches both arenaEntryLockHeld
// and the count, which must come back to exactly 0.
TEST_F(HubRoad, TheArenaEntryLockGoesBackOnTheOpeningOrAfterTenSeconds) {
    userWithRole(kAccount, kPassword, "周瑜", 14);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    auto* zhanyi = app::MainPageSystemInstance()->uiLayer()->selecteZhanyi.get();
    // Looked up below entry layer 3, because other entries have a Button_1 too and a search by
    // name over the whole scene could hit the wrong one.
    engine::Node* entry3 = zhanyi->entryLayer(3)->findByName("Button_1");
    auto tapEntry3 = [&] {
        engine::injectTouch(engine::worldCenterOf(*entry3));
        pumpFor(1.0 / 30);
    };
    // Level 14: the toast and nothing else.
    testsupport::clearShownPrompts();
    tapEntry3();
    ASSERT_FALSE(testsupport::shownPrompts().empty());
    EXPECT_EQ(testsupport::shownPrompts().back().text, "竞技场将在15级开启");
    EXPECT_EQ(count("MSG_C2MS_PVP_GET_INFO"), 0u);
    EXPECT_FALSE(app::arenaEntryLockHeld());

    // Answered: the arena screen's pop-out gives the lock back as it ends; nothing more at 10 s.
    app::MAIN_PLAYER().getBaseAttr().setLevel(15);
    game.holdReplies(app::MSG_MS2C_PVP_INFO_RE); // the lock is seen held before the answer comes
    tapEntry3();
    EXPECT_TRUE(app::arenaEntryLockHeld());
    game.releaseReplies(app::MSG_MS2C_PVP_INFO_RE);
    ASSERT_TRUE(pumpUntil([&] { return app::arenaSystemInstance()->display; }));
    EXPECT_TRUE(app::arenaEntryLockHeld()) << "held while the screen pops out";
    // The display flag is set when the screen begins to open, the lock goes back when the opening
    // ends, so the two are waited for one after the other.
    ASSERT_TRUE(pumpUntil([&] { return !app::arenaEntryLockHeld(); }));
    EXPECT_EQ(app::GLOBAL_TOUCH_CONTROL().foreverControlCount, 0);
    // Runs past the ten-second limit of the first tap. If the timeout still gave the lock back
    // after the opening had done so, the counter would change a second time and no longer be 0.
    pumpFor(10.5);
    EXPECT_EQ(app::GLOBAL_TOUCH_CONTROL().foreverControlCount, 0);
    ASSERT_NO_FATAL_FAILURE(closeArena());

    // Swallowed: the lock holds at 9.9 s and goes at 10 s.
    game.setSilent(true);
    tapEntry3();
    EXPECT_EQ(app::GLOBAL_TOUCH_CONTROL().foreverControlCount, 1);
    // The frame after the tap plus 9.8 s stays under ten seconds; the 0.3 s that follow bring it
    // to about 10.1 s, past the limit.
    pumpFor(9.8);
    EXPECT_EQ(app::GLOBAL_TOUCH_CONTROL().foreverControlCount, 1);
    pumpFor(0.3);
    EXPECT_EQ(app::GLOBAL_TOUCH_CONTROL().foreverControlCount, 0);
    // The answered tap and the swallowed one; the server's record includes a request it never
    // replies to, and the refused tap at level 14 sent none.
    EXPECT_EQ(count("MSG_C2MS_PVP_GET_INFO"), 2u);
}

// A listener that survives the logout would make the second main page react twice to one event.
// The test therefore compares listener counts per event name after the first entry, after the
// logout and after the second entry.
TEST_F(HubRoad, ALogoutAndANewLoginGiveOneMainPageWithOneSetOfListeners) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    auto* bus = app::GLOBAL_EVENT_DISPTACHER();
    // A copy and not a reference, since it has to hold the state of the first entry when it is
    // compared at the end.
    const std::map<std::string, size_t> first = bus->customListenerCounts();
    ASSERT_EQ(count("MSG_C2MS_INSAID_CHAT_ROOM"), 1u);

    // Logging out takes the scene and its layers away; the main page's listeners go with them.
    app::dispatchGlobaleEvent("gameCtrl", "logout");
    app::APP->toScene(app::SCENE_ID_LOGIN);
    ASSERT_TRUE(pumpUntil([&] { return current<app::LoginScene>() && current<app::LoginScene>()->isWired(); }));
    pumpFor(0.5);
    for (const char* name : {"controler_mainPage_ui_layer_setUIVisible", "controler_mainpage_top_layer_setUIVisible",
                             "model_chatSystem_chatChannel_zonghe_addContent"})
        EXPECT_EQ(bus->customListenerCount(name), 0u) << name;
    if (engine::tapNodeByName("button_exit"))
        pumpFor(0.1);
    // No account is typed this time: the entry button alone leads into the game world again.
    ASSERT_TRUE(press("Panel_loginbutton"));
    // Waits for the second chat room request as well, so that the listeners are counted once the
    // new page has finished starting its chat.
    ASSERT_TRUE(pumpUntil([&] {
        return current<app::GameWorldScene>() && !director()->isInTransition() &&
               app::GLOBAL_TOUCH_CONTROL().foreverControlCount == 0 && count("MSG_C2MS_INSAID_CHAT_ROOM") == 2;
    }));
    EXPECT_EQ(app::MainPageSystemInstance()->entries(), 2);
    // One listener per event name of the main page, as after the first entry.
    const std::map<std::string, size_t> second = bus->customListenerCounts();
    for (const char* name :
         {"controler_mainPage_ui_layer_setUIVisible", "controler_mainpage_uitop_layer_setUIVisible",
          "controler_mainpage_top_layer_setUIVisible", "model_playerBaseAttr_setUIVisible",
          "model_chatSystem_chatChannel_zonghe_addContent", "model_chatSystem_chatChannel_zonghe_updateAllContent",
          "controler_mainpage_head_node_btn_touxiang_frame_touched", "mainpage_popup_buttons2_duiwu_touched"}) {
        // Fatal, because at() on a missing name would throw and hide which name it was.
        ASSERT_TRUE(second.count(name)) << name;
        EXPECT_EQ(second.at(name), 1u) << name;
        EXPECT_EQ(second.at(name), first.at(name)) << name;
    }
    // Compared with the first entry and not with 1, as this event may have more than one listener;
    // what matters is that the number has not grown.
    EXPECT_EQ(second.at("model_tipManager_tipStateChange"), first.at("model_tipManager_tipStateChange"));
}

namespace {

app::Value visible(const char* type) {
    return app::Value::record({{"visibleType", type}});
}

// The expected visibility of five nodes: the three layer roots, and the head and chat nodes that
// can be hidden while their roots stay shown.
struct VisibleCase {
    const char* type;
    bool ui, uitopRoot, head, topRoot, chat;
};

// After "showAll" everything is shown; each row is what the type leaves when sent to all four.
const VisibleCase kVisible[] = {
    {"hideAll", false, false, false, false, false},   {"showAll", true, true, true, true, true},
    {"onlyShowChat", true, true, true, true, true},   {"showChatAndMsg", true, true, true, true, true},
    {"showMsgAndChat", true, true, true, true, true}, {"onlyShowMsg", true, true, true, true, false},
    {"sideways", true, true, true, true, true},
};

} // namespace

// The same event name goes to four receivers, each of which acts on its own node and on the types
// it knows. An unknown type such as "sideways" has to leave everything as it was.
TEST_F(HubRoad, SetUIVisibleActsByTypeAndLayerAndIgnoresTheRest) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    app::mainPageSystem* page = app::MainPageSystemInstance();
    engine::Node* head = page->uiTopLayer()->head->getView();
    engine::Node* chatView = page->topLayer()->chat->getView();
    for (const VisibleCase& c : kVisible) {
        SCOPED_TRACE(c.type);
        // Each row starts from everything shown; otherwise the row after "hideAll" would inherit
        // hidden nodes, and a type that does nothing could not be told from one that shows.
        for (const char* m : {"controler_mainPage_ui_layer", "controler_mainpage_uitop_layer",
                              "controler_mainpage_top_layer", "model_playerBaseAttr"})
            app::dispatchGlobaleEvent(m, "setUIVisible", visible("showAll"));
        for (const char* m : {"controler_mainPage_ui_layer", "controler_mainpage_uitop_layer",
                              "controler_mainpage_top_layer", "model_playerBaseAttr"})
            app::dispatchGlobaleEvent(m, "setUIVisible", visible(c.type));
        EXPECT_EQ(page->uiLayer()->getView()->isVisible(), c.ui);
        EXPECT_EQ(page->uiTopLayer()->getView()->isVisible(), c.uitopRoot);
        EXPECT_EQ(head->isVisible(), c.head);
        EXPECT_EQ(page->topLayer()->getView()->isVisible(), c.topRoot);
        EXPECT_EQ(chatView->isVisible(), c.chat);
    }
    // "onlyShowMsg" on the UI and UI-top layers alone changes nothing; the battle view's hide
    // leaves the UI-top root shown while the head is hidden.
    app::dispatchGlobaleEvent("controler_mainPage_ui_layer", "setUIVisible", visible("onlyShowMsg"));
    app::dispatchGlobaleEvent("controler_mainpage_uitop_layer", "setUIVisible", visible("onlyShowMsg"));
    EXPECT_TRUE(page->uiLayer()->getView()->isVisible());
    EXPECT_TRUE(head->isVisible());
    // This receiver reaches the head node alone, so its parent root must still be visible
    // afterwards.
    app::dispatchGlobaleEvent("model_playerBaseAttr", "setUIVisible", visible("hideAll"));
    EXPECT_FALSE(head->isVisible());
    EXPECT_TRUE(page->uiTopLayer()->getView()->isVisible());
}

// A button's marker is a child node named "tip". The test drives it twice, from the server's hint
// flags at login and from direct changes of the tip states, and counts markers instead of asking
// whether one exists, so a doubled marker fails.
TEST_F(HubRoad, RedDotsFollowTheHintReplyAndTheTipsWithOneMarkerEach) {
    userWithRole(kAccount, kPassword, "周瑜", 20);
    // The hint reply's flags, by their tip ids.
    std::array<int64_t, 19> flags{};
    // The flags go by position, so the position of each id is looked up in kGameHintTipIds instead
    // of being written down. The three named ids get 1, all other places stay 0.
    for (size_t i = 0; i < flags.size(); ++i)
        for (const char* id : {"sd_mf_wj_zm", "gtzt_jllq", "yj_noReadMail"})
            flags[i] = flags[i] || mw::kGameHintTipIds[i] == id;
    // Set before the entry, because the client gets the hint reply on its way into the game world.
    loginGame->setHintFlags(flags);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    app::mainPageSystem* page = app::MainPageSystemInstance();
    engine::Node* ui = page->uiLayer()->getView();
    // Looks at direct children only, which is where the marker is attached.
    auto dots = [&](const char* name) {
        engine::Node* n = ui->findByName(name);
        size_t k = 0;
        for (const auto& c : n->getChildren())
            k += c->getName() == "tip";
        return k;
    };
    engine::Node* entry1 = page->uiLayer()->selecteZhanyi->entryLayer(1);
    auto entryDots = [&] {
        size_t k = 0;
        for (const auto& c : entry1->getChildren())
            k += c->getName() == "tip";
        return k;
    };
    // Once the first marker is there the whole reply has been applied, so the other buttons are
    // checked without a further wait.
    ASSERT_TRUE(pumpUntil([&] { return dots("btn_shangcheng") == 1; })) << "from the real hint reply";
    EXPECT_EQ(dots("btn_youjian"), 1u);
    EXPECT_EQ(entryDots(), 1u);
    EXPECT_EQ(dots("btn_renwu"), 0u);

    auto& tips = app::GAME_MODEL().getTipManager();
    struct TipCase {
        const char* tip;
        int state;
        const char* button;
        size_t dots;
    };
    // The repeated rw_wc row shows that setting the same state again adds no second marker. gy_wyb
    // works the other way round: 0 shows the marker and 1 removes it. qy_tsym shows nothing, as
    // the role is at level 20 and that button's marker needs 25.
    const TipCase cases[] = {
        {"rw_wc", 1, "btn_renwu", 1},           {"rw_wc", 1, "btn_renwu", 1},      {"rw_wc", 0, "btn_renwu", 0},
        {"hy_sq", 1, "btn_haoyou", 1},          {"zb_gh", 1, "btn_duiwu", 1},      {"gy_wyb", 0, "btn_guyong", 1},
        {"gy_wyb", 1, "btn_guyong", 0},         {"rl_sxcs", 1, "btn_ronglian", 1}, {"qy_tsym", 1, "btn_zhuXian", 0},
        {"yj_noReadMail", 0, "btn_youjian", 0},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(std::string(c.tip) + "=" + std::to_string(c.state));
        tips.setTipState(c.tip, c.state);
        EXPECT_EQ(dots(c.button), c.dots);
    }
    // The adventure dot does not show before 25, even at 24.
    app::MAIN_PLAYER().getBaseAttr().setLevel(24);
    tips.setTipState("qy_fc", 1);
    EXPECT_EQ(dots("btn_zhuXian"), 0u);
    app::MAIN_PLAYER().getBaseAttr().setLevel(25);
    EXPECT_EQ(dots("btn_zhuXian"), 0u) << "a level change alone does not redraw";
    tips.setTipState("qy_fc", 1);
    EXPECT_EQ(dots("btn_zhuXian"), 1u);
    // Entry 1 keeps its dot while either id is 1.
    tips.setTipState("gtzt_boss_jgcs", 1);
    // Entry 1 is fed by two ids. Clearing one while the other is still 1 must keep the marker, and
    // a second one must not have been added for the second id.
    tips.setTipState("gtzt_jllq", 0);
    EXPECT_EQ(entryDots(), 1u);
    tips.setTipState("gtzt_boss_jgcs", 0);
    EXPECT_EQ(entryDots(), 0u);
}

// The first half changes the model and expects the texts to follow without a frame in between. The
// second half sends a new reward while the first one is still being shown.
TEST_F(HubRoad, TheHeadFollowsTheRoleAndRestartsTheRewardFlyer) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    engine::Node* head = app::MainPageSystemInstance()->uiTopLayer()->head->getView();
    auto text = [&](const char* n) { return head->findByNameAs<engine::ui::Text>(n)->getString(); };
    app::model_playerBaseAttr& a = app::MAIN_PLAYER().getBaseAttr();
    a.setGold(12345);
    a.setYuanBao(678);
    a.setVIPLv(3);
    a.setLevel(13);
    EXPECT_EQ(text("text_yinliang_value"), "12345");
    EXPECT_EQ(text("text_yuanbao_value"), "678");
    EXPECT_EQ(text("text_vipValue"), "3");
    EXPECT_EQ(text("als_lv"), "13");

    const std::string hook = std::to_string(app::MSG_MS2C_WAR_HOOK_RESULT);
    // Sent on the bus directly, with the two amounts the head shows; no battle has to be fought
    // for it.
    app::dispatchGlobaleEvent("net", hook, app::Value::record({{"exp", 40}, {"gold", 120}}));
    EXPECT_EQ(text("text_addExp"), "+40");
    pumpFor(1.0);
    // One second in, the text is still fading in, so it is clearly visible but need not be full.
    // This proves that the second reward really interrupts a running animation.
    const int firstOpacity = head->findByName("text_addExp")->getOpacity();
    EXPECT_GT(firstOpacity, 60);
    app::dispatchGlobaleEvent("net", hook, app::Value::record({{"exp", 41}, {"gold", 130}}));
    EXPECT_EQ(text("text_addExp"), "+41");
    EXPECT_EQ(text("text_addGold"), "+130");
    EXPECT_EQ(head->findByName("text_addGold")->getOpacity(), 0) << "restarted from transparent";
    // Three seconds after the restart the second text should be nearly opaque. Had the first
    // animation gone on, it would be four seconds old and already fading out.
    pumpFor(3.0);
    EXPECT_GT(head->findByName("text_addExp")->getOpacity(), 240) << "the second fade-in, not the first fade-out";
    // 6.2 s after the restart the animation is over; the text itself is kept and merely
    // transparent.
    pumpFor(3.2);
    EXPECT_EQ(head->findByName("text_addExp")->getOpacity(), 0);
    EXPECT_EQ(text("text_addExp"), "+41");
}

// Each row is held experience, needed experience and percent. 2 of 3 is 66.67 and gives 66, so
// nothing is rounded up; a need of 0 gives 0 and must not divide.
TEST(HeadExpPercent, CutsToTheWholePartAndShowsNothingNeededAsZero) {
    const std::array<std::array<int64_t, 3>, 5> cases = {{{1, 3, 33}, {0, 3, 0}, {2, 3, 66}, {5, 0, 0}, {3, 3, 100}}};
    for (const auto& c : cases)
        EXPECT_EQ(app::headExpPercent(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

// The refused samples each break one rule of UTF-8: an overlong form, a character cut short, a
// surrogate, a byte that never occurs, a continuation byte without a start, and a code point above
// U+10FFFF. The four-byte sample shows that long characters as such are accepted.
TEST(ChatLineCheck, TellsWellFormedUtf8) {
    const std::pair<std::string, bool> cases[] = {
        {"hello", true},     {"赤壁", true},      {"\xF0\x9F\x94\xA5", true},
        {"\xC0\x80", false}, {"\xE4\xBD", false}, {"\xED\xA0\x80", false},
        {"\xFF", false},     {"ok\x80", false},   {"\xF4\x90\x80\x80", false},
    };
    for (const auto& [bytes, good] : cases)
        EXPECT_EQ(devserver::isUtf8(bytes), good) << testing::PrintToString(bytes);
}

TEST_F(HubRoad, TheChatKeepsThirtyRowsAndTheServerRefusesBadLines) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    const std::string second = userWithRole("lusu", "pw-Zijing-3", "鲁肃", 8);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    app::controler_mainpage_chat_node* chatNode = app::MainPageSystemInstance()->topLayer()->chat.get();
    ASSERT_TRUE(pumpUntil([&] { return rowTexts(chatNode->list()).size() == 1; }));
    ASSERT_TRUE(secondInTheRoom(second));
    // A line over 256 bytes is refused; 256 bytes go. (A line that is not UTF-8 never gets past
    // the wire's frame check; the server's own check is the table above.)
    peer->SendMsg(mw::encode(app::MSG_C2MS_SEND_WORLD_CHAT, mw::C2MS_SendWorldChat{std::string(257, 'a')}));
    // Sent right behind the refused line, so its arrival also shows that the server has already
    // dealt with the longer one and kept the connection open.
    peer->SendMsg(mw::encode(app::MSG_C2MS_SEND_WORLD_CHAT, mw::C2MS_SendWorldChat{std::string(256, 'b')}));
    // Two rows are the greeting and the line of 256 bytes.
    ASSERT_TRUE(pumpBoth([&] { return rowTexts(chatNode->list()).size() == 2; }));
    // Leaves time for a further row, so that a line wrongly accepted would still turn up behind or
    // before the expected one.
    pumpFor(0.3);
    EXPECT_EQ(rowTexts(chatNode->list()).back(), "[世界]鲁肃:" + std::string(256, 'b'));
    // Thirty lines more: the list holds the newest 30, the channel too.
    for (int i = 1; i <= 30; ++i)
        peer->SendMsg(mw::encode(app::MSG_C2MS_SEND_WORLD_CHAT, mw::C2MS_SendWorldChat{"第" + std::to_string(i)}));
    // Waits for the text of the last line, because the number of rows stops growing at 30 and
    // cannot tell when all lines are in.
    ASSERT_TRUE(pumpBoth([&] {
        const auto rows = rowTexts(chatNode->list());
        return !rows.empty() && rows.back() == "[世界]鲁肃:第30";
    }));
    const auto rows = rowTexts(chatNode->list());
    // 32 lines have come in by now: the greeting, the long one and thirty numbered ones. The first
    // two are dropped, which puts the first numbered line in front.
    EXPECT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front(), "[世界]鲁肃:第1");
    EXPECT_EQ(app::GAME_MODEL().getChatSystem().getChannel().getCurContentNum(), 30u);
    EXPECT_EQ(rowTexts(chatNode->newestHolder()), std::vector<std::string>{"[世界]鲁肃:第30"});
}

namespace {

// Which of three arrow images shows the lit frame (1-based), 0 for none or several.
int litArrow(engine::Node* host, const std::array<const char*, 3>& names) {
    int lit = 0;
    for (int i = 0; i < 3; ++i) {
        auto* image = host->findByNameAs<engine::ui::ImageView>(names[size_t(i)]);
        if (image && image->getImage().name == app::kArrowLit)
            lit = lit ? -1 : i + 1;
    }
    return lit;
}

} // namespace

TEST_F(HubRoad, TheChatOpensAndClosesWithItsClipAndRunsItsArrows) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    app::controler_mainpage_chat_node* c = app::MainPageSystemInstance()->topLayer()->chat.get();
    const std::array<const char*, 3> arrows = {"img_mfb_arrow21_32", "img_mfb_arrow22_33", "img_mfb_arrow22_33_0"};
    engine::Node* view = c->getView();
    // Closed: the single lit arrow runs 1, 2, 3 every 0.5 s.
    std::vector<int> seen;
    // Reads the arrows right after each change of phase, so one sample is taken per step whatever
    // the frame rate.
    for (int i = 0; i < 3; ++i) {
        const int before = c->arrowPhase();
        ASSERT_TRUE(pumpUntil([&] { return c->arrowPhase() != before; }));
        seen.push_back(litArrow(view, arrows));
    }
    std::vector<int> expectUp;
    // The phase at the start is not known, so the expected order is built from the first sample:
    // starting at 2 it gives 2, 3, 1.
    for (int k = 0; k < 3; ++k)
        expectUp.push_back((seen[0] - 1 + k) % 3 + 1);
    EXPECT_EQ(seen, expectUp);

    // Open: the list shows at once, the arrows flip and run 3, 2, 1.
    c->toggle();
    EXPECT_TRUE(c->isOpen());
    EXPECT_TRUE(c->list()->isVisible());
    EXPECT_FALSE(c->newestHolder()->isVisible());
    EXPECT_TRUE(view->findByName(arrows[0])->isFlippedY());
    EXPECT_EQ(c->arrowDirection(), 'b');
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        const int before = c->arrowPhase();
        ASSERT_TRUE(pumpUntil([&] { return c->arrowPhase() != before; }));
        seen.push_back(litArrow(view, arrows));
    }
    // Checks a step of minus one around three places: 3 to 2 gives (3 - 2 + 3) % 3 = 1, and the
    // wrap from 1 to 3 gives (1 - 3 + 3) % 3 = 1.
    EXPECT_EQ((seen[0] - seen[1] + 3) % 3, 1) << testing::PrintToString(seen);
    EXPECT_EQ((seen[1] - seen[2] + 3) % 3, 1) << testing::PrintToString(seen);

    // Close: the list stays until the clip's "closeFinish"; a reopen before that keeps it.
    c->toggle();
    // Closing only starts the clip here. The arrows turn back at once, while the list has to stay
    // visible until the clip reports its end.
    EXPECT_TRUE(c->list()->isVisible());
    EXPECT_FALSE(view->findByName(arrows[0])->isFlippedY());
    pumpFor(0.1);
    c->toggle(); // reopened before the close clip ends
    // Long enough for the interrupted close to have ended. If its finish still took effect, the
    // list would now be hidden although the chat is open.
    pumpFor(0.6);
    EXPECT_TRUE(c->list()->isVisible());
    c->toggle();
    // The same time without an interruption: now the end of the clip hides the list and brings the
    // newest line back.
    pumpFor(0.6);
    EXPECT_FALSE(c->list()->isVisible());
    EXPECT_TRUE(c->newestHolder()->isVisible());
}

// The panel's state, the direction of its arrows and their rotation have to change together on
// each tap. 0 degrees belongs to 'l' and 180 to 'r', and two taps lead back to the start.
TEST_F(HubRoad, TheRightPanelTogglesAndItsArrowsStepOnWholeSeconds) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    app::controler_mainpage_functionbuttons_layer* f = app::MainPageSystemInstance()->uiLayer()->functionbuttons.get();
    engine::Node* root = f->getView();
    const std::array<const char*, 3> arrows = {"img_mfb_arrow21_190", "img_mfb_arrow22_191", "img_mfb_arrow22_191_0"};
    EXPECT_EQ(f->popupButtonsState(), "pop");
    ASSERT_TRUE(engine::tapNodeByName("btn_arrow"));
    pumpFor(0.1);
    EXPECT_EQ(f->popupButtonsState(), "back");
    EXPECT_EQ(f->arrowDirect(), 'l');
    EXPECT_FLOAT_EQ(root->findByName(arrows[0])->getRotation(), 0);
    ASSERT_TRUE(engine::tapNodeByName("btn_arrow"));
    pumpFor(0.1);
    EXPECT_EQ(f->popupButtonsState(), "pop");
    EXPECT_EQ(f->arrowDirect(), 'r');
    EXPECT_FLOAT_EQ(root->findByName(arrows[2])->getRotation(), 180);
    // Going right the highlight runs arrow 3, 2, 1, one step per new second of the device clock.
    std::vector<int> seen;
    // The highlight moves when the device clock reaches a new second, so the loop waits for a
    // change of position instead of pumping a fixed time.
    for (int i = 0; i < 3; ++i) {
        const int before = f->arrowPos();
        ASSERT_TRUE(pumpUntil([&] { return f->arrowPos() != before; }));
        seen.push_back(litArrow(root, arrows));
    }
    EXPECT_EQ((seen[0] - seen[1] + 3) % 3, 1) << testing::PrintToString(seen);
    EXPECT_EQ((seen[1] - seen[2] + 3) % 3, 1) << testing::PrintToString(seen);
    // A flyer per known interaction kind, none for another.
    engine::Node* zhanbao = root->findByName("btn_zhanbao");
    // The button has children of its own, so flyers are counted as the difference: kinds 1 and 3
    // add one each, kind 9 adds none.
    const size_t children = zhanbao->getChildrenCount();
    f->addNotifyAni(1);
    f->addNotifyAni(3);
    f->addNotifyAni(9);
    EXPECT_EQ(zhanbao->getChildrenCount(), children + 2);
    pumpFor(2.2);
    EXPECT_EQ(zhanbao->getChildrenCount(), children) << "each flyer removed itself after 2 s";
}

// Covers the popup's whole life: opening, following the model, closing and opening again.
// `openings` counts popups actually built, which is how ignored taps are told from ones that
// replaced a popup.
TEST_F(HubRoad, ThePlayerInfoPopupOpensOnceShowsItsFieldsAndFollowsTheLevel) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    app::player_info_system* info = app::playerInfoSystemInstance();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(engine::tapNodeByName("btn_touxiang_frame"));
    // No frame is pumped between the taps, so the second one comes while the first popup is still
    // opening.
    ASSERT_TRUE(engine::tapNodeByName("btn_touxiang_frame"));
    pumpFor(0.4);
    EXPECT_EQ(info->openings(), 1) << "two quick taps open one popup";
    ASSERT_NE(info->popup(), nullptr);
    engine::Node* panel = info->popup()->panel();
    auto text = [&](const char* n) { return panel->findByNameAs<engine::ui::Text>(n)->getString(); };
    EXPECT_EQ(text("text_playerName"), "周瑜");
    EXPECT_EQ(text("text_lvValue"), "12");
    EXPECT_EQ(text("text_gxValue"), "0");
    EXPECT_EQ(text("text_sjlValue"), std::to_string(app::MAIN_PLAYER().getGoodsManager().getCount(10004)));
    // Both sides take the director's device time, which stands still between frames, so the texts
    // can be compared exactly.
    EXPECT_EQ(text("text_sysTimeValue"), app::serverClockText(director()->getDeviceTime()));
    // Silver changes are not followed; a level-up is.
    const std::string silver = text("text_ylValue");
    // Changed before the level event on purpose: the refresh that follows must pick up level and
    // experience and still leave the old silver text.
    app::MAIN_PLAYER().getBaseAttr().setGold(app::MAIN_PLAYER().getBaseAttr().getGold() + 999);
    app::MAIN_PLAYER().getBaseAttr().setLevel(13);
    // The level was set in the model by hand, so the notice that would come with the server's
    // message is sent by hand as well; the popup refreshes on it.
    app::dispatchGlobaleEvent("netMsg", std::to_string(app::MSG_MS2C_ROLE_UPDATA_LEVEL));
    EXPECT_EQ(text("text_ylValue"), silver);
    EXPECT_EQ(text("text_lvValue"), "13");
    EXPECT_EQ(text("text_expValue"), std::to_string(app::MAIN_PLAYER().getBaseAttr().getExp()) + "/" +
                                         std::to_string(app::MAIN_PLAYER().getBaseAttr().getLvUpNeedExp()));
    // Close twice quickly: one close; a tap during the close animation opens nothing.
    info->closeUI_Info();
    info->closeUI_Info();
    // The popup is still there while it closes. A tap in that time must neither reopen it nor
    // count as an opening.
    app::dispatchGlobaleEvent("controler_mainpage_head_node", "btn_touxiang_frame_touched");
    EXPECT_EQ(info->openings(), 1);
    pumpFor(0.4);
    EXPECT_EQ(info->popup(), nullptr);
    app::dispatchGlobaleEvent("controler_mainpage_head_node", "btn_touxiang_frame_touched");
    EXPECT_EQ(info->openings(), 2) << "after the close a tap opens a fresh popup";
}

// These controllers are not part of the live page, so the test loads their layouts itself and
// hangs them into the notice layer above it. The node pointer held here keeps each layout alive
// after it is taken off the scene, while the controller on the stack still refers to it.
TEST_F(HubRoad, TheOlderButtonGroupsWorkOverTheirLayoutsWhenBuilt) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    auto* scene = current<app::GameWorldScene>();
    std::vector<std::string> heard;
    for (const char* e : {"controler_mainpage_plus_node_plus_touched", "mainpage_popup_buttons1_shezhi_touched"})
        app::GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(
            e, [&heard, e](engine::EventCustom&) { heard.push_back(e); });
    EXPECT_EQ(count("MSG_C2MS_OPEN_XIANGOU_SHOPLIST"), 0u) << "the live main page never sends it";

    engine::NodePtr plusRoot = app::LoadLayout(app::kPlusNodeLayout);
    app::controler_mainpage_plus_node plus(plusRoot.get());
    scene->addChildToLayer(app::LAYER_ID_NOTICE, plusRoot);
    // Searches within the given group, because names such as btn_youjian also exist on the live
    // page.
    auto tap = [&](engine::Node* root, const char* name) {
        engine::injectTouch(engine::worldCenterOf(*root->findByName(name)));
        pumpFor(1.0 / 30);
    };
    tap(plusRoot.get(), "btn_plus");
    EXPECT_EQ(plus.lastPlayed(), "animation_leftTurn");
    tap(plusRoot.get(), "btn_plus");
    EXPECT_EQ(plus.lastPlayed(), "animation_trunBack");
    EXPECT_EQ(plus.curTurnState, "trunBack");
    // Two taps with at least two phases each, pressing and releasing, make four or more firings.
    EXPECT_GE(std::count(heard.begin(), heard.end(), "controler_mainpage_plus_node_plus_touched"), 4)
        << "every touch phase fires the event";
    // An action name the group does not know is ignored, and the last clip stays the recorded one.
    plus.runAction("animation_other");
    EXPECT_EQ(plus.lastPlayed(), "animation_trunBack");
    plusRoot->removeFromParent();

    engine::NodePtr g1Root = app::LoadLayout(app::kPopupButtons1Layout);
    app::controler_mainpage_popup_buttons1 g1(g1Root.get());
    scene->addChildToLayer(app::LAYER_ID_NOTICE, g1Root);
    g1Root->setVisible(false);
    // The root was hidden by hand just before, so being visible afterwards is the work of this
    // action.
    g1.runAction("animation_toTop");
    EXPECT_TRUE(g1Root->isVisible());
    tap(g1Root.get(), "btn_shezhi");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "mainpage_popup_buttons1_shezhi_touched"), 1);
    g1.runAction("animation_toBottom");
    // The closing action must not hide the root at its start, or the clip would never be seen.
    EXPECT_TRUE(g1Root->isVisible());
    pumpFor(0.4);
    EXPECT_FALSE(g1Root->isVisible()) << "hidden at the frame event playFinish";
    g1Root->removeFromParent();

    engine::NodePtr g2Root = app::LoadLayout(app::kPopupButtons2Layout);
    app::controler_mainpage_popup_buttons2 g2(g2Root.get());
    scene->addChildToLayer(app::LAYER_ID_NOTICE, g2Root);
    g2.runAction("animation_toLeft");
    tap(g2Root.get(), "btn_shiji");
    tap(g2Root.get(), "btn_youjian");
    // Measured against the 0 checked at the beginning, so the request comes from this group and
    // not from the live page.
    ASSERT_TRUE(pumpUntil([&] { return count("MSG_C2MS_OPEN_XIANGOU_SHOPLIST") == 1; }));
    g2Root->removeFromParent();
}

TEST_F(HubRoad, TheMailButtonBringsTheSeededMailboxAndItsUnreadDot) {
    userWithRole(kAccount, kPassword, "周瑜", 12);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    engine::Node* youjian = app::MainPageSystemInstance()->uiLayer()->getView()->findByName("btn_youjian");
    ASSERT_TRUE(pumpUntil([&] { return youjian->getChildByName("tip") != nullptr; }))
        << "the account's unread mail raises yj_noReadMail in the hint reply";
    int opened = 0;
    // The event counts replies that have reached the bus, which is later than the request; the
    // mailbox is read after that.
    app::createGlobalEventListener("netMsg", std::to_string(app::MSG_MS2C_MAIL_DATA),
                                   [&](engine::EventCustom&) { ++opened; });
    ASSERT_TRUE(engine::tapNodeByName("btn_youjian"));
    ASSERT_TRUE(pumpUntil([&] { return opened == 1; }));
    // A reference into the player's model, so it shows the mailbox as the reply has filled it.
    const auto& box = app::MAIN_PLAYER().mailManager.data;
    ASSERT_EQ(box.size(), 4u);
    int system = 0, attached = 0;
    for (const auto& [guid, m] : box) {
        system += m.Type == 1;
        attached += m.adjunctNum > 0;
        // The mail record on the wire has a sender name but no title field, so the title shown has
        // to come from that name.
        EXPECT_EQ(m.Title, m.SendName);
        EXPECT_EQ(m.Read_Time, 0);
    }
    // Of the four seeded mails three are of type 1, and two have something attached.
    EXPECT_EQ(system, 3);
    EXPECT_EQ(attached, 2);
}

// Two things that depend on the page's layout: the rectangles the guide uses to point at buttons,
// and the labels naming the level at which a button opens.
TEST_F(HubRoad, GuideRectanglesFromTheButtonsAndLevelLabelsByTheirGates) {
    userWithRole(kAccount, kPassword, "周瑜", 9);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    engine::Node* ui = app::MainPageSystemInstance()->uiLayer()->getView();
    struct Rect {
        const char *key, *button;
        double dx, dy, w, h;
    };
    // dx and dy are added to the button's world origin, and w and h give the size of the marked
    // area. For btn_duiwu the offset is half of 77 by 81, so it marks a centre; for the shop 35 is
    // a little less than half of 75. A null button stands for the first button of entry layer 1.
    const Rect rects[] = {{"mainpage_duiwu", "btn_duiwu", 38.5, 40.5, 77, 81},
                          {"mainpage_shop", "btn_shangcheng", 35, 35, 75, 77},
                          {"mainpage_renwu", "btn_renwu", 36, 40, 75, 77},
                          {"mainpage_zhanyi1", nullptr, 150, 150, 300, 300}};
    for (const Rect& r : rects) {
        SCOPED_TRACE(r.key);
        engine::Node* b =
            r.button ? ui->findByName(r.button)
                     : app::MainPageSystemInstance()->uiLayer()->selecteZhanyi->entryLayer(1)->findByName("Button_1");
        const auto rect = app::NewbieGuideManager().getNewbieGuideConfigPosByKey(r.key);
        ASSERT_TRUE(rect.has_value());
        const engine::Vec2 o = b->convertToWorldSpace({0, 0});
        EXPECT_DOUBLE_EQ(rect->pos_x, o.x + r.dx);
        EXPECT_DOUBLE_EQ(rect->pos_y, o.y + r.dy);
        EXPECT_DOUBLE_EQ(rect->w, r.w);
        EXPECT_DOUBLE_EQ(rect->h, r.h);
    }
    struct Label {
        int64_t level;
        bool guyong, zhuXian, juntuan, arena;
    };
    // True means that the label is still visible, so the feature is still closed. The rows stand
    // at the opening levels 10, 15, 20 and 25 and the one just before them, and with each step one
    // more label disappears.
    const Label labels[] = {{9, true, true, true, true},
                            {10, false, true, true, true},
                            {15, false, true, true, false},
                            {20, false, false, true, false},
                            {25, false, false, false, false}};
    engine::Node* entry3 = app::MainPageSystemInstance()->uiLayer()->selecteZhanyi->entryLayer(3);
    for (const Label& l : labels) {
        SCOPED_TRACE(l.level);
        // Setting the level must update the labels by itself; no frame is pumped before they are
        // read.
        app::MAIN_PLAYER().getBaseAttr().setLevel(l.level);
        EXPECT_EQ(ui->findByName("btn_guyong")->getChildByName("openlv")->isVisible(), l.guyong);
        EXPECT_EQ(ui->findByName("btn_zhuXian")->getChildByName("openlv")->isVisible(), l.zhuXian);
        EXPECT_EQ(ui->findByName("btn_juntuan")->getChildByName("openlv")->isVisible(), l.juntuan);
        EXPECT_EQ(entry3->findByName("openlv")->isVisible(), l.arena);
    }
    // Each label names the level its button opens at.
    app::MAIN_PLAYER().getBaseAttr().setLevel(1);
    // Level 1 lies below all four gates, so each label is visible again and its text can be
    // checked together with its visibility.
    const std::pair<engine::Node*, const char*> named[] = {
        {ui->findByName("btn_guyong")->getChildByName("openlv"), "10级开启"},
        {ui->findByName("btn_zhuXian")->getChildByName("openlv"), "20级开启"},
        {ui->findByName("btn_juntuan")->getChildByName("openlv"), "25级开启"},
        {entry3->findByName("openlv"), "15级开启"}};
    for (const auto& [label, text] : named) {
        auto* shown = dynamic_cast<engine::ui::Text*>(label);
        ASSERT_NE(shown, nullptr) << text;
        EXPECT_TRUE(shown->isVisibleInTree()) << text;
        EXPECT_EQ(shown->getString(), text);
    }
}

namespace {

// The event is the full name on the bus, module and event joined by an underscore, as
// addCustomEventListener takes it; for a server reply the second part is the message number.
struct OpeningCase {
    const char* button;
    std::string event; // the opening its system listens to
};

} // namespace

// Four buttons send a request, and the screen opens on the reply and not on the tap. The test
// follows that chain for each of them, then compares the client's models with what the server
// holds for the account.
TEST_F(HubRoad, EachOpeningTapReachesItsReplyFromTheAccountsStateAndItsSystemsOpening) {
    const std::string user = userWithRole(kAccount, kPassword, "周瑜", 20);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    engine::Node* ui = app::MainPageSystemInstance()->uiLayer()->getView();
    // The seeded applicant raises hy_sq, no sign-in today hd_qd.
    ASSERT_TRUE(pumpUntil([&] { return ui->findByName("btn_youjian")->getChildByName("tip") != nullptr; }));
    EXPECT_NE(ui->findByName("btn_haoyou")->getChildByName("tip"), nullptr);
    EXPECT_NE(ui->findByName("btn_huodong")->getChildByName("tip"), nullptr);

    auto* bus = app::GLOBAL_EVENT_DISPTACHER();
    const OpeningCase cases[] = {
        {"btn_huodong", "netMsg_" + std::to_string(app::MSG_MS2C_START_QIANDAO)},
        {"btn_renwu", "model_missionManager_open_mission"},
        {"btn_haoyou", "model_friendsManager_openfriends"},
        {"btn_zhuXian", "netMsg_" + std::to_string(app::MSG_MS2C_OPEN_QIYU_LIST)},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.button);
        // Checked before the test adds a listener of its own, which would otherwise be counted as
        // the system's.
        EXPECT_GE(bus->customListenerCount(c.event), 1u) << "its system listens";
        int opened = 0;
        const auto listener = bus->addCustomEventListener(c.event, [&opened](engine::EventCustom&) { ++opened; });
        ASSERT_TRUE(engine::tapNodeByName(c.button));
        EXPECT_TRUE(pumpUntil([&] { return opened == 1; }));
        // Longer than the one-second tap lock, so the next case can tap, and long enough to notice
        // a second, unwanted opening.
        pumpFor(1.1);
        EXPECT_EQ(opened, 1);
        closeActivityAndMissions();
        bus->removeEventListener(listener); // `opened` ends with this case; later openings must not reach it
    }
    const app::model_player& p = app::MAIN_PLAYER();
    // 1 means not signed in today; the second half of the test shows 2 for a day already signed.
    EXPECT_EQ(p.qiandaoManager.jinri, 1);
    EXPECT_EQ(p.qiandaoManager.leiji, 0);
    EXPECT_EQ(p.qiandaoManager.kebuqian, devserver::kSeededMakeUps);
    // The missions arrive as one batch but are kept in three lists, so the sizes are added up
    // before they are compared.
    EXPECT_EQ(p.missionManager.missions.size() + p.missionManager.dailys.size() + p.missionManager.achieves.size(),
              app::Mission_Bown().front().size())
        << "the first login batch, filed by kind";
    EXPECT_FALSE(p.missionManager.dailys.empty());
    // The server's own record of the account; comparing with it instead of fixed numbers keeps the
    // test valid when the seeding changes.
    const devserver::ModeHoldings lists = modes->listsOf(user);
    EXPECT_EQ(p.friendsManager.getCount(), int64_t(lists.friends.size()));
    for (const devserver::SeededFriend& f : lists.friends)
        EXPECT_EQ(p.friendsManager.friendsPool.count(f.guid), 1u);
    EXPECT_EQ(p.friendsManager.recordPool.size(), devserver::kRecommendedRobots) << "no other role yet";
    EXPECT_EQ(p.friendsManager.verifyPool.size(), 1u);
    EXPECT_EQ(count("MSG_C2MS_FRIEND_MAKE"), 1u);
    EXPECT_EQ(count("MSG_C2MS_GET_APPLICANT_DATA"), 1u);
    ASSERT_EQ(p.marketManager.qiyu.size(), lists.encounters.size());
    // Compared index by index, so the order of the encounters has to match too.
    for (size_t i = 0; i < lists.encounters.size(); ++i)
        EXPECT_EQ(p.marketManager.qiyu[i].id, lists.encounters[i].id);

    // Signed in today: the state says so until the server clock's midnight.
    loginGame->accounts().updateRole(user, [&](devserver::Role& r) { r.social.lastSignDay = social->today(); });
    struct Moment {
        int64_t time;
        int64_t jinri;
    };
    // Rounds up to the next multiple of 86400: 1800000000 lies in day 20833, so midnight is 20834
    // * 86400 = 1800057600. One second before it the sign-in still holds, at that very second the
    // new day has begun.
    const int64_t midnight = (serverTime.load() / 86400 + 1) * 86400;
    for (const Moment& m : {Moment{midnight - 1, 2}, Moment{midnight, 1}}) {
        SCOPED_TRACE(m.time);
        // Moves the server's clock alone; the client learns of the new day from the reply to its
        // next request.
        serverTime = m.time;
        const size_t before = count("MSG_C2MS_START_QIANDAO");
        ASSERT_TRUE(engine::tapNodeByName("btn_huodong"));
        EXPECT_TRUE(pumpUntil([&] { return count("MSG_C2MS_START_QIANDAO") == before + 1; }));
        pumpFor(1.1);
        EXPECT_EQ(p.qiandaoManager.jinri, m.jinri);
        closeActivityAndMissions();
    }
}

TEST_F(HubRoad, NoApplicantAndASignInTodayRaiseNeitherDot) {
    const std::string user = userWithRole(kAccount, kPassword, "周瑜", 20);
    const int64_t today = social->today();
    loginGame->accounts().updateRole(user, [&](devserver::Role& r) {
        // Marks the account as already prepared, so the first login adds no applicant to it.
        r.social.seeded = true;
        r.social.lastSignDay = today;
    });
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    engine::Node* ui = app::MainPageSystemInstance()->uiLayer()->getView();
    // The mail marker is the proof that the hint reply was applied. Without waiting for it, the
    // two missing markers below could simply mean that nothing had arrived yet.
    ASSERT_TRUE(pumpUntil([&] { return ui->findByName("btn_youjian")->getChildByName("tip") != nullptr; }))
        << "the hint reply came";
    EXPECT_EQ(ui->findByName("btn_haoyou")->getChildByName("tip"), nullptr);
    EXPECT_EQ(ui->findByName("btn_huodong")->getChildByName("tip"), nullptr);
}

// The sign-in, make-up and mission claims over the server: each success counts on both ends and
// its reward comes with the server's notice; each refusal shows its code's text and changes
// nothing; a claim's follow-up comes in where the claimed mission leaves.
TEST_F(HubRoad, SignInsMakeUpsAndMissionClaimsGoToTheServerAndBack) {
    const std::string user = userWithRole(kAccount, kPassword, "周瑜", 20);
    const int64_t today = social->today();
    social->stateOf(user);
    loginGame->accounts().updateRole(user, [&](devserver::Role& r) {
        // Exactly one make-up fee. The first make-up uses it up, and two make-ups are allowed, so
        // the second attempt fails for lack of money and not for lack of make-ups.
        r.yuanBao = app::eBuqianfeiyong;
        r.social.signInStartDay = today - 2; // three days begun, none signed
        r.social.makeUps = 2;
        r.social.arenaWins = 1;
    });
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    const app::model_player& p = app::MAIN_PLAYER();
    // An empty text when nothing was shown, so that a missing toast fails the comparison instead
    // of reading from an empty list.
    auto lastToast = [] {
        return testsupport::shownPrompts().empty() ? std::string() : testsupport::shownPrompts().back().text;
    };
    // Clears the record before sending, as an older toast would satisfy the wait at once. The
    // caller passes the action to run and compares the returned text.
    auto toastAfter = [&](auto send) {
        testsupport::clearShownPrompts();
        send();
        EXPECT_TRUE(pumpUntil([] { return !testsupport::shownPrompts().empty(); }));
        return lastToast();
    };

    app::gameTcp().SendMessage(app::MSG_C2MS_START_QIANDAO);
    // The state of the day has to be in the model before the first sign-in, because leiji is
    // checked against it as the starting value.
    ASSERT_TRUE(pumpUntil([&] { return p.qiandaoManager.jinri == 1; }));
    EXPECT_EQ(p.qiandaoManager.leiji, 0);
    EXPECT_EQ(toastAfter(app::sendQiandao), "签到成功");
    EXPECT_EQ(p.qiandaoManager.leiji, 1);
    EXPECT_TRUE(pumpUntil([&] { return count("MSG_C2MS_QIANDAO") == 1; }));
    EXPECT_EQ(toastAfter(app::sendQiandao), app::getErrorDescribe(app::eRI_QiandaoFalse)) << "once a day";
    EXPECT_EQ(p.qiandaoManager.leiji, 1);

    EXPECT_EQ(toastAfter(app::sendBuqian), "签到成功");
    EXPECT_EQ(p.qiandaoManager.leiji, 2);
    EXPECT_EQ(p.qiandaoManager.kebuqian, 1);
    EXPECT_EQ(toastAfter(app::sendBuqian), app::getErrorDescribe(app::eRI_BuQIan_NoYuanBao)) << "the fee is spent";
    EXPECT_EQ(p.qiandaoManager.kebuqian, 1);
    // Copied from the server after all four attempts: the sign-in and the make-up make two, the
    // fee is gone, and neither refusal has left a trace.
    const devserver::Role held = loginGame->accounts().find(user)->role;
    EXPECT_EQ(held.social.signIns, 2);
    EXPECT_EQ(held.yuanBao, 0);

    // The missions: the arena win completes mission 4, whose follow-up 5 needs ten.
    app::sendGetMissionData();
    ASSERT_TRUE(pumpUntil([&] { return !p.missionManager.missions.empty(); }));
    // Missions are found by their id and not by their place, since a claim takes one out and puts
    // its follow-up in.
    auto holds = [&](const std::vector<app::reward>& list, int64_t id) {
        return std::any_of(list.begin(), list.end(), [id](const app::reward& r) { return r.rewardID == id; });
    };
    ASSERT_TRUE(holds(p.missionManager.missions, 4));
    app::MAIN_PLAYER().missionManager.claim(4);
    // The claimed mission leaves the list only with the server's answer, so that is the event to
    // wait for; the follow-up is there by then.
    ASSERT_TRUE(pumpUntil([&] { return !holds(p.missionManager.missions, 4); }));
    EXPECT_TRUE(holds(p.missionManager.missions, 5));
    // Mission 5 needs ten arena wins and the role has one, so the claim comes back refused and the
    // mission has to stay in the list.
    EXPECT_EQ(toastAfter([] { app::MAIN_PLAYER().missionManager.claim(5); }),
              app::getErrorDescribe(app::eMISSION_False));
    EXPECT_TRUE(holds(p.missionManager.missions, 5));
    // The day's sign-in completes the daily 101; a second claim of it the same day is refused.
    ASSERT_TRUE(holds(p.missionManager.dailys, 101));
    app::MAIN_PLAYER().missionManager.claim(101);
    ASSERT_TRUE(pumpUntil([&] { return !holds(p.missionManager.dailys, 101); }));
    // The mission is no longer in the client's list, but the claim is sent all the same and it is
    // the server that turns it down.
    EXPECT_EQ(toastAfter([] { app::MAIN_PLAYER().missionManager.claim(101); }),
              app::getErrorDescribe(app::eMISSION_DayMissionEnd));
    // Granted and refused claims alike must be taken off the waiting list once they are answered.
    EXPECT_EQ(p.missionManager.claimsWaiting(), 0u);
}

// While an encounter battle runs, the adventure button shows it and sends nothing, and campaign
// entry 3 drops a waiting arena challenge before it asks for the arena; while an arena battle
// runs, entry 3 shows that battle, sends nothing and locks nothing. Each asks again once its
// battle is over.
TEST_F(HubRoad, RunningBattlesAreShownByTheAdventureButtonAndEntry3InsteadOfAskedFor) {
    const std::string user = userWithRole(kAccount, kPassword, "周瑜", 20);
    // No idle record: nothing plays them here, and the battle queue is to take the mode battles'.
    devserver::BattleHooks hooks;
    // Returning false keeps idle battles from being fought, which would otherwise stand in the
    // queue between the battles this test starts.
    hooks.beforeIdle = [](devserver::Session&, int64_t) { return false; };
    // Routed anew with the hook in place, before the client logs in, so the routes from SetUp have
    // not yet served a battle.
    devserver::routeBattles(game, servertest::shippedMonsters(), 7, {}, hooks);
    ASSERT_NO_FATAL_FAILURE(enterTheGameWorld());
    auto& scheduler = app::control_Battlefield();
    const int64_t teamdex = app::MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
    // The size tells how often a running battle was brought to the front, and the payload has to
    // be none each time.
    std::vector<app::Value> shown; // the payloads of ("controler_mainpage_zhanyi1_layer", "zhanyi_touched")
    const auto showListener =
        app::createGlobalEventListener("controler_mainpage_zhanyi1_layer", "zhanyi_touched",
                                       [&](engine::EventCustom& e) { shown.push_back(app::usedata(e)); });
    // Back from the battle view to the main page, as its back button does.
    auto backToMainPage = [&] {
        app::dispatchGlobaleEvent("battleshowlayer", "event_hide");
        pumpFor(0.1);
    };
    auto arenaChallenge = [&] {
        // Builds a challenge to the place right above the player's own. PVPQC gets the opponent's
        // name along with it, so calling this also changes shared state and belongs directly
        // before the request is queued.
        app::BattleRequest r;
        r.des = "竞技场挑战";
        r.battletype = app::model_battle::CONST_BATTLE_TYPE_JJC;
        r.rank = arena->rankOf(user) - 1;
        r.teamdex = teamdex;
        r.isexecute = true;
        app::PVPQC = arena->nameAt(r.rank);
        return r;
    };

    // An encounter battle, as the encounter list hands it in.
    app::BattleRequest encounter;
    // A request marked for execution with nothing else running starts at once, so the encounter
    // becomes the current battle and what is queued afterwards has to wait.
    encounter.des = "奇遇挑战";
    encounter.battletype = app::model_battle::CONST_BATTLE_TYPE_QIYU;
    encounter.mode = 1;
    encounter.buykey = 1;
    encounter.operkey = 1;
    encounter.teamdex = teamdex;
    encounter.isexecute = true;
    scheduler.addRequestData(encounter);
    ASSERT_TRUE(pumpUntil(
        [] { return app::Data_Battle().checkCurrentBattlefieldType(app::model_battle::CONST_BATTLE_TYPE_QIYU); }, 60));
    backToMainPage();

    // The adventure button: the running battle comes to the front, no list is asked for.
    shown.clear();
    // Taken before the tap, because the claim is that the number does not change.
    const size_t lists = count("MSG_C2MS_OPEN_QIYU_LIST");
    ASSERT_TRUE(press("btn_zhuXian"));
    pumpFor(0.5);
    EXPECT_EQ(count("MSG_C2MS_OPEN_QIYU_LIST"), lists);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].isNone()) << "no payload";
    EXPECT_TRUE(app::battleShowManager().isShow());
    backToMainPage();

    // Entry 3 with an arena challenge waiting behind the encounter: the challenge is dropped, the
    // arena asked for.
    auto* zhanyi = app::MainPageSystemInstance()->uiLayer()->selecteZhanyi.get();
    engine::Node* entry3 = zhanyi->entryLayer(3)->findByName("Button_1");
    auto tapEntry3 = [&] {
        engine::injectTouch(engine::worldCenterOf(*entry3));
        pumpFor(1.0 / 30);
    };
    scheduler.addRequestData(arenaChallenge());
    // Checked first, since the next line reads through it. It also proves that the challenge is
    // waiting behind the encounter and has not started.
    ASSERT_TRUE(scheduler.NextExecuteData);
    ASSERT_EQ(scheduler.NextExecuteData->battletype, app::model_battle::CONST_BATTLE_TYPE_JJC) << "waiting";
    std::vector<std::string> nextInfo;
    // The event's payload is a list, and its entry 1 is the text of the notice; an empty text
    // takes the notice off the screen.
    const auto infoListener =
        app::createGlobalEventListener("battlefieldui", "updata_next_info", [&](engine::EventCustom& e) {
            nextInfo.push_back(app::usedata(e).get(1).asText());
        });
    shown.clear();
    tapEntry3();
    EXPECT_FALSE(scheduler.NextExecuteData) << "the waiting challenge dropped";
    EXPECT_EQ(nextInfo, std::vector<std::string>{""}) << "and its notice cleared";
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(pumpUntil([&] { return count("MSG_C2MS_PVP_GET_INFO") == 1; }));
    ASSERT_TRUE(pumpUntil([] { return app::arenaSystemInstance()->display; }));
    // The entry's lock is still held while the arena screen opens, and the touch on its exit
    // button would be swallowed before that ends.
    ASSERT_TRUE(pumpUntil([] { return app::GLOBAL_TOUCH_CONTROL().foreverControlCount == 0; }));
    ASSERT_NO_FATAL_FAILURE(closeArena());

    // A challenge that runs once the encounter is over: entry 3 shows that battle instead.
    scheduler.addRequestData(arenaChallenge());
    // The challenge starts only after the encounter has been fought to its end, hence the longer
    // limit of 180 for this wait.
    ASSERT_TRUE(pumpUntil(
        [] { return app::Data_Battle().checkCurrentBattlefieldType(app::model_battle::CONST_BATTLE_TYPE_JJC); }, 180));
    // The fight's result asked for the targets again, and with no arena screen open their list
    // builds one (the challenge came from this test, not from a screen): it is closed.
    ASSERT_TRUE(pumpUntil([] { return app::arenaSystemInstance()->arena() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(closeArena());
    backToMainPage();
    shown.clear();
    tapEntry3();
    pumpFor(0.5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].isNone()) << "no payload";
    EXPECT_TRUE(app::battleShowManager().isShow());
    // Still the one request from before: showing the battle must neither ask for the arena nor
    // take the entry's lock, which no reply would give back.
    EXPECT_EQ(count("MSG_C2MS_PVP_GET_INFO"), 1u) << "no request";
    EXPECT_FALSE(app::arenaEntryLockHeld());
    EXPECT_EQ(app::GLOBAL_TOUCH_CONTROL().foreverControlCount, 0);
    backToMainPage();

    // The encounter is over: the adventure button asks for the list again.
    ASSERT_TRUE(press("btn_zhuXian"));
    // The encounter ended before the arena battle could start, so the button no longer has a
    // battle to show and falls back to its request.
    EXPECT_TRUE(pumpUntil([&] { return count("MSG_C2MS_OPEN_QIYU_LIST") == lists + 1; }));
    // Its reply opens the encounter screen over the page: closed again.
    ASSERT_TRUE(pumpUntil([] { return app::qiyuSystemOfRegistry()->openScreen() != nullptr; }));
    closeActivityAndMissions();
    // The arena battle over, entry 3 asks for the arena again, once the player has closed the
    // popup of the fight's rewards that covers the screen.
    ASSERT_TRUE(pumpUntil(
        [] { return !app::Data_Battle().checkCurrentBattlefieldType(app::model_battle::CONST_BATTLE_TYPE_JJC); }, 60));
    backToMainPage();
    auto* layers =
        dynamic_cast<app::component_layerManager*>(app::findComponent(current<app::GameWorldScene>(), "layerManager"));
    ASSERT_NE(layers, nullptr);
    // The rewards window is searched for by type in the notice layer. It lies over the campaign
    // entry, so a tap before it is closed would not reach the entry.
    engine::Node* rewards = nullptr;
    for (const engine::NodePtr& c : layers->getLayer(app::LAYER_ID_NOTICE)->getChildren())
        if (dynamic_cast<app::goods_get*>(c.get()))
            rewards = c.get();
    ASSERT_NE(rewards, nullptr) << "the arena fight's rewards";
    engine::Node* close = rewards->findByName("button_exit");
    ASSERT_NE(close, nullptr);
    engine::injectTouch(engine::worldCenterOf(*close));
    pumpFor(0.5);
    tapEntry3();
    EXPECT_TRUE(pumpUntil([&] { return count("MSG_C2MS_PVP_GET_INFO") == 2; }));
    // Both listeners write into local vectors of this test, so they have to be off the bus before
    // those vectors go out of scope.
    app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(showListener);
    app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(infoListener);
}
