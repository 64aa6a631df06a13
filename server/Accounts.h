#pragma once
// The development server's accounts: own accounts with a password, channel and phone accounts
// named by what the channel hands out, the user id and the token of the latest login, and each
// account's role. Kept in memory, or in a state file that is written after every change (through
// a temporary file and a rename) and read at start, so that a server started again on the same
// file takes the reconnect of a client logged in before it stopped.
//
// Passwords are kept only as salted hashes (libsodium's crypto_pwhash_str) and tokens only as
// their SHA-256, so a state file never holds either in the clear. Every method may be called from
// any thread.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/net/RoleMsgs.h"
#include "server/EquipState.h"
#include "server/GuildState.h"
#include "server/HeroState.h"
#include "server/PlayState.h"
#include "server/SocialState.h"

namespace devserver {

// The GUID that names nothing: no guild, no hero, no equipment.
inline constexpr const char* kNullGuid = "{00000000-0000-0000-0000-000000000000}";

// A role as the game server keeps it: the fields its role data at login carries, in that
// message's own struct (its role-chosen flag is not kept: `created` decides it when the role data
// is made), and the template of the starting hero, which stays on the server.
struct Role : app::msgwire::MS2C_RoleDataLogin {
    Role() {
        level = 1;
        guildGuid = kNullGuid; // in no guild
    }
    bool created = false;
    int64_t heroTemplateId = 0;

    // ---- heroes, fragments and hiring (server/HeroState.h), beside the role data
    HeroHoldings holdings;
    // ---- equipment, equipment fragments and the five teams (server/EquipState.h)
    EquipHoldings equipment;
    // The arena: the rank (0 before the role enters the ladder) and the day (server days since the
    // epoch) the challenge counts belong to.
    int64_t arenaRank = 0, arenaDay = 0;
    // The server day the city-war attack counts belong to.
    int64_t cityWarDay = 0;
    // ---- the items held (the idle tokens and the arena tokens among them): item id -> count, no
    // zero counts; and how many times the equipment bag was made larger
    std::map<int64_t, int64_t> items;
    int64_t equipCapsBought = 0;
    // ---- the idle battle and the mode battles (server/PlayState.h)
    IdleHoldings idle;
    ModeHoldings modes;
    // ---- VIP experience, gift packs, double bonuses and monthly cards (server/PlayState.h)
    ShopHoldings shop;
    // ---- limited purchases, daily supply, gift codes and monthly cards' days (server/PlayState.h)
    WelfareHoldings welfare;
    // ---- missions, applicants and sign-in (server/SocialState.h)
    SocialHoldings social;
};

struct Account {
    std::string name;
    std::string passwordHash; // empty for channel and phone accounts
    std::string userID;
    Role role;
};

class Accounts {
public:
    // `stateFile` empty: in memory only. A state file that cannot be read is set aside as
    // FILE.corrupt (logged) and the server starts without accounts.
    explicit Accounts(std::string stateFile = {});

    // A new own account; the login result code (eLET_RepeatAccount when the name is taken,
    // eLET_ErrorPassWordLenth for an empty password, eLET_NoAccount for an empty name).
    int registerAccount(const std::string& name, const std::string& password);
    // The own account's user id when the password matches; else the result code in `result`.
    std::optional<std::string> checkPassword(const std::string& name, const std::string& password, int& result);
    // The user id of a channel or phone account, made on first use.
    std::string channelAccount(const std::string& name);
    // A fresh token for the user; the earlier one stops being valid.
    std::string issueToken(const std::string& userID);
    // True when `token` is the user's latest.
    bool tokenMatches(const std::string& userID, const std::string& token) const;

    std::optional<Account> find(const std::string& userID) const;
    // True when another role than the user's own has this name.
    bool roleNameTaken(const std::string& name) const;
    // Replaces the user's role; false for an unknown user.
    bool setRole(const std::string& userID, const Role& role);
    // Changes the user's role in place and saves it; the role before the change, or nothing for
    // an unknown user (then `change` is not called).
    std::optional<Role> updateRole(const std::string& userID, const std::function<void(Role&)>& change);
    // True when a created role has this numeric id.
    bool numIdTaken(int64_t numId) const;
    size_t size() const;
    // Every account, by user id.
    std::vector<Account> all() const;

    // ---- for the hero and hire routes
    // Every account's user id and role, in user-id order.
    std::vector<std::pair<std::string, Role>> roles() const;

    // ---- the guilds, kept in the same file and saved with the accounts
    GuildBook guilds() const;
    // Runs `change` on the guilds under the accounts' lock, with `roleOf` giving a user's role to
    // change with them (null for an unknown user), and saves both at once.
    using RoleOf = std::function<Role*(const std::string& user)>;
    void changeGuilds(const std::function<void(GuildBook&, const RoleOf& roleOf)>& change);

    // ---- the limited market's day list, kept in the same file and saved with the accounts
    // Runs `change` on the day list and the user's role (null for an unknown user) under the
    // accounts' lock, and saves both at once.
    void changeLimitedDay(const std::string& userID, const std::function<void(LimitedDay&, Role* role)>& change);
    LimitedDay limitedDay() const;

private:
    std::string newUserIdLocked();
    void saveLocked() const;
    void load();

    std::string stateFile_;
    mutable std::mutex mutex_;
    std::map<std::string, Account> byUser_;     // user id -> account
    std::map<std::string, std::string> byName_; // account name -> user id
    std::map<std::string, std::string> tokens_; // user id -> the latest token's hash (hex)
    int64_t nextUser_ = 1;
    GuildBook guilds_;
    LimitedDay limitedDay_;
};

} // namespace devserver
