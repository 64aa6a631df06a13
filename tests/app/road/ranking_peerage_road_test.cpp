// The rankings and the peerage screens over real sockets on the manual clock. The leaderboard
// route stands in for the server's boards with boards of chosen sizes (power 95 entries, level
// 100, silver none), the player's own name on the power board at place 12; the promotion goes to
// the development server's own route, with the title experience and silver set in its store.
#include "ActivityRoadFixture.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/net/ArenaMsgs.h"
#include "app/public/PeerageCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/guyong/GuyongSheet.h"
#include "app/views/gameWorld/juewei/UI_Juewei.h"
#include "app/views/gameWorld/juewei/jueweiSystem.h"
#include "app/views/gameWorld/ranking/UI_Ranking.h"
#include "app/views/gameWorld/ranking/rankingSystem.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "server/ArenaRoutes.h"
#include "server/LoginGame.h"

namespace {

using namespace activitytest;
namespace mw = app::msgwire;

constexpr const char* kSheetFrame = "gy_row.png";

class RankingPeerageRoad : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        server.route(app::MSG_C2MS_GET_RANK, [this](devserver::Session& s, engine::CRecvMsg& msg) {
            mw::C2MS_GetRank ask;
            if (!mw::decode(msg, ask))
                return;
            asked.push_back(ask.type);
            mw::MS2C_RankRe board;
            board.type = ask.type;
            board.page = ask.page;
            const int n = sizes.count(ask.type) ? sizes[ask.type] : 0;
            for (int i = 1; i <= n; ++i)
                board.entries.push_back({i == 12 && ask.type == 1 ? "刘备" : "玩家" + std::to_string(i), 100 - i, i % 4,
                                         100000 - i, 5000 * i});
            s.send(mw::encode(app::MSG_MS2C_RANK_RE, board));
        });
    }
    static app::UI_Ranking* rankings() {
        app::rankingSystem* s = app::rankingSystem::getInstance();
        return s ? s->openScreen() : nullptr;
    }
    static app::UI_Juewei* peerage() {
        app::jueweiSystem* s = app::jueweiSystemOfRegistry();
        return s ? s->openScreen() : nullptr;
    }
    // The ranking entry's event, then the first board and the end of its touch lock.
    app::UI_Ranking* openRankings() {
        app::dispatchGlobaleEvent("controler_mainpage_zhanyi2_layer", "zhanyi_touched");
        if (!runUntil([] { return rankings() && rankings()->list()->isVisible(); }))
            return nullptr;
        advance(1.0);
        return rankings();
    }
    static std::string label(app::UI_Ranking* s, const char* name) { return text(s->part("ranking"), name); }
    static std::vector<std::string> rowPlaces(app::UI_Ranking* s) {
        std::vector<std::string> out;
        for (engine::Node* item : s->list()->list()->getItems())
            out.push_back(text(item, "ranking"));
        return out;
    }
    void tapPage(app::UI_Ranking* s, const char* button) {
        tap(s->part(button));
        advance(0.3);
    }
    std::map<int64_t, int> sizes{{1, 95}, {2, 100}, {3, 0}};
    std::vector<int64_t> asked;
};

} // namespace

