// The arena screen through its system: the opening and the refresh by the targets' event, the
// header (the rank 5001 shown as 0), the log's rows, the purchase bound, the reward bands of the
// rows and of the own rank, the challenge's gates (none left, an arena battle on, another battle
// on, a row without a target), "destory" hidden and shown, a second screen built over a hidden
// one, the ranking's paging, the shop's grid and buttons, and information that lacks its keys.
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_teamSnapshot.h"
#include "app/public/ArenaCfg.h"
#include "app/public/VipConfig.h"
#include "app/public/itemsCfg.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace arenatest;

// Opens the arena by putting rows into the player's arena data and firing the targets' event, then
// taps nodes or fires further events and reads back texts, visibility, toasts and the requests
// sent. `requests()` empties what has been sent so far, so a test calls it before the step whose
// requests it counts. The battle data, the battlefield control and the global event listeners are
// shared between tests, which is why they are put back afterwards. The second fixture further down
// starts with the screen already open and covers the buttons' own behaviour.
class ArenaScreen : public ArenaTest {
protected:
    // An empty list stands for the two default rows, so this helper cannot open the arena without
    // targets. Row 3 is then the first one with nobody in it.
    void open(std::vector<ArenaRow> rows = {}) {
        if (rows.empty())
            rows = {{12, info("貂蝉", 5120.75, 100005)}, {11, info("吕布", 8000, 100004)}};
        // The flag decides what the targets' event does: with `display` set it refreshes the
        // screen there is, with it cleared it builds a new one.
        system().display = false;
        targetsArrive(std::move(rows));
        ASSERT_NE(screen(), nullptr);
    }
    std::vector<std::string> heardEvents;
    std::vector<engine::ListenerId> listeners;
    // Records module and event in the order they fire, so a test can compare the sequence as well
    // as the set.
    void hear(const std::string& module, const std::string& event) {
        listeners.push_back(createGlobalEventListener(module, event, [this, module, event](engine::EventCustom&) {
            heardEvents.push_back(module + "/" + event);
        }));
    }
    // Dialogs and toasts stay on their layer between the cases of a loop; without this a later
    // case would find those of an earlier one.
    void clearLayer(const char* id) { layer(id)->removeAllChildren(); }
    void TearDown() override {
        // The listeners capture the fixture, so they have to go before it does, and before the
        // base tear-down can fire anything at them.
        for (engine::ListenerId id : listeners)
            GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
        // Type 0 is no battle. Together with the empty check and the reset requests this keeps a
        // test from leaving a running battle to the next one.
        Data_Battle().setBattlefieldType(0);
        Data_Battle().setBattleOverCheck({});
        control_Battlefield().NextExecuteData.reset();
        control_Battlefield().CurrentExecuteData.reset();
        control_Battlefield().operateListen = 0;
        ArenaTest::TearDown();
    }
};

TEST_F(ArenaScreen, TheTargetsBuildOneScreenAndThenOnlyRefreshItsChallengeTab) {
    open();
    EXPECT_TRUE(system().display);
    EXPECT_EQ(arenasOnPopup(), 1u);
    EXPECT_EQ(text(screen()->challengeTab().row(1), "name"), "貂蝉");
    // The power is cut to a whole number, not rounded: 5120.75 shows 5120.
    EXPECT_EQ(text(screen()->challengeTab().row(1), "zhanli"), "战斗力:5120");
    EXPECT_FALSE(screen()->challengeTab().row(3)->isVisible()) << "rows past the list are hidden";

    // Shown on the shop tab, a new list redraws the challenge tab and shows it; no second screen.
    tap(screen()->tabButton(2));
    ASSERT_FALSE(screen()->challengeTab().getView()->isVisible());
    UI_Arena* first = screen();
    // Sent without going through `open`, so `display` stays set and the event takes the refresh
    // path.
    targetsArrive({{20, info("张辽", 300, 100002)}});
    EXPECT_EQ(screen(), first);
    EXPECT_EQ(arenasOnPopup(), 1u);
    EXPECT_TRUE(screen()->challengeTab().getView()->isVisible());
    EXPECT_FALSE(screen()->shopTab().getView()->isVisible());
    EXPECT_EQ(text(screen()->challengeTab().row(1), "name"), "张辽");
    // The shorter list also hides row 2, which the first list had filled.
    EXPECT_FALSE(screen()->challengeTab().row(2)->isVisible());
}

