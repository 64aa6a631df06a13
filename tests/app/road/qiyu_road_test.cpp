// The encounter screen and the event-report list over real sockets on the manual clock, with the
// development server's encounter rules: the encounter button brings the list and the screen, the
// guide's rectangle and reaction after the pop-out; an explore adds one row; a decline is silent
// and the list comes back into the same screen; the revenge tab switches on its reply, a revenge
// let go toasts and lists again; a battle choice hands its request over and closes the screen; a
// revenge report opens the screen and deletes the report by its position; an arena report takes
// the arena entry's lock, which its time-out gives back when no arena answers; two equal
// encounters and two equal reports, each sent by its own row's position; a paying choice's gains
// popup and a fought choice's battle, fought to its end (the prize popup of a win, the lost silver's
// toast and the head's silver of a loss). A logout with the screen open, and the screen again.
// With two accounts: a raid's report reaches the raided player while online, and leads to the
// revenge fought back.
#include "ActivityRoadFixture.h"

#include <random>

#include "app/config/ErrorDescribe.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/Data_Battle.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/public/qiyuConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_head_node.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/notify/UI_Notify.h"
#include "app/views/gameWorld/notify/notifySystem.h"
#include "app/views/gameWorld/qiyu/UI_Qiyu.h"
#include "app/views/gameWorld/qiyu/qiyuSystem.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "server/ArenaRoutes.h"
#include "server/QiyuRules.h"
#include "support/DeliverMessage.h"
#include "tests/server/ModeServerFixture.h"