// The power board of 95 entries (ten pages, the last of 5 rows), the page buttons at both ends,
// the own place and value; the level board of exactly 100 (ten pages, "100+" as the name is on
// none); the silver board empty (1/1); back to power with no request, the lock applied all the same.
TEST_F(RankingPeerageRoad, TheThreeBoardsPageByTenWithTheOwnPlaceAndAskOnce) {
    ASSERT_TRUE(enterGameWorld());
    engine::LogCapture log(engine::LogLevel::Warn);
    app::dispatchGlobaleEvent("controler_mainpage_zhanyi2_layer", "zhanyi_touched");
    ASSERT_TRUE(runUntil([] { return rankings() != nullptr; }));
    app::UI_Ranking* screen = rankings();
    EXPECT_TRUE(app::GLOBAL_TOUCH_CONTROL().isControl()) << "the board's touch lock";
    // Before the board: the page buttons change nothing, the list is hidden.
    EXPECT_FALSE(screen->turnTo(2));
    EXPECT_EQ(screen->CurrentPage, 1);
    ASSERT_TRUE(runUntil([&] { return screen->list()->isVisible(); }));
    advance(1.0);
    EXPECT_EQ(asked, (std::vector<int64_t>{1}));
    EXPECT_EQ(label(screen, "text_pageValue"), "1/10");
    EXPECT_EQ(label(screen, "infotext_0"), "12");
    EXPECT_EQ(label(screen, "infotext"),
              "您的战力值:" + std::to_string(app::MAIN_PLAYER().getTeamManager().getCurSelTeam().getPowerValue()));
    EXPECT_EQ(screen->list()->showSum(), 10);
    EXPECT_EQ(rowPlaces(screen).front(), "1");
    engine::Node* first = screen->list()->list()->getItems().front();
    EXPECT_EQ(text(first, "pn_value"), "玩家1");
    EXPECT_EQ(text(first, "als_lvValue"), "99");
    EXPECT_EQ(text(first, "text_powerValue"), "99999");
    EXPECT_EQ(text(first, "text_ylValue"), "5000");
    EXPECT_EQ(text(first, "text_vipValue"), "1");
    EXPECT_EQ(first->getPosition().x, 0.f) << "slid back to its place";

    tapPage(screen, "right_btn");
    EXPECT_EQ(label(screen, "text_pageValue"), "1/10") << "the right button goes back: nothing before page 1";
    for (int page = 2; page <= 10; ++page)
        tapPage(screen, "left_btn");
    EXPECT_EQ(label(screen, "text_pageValue"), "10/10");
    EXPECT_EQ(rowPlaces(screen), (std::vector<std::string>{"91", "92", "93", "94", "95"})) << "3 rows after 10";
    tapPage(screen, "left_btn");
    EXPECT_EQ(label(screen, "text_pageValue"), "10/10") << "nothing after the last page";
    tapPage(screen, "right_btn");
    EXPECT_EQ(screen->list()->showSum(), 10) << "the missing rows appended again";
    EXPECT_EQ(rowPlaces(screen).back(), "90");

    // Level: 100 entries, ten pages, the own name on none of them.
    tap(screen->part("tab2"));
    ASSERT_TRUE(runUntil([&] { return screen->CurrentRankType == 2; }));
    advance(1.0);
    EXPECT_EQ(label(screen, "text_pageValue"), "1/10");
    EXPECT_EQ(label(screen, "infotext_0"), "100+");
    EXPECT_EQ(label(screen, "infotext"), "您的等级:30");
    // The selected tab again: nothing fires, it stays selected.
    tap(screen->part("tab2"));
    advance(1.0);
    EXPECT_EQ(asked, (std::vector<int64_t>{1, 2}));
    EXPECT_TRUE(static_cast<engine::ui::CheckBox*>(screen->part("tab2"))->isSelected());
    // Silver: none, one empty page.
    tap(screen->part("tab3"));
    ASSERT_TRUE(runUntil([&] { return screen->CurrentRankType == 3; }));
    advance(1.0);
    EXPECT_EQ(label(screen, "text_pageValue"), "1/1");
    EXPECT_EQ(screen->list()->showSum(), 0);
    EXPECT_EQ(screen->list()->list()->getItemCount(), 0u);
    EXPECT_EQ(label(screen, "infotext"), "您的银两:" + std::to_string(app::MAIN_PLAYER().getBaseAttr().getGold()));
    // Power again: held, shown at once, no request, the lock all the same.
    tap(screen->part("tab1"));
    EXPECT_EQ(screen->CurrentRankType, 1);
    EXPECT_TRUE(app::GLOBAL_TOUCH_CONTROL().isControl());
    EXPECT_EQ(label(screen, "text_pageValue"), "1/10");
    advance(1.0);
    EXPECT_EQ(asked, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FALSE(static_cast<engine::ui::CheckBox*>(screen->part("tab3"))->isSelected());

    // Closed: the boards dropped, the screen gone, the sheet released; the next opening asks again.
    tap(screen->part("btn_close"));
    advance(0.5);
    EXPECT_EQ(rankings(), nullptr);
    EXPECT_EQ(onPopup<app::UI_Ranking>(), 0u);
    EXPECT_EQ(app::MAIN_PLAYER().rankManager.getRanking(1, 1), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kSheetFrame), nullptr);
    ASSERT_NE(openRankings(), nullptr);
    EXPECT_EQ(asked, (std::vector<int64_t>{1, 2, 3, 1}));
    app::dispatchGlobaleEvent("ranking_ctrl", "close");
    advance(0.5);
    EXPECT_EQ(rankings(), nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

// A row without an entry and a bad board event: the row shows its empty values; the event is
// logged and draws nothing.
TEST_F(RankingPeerageRoad, AnEmptyRowAndABadBoardEventDrawNothingOfTheirOwn) {
    ASSERT_TRUE(enterGameWorld());
    app::UI_Ranking* screen = openRankings();
    ASSERT_NE(screen, nullptr);
    engine::Node* row = screen->list()->row(0)->view();
    screen->list()->row(0)->fill(nullptr);
    EXPECT_EQ(text(row, "ranking"), "0");
    EXPECT_EQ(text(row, "pn_value"), "----");
    for (const char* name : {"als_lvValue", "text_powerValue", "text_ylValue", "text_vipValue"})
        EXPECT_EQ(text(row, name), "0") << name;
    engine::LogCapture log(engine::LogLevel::Warn);
    for (const app::Value& bad : {app::Value::list({app::Value(7), app::Value(1)}), app::Value::list({}),
                                  app::Value::list({app::Value(3), app::Value(1)})}) {
        screen->updateDisplayKind(bad);
        EXPECT_EQ(screen->CurrentRankType, 1);
    }
    EXPECT_EQ(log.lines().size(), 3u) << "one line each (the silver board is not held)";
}

// The rankings screen and another holder of the hiring sheet: closing one keeps the frames for the
// other; the last close releases them. A logout with the screen open, and it opens again.
TEST_F(RankingPeerageRoad, TheSharedSheetStaysWhileAnotherHolderIsOpenAndTheScreenOpensAfterALogout) {
    ASSERT_TRUE(enterGameWorld());
    app::UI_Ranking* a = openRankings();
    ASSERT_NE(a, nullptr);
    app::UI_Ranking* b = [&] {
        app::dispatchGlobaleEvent("controler_mainpage_zhanyi2_layer", "zhanyi_touched");
        runUntil([&] { return rankings() != a; });
        advance(1.0);
        return rankings();
    }();
    ASSERT_NE(b, a);
    EXPECT_EQ(onPopup<app::UI_Ranking>(), 2u) << "every event builds a new screen";
    EXPECT_EQ(app::guyongSheetHolders(), 2);
    app::dispatchGlobaleEvent("ranking_ctrl", "close"); // both hear it
    advance(0.5);
    EXPECT_EQ(onPopup<app::UI_Ranking>(), 0u);
    EXPECT_EQ(app::guyongSheetHolders(), 0);
    {
        app::GuyongSheetHold other; // the hiring screen's count
        ASSERT_NE(openRankings(), nullptr);
        tap(rankings()->part("btn_close"));
        advance(0.5);
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kSheetFrame), nullptr)
            << "kept for the screen still open";
    }
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kSheetFrame), nullptr);

    ASSERT_NE(openRankings(), nullptr);
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(rankings(), nullptr);
    EXPECT_EQ(app::guyongSheetHolders(), 0);
    app::UI_Ranking* again = openRankings();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(label(again, "text_pageValue"), "1/10");
    tap(again->part("btn_close"));
    advance(0.5);
    EXPECT_EQ(rankings(), nullptr);
}