TEST_F(ArenaScreen, TheHeaderShowsRankChallengesLeftAndTokens) {
    goods().add(eSTID_ShenJiangLing, 37);
    // The expected counts follow the configuration for VIP level 0 and are not fixed numbers.
    const int daily = GetVipCfg(0)->every_day.jjc_num;
    struct Case {
        int64_t rank, atttime, getatk;
        std::string shownRank;
        int64_t left;
    };
    // Challenges left are the daily count less those used plus those bought: 2 used and 1 bought
    // leave daily - 1, 5 used and 3 bought leave daily - 2.
    for (const Case& c :
         {Case{5001, 0, 0, "0", daily}, Case{5000, 2, 1, "5000", daily - 1}, Case{7, 5, 3, "7", daily - 2}}) {
        SCOPED_TRACE(c.rank);
        jjc().rank = c.rank;
        jjc().atttime = c.atttime;
        jjc().getatk = c.getatk;
        // The first case builds the screen with its values in place; the later ones change the
        // data under an open screen and rely on the event below to redraw the header.
        if (!screen())
            open();
        dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_PVP_PLAY_NUM_UDDATE));
        EXPECT_EQ(header("rank"), c.shownRank);
        EXPECT_EQ(header("juewei"), std::to_string(c.left));
        EXPECT_EQ(header("shengyu_0"), "37");
    }
}

TEST_F(ArenaScreen, TheLogShowsEveryFightInOrderWonInRedLostInGreen) {
    // Each entry holds the rank, the opponent's name and the result, 1 for won and 0 for lost.
    jjc().log = {{12, "貂蝉", 1}, {40, "吕布", 0}};
    open();
    EXPECT_EQ(logRows(), (std::vector<std::string>{"名次:<12> 玩家:<貂蝉> 胜利", "名次:<40> 玩家:<吕布> 失败"}));
    auto* list = dynamic_cast<engine::ui::ListView*>(screen()->part("ListView_1"));
    ASSERT_NE(list, nullptr);
    auto colour = [&](size_t k) {
        return list->getItems()[k]->findByNameAs<engine::ui::Text>("Text_1_0_0_0")->getTextColor();
    };
    EXPECT_EQ(colour(0), (engine::Color4B{250, 0, 18, 255}));
    EXPECT_EQ(colour(1), (engine::Color4B{57, 183, 0, 255}));
    // The screen's close leaves the log for the next one.
    tap(screen()->part("Button_1_0_0_0"));
    settle();
    // The log lives in the player's data and not in the screen, so a newly built screen shows both
    // rows again.
    open();
    EXPECT_EQ(logRows().size(), 2u);
}

TEST_F(ArenaScreen, ThePurchaseAsksBelowFifteenAndIsRefusedAtFifteen) {
    open();
    // Drops whatever the opening sent, so the count below is the purchase alone.
    requests();
    struct Case {
        int64_t bought;
        bool asks;
    };
    // With 14 bought the next purchase is the fifteenth, so the dialog names the price at key 15.
    // With 15 bought there is only a toast.
    for (const Case& c : {Case{14, true}, Case{15, false}}) {
        SCOPED_TRACE(c.bought);
        jjc().getatk = c.bought;
        clearLayer(LAYER_ID_NOTICE);
        tap(screen()->part("buy"));
        settle();
        engine::Node* ok = layer(LAYER_ID_NOTICE)->findByName("ok");
        EXPECT_EQ(ok != nullptr, c.asks);
        if (c.asks) {
            EXPECT_EQ(text(layer(LAYER_ID_NOTICE), "describe"),
                      "确定花费" + std::to_string(ArenaPlayPrice().at(15)) + "元宝购买额外挑战次数?");
            EXPECT_EQ(text(layer(LAYER_ID_NOTICE), "title"), "购买");
            // The request leaves on the confirmation; opening the dialog sends nothing by itself.
            tap(ok);
            const std::vector<engine::CRecvMsg> out = requests();
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].GetType(), MSG_C2MS_PVP_BUY_PLAY_NUM);
        } else {
            EXPECT_EQ(toasts(), std::vector<std::string>{"购买次数用尽"});
            EXPECT_TRUE(requests().empty());
        }
    }
}