namespace {

using namespace activitytest;

class QiyuRoad : public ActivityRoad {
protected:
    bool enter() {
        return enterGameWorld([](devserver::Role& r) {
            r.yuanBao = 500;
            r.gold = 10'000'000;
        });
    }
    static app::UI_Qiyu* encounters() {
        app::qiyuSystem* s = app::qiyuSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Notify* reports() {
        app::notifySystem* s = app::notifySystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    size_t atServer(const std::string& name) const {
        size_t n = 0;
        for (const devserver::TranscriptEntry& e : server.transcript())
            n += e.direction == devserver::TranscriptEntry::Direction::In && e.name == name;
        return n;
    }
    // The fields of the last such request at the server, as integers.
    std::vector<int64_t> lastAtServer(const std::string& name) const {
        std::vector<int64_t> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name) {
                out.clear();
                for (const auto& f : e.fields)
                    out.push_back(f.integer);
            }
        return out;
    }
    size_t guideReactions(const char* first, const char* second) const {
        size_t n = 0;
        for (const logintest::Heard& h : heard)
            n += h.name == "newbieguide_reaction" && h.payload.get(1).asText("") == first &&
                 h.payload.get(2).asText("") == second;
        return n;
    }
    // A role whose one encounter is a kind-12 rival at `level`, in the game world with the
    // encounter screen open on it; null when it did not get there.
    app::UI_Qiyu* openWithRival(int level, devserver::SeededEncounter& rival) {
        std::mt19937_64 random(17);
        rival = devserver::makeEncounter(12, 30, {}, random);
        rival.level = level;
        if (!enterGameWorld([&](devserver::Role& r) {
                r.gold = 10'000'000;
                r.modes.seeded = true;
                r.modes.encounters = {rival};
            }))
            return nullptr;
        listen("netMsg", "qiyu_result");
        return open("btn_zhuXian", &QiyuRoad::encounters);
    }
    // The row showing a kind whose second choice declines (not a battle).
    static size_t declinableRow(app::UI_Qiyu* screen) {
        const auto& list = app::MAIN_PLAYER().marketManager.qiyu;
        for (size_t i = 0; i < list.size(); ++i)
            if (app::Qy_GetBotton_result(list[i].id, 2) == 99)
                return i;
        return screen->list()->rowCount();
    }
    static engine::Node* button(app::UI_Qiyu* screen, size_t row, const char* name) {
        return screen->list()->row(row)->getResourceNode()->findByName(name);
    }
    // A figure of the main page's head (the silver, the yuanbao).
    static std::string headText(const char* name) {
        return text(app::MainPageSystemInstance()->uiTopLayer()->head->getView(), name);
    }
    // The toasts on screen that tell of silver lost (an encounter battle's end shows its toast
    // straight on the notice layer, past the prompt factory).
    static std::vector<std::string> lossToasts() {
        std::vector<std::string> out;
        for (const std::string& t : toasts())
            if (t.rfind("失去银两:", 0) == 0)
                out.push_back(t);
        return out;
    }
};

} // namespace

TEST_F(QiyuRoad, TheScreenListsExploresDeclinesAndSwitchesToRevengeOnItsReply) {
    ASSERT_TRUE(enter());
    engine::LogCapture log(engine::LogLevel::Warn);
    testsupport::recordPrompts();
    listen("newbieguide", "reaction");
    listen("qiyu_ctrl", "refreshlist");

    app::UI_Qiyu* screen = open("btn_zhuXian", &QiyuRoad::encounters);
    ASSERT_NE(screen, nullptr);
    const auto& qiyu = app::MAIN_PLAYER().marketManager.qiyu;
    ASSERT_EQ(qiyu.size(), 3u) << "the three seeded encounters";
    EXPECT_EQ(screen->list()->rowCount(), 3u);
    EXPECT_EQ(text(screen->getResourceNode(), "Text_4_1_0"), "3");
    EXPECT_EQ(guideReactions("主页", "button_qiyu"), 1u);
    const auto rect = app::NewbieGuideManager().ControlPos.find("qiyu_item1_1");
    ASSERT_NE(rect, app::NewbieGuideManager().ControlPos.end());
    const engine::Vec2 corner = button(screen, 0, "btn_1")->convertToWorldSpace({0, 0});
    EXPECT_NEAR(rect->second.pos_x, corner.x + 68, 1e-3);
    EXPECT_NEAR(rect->second.pos_y, corner.y + 26, 1e-3);
    EXPECT_EQ(rect->second.w, 140);
    EXPECT_EQ(rect->second.h, 40);
    // Each row's story is its kind's, with the rival in place of "$R".
    for (size_t i = 0; i < qiyu.size(); ++i) {
        const std::string story = text(screen->list()->row(i)->getResourceNode(), "Text_1_0");
        EXPECT_EQ(story, app::qiyuStory(app::qiyuKind(qiyu[i].id)->shuoming, qiyu[i].count, qiyu[i].name,
                                        qiyu[i].zhanli, qiyu[i].level));
        EXPECT_EQ(story.find("$R"), std::string::npos);
    }

    // Explore: 50 yuanbao, one row more, in the same screen.
    tap(screen->part("Button_2"));
    ASSERT_TRUE(runUntil([&] { return qiyu.size() == 4; }));
    advance(0.2);
    EXPECT_EQ(screen->list()->rowCount(), 4u);
    EXPECT_EQ(text(screen->getResourceNode(), "Text_4_1_0"), "4");
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr()._yuanBao, 450);

    // A decline: removed without a toast, the list back in this screen.
    const size_t row = declinableRow(screen);
    ASSERT_LT(row, screen->list()->rowCount());
    testsupport::clearShownPrompts();
    advance(0.6);
    tap(button(screen, row, "btn_2"));
    ASSERT_TRUE(runUntil([&] { return qiyu.size() == 3; }));
    advance(0.2);
    EXPECT_EQ(lastAtServer("MSG_C2MS_OPERATION_QIYU"), (std::vector<int64_t>{int64_t(row) + 1, 2}));
    EXPECT_TRUE(testsupport::shownPrompts().empty());
    EXPECT_EQ(screen->list()->rowCount(), 3u);
    EXPECT_EQ(onPopup<app::UI_Qiyu>(), 1u) << "no second screen";

