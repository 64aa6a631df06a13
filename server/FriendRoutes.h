#pragma once
// The development server's friend requests, per account in the state file: a request by name
// (another role becomes an applicant of that role; a recommended robot accepts at once), the
// answer to an applicant, a deletion (on both sides), a friend's team, the assist lists (friends
// and robots, pushed at each login; an entering role is pushed to the other sessions), and a mail
// to a player.
//
// A role in a list is online while it has a validated game session; an online one carries its
// level, VIP level, the power of its team 1 and its leader.
//
//   devserver::FriendRoutes friends(server, login, modes, social, mail);   // routes installed
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/PlayState.h"

namespace devserver {

class LoginGame;
class ModeBattleRoutes;
class MailRoutes;
class SocialRoutes;

inline constexpr size_t kMailTextMax = 100; // characters

// True when `text` is well-formed UTF-8 of at most `max` characters.
bool mailTextFits(const std::string& text, size_t max = kMailTextMax);

class FriendRoutes {
public:
    FriendRoutes(DevServer& server, LoginGame& login, ModeBattleRoutes& modes, SocialRoutes& social, MailRoutes& mail);
    FriendRoutes(const FriendRoutes&) = delete;
    FriendRoutes& operator=(const FriendRoutes&) = delete;

private:
    struct Other {
        std::string user;
        Role role;
    };
    std::optional<Other> roleByGuid(const std::string& guid) const;
    std::optional<Other> roleByName(const std::string& name) const;
    bool online(const std::string& user) const;
    // The list entry of a friend or applicant: a role's as it stands, a robot's as kept.
    SeededFriend live(const SeededFriend& f) const;
    void installRequests(DevServer& server);
    void installAnswers(DevServer& server);
    void installTeamAndAssist(DevServer& server);
    void installMail(DevServer& server);
    void apply(Session& s, const std::string& name);
    void agree(Session& s, const std::string& guid, int64_t handling);

    DevServer& server_;
    LoginGame& login_;
    ModeBattleRoutes& modes_;
    SocialRoutes& social_;
    MailRoutes& mail_;
};

} // namespace devserver