TEST_F(ArenaScreen, RowsAndTheOwnRankShowTheirBandsReward) {
    struct Case {
        int64_t rank;
        int yb, sjl;
    };
    std::vector<ArenaRow> rows;
    const Case targets[] = {{4500, 50, 5}, {15, 150, 20}, {1, 280, 40}};
    for (const Case& c : targets)
        rows.push_back({c.rank, info("玩家" + std::to_string(c.rank), 100, 100002)});
    open(rows);
    for (size_t i = 0; i < std::size(targets); ++i) {
        SCOPED_TRACE(targets[i].rank);
        // Rows are counted from 1, the list of targets from 0.
        engine::Node* row = screen()->challengeTab().row(i + 1);
        EXPECT_EQ(text(row, "rank"), std::to_string(targets[i].rank));
        EXPECT_EQ(text(row, "Text_4"), std::to_string(targets[i].yb));
        EXPECT_EQ(text(row, "Text_4_0"), std::to_string(targets[i].sjl));
    }
    // Rank 5000 is still inside the last band and gets 50 and 5; rank 5001 is outside every band
    // and gets 0 and 0.
    for (const Case& own : {Case{5000, 50, 5}, Case{5001, 0, 0}, Case{3, 240, 36}}) {
        SCOPED_TRACE(own.rank);
        jjc().rank = own.rank;
        // Writing the rank fires no event, so choosing the tab again is what redraws the own
        // reward.
        screen()->subtitleClicked(1);
        engine::Node* tab = screen()->challengeTab().getView();
        EXPECT_EQ(text(tab, "Text_1_0"), std::to_string(own.yb));
        EXPECT_EQ(text(tab, "Text_1_0_0"), std::to_string(own.sjl));
    }
}

TEST_F(ArenaScreen, TheChallengeGoesByItsGates) {
    open();
    hear("model_jjcManager", "hide");
    hear("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
    std::vector<std::string> nextInfo;
    listeners.push_back(createGlobalEventListener("battlefieldui", "updata_next_info", [&](engine::EventCustom& e) {
        nextInfo.push_back(usedata(e).get(1).asText());
    }));
    const int daily = GetVipCfg(0)->every_day.jjc_num;
    // The two events of a challenge that goes ahead, in this order: the arena hides first, then
    // the main page is told.
    const std::vector<std::string> handedOver = {"model_jjcManager/hide",
                                                 "controler_mainpage_zhanyi1_layer/zhanyi_touched"};
    // Waiting means the request is parked in `NextExecuteData` with nothing sent. Sent means it is
    // in `CurrentExecuteData` and the begin message has gone out.
    enum class Request { None, Waiting, Sent };
    struct Case {
        const char* what;
        int64_t atttime;
        int64_t runningType; // the battle on the battlefield (0 none)
        size_t row;
        Request request;
        std::vector<std::string> events;
        std::vector<std::string> toasts;
    };
    // With nothing bought, using the daily count leaves 0 and brings the toast. The row without a
    // target ends silently. With an arena battle on, the player is still taken to the battle, but
    // no new request is made.
    const Case cases[] = {
        {"none left", daily, 0, 1, Request::None, {}, {"次数不足"}},
        {"a row without a target", 0, 0, 3, Request::None, {}, {}},
        {"an arena battle on", 0, model_battle::CONST_BATTLE_TYPE_JJC, 1, Request::None, handedOver, {}},
        {"a boss battle on", 0, model_battle::CONST_BATTLE_TYPE_BOSS, 2, Request::Waiting, handedOver, {}},
        {"one over the daily count, no battle on", daily + 1, 0, 2, Request::Sent, handedOver, {}},
    };
    requests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heardEvents.clear();
        nextInfo.clear();
        clearLayer(LAYER_ID_NOTICE);
        jjc().atttime = c.atttime;
        // All that an accepted challenge writes is cleared before each case, otherwise a case
        // expecting no request would see the last one's.
        jjc().pre.reset();
        PVPQC.clear();
        control_Battlefield().NextExecuteData.reset();
        control_Battlefield().CurrentExecuteData.reset();
        Data_Battle().setBattlefieldType(c.runningType);
        // The running battle never reports itself as over, so a waiting request cannot move up
        // during the case.
        Data_Battle().setBattleOverCheck([] { return false; });
        // A running battle that has not begun its successor keeps the request waiting.
        control_Battlefield().operateListen = c.runningType ? 1 : 0;
        screen()->challengeTab().challenge(c.row);
        EXPECT_EQ(heardEvents, c.events);
        EXPECT_EQ(toasts(), c.toasts);
        // Looks in the slot where the case expects its request. For a refused challenge that is
        // the waiting slot, which must be empty.
        const std::optional<BattleRequest>& r = c.request == Request::Sent ? control_Battlefield().CurrentExecuteData
                                                                           : control_Battlefield().NextExecuteData;
        EXPECT_EQ(r.has_value(), c.request != Request::None);
        // The opponent is remembered for a waiting challenge too, not only once it has been sent.
        EXPECT_EQ(jjc().pre.has_value(), c.request != Request::None);
        std::vector<engine::CRecvMsg> out = requests();
        EXPECT_EQ(out.size(), c.request == Request::Sent ? 1u : 0u);
        if (!r)
            continue;
        const ArenaRow& target = jjc().targetplayer[c.row - 1];
        // The team is the one selected at the moment of the challenge.
        const int64_t team = MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
        EXPECT_EQ(r->des, "竞技场挑战");
        EXPECT_EQ(r->battletype, model_battle::CONST_BATTLE_TYPE_JJC);
        EXPECT_EQ(r->rank, target.rank);
        EXPECT_EQ(r->teamdex, team);
        EXPECT_TRUE(r->isexecute);
        EXPECT_EQ(PVPQC, target.data.get("owner_name").asText());
        EXPECT_EQ(jjc().pre->rank, target.rank);
        if (c.request == Request::Waiting) {
            EXPECT_EQ(nextInfo, std::vector<std::string>{"下一场:竞技场挑战"});
        } else if (!out.empty()) {
            EXPECT_EQ(out[0].GetType(), MSG_C2MS_PVP_BEGIN);
            // Each read moves on through the message, so the order of these two lines checks the
            // order of its fields: rank, then team.
            EXPECT_EQ(out[0].ReadIntData(), target.rank);
            EXPECT_EQ(out[0].ReadIntData(), team);
        }
    }
}

