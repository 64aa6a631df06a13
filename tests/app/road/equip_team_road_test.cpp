// A known account on the development server over real sockets, on the manual clock: its login
// brings the team data, the equipment list and the power update; it wears its four pieces,
// strengthens until both outcomes came, takes one off, merges, smelts its two free pieces and
// finds the same teams and equipment when it asks again. Beside it, the server's own rules: the
// state file form, team 1 as the battle side and the power record.
#include "support/LoginFixture.h"
#include "tests/server/ServerTablesFixture.h"

#include <random>

#include "app/models/Data_Battle.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/EquipMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/TeamMsgs.h"
#include "app/public/init.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "server/BattleSim.h"
#include "server/EquipRoutes.h"
#include "server/TeamBattle.h"

#include <nlohmann/json.hpp>

namespace {

namespace mw = app::msgwire;
using namespace std::chrono_literals;

constexpr const char* kLeader = "{11111111-0000-4000-8000-000000000001}";

devserver::Role knownRole() {
    devserver::Role r;
    r.created = true;
    r.name = "刘备";
    r.level = 3;
    r.equCaps = 50;
    r.numId = 12345678;
    r.guid = "{0A1B2C3D-0000-4000-8000-000000000099}";
    r.gold = 10'000'000;
    r.items[90002] = 100'000; // the strengthen stones of many attempts
    devserver::ServerHero h;
    h.guid = kLeader;
    h.templateId = 100002;
    r.holdings.heroes.push_back(h);
    std::mt19937_64 random(7);
    devserver::seedStartingEquipment(r, random);
    return r;
}

class EquipTeamRoad : public logintest::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        app::resetSharedTables();
        app::loadSharedTables();
        devserver::routeBattles(server, servertest::shippedMonsters(), 7);
    }
    void TearDown() override {
        server.stop();
        app::resetSharedTables();
        LoginTest::TearDown();
    }
    int tip(const char* id) { return app::GAME_MODEL().getTipManager().getTipState(id).value_or(-1); }
    app::model_team_battleHeroPos& leaderPos() {
        return app::MAIN_PLAYER().getTeamManager().getTeam(1)->getBattleHeroManager().getLeaderPos();
    }
    app::model_equipManager& equips() { return app::MAIN_PLAYER().getEquipManager(); }
    std::string user() {
        int result = 0;
        return loginGame->accounts().checkPassword("liubei", "pw-Secret-1", result).value_or("");
    }
};

} // namespace

