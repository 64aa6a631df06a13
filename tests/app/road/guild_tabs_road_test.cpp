// A level-25 leader of a guild set in the development server's state (thirteen members of every
// post, some offline, two applicants, resource 120000), over real sockets on the manual clock: the
// guild button opens the own-guild layer on "信息" from one info request; the declaration sent
// and echoed at 16 characters and refused here at 17, the notice at 45 and 46; "成员" in pages
// (rows 1-10, then 13) with an offline row; a logout with the layer open and the layer again; the
// review (both red dots gone at the press, one applicant admitted, one refused; with a second
// page scrolled in, a decision on nobody listed rebuilding the rows from the top); "科技" (a raise
// of a row not built yet and of an unknown science, a raise redrawing its row alone, a top science
// and a short resource refused here);
// "争霸" (an attack bought, both rank popups, the battle button to the city war); the member
// popup: the vice leader revoked and a member appointed (the popup unchanged), an officer expelled
// (toast, popup closed, one list request); the guild transferred, and the role, now the vice
// leader, leaving: the empty GUID closes the guild screens.
#include "PictureChecks.h"
#include "ScreenRoadFixture.h"

#include <algorithm>

#include "app/config/ErrorDescribe.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/views/base/RichTextListView.h"
#include "app/views/gameWorld/friends2/friends_dialog.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_info_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_keji_list_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_look_member_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_list_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_verify_list.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_zhengba_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "support/DeliverMessage.h"
#include "support/HandWrittenMessage.h"

