// The team screen system's requests as the server receives them, over small team fixtures set on
// the client's models while the server only records: each case the exact values in order, or
// nothing at all.
#include "Team2Fixture.h"

#include "app/net/EquipMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "support/PromptRecorders.h"

using namespace team2test;

namespace {

using Request = std::vector<std::string>; // the message's name, then each field as text

const char* N = app::NULL_GUID;

// Keeps the reading position and the marker count between calls, so a case compares just the
// requests its own act produced. The static builders spell the expected requests in the text form
// that sentSinceLast returns.
class Team2Requests : public Team2Road {
protected:
    // The five team and equipment requests that reached the server since the last call, in order.
    std::vector<Request> sentSinceLast() {
        // The number grows with every call, so a marker from an earlier call can't end this wait
        // too soon.
        const std::string marker = "marker-" + std::to_string(++markers_);
        // The marker is an ordinary request sent after those under test. Once the server has
        // recorded it, whatever was sent before it has arrived too, so an empty result means
        // nothing was sent rather than nothing has come yet.
        app::msgwire::sendRequest(app::MSG_C2MS_EQUIPS_STRENGTHEN, app::msgwire::C2MS_EquipGuid{marker});
        std::vector<Request> out;
        EXPECT_TRUE(runUntil([&] {
            // The condition runs again until the marker shows up, and each run reads from from_
            // anew; without the clearing, a request seen in two runs would be listed twice.
            out.clear();
            bool seen = false;
            const auto transcript = server.transcript();
            for (size_t k = from_; k < transcript.size(); ++k) {
                const devserver::TranscriptEntry& e = transcript[k];
                if (e.direction != devserver::TranscriptEntry::Direction::In)
                    continue;
                if (e.name == "MSG_C2MS_EQUIPS_STRENGTHEN" && !e.fields.empty() && e.fields[0].text == marker) {
                    // The next call starts behind this marker. If the wait fails, from_ stays put
                    // and the same entries are read again by the next call.
                    from_ = k + 1;
                    seen = true;
                    break;
                }
                // rfind with start 0 is a prefix test. Other traffic is left out of the
                // comparison, and so is the marker itself.
                if (e.name.rfind("MSG_C2MS_TEAM_SET_", 0) != 0 && e.name != "MSG_C2MS_EQUIPS_SETPOSITION" &&
                    e.name != "MSG_C2MS_EQUIPS_UNLOADPOSITION")
                    continue;
                Request r{e.name};
                // Integers become decimal text, so fields of both kinds fit one vector and a
                // mismatch prints readably.
                for (const devserver::Field& f : e.fields)
                    r.push_back(f.tag == engine::wire::Tag::String ? f.text : std::to_string(f.integer));
                out.push_back(r);
            }
            return seen;
        }));
        return out;
    }
    void clearTeam() {
        // Positions count from 1, while the equipment slots below count from 0.
        for (int i = 1; i <= app::MaxTeamMemberNum; ++i) {
            app::model_team_battleHeroPos* p = team().getPos(i);
            p->setHeroGUID(app::NULL_GUID);
            // -1 stands for no battle place; bpos fills its unused entries with the same value.
            p->setPosOnWar(-1);
            for (int t = 0; t < app::EquipTypeNum; ++t)
                p->setEquip(t, app::NULL_GUID);
        }
    }
    // Positions 1 to 5 hold the five heroes, on battle places 1 to 5.
    void fiveHeroes() {
        // Clearing first removes worn pieces and places left by the case before, including those
        // on positions 6 and up.
        clearTeam();
        for (int i = 1; i <= 5; ++i) {
            // heroGuid counts from 0, so position 1 gets heroGuid(0).
            team().getPos(i)->setHeroGUID(heroGuid(size_t(i - 1)));
            team().getPos(i)->setPosOnWar(i);
        }
    }
    static Request members(std::vector<std::string> twoToTwelve) {
        Request r{"MSG_C2MS_TEAM_SET_MEMBER", "1"};
        // Eleven entries for positions 2 to 12, the missing ones filled with the null GUID.
        // Position 1 is not part of this message; the leader has a request of his own.
        twoToTwelve.resize(11, app::NULL_GUID);
        r.insert(r.end(), twoToTwelve.begin(), twoToTwelve.end());
        return r;
    }
    static Request bpos(int formation, std::vector<int> places) {
        Request r{"MSG_C2MS_TEAM_SET_BPOS", "1", std::to_string(formation)};
        // One entry for each of the twelve positions: the index is the position - 1, the value its
        // battle place.
        places.resize(12, -1);
        for (int p : places)
            r.push_back(std::to_string(p));
        return r;
    }
    std::string weapon(int lv) const {
        for (const app::equipment* e : app::MAIN_PLAYER().getEquipManager().getWuqi())
            if (e->getLv() == lv)
                return e->getGUID();
        // An empty string means that no weapon of this level is in the bag.
        return "";
    }
    std::string ofType(int type) const {
        for (const app::equipment* e : app::MAIN_PLAYER().getEquipManager().getQuan())
            if (e->getType() == type && e->getLv() == 1)
                return e->getGUID();
        return "";
    }
    // pos0 is the position - 1, so position 1 travels as 0.
    static Request wear(int pos0, const std::string& guid) {
        return {"MSG_C2MS_EQUIPS_SETPOSITION", "1", std::to_string(pos0), guid};
    }
    static Request unload(int pos0, int type) {
        return {"MSG_C2MS_EQUIPS_UNLOADPOSITION", "1", std::to_string(pos0), std::to_string(type)};
    }