TEST_F(EquipTeamRoad, AKnownAccountWearsStrengthensTakesOffMergesAndSmelts) {
    useOwnAccount();
    ASSERT_TRUE(loginGame->accounts().setRole(user(), knownRole()));
    const std::string powerEvent = std::to_string(app::MSG_MS2C_UPDATE_TEAM_CP);
    listen("net", powerEvent);
    recordScenes();
    ASSERT_TRUE(connectAndLoad());
    ASSERT_TRUE(runUntil([] { return app::GlobalDataUpdate().isTicking(); }));

    // the login: team 1 with the leader, four free pieces, the power update, zb_gh raised
    EXPECT_EQ(leaderPos().getHeroGUID(), kLeader);
    EXPECT_EQ(leaderPos().getPosOnWar(), 1);
    ASSERT_EQ(equips().getCount(), 4u);
    ASSERT_TRUE(runUntil([&] { return heardCount("net_" + powerEvent) >= 1; }));
    const int64_t powerBefore = app::MAIN_PLAYER().getTeamManager().getTeam(1)->getPowerValue();
    EXPECT_GT(powerBefore, 0);
    EXPECT_EQ(tip("zb_gh"), 1);

    // refusals answer the unchanged state or their code, and change nothing
    const std::string memberEvent = std::to_string(app::MSG_MS2C_TEAM_UPDATE_MEMBER);
    listen("net", memberEvent);
    mw::TeamMembersWire members;
    members.team = 1;
    members.members.fill(app::NULL_GUID);
    members.members[0] = "{a hero the account lacks}";
    mw::sendRequest(app::MSG_C2MS_TEAM_SET_MEMBER, members);
    ASSERT_TRUE(runUntil([&] { return heardCount("net_" + memberEvent) == 1; }));
    EXPECT_EQ(app::MAIN_PLAYER().getTeamManager().getTeam(1)->getBattleHeroManager().getPos(2)->getHeroGUID(),
              app::NULL_GUID);
    testsupport::recordPrompts();
    const std::string woreEvent = std::to_string(app::MSG_MS2C_EQUIPS_SETPOSITION);
    listen("net", woreEvent);
    mw::sendRequest(app::MSG_C2MS_EQUIPS_SETPOSITION, mw::C2MS_EquipSetPosition{1, 0, "{no such piece}"});
    ASSERT_TRUE(runUntil([&] { return heardCount("net_" + woreEvent) == 1; }));
    EXPECT_EQ(testsupport::shownPrompts().size(), 1u) << "the failure toast";
    testsupport::clearShownPrompts();
    EXPECT_EQ(loginGame->accounts().find(user())->role.equipment, knownRole().equipment);

    // wear the four pieces at the leader's position
    std::vector<std::string> guids;
    for (const app::equipment* e : equips().getQuan())
        guids.push_back(e->getGUID());
    for (size_t k = 0; k < guids.size(); ++k) {
        EXPECT_EQ(tip("zb_gh"), 1) << "before piece " << k + 1;
        mw::sendRequest(app::MSG_C2MS_EQUIPS_SETPOSITION, mw::C2MS_EquipSetPosition{1, 0, guids[k]});
        const std::string g = guids[k];
        ASSERT_TRUE(runUntil([&] { return leaderPos().hasEquip(g); }));
    }
    EXPECT_EQ(tip("zb_gh"), 0);
    ASSERT_TRUE(runUntil([&] { return heardCount("net_" + powerEvent) >= 5; }));
    EXPECT_GT(app::MAIN_PLAYER().getTeamManager().getTeam(1)->getPowerValue(), powerBefore);
    EXPECT_TRUE(leaderPos().getHeroAttr().power.has_value());

    // strengthen until both outcomes have come
    const std::string strengthened = std::to_string(app::MSG_MS2C_EQUIPS_STRENGTHEN);
    listen("netMsg", strengthened);
    testsupport::recordPrompts();
    std::set<std::string> outcomes;
    for (int attempt = 0; attempt < 36 && outcomes.size() < 2; ++attempt) {
        const size_t before = heardCount("netMsg_" + strengthened);
        mw::sendRequest(app::MSG_C2MS_EQUIPS_STRENGTHEN, mw::C2MS_EquipGuid{guids[size_t(attempt / 9)]});
        ASSERT_TRUE(runUntil(
            [&] { return heardCount("netMsg_" + strengthened) > before || !testsupport::shownPrompts().empty(); }));
        for (const auto& p : testsupport::shownPrompts())
            outcomes.insert(p.text);
        testsupport::clearShownPrompts();
    }
    EXPECT_EQ(outcomes, (std::set<std::string>{"强化成功", "强化失败"}));
    int levels = 0;
    for (const app::equipment* e : equips().getQuan())
        levels += e->getMainLevel();
    EXPECT_GT(levels, 0) << "the pieces' updates came with the successes";

    // take the shoes off: a free piece again
    mw::sendRequest(app::MSG_C2MS_EQUIPS_UNLOADPOSITION, mw::C2MS_EquipUnload{1, 0, 3});
    ASSERT_TRUE(runUntil([&] { return leaderPos().getEquip(3) == app::NULL_GUID; }));
    EXPECT_EQ(tip("zb_gh"), 1);

    // merge the fragments into a fifth piece
    ASSERT_EQ(equips().fragments().size(), 1u);
    const int tile = equips().fragments()[0].id;
    mw::sendRequest(app::MSG_C2MS_EQUIPS_UNITE, mw::C2MS_EquipUnite{tile});
    ASSERT_TRUE(runUntil([&] { return equips().getCount() == 5u && equips().fragments().empty(); }));

    // smelt the two free pieces
    std::vector<std::string> free;
    for (const app::equipment* e : equips().getWithoutHongH()) // the smelting picker
        free.push_back(e->getGUID());
    ASSERT_EQ(free.size(), 2u);
    const int64_t smeltBefore = app::MAIN_PLAYER().getBaseAttr().getRongLianZhi();
    listen("ronglian_ctrl", "update");
    mw::sendRequest(app::MSG_C2MS_EQUIPS_SMELT, mw::C2MS_EquipSmelt{free});
    ASSERT_TRUE(runUntil([&] { return heardCount("ronglian_ctrl_update") == 1 && equips().getCount() == 3u; }));
    EXPECT_GT(app::MAIN_PLAYER().getBaseAttr().getRongLianZhi(), smeltBefore);

    // asked again, the server holds the same teams and pieces
    std::vector<std::string> held;
    for (const app::equipment* e : equips().getQuan())
        held.push_back(e->getGUID() + "@" + std::to_string(e->getMainLevel()));
    std::array<std::string, 4> slots;
    for (int t = 0; t < 4; ++t)
        slots[size_t(t)] = leaderPos().getEquip(t);
    const size_t powers = heardCount("net_" + powerEvent);
    app::gameTcp().SendMessage(app::MSG_C2MS_GET_TEAM_DATA);
    app::gameTcp().SendMessage(app::MSG_C2MS_EQUIPS_GETLIST);
    ASSERT_TRUE(runUntil([&] { return heardCount("net_" + powerEvent) > powers; }));
    ASSERT_TRUE(runUntil([&] { return equips().getCount() == 3u; }));
    std::vector<std::string> again;
    for (const app::equipment* e : equips().getQuan())
        again.push_back(e->getGUID() + "@" + std::to_string(e->getMainLevel()));
    EXPECT_EQ(again, held);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(leaderPos().getEquip(t), slots[size_t(t)]);
    EXPECT_EQ(leaderPos().getHeroGUID(), kLeader);

    // the next boss record fights with team 1: its leader's template on the player's side
    std::vector<app::BattleRecordPtr> switched;
    listeners.push_back(app::createGlobalEventListener("battlefieldcut", "create", [&](engine::EventCustom& e) {
        switched.push_back(e.get<app::BattlefieldCutEvent>()->battledata);
    }));
    app::Data_Battle_Msg().updateExecuteData();
    app::gameTcp().SendMessage(app::MSG_C2MS_WAR_BOSS_BEGIN, {1, 1});
    ASSERT_TRUE(runUntil(
        [&] {
            return std::any_of(switched.begin(), switched.end(), [](const app::BattleRecordPtr& b) {
                return b && b->fightType == app::model_battle::CONST_BATTLE_TYPE_BOSS;
            });
        },
        std::chrono::milliseconds(30000))); // a sanitizer build on a loaded machine loads slowly
    for (const app::BattleRecordPtr& b : switched)
        if (b && b->fightType == app::model_battle::CONST_BATTLE_TYPE_BOSS) {
            ASSERT_FALSE(b->attackcamp.empty());
            const auto& ours = b->attackcamp.front().FirstList;
            ASSERT_EQ(ours.size(), 1u);
            EXPECT_EQ(ours.front().actorID, 100002);
        }

    // the state file form keeps it all
    const devserver::Role kept = loginGame->accounts().find(user())->role;
    EXPECT_EQ(devserver::equipHoldingsFrom(devserver::equipHoldingsJson(kept.equipment)), kept.equipment);
    // and the battles fight with team 1: its leader's template at formation 1's first cell
    const std::optional<devserver::SimTeam> side = devserver::teamOneSide(kept);
    ASSERT_TRUE(side);
    ASSERT_EQ(side->starters.size(), 1u);
    EXPECT_EQ(side->starters[0].actorID, 100002);
    EXPECT_EQ(side->starters[0].pos, 2);
}