namespace {

constexpr const char* kGuildGuid = "{6C000000-0000-4000-8000-0000000000F1}";
constexpr const char* kGuildName = "卧龙岗";

class GuildTabsRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
    }
    static devserver::Role leader() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 25;
        r.gold = 100'000;
        r.yuanBao = 600;
        r.numId = 7201;
        r.guid = "{6E100000-0000-4000-8000-0000000000C1}";
        r.heroTemplateId = 100002;
        r.guildGuid = kGuildGuid;
        r.guildPost = 1;
        return r;
    }
    static devserver::GuildPerson robot(int k, int64_t post, bool online) {
        devserver::GuildPerson p;
        p.guid = "{6D000000-0000-4000-8000-0000000F10" + std::to_string(10 + k) + "}";
        p.name = "将" + std::to_string(k);
        p.post = post;
        p.level = 20 + k;
        p.power = 1000 * k;
        p.leaderTemplate = 100001;
        p.lastLogin = online ? 0 : 1'000;
        p.contribution = 10 * k;
        return p;
    }
    // The guild: the role as leader, a vice leader, three officers, eight members (the last four
    // offline), and applicants 将20 on (two unless said: the first online, the others not).
    void seedGuild(int applicants = 2) {
        const std::string me = user();
        loginGame->accounts().changeGuilds([&](devserver::GuildBook& book, const devserver::Accounts::RoleOf&) {
            devserver::ServerGuild g;
            g.guid = kGuildGuid;
            g.name = kGuildName;
            g.leader = "刘备";
            g.declaration = "兴复汉室";
            g.announcement = "每日按时上线";
            g.level = 3;
            g.resource = 120'000;
            g.sciences.assign(12, 0);
            g.sciences[1] = 10; // the second science at its top level
            devserver::GuildPerson self;
            self.user = me;
            self.guid = leader().guid;
            self.name = "刘备";
            self.post = 1;
            self.level = 25;
            g.members.push_back(self);
            g.members.push_back(robot(1, 2, true));
            for (int k = 2; k <= 4; ++k)
                g.members.push_back(robot(k, 3, true));
            for (int k = 5; k <= 12; ++k)
                g.members.push_back(robot(k, 4, k <= 8));
            for (int k = 20; k < 20 + applicants; ++k)
                g.applicants.push_back(robot(k, 4, k == 20));
            g.events = {"刘备创建了军团", "将1加入了军团"};
            book.guilds.push_back(g);
        });
    }
    bool enter(int applicants = 2) {
        useOwnAccount();
        if (!loginGame->accounts().setRole(user(), leader()))
            return false;
        seedGuild(applicants);
        recordScenes();
        return reachGameWorld();
    }

    size_t requests(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    std::string lastText(const std::string& name) const {
        std::string out = "<none>";
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name && !e.fields.empty())
                out = e.fields[0].text;
        return out;
    }
    static app::guildSystem* system() { return app::guildSystemInstance(); }
    static app::controler_owner_guild_main_layer* layer() {
        return system() ? dynamic_cast<app::controler_owner_guild_main_layer*>(system()->guildLayer()) : nullptr;
    }
    static bool shown(engine::Node* n) { return n && n->isRunning() && n->isVisibleInTree(); }
    static engine::Node* panel1() { return layer()->infoPanel()->getView()->findByName("Panel_1"); }
    static engine::ui::ListView* memberList() {
        return layer()->memberPanel()->getView()->findByNameAs<engine::ui::ListView>("ListView");
    }
    static size_t rows() { return layer() && layer()->memberPanel() ? memberList()->getItemCount() : 0; }
    static engine::Node* row(int i) { return memberList()->getItem(long(i - 1)); }
    // The row of the member of that name, once its row is made.
    static engine::Node* rowOf(const std::string& name) {
        for (size_t i = 1; i <= rows(); ++i)
            if (text(row(int(i)), "name") == name)
                return row(int(i));
        return nullptr;
    }
    const devserver::ServerGuild* serverGuild() {
        book = loginGame->accounts().guilds();
        return book.byGuid(kGuildGuid);
    }
    int64_t serverPost(const std::string& name) {
        const devserver::ServerGuild* g = serverGuild();
        for (const devserver::GuildPerson& p : g ? g->members : std::vector<devserver::GuildPerson>{})
            if (p.name == name)
                return p.post;
        return 0;
    }
    void openLayer(int members = 13) {
        const size_t infos = requests("MSG_C2MS_GUILD_GETINFO");
        ASSERT_TRUE(engine::tapNodeByName("btn_juntuan"));
        ASSERT_NE(layer(), nullptr);
        ASSERT_TRUE(runUntil(
            [&] { return text(panel1(), "memberNum_value") == std::to_string(members) + "/" + maxMembers(); }));
        advance(0.5);
        EXPECT_EQ(requests("MSG_C2MS_GUILD_GETINFO"), infos + 1) << "the guild system's one request";
        EXPECT_TRUE(shown(layer()->infoPanel()->getView()));
        EXPECT_EQ(layer()->memberPanel(), nullptr) << "only the info panel is built";
    }
    void selectTab(int i) {
        tap(layer()->tabList()->tab(i));
        advance(0.3);
    }
    void showMembers() {
        const size_t asked = requests("MSG_C2MS_GUILD_GET_MEMBER");
        selectTab(2);
        ASSERT_NE(layer()->memberPanel(), nullptr);
        ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_GUILD_GET_MEMBER") == asked + 1 && rows() == 10; }));
        advance(0.3);
    }
    void openPopupOf(const std::string& name) {
        engine::Node* r = rowOf(name);
        ASSERT_NE(r, nullptr) << name;
        // The row brought into the list's view before the tap.
        const float range = memberList()->getInnerContainerSize().height - memberList()->getContentSize().height;
        const float above =
            memberList()->getInnerContainerSize().height - r->getPosition().y - r->getContentSize().height;
        memberList()->jumpToPercentVertical(range > 0 ? std::clamp(100.f * above / range, 0.f, 100.f) : 0.f);
        advance(0.2);
        tap(r->findByName("btn_look"));
        ASSERT_NE(layer()->memberPopup(), nullptr) << name;
        advance(0.3);
    }
    std::vector<std::string> popupButtons() const {
        std::vector<std::string> out;
        for (const char* key : {app::kActKick, app::kActDissolve, app::kActLeave, app::kActAppoint, app::kActRevoke,
                                app::kActTransfer, app::kActSpar, app::kActFriend, app::kActMail, app::kActFormation})
            if (engine::Node* b = layer()->memberPopup()->buttonOf(key); b && b->isVisible())
                out.push_back(key);
        return out;
    }
    void closePopup() {
        tap(layer()->memberPopup()->getView()->findByName("button_exit"));
        ASSERT_EQ(layer()->memberPopup(), nullptr);
        EXPECT_FALSE(layer()->popupMask()->isVisible());
    }
    // The texts of the event list, line by line (the empty line after the last feed left out).
    static std::vector<std::string> eventTexts() {
        std::vector<std::string> out;
        for (engine::ui::RichText* line : layer()->infoPanel()->eventList()->lines()) {
            std::string t;
            for (const engine::ui::RichElementPtr& e : line->getElements())
                if (auto* te = dynamic_cast<const engine::ui::RichElementText*>(e.get()))
                    t += te->getText();
            while (!t.empty() && t.back() == '\n')
                t.pop_back();
            if (!t.empty())
                out.push_back(t);
        }
        return out;
    }
    static std::string maxMembers() { return std::to_string(app::MAIN_PLAYER().getGuild().getMaxMemberNum()); }

    devserver::GuildBook book;
};