TEST_F(ArenaScreen, HideUnhideAndDestoryWhetherHiddenOrShown) {
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        open();
        if (hidden) {
            dispatchGlobaleEvent("model_jjcManager", "hide");
            EXPECT_FALSE(screen()->isVisible());
        }
        jjc().log.push_back({9, "张飞", 1});
        dispatchGlobaleEvent("model_jjcManager", "destory");
        // The flag falls with the event itself; the screen is checked only after time has passed.
        EXPECT_FALSE(system().display);
        settle();
        EXPECT_EQ(screen(), nullptr);
        EXPECT_EQ(arenasOnPopup(), 0u);
        dispatchGlobaleEvent("model_jjcManager", "unhide"); // no screen to act on
        EXPECT_EQ(arenasOnPopup(), 0u);
    }
    // Unhide redraws before it shows.
    open();
    dispatchGlobaleEvent("model_jjcManager", "hide");
    // Added while the screen is hidden, so the row can only appear below if unhiding redraws the
    // log.
    jjc().log.push_back({3, "关羽", 0});
    dispatchGlobaleEvent("model_jjcManager", "unhide");
    EXPECT_TRUE(screen()->isVisible());
    EXPECT_EQ(logRows().back(), "名次:<3> 玩家:<关羽> 失败");
}

TEST_F(ArenaScreen, AFreshScreenOverAHiddenOneReplacesIt) {
    open();
    dispatchGlobaleEvent("model_jjcManager", "hide"); // a challenge that was then refused
    // Clearing `display` here makes the event build a second screen although the hidden one is
    // still on the layer.
    open();                                           // the entry cleared display and asked again
    EXPECT_EQ(arenasOnPopup(), 1u) << "the hidden one went first";
    EXPECT_TRUE(screen()->isVisible());
    // Both events are global, so a replaced screen that still listened would answer them as well.
    dispatchGlobaleEvent("model_jjcManager", "hide");
    dispatchGlobaleEvent("model_jjcManager", "unhide");
    EXPECT_EQ(arenasOnPopup(), 1u);
    EXPECT_TRUE(screen()->isVisible());
}

