/*
 * Serves the mail requests of game-server connections from the mail list in each role's social
 * state, and reports unread mail to the login's hint reply. A request is tied to a user through
 * LoginGame, then mailboxOf makes sure the starting mails exist, and changes run inside
 * Accounts::updateRole. Answers to takes and deletions are gathered during that update and sent
 * after it. The routes and the hint source capture this object, so it must outlive their use and
 * be built before the server starts.
 */
#include "server/MailRoutes.h"

#include <array>
#include <optional>

#include "app/commonLib/GlobalEvent.h"
#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/ItemRoutes.h"
#include "server/LoginGame.h"
#include "server/RouteBase.h"

namespace devserver {

namespace mw = app::msgwire;

namespace {
constexpr const char* kTag = "devserver.mail";
// A fixed time rather than the server's clock, so the seeded mails carry the same send times in
// every run, one minute apart.
constexpr int64_t kSeedTime = 1'800'000'000;

// A new role's mailbox: a system mail with two tokens attached, a player's letter, a notice
// without attachment and a gift of three strengthening stones, their GUIDs made from the role's
// own so that they differ between roles.
std::vector<mw::MailRecord> seedMailbox(const std::string& roleGuid) {
    // The last 13 characters of a full GUID are its final 12 digits and the closing brace:
    // "{0A0B0C0D-0000-4000-8000-000000000001}" gives "000000000001}". A text of 13 characters or
    // fewer takes the zero tail, so the mail GUIDs keep their form.
    const std::string tail =
        roleGuid.size() > 13 ? roleGuid.substr(roleGuid.size() - 13) : std::string("000000000000}");
    mw::MailRecord welcome;
    welcome.guid = "{4D41494C-0001-4000-8000-" + tail;
    welcome.sendGuid = app::NULL_GUID;
    welcome.sendName = "系统";
    welcome.adjunctType = app::eDT_Item;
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
    mw::MailRecord notice;
    notice.guid = "{4D41494C-0003-4000-8000-" + tail;
    notice.sendGuid = app::NULL_GUID;
    notice.sendName = "系统";
    notice.sendTime = kSeedTime + 120;
    notice.content = "服务器将于每日凌晨维护，请主公留意。";
    mw::MailRecord gift;
    gift.guid = "{4D41494C-0004-4000-8000-" + tail;
    gift.sendGuid = app::NULL_GUID;
    gift.sendName = "系统";
    gift.adjunctType = app::eDT_Item;
    gift.adjunctId = app::eSTID_Euip_SS;
    gift.adjunctGrade = 1;
    gift.adjunctNum = 3;
    gift.sendTime = kSeedTime + 180;
    gift.content = "开服礼物：强化石三枚。";
    return {welcome, letter, notice, gift};
}

// Points into the role's own list, so the result holds only inside the updateRole callback and
// until the list changes; null when no mail has the GUID.
mw::MailRecord* mailOf(Role& r, const std::string& guid) {
    for (mw::MailRecord& m : r.social.mails)
        if (m.guid == guid)
            return &m;
    return nullptr;
}

engine::CSendMsg outcome(app::MsgId id, int64_t code, const std::string& guid) {
    return mw::encode(id, mw::MS2C_MailOutcome{code, guid});
}
} // namespace

// Attachment grants draw from a generator derived from the login's seed, so a repeated seed
// repeats its start; the XOR keeps it from starting in the same state as one seeded with the plain
// value.
MailRoutes::MailRoutes(DevServer& server, LoginGame& login) : login_(login), random_(login.seed() ^ 0x4d61696cull) {
    server.route(app::MSG_C2MS_MAIL_GET, [this](Session& s, CRecvMsg&) {
        const std::string user = login_.userOf(s);
        if (user.empty()) {
            engine::logWarn(kTag, "mailbox request from a connection without a role; refused");
            return;
        }
        // A validated user without a created role passes the check above and is answered with an
        // empty mailbox.
        s.send(mw::encode(app::MSG_MS2C_MAIL_DATA, mw::MS2C_MailData{mailboxOf(user)}));
    });
    server.route(app::MSG_C2MS_MAIL_OPEN, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_MailGuid q;
        const std::string user = login_.userOf(s);
        if (user.empty() || !readRequest(msg, q, "mail open"))
            return;
        (void)mailboxOf(user); // seeded first, as a mailbox request would
        // A read time of 0 means unread, so a clock at 0 or below is stored as 1. Opening a mail
        // again overwrites its read time.
        const int64_t now = login_.serverNow();
        login_.accounts().updateRole(user, [&](Role& r) {
            if (mw::MailRecord* m = mailOf(r, q.guid))
                m->readTime = now > 0 ? now : 1;
        });
    });
    routeRequest<mw::C2MS_MailGuid>(server, app::MSG_C2MS_MAIL_TAKE_ATTACHMENT, "mail take",
                                    [this](Session& s, mw::C2MS_MailGuid& q) { take(s, q.guid); });
    routeRequest<mw::C2MS_MailDel>(server, app::MSG_C2MS_MAIL_DEL, "mail deletion",
                                   [this](Session& s, mw::C2MS_MailDel& q) { remove(s, q.guids); });
    login_.addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) {
        bool unread = false;
        for (const mw::MailRecord& m : mailboxOf(user))
            unread = unread || m.readTime == 0;
        // The flags run parallel to the tip ids, so the slot is found by name. It is written as 0
        // too, and the other slots stay as they were.
        for (size_t i = 0; i < flags.size(); ++i)
            if (mw::kGameHintTipIds[i] == "yj_noReadMail")
                flags[i] = unread ? 1 : 0;
    });
}

