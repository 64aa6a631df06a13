// The formation tab on the road, over real sockets on the manual clock: a role with three field
// heroes opens the team screen from the main page, switches to "阵型", asks for formation 3 (the
// selection waits for the server's reply), drags a hero onto another cell and sees both move once
// the reply is in; the next idle record stands in the new formation; the power text is its own
// team's; the tab's close button closes the whole screen and then reports "exit", the team tab's
// does not.
#include "support/LoginFixture.h"
#include "tests/server/ServerTablesFixture.h"
#include "tests/support/RoadLogCheck.h"

#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/models/player/model_user.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/TeamMsgs.h"
#include "app/public/init.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/views/GameWorldScene.h"
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_show_pos_group.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_type_group_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Text.h"
#include "server/BattleSim.h"
#include "server/EquipRoutes.h"

namespace {

namespace mw = app::msgwire;
using devserver::TranscriptEntry;

constexpr const char* kGuids[] = {"{E0000000-0000-4000-8000-000000000001}", "{E0000000-0000-4000-8000-000000000002}",
                                  "{E0000000-0000-4000-8000-000000000003}"};
constexpr int64_t kTemplates[] = {100002, 100003, 100004};
constexpr const char* kNames[] = {"貂蝉", "华佗", "吕布"};

devserver::Role threeHeroRole() {
    devserver::Role r;
    r.created = true;
    r.name = "刘备";
    r.level = 30;
    r.numId = 12345679;
    r.guid = "{0A1B2C3D-0000-4000-8000-0000000000A9}";
    r.heroTemplateId = kTemplates[0];
    devserver::ServerTeam& team = r.equipment.teams[0];
    team.formation = 1;
    for (size_t k = 0; k < 3; ++k) {
        devserver::ServerHero h;
        h.guid = kGuids[k];
        h.templateId = kTemplates[k];
        r.holdings.heroes.push_back(h);
        team.positions[k].hero = kGuids[k];
        team.positions[k].warPlace = int64_t(k + 1);
    }
    return r;
}

class FormationRoad : public logintest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        roadLog.start();
        devserver::routeBattles(server, servertest::shippedMonsters(), 7);
    }
    // The road's log check first: its last frame drawn, then any warning or error line fails the case.
    void TearDown() override {
        roadLog.finish();
        server.stop();
        LoginTest::TearDown();
    }
    testsupport::RoadLogCheck roadLog;
    std::string user() {
        int result = 0;
        return loginGame->accounts().checkPassword("liubei", "pw-Secret-1", result).value_or("");
    }
    // The battle-place requests the server took in, as their fields.
    std::vector<std::vector<int64_t>> bposRequests() {
        std::vector<std::vector<int64_t>> out;
        for (const TranscriptEntry& e : server.transcript())
            if (e.direction == TranscriptEntry::Direction::In && e.name == "MSG_C2MS_TEAM_SET_BPOS") {
                std::vector<int64_t> fields;
                for (const devserver::Field& f : e.fields)
                    fields.push_back(f.integer);
                out.push_back(fields);
            }
        return out;
    }
    app::teamSystem2* system() { return app::teamSystem2Instance(); }
    app::controler_team2_formation_main_node* tab() {
        return system() && system()->mainLayer() ? system()->mainLayer()->formationNode() : nullptr;
    }
    std::string cellText(int c) {
        return static_cast<engine::ui::Text*>(tab()->grid()->cell(c)->getView()->findByName("text_name"))->getString();
    }
    engine::Vec2 cellCentre(int c) {
        return engine::worldCenterOf(*tab()->grid()->cell(c)->getView()->findByName("img_bottom"));
    }
    bool tap(const char* name) {
        const bool tapped = engine::tapNodeByName(name);
        director()->advance(1.0 / 30);
        return tapped;
    }
    bool openScreen() {
        if (!tap("btn_duiwu"))
            return false;
        if (!runUntil([&] { return system()->isOpen(); }))
            return false;
        director()->advance(0.3); // the pop-out
        return true;
    }
    size_t reactions(const char* action) {
        size_t n = 0;
        for (const logintest::Heard& h : heard)
            n += h.name == "newbieguide_reaction" && h.payload.get(2).asText("") == action;
        return n;
    }
};

} // namespace