// A rankings screen open at a logout takes its boards with it: the next role's opening asks for
// its own board and shows it, its own place and value.
TEST_F(RankingPeerageRoad, TheBoardsGoWithAScreenALogoutTakesAway) {
    ASSERT_TRUE(enterGameWorld());
    app::UI_Ranking* first = openRankings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(label(first, "infotext_0"), "12");
    ASSERT_TRUE(logout());

    useOwnAccount("sunquan", "pw-Secret-3");
    int result = 0;
    const std::string other = loginGame->accounts().checkPassword("sunquan", "pw-Secret-3", result).value_or("");
    devserver::Role sunquan = role();
    sunquan.name = "孙权";
    sunquan.guid = "{C0000000-0000-4000-8000-0000000000CC}";
    sunquan.numId = 7009;
    sunquan.level = 28;
    ASSERT_TRUE(loginGame->accounts().setRole(other, sunquan));
    sizes[1] = 30; // the board has changed meanwhile
    ASSERT_TRUE(reenter());
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getName(), "孙权");
    app::UI_Ranking* again = openRankings();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(asked, (std::vector<int64_t>{1, 1})) << "the second role's opening asks again";
    EXPECT_EQ(label(again, "text_pageValue"), "1/3");
    EXPECT_EQ(label(again, "infotext_0"), "100+");
    EXPECT_EQ(label(again, "infotext"),
              "您的战力值:" + std::to_string(app::MAIN_PLAYER().getTeamManager().getCurSelTeam().getPowerValue()));
    tap(again->part("btn_close"));
    advance(0.5);
    EXPECT_EQ(rankings(), nullptr);
}

namespace {

struct PeerageCase {
    const char* what;
    int64_t title, exp, today, vip;
    const char* expText;
    const char* todayText;
    bool enabled;
};

} // namespace

