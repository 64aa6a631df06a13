// The hiring screen over real sockets on the manual clock, a level-30 role and a second account
// beside the server's robots (one protected, one at the floor, one never hired): the hire button
// opens the screen on its own hire panel with nobody hired; the list's page 1 holds the robots and
// the other role; a hire of the never-hired robot, its toast and the page asked again; the own
// panel ticking the hire; the yield collected; hiring oneself and the hired one refused by the
// client; a close twice releasing once; a logout with the screen open and an opening after it.
#include "ActivityRoadFixture.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/public/global_def.h"
#include "app/public/msg_s2c.h"
#include "app/views/base/controler_pageView.h"
#include "app/views/gameWorld/guyong/GuyongSheet.h"
#include "app/views/gameWorld/guyong/controler_guyong_main_node.h"
#include "app/views/gameWorld/guyong/controler_guyong_system_main_layer.h"
#include "app/views/gameWorld/guyong/guyongSystem.h"
#include "app/views/gameWorld/guyong/yongjun_list/controler_yongjun_list_main_node.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "server/HeroRoutes.h"

namespace {

using namespace activitytest;

class HiringRoad : public ActivityRoad {
protected:
    bool enterWithAnother() {
        EXPECT_EQ(loginGame->accounts().registerAccount("sunce", "pw-Secret-1"), engine::eLET_LoginNoError);
        int result = 0;
        const std::string other = loginGame->accounts().checkPassword("sunce", "pw-Secret-1", result).value_or("");
        devserver::Role r;
        r.created = true;
        r.guid = "{BBBBBBBB-0000-4000-8000-000000000002}";
        r.name = "孙策";
        r.heroTemplateId = 100002;
        r.numId = 7008;
        r.level = 10;
        EXPECT_TRUE(loginGame->accounts().setRole(other, r));
        return enterGameWorld([](devserver::Role& me) { me.gold = 100000; });
    }
    static app::guyongSystem* hiring() { return app::guyongSystem::getInstance(); }
    static app::controler_guyong_system_main_layer* root() { return hiring() ? hiring()->root() : nullptr; }
    static engine::Node* own() { return root()->ownPanel()->getView(); }
    static app::controler_yongjun_hero_list* list() { return root()->listPanel()->heroList(); }
    static engine::Node* rowOf(const std::string& name) {
        for (engine::Node* r : list()->rows())
            if (text(r, "pn_value") == name)
                return r;
        return nullptr;
    }
    size_t heardOf(app::MsgId id) const { return heardCount("net_" + std::to_string(id)); }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            out.push_back(p.text);
        return out;
    }
    // The texts of the toasts on the notice layer (the client's own checks show theirs there).
    static std::vector<std::string> noticeToasts() {
        std::vector<std::string> out;
        for (const auto& c : layer(app::LAYER_ID_NOTICE)->getChildren())
            if (c->getName() == "UI_Prompt_Bar")
                out.push_back(text(c.get(), "Text_1"));
        return out;
    }
    static bool toastShown(const std::string& t) {
        const auto all = noticeToasts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    void SetUp() override {
        ActivityRoad::SetUp();
        for (app::MsgId id :
             {app::MSG_MS2C_HIRESYS_HIRELING_INFO, app::MSG_MS2C_HIRESYS_HIRE_RESULT, app::MSG_MS2C_HIRESYS_INFO})
            listen("net", std::to_string(id));
    }
    bool openHiring() {
        if (!engine::tapNodeByName("btn_guyong"))
            return false;
        if (!runUntil([&] { return root() != nullptr && heardOf(app::MSG_MS2C_HIRESYS_INFO) > infoBefore; }))
            return false;
        advance(1.0);
        infoBefore = heardOf(app::MSG_MS2C_HIRESYS_INFO);
        return true;
    }
    size_t infoBefore = 0;
};

} // namespace