// From a fresh login: a member's "发邮件" opens the mail-to-player dialog with its pictures drawn
// (no friends screen has loaded a sheet for it) and nothing logged.
TEST_F(GuildTabsRoad, AMembersMailButtonOpensTheMailDialogDrawnFromAFreshLogin) {
    ASSERT_TRUE(enter());
    ASSERT_NO_FATAL_FAILURE(openLayer());
    ASSERT_NO_FATAL_FAILURE(showMembers());
    ASSERT_NO_FATAL_FAILURE(openPopupOf("将1"));
    const picturetest::DrawnStep step =
        picturetest::drawStep([&] { tap(layer()->memberPopup()->buttonOf(app::kActMail)); }, 0.5);
    app::friends_send_mail* dialog = nullptr;
    for (auto& c : roadtest::ScreenRoad::layer(app::LAYER_ID_NOTICE)->getChildren())
        if (auto* d = dynamic_cast<app::friends_send_mail*>(c.get()))
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(picturetest::ownShare(step.frame, dialog->layoutNode("image_background")), 0.3);
    EXPECT_GT(picturetest::ownShare(step.frame, dialog->layoutNode("field_bg")), 0.5);
    EXPECT_TRUE(step.warnings.empty()) << step.warnings.front();
}

TEST_F(GuildTabsRoad, InfoMembersPopupActionsAcrossALogoutThenTransferAndLeave) {
    ASSERT_TRUE(enter());
    ASSERT_NO_FATAL_FAILURE(openLayer());

    // "信息": header, level, count, texts and the event lines from the one info reply.
    engine::Node* bg = layer()->getView()->findByName("background");
    EXPECT_EQ(text(bg, "guildName"), kGuildName);
    EXPECT_EQ(text(bg, "guildResNumValue"), "120000");
    EXPECT_EQ(text(panel1(), "faZhanDu_value"), "3");
    EXPECT_EQ(layer()->infoPanel()->declarationField()->getString(), "兴复汉室");
    EXPECT_EQ(layer()->infoPanel()->noticeField()->getString(), "每日按时上线");
    EXPECT_EQ(eventTexts(), (std::vector<std::string>{"刘备创建了军团", "将1加入了军团"}));
    EXPECT_TRUE(layer()->infoPanel()->militaryList()->lines().empty());
    EXPECT_TRUE(layer()->tabList()->tab(1)->isSelected());
    // Touching the selected tab keeps it and changes nothing.
    const size_t before = server.transcript().size();
    selectTab(1);
    EXPECT_TRUE(layer()->tabList()->tab(1)->isSelected());
    EXPECT_EQ(layer()->tabList()->selectedIndex(), 1);
    EXPECT_TRUE(shown(layer()->infoPanel()->getView()));
    EXPECT_EQ(server.transcript().size(), before) << "nothing sent";

    // A declaration of 16 characters goes and comes back; one of 17 (past a field that lets it
    // through) is refused here.
    const std::string sixteen = "一二三四五六七八九十abcdef";
    layer()->infoPanel()->declarationField()->setString(sixteen);
    tap(panel1()->findByName("btn_xy_editFinish"));
    ASSERT_TRUE(runUntil([&] { return serverGuild()->declaration == sixteen; }));
    EXPECT_EQ(lastText("MSG_C2MS_SET_XUANYAN"), sixteen);
    advance(0.5);
    EXPECT_EQ(layer()->infoPanel()->declarationField()->getString(), sixteen) << "the echoed text";
    layer()->infoPanel()->declarationField()->setMaxLengthEnabled(false);
    layer()->infoPanel()->declarationField()->setString(sixteen + "g");
    tap(panel1()->findByName("btn_xy_editFinish"));
    advance(0.5);
    EXPECT_EQ(requests("MSG_C2MS_SET_XUANYAN"), 1u);
    EXPECT_EQ(toasts().back(), app::kXuanyanTooLong);
    // The notice likewise at 45 characters (Chinese and not) and 46.
    std::string fortyFive;
    for (int i = 0; i < 40; ++i)
        fortyFive += "公";
    fortyFive += "abcde";
    layer()->infoPanel()->noticeField()->setString(fortyFive);
    tap(panel1()->findByName("btn_gg_editFinish"));
    ASSERT_TRUE(runUntil([&] { return serverGuild()->announcement == fortyFive; }));
    EXPECT_EQ(lastText("MSG_C2MS_SET_GONGGAO"), fortyFive);
    advance(0.5);
    layer()->infoPanel()->noticeField()->setMaxLengthEnabled(false);
    layer()->infoPanel()->noticeField()->setString(fortyFive + "f");
    tap(panel1()->findByName("btn_gg_editFinish"));
    advance(0.5);
    EXPECT_EQ(requests("MSG_C2MS_SET_GONGGAO"), 1u);
    EXPECT_EQ(toasts().back(), app::kGonggaoTooLong);

    // "成员": rows 1-10, then 13 after a scroll; the offline rows last, "--", "脱机", no look.
    ASSERT_NO_FATAL_FAILURE(showMembers());
    EXPECT_FALSE(shown(layer()->infoPanel()->getView()));
    EXPECT_EQ(text(row(1), "name"), "刘备");
    EXPECT_EQ(text(row(1), "text_post"), "军团长");
    EXPECT_EQ(text(row(1), "onlineState"), app::kMemberOnline);
    memberList()->scrollToBottom(0.1f, false);
    advance(0.5);
    EXPECT_EQ(rows(), 13u);
    engine::Node* offline = row(13);
    EXPECT_EQ(text(offline, "text_post"), "--");
    EXPECT_EQ(text(offline, "onlineState"), app::kMemberOffline);
    EXPECT_FALSE(offline->findByName("btn_look")->isVisible());
    EXPECT_TRUE(shown(layer()->memberPanel()->getView()->findByName("btn_shenHe")));

    // A logout with the layer open, then the layer again on "信息".
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reachGameWorld());
    EXPECT_EQ(system()->guildLayer(), nullptr) << "the layer went with the game world";
    ASSERT_NO_FATAL_FAILURE(openLayer());
    ASSERT_NO_FATAL_FAILURE(showMembers());

    // The review: both red dots go at the press, before the applicants come; one admitted, the
    // other refused, each row going on its success reply; then back to the members.
    auto* shenHe = layer()->memberPanel()->getView()->findByName("btn_shenHe");
    EXPECT_NE(layer()->tabList()->tab(2)->getChildByName("tip"), nullptr);
    EXPECT_NE(shenHe->getChildByName("tip"), nullptr);
    tap(shenHe);
    EXPECT_EQ(layer()->tabList()->tab(2)->getChildByName("tip"), nullptr);
    EXPECT_EQ(shenHe->getChildByName("tip"), nullptr);
    ASSERT_NE(layer()->reviewList(), nullptr);
    ASSERT_TRUE(runUntil([] { return layer()->reviewList()->pages()->rowCount() == 2; }));
    advance(0.3);
    EXPECT_FALSE(shown(memberList()));
    engine::Node* review = layer()->reviewList()->getView();
    auto* reviewRows = review->findByNameAs<engine::ui::ListView>("ListView");
    EXPECT_EQ(text(reviewRows->getItem(0), "name"), "将20");
    EXPECT_EQ(text(reviewRows->getItem(0), "onlineState"), "登陆: 1分钟前");
    tap(reviewRows->getItem(0)->findByName("btn_agree"));
    ASSERT_TRUE(runUntil([] { return layer()->reviewList()->pages()->rowCount() == 1; }));
    EXPECT_EQ(serverPost("将20"), 4);
    EXPECT_EQ(lastText("MSG_C2MS_GUILD_INSERT_MEMBER"), "将20");
    advance(0.3);
    tap(reviewRows->getItem(0)->findByName("btn_cancel"));
    ASSERT_TRUE(runUntil([] { return layer()->reviewList()->pages()->rowCount() == 0; }));
    EXPECT_EQ(lastText("MSG_C2MS_GUILD_CANCEL_APPLY"), "将21");
    EXPECT_TRUE(serverGuild()->applicants.empty());
    EXPECT_EQ(serverPost("将21"), 0);
    tap(layer()->memberPanel()->getView()->findByName("btn_memberlist"));
    EXPECT_FALSE(layer()->reviewList()->getView()->isVisible());
    ASSERT_TRUE(runUntil([] { return layer()->memberPanel()->members().length() == 14 && shown(memberList()); }));
    memberList()->jumpToTop();
    advance(0.3);
    memberList()->scrollToBottom(0.1f, false);
    advance(0.5);
    ASSERT_EQ(rows(), 14u);
    // Leaving the tab removes the review list.
    selectTab(1);
    EXPECT_EQ(layer()->reviewList(), nullptr);
    ASSERT_NO_FATAL_FAILURE(showMembers());
    memberList()->jumpToTop();
    advance(0.3);
    memberList()->scrollToBottom(0.1f, false);
    advance(0.5);
    ASSERT_EQ(rows(), 14u);

    // "科技": twelve sciences; the first raised (its row alone redrawn), the second at its top and
    // the first again on too little resource refused here.
    selectTab(3);
    ASSERT_NE(layer()->techPanel(), nullptr);
    auto* techRows = layer()->techPanel()->getView()->findByNameAs<engine::ui::ListView>("ListView");
    ASSERT_TRUE(runUntil([&] { return techRows->getItemCount() == 10; }));
    EXPECT_TRUE(layer()->getView()->findByName("Image_47")->isVisible());
    // A raise of the twelfth science, whose row is not built yet, changes its entry alone; one of
    // an id the list lacks changes nothing. The twelfth row, built by the scroll, shows the level.
    {
        const int64_t twelfth = layer()->techPanel()->techs().get(12).get("id").asInt(0);
        const size_t drawsBefore = layer()->techPanel()->rowDraws();
        engine::LogCapture log(engine::LogLevel::Info);
        testsupport::deliverLeft(
            testsupport::written(app::MSG_MS2C_LVUP_KEJI, {app::eGUILD_KejiLvupSucced, twelfth, 2, 120000}));
        testsupport::deliverLeft(
            testsupport::written(app::MSG_MS2C_LVUP_KEJI, {app::eGUILD_KejiLvupSucced, 9999, 4, 120000}));
        EXPECT_EQ(layer()->techPanel()->rowDraws(), drawsBefore) << "no built row changed";
        EXPECT_EQ(log.count("which the list does not hold"), 1u);
        EXPECT_EQ(layer()->techPanel()->techs().get(12).get("lv").asInt(-1), 2);
        EXPECT_EQ(techRows->getItemCount(), 10u);
    }
    advance(0.3);
    techRows->scrollToBottom(0.1f, false);
    advance(0.5);
    EXPECT_EQ(techRows->getItemCount(), 12u);
    EXPECT_EQ(text(techRows->getItem(11), "lv_value"), "2") << "the raised entry, drawn when built";
    techRows->jumpToTop();
    advance(0.3);
    engine::Node* first = techRows->getItem(0);
    EXPECT_EQ(text(first, "lv_value"), "0");
    EXPECT_EQ(text(first, "useRes_value"), "50000");
    EXPECT_EQ(text(first, "skillDec"), "每级提高上阵武将生命1%");
    EXPECT_EQ(text(techRows->getItem(1), "useRes_value"), "--");
    const size_t draws = layer()->techPanel()->rowDraws();
    tap(first->findByName("btn_lvUp"));
    ASSERT_TRUE(runUntil([&] { return text(first, "lv_value") == "1"; }));
    EXPECT_EQ(layer()->techPanel()->rowDraws(), draws + 1) << "only the raised row";
    EXPECT_EQ(text(first, "skillDec"), "上阵武将生命提高1%");
    EXPECT_EQ(text(first, "useRes_value"), "100000");
    EXPECT_EQ(serverGuild()->resource, 70'000);
    EXPECT_EQ(requests("MSG_C2MS_LVUP_KEJI"), 1u);
    advance(0.5);
    tap(techRows->getItem(1)->findByName("btn_lvUp"));
    advance(0.3);
    EXPECT_EQ(toasts().back(), app::kKejiAtTop);
    tap(first->findByName("btn_lvUp"));
    advance(0.3);
    EXPECT_EQ(toasts().back(), app::kKejiNoResource);
    advance(0.5);
    EXPECT_EQ(requests("MSG_C2MS_LVUP_KEJI"), 1u) << "both refused here";

    // "争霸" by touch: the frame hidden, the city-war red dot cleared; an attack bought (the
    // code's toast, the count one up by the push); both rank popups over the mask; the battle
    // button: the city-war layer in place of this one.
    app::GAME_MODEL().getTipManager().setTipState("jt_jgcs", 1);
    EXPECT_NE(layer()->tabList()->tab(4)->getChildByName("tip"), nullptr);
    selectTab(4);
    ASSERT_NE(layer()->warTab(), nullptr);
    EXPECT_FALSE(layer()->getView()->findByName("Image_47")->isVisible());
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("jt_jgcs"), 0);
    EXPECT_EQ(layer()->tabList()->tab(4)->getChildByName("tip"), nullptr);
    engine::Node* war = layer()->warTab()->getView();
    const int64_t attacks = app::MAIN_PLAYER().getBaseAttr().getAtkRemainTime();
    EXPECT_EQ(text(war, "text_attckCountValue"), std::to_string(attacks));
    tap(war->findByName("btn_buyCount"));
    ASSERT_TRUE(runUntil([&] { return text(war, "text_attckCountValue") == std::to_string(attacks + 1); }));
    EXPECT_EQ(toasts().back(), app::getErrorDescribe(app::eMW_Secced));
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getYuanBao(), 550);
    for (int which = 0; which < 2; ++which) {
        tap(war->findByName(which == 0 ? "btn_gongxian_rank" : "btn_guild_rank"));
        app::controler_guild_rank_node* popup = which == 0 ? layer()->contributionRank() : layer()->guildRank();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(layer()->popupMask()->isVisible());
        ASSERT_EQ(popup->listView()->getItemCount(), 10u);
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(popup->listView()->getItem(i - 1)->getTag(), i);
            EXPECT_EQ(text(popup->listView()->getItem(i - 1), "name"), "虚位以待") << "the template's own text";
        }
        advance(0.3);
        tap(popup->getView()->findByName("button_exit"));
        EXPECT_EQ(which == 0 ? layer()->contributionRank() : layer()->guildRank(), nullptr);
        EXPECT_FALSE(layer()->popupMask()->isVisible());
    }
    engine::NodePtr own = layer()->viewPtr();
    tap(war->findByName("btn_battle"));
    ASSERT_NE(system()->battleLayer(), nullptr);
    EXPECT_EQ(system()->guildLayer(), nullptr);
    EXPECT_EQ(own->getParent(), nullptr);
    advance(0.5);
    tap(system()->battleLayer()->getView()->findByName("button_exit"));
    ASSERT_TRUE(runUntil([] { return system()->battleLayer() == nullptr; }));
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(openLayer(14));
    ASSERT_NO_FATAL_FAILURE(showMembers());
    memberList()->scrollToBottom(0.1f, false);
    advance(0.5);
    ASSERT_EQ(rows(), 14u);

    // The vice leader's popup (layout 2): revoked; the popup keeps what it showed.
    ASSERT_NO_FATAL_FAILURE(openPopupOf("将1"));
    EXPECT_TRUE(layer()->popupMask()->isVisible());
    EXPECT_EQ(popupButtons(),
              (std::vector<std::string>{app::kActKick, app::kActRevoke, app::kActFriend, app::kActMail}));
    tap(layer()->memberPopup()->buttonOf(app::kActRevoke));
    ASSERT_TRUE(runUntil([&] { return serverPost("将1") == 4; }));
    advance(0.3);
    EXPECT_EQ(text(layer()->memberPopup()->getView(), "text_post"), "副军团长");
    EXPECT_TRUE(layer()->memberPopup()->buttonOf(app::kActRevoke)->isVisible());
    ASSERT_NO_FATAL_FAILURE(closePopup());

    // A member appointed vice leader (layout 3).
    ASSERT_NO_FATAL_FAILURE(openPopupOf("将5"));
    EXPECT_EQ(layer()->memberPopup()->layoutNumber(), 3);
    tap(layer()->memberPopup()->buttonOf(app::kActAppoint));
    ASSERT_TRUE(runUntil([&] { return serverPost("将5") == 2; }));
    advance(0.3);
    EXPECT_EQ(text(layer()->memberPopup()->getView(), "text_post"), "会员");
    ASSERT_NO_FATAL_FAILURE(closePopup());

    // An officer expelled: the toast, the popup closed, the list asked for once more.
    ASSERT_NO_FATAL_FAILURE(openPopupOf("将2"));
    const size_t lists = requests("MSG_C2MS_GUILD_GET_MEMBER");
    tap(layer()->memberPopup()->buttonOf(app::kActKick));
    ASSERT_TRUE(runUntil([&] { return layer()->memberPopup() == nullptr; }));
    EXPECT_FALSE(layer()->popupMask()->isVisible());
    EXPECT_EQ(toasts().back(), "踢出成员成功");
    ASSERT_TRUE(runUntil([&] { return requests("MSG_C2MS_GUILD_GET_MEMBER") == lists + 1 && rows() == 10; }));
    advance(1.0);
    EXPECT_EQ(requests("MSG_C2MS_GUILD_GET_MEMBER"), lists + 1);
    EXPECT_EQ(serverPost("将2"), 0);

    // The own record (layout 1): the guild handed to the new vice leader; the role's post becomes
    // 2 by the push, and its own record then offers the leaving.
    ASSERT_NO_FATAL_FAILURE(openPopupOf("刘备"));
    EXPECT_EQ(popupButtons(), (std::vector<std::string>{app::kActDissolve, app::kActTransfer}));
    tap(layer()->memberPopup()->buttonOf(app::kActTransfer));
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().getGuild().getPost() == 2; }));
    EXPECT_EQ(serverPost("将5"), 1);
    ASSERT_NO_FATAL_FAILURE(closePopup());
    advance(1.0);
    ASSERT_NO_FATAL_FAILURE(openPopupOf("刘备"));
    EXPECT_EQ(popupButtons(), std::vector<std::string>{app::kActLeave});
    tap(layer()->memberPopup()->buttonOf(app::kActLeave));
    ASSERT_TRUE(runUntil([] { return system()->guildLayer() == nullptr; }));
    EXPECT_FALSE(app::MAIN_PLAYER().getGuild().isInGuild());
    EXPECT_EQ(serverPost("刘备"), 0);
}

