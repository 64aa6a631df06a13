// The mail, settings and trial screens over real sockets on the manual clock, with the development
// server's mailboxes. Mail: the mail button brings the screen on its "all" tab with the unread dot
// off at once; the seeded rows in order; a touched row marks the mail read at the server and hides
// its mark; a take brings the items-obtained popup and the row turns into a deletion at the end
// block with the mail icon; a deletion takes the row out; the reply opens the mail-to-player
// dialog for the sender; the tabs filter; a logout with the screen open, then the screen again.
// Settings: the switches (saved, kept over a restart), the notice board over the screen, an
// empty gift code at the server, and the logout to the login scene, after which a new login shows
// no settings screen. Trial: the first boss entry twice gives two requests and two dialogs.
#include "ActivityRoadFixture.h"
#include "PictureChecks.h"

#include "app/ProcessReset.h"
#include "app/models/Data_Login.h"
#include "app/public/itemsCfg.h"
#include "app/tools/AudioManager.h"
#include "app/views/gameWorld/friends2/friends_dialog.h"
#include "app/views/gameWorld/mail2/UI_Mail.h"
#include "app/views/gameWorld/mail2/mailSystem.h"
#include "app/views/gameWorld/setting/UI_Setting.h"
#include "app/views/gameWorld/setting/settingSystem.h"
#include "app/views/gameWorld/trial/UI_Trial.h"
#include "app/views/gameWorld/trial/trialSystem.h"
#include "app/views/prompt/UI_Prompt_Bar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/ListView.h"
#include "server/ArenaRoutes.h"
#include "server/ItemStore.h"
#include "server/MailRoutes.h"

namespace {

using namespace activitytest;

class MailSettingRoad : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        mailRoutes = std::make_unique<devserver::MailRoutes>(server, *loginGame);
        arena = std::make_unique<devserver::ArenaRoutes>(server, *loginGame, devserver::ArenaOptions{});
        audio = engine::AudioEngine::getInstance()->useSilentBackend();
    }
    void TearDown() override {
        server.stop();
        arena.reset();
        mailRoutes.reset();
        ActivityRoad::TearDown();
    }
    static app::UI_Mail* mailScreen() {
        app::mailSystem* s = app::mailSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Setting* settings() {
        app::settingSystem* s = app::settingSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static std::vector<std::string> rowGuids(app::UI_Mail* screen) {
        std::vector<std::string> out;
        for (size_t i = 0; i < screen->list()->rowCount(); ++i)
            out.push_back(screen->list()->row(i)->guid());
        return out;
    }
    // The seeded mails by their place in the seed: 1 two tokens, 2 the letter, 3 the notice, 4 three stones.
    std::string seeded(int n) {
        const auto box = mailRoutes->mailboxOf(user());
        return box.at(size_t(n - 1)).guid;
    }
    const devserver::Role role() { return loginGame->accounts().find(user())->role; }
    const app::msgwire::MailRecord* atServer(const std::string& guid) {
        static app::msgwire::MailRecord found;
        for (const auto& m : role().social.mails)
            if (m.guid == guid) {
                found = m;
                return &found;
            }
        return nullptr;
    }
    size_t requests(const char* name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    const devserver::TranscriptEntry* lastRequest(const char* name) const {
        static devserver::TranscriptEntry found;
        bool any = false;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name) {
                found = e;
                any = true;
            }
        return any ? &found : nullptr;
    }
    // Drags the list until the row stands inside it, then taps the row's part (the row itself: null).
    void tapRow(app::UI_Mail* screen, const std::string& guid, const char* part) {
        engine::ui::ListView* list = screen->list()->list();
        for (int drag = 0; drag < 8; ++drag) {
            app::mail_item* row = screen->list()->rowOf(guid);
            ASSERT_NE(row, nullptr) << guid;
            const float y = engine::worldCenterOf(*row->getResourceNode()).y;
            const float bottom = list->convertToWorldSpace({0, 0}).y;
            const float top = bottom + list->getContentSize().height;
            if (y >= bottom + 55 && y <= top - 55) {
                tap(part ? row->part(part) : row->getResourceNode());
                return;
            }
            const engine::Vec2 from = engine::worldCenterOf(*list);
            engine::injectDrag(from, {from.x, from.y + (y < bottom + 55 ? 100.f : -100.f)}, 6);
            advance(1.0);
        }
        FAIL() << "row " << guid << " does not come into the list";
    }
    std::vector<engine::AudioCall> effects() {
        std::vector<engine::AudioCall> out;
        for (const auto& c : audio->calls())
            if (c.op == engine::AudioOp::PlayEffect)
                out.push_back(c);
        audio->clear();
        return out;
    }
    app::mail_item* row(app::UI_Mail* screen, const std::string& guid) { return screen->list()->rowOf(guid); }

    std::unique_ptr<devserver::MailRoutes> mailRoutes;
    std::unique_ptr<devserver::ArenaRoutes> arena;
    engine::SilentAudioBackend* audio = nullptr;
};

} // namespace