    // The revenge tab: nothing until the reply, then the revenge rows.
    advance(0.6);
    server.holdReplies(app::MSG_MS2C_OPEN_FUCHOU_LIST);
    tap(screen->part("tab_2"));
    ASSERT_TRUE(runUntil([&] { return atServer("MSG_C2MS_OPEN_FUCHOU_LIST") == 1; }));
    advance(0.3);
    EXPECT_EQ(screen->currentTab(), app::UI_Qiyu::kEncounters);
    server.releaseReplies(app::MSG_MS2C_OPEN_FUCHOU_LIST);
    ASSERT_TRUE(runUntil([&] { return screen->currentTab() == app::UI_Qiyu::kRevenge; }));
    EXPECT_EQ(app::GAME_MODEL().getTipManager().getTipState("qy_fc").value_or(0), 0);
    ASSERT_EQ(screen->list()->rowCount(), 1u);
    EXPECT_EQ(text(button(screen, 0, "btn_1"), "name"), "报仇雪恨");
    EXPECT_EQ(text(screen->getResourceNode(), "Text_4_1_0"), "3") << "the count counts encounters";

    // Let go: the server deletes it, the toast says so, the list comes again.
    const size_t lists = atServer("MSG_C2MS_OPEN_FUCHOU_LIST");
    advance(0.6);
    tap(button(screen, 0, "btn_2"));
    ASSERT_TRUE(runUntil([&] { return atServer("MSG_C2MS_OPEN_FUCHOU_LIST") == lists + 1; }));
    // The list's reply redraws the tab: awaited, as it comes from the server's thread.
    EXPECT_TRUE(runUntil([&] { return screen->list()->rowCount() == 0; }));
    advance(0.3);
    EXPECT_EQ(lastAtServer("MSG_C2MS_OPERATION_FUCHOU"), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(lastToast(), app::getErrorDescribe(app::eQY_DeleteFc));
    EXPECT_EQ(screen->list()->rowCount(), 0u);

    // An entry of a kind without a row: drawn without text, its choices send nothing.
    tap(screen->part("tab_1"));
    auto& held = app::MAIN_PLAYER().marketManager.qiyu;
    held.insert(held.begin(), app::QiyuRecord{99, 0, 0, 1, 1, ""});
    screen->updateDisplay();
    ASSERT_EQ(screen->list()->rowCount(), 4u);
    EXPECT_EQ(text(screen->list()->row(0)->getResourceNode(), "Text_1_0"), "");
    engine::LogCapture info(engine::LogLevel::Info);
    const size_t operations = atServer("MSG_C2MS_OPERATION_QIYU");
    advance(0.6);
    tap(button(screen, 0, "btn_1"));
    advance(0.6);
    tap(button(screen, 0, "btn_2"));
    advance(0.3);
    EXPECT_EQ(atServer("MSG_C2MS_OPERATION_QIYU"), operations);
    EXPECT_EQ(info.count("a kind without a row"), 2u) << "both taps reached the row";
    EXPECT_EQ(encounters(), screen);

    // A logout with the screen open and a list reply still awaited; the screen again afterwards
    // (the login's role data forgets the awaited reply).
    app::qiyurefresh = 2;
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(encounters(), nullptr) << "the screen went with the game world";
    screen = open("btn_zhuXian", &QiyuRoad::encounters);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(app::qiyurefresh, 0);
    EXPECT_EQ(screen->list()->rowCount(), 3u);
    tap(screen->part("button_exit"));
    EXPECT_EQ(encounters(), nullptr) << "removed at once";
    EXPECT_EQ(log.lines().size(), 0u) << log.lines().front().text;
}

TEST_F(QiyuRoad, ABattleChoiceHandsItsRequestOverAndClosesTheScreen) {
    ASSERT_TRUE(enter());
    listen("qiyu_ctrl", "close");
    listen("netMsg", "qiyu_result");
    app::UI_Qiyu* screen = open("btn_zhuXian", &QiyuRoad::encounters);
    ASSERT_NE(screen, nullptr);
    const auto& qiyu = app::MAIN_PLAYER().marketManager.qiyu;
    size_t row = qiyu.size();
    for (size_t i = 0; i < qiyu.size() && row == qiyu.size(); ++i)
        if (app::isQiyuBattle(app::Qy_GetBotton_result(qiyu[i].id, 1)))
            row = i;
    ASSERT_LT(row, qiyu.size()) << "the seeded encounters are fights";
    tap(button(screen, row, "btn_1"));
    EXPECT_EQ(encounters(), nullptr) << "closed by its hand-off";
    EXPECT_EQ(heardCount("qiyu_ctrl_close"), 1u);
    ASSERT_TRUE(runUntil([&] { return atServer("MSG_C2MS_OPERATION_QIYU") == 1; }, std::chrono::milliseconds(20000)));
    const std::vector<int64_t> fields = lastAtServer("MSG_C2MS_OPERATION_QIYU");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], int64_t(row) + 1);
    EXPECT_EQ(fields[1], 1);
    EXPECT_EQ(fields[2], app::MAIN_PLAYER().getTeamManager().getCurSelTeamIdx());
    EXPECT_TRUE(runUntil([&] { return heardCount("netMsg_qiyu_result") == 1; }));
}

