// The older campaign map over real sockets on the manual clock, opened through its door (a
// zhanyiSystem of the test's own given its five map rows, then event_create, as nothing in the
// game opens it): the cities of campaigns 1 and 1001, campaign 1 current under the marker; its
// city opens the level map, its level the panel ("雄图皖城", 999 attempts); the challenge of a
// team 1 that wins sends {2, 1, 101, 1, 0}, and the result lights the level's stars and clears
// the campaign with its award mark; the exit shows the main page's layers again. A second
// opening keeps the current campaign; the server answers a level outside its campaign with 0. A
// drag over a city opens nothing, and the progress goes with the role at a logout.
#include "ScreenRoadFixture.h"

#include "app/models/Data_Battle.h"
#include "app/net/CampaignMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/CarbonConfig.h"
#include "app/public/msg_legacy.h"
#include "app/views/gameWorld/zhanyi/zhanyiSystem.h"
#include "app/views/gameWorld/zhanyi1/zhanYi1System.h"
#include "engine/tilemap/TMXMap.h"
#include "engine/ui/Widget.h"
#include "server/BattleSim.h"
#include "server/CampaignRoutes.h"
#include "server/TeamBattle.h"

namespace {

class LegacyCampaignRoad : public roadtest::ScreenRoad {
protected:
    void SetUp() override {
        ScreenRoad::SetUp();
        routeIdleUnanswered();
        campaign = std::make_unique<devserver::CampaignRoutes>(server, *loginGame, servertest::shippedMonsters());
        // Team 1 as the store keeps it: one hero no monster withstands.
        devserver::SimTeam strong;
        for (int64_t pos = 1; pos <= 9; ++pos) { // a full field: every enemy falls well within 30 bouts
            devserver::SimUnit hero;
            hero.actorID = 100002;
            hero.pos = pos;
            hero.maxHp = hero.atk = 10'000'000;
            strong.starters.push_back(hero);
        }
        devserver::setTeamBattleSide(server, [strong](const devserver::Session&) { return strong; });
    }
    void dropRoutes() override {
        devserver::setTeamBattleSide(server, {});
        campaign.reset();
    }
    static devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "孙策";
        r.level = 30;
        r.numId = 7011;
        r.guid = "{C0000000-0000-4000-8000-0000000000DD}";
        r.heroTemplateId = 100002;
        return r;
    }
    std::vector<std::vector<int64_t>> challenges() const {
        std::vector<std::vector<int64_t>> out;
        for (const devserver::TranscriptEntry& e : server.transcript())
            if (e.direction == devserver::TranscriptEntry::Direction::In && e.id == app::MSG_C2MS_INSTANCING_BEGIN) {
                std::vector<int64_t> fields;
                for (const devserver::Field& f : e.fields)
                    fields.push_back(f.integer);
                out.push_back(fields);
            }
        return out;
    }
    void openDoor() {
        door = std::make_unique<app::zhanyiSystem>();
        door->addExecuteEvent({{"zhanyi_ctrl", "choose_zhanyi"},
                               {"zhanyi_ctrl", "choose_zhanyilevel"},
                               {"zhanyi_ctrl", "challenge"},
                               {"zhanyi_ctrl", "challenge_result"},
                               {"zhanyi_ctrl", "exit"}});
        door->register_event();
        door->event_create({});
        advance(0.2);
    }

    std::unique_ptr<devserver::CampaignRoutes> campaign;
    std::unique_ptr<app::zhanyiSystem> door;
};

} // namespace