TEST_F(ArenaScreen, RankingPagesByTheButtonsRules) {
    struct Case {
        ArenaPaging step;
        int from;
        // No value means that nothing is sent and the page stays where it is.
        std::optional<int> to;
    };
    using P = ArenaPaging;
    // Single steps stop at the ends without asking. Steps of 10 and 100 are held to 1 and 1000 and
    // always ask: 995 + 10 gives 1000, 60 - 100 gives 1, and a step of 10 from 1000 asks for 1000
    // again.
    const Case cases[] = {
        {P::Forward1, 999, 1000},
        {P::Forward1, 1000, std::nullopt},
        {P::Forward10, 995, 1000},
        {P::Forward10, 1000, 1000},
        {P::Forward100, 1000, 1000},
        {P::Forward100, 899, 999},
        {P::Back1, 1, std::nullopt},
        {P::Back10, 1, 1},
        {P::Back100, 1, 1},
        {P::Back100, 150, 50},
        {P::Back10, 150, 140},
        {P::Back100, 60, 1},
        {P::Back1, 2, 1},
    };
    open();
    requests();
    arena_view_3& tab = screen()->rankingTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.step)) + " from " + std::to_string(c.from));
        // Setting the page sends nothing, so the one request counted below belongs to the step.
        tab.setPage(c.from);
        tab.step(c.step);
        const std::vector<engine::CRecvMsg> out = requests();
        ASSERT_EQ(out.size(), c.to ? 1u : 0u);
        EXPECT_EQ(tab.page(), c.to.value_or(c.from));
        if (c.to) {
            EXPECT_EQ(out[0].GetType(), MSG_C2MS_PVP_GET_RANK_INFO);
            // Reading moves the message's position and `out` is const, so a copy is read.
            EXPECT_EQ(engine::CRecvMsg(out[0]).ReadIntData(), *c.to);
        }
    }
}

TEST_F(ArenaScreen, TheRankingTabAsksForPageOneAndShowsOnItsArrival) {
    open();
    requests();
    arena_view_3& tab = screen()->rankingTab();
    // Starts from a page other than 1, so that the return to page 1 can be seen.
    tab.setPage(50);
    tap(screen()->tabButton(3));
    const std::vector<engine::CRecvMsg> out = requests();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(engine::CRecvMsg(out[0]).ReadIntData(), 1);
    EXPECT_EQ(tab.page(), 1);
    EXPECT_TRUE(screen()->challengeTab().getView()->isVisible()) << "until the page comes";
    jjc().rankplayer = {{5, info("甘宁", 900, 100002)}, {4, info("太史慈", 1200, 100004)}};
    // The module is spelled "model_JJCManager" here, unlike the "model_jjcManager" of hide and
    // destory; event names are strings, and the two are not interchangeable. The data must be in
    // place before the event, which draws it.
    dispatchGlobaleEvent("model_JJCManager", "rank");
    EXPECT_TRUE(tab.getView()->isVisible());
    EXPECT_FALSE(screen()->challengeTab().getView()->isVisible());
    EXPECT_EQ(text(tab.getView(), "page"), "1/1000");
    // Rows keep the order of the list: rank 4 came second and stays in row 2, with the 230 of its
    // own band.
    EXPECT_EQ(text(tab.row(2), "name"), "太史慈");
    EXPECT_EQ(text(tab.row(2), "Text_4"), "230");
    EXPECT_FALSE(tab.row(3)->isVisible());
    tab.viewTeam(3); // no entry there
    EXPECT_EQ(countOn(LAYER_ID_NOTICE, "teamUI"), 0u);
}

