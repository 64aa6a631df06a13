#pragma once
// The development server's mailboxes: each role's mailbox is seeded the first time it is asked
// for with two mails, a system mail with an attachment and a player's mail; the mailbox request
// is answered from it, and an unread mail raises the hint flag yj_noReadMail. Kept per account
// with the role (server/SocialState.h), so in the state file when the server has one.
//
//   devserver::LoginGame login(server, {});
//   devserver::MailRoutes mail(server, login);   // routes installed
#include <string>
#include <vector>

#include "app/net/MailMsgs.h"
#include "server/DevServer.h"

namespace devserver {

class LoginGame;

class MailRoutes {
public:
    MailRoutes(DevServer& server, LoginGame& login);
    MailRoutes(const MailRoutes&) = delete;
    MailRoutes& operator=(const MailRoutes&) = delete;
    // The user's mailbox, seeded first when it has none yet; empty for a user without a role.
    std::vector<app::msgwire::MailRecord> mailboxOf(const std::string& user);

private:
    LoginGame& login_;
};

} // namespace devserver