TEST_F(LegacyCampaignRoad, TheMapTheLevelTheChallengeAndItsStars) {
    ASSERT_TRUE(enterWithRole(role()));
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("controler_mainPage_ui_layer", "setUIVisible");
    openDoor();
    EXPECT_EQ(door->listening(), 5u) << "the five map rows, not the idle battle's zhanyi_touched";
    ASSERT_NE(door->map(), nullptr);
    EXPECT_EQ(door->map()->getParent(), layer(app::LAYER_ID_UI));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().payload.get("visibleType").asText(""), "hideAll");

    // Cities of campaigns 1 and 1001 at their objects; campaign 1 current under the marker.
    ASSERT_EQ(door->campaignViews().size(), 2u);
    app::UI_zhanyi_item* one = door->campaignViews().at(1).get();
    app::UI_zhanyi_item* elite = door->campaignViews().at(2).get();
    EXPECT_EQ(one->record()->Key, 1);
    EXPECT_EQ(elite->record()->Key, 1001);
    EXPECT_EQ(text(one->getResourceNode(), "Text_1"), "小乔");
    const engine::TMXObject* city1 = door->map()->tileMap()->object("item", "city_1");
    ASSERT_NE(city1, nullptr);
    EXPECT_EQ(one->getPosition(), (engine::Vec2{city1->x, city1->y}));
    EXPECT_EQ(door->currentIndex(), 1);
    EXPECT_EQ(door->marker()->getPosition(), (one->getPosition() + engine::Vec2{0, 50}));
    EXPECT_EQ(one->getResourceNode()->findByName("city")->getColor(), app::kZhanyiFull);
    EXPECT_EQ(elite->getResourceNode()->findByName("city")->getColor(), app::kZhanyiDimmed);
    EXPECT_EQ(app::litStars(one->getResourceNode()->findByName("starlevel")), 0);
    EXPECT_FALSE(one->getResourceNode()->findByName("awardimage")->isVisible());

    // The city opens the level map; its level the panel.
    tap(one->getResourceNode()->findByName("city"));
    advance(0.5);
    ASSERT_NE(door->levelMap(), nullptr);
    ASSERT_EQ(door->levelViews().size(), 1u);
    app::UI_zhanyilevel_item* level = door->levelViews().at(1).get();
    EXPECT_EQ(text(level->getResourceNode(), "name"), "雄图皖城");
    tap(level->getResourceNode()->findByName("cityimage"));
    advance(0.2);
    ASSERT_NE(door->panel(), nullptr);
    engine::Node* panel = door->panel()->getResourceNode();
    EXPECT_EQ(text(panel, "titlename"), "雄图皖城");
    EXPECT_EQ(text(panel->findByName("timevaluse"), "valuse"), "999");
    EXPECT_EQ(app::get_instancing_level(101)->CurrentLimitNum, 999);

    // The challenge: {2, 1, 101, 1, 0}; the result lights the stars and clears the campaign.
    tap(panel->findByName("challenge"));
    ASSERT_TRUE(runUntil([] { return app::get_instancing_level(101)->LevelStar.has_value(); }));
    const std::vector<std::vector<int64_t>> sent = {{2, 1, 101, 1, 0}};
    EXPECT_EQ(challenges(), sent);
    EXPECT_EQ(app::Data_Battle().BattleType, app::model_battle::CONST_BATTLE_TYPE_COMMON);
    EXPECT_EQ(app::Data_Battle().getRecordValuse("zhanyilevelkey").asInt(0), 101);
    EXPECT_EQ(app::get_instancing_level(101)->LevelStar, 3);
    EXPECT_EQ(app::get_instancing_level(101)->CurrentLimitNum, 998);
    EXPECT_EQ(app::litStars(level->getResourceNode()->findByName("starlevel")), 3);
    EXPECT_EQ(app::get_instancing_group(1)->CarbonState, 2);
    EXPECT_EQ(app::litStars(one->getResourceNode()->findByName("starlevel")), 3);
    EXPECT_TRUE(one->getResourceNode()->findByName("awardimage")->isVisible());

    // The panel and level map close by their buttons; the map's exit brings the layers back.
    tap(panel->findByName("button_exit"));
    tap(door->levelMap()->getResourceNode()->findByName("button_exit"));
    tap(door->map()->getResourceNode()->findByName("exit"));
    advance(0.2);
    EXPECT_EQ(door->map(), nullptr);
    EXPECT_EQ(heard.back().payload.get("visibleType").asText(""), "showAll");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    // A second opening of the same system keeps the current campaign, though campaign 1 is
    // cleared now and an open one stands at object 2 (a first opening would choose it).
    app::get_instancing_group(1001)->CarbonState = 1;
    door->event_create({});
    advance(0.2);
    EXPECT_EQ(door->currentIndex(), 1);
    EXPECT_EQ(door->marker()->getPosition(), (door->campaignViews().at(1)->getPosition() + engine::Vec2{0, 50}));
    tap(door->map()->getResourceNode()->findByName("exit"));
    door.reset();
}