TEST_F(HiringRoad, HireARobotFromTheListSeeItTickOnTheOwnPanelCollectAndClose) {
    ASSERT_TRUE(enterWithAnother());
    engine::LogCapture log(engine::LogLevel::Warn);
    ASSERT_TRUE(openHiring());
    EXPECT_EQ(root()->current(), 1);
    EXPECT_TRUE(own()->isVisible());
    EXPECT_FALSE(root()->listPanel()->getView()->isVisible());
    EXPECT_EQ(heardOf(app::MSG_MS2C_HIRESYS_INFO), 1u) << "one GET_INFO at opening";
    EXPECT_EQ(text(own(), "pn_value"), "");
    EXPECT_EQ(text(own(), "text_bh_time_value"), "--");
    EXPECT_EQ(text(own(), "text_gy_time_value"), "--");
    EXPECT_EQ(text(own(), "text_sj_value"), "0");
    EXPECT_FALSE(own()->findByName("lb_bh_time")->isVisible());
    EXPECT_EQ(app::guyongSheetHolders(), 1);

    // The selected tab again: nothing asked.
    tap(root()->tabs()->tab(1));
    advance(0.5);
    EXPECT_EQ(heardOf(app::MSG_MS2C_HIRESYS_INFO), 1u);

    // The list: page 1 with the other role and the three robots.
    tap(root()->tabs()->tab(2));
    ASSERT_TRUE(runUntil([&] { return list()->isReady(); }));
    advance(1.5);
    EXPECT_EQ(root()->current(), 2);
    EXPECT_EQ(text(root()->listPanel()->getView(), "text_pageValue"), "1/1");
    ASSERT_EQ(list()->rows().size(), size_t(1 + devserver::kHireRobots));
    engine::Node* sunce = rowOf("孙策");
    ASSERT_NE(sunce, nullptr);
    EXPECT_EQ(text(sunce, "text_stateInfo"), "没被雇佣");
    EXPECT_EQ(text(sunce, "text_sj_Value"), "10000") << "a price counted from 0 is long at the floor";
    // The robots: protected, at the floor, never hired.
    const std::vector<app::Value>& entries = list()->entries();
    ASSERT_EQ(entries.size(), 4u);
    engine::Node* protectedRow = list()->rows()[1];
    engine::Node* floorRow = list()->rows()[2];
    engine::Node* freeRow = list()->rows()[3];
    EXPECT_EQ(text(protectedRow, "text_stateInfo").rfind("保护倒计时:00:29:", 0), 0u)
        << text(protectedRow, "text_stateInfo");
    EXPECT_EQ(text(floorRow, "text_stateInfo"), "已为最低身价");
    EXPECT_EQ(text(floorRow, "text_sj_Value"), "10000");
    EXPECT_EQ(text(freeRow, "text_stateInfo"), "没被雇佣");
    const std::string robot = entries[3].get("playerID").asText();
    const std::string robotName = entries[3].get("playerName").asText();

    // Hiring oneself (the own id put on the protected robot's entry) and nothing sent.
    testsupport::clearShownPrompts();
    const std::string ownGuid = app::MAIN_PLAYER().getBaseAttr().getGUID();
    app::MAIN_PLAYER().getBaseAttr().setGUID(entries[1].get("playerID").asText());
    const size_t asked = heardOf(app::MSG_MS2C_HIRESYS_HIRE_RESULT);
    tap(protectedRow->findByName("btn_gy"));
    app::MAIN_PLAYER().getBaseAttr().setGUID(ownGuid);
    EXPECT_TRUE(toastShown("不能雇佣自己"));
    advance(0.5);
    EXPECT_EQ(heardOf(app::MSG_MS2C_HIRESYS_HIRE_RESULT), asked) << "nothing sent";

    // The never-hired robot: the toast, then the page asked again.
    testsupport::clearShownPrompts();
    const size_t pagesBefore = heardOf(app::MSG_MS2C_HIRESYS_HIRELING_INFO);
    tap(freeRow->findByName("btn_gy"));
    ASSERT_TRUE(runUntil([&] { return heardOf(app::MSG_MS2C_HIRESYS_HIRELING_INFO) > pagesBefore; }));
    EXPECT_EQ(toasts(), std::vector<std::string>{"雇佣成功"});
    EXPECT_EQ(app::MAIN_PLAYER().getBaseAttr().getGuYongID(), robot);
    advance(1.5);
    // The hired one now: refused by the client.
    testsupport::clearShownPrompts();
    const size_t results = heardOf(app::MSG_MS2C_HIRESYS_HIRE_RESULT);
    tap(list()->rows()[3]->findByName("btn_gy"));
    EXPECT_TRUE(toastShown("你已经雇佣了该玩家"));
    advance(0.5);
    EXPECT_EQ(heardOf(app::MSG_MS2C_HIRESYS_HIRE_RESULT), results) << "nothing sent";
    EXPECT_EQ(text(list()->rows()[3], "text_stateInfo").rfind("保护倒计时:00:59:", 0), 0u);

    // The own tab: the hire, protected for an hour, ticking.
    tap(root()->tabs()->tab(1));
    ASSERT_TRUE(runUntil([&] { return root()->ownPanel()->hired(); }));
    EXPECT_EQ(text(own(), "pn_value"), robotName);
    EXPECT_EQ(text(own(), "text_bh_time"), "保护倒计时:");
    const std::string first = text(own(), "text_bh_time_value");
    EXPECT_EQ(first.rfind("00:59:", 0), 0u) << first;
    EXPECT_TRUE(own()->findByName("lb_bh_time")->isVisible());
    EXPECT_FALSE(own()->findByName("lb_jj_time")->isVisible());
    EXPECT_EQ(text(own(), "text_gy_time_value"), "0天0小时0分");
    advance(2.0);
    EXPECT_NE(text(own(), "text_bh_time_value"), first) << "ticking";
    EXPECT_LT(root()->ownPanel()->countdown().count, app::HIRE_FREEZE_SEC - 1);
    EXPECT_EQ(root()->ownPanel()->countdown().phase, app::hire::Countdown::Phase::Protection);

    // Collect: the handler's toast.
    testsupport::clearShownPrompts();
    tap(own()->findByName("btn_lqsy"));
    ASSERT_TRUE(runUntil([&] { return !toasts().empty(); }));
    EXPECT_EQ(toasts().front().rfind("获得经验: ", 0), 0u) << toasts().front();

    // Two closes in a row: one release.
    engine::Node* exit = own()->findByName("btn_close");
    tap(exit);
    hiring()->closeGuYongView();
    EXPECT_TRUE(hiring()->isClosing());
    app::controler_guyong_system_main_layer* closing = root();
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "guyong_touched");
    EXPECT_EQ(root(), closing) << "no second screen while closing";
    advance(0.6);
    EXPECT_EQ(root(), nullptr);
    EXPECT_FALSE(hiring()->isClosing());
    EXPECT_EQ(app::guyongSheetHolders(), 0);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("gy_row.png"), nullptr);
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.tag << ": " << line.text;
}

