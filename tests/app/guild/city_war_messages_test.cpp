// The city war's map reply and seat update against their wire layout written out by hand (a free
// seat, then an occupied one, then the next city; a sentinel after each stays unread), the attack
// request's three integers, and what the handlers leave in the guild record and the city-war model
// and fire, in that order; the own-seat rule by name; replies refused whole; the model's rules at
// the edges, and its choice for cities and seats outside the table.
#include "../player/PlayerFixture.h"

#include "app/models/player/model_user.h"
#include "app/net/CityWarMsgs.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/public/msg_s2c.h"
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"
#include "support/DeliverMessage.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"

using namespace playertest;
namespace mw = app::msgwire;
using app::guildBattleSystemModel;
using app::guildBattleSystemModelInstance;
using testsupport::Field;
using testsupport::written;

namespace {

// Appended behind a complete message. One unread field after delivery then proves the handler took
// exactly its own fields, neither stopping early nor running over.
constexpr int64_t kSentinel = 424242;

// The seat copies are taken inside the event callback. Reading the record only after delivery
// would look the same whether it was written before or after the event fired.
class CityWarMessages : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        attr().setName("刘备");
        mapInfo = std::to_string(app::MSG_MS2C_MAPWAR_MAP_INFO);
        update = std::to_string(app::MSG_MS2C_MAPWAR_UPDATE_POS);
        // What the listener sees when it hears: the record and the model are written before.
        for (const std::string* id : {&mapInfo, &update})
            listeners.push_back(app::createGlobalEventListener("net", *id, [this](engine::EventCustom& e) {
                const app::model_guild& g = app::MAIN_PLAYER().getGuild();
                seenSeat = {g.getInBattleCityID(), g.getInBattleCityPosIdx()};
                // Reads city 2, seat 2 whatever city the message was about, and dereferences the
                // result, so that city must have at least two seats. Seat numbers start at 1.
                seenSeat2 =
                    guildBattleSystemModel::getPosInfo(guildBattleSystemModelInstance().getCityInfo(2), 2)->guildName;
                events.push_back(app::usedata(e).get("msgData"));
            }));
    }
    static const app::GuildBattleCity* city(int64_t id) { return guildBattleSystemModelInstance().getCityInfo(id); }
    // Read from the guild record, not from the model; 0 and 0 stand for no seat.
    static std::pair<int64_t, int64_t> ownSeat() {
        const app::model_guild& g = app::MAIN_PLAYER().getGuild();
        return {g.getInBattleCityID(), g.getInBattleCityPosIdx()};
    }
    std::string mapInfo, update;
    std::vector<app::Value> events;
    std::pair<int64_t, int64_t> seenSeat;
    std::string seenSeat2;
};

