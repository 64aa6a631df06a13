// The development server's city war (ModeBattleRoutes::installCityWar): the map request and the
// attack, over the seats kept with the guilds in the state file (server/CityWarState.h).
//
// An attack is refused with eMW_ErrGuild (no guild), eMW_ErrCity, eMW_ErrPos (outside the volume,
// or the own guild's seat), eMW_ErrTeam (an index outside 1 to 5, or an empty team of a role that
// keeps heroes; a role without heroes fights with the server's default team, as in every other
// battle here) or eMW_NotEnoughtNum (the VIP row's daily attacks + bought - made is 0). Else it
// counts as made; a held seat is fought with a record, a free one taken; a won seat goes to the
// attacker and frees the attacker's earlier seat. Each changed seat goes as the seat update to
// every connection (the freed seat first), then the count push to the attacker; a role whose seat
// was taken gets an event report of kind 2 naming the attacker.
#include <algorithm>

#include "app/net/CityWarMsgs.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/ArenaRoutes.h"
#include "server/CityWarState.h"
#include "server/GuildRoutes.h"
#include "server/GuildState.h"
#include "server/LoginGame.h"
#include "server/ModeBattleRoutes.h"
#include "server/RouteBase.h"
#include "server/ShopDraws.h"
#include "server/ShopTables.h"
#include "server/TeamBattle.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
constexpr const char* kTag = "devserver.citywar";

mw::CityPos wirePos(const CityWarSeat& s) {
    mw::CityPos p;
    p.guildName = s.guild;
    if (!s.free()) {
        p.playerName = s.name;
        p.playerLv = s.level;
        p.playerVIPLv = s.vip;
        p.playerPower = s.power;
        p.leaderTempleateID = s.leaderTemplate;
    }
    return p;
}

void ensureSeeded(GuildBook& book, const std::map<int64_t, int64_t>& volumes) {
    if (!book.cityWar.seeded)
        seedCityWar(book, volumes);
}

bool teamEmpty(const Role& r, int64_t index) {
    if (r.holdings.heroes.empty())
        return false; // the default team fights for a role without heroes
    const ServerTeam& team = r.equipment.teams[size_t(index - 1)];
    return std::none_of(team.positions.begin(), team.positions.end(),
                        [](const ServerTeamPos& p) { return p.hero != kNullGuid && p.warPlace >= 1; });
}

struct SeatChange {
    int64_t city = 0, pos = 0;
    CityWarSeat seat;
};
} // namespace

void ModeBattleRoutes::broadcast(Session& asker, const engine::CSendMsg& msg) {
    asker.send(msg); // in order with the asker's other replies
    for (const auto& [user, role] : login_.accounts().roles())
        for (uint64_t connection : login_.sessionsOf(user))
            if (connection != asker.id())
                server_.pushTo(connection, msg);
}

