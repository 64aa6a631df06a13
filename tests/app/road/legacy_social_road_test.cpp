// The older friends, mail and mission screens over real sockets on the manual clock. Nothing in
// the game opens them: once the main page's button brought the state (and its live screen, closed
// again), each opens through its door, a system of the test's own. Friends: the applicants' tab,
// the invitation dialog's refusal ({guid, 0}, the row gone), accept-all (three {guid, 1} in pool
// order, each reply a redraw), the recommended tab without the friends, a friend's row opening the
// live friend dialog, the name field's request and its toast. Mail: an unread entry's dialog (the
// open request, the mark gone), its take (the dialog redrawn without the attachment, opened
// again), delete-read with the read attachment-free GUIDs, take-all. Missions: completed first, a
// claim taking the mission out and sorting its follow-up in, an incomplete claim refused with
// nothing changed. Each crosses a logout with the screen open, then opens again.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"

#include "app/config/ErrorDescribe.h"
#include "app/net/FriendMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/friends/friendsSystem.h"
#include "app/views/gameWorld/friends/friends_dialogs.h"
#include "app/views/gameWorld/friends2/UI_Friends.h"
#include "app/views/gameWorld/friends2/friendsSystem.h"
#include "app/views/gameWorld/friends2/friends_dialog.h"
#include "app/views/gameWorld/mail/mailSystem.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/mail2/mailSystem.h"
#include "app/views/gameWorld/mission/missionSystem.h"
#include "app/views/gameWorld/mission2/UI_Mission.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "server/FriendRoutes.h"
#include "server/MailRoutes.h"