TEST_F(FormationRoad, ARoleAsksForAFormationDragsAHeroFightsInItAndClosesTheScreen) {
    useOwnAccount();
    ASSERT_TRUE(loginGame->accounts().setRole(user(), threeHeroRole()));
    recordScenes();
    ASSERT_TRUE(connectAndLoad());
    ASSERT_TRUE(runUntil([] { return app::GlobalDataUpdate().isTicking(); }));
    app::GlobalDataUpdate().CloseGameTimer(app::CONST_UPDATA_TYPE_HEARTBEAT);
    app::APP->toScene(app::SCENE_ID_GAMEWORLD);
    ASSERT_TRUE(runUntil([&] {
        return dynamic_cast<app::GameWorldScene*>(app::APP->getCurScene()) && !director()->isInTransition() &&
               lockCount() == 0;
    }));
    listen("newbieguide", "reaction");
    std::vector<app::BattleRecordPtr> idle;
    listeners.push_back(app::createGlobalEventListener(
        "netMsg", std::to_string(app::MSG_MS2C_WAR_HOOK_DATA),
        [&](engine::EventCustom& e) { idle.push_back(e.get<app::BattleRecordEvent>()->record); }));

    // the team screen, then its formation tab: formation 1, places 1 to 3 on cells 2, 4 and 6
    ASSERT_TRUE(openScreen());
    ASSERT_TRUE(tap("tab2"));
    ASSERT_NE(tab(), nullptr);
    ASSERT_TRUE(tab()->getView()->isVisible());
    EXPECT_EQ(tab()->typeList()->getCurSelectedIdx(), 1);
    EXPECT_EQ(cellText(2), kNames[0]);
    EXPECT_EQ(cellText(4), kNames[1]);
    EXPECT_EQ(cellText(6), kNames[2]);
    app::model_team& team = *app::MAIN_PLAYER().getTeamManager().getTeam(1);
    auto* power = static_cast<engine::ui::Text*>(tab()->getView()->findByName("text_powerValue"));
    EXPECT_GT(team.getPowerValue(), 0);
    EXPECT_EQ(power->getString(), std::to_string(team.getPowerValue()));

    // formation 3: the request carries the places unchanged; the selection waits for the reply
    server.holdReplies(app::MSG_MS2C_TEAM_UPDATE_BPOS);
    engine::injectTouch(engine::worldCenterOf(*tab()->typeList()->button(3)->getView()->findByName("btn")));
    ASSERT_TRUE(runUntil([&] { return bposRequests().size() == 1; }));
    EXPECT_EQ(bposRequests()[0], (std::vector<int64_t>{1, 3, 1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    director()->advance(0.2);
    EXPECT_EQ(tab()->typeList()->getCurSelectedIdx(), 1);
    EXPECT_EQ(cellText(2), kNames[0]);
    server.releaseReplies(app::MSG_MS2C_TEAM_UPDATE_BPOS);
    ASSERT_TRUE(runUntil([&] { return tab()->typeList()->getCurSelectedIdx() == 3; }));
    EXPECT_EQ(cellText(1), kNames[0]) << "place 1 on cell 1";
    EXPECT_EQ(cellText(3), kNames[1]);
    EXPECT_EQ(cellText(5), kNames[2]) << "place 3 on cell 5";
    EXPECT_FALSE(tab()->grid()->cell(2)->isEnable());

    // the hero of cell 1 dragged onto cell 3: both move once the reply is in
    engine::injectDrag(cellCentre(1), cellCentre(3));
    ASSERT_TRUE(runUntil([&] { return cellText(1) == kNames[1] && cellText(3) == kNames[0]; }));
    ASSERT_EQ(bposRequests().size(), 2u);
    EXPECT_EQ(bposRequests()[1], (std::vector<int64_t>{1, 3, 2, 1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(tab()->grid()->cell(1)->getView()->findByName("icon")->isVisible());
    const devserver::ServerTeam kept = loginGame->accounts().find(user())->role.equipment.teams[0];
    EXPECT_EQ(kept.formation, 3);
    EXPECT_EQ(kept.positions[0].warPlace, 2);
    EXPECT_EQ(kept.positions[1].warPlace, 1);
    // the power text shows its own team's power after the update that followed
    ASSERT_TRUE(runUntil([&] { return power->getString() == std::to_string(team.getPowerValue()); }));

    // the next idle record stands in formation 3: places 1, 2, 3 on cells 1, 3, 5
    const size_t before = idle.size();
    app::Data_Battle_Msg().updateExecuteData(); // the record in play is done: a free place in the queue
    mw::sendRequest(app::MSG_C2MS_WAR_GET_COMBAT_DATA, mw::IntRequest{1});
    ASSERT_TRUE(runUntil([&] { return idle.size() > before; }));
    ASSERT_TRUE(idle.back());
    ASSERT_FALSE(idle.back()->attackcamp.empty());
    EXPECT_EQ(idle.back()->attackcamp.front().formation, 3);
    std::map<int64_t, int64_t> standing; // cell -> template
    for (const app::BattleActorData& a : idle.back()->attackcamp.front().FirstList)
        standing[a.pos] = a.actorID;
    EXPECT_EQ(standing, (std::map<int64_t, int64_t>{{1, kTemplates[1]}, {3, kTemplates[0]}, {5, kTemplates[2]}}));

    // the tab's close closes both tabs and then reports "exit"
    const engine::NodePtr layer = system()->mainLayer()->getView()->shared_from_this();
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_FALSE(system()->isOpen());
    EXPECT_FALSE(layer->getParent());
    EXPECT_EQ(reactions("exit"), 1u);
    // the team tab's close does not
    ASSERT_TRUE(openScreen());
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_FALSE(system()->isOpen());
    EXPECT_EQ(reactions("exit"), 1u);
}
