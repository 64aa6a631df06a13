#pragma once
// The development server's guilds (server/GuildState.h) and their requests: the list of guilds
// to join (with `isApply` for the asking role), the creation (refused in order: already in a
// guild, level, silver, yuanbao, the name, a name taken; else both prices spent and the role the
// leader of a new guild), the application by name (no such guild, already in a guild, applied,
// full; the open guild admits at once), its withdrawal by GUID, the own guild's information and
// its management (GuildManageRoutes.cpp).
// The city-war map request stays unanswered here.
//
// Moving a role into or out of a guild (moveIn, moveOut) changes the state and the role's guild
// and post together and pushes the change to the role's open connections.
//
//   devserver::LoginGame login(server, {});   // installs these routes; login.guilds() reaches them
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/GuildTables.h"

namespace devserver {

struct GuildRouteContext {
    Accounts& accounts;
    std::function<std::string(const Session&)> userOf;                   // the validated user, or ""
    std::function<std::vector<uint64_t>(const std::string&)> sessionsOf; // the user's connections
    std::function<int64_t()> now;                                        // server seconds
    const GuildTables& tables;
};

class GuildRoutes {
public:
    GuildRoutes(DevServer& server, GuildRouteContext context);
    GuildRoutes(const GuildRoutes&) = delete;
    GuildRoutes& operator=(const GuildRoutes&) = delete;

    // Puts the user's role into the guild of that GUID at `post` (out of any earlier guild and
    // its applications); false for an unknown user or guild.
    bool moveIn(const std::string& user, const std::string& guildGuid, int64_t post);
    // Takes the user's role out of its guild; false when it is in none.
    bool moveOut(const std::string& user);

private:
    // Sends the role pushes from `before` to the role now held to the user's open connections.
    void pushRoleChange(const std::string& user, const Role& before);
    void install(DevServer& server);
    void create(Session& s, CRecvMsg& msg);
    void join(Session& s, CRecvMsg& msg);
    void withdraw(Session& s, CRecvMsg& msg);
    void info(Session& s);
    // The own guild's management (server/GuildManageRoutes.cpp): members with their online
    // states, applicants, admission and refusal, expulsion, leaving, posts, transfer, dissolution
    // and the two texts, each judged by the asking member's post.
    void installManagement(DevServer& server);
    void members(Session& s);
    void applicants(Session& s);
    void admit(Session& s, CRecvMsg& msg, bool accept);
    void expel(Session& s, CRecvMsg& msg);
    void leave(Session& s);
    void setPost(Session& s, CRecvMsg& msg);
    void transfer(Session& s);
    void dissolve(Session& s);
    void setText(Session& s, CRecvMsg& msg, bool declaration);
    void sciences(Session& s);
    void raiseScience(Session& s, CRecvMsg& msg);
    // A city-war attack bought for kCityWarAttackPrice yuanbao, at most the VIP row's number a
    // server day (the day's counts start again at its midnight).
    void buyAttack(Session& s);
    // The guild showcase and the yuanbao bid (server/GuildShowcaseRoutes.cpp).
    void installShowcase(DevServer& server);
    void showcase(Session& s);
    void bid(Session& s, CRecvMsg& msg);
    using Changed = std::vector<std::pair<std::string, Role>>; // users with their roles as they were
    // Sends the role pushes of every user in `changed`.
    void pushRoleChanges(const Changed& changed);
    // A management request as a rule judges it, inside the asking member's guild.
    struct OwnGuild {
        GuildBook& book;
        ServerGuild& guild;
        GuildPerson& me;
        const Accounts::RoleOf& roleOf;
        Changed& changed; // the roles the rule moves, for pushRoleChanges
    };
    using OwnGuildRule = std::function<int64_t(OwnGuild&)>;
    // Runs `rule` on the user's guild within one change of the guilds: its result code, or
    // eGUILD_NoGuild (the rule not run) when the user is in none.
    int64_t inOwnGuild(const std::string& user, Changed& changed, const OwnGuildRule& rule);
    // The session's user with a created role, or "" with a line that `what` is ignored.
    std::string roleUser(Session& s, const char* what);

    DevServer& server_;
    GuildRouteContext context_;
};

inline constexpr size_t kGuildDeclarationChars = 16; // longest declaration, in UTF-8 characters
inline constexpr size_t kGuildNoticeChars = 45;      // longest notice
inline constexpr int64_t kCityWarAttackPrice = 50;   // yuanbao per attack bought
inline constexpr size_t kGuildShowcaseGuilds = 10;   // guilds in the showcase reply

// The city-war attacks the role has left on server day `day`: the VIP row's daily attacks and those
// bought, less those made (the counts of an earlier day count as none).
int64_t cityWarAttacksLeft(const Role& r, int64_t day);

// The number of UTF-8 characters of a well-formed text; none for one that is not UTF-8.
std::optional<size_t> utf8Chars(std::string_view text);

} // namespace devserver