namespace {

using namespace activitytest;
namespace legacy = app::legacy;

devserver::SeededFriend robot(const char* guid, const char* name, int64_t online) {
    devserver::SeededFriend f;
    f.guid = guid;
    f.name = name;
    f.level = 20;
    f.power = 3000;
    f.captain = 100002;
    f.online = online;
    f.seed = 7;
    return f;
}

constexpr const char* kFriendOn = "{46524E44-0000-4000-8000-000000000001}";
constexpr const char* kFriendOff = "{46524E44-0000-4000-8000-000000000002}";
constexpr const char* kStranger = "{46524E44-0000-4000-8000-0000000000CC}";
const char* const kApplicants[] = {"{41505059-0000-4000-8000-000000000001}", "{41505059-0000-4000-8000-000000000002}",
                                   "{41505059-0000-4000-8000-000000000003}", "{41505059-0000-4000-8000-000000000004}"};

class LegacySocialRoad : public ActivityRoad {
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
    // The role with its lists seeded, then changed, before the login.
    bool enterWith(const std::function<void(devserver::Role&)>& change) {
        useOwnAccount();
        if (!loginGame->accounts().setRole(user(), role()))
            return false;
        social->stateOf(user());
        modes->listsOf(user());
        loginGame->accounts().updateRole(user(), change);
        return reenter();
    }
    // The requests of that name the server received, each as its fields' values in order.
    std::vector<std::vector<std::string>> requests(const char* name) const {
        std::vector<std::vector<std::string>> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name) {
                std::vector<std::string> fields;
                for (const devserver::Field& f : e.fields)
                    fields.push_back(f.tag == engine::wire::Tag::String ? f.text : std::to_string(f.integer));
                out.push_back(fields);
            }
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
    // The main page's button and the live screen it brings, closed again.
    template <typename Live> void throughLive(const char* button, Live* (*live)()) {
        ASSERT_TRUE(engine::tapNodeByName(button)) << button;
        ASSERT_TRUE(runUntil([&] { return live() != nullptr; })) << button;
        advance(1.0);
        tap(live()->part("button_exit"));
        advance(0.6);
        ASSERT_EQ(live(), nullptr);
    }
    static app::UI_Friends* liveFriends() {
        app::friendsSystem* s = app::friendsSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Mail* liveMail() {
        app::mailSystem* s = app::mailSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Mission* liveMissions() {
        app::missionSystem* s = app::missionSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static void tapTab(const legacy::navigation_node* bar, int index) {
        ASSERT_NE(bar, nullptr);
        tap(bar->tab(index));
        engine::Director::getInstance()->advance(kFrame);
    }
    static std::vector<std::string> guidsOf(const legacy::friends_scrollview* list) {
        std::vector<std::string> out;
        for (const app::friends& f : list->entries())
            out.push_back(f.guid);
        return out;
    }
    static std::vector<int64_t> ids(const std::vector<app::reward>& list) {
        std::vector<int64_t> out;
        for (const app::reward& r : list)
            out.push_back(r.rewardID);
        return out;
    }
    static app::GameDialog* dialogOnNotice(std::string_view name) {
        app::GameDialog* found = nullptr;
        for (auto& c : layer(app::LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == name && !dynamic_cast<app::GameDialog*>(c.get())->isClosing())
                found = dynamic_cast<app::GameDialog*>(c.get());
        return found;
    }
    bool logoutAndBack() { return logout() && reenter(); }
    static engine::Color3B colourOf(engine::Node* root, std::string_view name) {
        auto* t = root->findByNameAs<engine::ui::Text>(name);
        if (!t)
            return {};
        const engine::Color4B c = t->getTextColor();
        return {c.r, c.g, c.b};
    }
    static size_t countOf(const std::vector<int64_t>& list, int64_t id) {
        return size_t(std::count(list.begin(), list.end(), id));
    }

    std::unique_ptr<devserver::MailRoutes> mail;
    std::unique_ptr<devserver::FriendRoutes> friendRoutes;
};

} // namespace

// From a fresh login, the live friends screen opened for the lists and closed (its sheet gone): a
// friend's row of the older screen opens the friend dialog with its pictures drawn (it loads no
// sheet of its own) and nothing logged.
TEST_F(LegacySocialRoad, AnOlderFriendsRowOpensTheFriendDialogDrawnFromAFreshLogin) {
    ASSERT_TRUE(enterWith([](devserver::Role& r) {
        r.friendsCaps = 20;
        r.modes.friends = {robot(kFriendOn, "关云长", 1)};
    }));
    ASSERT_NO_FATAL_FAILURE(throughLive("btn_haoyou", &LegacySocialRoad::liveFriends));
    ASSERT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(app::kFriendsRes));
    auto door = std::make_unique<legacy::friendsSystem>();
    door->open();
    advance(0.5);
    legacy::UI_Friends* screen = door->openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(guidsOf(screen->list()), std::vector<std::string>{kFriendOn});
    const picturetest::DrawnStep step =
        picturetest::drawStep([&] { tap(screen->list()->row(0)->getResourceNode()->getChildByName("bg")); }, 0.5);
    auto* dialog = dynamic_cast<app::friends_dialog*>(dialogOnNotice("friends_dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(picturetest::ownShare(step.frame, dialog->layoutNode("image_background")), 0.3);
    EXPECT_TRUE(step.warnings.empty()) << step.warnings.front();
}

TEST_F(LegacySocialRoad, FriendsInvitationsAcceptAllRecommendedAndTheNameField) {
    ASSERT_TRUE(enterWith([](devserver::Role& r) {
        r.friendsCaps = 20;
        r.modes.friends = {robot(kFriendOn, "关云长", 1), robot(kFriendOff, "张翼德", 0)};
        r.social.applicants.clear();
        const char* names[] = {"马孟起", "黄汉升", "赵子龙", "魏文长"};
        for (size_t i = 0; i < 4; ++i)
            r.social.applicants.push_back(robot(kApplicants[i], names[i], 1));
    }));
    engine::LogCapture log(engine::LogLevel::Warn);
    ASSERT_NO_FATAL_FAILURE(throughLive("btn_haoyou", &LegacySocialRoad::liveFriends));
    ASSERT_EQ(app::MAIN_PLAYER().friendsManager.verifyPool.size(), 4u);

    auto door = std::make_unique<legacy::friendsSystem>();
    door->open();
    advance(0.5);
    legacy::UI_Friends* screen = door->openScreen();
    ASSERT_NE(screen, nullptr);
    legacy::friends_scrollview* list = screen->list();
    EXPECT_EQ(list->mode(), 1);
    EXPECT_EQ(guidsOf(list), (std::vector<std::string>{kFriendOn, kFriendOff}));
    EXPECT_FALSE(list->ctrlNode()->isVisible());
    // The offline friend keeps the record's defaults; the online one shows the server's values.
    engine::Node* off = list->row(1)->getResourceNode();
    EXPECT_EQ(text(off, "name"), "张翼德");
    EXPECT_EQ(text(off, "dengji"), "Lv: 10");
    EXPECT_EQ(text(off, "zhanli"), "战力:1000");
    EXPECT_EQ(text(off, "juntuan"), "军团:");
    EXPECT_EQ(text(off, "stat"), "脱机");
    EXPECT_EQ(colourOf(off, "stat"), legacy::kFriendsOffline);
    engine::Node* on = list->row(0)->getResourceNode();
    EXPECT_EQ(text(on, "dengji"), "Lv: 20");
    EXPECT_EQ(text(on, "stat"), "在线");
    EXPECT_EQ(colourOf(on, "stat"), legacy::kFriendsOnline);
    EXPECT_EQ(colourOf(on, "name"), legacy::kFriendsNameColour);

    // The invitations: four rows, the control strip; the first row's dialog refuses.
    tapTab(screen->navigation(), 2);
    ASSERT_EQ(list->mode(), 2);
    EXPECT_EQ(list->rowCount(), 4u);
    EXPECT_TRUE(list->ctrlNode()->isVisible());
    tap(list->row(0)->getResourceNode()->getChildByName("bg"));
    advance(0.5);
    app::GameDialog* invite = dialogOnNotice("friends_invite_dialog");
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(text(invite->getResourceNode(), "name"), "马孟起");
    tap(invite->layoutNode("button_refuse"));
    ASSERT_TRUE(runUntil([&] { return list->rowCount() == 3; }));
    EXPECT_EQ(requests("MSG_C2MS_FRIEND_AGREE"), (std::vector<std::vector<std::string>>{{kApplicants[0], "0"}}));
    advance(0.5);
    EXPECT_EQ(dialogOnNotice("friends_invite_dialog"), nullptr) << "closed by its button";

    // Accept-all: one request per applicant in pool order; every reply redraws.
    const int redraws = list->redraws();
    tap(list->ctrlNode()->getChildByName("button_allow"));
    ASSERT_TRUE(runUntil([&] { return list->rowCount() == 0 && list->redraws() == redraws + 3; }));
    EXPECT_EQ(requests("MSG_C2MS_FRIEND_AGREE"),
              (std::vector<std::vector<std::string>>{
                  {kApplicants[0], "0"}, {kApplicants[1], "1"}, {kApplicants[2], "1"}, {kApplicants[3], "1"}}));
    EXPECT_EQ(app::MAIN_PLAYER().friendsManager.friendsPool.size(), 5u);

    // The recommended tab: the assist players less the friends and the recommended; a stranger
    // the server pushes joins it, and a tap on its row opens nothing.
    ASSERT_GE(app::MAIN_PLAYER().helperManager.getHelperCount(), 4);
    app::msgwire::AssistEntry stranger{kStranger, "陌路人", 15, 900, 100002, 1, 100, 10};
    for (uint64_t c : loginGame->sessionsOf(user()))
        server.pushTo(c, app::msgwire::encode(app::MSG_MS2C_ASSIST_UPDATE, stranger));
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().helperManager.RecordHelperPool.count(kStranger) != 0; }));
    ASSERT_NE(app::MAIN_PLAYER().helperManager.RecordHelperPool.count(kFriendOn), 0u) << "a friend assists too";
    tapTab(screen->navigation(), 3);
    ASSERT_EQ(list->mode(), 3);
    EXPECT_EQ(guidsOf(list), (std::vector<std::string>{kStranger}));
    EXPECT_FALSE(list->ctrlNode()->isVisible());
    const size_t onNotice = layer(app::LAYER_ID_NOTICE)->getChildrenCount();
    tap(list->row(0)->getResourceNode()->getChildByName("bg"));
    tap(list->row(0)->getResourceNode()->getChildByName("button_invite"));
    advance(0.5);
    EXPECT_EQ(layer(app::LAYER_ID_NOTICE)->getChildrenCount(), onNotice);
    EXPECT_TRUE(requests("MSG_C2MS_FRIEND_APPLY_NAME").empty());

    // A friend's row opens the live friend dialog for that friend.
    tapTab(screen->navigation(), 1);
    tap(list->row(0)->getResourceNode()->getChildByName("bg"));
    advance(0.5);
    auto* live = dynamic_cast<app::friends_dialog*>(dialogOnNotice("friends_dialog"));
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->record().guid, list->entries()[0].guid);
    tap(live->layoutNode("button_exit"));
    advance(0.5);