// A page reply for another page, a record with a missing field or an unknown hero template: nothing
// drawn from them, a log line each; 12 entries show 10; totals 0, 10 and 25 (page 3 with 5 rows).
TEST_F(HiringRoad, PageRepliesAreTakenForTheCurrentPageOnlyAndBadRecordsAreLeftOut) {
    ASSERT_TRUE(enterWithAnother());
    ASSERT_TRUE(openHiring());
    tap(root()->tabs()->tab(2));
    ASSERT_TRUE(runUntil([&] { return list()->isReady(); }));
    advance(1.0);
    const app::Value good = list()->entries().front();
    auto page = [&](int64_t idx, int64_t total, int n) {
        app::Value entries = app::Value::table();
        for (int i = 0; i < n; ++i)
            entries.push(good.clone());
        return app::Value::record({{"pageIdx", idx}, {"infoTotalNum", total}, {"infoNum", n}, {"listInfo", entries}});
    };
    auto fire = [](const app::Value& p) {
        app::dispatchGlobaleEvent("net", std::to_string(app::MSG_MS2C_HIRESYS_HIRELING_INFO), p);
        engine::Director::getInstance()->advance(kFrame);
    };
    engine::Node* panel = root()->listPanel()->getView();
    fire(page(1, 0, 0));
    EXPECT_EQ(text(panel, "text_pageValue"), "1/1");
    EXPECT_EQ(list()->rows().size(), 0u);
    fire(page(1, 10, 10));
    EXPECT_EQ(text(panel, "text_pageValue"), "1/1");
    EXPECT_EQ(list()->rows().size(), 10u);
    fire(page(1, 25, 12));
    EXPECT_EQ(text(panel, "text_pageValue"), "1/3");
    EXPECT_EQ(list()->rows().size(), 10u) << "12 entries show 10";
    fire(page(2, 25, 3));
    EXPECT_EQ(text(panel, "text_pageValue"), "1/3") << "another page's reply is ignored";
    EXPECT_EQ(list()->entries().size(), 12u);
    list()->pager()->turnToPage(3);
    fire(page(3, 25, 5));
    EXPECT_EQ(text(panel, "text_pageValue"), "3/3");
    EXPECT_EQ(list()->rows().size(), 5u);
    // Page 3 kept over the tabs.
    tap(root()->tabs()->tab(1));
    advance(1.0);
    const size_t asked = heardCount("net_" + std::to_string(app::MSG_MS2C_HIRESYS_HIRELING_INFO));
    tap(root()->tabs()->tab(2));
    ASSERT_TRUE(
        runUntil([&] { return heardCount("net_" + std::to_string(app::MSG_MS2C_HIRESYS_HIRELING_INFO)) > asked; }));
    EXPECT_EQ(heard.back().payload.get("pageIdx").asInt(), 3) << "page 3 asked again";

    engine::LogCapture log(engine::LogLevel::Warn);
    app::Value noName = good.clone();
    noName.set("playerName", app::Value());
    app::Value unknownHero = good.clone();
    unknownHero.set("heroTempleateID", int64_t(999999));
    app::Value bad = app::Value::table();
    bad.push(noName);
    bad.push(unknownHero);
    bad.push(good.clone());
    list()->pager()->turnToPage(1);
    fire(app::Value::record({{"pageIdx", 1}, {"infoTotalNum", 3}, {"infoNum", 3}, {"listInfo", bad}}));
    EXPECT_EQ(list()->entries().size(), 1u);
    EXPECT_EQ(list()->rows().size(), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
    for (const auto& line : log.lines())
        EXPECT_NE(line.text.find("not drawn"), std::string::npos) << line.text;
}

// The own panel's columns from replies: a hire half an hour into its protection, one whose cuts
// began three hours ago, a reply with nobody after a hire, and a protection ending two hours ahead.
TEST_F(HiringRoad, TheOwnPanelDrawsEachPhaseAndNobodyAfterAHire) {
    ASSERT_TRUE(enterWithAnother());
    ASSERT_TRUE(openHiring());
    app::controler_guyong_main_node* panel = root()->ownPanel();
    const int64_t now = app::guyongSystem::now();
    auto record = [&](int64_t cool, int64_t reduce) {
        return app::Value::record({{"gyStrID", "x"},
                                   {"playerID", "x"},
                                   {"playerName", "张三"},
                                   {"playerLv", 12},
                                   {"vipLv", 1},
                                   {"power", 900},
                                   {"heroTempleateID", 100002},
                                   {"gyTime", now - 90061},
                                   {"perSecGetExp", 0.25},
                                   {"perSecGetGold", 1.0},
                                   {"price", 20000},
                                   {"coolTime", cool},
                                   {"reducePriceTime", reduce}});
    };
    panel->onHireInfo(record(now + 1800, now + 1800));
    EXPECT_EQ(text(own(), "text_bh_time"), "保护倒计时:");
    EXPECT_EQ(text(own(), "text_bh_time_value"), "00:30:00");
    EXPECT_EQ(static_cast<engine::ui::LoadingBar*>(own()->findByName("lb_bh_time"))->getPercent(), 50.f);
    EXPECT_FALSE(own()->findByName("lb_jj_time")->isVisible());
    EXPECT_EQ(text(own(), "text_jyValue"), "15");
    EXPECT_EQ(text(own(), "text_gy_time_value"), "1天1小时1分");
    EXPECT_EQ(text(own(), "text_sj_value"), "20000");
    panel->onHireInfo(record(now - 10, now - 3 * 3600));
    EXPECT_EQ(text(own(), "text_bh_time"), "降价倒计时:");
    EXPECT_EQ(text(own(), "text_bh_time_value"), "03:00:00");
    EXPECT_EQ(static_cast<engine::ui::LoadingBar*>(own()->findByName("lb_jj_time"))->getPercent(), 50.f);
    EXPECT_FALSE(own()->findByName("lb_bh_time")->isVisible());
    panel->onHireInfo(record(now + 7200, now + 7200));
    EXPECT_EQ(static_cast<engine::ui::LoadingBar*>(own()->findByName("lb_bh_time"))->getPercent(), 0.f)
        << "held at 0 for a protection over an hour ahead";
    panel->onHireInfo(app::Value::record({{"gyStrID", ""}}));
    EXPECT_EQ(text(own(), "pn_value"), "");
    EXPECT_EQ(text(own(), "text_bh_time_value"), "--");
    EXPECT_EQ(text(own(), "text_jyValue"), "0");
    advance(2.0);
    EXPECT_EQ(text(own(), "text_bh_time_value"), "--") << "ticks redraw nothing";
    // A record naming an unknown hero, and one without its price: a log line each, nothing drawn.
    engine::LogCapture log(engine::LogLevel::Warn);
    app::Value unknownHero = record(now + 1800, now + 1800);
    unknownHero.set("heroTempleateID", int64_t(999999));
    app::Value noPrice = record(now + 1800, now + 1800);
    noPrice.set("price", app::Value());
    panel->onHireInfo(unknownHero);
    panel->onHireInfo(noPrice);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(panel->hired());
    EXPECT_EQ(text(own(), "pn_value"), "");
}

// The hiring screen open at a logout goes with the game world; the button opens it again after.
TEST_F(HiringRoad, TheHiringScreenOpenAtALogoutOpensAgainAfterTheNextLogin) {
    ASSERT_TRUE(enterWithAnother());
    ASSERT_TRUE(openHiring());
    ASSERT_TRUE(logout());
    ASSERT_TRUE(reenter());
    EXPECT_EQ(root(), nullptr) << "the screen went with the game world";
    EXPECT_EQ(app::guyongSheetHolders(), 0);
    infoBefore = heardOf(app::MSG_MS2C_HIRESYS_INFO); // heard before the logout too
    ASSERT_TRUE(openHiring());
    EXPECT_EQ(app::guyongSheetHolders(), 1);
    // A second opening while it is open builds nothing.
    app::controler_guyong_system_main_layer* first = root();
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "guyong_touched");
    EXPECT_EQ(root(), first);
    EXPECT_EQ(app::guyongSheetHolders(), 1);
    // List, own, list: the own information twice in all (the opening's and one), the page twice.
    const size_t info = heardOf(app::MSG_MS2C_HIRESYS_INFO), pages = heardOf(app::MSG_MS2C_HIRESYS_HIRELING_INFO);
    for (int t : {2, 1, 2}) {
        tap(root()->tabs()->tab(t));
        advance(0.5);
    }
    ASSERT_TRUE(runUntil([&] { return heardOf(app::MSG_MS2C_HIRESYS_HIRELING_INFO) >= pages + 2; }));
    advance(0.5);
    EXPECT_EQ(heardOf(app::MSG_MS2C_HIRESYS_INFO), info + 1);
    EXPECT_EQ(heardOf(app::MSG_MS2C_HIRESYS_HIRELING_INFO), pages + 2);
    hiring()->closeGuYongView();
    advance(0.6);
    EXPECT_EQ(root(), nullptr);
}
