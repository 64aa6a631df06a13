#include "server/MailRoutes.h"

#include <array>
#include <optional>

#include "app/commonLib/GlobalEvent.h"
#include "app/net/ActivitorMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/LoginGame.h"

namespace devserver {

namespace mw = app::msgwire;

namespace {
constexpr const char* kTag = "devserver.mail";
constexpr int64_t kSeedTime = 1'800'000'000;

// A new role's mailbox: a system mail with two tokens attached and a player's letter, their GUIDs
// made from the role's own so that they differ between roles.
std::vector<mw::MailRecord> seedMailbox(const std::string& roleGuid) {
    const std::string tail =
        roleGuid.size() > 13 ? roleGuid.substr(roleGuid.size() - 13) : std::string("000000000000}");
    mw::MailRecord welcome;
    welcome.guid = "{4D41494C-0001-4000-8000-" + tail;
    welcome.sendGuid = app::NULL_GUID;
    welcome.sendName = "系统";
    welcome.adjunctType = 1;
    welcome.adjunctId = 10004;
    welcome.adjunctGrade = 1;
    welcome.adjunctNum = 2;
    welcome.sendTime = kSeedTime;
    welcome.content = "欢迎主公！附上神将令两枚。";
    mw::MailRecord letter;
    letter.guid = "{4D41494C-0002-4000-8000-" + tail;
    letter.sendGuid = "{0A0B0C0D-0000-4000-8000-000000000001}";
    letter.sendName = "诸葛亮";
    letter.iconId = 100120;
    letter.sendTime = kSeedTime + 60;
    letter.content = "主公，隆中一别，望早日相见。";
    return {welcome, letter};
}
} // namespace

MailRoutes::MailRoutes(DevServer& server, LoginGame& login) : login_(login) {
    server.route(app::MSG_C2MS_MAIL_GET, [this](Session& s, CRecvMsg&) {
        const std::string user = login_.userOf(s);
        if (user.empty()) {
            engine::logWarn(kTag, "mailbox request from a connection without a role; refused");
            return;
        }
        s.send(mw::encode(app::MSG_MS2C_MAIL_DATA, mw::MS2C_MailData{mailboxOf(user)}));
    });
    login_.addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) {
        bool unread = false;
        for (const mw::MailRecord& m : mailboxOf(user))
            unread = unread || m.readTime == 0;
        for (size_t i = 0; i < flags.size(); ++i)
            if (mw::kGameHintTipIds[i] == "yj_noReadMail")
                flags[i] = unread ? 1 : 0;
    });
}

std::vector<mw::MailRecord> MailRoutes::mailboxOf(const std::string& user) {
    std::optional<Account> account = login_.accounts().find(user);
    if (!account || !account->role.created)
        return {};
    if (!account->role.social.mailSeeded) {
        login_.accounts().updateRole(user, [](Role& r) {
            if (r.social.mailSeeded)
                return; // seeded meanwhile by another connection
            r.social.mails = seedMailbox(r.guid);
            r.social.mailSeeded = true;
        });
        account = login_.accounts().find(user);
    }
    return account ? account->role.social.mails : std::vector<mw::MailRecord>{};
}

} // namespace devserver
