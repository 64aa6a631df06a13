/*
 * Reads the city table, seeds the seats of the city war and turns the whole book into JSON and
 * back. The table gives each city its number of seats; seeding lays them out empty and then puts
 * robot members of the book's first guilds on fixed ones. From then on the book is the state, and
 * a seat is known by its place in its city's list, so the order and length of that list must
 * survive every step, saving and loading included.
 */
#include "server/CityWarState.h"

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/GuildState.h"
#include "server/ServerTables.h"
#include "server/TableReader.h"

namespace devserver {

using json = nlohmann::json;

std::string shippedCityTable() {
    return std::string(DEVSERVER_TABLES_DIR) + "/CityConfig.json";
}

std::optional<std::map<int64_t, int64_t>> readCityVolumes(const std::string& path, std::string& error) {
    std::map<int64_t, int64_t> out;
    std::optional<json> doc = tables::readDocument(path, error);
    if (doc && (!doc->is_array() || doc->empty()))
        error = path + ": not a list of city rows";
    // The condition ends the loop as soon as error is set, so the message names the first bad row,
    // counted from 1.
    for (size_t i = 0; doc && error.empty() && i < doc->size(); ++i) {
        tables::Row r(path + " row " + std::to_string(i + 1), (*doc)[i], error);
        const int64_t id = r.integer("id");
        const int64_t volume = r.integer("volume");
        if (!r.ok())
            break;
        if (out.count(id))
            error = r.where() + ": the id " + std::to_string(id) + " comes twice";
        else if (volume < 1)
            error = r.where() + ": volume " + std::to_string(volume) + " is below 1";
        out[id] = volume;
    }
    // One bad row voids the whole table: the rows read before it are not handed out.
    if (!error.empty())
        return std::nullopt;
    return out;
}

const std::map<int64_t, int64_t>& shippedCityVolumes() {
    return shippedServerTables().cityVolumes;
}

namespace {
// The guild's k-th robot member (a role that has joined is no robot).
CityWarSeat robotSeat(const std::vector<GuildPerson>& robots, const ServerGuild& g, size_t k) {
    // k may run past the robots and then wraps round: with three robots, k = 4 picks index 1, and
    // the VIP level below becomes 4 % 3 = 1.
    const GuildPerson& p = robots[k % robots.size()];
    CityWarSeat s;
    s.guild = g.name;
    s.name = p.name;
    s.level = p.level;
    s.vip = int64_t(k % 3);
    s.power = p.power;
    s.leaderTemplate = p.leaderTemplate;
    // k is added so that a robot who sits on two seats has another seed on each. The seed is kept
    // with the seat, and an attack on the seat is fought from it.
    s.seed = std::hash<std::string>{}(g.name + p.name) + k;
    return s;
}

// Seats `from` to `to` (1-based) of the city go to members of guild `g`, from its `first` member.
void hold(CityWarBook& war, int64_t city, const ServerGuild& g, int64_t from, int64_t to, size_t first) {
    auto it = war.cities.find(city);
    std::vector<GuildPerson> robots;
    for (const GuildPerson& p : g.members)
        if (p.user.empty())
            robots.push_back(p);
    // A city that the table lacks, or a guild of joined roles only, leaves the seats as they are.
    if (it == war.cities.end() || robots.empty())
        return;
    // Seats beyond the city's volume are skipped, and first moves on with each seat: seats 1 to 4
    // from 0 take robots 0 to 3.
    for (int64_t s = from; s <= to && s <= int64_t(it->second.size()); ++s)
        it->second[size_t(s - 1)] = robotSeat(robots, g, first++);
}
} // namespace

void seedCityWar(GuildBook& book, const std::map<int64_t, int64_t>& volumes) {
    CityWarBook& war = book.cityWar;
    // Seeding starts from nothing, so calling it on a book in use drops every holder, roles too.
    war.cities.clear();
    for (const auto& [id, volume] : volumes)
        war.cities[id].assign(size_t(std::max<int64_t>(volume, 0)), CityWarSeat{});
    // Set even when the book has no guild, because callers seed whenever it is false and would
    // wipe the seats won since.
    war.seeded = true;
    const std::vector<ServerGuild>& g = book.guilds;
    // Tells only that the book has a guild at i; whether it has robots to seat is left to hold.
    auto withMembers = [&](size_t i) { return i < g.size(); };
    if (withMembers(0)) {
        hold(war, 1, g[0], 1, 4, 0); // the open guild holds 邺 whole
        hold(war, 2, g[0], 1, 2, 4); // and two seats of 洛阳
    }
    if (withMembers(1)) {
        hold(war, 3, g[1], 1, 4, 0); // another guild holds 许昌
        hold(war, 2, g[1], 3, 4, 4); // and contests 洛阳 (seats 5 and 6 free)
    }
    if (withMembers(2)) {
        hold(war, 4, g[2], 1, 1, 0);  // 长安: one seat taken, three free
        hold(war, 10, g[2], 1, 1, 1); // 陈留: one of two
    }
    if (withMembers(3))
        hold(war, 5, g[3], 1, 2, 0); // 成都: two of four
}

// Seats are written without a number, as their place in the list is the seat number less one.
json cityWarJson(const CityWarBook& book) {
    json cities = json::array();
    for (const auto& [id, seats] : book.cities) {
        json list = json::array();
        for (const CityWarSeat& s : seats)
            list.push_back({{"guild", s.guild},
                            {"user", s.user},
                            {"name", s.name},
                            {"level", s.level},
                            {"vip", s.vip},
                            {"power", s.power},
                            {"leaderTemplate", s.leaderTemplate},
                            {"seed", s.seed}});
        cities.push_back({{"id", id}, {"seats", list}});
    }
    return {{"seeded", book.seeded}, {"cities", cities}};
}

// Reads leniently: a missing key gives its default, and a city without an integer id is left out.
CityWarBook cityWarFrom(const json& j) {
    CityWarBook book;
    if (!j.is_object())
        return book;
    book.seeded = j.value("seeded", false);
    for (const json& c : j.value("cities", json::array())) {
        if (!c.is_object() || !c.contains("id") || !c["id"].is_number_integer())
            continue;
        std::vector<CityWarSeat>& seats = book.cities[c["id"].get<int64_t>()];
        for (const json& s : c.value("seats", json::array())) {
            CityWarSeat seat;
            if (s.is_object()) {
                seat.guild = s.value("guild", std::string());
                seat.user = s.value("user", std::string());
                seat.name = s.value("name", std::string());
                seat.level = s.value("level", int64_t(0));
                seat.vip = s.value("vip", int64_t(0));
                seat.power = s.value("power", int64_t(0));
                seat.leaderTemplate = s.value("leaderTemplate", int64_t(0));
                seat.seed = s.value("seed", uint64_t(0));
            }
            // An entry that is no object still takes its place as a free seat; leaving it out
            // would renumber the seats behind it.
            seats.push_back(std::move(seat));
        }
    }
    return book;
}

} // namespace devserver