TEST_F(MailSettingRoad, TheMailScreenReadsTakesDeletesAnswersAndFiltersItsMail) {
    ASSERT_TRUE(enterGameWorld());
    engine::LogCapture log(engine::LogLevel::Warn);
    const std::string tokens = seeded(1), letter = seeded(2), notice = seeded(3), stones = seeded(4);
    app::GAME_MODEL().getTipManager().setTipState("yj_noReadMail", 1);

    ASSERT_TRUE(engine::tapNodeByName("btn_youjian"));
    ASSERT_TRUE(runUntil([] { return mailScreen() != nullptr; }));
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("yj_noReadMail"), 0) << "at once";
    advance(1.0);
    app::UI_Mail* screen = mailScreen();
    EXPECT_EQ(screen->currentTab(), app::UI_Mail::kAll);
    EXPECT_EQ(rowGuids(screen), (std::vector<std::string>{stones, letter, tokens, notice}));
    EXPECT_EQ(text(row(screen, stones)->getResourceNode(), "Text_1_2"), "x3");
    EXPECT_TRUE(shown(row(screen, stones)->getResourceNode(), "Text_1_2"));
    EXPECT_EQ(text(row(screen, stones)->part("btn_2"), "name"), "提取附件");
    EXPECT_FALSE(shown(row(screen, stones)->getResourceNode(), "btn_1")) << "no reply to a system mail";
    EXPECT_TRUE(shown(row(screen, letter)->getResourceNode(), "btn_1"));
    EXPECT_EQ(text(row(screen, letter)->getResourceNode(), "Text_1"), "诸葛亮");
    for (const std::string& g : {stones, letter, tokens, notice})
        EXPECT_TRUE(shown(row(screen, g)->getResourceNode(), "Image_2")) << "unread";

    // A touch on a row: read at the server, the mark hidden; a second touch sends again.
    effects();
    tapRow(screen, tokens, nullptr);
    ASSERT_TRUE(runUntil([&] { return atServer(tokens)->readTime != 0; }));
    EXPECT_EQ(app::MAIN_PLAYER().mailManager.find(tokens)->Read_Time, 1);
    EXPECT_FALSE(shown(row(screen, tokens)->getResourceNode(), "Image_2"));
    EXPECT_EQ(effects().size(), 0u) << "the row itself is silent";
    tapRow(screen, tokens, nullptr);
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_MAIL_OPEN") == 2; }));
    EXPECT_EQ(lastRequest("MSG_C2MS_MAIL_OPEN")->fields.at(0).text, tokens);

    // The three stones taken: the popup, the row a deletion with the mail icon, at the end block.
    const int64_t before = devserver::heldItems(role(), app::eSTID_Euip_SS);
    tapRow(screen, stones, "btn_2");
    closeGains();
    EXPECT_EQ(devserver::heldItems(role(), app::eSTID_Euip_SS), before + 3);
    EXPECT_EQ(atServer(stones)->adjunctNum, 0);
    EXPECT_EQ(rowGuids(screen), (std::vector<std::string>{letter, tokens, notice, stones}));
    engine::Node* taken = row(screen, stones)->getResourceNode();
    EXPECT_EQ(text(row(screen, stones)->part("btn_2"), "name"), "删除");
    EXPECT_FALSE(shown(taken, "Text_1_2"));
    EXPECT_FALSE(shown(taken, "Image_2"));
    ASSERT_EQ(taken->findByName("Panel_2")->getChildrenCount(), 1u) << "the mail icon 11014";

    // The notice deleted: its row goes, at the server too.
    tapRow(screen, notice, "btn_2");
    ASSERT_TRUE(runUntil([&] { return row(screen, notice) == nullptr; }));
    EXPECT_EQ(atServer(notice), nullptr);
    EXPECT_EQ(rowGuids(screen), (std::vector<std::string>{letter, tokens, stones}));

    // The reply: the mail-to-player dialog for the sender, its pictures drawn with no friends
    // screen open (it loads no sheet of its own).
    const picturetest::DrawnStep reply = picturetest::drawStep([&] { tapRow(screen, letter, "btn_1"); }, 0.5);
    auto* dialog = dynamic_cast<app::friends_send_mail*>(onNotice("friends_send_mail"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->addressee(), atServer(letter)->sendGuid);
    EXPECT_GT(picturetest::ownShare(reply.frame, dialog->layoutNode("image_background")), 0.3);
    EXPECT_GT(picturetest::ownShare(reply.frame, dialog->layoutNode("field_bg")), 0.5);
    EXPECT_TRUE(reply.warnings.empty()) << reply.warnings.front();
    tap(dialog->layoutNode("button_exit"));
    advance(0.5);

    // The tabs, and the tab kept over a redraw.
    tap(screen->part("tab_haoyou"));
    EXPECT_EQ(rowGuids(screen), (std::vector<std::string>{letter}));
    tap(screen->part("tab_xitong"));
    EXPECT_EQ(rowGuids(screen), (std::vector<std::string>{tokens, stones}));
    app::dispatchGlobaleEvent("model_mailManager", "refreshlist");
    EXPECT_EQ(screen->currentTab(), app::UI_Mail::kSystem);
    EXPECT_EQ(rowGuids(screen), (std::vector<std::string>{tokens, stones}));
    tap(screen->part("tab_quanbu"));
    EXPECT_EQ(rowGuids(screen), (std::vector<std::string>{letter, tokens, stones}));

    // A row whose mail the mailbox no longer holds (a newer mailbox replaced it) does nothing.
    const size_t opens = requests("MSG_C2MS_MAIL_OPEN"), deletions = requests("MSG_C2MS_MAIL_DEL");
    app::mail kept = *app::MAIN_PLAYER().mailManager.find(stones);
    app::MAIN_PLAYER().mailManager.removeMail(stones);
    tapRow(screen, stones, "btn_2");
    tapRow(screen, stones, nullptr);
    app::MAIN_PLAYER().mailManager.addMail(kept);
    tapRow(screen, letter, nullptr); // a request behind them, to wait for
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_MAIL_OPEN") == opens + 1; }));
    advance(0.3);
    EXPECT_EQ(requests("MSG_C2MS_MAIL_OPEN"), opens + 1);
    EXPECT_EQ(requests("MSG_C2MS_MAIL_DEL"), deletions);
    EXPECT_EQ(lastRequest("MSG_C2MS_MAIL_OPEN")->fields.at(0).text, letter);

    // A logout with the screen open, a login, the screen again.
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(mailScreen(), nullptr) << "the screen went with the game world";
    ASSERT_TRUE(engine::tapNodeByName("btn_youjian"));
    ASSERT_TRUE(runUntil([] { return mailScreen() != nullptr; }));
    advance(1.0);
    EXPECT_EQ(rowGuids(mailScreen()), (std::vector<std::string>{letter, tokens, stones}));
    tap(mailScreen()->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(mailScreen(), nullptr);
    EXPECT_EQ(onPopup<app::UI_Mail>(), 0u);
    EXPECT_EQ(log.lines().size(), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);
}

TEST_F(MailSettingRoad, SettingsSwitchSaveShowTheNoticeSendAGiftCodeAndLogOut) {
    ASSERT_TRUE(enterGameWorld());
    engine::LogCapture log(engine::LogLevel::Warn);
    app::resetAudioManager(); // no track started yet
    audio->clear();
    ASSERT_TRUE(engine::tapNodeByName("btn_shezhi"));
    ASSERT_TRUE(runUntil([] { return settings() != nullptr; }));
    advance(1.0);
    app::UI_Setting* screen = settings();
    engine::Node* sound = screen->part("Image_1_0");
    engine::Node* music = screen->part("Image_1");

    // Sound off: no click, saved. Music off and on: stopped, then main1 looping.
    effects();
    tap(sound);
    EXPECT_EQ(app::AMSOUND, 0);
    EXPECT_TRUE(effects().empty()) << "turning sound off plays no click";
    EXPECT_EQ(app::Data_Login().SaveDataList.get(app::GameSaveKey::KEY_STATE_SOUND).asInt(-1), 0);
    tap(sound);
    EXPECT_EQ(app::AMSOUND, 1);
    EXPECT_EQ(effects().size(), 1u) << "turning sound on plays one click";
    EXPECT_EQ(app::Data_Login().SaveDataList.get(app::GameSaveKey::KEY_STATE_SOUND).asInt(-1), 1);
    tap(sound);
    EXPECT_EQ(app::AMSOUND, 0);
    tap(music);
    EXPECT_EQ(app::AMMUSIC, 0);
    EXPECT_TRUE(audio->currentMusic().empty());
    tap(music);
    EXPECT_EQ(app::AMMUSIC, 1);
    EXPECT_EQ(audio->currentMusic(), "music/m_main_1.mp3");
    bool looping = false;
    for (const auto& c : audio->calls())
        looping = looping || (c.op == engine::AudioOp::PlayMusic && c.loop);
    EXPECT_TRUE(looping);

    // The notice board over the screen, the screen beneath it.
    tap(screen->part("gonggao"));
    advance(0.5);
    engine::Node* notice = nullptr;
    for (auto& c : layer(app::LAYER_ID_NOTICE)->getChildren())
        if (dynamic_cast<app::UI_Gonggao*>(c.get()))
            notice = c.get();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(settings(), screen);
    notice->removeFromParent();

    // An empty gift code: at the server as an empty string, the dialog closed at once.
    tap(screen->part("libao"));
    advance(0.5);
    app::GameDialog* gift = onNotice("setting_dialog");
    ASSERT_NE(gift, nullptr);
    tap(gift->layoutNode("button_mail"));
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_LIBAO_DUIHUAN") == 1; }));
    ASSERT_EQ(lastRequest("MSG_C2MS_LIBAO_DUIHUAN")->fields.size(), 1u);
    EXPECT_EQ(lastRequest("MSG_C2MS_LIBAO_DUIHUAN")->fields[0].text, "");
    advance(0.5);
    EXPECT_EQ(onNotice("setting_dialog"), nullptr);
    advance(1.0);

    // Logout: the login scene, nothing sent, the connection kept; a new login shows no settings.
    const size_t sent = server.transcript().size();
    tap(screen->part("tuichu"));
    ASSERT_TRUE(runUntil([] {
        return dynamic_cast<app::LoginScene*>(app::APP->getCurScene()) &&
               !engine::Director::getInstance()->isInTransition();
    }));
    advance(0.5);
    size_t in = 0;
    for (size_t i = sent; i < server.transcript().size(); ++i)
        in += server.transcript()[i].direction == devserver::TranscriptEntry::Direction::In &&
              server.transcript()[i].name != "MSG_C2MS_HEARTBEAT";
    EXPECT_EQ(in, 0u) << "logout sends nothing";
    EXPECT_TRUE(app::gameTcp().isConnected);
    ASSERT_TRUE(reenter());
    EXPECT_EQ(settings(), nullptr);
    EXPECT_EQ(onPopup<app::UI_Setting>(), 0u);
    // And the screen opens again.
    ASSERT_TRUE(engine::tapNodeByName("btn_shezhi"));
    ASSERT_TRUE(runUntil([] { return settings() != nullptr; }));
    advance(1.0);
    tap(settings()->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(settings(), nullptr);
    EXPECT_EQ(log.lines().size(), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);

    // A restart: the start-up reads the save, sound stays off.
    app::resetProcess();
    ShellTest::SetUp();
    bootClient();
    EXPECT_EQ(app::AMSOUND, 0);
    EXPECT_EQ(app::AMMUSIC, 1);
    app::AMSOUND = 1;
    app::Data_Login().saveToLocal();
}

TEST_F(MailSettingRoad, TheTrialsFirstBossAsksTwiceForTwoDialogsAndTheOthersAskNothing) {
    ASSERT_TRUE(enterGameWorld());
    engine::LogCapture log(engine::LogLevel::Warn);
    app::trialSystem* system = app::trialSystemOfRegistry();
    ASSERT_NE(system, nullptr);
    system->open();
    advance(1.0);
    app::UI_Trial* trial = system->openScreen();
    ASSERT_NE(trial, nullptr);
    audio->clear();
    for (const char* other : {"boss_node_2", "boss_node_3", "boss_node_4"})
        tap(trial->part(other));
    // Both touches before any frame: the second lands before the first reply's dialog can cover it.
    engine::injectTouch(engine::worldCenterOf(*trial->part("boss_node_1")));
    engine::injectTouch(engine::worldCenterOf(*trial->part("boss_node_1")));
    ASSERT_TRUE(runUntil([] {
        size_t n = 0;
        for (auto& c : layer(app::LAYER_ID_NOTICE)->getChildren())
            n += c->getName() == "trial_boss_dialog";
        return n == 2;
    }));
    EXPECT_EQ(requests("MSG_C2MS_CAMPAIGN_BOSS_INFO"), 2u);
    EXPECT_EQ(lastRequest("MSG_C2MS_CAMPAIGN_BOSS_INFO")->fields.at(0).integer, 101);
    EXPECT_TRUE(effects().empty()) << "no sounds";
    advance(0.5);
    for (int n = 0; n < 2; ++n) {
        tap(onNotice("trial_boss_dialog")->layoutNode("button_exit"));
        advance(0.5);
    }
    EXPECT_EQ(onNotice("trial_boss_dialog"), nullptr);
    tap(trial->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(system->openScreen(), nullptr);
    EXPECT_EQ(log.lines().size(), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);
}
