#pragma once
// The development server's city war, kept in the state file with the guilds (GuildBook::cityWar):
// every city of the city table with its `volume` seats, each free or held by a guild's member (a
// role, by its user id, or a robot with its seeded fight). Seeded at first use from the seeded
// guilds: the open guild holds one whole city and seats of a contested one, another guild holds a
// city, a few more cities are contested, the rest empty.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

struct CityWarSeat {
    std::string guild; // the holder's guild name; empty: free
    std::string user;  // the holding role's user id; empty for a robot
    std::string name;
    int64_t level = 0, vip = 0, power = 0, leaderTemplate = 0;
    uint64_t seed = 0; // a robot's fight
    bool free() const { return guild.empty(); }
    bool operator==(const CityWarSeat&) const = default;
};

struct CityWarBook {
    bool seeded = false;
    std::map<int64_t, std::vector<CityWarSeat>> cities; // city id -> seats 1 to volume
    bool operator==(const CityWarBook&) const = default;
};

// City id -> volume from a city table (CityConfig.json): nothing, with `error` naming the file,
// row and field, when it cannot be read, holds no row, or a row has an id twice or a volume below 1.
std::optional<std::map<int64_t, int64_t>> readCityVolumes(const std::string& path, std::string& error);
// The city table of the shipped tables as the start's loaders read and checked it
// (shippedServerTables().cityVolumes, server/ServerTables.h).
const std::map<int64_t, int64_t>& shippedCityVolumes();
// The shipped city table's path.
std::string shippedCityTable();

struct GuildBook;
// Seats every city of `volumes` empty, then the seeded holdings from the book's first guilds.
void seedCityWar(GuildBook& book, const std::map<int64_t, int64_t>& volumes);

nlohmann::json cityWarJson(const CityWarBook& book);
CityWarBook cityWarFrom(const nlohmann::json& j); // a file without the city war gives an unseeded book

} // namespace devserver
