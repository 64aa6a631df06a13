#pragma once
// The formation tab over the shipped team screen layout, on the client as it starts (its tables,
// models and screen systems loaded), with team 1 and six owned heroes written by the team and
// hero handlers, touches injected on the manual clock, and the client's connection dialled to a
// bare listener, so that a test reads the requests the tab sends and answers them itself.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/models/player/model_user.h"
#include "app/models/player/team/model_teamManager.h"
#include "app/net/HeroMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/net/TeamMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_order_group_node.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_show_pos_group.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_type_group_node.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/app/player/HeroFixture.h"
#include "tests/support/SentRequests.h"

namespace formationtest {

namespace mw = app::msgwire;
using Places = std::array<int64_t, 12>;

inline constexpr const char* kGuids[] = {
    "{F0000000-0000-4000-8000-000000000001}", "{F0000000-0000-4000-8000-000000000002}",
    "{F0000000-0000-4000-8000-000000000003}", "{F0000000-0000-4000-8000-000000000004}",
    "{F0000000-0000-4000-8000-000000000005}", "{F0000000-0000-4000-8000-000000000006}"};
inline constexpr int kTemplates[] = {100001, 100002, 100003, 100004, 100005, 100006};
inline constexpr const char* kNames[] = {"张角", "貂蝉", "华佗", "吕布", "周瑜", "司马懿"};

// Hero k (from 1) at position k with place k, for the first `heroes` positions.
inline Places firstPlaces(int heroes) {
    Places p;
    p.fill(-1);
    for (int k = 0; k < heroes; ++k)
        p[size_t(k)] = k + 1;
    return p;
}

class FormationTabTest : public playertest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        audio = engine::AudioEngine::getInstance()->useSilentBackend();
        app::AMSOUND = 1;
        app::loadGameWorldRegistry();
        mw::MS2C_HeroList owned;
        for (int k = 0; k < 6; ++k)
            owned.heroes.push_back({kGuids[k], kTemplates[k], 0, 0, 0, 0});
        deliver(mw::encode(app::MSG_MS2C_BACKPACK, owned));
    }
    void TearDown() override {
        tab.reset();
        if (layout)
            layout->removeFromParent();
        layout.reset();
        HeroTest::TearDown();
    }

    // Team 1 as the login's team data sets it: the heroes at positions 1 to n, `guids` naming them
    // (a GUID the hero manager lacks is allowed), and the places given.
    void teamData(int formation, const Places& places, std::vector<std::string> guids) {
        mw::MS2C_TeamData d;
        for (mw::TeamRecord& t : d.teams) {
            t.formation = 1;
            for (mw::TeamPosition& p : t.positions) {
                p.heroGuid = app::NULL_GUID;
                p.warPlace = -1;
                p.equips.fill(app::NULL_GUID);
            }
        }
        d.teams[0].formation = formation;
        for (size_t i = 0; i < 12; ++i) {
            d.teams[0].positions[i].warPlace = places[i];
            if (i < guids.size())
                d.teams[0].positions[i].heroGuid = guids[i];
        }
        deliver(mw::encode(app::MSG_MS2C_TEAM_DATA, d));
    }
    void teamData(int formation, int heroes) {
        teamData(formation, firstPlaces(heroes), std::vector<std::string>(kGuids, kGuids + heroes));
    }
    // The server's battle-place reply for a team.
    void bposReply(int64_t team, int64_t formation, const Places& places) {
        mw::TeamBposWire w;
        w.team = team;
        w.formation = formation;
        w.places = places;
        deliver(mw::encode(app::MSG_MS2C_TEAM_UPDATE_BPOS, w));
    }

    // The shipped team screen layout on the running scene, its formation node shown and the tab
    // made over it, as the main layer makes it.
    void openTab() {
        layout = app::loadLayoutNode("ui_instance/team2/team2_main_layer");
        ASSERT_TRUE(layout);
        ASSERT_TRUE(director()->getRunningScene());
        director()->getRunningScene()->addChild(layout);
        engine::Node* node = layout->findByName("formation");
        ASSERT_TRUE(node);
        node->setVisible(true);
        if (engine::Node* team = layout->findByName("team"))
            team->setVisible(false);
        tab = std::make_unique<app::controler_team2_formation_main_node>(node);
        tab->updateViews();
    }

    app::controler_team2_formation_show_pos_group& grid() { return *tab->grid(); }
    app::controler_team2_formation_show_pos_node& cell(int c) { return *grid().cell(c); }
    engine::Node* cellPart(int c, const char* name) { return cell(c).getView()->findByName(name); }
    bool iconShown(int c) { return cellPart(c, "icon")->isVisible(); }
    std::string cellText(int c) { return static_cast<engine::ui::Text*>(cellPart(c, "text_name"))->getString(); }
    // The world centre of a cell's touch area.
    engine::Vec2 centre(int c) { return engine::worldCenterOf(*cellPart(c, "img_bottom")); }
    engine::Vec2 slotCentre(int n) {
        return engine::worldCenterOf(*tab->orderRow()->slot(n)->getView()->findByName("btn"));
    }
    engine::Node* drag() { return tab->dragImage(); }
    std::string shownText(const char* name) {
        auto* t = dynamic_cast<engine::ui::Text*>(tab->getView()->findByName(name));
        return t ? t->getString() : "?";
    }
    // The button sounds played since the last call.
    size_t buttonSounds() {
        size_t n = 0;
        for (const engine::AudioCall& c : audio->calls())
            n += c.op == engine::AudioOp::PlayEffect;
        audio->clear();
        return n;
    }
    // The places of the battle-place requests among `sent`.
    static std::vector<mw::TeamBposWire> bposRequests(const std::vector<engine::CRecvMsg>& sent) {
        std::vector<mw::TeamBposWire> out;
        for (engine::CRecvMsg m : sent) {
            EXPECT_EQ(m.GetType(), app::MSG_C2MS_TEAM_SET_BPOS);
            mw::TeamBposWire w;
            EXPECT_TRUE(mw::readWhole(m, w));
            out.push_back(w);
        }
        return out;
    }

    engine::SilentAudioBackend* audio = nullptr;
    engine::NodePtr layout;
    std::unique_ptr<app::controler_team2_formation_main_node> tab;
    testsupport::SentRequests sent;
};

} // namespace formationtest
