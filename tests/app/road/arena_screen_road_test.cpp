// A level-15 role on the development server over real sockets, on the manual clock: entry 3 asks
// for the arena and its targets build the arena screen (the entry's lock back when it has popped
// out); the header; an extra challenge bought through the prompt; a challenge hides the screen,
// the server plays it, the log and the targets are renewed and the fight's end shows its rewards
// and brings the screen back redrawn; the shop refuses a purchase without the tokens and makes
// one with them; the ranking tab's first page opens a ladder player's team. A second road leaves
// the screen open across a logout and opens it again after the next login.
#include "PictureChecks.h"
#include "ScreenRoadFixture.h"

#include "app/components/component_layerManager.h"
#include "app/models/player/model_user.h"
#include "app/public/ArenaCfg.h"
#include "app/public/init.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_s2c.h"
#include "app/views/GameWorldScene.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/arena/UI_Arena.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/friends2/team/teamUI.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "server/ArenaRoutes.h"
#include "server/BattleSim.h"
#include "server/OnhookRoutes.h"
#include "server/PlayState.h"

namespace {

constexpr int64_t kTokens = 5;

class ArenaScreenRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        app::PVPQC.clear();
        onhook = std::make_unique<devserver::OnhookRoutes>(server, *loginGame, devserver::OnhookOptions{});
        devserver::routeBattles(server, servertest::shippedMonsters(), 7, {}, onhook->battleHooks());
        devserver::ArenaOptions options;
        options.seed = 5;
        arena = std::make_unique<devserver::ArenaRoutes>(server, *loginGame, options);
    }
    void dropRoutes() override { arena.reset(); }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 15;
        r.gold = 100'000;
        r.yuanBao = 1'000;
        r.numId = 7015;
        r.guid = "{C0000000-0000-4000-8000-0000000000AA}";
        r.heroTemplateId = 100002;
        r.items = {{app::eSTID_ShenJiangLing, kTokens}};
        return r;
    }
    bool firstLogin() { return enterWithRole(role()); }
    static std::string ownText(engine::Node* node) {
        auto* t = dynamic_cast<engine::ui::Text*>(node);
        return t ? t->getString() : "<none>";
    }
    static app::UI_Arena* screen() {
        app::arenaSystem* s = app::arenaSystemInstance();
        return s ? s->arena() : nullptr;
    }
    static void tapEntry3() {
        auto* zhanyi = app::MainPageSystemInstance()->uiLayer()->selecteZhanyi.get();
        tap(zhanyi->entryLayer(3)->findByName("Button_1"));
    }
    template <typename T> T* onNotice() const {
        for (auto& c : notice()->getChildren())
            if (auto* d = dynamic_cast<T*>(c.get()))
                return d;
        return nullptr;
    }
    // The fields of the requests of that name that reached the server, in order.
    std::vector<std::vector<int64_t>> received(const char* name) const {
        std::vector<std::vector<int64_t>> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.name == name) {
                out.emplace_back();
                for (const devserver::Field& f : e.fields)
                    out.back().push_back(f.integer);
            }
        return out;
    }
    static std::string header(std::string_view name) { return text(screen()->part("name_layout"), name); }
    static std::vector<std::string> logRows() {
        std::vector<std::string> out;
        auto* list = dynamic_cast<engine::ui::ListView*>(screen()->part("ListView_1"));
        if (list)
            for (engine::Node* item : list->getItems())
                out.push_back(text(item, "Text_1_0") + " " + text(item, "Text_1_0_0") + " " +
                              text(item, "Text_1_0_0_0"));
        return out;
    }
    app::model_JJCManager& jjc() { return app::MAIN_PLAYER().JJCManager; }
    int64_t tokens() { return app::MAIN_PLAYER().getGoodsManager().getCount(app::eSTID_ShenJiangLing); }
    // Entry 3 up to the arena screen popped out, on its challenge tab.
    void openArena() {
        tapEntry3();
        ASSERT_TRUE(runUntil([] { return screen() != nullptr; }));
        EXPECT_TRUE(app::arenaEntryLockHeld()) << "until the pop-out ends";
        advance(0.5);
        EXPECT_FALSE(app::arenaEntryLockHeld());
        EXPECT_EQ(lockCount(), 0);
        ASSERT_TRUE(screen()->challengeTab().getView()->isVisible());
    }

    std::unique_ptr<devserver::ArenaRoutes> arena;
};