TEST_F(ArenaScreen, TheShopGridsItsSixGoodsAndBuysOnATap) {
    open();
    requests();
    tap(screen()->tabButton(2));
    const auto& offers = screen()->shopTab().offers();
    ASSERT_EQ(offers.size(), ArenaGoodses().size());
    // Four to a row, 240 apart, and the next row 190 lower: the fifth offer starts again at x 120,
    // with y 518 - 190 = 328.
    const engine::Vec2 places[] = {{120, 518}, {360, 518}, {600, 518}, {840, 518}, {120, 328}, {360, 328}};
    size_t k = 0;
    for (const auto& [id, row] : ArenaGoodses()) {
        SCOPED_TRACE(id);
        engine::Node* v = offers[k]->getView();
        EXPECT_EQ(v->getPosition(), places[k]);
        // Offers follow the iteration order of the goods table, so `k` runs beside it.
        EXPECT_EQ(offers[k]->goodsId(), id);
        EXPECT_EQ(text(v, "Text_3"), UIManager::createDropName(row.goods.obj_type, row.goods.obj_id).name);
        EXPECT_EQ(text(v, "Text_3_0"), std::to_string(row.price_sjl));
        EXPECT_FALSE(v->findByName("main_layout")->getChildByName("Image_1")->isVisible()) << "no whole hero on sale";
        EXPECT_EQ(v->findByName("icon_node")->getChildrenCount(), 1u);
        ++k;
    }
    // The buy button is taken as a direct child of "main_layout"; the fourth offer carries goods
    // id 4, the value the message is checked for.
    engine::Node* buy = offers[3]->getView()->findByName("main_layout")->getChildByName("Image_1_0");
    tap(buy);
    tap(buy);
    std::vector<engine::CRecvMsg> out = requests();
    ASSERT_EQ(out.size(), 2u) << "two taps, two purchases";
    for (engine::CRecvMsg& m : out) {
        EXPECT_EQ(m.GetType(), MSG_C2MS_PVP_BUY_GOODS);
        EXPECT_EQ(m.ReadIntData(), 4);
    }
    // A whole hero would show the view button, which opens its handbook.
    ArenaGoodsRow hero;
    hero.id = 7;
    hero.price_sjl = 300;
    hero.goods = {eDT_Card, 100002, 1, 1};
    // The offer is redrawn in place with a row that is not in the goods table, which brings up its
    // view button.
    offers[0]->updateDisplay(hero);
    engine::Node* view = offers[0]->getView()->findByName("main_layout")->getChildByName("Image_1");
    ASSERT_TRUE(view->isVisible());
    tap(view);
    settle();
    EXPECT_EQ(countOn(LAYER_ID_NOTICE, "atlas_dialog"), 1u);
}

TEST_F(ArenaScreen, InformationWithoutItsKeysDrawsDefaultsAndIsLogged) {
    engine::LogCapture log(engine::LogLevel::Warn);
    // The first information has an empty member list and no other key; the second is complete and
    // serves as the control.
    open({{30, unserialize("{members={}}")}, {29, info("许褚", 77.9, 100004)}});
    engine::Node* bare = screen()->challengeTab().row(1);
    EXPECT_TRUE(bare->isVisible());
    EXPECT_EQ(text(bare, "name"), "");
    EXPECT_EQ(text(bare, "zhanli"), "战斗力:0");
    EXPECT_EQ(text(bare, "rank"), "30");
    EXPECT_EQ(bare->findByName("iconnode")->getChildrenCount(), 0u) << "no picture without a hero";
    EXPECT_EQ(screen()->challengeTab().row(2)->findByName("iconnode")->getChildrenCount(), 1u);
    // One line names all the missing keys together, and the complete row adds none.
    EXPECT_EQ(log.count("lacks owner_name, fc, members[1].hero_img.hero_t_id"), 1u);
    // Its challenge goes with an empty name, as the information gave none.
    screen()->challengeTab().challenge(1);
    EXPECT_EQ(jjc().pre->rank, 30);
    EXPECT_EQ(jjc().pre->name, "");
}

TEST_F(ArenaScreen, TheViewerRecordTakesWhatTheInformationHas) {
    engine::LogCapture log(engine::LogLevel::Warn);
    // Three members: one at position 2 with full values, one without a position, and one at
    // position 5 with only a hero id.
    const Value record = arenaViewerRecord(unserialize(
        "{owner_name=\"周泰\",fc=4321.9,members={"
        "{battle_pos=2,hero_img={hero_t_id=101002,hp=900,atk=80,hit=0.95,crit_damage=0.5,tenacity=0.1,fc=1234.6},"
        "equips={[1]={t_id=120011,main_lv=3},[3]={main_lv=2}}},"
        "{hero_img={hero_t_id=100004}},"
        "{battle_pos=5,hero_img={hero_t_id=100002}}}}"));
    EXPECT_EQ(record.get("Name").asText(""), "周泰");
    const Value team = record.get("teamData");
    // Members are keyed by battle position, not by their place in the list.
    EXPECT_EQ(team.get("members").get(2).asInt(), 101002);
    EXPECT_EQ(team.get("members").get(5).asInt(), 100002);
    EXPECT_EQ(team.get("members").size(), 2u) << "the member without battle_pos is left out";
    // The one warning is for the member left out; the values missing at position 5 are not logged.
    EXPECT_EQ(log.lines().size(), 1u);
    const Value two = team.get("attr").get(2);
    // The record has key names of its own: `crit_damage` becomes `crit_dmg`, `tenacity` becomes
    // `tenacty` and `fc` becomes `fighting_capactiy`. The spellings must match the record exactly.
    EXPECT_DOUBLE_EQ(two.get("crit_dmg").asNumber(), 0.5);
    EXPECT_DOUBLE_EQ(two.get("tenacty").asNumber(), 0.1);
    EXPECT_DOUBLE_EQ(two.get("hit").asNumber(), 0.95);
    EXPECT_EQ(two.get("fighting_capactiy").asInt(), 1234);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(team.get("attr").get(5).get("fighting_capactiy").asInt(-1), 0) << "a hero without power shows 0";
    const Value slots = two.get("equip");
    EXPECT_EQ(slots.get(1).get("id").asInt(), 120011);
    EXPECT_EQ(slots.get(1).get("upgrade_lv").asInt(), 3);
    // Slots 2 and 4 were not given at all; slot 3 has a level but no `t_id` and counts as empty
    // too.
    for (int empty : {2, 3, 4})
        EXPECT_EQ(slots.get(empty).get("id").asInt(-1), 0) << "slot " << empty;
    EXPECT_EQ(team.get("membersBattlePos").size(), 0u);
}

} // namespace