    // The name field on the invitations tab.
    tapTab(screen->navigation(), 2);
    auto* field = dynamic_cast<engine::ui::TextField*>(list->ctrlNode()->getChildByName("TextField_1"));
    ASSERT_NE(field, nullptr);
    field->setString("张子布");
    tap(list->ctrlNode()->getChildByName("button_invite"));
    EXPECT_TRUE(toastShown("已飞鸽传书，等待对方回复"));
    EXPECT_EQ(requests("MSG_C2MS_FRIEND_APPLY_NAME"), (std::vector<std::vector<std::string>>{{"张子布"}}));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    // A logout with the screen open; the door opens a new one after the next login.
    ASSERT_TRUE(logoutAndBack());
    EXPECT_EQ(door->openScreen(), nullptr);
    door->open();
    advance(0.5);
    ASSERT_NE(door->openScreen(), nullptr);
    EXPECT_EQ(door->openScreen()->list()->mode(), 1);
    tap(door->openScreen()->part("button_exit"));
    advance(0.6);
    EXPECT_EQ(door->openScreen(), nullptr);
}

TEST_F(LegacySocialRoad, MailDialogTakeDeleteReadAndTakeAll) {
    ASSERT_TRUE(enterWith([](devserver::Role&) {}));
    engine::LogCapture log(engine::LogLevel::Warn);
    ASSERT_NO_FATAL_FAILURE(throughLive("btn_youjian", &LegacySocialRoad::liveMail));
    app::model_mailManager& box = app::MAIN_PLAYER().mailManager;
    ASSERT_EQ(box.data.size(), 4u);
    std::vector<std::string> guids;
    for (const auto& [guid, m] : box.data)
        guids.push_back(guid);
    // The store's order: the welcome (two tokens), the letter, the notice, the gift (three stones).
    const std::string welcome = guids[0], letter = guids[1], notice = guids[2], gift = guids[3];
    ASSERT_EQ(box.find(letter)->Type, 2);
    // The live screen read none of them but the ones it showed; all start unread here.
    for (auto& [guid, m] : box.data)
        m.Read_Time = 0;

    auto door = std::make_unique<legacy::mailSystem>();
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "youjian_touched");
    advance(0.5);
    legacy::UI_Mail* screen = door->openScreen();
    ASSERT_NE(screen, nullptr);
    legacy::mail_scrollview* list = screen->list();
    EXPECT_EQ(list->shown(), guids);
    tapTab(screen->navigation(), 2);
    EXPECT_EQ(list->shown(), (std::vector<std::string>{letter}));
    tapTab(screen->navigation(), 3);
    EXPECT_EQ(list->shown(), (std::vector<std::string>{welcome, notice, gift}));
    tapTab(screen->navigation(), 1);
    ASSERT_EQ(list->rowCount(), 4u);

