#pragma once
// The development server's mailboxes: each role's mailbox is seeded the first time it is asked
// for with four mails, a system mail with two tokens, one with three items, one without an
// attachment and a player's letter; the mailbox request is answered from it, and an unread mail
// raises the hint flag yj_noReadMail. Kept per account with the role (server/SocialState.h), so
// in the state file when the server has one.
//
// The mail operations: an open marks the mail read (no answer); a take answers {eMail_Success,
// guid}, then grants the attachment through the gain writer (its pushes, then the gain notice),
// or answers eMail_NoAttach (none waits) or eMail_None (no such mail); a deletion answers each
// GUID: eMail_HasAttach while an attachment waits, eMail_None when unknown, else the mail goes
// with {eMail_Success, guid}. A deletion whose count is beyond the GUIDs that follow is refused
// whole and logged.
//
//   devserver::LoginGame login(server, {});
//   devserver::MailRoutes mail(server, login);   // routes installed
#include <mutex>
#include <random>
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
    void take(Session& s, const std::string& guid);
    void remove(Session& s, const std::vector<std::string>& guids);

    LoginGame& login_;
    std::mutex randomLock_;
    std::mt19937_64 random_;
};

} // namespace devserver
