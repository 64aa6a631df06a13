// Teams and battle positions, the better-equipment tags, and the team, team power and equipment
// wear and take-off messages as their handlers apply them.
#include "EquipFixture.h"

#include "app/models/player/model_player.h"
#include "app/tools/SortRule.h"
#include "engine/base/Log.h"
#include "support/HandWrittenMessage.h"

using namespace playertest;

namespace {

constexpr int64_t kSentinel = 424242;

// Appends one integer to a complete message, so that delivering it also shows that the handler
// reads only its own fields and accepts what comes after them.
template <typename T> engine::CSendMsg withSentinel(app::MsgId id, T fields) {
    engine::CSendMsg m = mw::encode(id, std::move(fields));
    m.WriteInt(kSentinel);
    return m;
}

class Teams : public EquipTest {
protected:
    // Counts by the full recorded name, module and event joined by an underscore. Several tests
    // need only how often an event fired, not its place among the others.
    size_t count(const std::string& name) const {
        return size_t(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.name == name; }));
    }
    // Team data is left out of the net ids on purpose to this list: the ids here are those of the
    // updates and the wear and take-off replies. Call it after the setup deliveries, so that their
    // events are not counted.
    void listenTeamEvents() {
        listen("model_team", "formationIDChange");
        listen("model_team_battleHeroPos", "posOnWarChange");
        listen("model_tipManager", "tipStateChange");
        for (app::MsgId id :
             {app::MSG_MS2C_TEAM_UPDATE_LEADER, app::MSG_MS2C_TEAM_UPDATE_MEMBER, app::MSG_MS2C_TEAM_UPDATE_BPOS,
              app::MSG_MS2C_UPDATE_TEAM_CP, app::MSG_MS2C_EQUIPS_SETPOSITION, app::MSG_MS2C_EQUIPS_UNLOADPOSITION})
            listen("net", std::to_string(id));
    }
    // Builds complete team data: all teams in formation 2, with every position empty and without
    // equipment. The given heroes then fill team 1 from its first position, so there can be at
    // most twelve of them.
    static mw::MS2C_TeamData teamData(std::vector<std::string> team1Heroes) {
        mw::MS2C_TeamData d;
        for (auto& t : d.teams) {
            t.formation = 2;
            for (auto& p : t.positions) {
                p.heroGuid = app::NULL_GUID;
                p.warPlace = -1;
                p.equips.fill(app::NULL_GUID);
            }
        }
        for (size_t i = 0; i < team1Heroes.size(); ++i) {
            d.teams[0].positions[i].heroGuid = team1Heroes[i];
            // The array counts from 0 and war places from 1, so the hero at index 0 gets place 1.
            d.teams[0].positions[i].warPlace = int64_t(i + 1);
        }
        return d;
    }
};

