/*
 * Edits a stored role and sends the session the pushes of the difference, taken between the role
 * as it was before the edit and the role found afterwards.
 */
#include "server/RouteBase.h"

#include "server/LoginGame.h"

namespace devserver {

void sendAll(Session& s, const std::vector<CSendMsg>& messages) {
    for (const CSendMsg& m : messages)
        s.send(m);
}

void pushRoleChange(Session& s, const Role& before, const Role& after) {
    sendAll(s, rolePushes(before, after));
}

void pushRoleChange(Session& s, Accounts& accounts, const std::string& user, const Role& before) {
    if (const std::optional<Account> account = accounts.find(user))
        pushRoleChange(s, before, account->role);
}

std::optional<Role> changeRole(Session& s, Accounts& accounts, const std::string& user,
                               const std::function<void(Role&)>& edit) {
    std::optional<Role> before = accounts.updateRole(user, edit);
    // The role is looked up again for the comparison, so nothing is sent when the user was
    // unknown.
    if (before)
        pushRoleChange(s, accounts, user, *before);
    return before;
}

} // namespace devserver
