#pragma once
// What the development server's route classes share, so that each writes only its own rules:
// - the installer: a request read whole before its handler runs (one that does not read is
//   logged and ignored), and RouteBase, the shared-owned routes whose handlers keep them alive;
// - the tail: a rule run on a copy of the user's role, which the role takes only when the
//   request stands, and the replies and pushes that follow it, in the rule's order.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/net/MsgArchive.h"
#include "engine/base/Log.h"
#include "engine/wire/Message.h"
#include "server/Accounts.h"
#include "server/DevServer.h"

namespace devserver {

// ---- the installer

template <typename T> bool readRequest(engine::CRecvMsg& msg, T& q, const char* what) {
    if (app::msgwire::readWhole(msg, q))
        return true;
    engine::logWarn("devserver", what, " request that does not read; ignored");
    return false;
}

// Routes `id` to `handle` with the request read whole as `Request` (`what` names it in the log).
template <typename Request>
void routeRequest(DevServer& server, MsgId id, const char* what, std::function<void(Session&, Request&)> handle) {
    server.route(id, [what, handle = std::move(handle)](Session& s, engine::CRecvMsg& msg) {
        Request q;
        if (readRequest(msg, q, what))
            handle(s, q);
    });
}

// Routes made once and kept by the handlers they install: `Derived` has `install(DevServer&)`,
// which routes its requests through `on`.
template <typename Derived> class RouteBase : public std::enable_shared_from_this<Derived> {
public:
    template <typename... Args> static void installNew(DevServer& server, Args&&... args) {
        std::make_shared<Derived>(std::forward<Args>(args)...)->install(server);
    }

protected:
    // `handle(routes, session, request)` for each request of `id` that reads whole as `Request`.
    template <typename Request, typename Handle> void on(DevServer& server, MsgId id, const char* what, Handle handle) {
        routeRequest<Request>(server, id, what,
                              [self = self(), handle](Session& s, Request& q) { handle(*self, s, q); });
    }
    // `handle(routes, session, message)` for each message of `id`, read by the handler.
    template <typename Handle> void onMessage(DevServer& server, MsgId id, Handle handle) {
        server.route(id, [self = self(), handle](Session& s, engine::CRecvMsg& msg) { handle(*self, s, msg); });
    }

private:
    std::shared_ptr<Derived> self() { return this->shared_from_this(); }
};

// ---- the tail

void sendAll(Session& s, const std::vector<CSendMsg>& messages);
// The pushes of what changed in a role from `before` to `after` (rolePushes), to `s`.
void pushRoleChange(Session& s, const Role& before, const Role& after);
// The same for `user`'s role as it stands; nothing for an unknown user.
void pushRoleChange(Session& s, Accounts& accounts, const std::string& user, const Role& before);
// Changes `user`'s role by `edit` and sends `s` the pushes of the change; the role as it was, or
// nothing for an unknown user (nothing sent).
std::optional<Role> changeRole(Session& s, Accounts& accounts, const std::string& user,
                               const std::function<void(Role&)>& edit);

namespace detail {
// An outcome stands when it carries no refusal code (`refusal`, 0), or says so (`ok`).
template <typename Outcome> bool stands(const Outcome& o) {
    if constexpr (requires { o.ok; })
        return o.ok;
    else
        return !o.refusal;
}
} // namespace detail

// A rule's outcome with the role as it was before it (the role is unchanged unless it stands).
template <typename Outcome> struct Decided {
    Outcome out;
    std::optional<Role> before;
};

// Runs `decide` on a copy of `user`'s role (under `lock`, when given); the role takes the copy
// only when the outcome stands. Nothing, logged, for a user without a created role.
template <typename Outcome>
std::optional<Decided<Outcome>> decideWithBefore(Accounts& accounts, const std::string& user, const char* what,
                                                 const std::function<Outcome(Role&)>& decide,
                                                 std::mutex* lock = nullptr) {
    std::optional<Account> account = user.empty() ? std::nullopt : accounts.find(user);
    if (!account || !account->role.created) {
        engine::logWarn("devserver", what, " without a role; ignored");
        return std::nullopt;
    }
    Decided<Outcome> d;
    d.before = accounts.updateRole(user, [&](Role& r) {
        std::unique_lock<std::mutex> held;
        if (lock)
            held = std::unique_lock<std::mutex>(*lock);
        Role copy = r;
        d.out = decide(copy);
        if (detail::stands(d.out))
            r = std::move(copy);
    });
    return d;
}

// decideWithBefore for an outcome with a refusal code, which is logged.
template <typename Outcome>
std::optional<Outcome> decideOnRole(Accounts& accounts, const std::string& user, const char* what,
                                    const std::function<Outcome(Role&)>& decide, std::mutex* lock = nullptr) {
    std::optional<Decided<Outcome>> d = decideWithBefore<Outcome>(accounts, user, what, decide, lock);
    if (!d)
        return std::nullopt;
    if (d->out.refusal)
        engine::logInfo("devserver", what, " refused (", d->out.refusal, ")");
    return std::move(d->out);
}

// decideOnRole, then the outcome's pushes, whether the request stands or not.
template <typename Outcome>
void decideAndSend(Session& s, Accounts& accounts, const std::string& user, const char* what,
                   const std::function<Outcome(Role&)>& decide, std::mutex* lock = nullptr) {
    if (const std::optional<Outcome> out = decideOnRole<Outcome>(accounts, user, what, decide, lock))
        sendAll(s, out->pushes);
}

// The outcome of a rule with a reply of its own: `ok` when the role takes the change.
struct RuleOutcome {
    bool ok = false;
    std::vector<CSendMsg> pushes;
    std::vector<CSendMsg> reply;
};

// A refused rule's outcome: its reply `Reply` of `id` with the result `code` alone.
template <typename Reply, typename Outcome = RuleOutcome> Outcome refusal(MsgId id, int64_t code) {
    Outcome o;
    Reply r;
    r.result = code;
    o.reply.push_back(app::msgwire::encode(id, r));
    return o;
}

// A rule's outcome with the role after it.
template <typename Outcome> struct Answered {
    Outcome out;
    std::optional<Role> after;
};

// Runs `decide` as decideWithBefore does, then sends the outcome's pushes, the role's own pushes
// of the change (when it stands), then the reply. Nothing, logged, for a user without a role.
template <typename Outcome>
std::optional<Answered<Outcome>> decideAndAnswer(Session& s, Accounts& accounts, const std::string& user,
                                                 const char* what, const std::function<Outcome(Role&)>& decide,
                                                 std::mutex* lock = nullptr) {
    std::optional<Decided<Outcome>> d = decideWithBefore<Outcome>(accounts, user, what, decide, lock);
    if (!d)
        return std::nullopt;
    sendAll(s, d->out.pushes);
    std::optional<Account> after = accounts.find(user);
    if (d->out.ok && d->before && after)
        pushRoleChange(s, *d->before, after->role);
    sendAll(s, d->out.reply);
    return Answered<Outcome>{std::move(d->out), after ? std::optional<Role>(std::move(after->role)) : std::nullopt};
}

} // namespace devserver
