// The development server's battle-place request on a bare connection: an accepted one changes the
// formation and the places of the heroes; a formation a player may not choose, a place that is no
// battle place, a place named twice or a hero left without a place is answered with the team as it
// was, logged, and changes nothing.
#include "tests/server/ModeServerFixture.h"

#include "app/net/TeamMsgs.h"
#include "engine/base/Log.h"

namespace {

using namespace servertest;

constexpr const char* kHeroes[] = {"{B0000000-0000-4000-8000-000000000001}", "{B0000000-0000-4000-8000-000000000002}",
                                   "{B0000000-0000-4000-8000-000000000003}"};

// Team 1 in formation 1: three heroes at positions 1 to 3 on places 1 to 3, position 4 empty.
void threeHeroes(devserver::Role& r) {
    r.level = 30;
    for (const char* g : kHeroes) {
        devserver::ServerHero h;
        h.guid = g;
        h.templateId = 100002;
        r.holdings.heroes.push_back(h);
    }
    devserver::ServerTeam& t = r.equipment.teams[0];
    t.formation = 1;
    for (size_t p = 0; p < 3; ++p) {
        t.positions[p].hero = kHeroes[p];
        t.positions[p].warPlace = int64_t(p + 1);
    }
}

using Places = std::array<int64_t, 12>;
constexpr Places kNow = {1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1};

class TeamPlaces : public ModeServer {
protected:
    // Sends the request and gives the n-th battle-place answer of the connection.
    mw::TeamBposWire ask(Peer& p, int64_t formation, const Places& places, size_t n) {
        mw::TeamBposWire q;
        q.team = 1;
        q.formation = formation;
        q.places = places;
        p.send(app::MSG_C2MS_TEAM_SET_BPOS, q);
        return p.reply<mw::TeamBposWire>(app::MSG_MS2C_TEAM_UPDATE_BPOS, n);
    }
};

} // namespace

TEST_F(TeamPlaces, BadFormationsPlacesAndDoublesAreAnsweredWithTheTeamAsItWas) {
    const std::string user = account(threeHeroes);
    Peer& p = online(user);
    const size_t before = p.count(app::MSG_MS2C_TEAM_UPDATE_BPOS);
    const devserver::ServerTeam kept = role(user).equipment.teams[0];
    struct Case {
        const char* what;
        int64_t formation;
        Places places;
        const char* logged;
    };
    const std::vector<Case> refused = {
        {"formation 0", 0, kNow, "formation 0"},
        {"formation 7 (in the table, not offered)", 7, kNow, "formation 7"},
        {"place 0", 1, {1, 0, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "place 0"},
        {"place 13", 1, {1, 2, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "place 13"},
        {"place -2 at an empty position", 1, {1, 2, 3, -2, -1, -1, -1, -1, -1, -1, -1, -1}, "place -2"},
        {"field place 2 held twice", 1, {1, 2, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "place 2"},
        {"field place 1 also at an empty position", 1, {1, 2, 3, 1, -1, -1, -1, -1, -1, -1, -1, -1}, "place 1"},
        {"a hero without a place", 1, {1, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "nowhere"},
    };
    size_t n = before;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        const mw::TeamBposWire answer = ask(p, c.formation, c.places, ++n);
        EXPECT_EQ(answer.team, 1);
        EXPECT_EQ(answer.formation, 1);
        EXPECT_EQ(answer.places, kNow);
        EXPECT_EQ(role(user).equipment.teams[0], kept);
        EXPECT_EQ(log.count("refused"), 1u);
        EXPECT_EQ(log.count(c.logged), 1u);
    }

    // accepted: formation 3 with places 1 and 3 exchanged; an empty position's place is not kept
    engine::LogCapture log;
    const mw::TeamBposWire answer = ask(p, 3, {3, 2, 1, 4, -1, -1, -1, -1, -1, -1, -1, -1}, ++n);
    EXPECT_EQ(answer.formation, 3);
    EXPECT_EQ(answer.places, (Places{3, 2, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    const devserver::ServerTeam now = role(user).equipment.teams[0];
    EXPECT_EQ(now.formation, 3);
    EXPECT_EQ(now.positions[0].warPlace, 3);
    EXPECT_EQ(now.positions[2].warPlace, 1);
    EXPECT_EQ(log.count("refused"), 0u);
    // and a bench place is a battle place
    EXPECT_EQ(ask(p, 6, {3, 7, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, ++n).places[1], 7);
}
