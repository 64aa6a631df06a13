#pragma once
// The development server's answers to the main page's opening requests: the sign-in state, the
// mission list, the friends chain (friends, recommended players, applicants) and the encounter
// list, all from the account's state. Missions and one applicant are seeded at the role's first
// use and kept in the state file, beside the friends and encounters of the mode battles.
//
// Today's sign-in flag belongs to a server day (UTC days of the server clock): at midnight the
// role may sign in again. The sign-in and make-up requests and the mission claims are answered
// here by the rules of server/MissionRules.h. The hint reply gets hy_sq while an applicant
// waits, hd_qd while a sign-in or a make-up is possible and rw_wc while a held mission is
// complete.
//
//   devserver::ModeBattleRoutes modes(server, login, {});
//   devserver::SocialRoutes social(server, login, modes);   // routes installed
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/net/SocialMsgs.h"
#include "server/DevServer.h"
#include "server/SocialState.h"

namespace devserver {

class LoginGame;
class ModeBattleRoutes;

inline constexpr int64_t kSeededMakeUps = 3;
inline constexpr size_t kRecommendedRobots = 2;

// The recommended robots (a request by name to one of them is accepted at once).
std::vector<SeededFriend> recommendedRobots();
// A friend or applicant as a list carries it: level, VIP, power and leader only when online.
app::msgwire::FriendEntry friendEntryOf(const SeededFriend& f);

class SocialRoutes {
public:
    SocialRoutes(DevServer& server, LoginGame& login, ModeBattleRoutes& modes);
    SocialRoutes(const SocialRoutes&) = delete;
    SocialRoutes& operator=(const SocialRoutes&) = delete;

    // The user's social state, seeded first when the role has none yet. Empty for an unknown user.
    SocialHoldings stateOf(const std::string& user);
    // The server day now: whole UTC days of the server clock.
    int64_t today() const;

private:
    std::string roleUser(Session& s, const char* what);
    static int64_t listDays();
    void installSignIn(DevServer& server);
    void signIn(Session& s, bool makeUp);
    void installMissions(DevServer& server);
    bool anyMissionComplete(const std::string& user);

    LoginGame& login_;
    ModeBattleRoutes& modes_;
    std::mt19937_64 random_{20151021}; // the gain writer's draws (a box among the rewards)
};

} // namespace devserver