TEST_F(Teams, ANewPositionStandsNowhereAndWarPlacesSplitFieldAndBench) {
    app::model_team_battleHeroPos& p = pos(1, 1);
    EXPECT_FALSE(p.isZhuLiOnWar());
    EXPECT_FALSE(p.isTiBuOnWar());
    EXPECT_FALSE(p.getTiBuPos());
    EXPECT_FALSE(p.getStandPosOnWar(1));
    struct Case {
        int place;
        bool field, bench;
        std::optional<int> benchNo, cell;
    };
    // The border between field and bench lies after place 6. Place 7 is bench number 7 - 6 = 1 and
    // place 12 is number 6, while place 0 belongs to neither. A position has a bench number or a
    // field cell, never both.
    for (const Case& c : std::vector<Case>{{6, true, false, {}, 9},
                                           {3, true, false, {}, 6},
                                           {7, false, true, 1, {}},
                                           {12, false, true, 6, {}},
                                           {0, false, false, {}, {}}}) {
        SCOPED_TRACE(c.place);
        p.setPosOnWar(c.place);
        EXPECT_EQ(p.isZhuLiOnWar(), c.field);
        EXPECT_EQ(p.isTiBuOnWar(), c.bench);
        EXPECT_EQ(p.getTiBuPos(), c.benchNo);
        EXPECT_EQ(p.getStandPosOnWar(1), c.cell);
    }
    heard.clear();
    listen("model_team_battleHeroPos", "swapPosOnWar");
    pos(1, 2).setPosOnWar(2);
    pos(1, 3).setPosOnWar(8);
    // Exchanges the places 2 and 8 and fires a single event for the pair, not one for each
    // position.
    pos(1, 2).swapPosOnWar(pos(1, 3));
    EXPECT_EQ(pos(1, 2).getPosOnWar(), 8);
    EXPECT_EQ(pos(1, 3).getPosOnWar(), 2);
    EXPECT_EQ(count("model_team_battleHeroPos_swapPosOnWar"), 1u);
    // Takes the bench index from 0, whereas getTiBuPos counts from 1: index 0 gives number 1.
    pos(1, 4).setPosOnWarUseTibuStartIdx(0);
    EXPECT_EQ(pos(1, 4).getTiBuPos(), 1);
    // The same slot under two numberings: setEquip counts the types from 0, getEquipGUID from 1.
    pos(1, 4).setEquip(0, "{w}");
    EXPECT_EQ(pos(1, 4).getEquipGUID(1), "{w}");
    // Team numbers outside 1 to 5 are brought to the nearest end: 9 becomes 5 and 0 becomes 1.
    teams().setCurSelTeam(9);
    EXPECT_EQ(teams().getCurSelTeamIdx(), 5);
    teams().setCurSelTeam(0);
    EXPECT_EQ(teams().getCurSelTeamIdx(), 1);
}

TEST_F(Teams, OpenPositionsFollowThePlayerLevel) {
    app::model_team_battleHeroManager& m = teams().getTeam(1)->getBattleHeroManager();
    // With position 1 filled, the answer depends on position 2 alone. It is open at level 5, so
    // there is an empty position; at level 4 it is not.
    m.getPos(1)->setHeroGUID("{h1}");
    attr().setLevel(5);
    EXPECT_TRUE(m.hasEmptyPos());
    attr().setLevel(4);
    EXPECT_FALSE(m.hasEmptyPos());
    attr().setLevel(999);
    // Position 7 has no hero, but even at level 999 it does not count as empty.
    EXPECT_FALSE(m.isEmptyPos(7));
    // any team counts for the hero and the piece
    pos(4, 9).setHeroGUID("{h4}");
    pos(5, 2).setEquip(3, "{e5}");
    EXPECT_TRUE(teams().isInTeam("{h4}"));
    EXPECT_TRUE(teams().isTakeEquip("{e5}"));
    EXPECT_FALSE(teams().isInTeam("{nobody}"));
}