    // The welcome's entry: the dialog with its attachment, the open request, the mark gone.
    engine::Node* entry = list->row(0)->getResourceNode();
    EXPECT_TRUE(entry->findByName("unread")->isVisible());
    tap(entry->getChildByName("main_node"));
    advance(0.5);
    auto* dialog = dynamic_cast<legacy::mail_dialog*>(dialogOnNotice("mail_dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(text(dialog->getResourceNode(), "title"), "系统");
    EXPECT_TRUE(dialog->layoutNode("get_node")->isVisible());
    EXPECT_EQ(text(dialog->layoutNode("get_node"), "count"), "x2");
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_MAIL_OPEN").size() == 1; }));
    EXPECT_EQ(requests("MSG_C2MS_MAIL_OPEN").back(), (std::vector<std::string>{welcome}));
    EXPECT_GT(box.find(welcome)->Read_Time, 0);
    EXPECT_FALSE(list->row(0)->getResourceNode()->findByName("unread")->isVisible());

    // Take: the dialog stays, redrawn without the attachment, and opens the mail again.
    tap(dialog->layoutNode("button_get"));
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_MAIL_OPEN").size() == 2; }));
    EXPECT_EQ(requests("MSG_C2MS_MAIL_TAKE_ATTACHMENT"), (std::vector<std::vector<std::string>>{{welcome}}));
    EXPECT_EQ(dialogOnNotice("mail_dialog"), dialog);
    EXPECT_FALSE(dialog->layoutNode("get_node")->isVisible());
    EXPECT_FALSE(dialog->layoutNode("button_get")->isVisible());
    EXPECT_EQ(box.find(welcome)->adjunctNum, 0);
    closeGains();
    tap(dialog->layoutNode("button_exit"));
    advance(0.5);

    // The letter read through its dialog; delete-read sends the read, attachment-free ones.
    tap(list->row(1)->getResourceNode()->getChildByName("main_node"));
    advance(0.5);
    ASSERT_NE(dialogOnNotice("mail_dialog"), nullptr);
    tap(dialogOnNotice("mail_dialog")->layoutNode("button_exit"));
    advance(0.5);
    tap(screen->getResourceNode()->findByName("button_clean"));
    ASSERT_TRUE(runUntil([&] { return box.data.size() == 2; }));
    EXPECT_EQ(requests("MSG_C2MS_MAIL_DEL"), (std::vector<std::vector<std::string>>{{"2", welcome, letter}}));
    EXPECT_EQ(list->shown(), (std::vector<std::string>{notice, gift}));

    // Take-all: the gift's attachment alone; delete-read with none read sends the count 0.
    tap(screen->getResourceNode()->findByName("button_get"));
    ASSERT_TRUE(runUntil([&] { return box.find(gift) && box.find(gift)->adjunctNum == 0; }));
    EXPECT_EQ(requests("MSG_C2MS_MAIL_TAKE_ATTACHMENT").back(), (std::vector<std::string>{gift}));
    closeGains();
    box.find(gift)->Read_Time = 0; // taken, but marked unread here: left out below
    tap(screen->getResourceNode()->findByName("button_clean"));
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_MAIL_DEL").size() == 2; }));
    EXPECT_EQ(requests("MSG_C2MS_MAIL_DEL").back(), (std::vector<std::string>{"0"}));

    // The dialog's delete: {1, guid}, closed at once.
    tap(list->row(0)->getResourceNode()->getChildByName("main_node"));
    advance(0.5);
    ASSERT_NE(dialogOnNotice("mail_dialog"), nullptr);
    tap(dialogOnNotice("mail_dialog")->layoutNode("button_del"));
    EXPECT_EQ(dialogOnNotice("mail_dialog"), nullptr) << "closing at once";
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_MAIL_DEL").size() == 3; }));
    EXPECT_EQ(requests("MSG_C2MS_MAIL_DEL").back(), (std::vector<std::string>{"1", notice}));
    ASSERT_TRUE(runUntil([&] { return box.data.size() == 1; }));
    advance(0.5);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    ASSERT_TRUE(logoutAndBack());
    EXPECT_EQ(door->openScreen(), nullptr);
    door->open();
    advance(0.5);
    ASSERT_NE(door->openScreen(), nullptr);
    tap(door->openScreen()->part("button_exit"));
    advance(0.6);
    EXPECT_EQ(door->openScreen(), nullptr);
}

TEST_F(LegacySocialRoad, MissionsCompletedFirstAClaimAndARefusal) {
    // Three awakenings complete main missions 1 to 3, one arena win mission 4; 11 and 14 are not.
    ASSERT_TRUE(enterWith([](devserver::Role& r) {
        r.social.awakenings = 3;
        r.social.arenaWins = 1;
    }));
    engine::LogCapture log(engine::LogLevel::Warn);
    ASSERT_NO_FATAL_FAILURE(throughLive("btn_renwu", &LegacySocialRoad::liveMissions));
    app::model_missionManager& m = app::MAIN_PLAYER().missionManager;

    auto door = std::make_unique<legacy::missionSystem>();
    door->open();
    advance(0.5);
    legacy::UI_Mission* screen = door->openScreen();
    ASSERT_NE(screen, nullptr);
    legacy::mission_scrollview* list = screen->list();
    EXPECT_EQ(list->tab(), 1);
    EXPECT_EQ(list->poolSize(), 10u);
    const std::vector<int64_t> before = ids(m.missions);
    ASSERT_EQ(before.size(), 6u);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(m.missions[i].isComplete, i < 4) << "completed first: " << before[i];
    EXPECT_FALSE(list->entry(6)->getResourceNode()->isVisible());

    // Mission 4 claimed: out of the list, its follow-up 5 sorted in.
    const auto at = std::find(before.begin(), before.end(), 4) - before.begin();
    tap(list->entry(size_t(at))->getResourceNode()->getChildByName("main_layout"));
    ASSERT_TRUE(runUntil([&] { return m.claimsWaiting() == 0 && countOf(ids(m.missions), 5) == 1; }));
    EXPECT_EQ(requests("MSG_C2MS_COMPLETE_MISSION"), (std::vector<std::vector<std::string>>{{"4"}}));
    const std::vector<int64_t> after = ids(m.missions);
    EXPECT_EQ(countOf(after, 4), 0u);
    closeGains();
    EXPECT_EQ(text(list->entry(after.size() - 1)->getResourceNode(), "name"), m.missions.back().fixProperty.Caption);
    for (size_t i = 0; i + 1 < after.size(); ++i)
        EXPECT_GE(m.missions[i].isComplete, m.missions[i + 1].isComplete) << "completed still first";

    // An incomplete claim: the code's toast, nothing changed.
    testsupport::clearShownPrompts();
    const size_t last = after.size() - 1;
    ASSERT_FALSE(m.missions[last].isComplete);
    tap(list->entry(last)->getResourceNode()->getChildByName("main_layout"));
    ASSERT_TRUE(runUntil([] { return !testsupport::shownPrompts().empty(); }));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eMISSION_False));
    EXPECT_EQ(ids(m.missions), after);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    ASSERT_TRUE(logoutAndBack());
    EXPECT_EQ(door->openScreen(), nullptr);
    door->open();
    advance(0.5);
    ASSERT_NE(door->openScreen(), nullptr);
    tap(door->openScreen()->part("button_exit"));
    advance(0.6);
    EXPECT_EQ(door->openScreen(), nullptr);
}