namespace {

using namespace arenatest;

class ArenaControls : public ArenaTest {
protected:
    // Every test here starts with one target on an open screen and with the opening's requests
    // already drained.
    void SetUp() override {
        ArenaTest::SetUp();
        jjc().targetplayer = {{8, info("黄盖", 100, 100002)}};
        system().display = false;
        dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_PVP_TARGET_RE));
        settle();
        ASSERT_NE(screen(), nullptr);
        requests();
    }
    static std::string frameOf(engine::Node* node) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(node);
        return image ? image->getImage().name : "<none>";
    }
};

// The refresh asks for new targets and hides its button for one second of game time; a screen
// closed within that second takes the wait with it.
TEST_F(ArenaControls, TheRefreshHidesItsButtonForOneSecond) {
    for (bool closedWithin : {false, true}) {
        SCOPED_TRACE(closedWithin ? "closed within the second" : "left open");
        // In the present order the screen is still open from the first round; this opens it again
        // if the closing case is put first.
        if (!screen()) {
            system().display = false;
            dispatchGlobaleEvent("netMsg", std::to_string(MSG_MS2C_PVP_TARGET_RE));
            settle();
        }
        engine::Node* button = screen()->challengeTab().getView()->findByName("Button_1");
        tap(button);
        const std::vector<engine::CRecvMsg> out = requests();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].GetType(), MSG_C2MS_PVP_GET_TARGET);
        EXPECT_FALSE(button->isVisible());
        if (closedWithin) {
            dispatchGlobaleEvent("model_jjcManager", "destory");
            // Runs past the end of the second, so a wait that had outlived the screen would fire
            // here on a button that is gone.
            settle(1.5);
            EXPECT_EQ(screen(), nullptr);
            continue;
        }
        // 0.8 s is still within the second, and 0.4 s more makes 1.2 s, just past it.
        settle(0.8);
        EXPECT_FALSE(button->isVisible());
        settle(0.4);
        EXPECT_TRUE(button->isVisible());
    }
}

// A touch that drags the shop's list on from a buy button buys nothing and leaves the button on its normal
// frame; a tap buys.
TEST_F(ArenaControls, ASlideOnAShopButtonBuysNothing) {
    tap(screen()->tabButton(2));
    engine::Node* buy =
        screen()->shopTab().offers()[0]->getView()->findByName("main_layout")->getChildByName("Image_1_0");
    ASSERT_NE(buy, nullptr);
    const engine::Vec2 from = autoplay::centreOf(*buy);
    // The touch starts at the button's centre and moves 60 in y, which is taken as a scroll and
    // not as a tap.
    engine::injectDrag(from, {from.x, from.y - 60});
    settle(0.1);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(frameOf(buy), kArenaBuyFrame);
    // The same button still buys after the slide, so the drag has not left it stuck.
    tap(buy);
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(frameOf(buy), kArenaBuyFrame);
}

// A tab tap gives its own button the pressed frame and the other two the normal one.
TEST_F(ArenaControls, TheTappedTabAloneIsPressed) {
    // Tab 1 comes last, so each tap moves to another tab. The ranking's button changes on the tap
    // itself, as no ranking data arrives in this test.
    for (int tab : {2, 3, 1}) {
        SCOPED_TRACE(tab);
        tap(screen()->tabButton(tab));
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(frameOf(screen()->tabButton(k)), k == tab ? kArenaTabPressed : kArenaTabNormal) << k;
    }
}

} // namespace