    size_t from_ = 0;
    int markers_ = 0;
};

} // namespace

TEST_F(Team2Requests, TeamChangesCarryTheirExactValuesOrNothing) {
    ASSERT_TRUE(enterGameWorld());
    server.setSilent(true);
    // Drops what was sent while entering the world, so the first case starts from an empty list.
    sentSinceLast();
    // Named by position: h2 is the hero fiveHeroes puts on position 2, which is heroGuid(1).
    const std::string h2 = heroGuid(1), h3 = heroGuid(2), h4 = heroGuid(3), h5 = heroGuid(4);
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void(app::teamSystem2&)> act;
        std::vector<Request> sent;
        // Null means that the case must show no prompt at all.
        const char* prompt = nullptr;
    };
    // A moved hero leaves his old position empty, with no exchange: h5 sent to position 3 gives
    // h2, h5, h4, N for positions 2 to 5, and h3 drops out. A new leader takes two requests, first
    // the members without him, then the leader.
    const Case cases[] = {
        {"the hero of position 5 for position 3",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_changeMember(3, h5); },
         {members({h2, h5, h4, N})}},
        {"position 1 a hero standing on position 4",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_changeMember(1, h4); },
         {members({h2, h3, N, h5}), {"MSG_C2MS_TEAM_SET_LEADER", "1", h4}}},
        {"position 1 a hero on no position",
         [&] {
             // With position 5 emptied, h5 is in the bag but on no position, so the member list
             // goes out with nothing removed from it.
             fiveHeroes();
             team().getPos(5)->setHeroGUID(app::NULL_GUID);
         },
         [&](app::teamSystem2& s) { s.sendNetMsg_changeMember(1, h5); },
         {members({h2, h3, h4, N}), {"MSG_C2MS_TEAM_SET_LEADER", "1", h5}}},
        {"the hero off position 4",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_changeMember(4, N); },
         {members({h2, h3, N, h5})}},
        {"the hero off position 1",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_changeMember(1, N); },
         {},
         "不能卸下队长"},
        {"a hero off an empty position",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_changeMember(7, N); },
         {}},
        {"battle places 2 and 8 exchanged",
         [&] {
             // Positions and places differ on purpose. Position 3 holds place 2 and position 9
             // place 8, so after the exchange entry 3 reads 8 and entry 9 reads 2. No heroes are
             // set; the places alone decide.
             clearTeam();
             team().getPos(3)->setPosOnWar(2);
             team().getPos(9)->setPosOnWar(8);
             team().getPos(1)->setPosOnWar(1);
             // fiveHeroes leaves the formation alone, and the next case expects 4 again, so the
             // order of these cases matters.
             app::MAIN_PLAYER().getTeamManager().getCurSelTeam().setFormationID(4);
         },
         [&](app::teamSystem2& s) { EXPECT_TRUE(s.sendNetMsg_swapWarPos(2, 8)); },
         {bpos(4, {1, -1, 8, -1, -1, -1, -1, -1, 2})}},
        {"a battle place with itself",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { EXPECT_TRUE(s.sendNetMsg_swapWarPos(3, 3)); },
         {bpos(4, {1, 2, 3, 4, 5})}},
        {"a battle place nobody holds",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { EXPECT_FALSE(s.sendNetMsg_swapWarPos(2, 9)); },
         {}},
        {"a new formation with the places unchanged",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_changeFormation(6); },
         {bpos(6, {1, 2, 3, 4, 5})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // Prompts from the set-up or an earlier case would spoil the count of one below.
        testsupport::clearShownPrompts();
        c.act(*system());
        EXPECT_EQ(sentSinceLast(), c.sent);
        if (c.prompt) {
            ASSERT_EQ(testsupport::shownPrompts().size(), 1u);
            EXPECT_EQ(testsupport::shownPrompts()[0].text, c.prompt);
            EXPECT_EQ(testsupport::shownPrompts()[0].mark, "controler_team_possetting_node");
        } else {
            EXPECT_TRUE(testsupport::shownPrompts().empty());
        }
    }
}