void MailRoutes::take(Session& s, const std::string& guid) {
    const std::string user = login_.userOf(s);
    if (user.empty()) {
        engine::logWarn(kTag, "mail take from a connection without a role; refused");
        return;
    }
    (void)mailboxOf(user);
    const int64_t now = login_.serverNow();
    // Stands unless the update below finds the mail, so an unknown GUID is answered with this
    // code.
    int64_t code = app::eMail_None;
    std::vector<CSendMsg> gains;
    login_.accounts().updateRole(user, [&](Role& r) {
        mw::MailRecord* m = mailOf(r, guid);
        if (!m)
            return;
        if (m->adjunctNum <= 0) {
            code = app::eMail_NoAttach;
            return;
        }
        // The attachment is copied out before its fields are cleared. Clearing happens in the same
        // role update as the grant, so a second take of this mail ends in eMail_NoAttach above.
        const std::vector<mw::GainWire> entry{{m->adjunctType, m->adjunctId, m->adjunctGrade, m->adjunctNum}};
        m->readTime = now > 0 ? now : 1;
        m->adjunctNum = 0;
        m->adjunctType = 0;
        // The generator is shared by all connections and std::mt19937_64 has no locking of its
        // own. The lock is taken inside the role update; keep that order wherever both are needed.
        std::lock_guard lock(randomLock_);
        grantAndNotify(r, entry, random_, gains, now);
        code = app::eMail_Success;
    });
    if (code != app::eMail_Success)
        engine::logInfo(kTag, "mail take refused (", code, ")");
    // The outcome goes before the gain messages. After a refusal nothing was granted, so the list
    // sent next is empty.
    s.send(outcome(app::MSG_MS2C_MAIL_TAKE_ATTACHMENT_RE, code, guid));
    sendAll(s, gains);
}

void MailRoutes::remove(Session& s, const std::vector<std::string>& guids) {
    const std::string user = login_.userOf(s);
    if (user.empty()) {
        engine::logWarn(kTag, "mail deletion from a connection without a role; refused");
        return;
    }
    (void)mailboxOf(user);
    std::vector<CSendMsg> answers;
    login_.accounts().updateRole(user, [&](Role& r) {
        // Each GUID is judged against the list as the earlier ones left it: the same deletable
        // mail named twice gets eMail_Success, then eMail_None.
        for (const std::string& guid : guids) {
            const mw::MailRecord* m = mailOf(r, guid);
            const int64_t code = !m ? app::eMail_None : m->adjunctNum > 0 ? app::eMail_HasAttach : app::eMail_Success;
            // Erasing leaves m dangling, so only the request's own guid is used from here on.
            if (code == app::eMail_Success)
                std::erase_if(r.social.mails, [&](const mw::MailRecord& x) { return x.guid == guid; });
            else
                engine::logInfo(kTag, "mail deletion refused (", code, ")");
            answers.push_back(outcome(app::MSG_MS2C_MAIL_DEL_RE, code, guid));
        }
    });
    sendAll(s, answers);
}

std::vector<mw::MailRecord> MailRoutes::mailboxOf(const std::string& user) {
    std::optional<Account> account = login_.accounts().find(user);
    if (!account || !account->role.created)
        return {};
    // Seeding hangs on its own flag, not on an empty list, so a role that deleted all its mails
    // gets no new set. This check spares an update on later calls; the one inside the update
    // decides.
    if (!account->role.social.mailSeeded) {
        login_.accounts().updateRole(user, [](Role& r) {
            if (r.social.mailSeeded)
                return; // seeded meanwhile by another connection
            r.social.mails = seedMailbox(r.guid);
            r.social.mailSeeded = true;
        });
        // The account read above is a copy from before the seeding, so it is fetched again.
        account = login_.accounts().find(user);
    }
    return account ? account->role.social.mails : std::vector<mw::MailRecord>{};
}

} // namespace devserver