void ModeBattleRoutes::installCityWar(DevServer& server) {
    server.route(app::MSG_C2MS_MAPWAR_GET_MAP_INFO, [this](Session& s, engine::CRecvMsg&) {
        const std::string user = roleUser(s, "city-war map");
        if (user.empty())
            return;
        mw::Msg_MS2C_MAPWAR_MAP_INFO reply;
        login_.accounts().changeGuilds([&](GuildBook& book, const Accounts::RoleOf&) {
            ensureSeeded(book, cityVolumes_);
            for (const auto& [id, seats] : book.cityWar.cities) {
                mw::CityInfo city;
                city.id = id;
                for (size_t i = 0; i < seats.size(); ++i) {
                    city.posList.push_back(wirePos(seats[i]));
                    if (seats[i].user == user) {
                        reply.playerInCityID = id;
                        reply.playerInCityPosIdx = int64_t(i + 1);
                    }
                }
                reply.cityList.push_back(std::move(city));
            }
        });
        s.send(mw::encode(app::MSG_MS2C_MAPWAR_MAP_INFO, reply));
    });

    server.route(app::MSG_C2MS_MAPWAR_ATTACK, [this](Session& s, engine::CRecvMsg& msg) {
        mw::Msg_C2MS_MAPWAR_ATTACK attack;
        const std::string user = roleUser(s, "city-war attack");
        if (user.empty() || !mw::decode(msg, attack))
            return;
        int64_t code = app::eMW_Secced;
        std::string why;
        CityWarSeat target, mine;
        std::optional<Role> before;
        login_.accounts().changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
            ensureSeeded(book, cityVolumes_);
            Role& r = *roleOf(user);
            const ServerGuild* guild = book.ofMember(user);
            auto city = book.cityWar.cities.find(attack.cityID);
            const int64_t day = serverDay(login_.serverNow());
            if (r.cityWarDay != day) {
                r.cityWarDay = day;
                r.cityWarAttacks = 0;
                r.cityWarAttacksBought = 0;
            }
            const int64_t left = cityWarAttacksLeft(r, day);
            if (!guild)
                code = app::eMW_ErrGuild, why = "the attacker is in no guild";
            else if (city == book.cityWar.cities.end())
                code = app::eMW_ErrCity, why = "no city " + std::to_string(attack.cityID);
            else if (attack.cityPos < 1 || attack.cityPos > int64_t(city->second.size()))
                code = app::eMW_ErrPos, why = "no seat " + std::to_string(attack.cityPos);
            else if (city->second[size_t(attack.cityPos - 1)].guild == guild->name)
                code = app::eMW_ErrPos, why = "the seat is the attacker's own guild's";
            else if (attack.teamdex < 1 || attack.teamdex > 5 || teamEmpty(r, attack.teamdex))
                code = app::eMW_ErrTeam, why = "team " + std::to_string(attack.teamdex) + " cannot fight";
            else if (left <= 0)
                code = app::eMW_NotEnoughtNum, why = "no attacks left today";
            if (code != app::eMW_Secced)
                return;
            before = r;
            ++r.cityWarAttacks;
            target = city->second[size_t(attack.cityPos - 1)];
            mine.guild = guild->name;
            mine.user = user;
            mine.name = r.name;
            mine.level = r.level;
            mine.vip = r.idle.vip;
            mine.power = teamPower(teamOneSide(r).value_or(defaultPlayerTeam()));
            mine.leaderTemplate = r.heroTemplateId;
        });
        mw::Msg_MS2C_MAPWAR_ATTACK_RE reply;
        reply.head.operateResult = code;
        if (code != app::eMW_Secced) {
            engine::logInfo(kTag, "attack refused (", code, "): ", why);
            return s.send(mw::encode(app::MSG_MS2C_MAPWAR_ATTACK_RE, reply.head));
        }
        reply.tail.cityID = attack.cityID;
        reply.tail.cityPos = attack.cityPos;
        engine::CSendMsg out(app::MSG_MS2C_MAPWAR_ATTACK_RE);
        if (target.free()) {
            reply.head.battleResult = 0;
            reply.tail.attackResult = 1;
            mw::append(out, reply.head);
        } else {
            reply.head.battleResult = 1;
            mw::append(out, reply.head);
            reply.tail.attackResult = fight(s, out, target.seed, target.level);
            if (reply.tail.attackResult == 1)
                reply.tail.dropList = {{app::eDT_Gold, 0, 0, kCityWarSilver}};
        }
        mw::append(out, reply.tail);
        std::vector<SeatChange> changes;
        if (reply.tail.attackResult == 1)
            login_.accounts().changeGuilds([&](GuildBook& book, const Accounts::RoleOf&) {
                for (auto& [id, seats] : book.cityWar.cities)
                    for (size_t i = 0; i < seats.size(); ++i)
                        if (seats[i].user == user && !(id == attack.cityID && int64_t(i + 1) == attack.cityPos)) {
                            seats[i] = CityWarSeat{};
                            changes.push_back({id, int64_t(i + 1), seats[i]});
                        }
                std::vector<CityWarSeat>& seats = book.cityWar.cities[attack.cityID];
                if (attack.cityPos <= int64_t(seats.size())) {
                    seats[size_t(attack.cityPos - 1)] = mine;
                    changes.push_back({attack.cityID, attack.cityPos, mine});
                }
            });
        s.send(out);
        for (const SeatChange& c : changes)
            broadcast(s, mw::encode(app::MSG_MS2C_MAPWAR_UPDATE_POS,
                                    mw::Msg_MS2C_MAPWAR_UPDATE_POS{c.city, c.pos, wirePos(c.seat)}));
        if (before)
            pushRoleChange(s, login_.accounts(), user, *before);
        silverPush(s, user, reply.tail.dropList.empty() ? 0 : kCityWarSilver);
        if (reply.tail.attackResult == 1 && !target.user.empty() && target.user != user && reporter_)
            reporter_(target.user, {login_.serverNow(), app::IET_MAP_WAR, kCityWarNotice, mine.name});
    });
}

} // namespace devserver