// A slot is tagged when a free piece is strictly stronger than the worn one, or when the slot is
// empty and a free piece of its type exists. The zb_gh tip is 1 as soon as one position is tagged.
TEST_F(Teams, BetterEquipmentTagsCompareTheWornPieceWithTheStrongestFreeOne) {
    attr().setLevel(5); // positions 1 and 2 open
    // free weapon of score 120: main 60 at level 0 plus deputies 60
    const auto free120 = piece("{free}", kWeapon60, 0, {60, 0, 0, 0, 0});
    struct Case {
        const char* what;
        std::vector<mw::EquipRecord> pieces;
        std::string worn; // by position 1
        int tag1, tag2, tag7;
        int zb_gh;
    };
    // The first two rows mark the boundary: 60 + 60 = 120 against 120 gives no tag, 60 + 59 = 119
    // against 120 does. Position 2 wears nothing, so it is tagged whenever a free weapon exists,
    // which also keeps the tip at 1 in the first row.
    const std::vector<Case> cases = {
        {"worn 120 against 120", {free120, piece("{w}", kWeapon60, 0, {60, 0, 0, 0, 0})}, "{w}", 0, 1, 0, 1},
        {"worn 119 against 120", {free120, piece("{w}", kWeapon60, 0, {59, 0, 0, 0, 0})}, "{w}", 1, 1, 0, 1},
        {"empty slot", {free120}, app::NULL_GUID, 1, 1, 0, 1},
        {"no free piece", {piece("{w}", kWeapon60)}, "{w}", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What is worn has to be set before the list arrives, since the tags are read as the
        // delivery leaves them. Each list also replaces the pieces of the previous case.
        pos(1, 1).setEquip(0, c.worn);
        pos(1, 2).setEquip(0, app::NULL_GUID);
        deliverList(c.pieces);
        EXPECT_EQ(pos(1, 1).getWaitUpdateEquipTag(0), c.tag1);
        EXPECT_EQ(pos(1, 2).getWaitUpdateEquipTag(0), c.tag2); // open, no hero: still tagged
        EXPECT_EQ(pos(1, 7).getWaitUpdateEquipTag(0), c.tag7); // closed
        EXPECT_EQ(pos(1, 1).getWaitUpdateEquipTag(1), 0);      // no free helmet
        EXPECT_EQ(tip("zb_gh"), c.zb_gh);
    }
}

TEST_F(Teams, TeamDataFromTheServersEncodingSetsEveryTeamAndTheOpenPositionTip) {
    attr().setLevel(5);
    listenTeamEvents();
    mw::MS2C_TeamData d = teamData({"{h1}"});
    // The last position and the last slot of a team other than the first, so a wrong stride in
    // reading the nested arrays would put it elsewhere.
    d.teams[2].positions[11].equips[3] = "{shoes}";
    deliver(withSentinel(app::MSG_MS2C_TEAM_DATA, d));
    EXPECT_EQ(count("model_team_formationIDChange"), 5u);
    // 5 teams with 12 positions each, including the empty ones.
    EXPECT_EQ(count("model_team_battleHeroPos_posOnWarChange"), 60u);
    // A result of 0 from rfind means that the name begins with net_, so none of the listened
    // updates may be announced by the full data.
    for (const Heard& h : heard)
        EXPECT_NE(h.name.rfind("net_", 0), 0u) << h.name;
    // Level 5 opens two positions and only one has a hero. The second delivery below fills both,
    // and the tip goes back to 0.
    EXPECT_EQ(tip("zx_open"), 1);
    EXPECT_EQ(pos(1, 1).getHeroGUID(), "{h1}");
    EXPECT_EQ(pos(1, 1).getPosOnWar(), 1);
    EXPECT_EQ(pos(3, 12).getEquip(3), "{shoes}");
    EXPECT_EQ(teams().getTeam(4)->getFormationID(), 2);
    deliver(withSentinel(app::MSG_MS2C_TEAM_DATA, teamData({"{h1}", "{h2}"})));
    EXPECT_EQ(tip("zx_open"), 0);
    // The data is a full replacement: the null GUID of the second message overwrites the shoes of
    // the first.
    EXPECT_EQ(pos(3, 12).getEquip(3), app::NULL_GUID);
}

TEST_F(Teams, EachTeamMessageReadsItsFieldsInTheTablesOrder) {
    attr().setLevel(5);
    deliver(mw::encode(app::MSG_MS2C_TEAM_DATA, teamData({"{h1}", "{h2}"})));
    // Worn equipment belongs to the position and not to the hero, so this piece has to outlast the
    // change of leader.
    pos(1, 1).setEquip(2, "{armour}");
    listenTeamEvents();
    // leader: team, GUID
    deliver(testsupport::written(app::MSG_MS2C_TEAM_UPDATE_LEADER, {1, "{new}"}));
    EXPECT_EQ(pos(1, 1).getHeroGUID(), "{new}");
    EXPECT_EQ(pos(1, 1).getPosOnWar(), 1);
    EXPECT_EQ(pos(1, 1).getEquip(2), "{armour}");
    EXPECT_EQ(count("net_" + std::to_string(app::MSG_MS2C_TEAM_UPDATE_LEADER)), 1u);
    // members of team 2: its leader stays, zx_open from team 1
    pos(2, 1).setHeroGUID("{lead2}");
    // The team number, then eleven GUIDs for positions 2 to 12. The leader is not part of this
    // message.
    std::vector<testsupport::Field> members = {2};
    // Position 5 gets the null GUID, which checks that the message can empty a position as well as
    // fill one.
    for (int j = 2; j <= 12; ++j)
        members.push_back(j == 5 ? std::string(app::NULL_GUID) : "{m" + std::to_string(j) + "}");
    deliver(testsupport::written(app::MSG_MS2C_TEAM_UPDATE_MEMBER, members));
    EXPECT_EQ(pos(2, 1).getHeroGUID(), "{lead2}");
    EXPECT_EQ(pos(2, 12).getHeroGUID(), "{m12}");
    EXPECT_EQ(pos(2, 5).getHeroGUID(), app::NULL_GUID);
    EXPECT_EQ(tip("zx_open"), 0);
    // positions: team, formation, twelve places; one formation event, twelve place events
    heard.clear();
    std::vector<testsupport::Field> places = {1, 3};
    // Gives positions 1 to 6 the places 1 to 6, and positions 7 to 12 the places 13 to 18, so
    // position 12 ends at 6 + 12 = 18.
    for (int j = 1; j <= 12; ++j)
        places.push_back(j <= 6 ? j : 6 + j);
    // A marker the tip's own calculation would not produce, so finding 7 afterwards proves that it
    // was not recomputed.
    tips().writeTipState("zx_open", 7);
    deliver(testsupport::written(app::MSG_MS2C_TEAM_UPDATE_BPOS, places));
    EXPECT_EQ(teams().getTeam(1)->getFormationID(), 3);
    EXPECT_EQ(pos(1, 12).getPosOnWar(), 18);
    EXPECT_EQ(count("model_team_formationIDChange"), 1u);
    EXPECT_EQ(count("model_team_battleHeroPos_posOnWarChange"), 12u);
    EXPECT_EQ(heard.back().name, "net_" + std::to_string(app::MSG_MS2C_TEAM_UPDATE_BPOS));
    EXPECT_EQ(tip("zx_open"), 7); // left alone
}

TEST_F(Teams, ThePowerUpdateSetsPowersAndTheNamedPositionsAttributes) {
    pos(1, 1).setHeroGUID("{lead}");
    listenTeamEvents();
    listen("model_team", "powerValueChange");
    // Written by hand to fix the layout: for each team its power and a member count, then for each
    // member the position from 0, twenty floats and the member's power.
    engine::CSendMsg m(app::MSG_MS2C_UPDATE_TEAM_CP);
    m.WriteInt(1234); // team 1
    m.WriteInt(1);
    m.WriteInt(0); // position 1
    // The k-th float is k + 0.5, so each value names its place: 1.5 and 10.5 are the ends of the
    // first ten, 11.5 and 20.5 the ends of the ten deltas. Halves are exact in binary, so nothing
    // is lost to rounding.
    for (int k = 1; k <= 20; ++k)
        m.WriteFloat(k + 0.5);
    m.WriteInt(777);
    for (int t = 2; t <= 5; ++t) {
        m.WriteInt(t * 10);
        m.WriteInt(0);
    }
    deliver(m);
    const app::TeamHeroAttr& a = pos(1, 1).getHeroAttr();
    // The message carries no GUID; it is taken from the hero standing at the position.
    EXPECT_EQ(a.guid, "{lead}");
    EXPECT_DOUBLE_EQ(a.hp, 1.5);
    EXPECT_DOUBLE_EQ(a.skillLv, 10.5);
    EXPECT_DOUBLE_EQ(a.delta_hp, 11.5);
    EXPECT_DOUBLE_EQ(a.delta_skill_lv, 20.5);
    EXPECT_EQ(a.power, 777);
    EXPECT_EQ(teams().getTeam(1)->getPowerValue(), 1234);
    EXPECT_EQ(teams().getTeam(5)->getPowerValue(), 50);
    EXPECT_EQ(count("model_team_powerValueChange"), 5u);
    EXPECT_EQ(heard.back().name, "net_" + std::to_string(app::MSG_MS2C_UPDATE_TEAM_CP));
    // A position the message does not name keeps an unset power, not 0.
    EXPECT_FALSE(pos(1, 2).getHeroAttr().power);
}

TEST_F(Teams, TruncatedOrOutOfRangeTeamMessagesChangeNothing) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    deliver(mw::encode(app::MSG_MS2C_TEAM_DATA, teamData({"{h1}"})));
    // Every team's formation and power and every position's hero, war place, worn pieces and power:
    // a message cut anywhere, or refused, must leave all of it as it was.
    const auto before = [&] {
        std::vector<std::string> state;
        for (int t = 1; t <= app::MaxPlayerTeamNum; ++t) {
            state.push_back(std::to_string(teams().getTeam(t)->getFormationID()) + "/" +
                            std::to_string(teams().getTeam(t)->getPowerValue()));
            for (int p = 1; p <= app::MaxTeamMemberNum; ++p) {
                const app::model_team_battleHeroPos& at = pos(t, p);
                // An unset power becomes -1, so that storing a 0 by mistake would change the
                // snapshot.
                std::string line = at.getHeroGUID() + " " + std::to_string(at.getPosOnWar()) + " " +
                                   std::to_string(at.getHeroAttr().power.value_or(-1));
                for (int e = 0; e < app::EquipTypeNum; ++e)
                    line += " " + at.getEquip(e);
                state.push_back(line);
            }
        }
        return state;
    };
    const auto kept = before();
    struct Case {
        app::MsgId id;
        std::vector<FieldRecorder::F> fields;
        bool cutOnly; // the whole message is valid: only its cuts are refused
    };
    mw::MS2C_TeamPower power;
    power.teams[0].power = 99;
    power.teams[0].members.resize(1);
    // The bad position sits in the last team, after everything else has been read correctly. A
    // handler that applied teams while reading would already have stored the 99 of team 1. 12 is
    // the first number past the valid 0 to 11.
    mw::MS2C_TeamPower badPos = power;
    badPos.teams[4].members.resize(1);
    badPos.teams[4].members[0].pos = 12;
    mw::TeamMembersWire members;
    members.team = 1;
    members.members.fill("{x}");
    mw::TeamBposWire bpos;
    bpos.team = 1;
    bpos.formation = 4;
    // The valid messages are tried only in their cuts. The invalid ones are also sent whole: a
    // position of 12, and the teams 0 and 6 on either side of 1 to 5.
    const std::vector<Case> cases = {
        {app::MSG_MS2C_TEAM_DATA, fieldsOf(teamData({"{other}"})), true},
        {app::MSG_MS2C_UPDATE_TEAM_CP, fieldsOf(power), true},
        {app::MSG_MS2C_TEAM_UPDATE_MEMBER, fieldsOf(members), true},
        {app::MSG_MS2C_TEAM_UPDATE_BPOS, fieldsOf(bpos), true},
        {app::MSG_MS2C_TEAM_UPDATE_LEADER, fieldsOf(mw::TeamLeaderWire{1, "{x}"}), true},
        {app::MSG_MS2C_UPDATE_TEAM_CP, fieldsOf(badPos), false},
        {app::MSG_MS2C_TEAM_UPDATE_LEADER, fieldsOf(mw::TeamLeaderWire{0, "{x}"}), false},
        {app::MSG_MS2C_TEAM_UPDATE_LEADER, fieldsOf(mw::TeamLeaderWire{6, "{x}"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::msgName(c.id));
        // For a leader message of two fields, a valid one is sent with 0 and 1 fields, an invalid
        // one with 0, 1 and 2.
        for (size_t n = 0; n < c.fields.size() + (c.cutOnly ? 0 : 1); ++n) {
            deliver(firstFields(c.id, c.fields, n));
            ASSERT_EQ(before(), kept) << n << " fields";
        }
    }
    // The whole messages for team 0 and team 6 account for two of these lines.
    EXPECT_GE(log.count("does not exist; message ignored"), 2u);
    EXPECT_GE(log.count("outside 0 to 11"), 1u);
}

TEST_F(Teams, WearAndTakeOffRepliesShiftThePositionAndRecomputeTheTagsAlsoOnFailure) {
    attr().setLevel(5);
    deliverList({piece("{w}", kWeapon60), piece("{a}", kHp100)});
    // The starting point: both free pieces are better than empty slots.
    ASSERT_EQ(tip("zb_gh"), 1);
    listenTeamEvents();
    // wear: result, team, position from 0, type, GUID
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_SETPOSITION, {app::eEquip_Succed, 1, 0, 0, "{w}"}));
    EXPECT_EQ(pos(1, 1).getEquip(0), "{w}");
    const Heard& wore = heard.back();
    EXPECT_EQ(wore.name, "net_" + std::to_string(app::MSG_MS2C_EQUIPS_SETPOSITION));
    // Position 0 on the wire is member position 1 in the event as well as in the model.
    EXPECT_EQ(wore.payload.get("memberPos").asNumber(), 1);
    EXPECT_EQ(wore.payload.get("equipGUID").asText(), "{w}");
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_SETPOSITION, {app::eEquip_Succed, 1, 1, 1, "{a}"}));
    EXPECT_EQ(pos(1, 2).getEquip(1), "{a}");
    // Both pieces are worn now, so no free one is left to suggest.
    EXPECT_EQ(tip("zb_gh"), 0);
    // a failure toasts, changes nothing, still recomputes and fires with the result alone
    testsupport::clearShownPrompts();
    // A marker that only a recomputation can remove.
    tips().writeTipState("zb_gh", 5);
    // A failure consists of the result alone, so the handler must not require the remaining
    // fields.
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_SETPOSITION, {app::eEquip_Wearing}));
    EXPECT_EQ(testsupport::shownPrompts().size(), 1u);
    EXPECT_EQ(tip("zb_gh"), 0);
    EXPECT_TRUE(heard.back().payload.get("memberPos").isNone());
    // take-off of type 1 leaves the other slots
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_UNLOADPOSITION, {app::eEquip_Succed, 1, 1, 1}));
    EXPECT_EQ(pos(1, 2).getEquip(1), app::NULL_GUID);
    EXPECT_EQ(pos(1, 1).getEquip(0), "{w}");
    // The piece is free again and its slot is empty, so the tip returns.
    EXPECT_EQ(tip("zb_gh"), 1);
    // out of range after the shift: refused whole
    const size_t events = heard.size();
    // One value just outside the range in each: position 12 becomes 13, team 6, position -1
    // becomes 0, and equipment type 4 after 0 to 3.
    for (std::vector<testsupport::Field> f :
         std::vector<std::vector<testsupport::Field>>{{app::eEquip_Succed, 1, 12, 0, "{w}"},
                                                      {app::eEquip_Succed, 6, 0, 0, "{w}"},
                                                      {app::eEquip_Succed, 1, -1, 0, "{w}"},
                                                      {app::eEquip_Succed, 1, 0, 4, "{w}"}}) {
        deliver(testsupport::written(app::MSG_MS2C_EQUIPS_SETPOSITION, f));
    }
    // A success without its type field is refused as well.
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_UNLOADPOSITION, {app::eEquip_Succed, 1, 0}));
    // Not even the net event fires, unlike for a proper failure reply.
    EXPECT_EQ(heard.size(), events);
    EXPECT_EQ(pos(1, 1).getEquip(0), "{w}");
}