// The drawing table and the button rule over the player's base attributes.
TEST_F(RankingPeerageRoad, ThePeerageScreenDrawsFromTheTitleAndItsNextRow) {
    ASSERT_TRUE(enterGameWorld());
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "juewei_touched");
    ASSERT_TRUE(runUntil([] { return peerage() != nullptr; }));
    app::UI_Juewei* screen = peerage();
    const int top = int(app::PeerageCfg().size());
    ASSERT_EQ(top, 51);
    const PeerageCase cases[] = {
        {"title 1, one short", 1, 99, 0, 0, "99/100", "0/40", false},
        {"title 1, enough", 1, 100, 0, 0, "100/100", "0/40", true},
        {"title 50, the top's row asks 0", 50, 3, 0, 0, "3/0", "0/40", true},
        {"the top title", 51, 500, 0, 0, "0", "0/40", false},
        {"VIP 2, 30 today", 3, 10, 30, 2, nullptr, "30/44", false},
        {"before the login data", 0, 0, 0, 0, nullptr, "0/40", false},
    };
    app::model_playerBaseAttr& me = app::MAIN_PLAYER().getBaseAttr();
    for (const PeerageCase& c : cases) {
        SCOPED_TRACE(c.what);
        me._Title = c.title;
        me._TitleExp = c.exp;
        me._TitleExp_today = c.today;
        me._vipLv = c.vip;
        screen->redraw();
        engine::Node* texts = screen->part("Panel_7");
        const app::PeerageRow* next = app::GetPeerageCfg(int(c.title + 1));
        if (c.expText) {
            EXPECT_EQ(text(texts, "Text_8_0_0"), c.expText);
        } else {
            EXPECT_EQ(text(texts, "Text_8_0_0"), std::to_string(c.exp) + "/" + std::to_string(next->exp));
        }
        EXPECT_EQ(text(texts, "Text_8_0_0_0"), c.todayText);
        auto* button = static_cast<engine::ui::Button*>(screen->part("Button_1"));
        EXPECT_EQ(button->isEnabled(), c.enabled);
        EXPECT_EQ(button->isBright(), c.enabled);
        const app::PeerageRow* cur = app::GetPeerageCfg(int(c.title));
        EXPECT_EQ(text(texts, "Text_8_0_2_0"), std::to_string(cur ? cur->atk : 0));
        EXPECT_EQ(text(texts, "Text_8_0_2_0_0_0"), std::to_string(cur ? cur->mdef : 0));
        auto* image = static_cast<engine::ui::ImageView*>(texts->findByName("Image_9"));
        EXPECT_EQ(image->getImage().name, "icon/juewei/jw" + std::to_string(c.title) + ".png");
        if (c.title < top) {
            EXPECT_EQ(text(texts, "Text_8_0_0_1"), std::to_string(next->exp));
            EXPECT_EQ(text(texts, "Text_8_0_0_1_0"), std::to_string(cur ? cur->yinliang : 0));
            EXPECT_EQ(text(texts, "Text_8_0_2_0_2"), std::to_string(next->atk));
        } else {
            // Left as the title 50 drawing put them.
            EXPECT_EQ(text(texts, "Text_8_0_0_1"), "0");
            EXPECT_EQ(text(texts, "Text_8_0_2_0_2"), std::to_string(app::GetPeerageCfg(51)->atk));
        }
        if (c.title == 1) {
            EXPECT_EQ(text(texts, "Text_8_0_0_1_0"), "100000") << "row 1's silver, not row 2's";
        }
    }
}