TEST_F(QiyuRoad, ReportsLeadOnAndAreDeletedByTheirPosition) {
    ASSERT_TRUE(enter());
    namespace mw = app::msgwire;
    for (const mw::InteractNotice& n : {mw::InteractNotice{1'800'000'000, app::IET_QYFC, "$J偷袭了你", "曹操"},
                                        mw::InteractNotice{1'800'000'100, app::IET_ARENA, "$J挑战了你", "孙权"},
                                        mw::InteractNotice{1'800'000'200, 9, "别的事", ""}})
        testsupport::deliverLeft(mw::encode(app::MSG_MS2C_INTERACT_ADD, n));
    ASSERT_EQ(app::MAIN_PLAYER().notifyManager.data.size(), 3u);

    app::UI_Notify* list = open("btn_zhanbao", &QiyuRoad::reports);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list()->rowCount(), 3u);
    engine::Node* first = list->list()->row(0)->getResourceNode();
    EXPECT_EQ(text(first, "Text_1"), "事件");
    EXPECT_EQ(text(first, "Text_1_0"), "曹操偷袭了你");
    EXPECT_EQ(text(first, "Text_1_1"), app::notifyRowTime(1'800'000'000));
    EXPECT_FALSE(first->findByName("Panel_2")->getChildren().empty());
    EXPECT_TRUE(list->list()->row(2)->getResourceNode()->findByName("Panel_2")->getChildren().empty())
        << "a kind outside the table has no icon";

    // The revenge report: the encounter screen on tab 1, tab 2 on the reply, the report deleted.
    server.holdReplies(app::MSG_MS2C_OPEN_FUCHOU_LIST);
    tap(first->findByName("btn_1"));
    app::UI_Qiyu* screen = encounters();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(runUntil([&] { return atServer("MSG_C2MS_OPEN_FUCHOU_LIST") == 1; }));
    advance(0.3);
    EXPECT_EQ(screen->currentTab(), app::UI_Qiyu::kEncounters);
    server.releaseReplies(app::MSG_MS2C_OPEN_FUCHOU_LIST);
    ASSERT_TRUE(runUntil([&] { return screen->currentTab() == app::UI_Qiyu::kRevenge; }));
    EXPECT_EQ(lastAtServer("MSG_C2MS_INTERACT_DEL"), std::vector<int64_t>{1});
    advance(1.0);
    EXPECT_EQ(reports(), nullptr) << "closed with its pop-back";
    tap(screen->part("button_exit"));

    // The arena report (the list unchanged: this server keeps no reports, so no removal reply
    // comes): the arena entry's lock, given back by its time-out when no arena answers.
    list = open("btn_zhanbao", &QiyuRoad::reports);
    ASSERT_NE(list, nullptr);
    tap(list->list()->row(1)->getResourceNode()->findByName("btn_1"));
    EXPECT_TRUE(app::arenaEntryLockHeld());
    ASSERT_TRUE(runUntil([&] { return atServer("MSG_C2MS_INTERACT_DEL") == 2; }));
    EXPECT_EQ(lastAtServer("MSG_C2MS_INTERACT_DEL"), std::vector<int64_t>{2});
    engine::LogCapture log(engine::LogLevel::Warn);
    advance(app::kArenaEntryLockSeconds + 0.5);
    EXPECT_FALSE(app::arenaEntryLockHeld());
    EXPECT_EQ(log.count("no arena screen"), 1u);
}

// A paying choice (kind 1: silver for a reward package) ends in the items-obtained popup; a
// fought one (kind 12, a rival) hands its battle over and its record is queued.
TEST_F(QiyuRoad, APayingChoiceShowsItsGainsAndAFoughtOneQueuesItsBattle) {
    std::mt19937_64 random(17);
    const devserver::SeededEncounter pay = devserver::makeEncounter(1, 30, {}, random);
    const devserver::SeededEncounter fight = devserver::makeEncounter(12, 30, {}, random);
    ASSERT_GT(pay.count, 0);
    ASSERT_TRUE(enterGameWorld([&](devserver::Role& r) {
        r.gold = 10'000'000;
        r.modes.seeded = true;
        r.modes.encounters = {pay, fight};
    }));
    testsupport::recordPrompts();
    listen("netMsg", "qiyu_result");
    app::UI_Qiyu* screen = open("btn_zhuXian", &QiyuRoad::encounters);
    ASSERT_NE(screen, nullptr);
    const auto& qiyu = app::MAIN_PLAYER().marketManager.qiyu;
    ASSERT_EQ(qiyu.size(), 2u);
    const int64_t gold = app::MAIN_PLAYER().getBaseAttr().getGold();
    advance(0.6);
    tap(button(screen, 0, "btn_1"));
    closeGains();
    ASSERT_TRUE(runUntil([&] { return qiyu.size() == 1; }));
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getGold(), gold - pay.count) << "the silver paid";
    EXPECT_EQ(lastAtServer("MSG_C2MS_OPERATION_QIYU"), (std::vector<int64_t>{1, 1}));

    advance(0.6);
    testsupport::clearShownPrompts();
    tap(button(screen, 0, "btn_1"));
    EXPECT_EQ(encounters(), nullptr) << "closed by its hand-off";
    ASSERT_TRUE(runUntil([&] { return heardCount("netMsg_qiyu_result") == 1; }, std::chrono::milliseconds(20000)));
}

// A fought choice (kind 12, a rival the role's team beats) plays its battle to the end, where the
// items-obtained popup shows the prize the reply brought: the encounter's prize for its first
// choice, drawn when it was made.
TEST_F(QiyuRoad, AWonFoughtChoiceEndsInItsPrizePopup) {
    devserver::SeededEncounter rival;
    app::UI_Qiyu* screen = openWithRival(1, rival);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(rival.prizes.empty());
    const devserver::EncounterPrize prize = rival.prizes.front();
    ASSERT_GT(prize.num, 0);
    ASSERT_EQ(app::MAIN_PLAYER().marketManager.qiyu.size(), 1u);
    advance(0.6);
    tap(button(screen, 0, "btn_1"));
    EXPECT_EQ(encounters(), nullptr) << "closed by its hand-off";
    ASSERT_TRUE(runUntil([&] { return heardCount("netMsg_qiyu_result") == 1; }, std::chrono::milliseconds(20000)));
    // The battle switches in and plays to its result popup, which shows what it brought.
    bool played = false;
    ASSERT_TRUE(runUntil(
        [&] {
            played = played || app::Data_Battle().BattleType == app::model_battle::CONST_BATTLE_TYPE_QIYU;
            return onNotice("goods_get") != nullptr || !lossToasts().empty();
        },
        std::chrono::milliseconds(40000)))
        << "the fight's end: battle type " << app::Data_Battle().BattleType;
    EXPECT_TRUE(played) << "the encounter's battle was the one played";
    EXPECT_TRUE(lossToasts().empty());
    // The popup's one cell: the prize's icon with its count, and its name under it.
    auto* popup = dynamic_cast<app::goods_get*>(onNotice("goods_get"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->icons().size(), 1u);
    ASSERT_TRUE(popup->icons()[0]);
    engine::Node* cell = popup->icons()[0]->getResourceNode();
    auto* count = cell->getChildByNameAs<engine::ui::Text>("count");
    auto* name = popup->scrollView()->getInnerContainer()->getChildByNameAs<engine::ui::Text>("name_1");
    ASSERT_TRUE(count && name);
    EXPECT_TRUE(cell->isVisible() && count->isVisible() && name->isVisible());
    EXPECT_EQ(name->getString(), app::UIManager::createDropName(int(prize.type_), int(prize.id)).name);
    EXPECT_EQ(count->getString(), "x" + std::to_string(prize.num));
    closeGains();
    EXPECT_TRUE(app::MAIN_PLAYER().marketManager.qiyu.empty()) << "the fought entry left the list";
}

// A fought choice against a rival far above the role's team (kind 12) is lost: the battle switches
// in and plays to its result popup, where the toast names the price lost, and the silver at the
// head has dropped by it.
TEST_F(QiyuRoad, ALostFoughtChoiceEndsInTheLostSilverToast) {
    devserver::SeededEncounter rival;
    app::UI_Qiyu* screen = openWithRival(100, rival);
    ASSERT_NE(screen, nullptr);
    ASSERT_GT(rival.count, 0);
    ASSERT_EQ(app::MAIN_PLAYER().marketManager.qiyu.size(), 1u);
    const int64_t gold = app::MAIN_PLAYER().getBaseAttr().getGold();
    ASSERT_EQ(headText("text_yinliang_value"), std::to_string(gold));
    advance(0.6);
    tap(button(screen, 0, "btn_1"));
    EXPECT_EQ(encounters(), nullptr) << "closed by its hand-off";
    ASSERT_TRUE(runUntil([&] { return heardCount("netMsg_qiyu_result") == 1; }, std::chrono::milliseconds(20000)));
    bool played = false;
    ASSERT_TRUE(runUntil(
        [&] {
            played = played || app::Data_Battle().BattleType == app::model_battle::CONST_BATTLE_TYPE_QIYU;
            return onNotice("goods_get") != nullptr || !lossToasts().empty();
        },
        std::chrono::milliseconds(40000)))
        << "the fight's end: battle type " << app::Data_Battle().BattleType;
    EXPECT_TRUE(played) << "the encounter's battle was the one played";
    EXPECT_EQ(lossToasts(), std::vector<std::string>{"失去银两:" + std::to_string(rival.count)});
    EXPECT_EQ(onNotice("goods_get"), nullptr) << "a loss brings no prize";
    EXPECT_EQ(headText("text_yinliang_value"), std::to_string(gold - rival.count)) << "the price lost";
    EXPECT_EQ(loginGame->accounts().find(user())->role.gold, gold - rival.count);
    EXPECT_TRUE(app::MAIN_PLAYER().marketManager.qiyu.empty()) << "the fought entry left the list";
}

// Entries of one kind made at one level are equal field for field: a row sends the position it
// was filled from, and the server resolves that entry, not the first equal one. Likewise two equal
// reports: the second row deletes the second report.
TEST_F(QiyuRoad, EqualEntriesAreSentByTheRowsOwnPosition) {
    devserver::SeededEncounter book;
    book.id = 7; // a random skill book, no battle
    book.type_ = app::eDT_Gold;
    book.level = 20;
    devserver::SeededEncounter first = book, second = book;
    first.seed = 11;
    first.prizes = {{app::eDT_Item, 90001, 1, 1}};
    second.seed = 12;
    second.prizes = {{app::eDT_Item, 90001, 1, 2}};
    ASSERT_TRUE(enterGameWorld([&](devserver::Role& r) {
        r.modes.seeded = true;
        r.modes.encounters = {first, second};
    }));
    app::UI_Qiyu* screen = open("btn_zhuXian", &QiyuRoad::encounters);
    ASSERT_NE(screen, nullptr);
    const auto& qiyu = app::MAIN_PLAYER().marketManager.qiyu;
    ASSERT_EQ(qiyu.size(), 2u);
    ASSERT_EQ(qiyu[0], qiyu[1]) << "the client cannot tell them apart";
    advance(0.6);
    tap(button(screen, 1, "btn_1"));
    closeGains();
    ASSERT_TRUE(runUntil([&] { return qiyu.size() == 1; }));
    EXPECT_EQ(lastAtServer("MSG_C2MS_OPERATION_QIYU"), (std::vector<int64_t>{2, 1}));
    const auto& left = modes->listsOf(user()).encounters;
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].seed, first.seed) << "row 2's entry was resolved, row 1's stays";
    tap(screen->part("button_exit"));

    namespace mw = app::msgwire;
    const mw::InteractNotice report{1'800'000'000, 9, "别的事", ""};
    for (int i = 0; i < 2; ++i)
        testsupport::deliverLeft(mw::encode(app::MSG_MS2C_INTERACT_ADD, report));
    app::UI_Notify* list = open("btn_zhanbao", &QiyuRoad::reports);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list()->rowCount(), 2u);
    tap(list->list()->row(1)->getResourceNode()->findByName("btn_1"));
    ASSERT_TRUE(runUntil([&] { return atServer("MSG_C2MS_INTERACT_DEL") == 1; }));
    EXPECT_EQ(lastAtServer("MSG_C2MS_INTERACT_DEL"), std::vector<int64_t>{2});
}

namespace {

constexpr const char* kGuidRaider = "{C0000000-0000-4000-8000-0000000000CC}";

// Two accounts: the client plays 刘备 while 孙权, on a bare connection of its own, fights an
// encounter challenge against 刘备. The arena's report store pushes the raid's report to the
// online 刘备.
class QiyuRaidRoad : public QiyuRoad {
protected:
    void SetUp() override {
        QiyuRoad::SetUp();
        arena = std::make_unique<devserver::ArenaRoutes>(server, *loginGame, devserver::ArenaOptions{});
        modes->reportRaidsTo(
            [this](const std::string& u, app::msgwire::InteractNotice n) { arena->report(u, std::move(n)); });
    }
    void dropRoutes() override {
        arena.reset();
        QiyuRoad::dropRoutes();
    }
    // 孙权's account, its one encounter a challenge against 刘备.
    std::string makeRaider() {
        EXPECT_EQ(loginGame->accounts().registerAccount("sunquan", "pw-Secret-3"), engine::eLET_LoginNoError);
        int result = 0;
        const std::string u = loginGame->accounts().checkPassword("sunquan", "pw-Secret-3", result).value_or("");
        devserver::Role r = role();
        r.name = "孙权";
        r.guid = kGuidRaider;
        r.numId = 7009;
        r.level = 28;
        devserver::SeededEncounter raid;
        raid.id = 12;
        raid.type_ = app::eDT_Gold;
        raid.count = 1000 * 30;
        raid.level = 30;
        raid.name = "刘备";
        raid.seed = 5;
        r.modes.seeded = true;
        r.modes.encounters = {raid};
        EXPECT_TRUE(loginGame->accounts().setRole(u, r));
        return u;
    }
    std::unique_ptr<devserver::ArenaRoutes> arena;
};

TEST_F(QiyuRaidRoad, ARaidReachesTheRaidedPlayerLiveAndIsAvengedFromItsReport) {
    namespace mw = app::msgwire;
    ASSERT_TRUE(enter());
    listen("netMsg", "qiyu_result");
    const std::string raider = makeRaider();

    // 孙权 logs in beside and fights the challenge.
    servertest::Peer a(server.msPort(), "raider");
    a.send(app::MSG_C2MS_LOGIN_ValidateInfo,
           mw::C2MS_LoginValidateInfo{raider, loginGame->accounts().issueToken(raider), loginGame->acceptedVersion()});
    ASSERT_TRUE(a.wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
    a.send(app::MSG_C2MS_INIT_END, mw::NoFields{});
    ASSERT_TRUE(a.wait(app::MSG_MS2C_INIT_RETURN));
    mw::EncounterOperation challenge;
    challenge.buykey = 1, challenge.operkey = 1, challenge.teamdex = 0;
    a.send(app::MSG_C2MS_OPERATION_QIYU, challenge);
    ASSERT_TRUE(a.wait(app::MSG_MS2C_OPERATION_QIYU));

    // 刘备's client hears of it at once: the report (beside the report of its seeded revenge
    // entry's raid), then the report list leads to the revenge tab.
    const auto& reportsHeld = app::MAIN_PLAYER().notifyManager.data;
    ASSERT_TRUE(runUntil([&] { return !reportsHeld.empty() && reportsHeld.back().target == "孙权"; }));
    ASSERT_EQ(reportsHeld.back().type_, app::IET_QYFC);
    app::UI_Notify* list = open("btn_zhanbao", &QiyuRoad::reports);
    ASSERT_NE(list, nullptr);
    engine::Node* row = nullptr;
    for (size_t i = 0; i < list->list()->rowCount(); ++i)
        if (text(list->list()->row(i)->getResourceNode(), "Text_1_0") == "孙权偷袭了你的营地")
            row = list->list()->row(i)->getResourceNode();
    ASSERT_NE(row, nullptr) << "the raid's report is listed";
    tap(row->findByName("btn_1"));
    app::UI_Qiyu* screen = encounters();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(runUntil([&] { return screen->currentTab() == app::UI_Qiyu::kRevenge; }));
    advance(1.0);

    // The raider's revenge entry, fought back: the request with the team, the battle's record.
    const auto& fuchou = app::MAIN_PLAYER().marketManager.fuchou;
    size_t at = fuchou.size();
    for (size_t i = 0; i < fuchou.size(); ++i)
        if (fuchou[i].name == "孙权")
            at = i;
    ASSERT_LT(at, fuchou.size()) << "a revenge entry against the raider";
    EXPECT_EQ(fuchou[at].level, 28);
    tap(button(screen, at, "btn_1"));
    EXPECT_EQ(encounters(), nullptr) << "closed by its hand-off";
    ASSERT_TRUE(runUntil([&] { return atServer("MSG_C2MS_OPERATION_FUCHOU") == 1; }, std::chrono::milliseconds(20000)));
    EXPECT_EQ(lastAtServer("MSG_C2MS_OPERATION_FUCHOU"),
              (std::vector<int64_t>{int64_t(at) + 1, 1, app::MAIN_PLAYER().getTeamManager().getCurSelTeamIdx()}));
    EXPECT_TRUE(runUntil([&] { return heardCount("netMsg_qiyu_result") == 1; }));
    for (const devserver::SeededRevenge& r : modes->listsOf(user()).revenge)
        EXPECT_NE(r.name, "孙权") << "a fought revenge leaves the list";
}

} // namespace

// The list area of the encounter and report screens takes the visible area, which on a 16:10
// screen is 1280 x 800 rather than the design's 1280 x 720.
TEST_F(QiyuRoad, BothScreensSizeTheirListAreaToTheVisibleArea) {
    ASSERT_TRUE(enter());
    director()->setFrameSize(1920, 1200);
    director()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FixedWidth);
    const engine::Size visible = director()->getVisibleSize();
    ASSERT_EQ(visible, (engine::Size{1280, 800}));

    app::UI_Qiyu* screen = open("btn_zhuXian", &QiyuRoad::encounters);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->part("ProjectNode_1")->getContentSize(), visible);
    screen->close();
    ASSERT_TRUE(runUntil([] { return encounters() == nullptr; }));
    advance(0.5);

    app::UI_Notify* list = open("btn_zhanbao", &QiyuRoad::reports);
    ASSERT_NE(list, nullptr);
    engine::Node* area = list->getResourceNode()->findByName("ProjectNode_1");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getContentSize(), visible);
}