// The arena opens on its challenge tab, and its tab is drawn chosen, apart from the shop's and the
// ranking's; the shop tab tapped takes the chosen look and the challenge tab loses it.
TEST_F(ArenaScreenRoad, TheChallengeTabIsDrawnChosenWhenTheArenaOpens) {
    ASSERT_TRUE(firstLogin());
    picturetest::OffscreenDrawing drawing;
    ASSERT_NO_FATAL_FAILURE(drawing.start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    advance(0.3);
    const engine::FrameImage f = drawing.capture();
    engine::Node *challenge = screen()->tabButton(1), *shop = screen()->tabButton(2), *ranking = screen()->tabButton(3);
    for (engine::Node* tab : {challenge, shop, ranking})
        ASSERT_TRUE(tab && tab->getParent() == screen()->part("main_layout")) << "the screen's own tabs";
    EXPECT_GT(picturetest::apart(f, challenge, shop), 100) << "the challenge tab against the shop tab";
    EXPECT_GT(picturetest::apart(f, challenge, ranking), 100) << "against the ranking tab";
    tap(shop);
    advance(0.3);
    const engine::FrameImage g = drawing.capture();
    EXPECT_GT(picturetest::apart(f, shop, g, shop), 100) << "the shop tab takes the chosen look";
    EXPECT_GT(picturetest::apart(f, challenge, g, challenge), 100) << "the challenge tab loses it";
    EXPECT_LT(picturetest::apart(f, ranking, g, ranking), 10) << "the ranking tab stays as it was";
}

TEST_F(ArenaScreenRoad, ChallengesBuysAndViewsATeamFromTheArenaScreen) {
    engine::LogCapture log(engine::LogLevel::Warn);
    ASSERT_TRUE(firstLogin());
    ASSERT_NO_FATAL_FAILURE(openArena());
    EXPECT_EQ(received("MSG_C2MS_PVP_GET_INFO").size(), 1u);
    picturetest::expectFrameClear(); // its five rows clear of the world chat

    // The header: the rank the server gave, five challenges, the tokens held; an empty log.
    EXPECT_EQ(header("rank"), std::to_string(arena->rankOf(user())));
    EXPECT_EQ(header("juewei"), "5");
    EXPECT_EQ(header("shengyu_0"), std::to_string(kTokens));
    EXPECT_TRUE(logRows().empty());
    ASSERT_FALSE(jjc().targetplayer.empty());
    const app::ArenaRow target = jjc().targetplayer.front();
    engine::Node* row1 = screen()->challengeTab().row(1);
    EXPECT_EQ(text(row1, "name"), arena->nameAt(target.rank));
    EXPECT_EQ(text(row1, "rank"), std::to_string(target.rank));

    // An extra challenge: the prompt, its confirmation, the toast and the header's sixth.
    tap(screen()->part("buy"));
    advance(0.5);
    tap(notice()->findByName("ok"));
    ASSERT_TRUE(runUntil([&] { return jjc().getatk == 1; }));
    advance(0.1);
    EXPECT_NE(std::find(toasts().begin(), toasts().end(), std::string("购买成功")), toasts().end());
    EXPECT_EQ(header("juewei"), "6");
    EXPECT_EQ(loginGame->accounts().find(user())->role.yuanBao, 1'000 - devserver::kArenaExtraPrice);

    // The challenge of row 1: the screen hides, the server gets the rank and the team.
    const size_t targetAsks = received("MSG_C2MS_PVP_GET_TARGET").size();
    const std::string targetName = arena->nameAt(target.rank);
    tap(row1->findByName("button"));
    EXPECT_FALSE(screen()->isVisible());
    ASSERT_TRUE(runUntil([&] { return !received("MSG_C2MS_PVP_BEGIN").empty(); }, std::chrono::milliseconds(30000)));
    const int64_t team = app::MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
    EXPECT_EQ(received("MSG_C2MS_PVP_BEGIN").front(), (std::vector<int64_t>{target.rank, team}));
    // The result: the log entry, the targets asked for again while the screen is hidden.
    ASSERT_TRUE(runUntil([&] { return jjc().log.size() == 1; }));
    EXPECT_EQ(jjc().log[0].rank, target.rank);
    EXPECT_EQ(jjc().log[0].name, targetName);
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_PVP_GET_TARGET").size() == targetAsks + 1; }));
    ASSERT_TRUE(app::UIManager::jjc());
    const app::UIManager::RewardList rewards = *app::UIManager::jjc();
    ASSERT_FALSE(rewards.empty());

    // The fight's end: the items-obtained popup with those rewards, the screen back and redrawn.
    ASSERT_TRUE(runUntil([&] { return screen() && screen()->isVisible(); }, std::chrono::milliseconds(120000)));
    auto* popup = onNotice<app::goods_get>();
    ASSERT_NE(popup, nullptr) << "the fight's rewards";
    EXPECT_EQ(popup->icons().size(), rewards.size());
    const app::ArenaLogEntry fought = jjc().log[0];
    EXPECT_EQ(logRows(), (std::vector<std::string>{"名次:<" + std::to_string(fought.rank) + "> 玩家:<" + fought.name +
                                                   "> " + (fought.result == 1 ? "胜利" : "失败")}));
    EXPECT_EQ(header("juewei"), "5") << "one of six used";
    EXPECT_EQ(header("shengyu_0"), std::to_string(tokens()));
    EXPECT_GT(tokens(), kTokens) << "the fight brought tokens";
    tap(popup->findByName("button_exit"));
    advance(0.5);

    // The shop: goods 3 (80 tokens) is refused with a toast; goods 1 (8 tokens) is bought.
    tap(screen()->tabButton(2));
    ASSERT_TRUE(screen()->shopTab().getView()->isVisible());
    const auto& offers = screen()->shopTab().offers();
    ASSERT_EQ(offers.size(), 6u);
    const int64_t before = tokens();
    ASSERT_LT(before, 80);
    tap(offers[2]->getView()->findByName("main_layout")->getChildByName("Image_1_0"));
    ASSERT_TRUE(runUntil([&] { return received("MSG_C2MS_PVP_BUY_GOODS").size() == 1; }));
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(tokens(), before);
    const std::string pieceEvent = "netMsg_" + std::to_string(app::MSG_MS2C_PIECE_UPDATE);
    listen("netMsg", std::to_string(app::MSG_MS2C_PIECE_UPDATE));
    tap(offers[0]->getView()->findByName("main_layout")->getChildByName("Image_1_0"));
    ASSERT_TRUE(runUntil([&] { return tokens() == before - 8 && heardCount(pieceEvent) == 1; }));
    for (const logintest::Heard& h : heard) {
        if (h.name == pieceEvent) {
            EXPECT_EQ(h.payload.get("ID").asInt(), app::ArenaGoodses().at(1).goods.obj_id) << "the goods pushed";
        }
    }
    advance(0.1);
    EXPECT_EQ(received("MSG_C2MS_PVP_BUY_GOODS"), (std::vector<std::vector<int64_t>>{{3}, {1}}));
    EXPECT_EQ(header("shengyu_0"), std::to_string(before - 8));

    // The ranking: page 1 asked for, shown when it comes; row 1's team opens the team view.
    tap(screen()->tabButton(3));
    ASSERT_TRUE(runUntil([&] { return screen()->rankingTab().getView()->isVisible(); }));
    EXPECT_EQ(received("MSG_C2MS_PVP_GET_RANK_INFO").back(), std::vector<int64_t>{1});
    EXPECT_EQ(text(screen()->rankingTab().getView(), "page"), "1/1000");
    ASSERT_FALSE(jjc().rankplayer.empty());
    EXPECT_EQ(text(screen()->rankingTab().row(1), "name"), arena->nameAt(jjc().rankplayer.front().rank));
    const app::Value shownInfo = jjc().rankplayer.front().data;
    tap(screen()->rankingTab().row(1)->findByName("button"));
    advance(0.5);
    auto* teamView = onNotice<app::teamUI>();
    ASSERT_NE(teamView, nullptr);
    engine::Node* body = teamView->getResourceNode()->getChildByName("main_layout");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(ownText(body->getChildByName("Text_1")), arena->nameAt(jjc().rankplayer.front().rank));
    EXPECT_EQ(ownText(body->getChildByName("text_powerValue")),
              std::to_string(int64_t(shownInfo.get("fc").asNumber())));
    size_t members = 0;
    for (const auto& [k, member] : shownInfo.get("members").entries()) {
        const int64_t pos = member.get("battle_pos").asInt();
        ASSERT_NE(teamView->positionIcon(pos), nullptr) << "position " << pos;
        EXPECT_EQ(teamView->positionIcon(pos)->shownID(), member.get("hero_img").get("hero_t_id").asInt());
        ++members;
    }
    EXPECT_GT(members, 0u);

    // The whole road logged no warning and no error.
    for (const engine::LogCapture::Line& line : log.lines())
        ADD_FAILURE() << line.tag << ": " << line.text;
}

// The arena open at a logout goes with the game world; after the next login entry 3 builds it
// again, as often as it is asked for.
TEST_F(ArenaScreenRoad, TheArenaOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(firstLogin());
    ASSERT_NO_FATAL_FAILURE(openArena());

    ASSERT_TRUE(logout());
    ASSERT_TRUE(reachGameWorld());
    EXPECT_EQ(screen(), nullptr) << "the screen went with the game world";
    EXPECT_FALSE(app::arenaSystemInstance()->display);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_NO_FATAL_FAILURE(openArena());
        EXPECT_TRUE(screen()->isRunning());
        EXPECT_EQ(header("juewei"), "5");
        tap(screen()->part("Button_1_0_0_0"));
        EXPECT_FALSE(app::arenaSystemInstance()->display);
        advance(0.5);
        EXPECT_EQ(screen(), nullptr);
    }
}

} // namespace