TEST(EquipTeamServer, AnEmptyTeamOneFightsWithTheDefaultAndAWornPieceAddsItsScore) {
    devserver::Role r = knownRole();
    r.equipment.teams[0].positions[0].hero = devserver::kNullGuid;
    EXPECT_FALSE(devserver::teamOneSide(r)) << "an empty team 1 leaves the default side";
    // the power record: a worn piece raises the hero's power by its score and shows as bonuses
    devserver::Role worn = knownRole();
    const app::msgwire::MS2C_TeamPower bare =
        devserver::teamPowerOf(worn, devserver::shippedHeroTables(), devserver::shippedEquipTables());
    const devserver::ServerEquip& weapon = worn.equipment.pieces[0];
    worn.equipment.teams[0].positions[0].equips[0] = weapon.guid;
    const app::msgwire::MS2C_TeamPower dressed =
        devserver::teamPowerOf(worn, devserver::shippedHeroTables(), devserver::shippedEquipTables());
    ASSERT_EQ(dressed.teams[0].members.size(), 1u);
    const devserver::EquipTemplate& tpl = *devserver::shippedEquipTables().equip(weapon.id);
    EXPECT_EQ(dressed.teams[0].members[0].power - bare.teams[0].members[0].power, devserver::equipScore(tpl, weapon));
    EXPECT_EQ(dressed.teams[0].power, dressed.teams[0].members[0].power);
    EXPECT_DOUBLE_EQ(dressed.teams[0].members[0].attrs[1], bare.teams[0].members[0].attrs[1]);
    EXPECT_GT(dressed.teams[0].members[0].deltas[1], 0);
    for (int t = 1; t < 5; ++t)
        EXPECT_EQ(dressed.teams[size_t(t)].power, 0);
}
