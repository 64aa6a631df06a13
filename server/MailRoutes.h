#pragma once
// The development server's mailboxes: each role's mailbox is seeded the first time it is asked
// for with two mails, a system mail with an attachment and a player's mail; the mailbox request
// is answered from it, and an unread mail raises the hint flag yj_noReadMail. Kept in memory.
//
//   devserver::LoginGame login(server, {});
//   devserver::MailRoutes mail(server, login);   // routes installed
#include <map>
#include <mutex>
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
    // The user's mailbox, seeded first when it has none yet.
    std::vector<app::msgwire::MailRecord> mailboxOf(const std::string& user);

private:
    LoginGame& login_;
    std::mutex mutex_;
    std::map<std::string, std::vector<app::msgwire::MailRecord>> boxes_;
};

} // namespace devserver