// Twelve applicants: the review list shows ten, a scroll to its end brings the other two. A success
// naming nobody the list holds removes nothing and rebuilds the rows from the top: the first page
// again, the list at its top, while doing nothing would keep both pages where they were scrolled.
TEST_F(GuildTabsRoad, ADecisionOnNobodyListedRebuildsTheScrolledReviewFromTheTop) {
    ASSERT_TRUE(enter(12));
    ASSERT_NO_FATAL_FAILURE(openLayer());
    ASSERT_NO_FATAL_FAILURE(showMembers());
    tap(layer()->memberPanel()->getView()->findByName("btn_shenHe"));
    ASSERT_NE(layer()->reviewList(), nullptr);
    ASSERT_TRUE(runUntil([] { return layer()->reviewList()->pages()->rowCount() == 10; }));
    advance(0.3);
    auto* reviewRows = layer()->reviewList()->getView()->findByNameAs<engine::ui::ListView>("ListView");
    ASSERT_NE(reviewRows, nullptr);
    // At the top the inner container's top edge meets the list's.
    auto atTop = [&] {
        return std::abs(reviewRows->getInnerContainerPosition().y -
                        (reviewRows->getContentSize().height - reviewRows->getInnerContainerSize().height)) < 0.5f;
    };
    ASSERT_TRUE(atTop());
    reviewRows->scrollToBottom(0.1f, false);
    advance(0.5);
    ASSERT_EQ(layer()->reviewList()->pages()->rowCount(), 12u);
    EXPECT_EQ(text(reviewRows->getItem(11), "name"), "将31");
    ASSERT_FALSE(atTop());
    {
        engine::LogCapture log(engine::LogLevel::Info);
        testsupport::deliverLeft(testsupport::written(app::MSG_MS2C_GUILD_INSERT_MEMBER,
                                                      {app::eGUILD_InsertSuccess, std::string("无此人")}));
        EXPECT_EQ(log.count("whom the list does not hold"), 1u);
    }
    advance(0.3);
    EXPECT_EQ(layer()->reviewList()->pages()->rowCount(), 10u) << "the first page again";
    EXPECT_EQ(text(reviewRows->getItem(0), "name"), "将20");
    EXPECT_EQ(text(reviewRows->getItem(9), "name"), "将29");
    EXPECT_TRUE(atTop()) << "the rows from the top";
    EXPECT_EQ(serverGuild()->applicants.size(), 12u) << "nobody admitted";
}

} // namespace