TEST_F(Teams, ResultRepliesToastAndFireTheirEvents) {
    listen("netMsg", std::to_string(app::MSG_MS2C_EQUIPS_STRENGTHEN));
    listen("netMsg", std::to_string(app::MSG_MS2C_EQUIPS_SMELT));
    listen("netMsg", std::to_string(app::MSG_MS2C_EQUIPS_PIECT_UNITE_RE));
    listen("ronglian_ctrl", "update");
    listen("backpack_ctrl", "updatePanel");
    listen("model_equipManager", "equiphecheng");
    testsupport::clearShownPrompts();
    // The result says only that the request was processed; the second field decides between the
    // text for success and the one for failure.
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_STRENGTHEN, {app::eEquip_Succed, 1}));
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_STRENGTHEN, {app::eEquip_Succed, 0}));
    // Smelting shows no prompt, which is why six replies leave five texts. The 30 at the end comes
    // back in the update event.
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_SMELT, {app::eEquip_Succed, 1, 9, 0, 0, 30}));
    // A full bag shows its prompt but fires no event; only the successful merge below does.
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_PIECT_UNITE_RE, {app::eEquip_Full}));
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_PIECT_UNITE_RE, {app::eEquip_Succed, kTile5, 5}));
    deliver(testsupport::written(app::MSG_MS2C_EQUIPS_UPGRADE, {app::eEquip_Succed}));
    std::vector<std::string> texts;
    for (const auto& p : testsupport::shownPrompts())
        texts.push_back(p.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"强化成功", "强化失败", "装备满了", "合成成功", "升阶成功"}));
    const std::string s = std::to_string(app::MSG_MS2C_EQUIPS_STRENGTHEN);
    // the equipment manager's reaction, registered first, is heard inside the net event
    EXPECT_EQ(heardNames(),
              (std::vector<std::string>{
                  "backpack_ctrl_updatePanel", "netMsg_" + s, "backpack_ctrl_updatePanel", "netMsg_" + s,
                  "ronglian_ctrl_update", "netMsg_" + std::to_string(app::MSG_MS2C_EQUIPS_SMELT),
                  "model_equipManager_equiphecheng", "netMsg_" + std::to_string(app::MSG_MS2C_EQUIPS_PIECT_UNITE_RE),
                  "backpack_ctrl_updatePanel"}));
    // Entry 4 is the smelting update, and its list is keyed from 1.
    EXPECT_EQ(heard[4].payload.get("data").get(1.0).get("num").asNumber(), 30);
}

// Only the members that the sort needs, which works because AllTeamPro accepts any element type
// that has them.
struct SortHero {
    std::string guid;
    const app::HeroRow* fixProperty;
    std::optional<int> curLv;
};

TEST_F(Teams, AllTeamProMovesTheHeroesOfAnyTeamToTheFrontInOrder) {
    // All heroes share one row, so only their level and their place in a team can affect the
    // order.
    const app::HeroRow* row = app::MAIN_PLAYER().getHeroManager().getAtlasQuan().front();
    std::vector<SortHero> heroes;
    for (int lv : {9, 8, 7, 6})
        heroes.push_back({"{" + std::to_string(lv) + "}", row, lv});
    pos(1, 5).setHeroGUID("{7}");
    pos(3, 2).setHeroGUID("{8}");
    app::MySort::AllTeamPro(heroes, teams());
    std::vector<std::string> order;
    for (const SortHero& h : heroes)
        order.push_back(h.guid);
    // The two team heroes come first with 8 before 7, although 7 stands in team 1 and 8 in team 3:
    // the team's number does not count. The others follow as 9 and 6.
    EXPECT_EQ(order, (std::vector<std::string>{"{8}", "{7}", "{9}", "{6}"}));
}

} // namespace