// An occupied seat on the wire: guild, name, level, VIP, power, leader.
std::vector<Field> seat(const char* guild, const char* name, int64_t lv) {
    // Only guild, name and level vary; the decoding checks below look for the fixed 2, 3000 and
    // 10001. A free seat is not built here because on the wire it is a single empty guild name.
    return {guild, name, lv, 2, 3000, 10001};
}
std::vector<Field> join(std::initializer_list<std::vector<Field>> parts) {
    std::vector<Field> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST_F(CityWarMessages, EachMessageHasItsFieldOrder) {
    using namespace app;
    // The first reply opens with 10, 2, 2: own city 10, own seat 2, two cities. Then 10, 2 heads a
    // city of two seats, the empty string is its free seat and the next six fields are 曹纯's.
    // Reading the free seat as six fields would shift everything behind it.
    const std::vector<testsupport::FieldOrderCase> cases = {
        {"map reply: own seat, two cities, a free seat then an occupied one", MSG_MS2C_MAPWAR_MAP_INFO,
         join({{10, 2, 2}, {10, 2, ""}, seat("虎豹骑", "曹纯", 30), {15, 2}, seat("卧龙", "刘备", 25), {""}}),
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_MAPWAR_MAP_INFO x;
             return mw::readWhole(m, x) && x.playerInCityID == 10 && x.playerInCityPosIdx == 2 &&
                    x.cityList.size() == 2 && x.cityList[0].id == 10 && x.cityList[0].posList.size() == 2 &&
                    !x.cityList[0].posList[0].occupied() && x.cityList[0].posList[1].playerName == "曹纯" &&
                    x.cityList[0].posList[1].playerLv == 30 && x.cityList[0].posList[1].playerVIPLv == 2 &&
                    x.cityList[0].posList[1].playerPower == 3000 &&
                    x.cityList[0].posList[1].leaderTempleateID == 10001 && x.cityList[1].id == 15 &&
                    x.cityList[1].posList[0].guildName == "卧龙" && !x.cityList[1].posList[1].occupied();
         },
         [] {
             mw::Msg_MS2C_MAPWAR_MAP_INFO x{10, 2, {}};
             x.cityList.push_back({10, {{}, {"虎豹骑", "曹纯", 30, 2, 3000, 10001}}});
             x.cityList.push_back({15, {{"卧龙", "刘备", 25, 2, 3000, 10001}, {}}});
             return mw::encode(MSG_MS2C_MAPWAR_MAP_INFO, x);
         }},
        {"seat update: occupied", MSG_MS2C_MAPWAR_UPDATE_POS, join({{2, 3}, seat("虎豹骑", "曹纯", 30)}),
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_MAPWAR_UPDATE_POS x;
             return mw::readWhole(m, x) && x.cityID == 2 && x.cityPosIdx == 3 && x.pos.guildName == "虎豹骑" &&
                    x.pos.playerName == "曹纯" && x.pos.leaderTempleateID == 10001;
         },
         [] {
             return mw::encode(MSG_MS2C_MAPWAR_UPDATE_POS,
                               mw::Msg_MS2C_MAPWAR_UPDATE_POS{2, 3, {"虎豹骑", "曹纯", 30, 2, 3000, 10001}});
         }},
        {"seat update: freed",
         MSG_MS2C_MAPWAR_UPDATE_POS,
         {2, 3, ""},
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_MAPWAR_UPDATE_POS x;
             return mw::readWhole(m, x) && x.cityID == 2 && x.cityPosIdx == 3 && !x.pos.occupied();
         },
         [] {
             return mw::encode(MSG_MS2C_MAPWAR_UPDATE_POS, mw::Msg_MS2C_MAPWAR_UPDATE_POS{2, 3, {}});
         }},
        {"attack: city, seat, team",
         MSG_C2MS_MAPWAR_ATTACK,
         {7, 3, 1},
         [](engine::CRecvMsg& m) {
             // The three values differ, so swapping any two fields fails the comparison.
             mw::Msg_C2MS_MAPWAR_ATTACK x;
             return mw::readWhole(m, x) && x.cityID == 7 && x.cityPos == 3 && x.teamdex == 1;
         },
         [] {
             return mw::encode(MSG_C2MS_MAPWAR_ATTACK, mw::Msg_C2MS_MAPWAR_ATTACK{7, 3, 1});
         }},
    };
    for (const testsupport::FieldOrderCase& c : cases)
        testsupport::expectFieldOrder(c);
}

