#pragma once
// The development server's accounts: own accounts with a password, channel and phone accounts
// named by what the channel hands out, the user id and the token of the latest login, and each
// account's role. Kept in memory, or in a state file that is written after every change (through
// a temporary file and a rename) and read at start.
//
// Passwords are kept only as salted hashes (libsodium's crypto_pwhash_str), so a state file never
// holds one in the clear. Every method may be called from any thread.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/HeroState.h"

namespace devserver {

// One result of the role's last hero draw.
struct DrawRecord {
    int64_t type = 0, id = 0, level = 0, num = 0;
    bool operator==(const DrawRecord&) const = default;
};

// A role as the game server keeps it: everything its role data at login carries.
struct Role {
    bool created = false;
    std::string guid;
    std::string name;
    int64_t heroTemplateId = 0;
    int64_t numId = 0;
    int64_t level = 1;
    int64_t exp = 0;
    int64_t gold = 0;
    int64_t yuanBao = 0;
    std::string guildGuid = "{00000000-0000-0000-0000-000000000000}"; // in no guild
    int64_t guildPost = 0;
    std::string signature;
    int64_t jianghun = 0;
    int64_t quickFightUsed = 0, quickFightBought = 0;
    int64_t bossChallengeUsed = 0, bossChallengeBought = 0;
    int64_t arenaUsed = 0, arenaBought = 0;
    int64_t cityWarAttacks = 0, cityWarAttacksBought = 0;
    int64_t goldBuy = 0;
    int64_t tuiguang = 0; // advert gifts taken today
    int64_t ronglianzhi = 0;
    int64_t titleExp = 0, title = 0, titleExpToday = 0;
    int64_t friendsCaps = 0, equCaps = 0;
    int64_t shiqi = 0, merit = 0;
    int64_t freeDrawsToday = 0, drawsToPurple = 0;
    std::vector<DrawRecord> draws;
    int64_t guideMark = 0;

    // ---- heroes, fragments and hiring (server/HeroState.h), beside the role data
    HeroHoldings holdings;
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

    // ---- for the hero and hire routes
    // Every account's user id and role, in user-id order.
    std::vector<std::pair<std::string, Role>> roles() const;

private:
    std::string newUserIdLocked();
    void saveLocked() const;
    void load();

    std::string stateFile_;
    mutable std::mutex mutex_;
    std::map<std::string, Account> byUser_;     // user id -> account
    std::map<std::string, std::string> byName_; // account name -> user id
    std::map<std::string, std::string> tokens_; // user id -> token, never saved
    int64_t nextUser_ = 1;
};

} // namespace devserver
