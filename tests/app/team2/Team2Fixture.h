#pragma once
// A level-6 role on the development server over real sockets, on the manual clock, entered into the
// game world: five heroes (貂蝉 the leader at position 1), the four starting pieces and a weapon of
// level 20, all set in the server's store. The idle battle's request is left unanswered, so the
// main page stays as it is. Helpers open the team screen, find its controllers and tap its nodes.
#include "support/LoginFixture.h"
#include "tests/server/ServerTablesFixture.h"
#include "tests/support/RoadLogCheck.h"

#include <random>
#include <string>
#include <vector>

#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/public/init.h"
#include "app/views/GameWorldScene.h"
#include "app/views/base/controler_pageView.h"
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"
#include "app/views/gameWorld/team2/team/controler_team2_possetting_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_team_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/core/TouchTesting.h"
#include "server/BattleSim.h"
#include "server/EquipRoutes.h"

namespace team2test {

inline constexpr double kFrame = 1.0 / 30;
inline constexpr const char* kLeader = "{7E000000-0000-4000-8000-000000000001}";
inline constexpr const char* kHighWeapon = "{7E000000-0000-4000-8000-0000000000F1}";
// Template ids of the five heroes, the leader first.
inline const std::vector<int64_t> kHeroTemplates = {100002, 100004, 100102, 100103, 100005};

inline std::string heroGuid(size_t k) {
    return "{7E000000-0000-4000-8000-00000000000" + std::to_string(k + 1) + "}";
}

class Team2Road : public logintest::LoginTest {
public:
    void SetUp() override {
        LoginTest::SetUp();
        roadLog.start();
        roadLog.allowUnansweredIdleBattle();
        app::resetSharedTables();
        app::loadSharedTables();
        devserver::BattleHooks hooks;
        hooks.beforeIdle = [](devserver::Session&, int64_t) { return false; };
        devserver::routeBattles(server, servertest::shippedMonsters(), 7, {}, hooks);
    }
    // The road's log check first: its last frame drawn, then any warning or error line fails the case.
    void TearDown() override {
        roadLog.finish();
        server.stop();
        app::resetSharedTables();
        LoginTest::TearDown();
    }
    testsupport::RoadLogCheck roadLog;

    std::string user() { return userOf("liubei"); }
    devserver::Role role() {
        devserver::Role r;
        r.created = true;
        r.name = "刘备";
        r.level = 6;
        r.equCaps = 50;
        r.numId = 6006;
        r.guid = "{7E000000-0000-4000-8000-0000000000AA}";
        r.heroTemplateId = kHeroTemplates[0];
        for (size_t k = 0; k < kHeroTemplates.size(); ++k) {
            devserver::ServerHero h;
            h.guid = heroGuid(k);
            h.templateId = kHeroTemplates[k];
            r.holdings.heroes.push_back(h);
        }
        std::mt19937_64 random(7);
        devserver::seedStartingEquipment(r, random);
        devserver::ServerEquip high;
        high.guid = kHighWeapon;
        high.id = 10021; // a level-20 weapon: more than ten levels above the role
        r.equipment.pieces.push_back(high);
        return r;
    }

    // Logs in, loads and settles on the main page.
    bool enterGameWorld() {
        return enterWithRole(role()) && app::teamSystem2Instance() != nullptr &&
               app::MAIN_PLAYER().getEquipManager().getCount() == 5;
    }

    // The page of the pager on screen (the layout's own page may be a neighbour).
    static engine::Node* shownPage(app::controler_pageView* pager) {
        return pager->getView()->getPage(pager->getView()->getCurPageIndex());
    }
    app::teamSystem2* system() const { return app::teamSystem2Instance(); }
    app::controler_team2_team_node* tab() const {
        return system() && system()->mainLayer() ? system()->mainLayer()->teamNode() : nullptr;
    }
    app::model_team_battleHeroManager& team() {
        return app::MAIN_PLAYER().getTeamManager().getCurSelTeam().getBattleHeroManager();
    }
    int tip(const char* id) { return app::GAME_MODEL().getTipManager().getTipState(id).value_or(-1); }
    size_t reactions(const std::string& action) const {
        size_t n = 0;
        for (const logintest::Heard& h : heard)
            n += h.name == "newbieguide_reaction" && h.payload.get(2).asText("") == action;
        return n;
    }
};

} // namespace team2test
