#pragma once
// The login of the development server: the login server (validation in its four layouts by login
// type, registration, tokens) and the game server's side of the login (validation with user id,
// token and version text, the role data at login, random names and role creation, heartbeat, time,
// game hints, and the initial data requests answered in their empty forms until the later issues
// fill them, ending with MSG_MS2C_INIT_RETURN).
//
//   devserver::DevServer server;
//   devserver::LoginGame login(server, {});   // routes installed
//   server.start();
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "server/Accounts.h"
#include "server/DevServer.h"

namespace devserver {

// What the game server's validation accepts: "1.0.0." and the resource version the update root
// serves, this one when it serves none.
inline constexpr const char* kInstalledVersion = "1.0.0";
inline constexpr const char* kNoResourceVersion = "0.0.6";
// What a new role starts with.
inline constexpr int64_t kNewRoleLevel = 1;
inline constexpr int64_t kNewRoleSilver = 1000;

struct LoginGameOptions {
    std::string stateFile;       // accounts kept here when given
    bool anyVersion = false;     // accept any version text
    std::string resourceVersion; // the resource version the update root serves; empty: none
    // The server's clock in whole seconds (the time reply); unset: the system clock.
    std::function<int64_t()> serverClock;
};

// Installs its routes on `server`, which calls into it until it stops: stop the server before this
// goes.
class LoginGame {
public:
    LoginGame(DevServer& server, LoginGameOptions options);
    LoginGame(const LoginGame&) = delete;
    LoginGame& operator=(const LoginGame&) = delete;

    Accounts& accounts() { return accounts_; }
    // The version text the validation accepts (when not any).
    std::string acceptedVersion() const;

    // ---- fault switches and test settings (any thread)
    void setAnswerHeartbeats(bool answer) { answerHeartbeats_ = answer; }
    void setHintFlags(const std::array<int64_t, 19>& flags);

private:
    void installLoginServer(DevServer& server);
    void installGameServer(DevServer& server);
    // The user validated on this game-server connection, or empty.
    std::string userOf(const Session& s) const;

    LoginGameOptions options_;
    Accounts accounts_;
    std::atomic<bool> answerHeartbeats_{true};
    mutable std::mutex mutex_;
    std::array<int64_t, 19> hintFlags_{};
    std::map<uint64_t, std::string> sessions_; // game-server connection -> user id
    int64_t nextName_ = 0;
};

} // namespace devserver
