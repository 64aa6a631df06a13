// The development server's city war over real sockets: the map of the forty cities with their
// volumes, seeded from the seeded guilds, and the asker's seat; an attack's refusals, each with its
// code alone; a free seat taken at once; a held seat fought with a record; the changed seats pushed
// to every connection (the freed seat first), the count push after, the loser's event report; the
// seats kept in the state file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/models/Data_Battle_Msg.h"
#include "app/net/CityWarMsgs.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "server/CityWarState.h"
#include "server/ServerTables.h"
#include "tests/server/ModeServerFixture.h"

namespace {

using namespace servertest;

class CityWar : public ModeServer {
protected:
    void SetUp() override {
        ModeServer::SetUp();
        // The city war's reports (the seeded revenge entries' raid reports are the encounters').
        modes->reportRaidsTo([this](const std::string& user, mw::InteractNotice n) {
            std::lock_guard lock(reportsMutex);
            if (n.type_ != app::IET_QYFC)
                reports.emplace_back(user, std::move(n));
        });
    }
    std::vector<std::pair<std::string, mw::InteractNotice>> takenReports() {
        std::lock_guard lock(reportsMutex);
        return reports;
    }
    std::mutex reportsMutex;
    std::vector<std::pair<std::string, mw::InteractNotice>> reports;
    // A role in the seeded guild at `guild` (0: the open guild).
    std::string member(size_t guild, const std::function<void(devserver::Role&)>& set = {}) {
        const std::string user = account(set);
        const std::string guid = login->accounts().guilds().guilds.at(guild).guid;
        EXPECT_TRUE(login->guilds().moveIn(user, guid, 4));
        return user;
    }
    std::string guildName(size_t guild) { return login->accounts().guilds().guilds.at(guild).name; }
    mw::Msg_MS2C_MAPWAR_MAP_INFO map(Peer& p) {
        const size_t n = p.count(app::MSG_MS2C_MAPWAR_MAP_INFO) + 1;
        p.send(app::MSG_C2MS_MAPWAR_GET_MAP_INFO, mw::NoFields{});
        return p.reply<mw::Msg_MS2C_MAPWAR_MAP_INFO>(app::MSG_MS2C_MAPWAR_MAP_INFO, n);
    }
    static bool skipRecord(engine::CRecvMsg& m) {
        app::RecordError error;
        const bool ok = app::model_msg::parseBattleRecord(m, 43, "", &error) != nullptr;
        EXPECT_TRUE(ok) << error.field << ": " << error.why;
        return ok;
    }
    // The attack's reply, its record skipped.
    mw::Msg_MS2C_MAPWAR_ATTACK_RE attack(Peer& p, int64_t city, int64_t pos, int64_t team = 1) {
        const size_t n = p.count(app::MSG_MS2C_MAPWAR_ATTACK_RE) + 1;
        p.send(app::MSG_C2MS_MAPWAR_ATTACK, mw::Msg_C2MS_MAPWAR_ATTACK{city, pos, team});
        mw::Msg_MS2C_MAPWAR_ATTACK_RE r;
        auto m = p.wait(app::MSG_MS2C_MAPWAR_ATTACK_RE, n);
        EXPECT_TRUE(m);
        if (!m || !mw::readWhole(*m, r.head))
            return r;
        if (r.head.hasRecord() && !skipRecord(*m))
            return r;
        if (r.head.hasTail()) {
            EXPECT_TRUE(mw::readWhole(*m, r.tail));
        }
        EXPECT_EQ(m->remainingFields(), 0u);
        return r;
    }
    std::vector<mw::Msg_MS2C_MAPWAR_UPDATE_POS> updatesSince(Peer& p, size_t mark) {
        p.barrier();
        std::vector<mw::Msg_MS2C_MAPWAR_UPDATE_POS> out;
        size_t n = 0;
        for (engine::MsgId id : p.since(0)) {
            if (id != app::MSG_MS2C_MAPWAR_UPDATE_POS)
                continue;
            ++n;
            if (n <= mark)
                continue;
            out.push_back(p.reply<mw::Msg_MS2C_MAPWAR_UPDATE_POS>(app::MSG_MS2C_MAPWAR_UPDATE_POS, n));
        }
        return out;
    }
};

TEST_F(CityWar, TheMapHasEveryCityWithItsVolumeAndTheSeededHoldings) {
    const std::string user = member(4);
    Peer& p = online(user);
    const mw::Msg_MS2C_MAPWAR_MAP_INFO m = map(p);
    ASSERT_EQ(m.cityList.size(), 40u);
    EXPECT_EQ(m.playerInCityID, 0);
    EXPECT_EQ(m.playerInCityPosIdx, 0);
    const auto& volumes = devserver::shippedCityVolumes();
    for (const mw::CityInfo& c : m.cityList)
        EXPECT_EQ(int64_t(c.posList.size()), volumes.at(c.id)) << c.id;
    auto guildsOf = [&](int64_t city) {
        std::vector<std::string> g;
        for (const mw::CityPos& p : m.cityList.at(size_t(city - 1)).posList)
            g.push_back(p.guildName);
        return g;
    };
    const std::string open = guildName(0), other = guildName(1);
    EXPECT_EQ(guildsOf(1), (std::vector<std::string>{open, open, open, open}));
    EXPECT_EQ(guildsOf(2), (std::vector<std::string>{open, open, other, other, "", ""}));
    EXPECT_EQ(guildsOf(3), (std::vector<std::string>{other, other, other, other}));
    EXPECT_EQ(guildsOf(15), (std::vector<std::string>{"", ""}));
    const mw::CityPos& robot = m.cityList[0].posList[0];
    EXPECT_FALSE(robot.playerName.empty());
    EXPECT_GT(robot.playerLv, 0);
}

// The city war seats its cities from the city table the start read and checked, and reads the
// file no more: a table of three cities of its own, removed once loaded, makes a map of three.
TEST_F(CityWar, TheMapIsSeatedFromTheCityTableTheStartChecked) {
    testsupport::TempDir dir;
    devserver::TablePaths paths = devserver::shippedTablePaths();
    paths.cityTable = dir.file("CityConfig.json");
    std::ofstream(paths.cityTable) << R"([{"id": 1, "volume": 2}, {"id": 2, "volume": 3}, {"id": 7, "volume": 1}])";
    const std::unique_ptr<const devserver::ServerTables> tables = devserver::loadServerTables(paths);
    ASSERT_TRUE(tables);
    std::filesystem::remove(paths.cityTable);
    stop();
    cityVolumes = &tables->cityVolumes;
    start();
    Peer& p = online(member(0));
    const mw::Msg_MS2C_MAPWAR_MAP_INFO m = map(p);
    std::vector<std::pair<int64_t, size_t>> seats;
    for (const mw::CityInfo& c : m.cityList)
        seats.emplace_back(c.id, c.posList.size());
    EXPECT_EQ(seats, (std::vector<std::pair<int64_t, size_t>>{{1, 2}, {2, 3}, {7, 1}}));
    ASSERT_EQ(m.cityList.size(), 3u);
    EXPECT_EQ(m.cityList[0].posList[1].guildName, guildName(0)) << "the open guild's city, as far as it has seats";
    stop(); // before the table goes
}

TEST_F(CityWar, RefusalsCarryTheirCodeAlone) {
    const std::string loner = account();
    const std::string user = member(0);
    Peer& alone = online(loner);
    Peer& p = online(user);
    EXPECT_EQ(attack(alone, 2, 5).head.operateResult, app::eMW_ErrGuild);
    struct Case {
        const char* name;
        int64_t city, pos, team, code;
    };
    for (const Case& c : {Case{"city 0", 0, 1, 1, app::eMW_ErrCity}, Case{"city 41", 41, 1, 1, app::eMW_ErrCity},
                          Case{"seat 0", 2, 0, 1, app::eMW_ErrPos}, Case{"seat 7 of 6", 2, 7, 1, app::eMW_ErrPos},
                          Case{"the own guild's seat", 1, 1, 1, app::eMW_ErrPos},
                          Case{"team 0", 2, 5, 0, app::eMW_ErrTeam}, Case{"team 6", 2, 5, 6, app::eMW_ErrTeam}}) {
        SCOPED_TRACE(c.name);
        const mw::Msg_MS2C_MAPWAR_ATTACK_RE r = attack(p, c.city, c.pos, c.team);
        EXPECT_EQ(r.head.operateResult, c.code);
    }
    EXPECT_EQ(role(user).cityWarAttacks, 0); // refusals count nothing

    // No attacks left: 5 a day at VIP 0, 2 bought, 7 made.
    edit(user, [&](devserver::Role& r) {
        r.cityWarDay = 1'800'000'000 / 86400;
        r.cityWarAttacksBought = 2;
        r.cityWarAttacks = 7;
    });
    EXPECT_EQ(attack(p, 2, 5).head.operateResult, app::eMW_NotEnoughtNum);
}

TEST_F(CityWar, SeatsChangeHandsAndEveryConnectionHearsIt) {
    const std::string attacker = member(0);
    const std::string watcher = member(5);
    Peer& p = online(attacker);
    Peer& w = online(watcher);
    const std::string open = guildName(0);

    // A free seat: no record, taken at once; the push to both, then the attacker's count.
    size_t mark = p.mark();
    mw::Msg_MS2C_MAPWAR_ATTACK_RE r = attack(p, 2, 5);
    EXPECT_EQ(r.head.operateResult, app::eMW_Secced);
    EXPECT_EQ(r.head.battleResult, 0);
    EXPECT_EQ(r.tail.attackResult, 1);
    EXPECT_EQ(r.tail.cityID, 2);
    EXPECT_EQ(r.tail.cityPos, 5);
    std::vector<engine::MsgId> after = p.since(mark);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0], app::MSG_MS2C_MAPWAR_ATTACK_RE);
    EXPECT_EQ(after[1], app::MSG_MS2C_MAPWAR_UPDATE_POS);
    EXPECT_EQ(after[2], app::MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM);
    for (Peer* peer : {&p, &w}) {
        const auto updates = updatesSince(*peer, 0);
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].cityID, 2);
        EXPECT_EQ(updates[0].cityPosIdx, 5);
        EXPECT_EQ(updates[0].pos.guildName, open);
        EXPECT_EQ(updates[0].pos.playerName, role(attacker).name);
    }
    EXPECT_EQ(role(attacker).cityWarAttacks, 1);
    EXPECT_EQ(map(p).playerInCityPosIdx, 5);

    // A held seat of another guild (洛阳 seat 3): a record, the seat won; the earlier seat freed first.
    r = attack(p, 2, 3);
    EXPECT_EQ(r.head.battleResult, 1);
    EXPECT_EQ(r.tail.attackResult, 1);
    ASSERT_EQ(r.tail.dropList.size(), 1u);
    const auto updates = updatesSince(w, 1);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ((std::pair{updates[0].cityPosIdx, updates[0].pos.guildName}), (std::pair{int64_t(5), std::string()}));
    EXPECT_EQ((std::pair{updates[1].cityPosIdx, updates[1].pos.guildName}), (std::pair{int64_t(3), open}));
    const mw::Msg_MS2C_MAPWAR_MAP_INFO m = map(p);
    EXPECT_EQ(m.playerInCityID, 2);
    EXPECT_EQ(m.playerInCityPosIdx, 3);
    EXPECT_EQ(m.cityList[1].posList[4].guildName, "");

    // The watcher's guild takes that seat back: the attacker holds the report naming the watcher.
    const mw::Msg_MS2C_MAPWAR_ATTACK_RE back = attack(w, 2, 3);
    EXPECT_EQ(back.tail.attackResult, 1);
    EXPECT_EQ(map(p).playerInCityID, 0);
    const auto held = takenReports();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].first, attacker);
    EXPECT_EQ(held[0].second.type_, app::IET_MAP_WAR);
    EXPECT_EQ(held[0].second.target, role(watcher).name);
    EXPECT_NE(held[0].second.des.find("$J"), std::string::npos);
}

TEST_F(CityWar, TheSeatsAreKeptInTheStateFile) {
    const std::string file = tmp.file("state.json");
    stop();
    start(file);
    const std::string user = member(0);
    Peer& p = online(user);
    ASSERT_EQ(attack(p, 15, 2).tail.attackResult, 1);
    stop();
    start(file);
    Peer& again = online(user);
    const mw::Msg_MS2C_MAPWAR_MAP_INFO m = map(again);
    EXPECT_EQ(m.playerInCityID, 15);
    EXPECT_EQ(m.playerInCityPosIdx, 2);
}

} // namespace
