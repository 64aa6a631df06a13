// The friends screen over real sockets on the manual clock, with two accounts: A (刘备) opens the
// screen through the chain and asks B (曹操) by name; B sees A among the applications (the tip
// hy_sq off with the tab), accepts, and on A's dialog sends a mail (in A's mailbox at the server),
// looks at A's team, spars with A (the screens hidden, "B VS A", back on "unhide"), buys ten more
// places and deletes A. A logout with the screen open, then the screen again.
#include "ActivityRoadFixture.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/config/ErrorDescribe.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/net/FriendMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "app/views/gameWorld/friends2/friends_dialog.h"
#include "app/views/gameWorld/friends2/team/teamUI.h"
#include "engine/ui/TextField.h"
#include "server/FriendRoutes.h"
#include "server/MailRoutes.h"
#include "tests/server/ModeServerFixture.h"

namespace {

using namespace activitytest;

constexpr const char* kGuidA = "{C0000000-0000-4000-8000-0000000000AA}";
constexpr const char* kGuidB = "{C0000000-0000-4000-8000-0000000000BB}";

class FriendsRoad : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        mail = std::make_unique<devserver::MailRoutes>(server, *loginGame);
        friendRoutes = std::make_unique<devserver::FriendRoutes>(server, *loginGame, *modes, *social, *mail);
        testsupport::recordPrompts();
    }
    void TearDown() override {
        server.stop();
        friendRoutes.reset();
        mail.reset();
        ActivityRoad::TearDown();
    }
    std::string userB() {
        int result = 0;
        return loginGame->accounts().checkPassword("caocao", "pw-Secret-2", result).value_or("");
    }
    // B's account and role, made before A asks for it by name.
    void makeB() {
        ASSERT_EQ(loginGame->accounts().registerAccount("caocao", "pw-Secret-2"), engine::eLET_LoginNoError);
        devserver::Role r = role();
        r.name = "曹操";
        r.guid = kGuidB;
        r.numId = 7008;
        r.yuanBao = 500;
        r.friendsCaps = 20;
        ASSERT_TRUE(loginGame->accounts().setRole(userB(), r));
    }
    bool enterAsB() {
        app::model_Login& login = app::Data_Login();
        login.account = "caocao";
        login.password = "pw-Secret-2";
        return reenter();
    }
    static app::UI_Friends* screen() {
        app::friendsSystem* s = app::friendsSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    // The friends button, the chain of three lists, the screen and the end of the touch lock.
    app::UI_Friends* openFriends() { return open("btn_haoyou", &FriendsRoad::screen); }
    static engine::Node* rowOf(app::UI_Friends* s, const std::string& name) {
        for (int p = 1; p <= s->pageCount(); ++p)
            if (app::friends_page* page = s->page(p))
                for (size_t i = 0; i < app::kFriendsPerPage; ++i)
                    if (app::friends_item* row = page->row(i); row && row->record() && row->record()->Name == name)
                        return row->node();
        return nullptr;
    }
    size_t received(const char* name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    std::vector<devserver::Field> lastRequest(const char* name) const {
        std::vector<devserver::Field> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name)
                out = e.fields;
        return out;
    }
    bool toastShown(const std::string& text) {
        return runUntil([&] {
            for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
                if (p.text == text)
                    return true;
            return false;
        });
    }
    void advanceUntil(const std::function<bool()>& done, double seconds) {
        const double end = director()->getTime() + seconds;
        while (!done() && director()->getTime() < end)
            director()->advance(kFrame);
    }

    // A text of that value somewhere on the notice layer.
    static bool textOnNotice(const std::string& value) {
        std::function<bool(engine::Node*)> find = [&](engine::Node* n) {
            if (auto* t = dynamic_cast<engine::ui::Text*>(n); t && t->getString() == value)
                return true;
            for (auto& c : n->getChildren())
                if (find(c.get()))
                    return true;
            return false;
        };
        return find(layer(app::LAYER_ID_NOTICE));
    }

    std::unique_ptr<devserver::MailRoutes> mail;
    std::unique_ptr<devserver::FriendRoutes> friendRoutes;
};

} // namespace