// The title button and the head icon each stack a screen; the upper one closed leaves the other
// working. A promotion with the experience and silver set in the store: the push redraws it; a
// second press without enough is refused by the server with a log line and changes nothing.
TEST_F(RankingPeerageRoad, PromotionRedrawsFromThePeeragePushAndStackedScreensCloseOneByOne) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        r.title = 1;
        r.titleExp = 130;
        r.gold = 150000;
    }));
    engine::LogCapture log(engine::LogLevel::Warn);
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "juewei_touched");
    ASSERT_TRUE(runUntil([] { return peerage() != nullptr; }));
    app::UI_Juewei* lower = peerage();
    app::dispatchGlobaleEvent("controler_mainpage_head_node", "juewei_touched");
    ASSERT_TRUE(runUntil([&] { return peerage() != lower && peerage() != nullptr; }));
    app::UI_Juewei* upper = peerage();
    advance(0.5);
    EXPECT_EQ(onPopup<app::UI_Juewei>(), 2u);
    EXPECT_EQ(text(upper->part("Panel_7"), "Text_8_0_0"), "130/100");
    tap(upper->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(onPopup<app::UI_Juewei>(), 1u);
    EXPECT_TRUE(lower->isRunning());

    tap(lower->part("Button_1"));
    EXPECT_EQ(lower->promotionsAsked(), 1);
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().getBaseAttr().getTitle() == 2; }));
    ASSERT_TRUE(runUntil([] { return app::MAIN_PLAYER().getBaseAttr().getGold() == 50000; }));
    engine::Node* texts = lower->part("Panel_7");
    EXPECT_EQ(text(texts, "Text_8_0_0"), "30/" + std::to_string(app::GetPeerageCfg(3)->exp)) << "redrawn";
    EXPECT_EQ(text(texts, "Text_8_0_0_1_0"), std::to_string(app::GetPeerageCfg(2)->yinliang));
    EXPECT_FALSE(static_cast<engine::ui::Button*>(lower->part("Button_1"))->isEnabled());
    const auto role = loginGame->accounts().find(user())->role;
    EXPECT_EQ(role.title, 2);
    EXPECT_EQ(role.titleExp, 30);
    EXPECT_EQ(role.gold, 50000);

    // Refused at the server: nothing changes (a disabled button is pressed by its request here).
    app::gameTcp().SendMessage(app::MSG_C2MS_PEERAGE_UPGRADE);
    advance(1.0);
    EXPECT_EQ(loginGame->accounts().find(user())->role.title, 2);
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getTitle(), 2);

    // A logout with the screen open; after the next login the button opens it again.
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(peerage(), nullptr);
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "juewei_touched");
    ASSERT_TRUE(runUntil([] { return peerage() != nullptr; }));
    advance(0.5);
    EXPECT_EQ(text(peerage()->part("Panel_7"), "Text_8_0_0"), "30/" + std::to_string(app::GetPeerageCfg(3)->exp));
    tap(peerage()->part("button_exit"));
    advance(0.5);
    EXPECT_EQ(peerage(), nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

namespace {

// The rankings over the development server's own boards: the role's team 1 (four heroes on the
// field, one piece worn) as a new role's is seeded.
class RankingBoardRoad : public ActivityRoad {
protected:
    void SetUp() override {
        ActivityRoad::SetUp();
        devserver::ArenaOptions options;
        options.seed = 5;
        options.serverClock = [this] { return serverClock.load(); };
        arena = std::make_unique<devserver::ArenaRoutes>(server, *loginGame, options);
    }
    void dropRoutes() override {
        arena.reset();
        ActivityRoad::dropRoutes();
    }
    static app::UI_Ranking* rankings() {
        app::rankingSystem* s = app::rankingSystem::getInstance();
        return s ? s->openScreen() : nullptr;
    }
    std::unique_ptr<devserver::ArenaRoutes> arena;
};

} // namespace

// The power board ranks a role by its team 1's power as the client shows it: the own row's value
// is the "您的战力值" figure, and the own place is that row's.
TEST_F(RankingBoardRoad, TheOwnPowerOnTheBoardIsThePowerTheScreenShows) {
    ASSERT_TRUE(enterGameWorld([](devserver::Role& r) {
        std::mt19937_64 random(3);
        devserver::seedNewRole(r, random, 0);
    }));
    engine::LogCapture log(engine::LogLevel::Warn);
    app::model_teamManager& teams = app::MAIN_PLAYER().getTeamManager();
    ASSERT_EQ(teams.getCurSelTeamIdx(), 1);
    const int64_t shown = teams.getCurSelTeam().getPowerValue();
    ASSERT_GT(shown, 0);
    app::dispatchGlobaleEvent("controler_mainpage_zhanyi2_layer", "zhanyi_touched");
    ASSERT_TRUE(runUntil([] { return rankings() && rankings()->list()->isVisible(); }));
    advance(1.0);
    app::UI_Ranking* screen = rankings();
    EXPECT_EQ(text(screen->part("ranking"), "infotext"), "您的战力值:" + std::to_string(shown));
    std::string ownPlace, ownPower;
    for (int64_t page = 1; page <= screen->SumPage && ownPlace.empty(); ++page) {
        ASSERT_TRUE(screen->turnTo(page));
        for (engine::Node* item : screen->list()->list()->getItems())
            if (text(item, "pn_value") == "刘备") {
                ownPlace = text(item, "ranking");
                ownPower = text(item, "text_powerValue");
            }
    }
    ASSERT_FALSE(ownPlace.empty()) << "the role stands on the board";
    EXPECT_EQ(ownPower, std::to_string(shown));
    EXPECT_EQ(text(screen->part("ranking"), "infotext_0"), ownPlace);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}