TEST_F(Team2Requests, EquipmentRequestsAddressTheSelectedPositionAndAutoEquipChoosesByScore) {
    ASSERT_TRUE(enterGameWorld());
    server.setSilent(true);
    sentSinceLast();
    // These are copies of the GUIDs, so they stay usable after the last case empties the
    // equipment.
    const std::string high = kHighWeapon, low = weapon(1), helmet = ofType(1), armour = ofType(2), shoes = ofType(3);
    ASSERT_FALSE(low.empty());
    // Closed: no position is selected, nothing goes out.
    roadLog.expect("the team screen is not open, so no position is selected");
    system()->sendNetMsg_curSelMemberTakeEquip(low);
    EXPECT_TRUE(sentSinceLast().empty());
    app::dispatchGlobaleEvent("mainpage_popup_buttons2", "duiwu_touched");
    ASSERT_TRUE(system()->isOpen());
    // The expected result when the level-20 weapon is free: it is 14 levels above the level-6
    // role, over the limit of ten, so the level-1 weapon goes out instead. The pieces follow in
    // type order, 0 to 3.
    const std::vector<Request> allFour = {wear(0, low), wear(0, helmet), wear(0, armour), wear(0, shoes)};
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void(app::teamSystem2&)> act;
        std::vector<Request> sent;
    };
    // The case that clears the equipment has to stay last, since fiveHeroes doesn't bring the
    // pieces back.
    const Case cases[] = {
        {"wear",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_curSelMemberTakeEquip(high); },
         {wear(0, high)}},
        {"take off a piece",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) {
             // The request names the piece's type, not its GUID: the shoes are type 3, hence
             // unload(0, 3).
             s.sendNetMsg_curSelMemberUnloadEquip(app::MAIN_PLAYER().getEquipManager().getEquipByGuid(shoes));
         },
         {unload(0, 3)}},
        {"take off no piece",
         [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_curSelMemberUnloadEquip(nullptr); },
         {}},
        {"take off everything worn",
         [&] {
             // Just slots 1 and 3 are filled; the empty slots 0 and 2 must not produce a request.
             fiveHeroes();
             team().getPos(1)->setEquip(1, helmet);
             team().getPos(1)->setEquip(3, shoes);
         },
         [&](app::teamSystem2& s) { s.sendNetMsg_curSelMemberUnloadAllEquip(); },
         {unload(0, 1), unload(0, 3)}},
        {"auto-equip: the piece worn here is the best of its type, too high or not",
         [&] {
             // The level limit doesn't rule out a piece this position already wears, and it is
             // sent again although nothing changes.
             fiveHeroes();
             team().getPos(1)->setEquip(0, high);
         },
         [&](app::teamSystem2& s) { s.sendNetMsg_curSelMemberAutoEquip(); },
         {wear(0, high), wear(0, helmet), wear(0, armour), wear(0, shoes)}},
        {"auto-equip: the best worn by another position, none left for the helmet",
         [&] {
             // The level-1 weapon and the helmet are worn elsewhere and are not taken from there;
             // the free weapon is too high. Types 0 and 1 therefore send nothing.
             fiveHeroes();
             team().getPos(2)->setEquip(0, low);
             team().getPos(3)->setEquip(1, helmet);
         },
         [&](app::teamSystem2& s) { s.sendNetMsg_curSelMemberAutoEquip(); },
         {wear(0, armour), wear(0, shoes)}},
        {"auto-equip: the best free piece more than ten levels up is passed over", [&] { fiveHeroes(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_curSelMemberAutoEquip(); }, allFour},
        {"auto-equip with no equipment",
         [&] { app::MAIN_PLAYER().getEquipManager().clearEquips(); },
         [&](app::teamSystem2& s) { s.sendNetMsg_curSelMemberAutoEquip(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        c.act(*system());
        std::vector<Request> sent = sentSinceLast();
        EXPECT_EQ(sent, c.sent);
    }
    // The selected position travels as position - 1.
    fiveHeroes();
    // The team was changed directly on the models, so the node is handed it again before its
    // button is tapped.
    tab()->possetting()->setTeam(&app::MAIN_PLAYER().getTeamManager().getCurSelTeam());
    // The buttons count from 0, so at(1) is position 2.
    tap(tab()->possetting()->buttons().at(1)->getView()->getChildByName("btn"));
    ASSERT_EQ(tab()->getCurSelPos(), 2);
    // The equipment was emptied by the last case, yet the request still goes out: it carries the
    // given GUID without needing the piece in the bag.
    system()->sendNetMsg_curSelMemberTakeEquip(low);
    EXPECT_EQ(sentSinceLast(), (std::vector<Request>{wear(1, low)}));
}