// A city's tap is a touch that stays within 10 points of where it began: a drag of 20 points over
// a campaign city or a level city opens nothing, though the finger stays on the city (the pressed
// campaign city, shrunk by 0.1, still holds it), and the campaign city takes its scale back. The
// progress is the role's: a logout with the map open, another account's role, and the map again
// shows no star, no award mark and the full attempts.
TEST_F(LegacyCampaignRoad, ADragOpensNothingAndTheNextRoleStartsWithoutTheProgress) {
    ASSERT_TRUE(enterWithRole(role()));
    openDoor();
    engine::Node* city = door->campaignViews().at(1)->getResourceNode()->findByName("city");
    const float scale = city->getScale();
    const engine::Vec2 at = engine::worldCenterOf(*city);
    const engine::Vec2 drag{0, 20};
    auto* pressable = dynamic_cast<engine::ui::Widget*>(city);
    ASSERT_NE(pressable, nullptr);
    city->setScale(scale - 0.1f); // as pressed
    ASSERT_TRUE(pressable->hitTest(at + drag)) << "the drag ends on the pressed city";
    city->setScale(scale);
    engine::injectDrag(at, at + drag, 8);
    advance(0.5);
    EXPECT_EQ(door->levelMap(), nullptr) << "a drag opens no level map";
    EXPECT_FLOAT_EQ(city->getScale(), scale);
    engine::injectDrag(at, at + engine::Vec2{0, 6}, 2);
    advance(0.5);
    ASSERT_NE(door->levelMap(), nullptr) << "a touch that moves 6 points is a tap";

    engine::Node* levelCity = door->levelViews().at(1)->getResourceNode()->findByName("cityimage");
    const engine::Vec2 levelAt = engine::worldCenterOf(*levelCity);
    auto* levelPressable = dynamic_cast<engine::ui::Widget*>(levelCity);
    ASSERT_NE(levelPressable, nullptr);
    ASSERT_TRUE(levelPressable->hitTest(levelAt + drag)) << "the drag ends on the level city";
    engine::injectDrag(levelAt, levelAt + drag, 8);
    advance(0.2);
    EXPECT_EQ(door->panel(), nullptr) << "a drag opens no panel";
    tap(levelCity);
    advance(0.2);
    ASSERT_NE(door->panel(), nullptr);
    tap(door->panel()->getResourceNode()->findByName("challenge"));
    ASSERT_TRUE(runUntil([] { return app::get_instancing_level(101)->LevelStar.has_value(); }));
    ASSERT_EQ(app::get_instancing_group(1)->BattleStar, 3);

    ASSERT_TRUE(logout());
    useOwnAccount("zhouyu");
    devserver::Role other = role();
    other.name = "周瑜";
    other.numId = 7012;
    other.guid = "{C0000000-0000-4000-8000-0000000000EE}";
    ASSERT_TRUE(loginGame->accounts().setRole(userOf("zhouyu"), other));
    ASSERT_TRUE(reachGameWorld());
    door->event_create({});
    advance(0.2);
    ASSERT_NE(door->map(), nullptr);
    engine::Node* again = door->campaignViews().at(1)->getResourceNode();
    EXPECT_EQ(app::litStars(again->findByName("starlevel")), 0);
    EXPECT_FALSE(again->findByName("awardimage")->isVisible());
    EXPECT_FALSE(app::get_instancing_group(1)->CarbonState.has_value());
    tap(again->findByName("city"));
    advance(0.5);
    ASSERT_NE(door->levelMap(), nullptr);
    EXPECT_EQ(app::litStars(door->levelViews().at(1)->getResourceNode()->findByName("starlevel")), 0);
    tap(door->levelViews().at(1)->getResourceNode()->findByName("cityimage"));
    advance(0.2);
    ASSERT_NE(door->panel(), nullptr);
    EXPECT_EQ(text(door->panel()->getResourceNode()->findByName("timevaluse"), "valuse"), "999");
    door.reset();
}

TEST_F(LegacyCampaignRoad, TheServerAnswersALevelOutsideItsCampaignWithNoStar) {
    ASSERT_TRUE(enterWithRole(role()));
    listen("netMsg", std::to_string(app::MSG_MS2C_INSTANCING_RESULT));
    app::Data_Battle().SetRecordValuse("zhanyikey", app::Value(int64_t(1001)));
    app::Data_Battle().SetRecordValuse("zhanyilevelkey", app::Value(int64_t(101)));
    app::msgwire::C2MS_InstancingBegin q;
    q.group = 1001;
    q.level = 101;
    app::msgwire::sendRequest(app::MSG_C2MS_INSTANCING_BEGIN, q);
    ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard.back().payload.get("stars").asInt(-1), 0);
}

TEST_F(LegacyCampaignRoad, TheSmallerSystemHidesTheUiLayerAndShowsTheOthers) {
    ASSERT_TRUE(enterWithRole(role()));
    listen("controler_mainPage_ui_layer", "setUIVisible");
    listen("controler_mainpage_uitop_layer", "setUIVisible");
    listen("controler_mainpage_top_layer", "setUIVisible");
    app::zhanYi1System& stub = app::zhanYi1System::getInstance();
    auto shown = [&] {
        std::vector<std::string> got;
        for (const logintest::Heard& h : heard)
            got.push_back(h.name + "=" + h.payload.get("visibleType").asText(""));
        return got;
    };
    heard.clear();
    app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
    EXPECT_EQ(stub.touches(), 1);
    // The idle battle hears the event too; the stub's three come after whatever it fires.
    std::vector<std::string> got = shown();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(got.end() - 3, got.end()),
              (std::vector<std::string>{"controler_mainPage_ui_layer_setUIVisible=hideAll",
                                        "controler_mainpage_uitop_layer_setUIVisible=showAll",
                                        "controler_mainpage_top_layer_setUIVisible=showAll"}));
    app::zhanYi1System::resetInstance();
    heard.clear();
    app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
    for (const std::string& h : shown())
        EXPECT_EQ(h.find("uitop"), std::string::npos) << "its listener went with it: " << h;
}