TEST_F(CityWarMessages, TheMapReplyWritesRecordThenModelThenFires) {
    // City 2 (6 seats): free, 虎豹骑, 卧龙 x2, free, free; city 41 and a 3-seat city 10 are left out.
    const std::vector<Field> two = join(
        {{2, 6}, {""}, seat("虎豹骑", "曹纯", 30), seat("卧龙", "刘备", 25), seat("卧龙", "关羽", 24), {""}, {""}});
    // The header 2, 3, 3 gives own city, own seat and city count. Cities 41 and 10 are not stored,
    // yet their seats must still be read to the end, or more than the sentinel would remain.
    const uint32_t left = testsupport::deliverLeft(
        written(app::MSG_MS2C_MAPWAR_MAP_INFO,
                join({{2, 3, 3}, two, {41, 1}, seat("x", "y", 1), {10, 3, "", "", ""}, {kSentinel}})));
    EXPECT_EQ(left, 1u) << "only the sentinel stays unread";
    EXPECT_EQ(ownSeat(), (std::pair<int64_t, int64_t>{2, 3}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(seenSeat, (std::pair<int64_t, int64_t>{2, 3})) << "the record is written before the event";
    EXPECT_EQ(seenSeat2, "虎豹骑") << "and the model";
    // The event carries all three cities as received, including the two the model leaves out. Its
    // lists count from 1, so city entry 1, seat 2 is 曹纯 in city 2.
    EXPECT_EQ(events[0].get("cityNum").asInt(), 3);
    EXPECT_EQ(events[0].get("cityList").get(1).get("posList").get(2).get("playerName").asText(""), "曹纯");
    const app::GuildBattleCity* c2 = city(2);
    EXPECT_EQ(guildBattleSystemModel::getHoldPosNum(c2), 3);
    EXPECT_EQ(guildBattleSystemModel::getPosInfo(c2, 1)->playerName, "");
    EXPECT_EQ(guildBattleSystemModel::getPosInfo(c2, 3)->playerLv, 25);
    EXPECT_EQ(city(10)->posList.size(), 2u) << "a seat count other than the volume is left out";
    EXPECT_EQ(city(41), nullptr);

    // A map reply overwrites the own seat with what it carries, 0 and 0 included.
    testsupport::deliverLeft(written(app::MSG_MS2C_MAPWAR_MAP_INFO, {0, 0, 0}));
    EXPECT_EQ(ownSeat(), (std::pair<int64_t, int64_t>{0, 0}));
    EXPECT_EQ(guildBattleSystemModel::getHoldPosNum(city(2)), 3) << "a city the reply leaves out keeps its seats";

    // A seat record cut short or a count beyond the message: refused whole.
    events.clear();
    // 5 differs from the 0 left by the last reply and from the 2 in both bad ones, so a partly
    // applied message would show.
    app::MAIN_PLAYER().getGuild().setInBattleCityID(5);
    // The first promises six seats and ends after the second seat's player name; the other
    // announces 99 cities and stops after one city's id and seat count.
    for (const std::vector<Field>& bad :
         {join({{2, 3, 1}, {2, 6}, {""}, {"虎豹骑", "曹纯"}}), std::vector<Field>{2, 3, 99, 2, 6}}) {
        testsupport::deliverLeft(written(app::MSG_MS2C_MAPWAR_MAP_INFO, bad));
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(app::MAIN_PLAYER().getGuild().getInBattleCityID(), 5);
    }
}

TEST_F(CityWarMessages, TheSeatUpdateAndTheOwnSeatByName) {
    struct Step {
        const char* label;
        std::vector<Field> wire;
        std::pair<int64_t, int64_t> seat; // the own seat after it
        bool fires;
    };
    // The rows run in order and each starts from the seat the last one left. An update naming the
    // player sets the seat; one that puts anyone else on the recorded seat clears it. So freeing
    // 2/2 changes nothing while the record says 15/1, but 曹纯 on 15/1 gives 0/0. The refused rows
    // all name 刘备, so applying one would move the seat away from 0/0.
    const std::vector<Step> steps = {
        {"the player takes 2/2", join({{2, 2}, seat("卧龙", "刘备", 25)}), {2, 2}, true},
        {"a seat elsewhere freed leaves it", {3, 1, ""}, {2, 2}, true},
        {"the player takes 15/1: set, the old one not cleared",
         join({{15, 1}, seat("卧龙", "刘备", 25)}),
         {15, 1},
         true},
        {"2/2 freed: not the record's seat", {2, 2, ""}, {15, 1}, true},
        {"15/1 taken by another", join({{15, 1}, seat("虎豹骑", "曹纯", 30)}), {0, 0}, true},
        {"a city outside the table", join({{41, 1}, seat("卧龙", "刘备", 25)}), {0, 0}, false},
        {"seat 0", join({{2, 0}, seat("卧龙", "刘备", 25)}), {0, 0}, false},
        {"seat 7 of 6", join({{2, 7}, seat("卧龙", "刘备", 25)}), {0, 0}, false},
        {"cut short", {2, 2, "卧龙", "刘备"}, {0, 0}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        events.clear();
        std::vector<Field> wire = s.wire;
        // Refused rows go without the sentinel: on the cut-short one it would fill the place of
        // the missing level field.
        if (s.fires)
            wire.push_back(kSentinel);
        const uint32_t left = testsupport::deliverLeft(written(app::MSG_MS2C_MAPWAR_UPDATE_POS, wire));
        if (s.fires) {
            EXPECT_EQ(left, 1u);
        }
        EXPECT_EQ(ownSeat(), s.seat);
        EXPECT_EQ(events.size(), s.fires ? 1u : 0u);
        // The listener alone writes this copy, so after a refused update it still holds the seat
        // from an earlier event and is not compared.
        if (s.fires) {
            EXPECT_EQ(seenSeat, s.seat);
        }
    }
    EXPECT_EQ(guildBattleSystemModel::getPosInfo(city(15), 1)->playerName, "曹纯");
    // A freed seat is reset whatever else the source holds.
    app::GuildBattlePos target;
    // The empty guild name alone marks the seat as free, so the source's player name and four 9s
    // must not reach the target.
    guildBattleSystemModel::copyPosInfo({"", "残留", 9, 9, 9, 9}, target);
    EXPECT_EQ((std::tuple{target.guildName, target.playerName, target.playerLv, target.playerVIPLv, target.playerPower,
                          target.leaderTempleateID}),
              (std::tuple{std::string(), std::string(), int64_t(0), int64_t(0), int64_t(0), int64_t(0)}));
}

TEST_F(CityWarMessages, TheModelRulesAtTheirEdges) {
    guildBattleSystemModel& model = guildBattleSystemModelInstance();
    EXPECT_EQ(model.getMapInfo().size(), 40u);
    EXPECT_EQ(model.getCurSelCityID(), 0);
    EXPECT_EQ(city(6)->posList.size(), 4u) << "a hidden city has its record and seats";
    struct Case {
        const char* label;
        std::vector<std::string> guilds; // city 1's four seats
        int64_t held;
        std::string holder;
        bool contested;
    };
    // A city has a holder only when one guild has every seat; otherwise it counts as contested,
    // even when empty. A A B B fills 4 of 4 seats but with two guilds, so there is no holder. A A
    // A and a free seat gives 3 of 4, again no holder, wherever the gap is.
    for (const Case& c :
         {Case{"all empty", {"", "", "", ""}, 0, "", true},
          Case{"A A A and one empty", {"A", "A", "A", ""}, 3, "", true},
          Case{"A A B B", {"A", "A", "B", "B"}, 4, "", true}, Case{"A A A A", {"A", "A", "A", "A"}, 4, "A", false},
          Case{"seat 1 empty, A A A", {"", "A", "A", "A"}, 3, "", true}}) {
        SCOPED_TRACE(c.label);
        mw::CityInfo info{1, {}};
        for (const std::string& g : c.guilds)
            info.posList.push_back(mw::CityPos{g, g.empty() ? "" : "p", 1, 0, 0, 0});
        // Stops here on a refusal, because the city would keep the previous case's seats and the
        // checks below would judge those.
        ASSERT_TRUE(model.setCityInfo(info));
        EXPECT_EQ(guildBattleSystemModel::getHoldPosNum(city(1)), c.held);
        EXPECT_EQ(guildBattleSystemModel::getHoldCityOfGuildName(city(1)), c.holder);
        EXPECT_EQ(guildBattleSystemModel::isBattle(city(1)), c.contested);
        EXPECT_EQ(guildBattleSystemModel::getCityPosTotal(city(1)), 4);
    }
    // An id outside the table gives null, and both helpers accept that null, answering 0 seats and
    // an empty holder.
    for (int64_t absent : {0, 41}) {
        EXPECT_EQ(model.getCityInfo(absent), nullptr);
        EXPECT_EQ(guildBattleSystemModel::getHoldPosNum(model.getCityInfo(absent)), 0);
        EXPECT_EQ(guildBattleSystemModel::getHoldCityOfGuildName(model.getCityInfo(absent)), "");
    }
    EXPECT_FALSE(
        model.setCityInfo(mw::CityInfo{1, {mw::CityPos{"A", "p", 1, 0, 0, 0}, mw::CityPos{"A", "p", 1, 0, 0, 0}}}))
        << "two seats for a 4-seat city";
    // The 3 comes from the last case of the loop above, so adding or reordering cases there
    // changes what is expected here.
    EXPECT_EQ(guildBattleSystemModel::getHoldPosNum(city(1)), 3) << "left as it was";
}
