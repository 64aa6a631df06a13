#pragma once
// What the development server's item, shop and welfare routes share: a request read whole (one
// that does not read is logged and ignored), and a rule run on a copy of the user's role, which
// the role takes only when the request stands.
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "app/net/MsgArchive.h"
#include "engine/base/Log.h"
#include "engine/wire/Message.h"
#include "server/Accounts.h"

namespace devserver {

template <typename T> bool readRequest(engine::CRecvMsg& msg, T& q, const char* what) {
    if (app::msgwire::readWhole(msg, q))
        return true;
    engine::logWarn("devserver", what, " request that does not read; ignored");
    return false;
}

// Runs `decide` on a copy of `user`'s role (under `lock`, when given); the role takes the copy
// only when the outcome carries no refusal, and a refusal is logged. Nothing, logged, for a user
// without a created role. `Outcome` has a `refusal` code, 0 when the request stands.
template <typename Outcome>
std::optional<Outcome> decideOnRole(Accounts& accounts, const std::string& user, const char* what,
                                    const std::function<Outcome(Role&)>& decide, std::mutex* lock = nullptr) {
    std::optional<Account> account = user.empty() ? std::nullopt : accounts.find(user);
    if (!account || !account->role.created) {
        engine::logWarn("devserver", what, " without a role; ignored");
        return std::nullopt;
    }
    Outcome out;
    accounts.updateRole(user, [&](Role& r) {
        std::unique_lock<std::mutex> held;
        if (lock)
            held = std::unique_lock<std::mutex>(*lock);
        Role copy = r;
        out = decide(copy);
        if (!out.refusal)
            r = std::move(copy);
    });
    if (out.refusal)
        engine::logInfo("devserver", what, " refused (", out.refusal, ")");
    return out;
}

} // namespace devserver