TEST_F(FriendsRoad, TwoAccountsAskAcceptMailLookSparExpandAndDelete) {
    ASSERT_NO_FATAL_FAILURE(makeB());
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) { r.friendsCaps = 20; }));
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("model_friendsManager", "refreshfriends");
    listen("model_friendsManager", "unhide");
    listen("netMsg", "friendfight_result");

    // A: the chain, the screen on tab 1 with its page counter and friend counter.
    app::UI_Friends* a = openFriends();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(received("MSG_C2MS_FRIEND_MAKE"), 1u);
    EXPECT_EQ(received("MSG_C2MS_GET_APPLICANT_DATA"), 1u);
    EXPECT_EQ(a->mode(), 1);
    EXPECT_EQ(text(a->part("guide"), "Text_1"), "当前页:1/1");
    EXPECT_EQ(text(a->getResourceNode(), "page_0"),
              std::to_string(app::MAIN_PLAYER().friendsManager.getCount()) + "/20");
    auto* field = dynamic_cast<engine::ui::TextField*>(a->part("TextField_1"));
    ASSERT_NE(field, nullptr);
    field->setString("曹操");
    tap(a->part("button_invite"));
    ASSERT_TRUE(toastShown("已飞鸽传书，等待对方回复"));
    EXPECT_EQ(field->getString(), "曹操") << "the field keeps its text";
    ASSERT_TRUE(logout());
    // A stays online on a connection of its own while B plays.
    auto aOnline = std::make_unique<servertest::Peer>(server.msPort(), "a-online");
    aOnline->send(app::MSG_C2MS_LOGIN_ValidateInfo,
                  app::msgwire::C2MS_LoginValidateInfo{user(), loginGame->accounts().issueToken(user()),
                                                       loginGame->acceptedVersion()});
    ASSERT_TRUE(aOnline->wait(app::MSG_MS2C_ROLE_DATA_LOGIN));

    // B: tab 3 shows A; the tip and both dots go.
    ASSERT_TRUE(enterAsB());
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("hy_sq"), 1);
    app::UI_Friends* b = openFriends();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->part("tab_3")->getChildByName("tip"), nullptr);
    tap(b->part("tab_3"));
    EXPECT_EQ(b->mode(), 3);
    EXPECT_EQ(b->highlighted(), 3);
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("hy_sq"), 0);
    EXPECT_EQ(b->part("tab_3")->getChildByName("tip"), nullptr);
    engine::Node* applicant = rowOf(b, "刘备");
    ASSERT_NE(applicant, nullptr);
    EXPECT_TRUE(shown(applicant, "button_agree"));
    EXPECT_FALSE(shown(applicant, "button_ck"));
    tap(applicant->findByName("button_agree"));
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().friendsManager.checkFriendsByGUID(kGuidA); }));
    EXPECT_EQ(b->mode(), 3) << "the applications again";
    EXPECT_EQ(rowOf(b, "刘备"), nullptr);

    // A's dialog from tab 1.
    tap(b->part("tab_1"));
    engine::Node* row = rowOf(b, "刘备");
    ASSERT_NE(row, nullptr);
    tap(row->findByName("button_ck"));
    advance(0.5);
    app::GameDialog* dialog = onNotice("friends_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog->getResourceNode(), "name"), "刘备");
    EXPECT_TRUE(shown(dialog->getResourceNode(), "button_qie")) << "A is online";

    // Mail: in A's mailbox at the server; "发送成功".
    tap(dialog->layoutNode("button_mail"));
    advance(0.5);
    app::GameDialog* letter = onNotice("friends_send_mail");
    ASSERT_NE(letter, nullptr);
    dynamic_cast<engine::ui::TextField*>(letter->layoutNode("TextField_2"))->setString("明日会猎于吴");
    tap(letter->layoutNode("button_mail"));
    ASSERT_TRUE(toastShown("发送成功"));
    const std::vector<devserver::Field> sent = lastRequest("MSG_C2MS_MAIL_SEND");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].text, kGuidA);
    EXPECT_EQ(sent[1].integer, 1);
    bool inBox = false;
    for (const app::msgwire::MailRecord& m : mail->mailboxOf(user()))
        inBox = inBox || (m.content == "明日会猎于吴" && m.sendGuid == kGuidB && m.sendName == "曹操");
    EXPECT_TRUE(inBox);

    // Team: the read-only view with A's name and power.
    advance(0.6); // the mail dialog's pop-back
    EXPECT_EQ(onNotice("friends_send_mail"), nullptr);
    tap(dialog->layoutNode("button_info"));
    auto teamView = [this]() -> app::teamUI* {
        for (auto& c : layer(app::LAYER_ID_NOTICE)->getChildren())
            if (auto* t = dynamic_cast<app::teamUI*>(c.get()))
                return t;
        return nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return teamView() != nullptr; }));
    app::teamUI* view = teamView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->record().Name, "刘备");
    EXPECT_EQ(view->record().strength, app::MAIN_PLAYER().friendsManager.friendsPool.at(kGuidA).strength);
    view->removeFromParent();

    // Spar: both hidden before any reply; the duel asked with A's GUID; its battle titled "B VS A"
    // with a result countdown of 3; back on unhide.
    app::BattleRecordPtr sparred;
    const engine::ListenerId sparWatch =
        app::createGlobalEventListener("netMsg", "friendfight_result", [&sparred](engine::EventCustom& e) {
            if (const auto* p = e.get<app::BattleRecordEvent>())
                sparred = p->record;
        });
    tap(dialog->layoutNode("button_qie"));
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_FRIEND_COMBAT") == 1; }));
    const std::vector<devserver::Field> duel = lastRequest("MSG_C2MS_FRIEND_COMBAT");
    ASSERT_EQ(duel.size(), 2u);
    EXPECT_EQ(duel[0].text, kGuidA);
    advanceUntil([&] { return !heard.empty() && heard.back().name == "netMsg_friendfight_result"; }, 20);
    auto fight = std::find_if(heard.begin(), heard.end(),
                              [](const logintest::Heard& h) { return h.name == "netMsg_friendfight_result"; });
    ASSERT_NE(fight, heard.end());
    app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(sparWatch);
    ASSERT_NE(sparred, nullptr);
    EXPECT_EQ(sparred->describe, "曹操 VS 刘备");
    EXPECT_EQ(sparred->ResultData.countdown, 3);
    advanceUntil(
        [&] {
            return std::any_of(heard.begin(), heard.end(),
                               [](const logintest::Heard& h) { return h.name == "model_friendsManager_unhide"; });
        },
        240);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(dialog->isVisible());

    // Expand: the prompt, confirmed; ten more places.
    testsupport::clearShownPrompts();
    // A spar on a friend the server no longer has: refused, the screens back all the same.
    const std::vector<devserver::SeededFriend> kept = modes->listsOf(userB()).friends;
    loginGame->accounts().updateRole(userB(), [](devserver::Role& r) {
        std::erase_if(r.modes.friends, [](const devserver::SeededFriend& f) { return f.guid == kGuidA; });
    });
    advance(11); // the battlefield's watchdog after the last duel
    heard.clear();
    // The idle battle that came back after the duel loads its resources under the touch lock: a
    // finger waits for it as the player would.
    ASSERT_TRUE(runUntil([] { return !app::GLOBAL_TOUCH_CONTROL().isControl(); }));
    server.holdReplies(app::MSG_MS2C_FRIEND_COMBAT_RE); // the refusal comes after the look below
    tap(dialog->layoutNode("button_qie"));
    EXPECT_FALSE(b->isVisible());
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_FRIEND_COMBAT") == 2; }));
    server.releaseReplies(app::MSG_MS2C_FRIEND_COMBAT_RE);
    ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "model_friendsManager_unhide");
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    loginGame->accounts().updateRole(userB(), [&](devserver::Role& r) { r.modes.friends = kept; });

    tap(dialog->layoutNode("button_exit"));
    advance(0.6);
    ASSERT_EQ(onNotice("friends_dialog"), nullptr);
    tap(b->part("button_invite_0"));
    advance(0.5);
    EXPECT_TRUE(textOnNotice("确定花费100元宝扩充10个好友上限?"));
    EXPECT_TRUE(textOnNotice("扩充"));
    ASSERT_TRUE(engine::tapNodeByName("ok"));
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().getBaseAttr().FriendsCaps == 30; }));
    EXPECT_TRUE(toastShown(app::getErrorDescribe(app::eBGS_Success)));
    advance(0.2);
    EXPECT_EQ(text(b->getResourceNode(), "page_0"),
              std::to_string(app::MAIN_PLAYER().friendsManager.getCount()) + "/30");

    // Delete: "refreshfriends", then the toast; A is gone on both sides.
    heard.clear();
    tap(rowOf(b, "刘备")->findByName("button_ck"));
    advance(0.5);
    dialog = onNotice("friends_dialog");
    ASSERT_NE(dialog, nullptr);
    tap(dialog->layoutNode("button_del"));
    ASSERT_TRUE(toastShown("删除好友成功~"));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().name, "model_friendsManager_refreshfriends");
    EXPECT_FALSE(app::MAIN_PLAYER().friendsManager.checkFriendsByGUID(kGuidA));
    EXPECT_EQ(rowOf(b, "刘备"), nullptr);
    for (const devserver::SeededFriend& f : modes->listsOf(user()).friends)
        EXPECT_NE(f.guid, kGuidB);

    // A logout with the screen open; after the next login the button opens it again.
    ASSERT_TRUE(logout());
    ASSERT_TRUE(enterAsB());
    EXPECT_NE(openFriends(), nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}
