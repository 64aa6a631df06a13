#pragma once
// The development server's guilds, kept in the state file beside the accounts (one save for
// both): each guild's GUID, name, leader, texts, level, resource, members (roles, by their user
// id, or robots), applications, event lines (at most kGuildEventLines) and every science at
// level 0. Twelve robot guilds are seeded at the first start (a file of an older server has none:
// they are seeded then); the first, the open guild, admits every applicant at once.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/CityWarState.h"

namespace devserver {

inline constexpr size_t kSeededGuilds = 12;
inline constexpr size_t kGuildEventLines = 20;
inline constexpr size_t kGuildNameChars = 6; // longest guild name, in UTF-8 characters

// A member or an applicant: a role (its user id set; the role's own data tells its name, level
// and GUID) or a robot.
struct GuildPerson {
    std::string user; // empty for a robot
    std::string guid, name;
    int64_t post = 4; // 1 leader, 2 vice leader, 3 officer, 4 member; unused for an applicant
    int64_t level = 1, power = 0, leaderTemplate = 0;
    std::string signature;
    int64_t lastLogin = 0;    // server seconds; 0 while a robot is online
    int64_t contribution = 0; // dkp
    bool operator==(const GuildPerson&) const = default;
};

struct ServerGuild {
    std::string guid, name, leader, declaration, announcement;
    int64_t level = 1, resource = 0;
    std::vector<GuildPerson> members, applicants;
    std::vector<std::string> events; // oldest first
    std::vector<int64_t> sciences;   // level per science, in id order
    bool open = false;               // admits every applicant at once
    bool operator==(const ServerGuild&) const = default;

    // The member or applicant who is that user; none.
    const GuildPerson* member(const std::string& user) const;
    bool applied(const std::string& user) const;
    // Adds an event line, keeping the newest kGuildEventLines.
    void addEvent(std::string line);
};

struct GuildBook {
    bool seeded = false;
    std::vector<ServerGuild> guilds; // in founding order; the open guild first
    int64_t nextGuild = 1;           // numbers the GUIDs of new guilds
    CityWarBook cityWar;             // the city war's seats (server/CityWarState.h)
    bool operator==(const GuildBook&) const = default;

    ServerGuild* byName(const std::string& name);
    ServerGuild* byGuid(const std::string& guid);
    // The guild the user is a member of; none.
    ServerGuild* ofMember(const std::string& user);
    // A GUID no guild has, drawn from the counter.
    std::string newGuid();
};

// The twelve robot guilds (every post held, some members offline, applicants in some), each with
// `sciences` sciences at level 0; `now` stamps the offline members' last logins.
void seedGuilds(GuildBook& book, size_t sciences, int64_t now);

nlohmann::json guildBookJson(const GuildBook& book);
GuildBook guildBookFrom(const nlohmann::json& j); // a file without guilds gives an unseeded book

} // namespace devserver
