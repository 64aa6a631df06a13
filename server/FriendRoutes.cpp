/*
 * Answers the friend, assist and mail messages by reading and changing roles in the account store.
 * A request handler first resolves its session to an account and drops out without a reply when
 * there is none. Friends and applicants are stored as snapshots, and live() refreshes them from
 * the role before they are listed or accepted. An entry whose GUID matches a created role is a
 * player, whose own lists may change too; one without such a role is a robot and has no other
 * side. Applicants and mailboxes are seeded before something is added to them, so that later
 * seeding does not replace the addition.
 */
#include "server/FriendRoutes.h"

#include <algorithm>

#include "app/net/FriendMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/ArenaRoutes.h"
#include "server/LoginGame.h"
#include "server/MailRoutes.h"
#include "server/ModeBattleRoutes.h"
#include "server/RouteBase.h"
#include "server/SocialRoutes.h"
#include "server/TeamBattle.h"

namespace devserver {

namespace mw = app::msgwire;

namespace {
constexpr const char* kTag = "devserver.friends";

// Entries are matched by GUID, so a renamed or levelled friend still counts as the same one.
// Callers test this before adding, which keeps a list free of duplicates.
bool holds(const std::vector<SeededFriend>& list, const std::string& guid) {
    return std::any_of(list.begin(), list.end(), [&](const SeededFriend& f) { return f.guid == guid; });
}
// Removes whatever matches and does nothing when the GUID is absent, so callers may use it on the
// other side's list without checking that list first.
void drop(std::vector<SeededFriend>& list, const std::string& guid) {
    std::erase_if(list, [&](const SeededFriend& f) { return f.guid == guid; });
}

// The power is handed in because it needs the role's team. Callers that store the entry pass 0,
// since live() works the power out anew when the list is sent.
SeededFriend asEntry(const Role& r, bool online, int64_t power) {
    SeededFriend f;
    f.guid = r.guid;
    f.name = r.name;
    f.level = r.level;
    f.vip = r.idle.vip;
    f.captain = r.heroTemplateId;
    f.power = power;
    f.online = online ? 1 : 0;
    return f;
}

// A member of a team reply from a battle unit: its values, the rates as fractions, no additions
// and, as the battle side carries no equipment, four empty slots.
mw::TeamMemberWire memberOf(const SimUnit& u, int64_t teamPos) {
    mw::TeamMemberWire m;
    m.teamPos = teamPos;
    m.battlePos = u.pos;
    m.heroId = u.actorID;
    m.values = {double(u.maxHp), double(u.atk), 0, 0, 0.05, 0.95, 0.1, 0.5, 0, double(u.level)};
    // teamPower takes a whole team, so the unit is wrapped as the single starter of a team without
    // a bench to get its own power.
    m.fighting_capactiy = teamPower(SimTeam{1, {u}, {}});
    return m;
}

// Members are numbered from 1 across starters and bench together, with twelve at most. With five
// starters and two substitutes the starters get teamPos 1 to 5 and keep their own cells, while the
// substitutes get teamPos 6 and 7 and battlePos 10 and 11.
mw::MS2C_FriendTeamInfo teamReply(const std::string& guid, const SimTeam& team) {
    mw::MS2C_FriendTeamInfo r;
    r.result = app::eFI_Success;
    r.guid = guid;
    r.formation = team.formation;
    // The starters at their cells, the bench after the nine cells (10 to 12).
    int64_t pos = 0, bench = 9;
    for (const SimUnit& u : team.starters)
        if (pos < 12)
            r.members.push_back(memberOf(u, ++pos));
    for (const SimUnit& u : team.substitutes)
        if (pos < 12 && bench < 12) {
            r.members.push_back(memberOf(u, ++pos));
            r.members.back().battlePos = ++bench;
        }
    return r;
}

// The entry is filled by position, so its order must follow the fields of AssistEntry; the level
// goes in twice.
mw::AssistEntry assistOf(const SeededFriend& f) {
    return {f.guid, f.name, f.level, f.power, f.captain, f.level, 3000, 400};
}

} // namespace

// Walks the text one character at a time: the lead byte gives the length n, the bytes after it
// must carry the continuation bits, and i moves on by n while chars grows by one. The limit
// therefore counts characters and not bytes: 100 Chinese characters of three bytes pass at 300
// bytes. An empty text passes with a count of 0.
bool mailTextFits(const std::string& text, size_t max) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++chars) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte choose the length: 0xC3 shifted right by 5 is 6, so two
        // bytes; 0xE5 shifted by 4 is 0xE, so three. A stray continuation byte such as 0xA9 fits
        // no case and gives 0.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length test must come before the inner loop, which would otherwise read past the end
        // of a text cut off inside a character.
        if (n == 0 || i + n > text.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        i += n;
    }
    return chars <= max;
}

FriendRoutes::FriendRoutes(DevServer& server, LoginGame& login, ModeBattleRoutes& modes, SocialRoutes& social,
                           MailRoutes& mail)
    : server_(server), login_(login), modes_(modes), social_(social), mail_(mail) {
    installRequests(server);
    installAnswers(server);
    installTeamAndAssist(server);
    installMail(server);
}

// Searches the roles one by one, skipping accounts whose role is not created yet. The result holds
// its own copy of the role, so changes must go through updateRole with the returned user.
std::optional<FriendRoutes::Other> FriendRoutes::roleByGuid(const std::string& guid) const {
    for (auto& [user, role] : login_.accounts().roles())
        if (role.created && role.guid == guid)
            return Other{user, role};
    return std::nullopt;
}

std::optional<FriendRoutes::Other> FriendRoutes::roleByName(const std::string& name) const {
    for (auto& [user, role] : login_.accounts().roles())
        if (role.created && role.name == name)
            return Other{user, role};
    return std::nullopt;
}

bool FriendRoutes::online(const std::string& user) const {
    return !login_.sessionsOf(user).empty();
}

// Without a role behind the GUID the entry is returned as stored, which is how robots keep their
// values. For a role, everything is rebuilt from the account, and a role without a usable team 1
// gets power 0.
SeededFriend FriendRoutes::live(const SeededFriend& f) const {
    std::optional<Other> o = roleByGuid(f.guid);
    if (!o)
        return f;
    std::optional<SimTeam> team = teamOneSide(o->role);
    return asEntry(o->role, online(o->user), team ? teamPower(*team) : 0);
}

void FriendRoutes::installRequests(DevServer& server) {
    routeRequest<mw::C2MS_FriendApplyName>(server, app::MSG_C2MS_FRIEND_APPLY_NAME, "friend request",
                                           [this](Session& s, mw::C2MS_FriendApplyName& q) { apply(s, q.name); });
    // The lists with the roles as they stand.
    server.route(app::MSG_C2MS_GET_FRIENDS_DATA, [this](Session& s, CRecvMsg&) {
        const std::string user = login_.roleUserOf(s, "friends list");
        if (user.empty())
            return;
        mw::MS2C_FriendsData reply;
        for (const SeededFriend& f : modes_.listsOf(user).friends)
            reply.friends.push_back(friendEntryOf(live(f)));
        s.send(mw::encode(app::MSG_MS2C_FRIENDS_DATA, reply));
    });
    server.route(app::MSG_C2MS_GET_APPLICANT_DATA, [this](Session& s, CRecvMsg&) {
        const std::string user = login_.roleUserOf(s, "applicant list");
        if (user.empty())
            return;
        mw::MS2C_ApplicantData reply;
        for (const SeededFriend& f : social_.stateOf(user).applicants)
            reply.applicants.push_back(friendEntryOf(live(f)));
        s.send(mw::encode(app::MSG_MS2C_APPLICANT_DATA, reply));
    });
}

// The checks run in a fixed order and the first that fails sets the code: unknown name or oneself,
// already a friend, own list full. Past them a robot becomes a friend at once, while a player
// gains an applicant and has to answer.
void FriendRoutes::apply(Session& s, const std::string& name) {
    const std::string user = login_.roleUserOf(s, "friend request");
    if (user.empty())
        return;
    const ModeHoldings mine = modes_.listsOf(user);
    const Role self = login_.accounts().find(user)->role;
    int64_t code = app::eFI_Success;
    const std::vector<SeededFriend> robots = recommendedRobots();
    auto robot = std::find_if(robots.begin(), robots.end(), [&](const SeededFriend& r) { return r.name == name; });
    std::optional<Other> target = roleByName(name);
    // A robot's name wins over a role of the same name. With neither found the GUID stays empty
    // and the request ends as eFI_TargetNoLine, so the last branch below can rely on target being
    // set.
    const std::string guid = robot != robots.end() ? robot->guid : target ? target->role.guid : std::string();
    if (guid.empty() || guid == self.guid)
        code = app::eFI_TargetNoLine;
    else if (holds(mine.friends, guid))
        code = app::eFI_HasBeen;
    else if (int64_t(mine.friends.size()) >= self.friendsCaps)
        code = app::eFI_SelfFull;
    else if (robot != robots.end())
        login_.accounts().updateRole(user, [&](Role& r) { r.modes.friends.push_back(*robot); });
    else if (social_.stateOf(target->user).seeded) // seeded first, so that the seed keeps this applicant
        login_.accounts().updateRole(target->user, [&](Role& r) {
            if (!holds(r.social.applicants, self.guid))
                r.social.applicants.push_back(asEntry(self, true, 0));
        });
    engine::logInfo(kTag, user, " asks \"", name, "\": ", code);
    s.send(mw::encode(app::MSG_MS2C_FRIEND_APPLY_RESULT, mw::ResultReply{code}));
}

void FriendRoutes::installAnswers(DevServer& server) {
    routeRequest<mw::C2MS_FriendAgree>(server, app::MSG_C2MS_FRIEND_AGREE, "friend answer",
                                       [this](Session& s, mw::C2MS_FriendAgree& q) { agree(s, q.guid, q.agree); });
    server.route(app::MSG_C2MS_FRIEND_DEL, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_FriendGuid q;
        const std::string user = login_.roleUserOf(s, "friend deletion");
        if (user.empty() || !readRequest(msg, q, "friend deletion"))
            return;
        // The reply starts as a refusal and turns into a success once the friend is found in the
        // asker's own list.
        mw::MS2C_FriendDelResult reply{app::eFI_NotFriend, {}};
        if (holds(modes_.listsOf(user).friends, q.guid)) {
            const std::string own = login_.accounts().find(user)->role.guid;
            login_.accounts().updateRole(user, [&](Role& r) { drop(r.modes.friends, q.guid); });
            // The asker is taken off the other role's list as well, so that the friendship does
            // not survive on one side. A robot has no role and needs no second step.
            if (std::optional<Other> o = roleByGuid(q.guid))
                login_.accounts().updateRole(o->user, [&](Role& r) { drop(r.modes.friends, own); });
            reply = {app::eFI_Success, q.guid};
        }
        engine::logInfo(kTag, user, " deletes ", q.guid, ": ", reply.result);
        s.send(mw::encode(app::MSG_MS2C_FRIEND_DEL_RESULT, reply));
    });
}

// Answers one applicant. A refused request leaves the applicant waiting, for example when a list
// is full, so the player can accept later; a success removes the entry whether it was an
// acceptance or a refusal.
void FriendRoutes::agree(Session& s, const std::string& guid, int64_t handling) {
    const std::string user = login_.roleUserOf(s, "friend answer");
    if (user.empty())
        return;
    // Called for its seeding, before the role is copied, so that the copy below already holds the
    // seeded applicants.
    social_.stateOf(user);
    const Role self = login_.accounts().find(user)->role;
    mw::MS2C_FriendAgreeResult reply;
    reply.handling = handling == 1 ? 1 : 0;
    // The iterator points into the local copy self, so it stays valid while updateRole removes the
    // stored entry.
    auto it = std::find_if(self.social.applicants.begin(), self.social.applicants.end(),
                           [&](const SeededFriend& f) { return f.guid == guid; });
    std::optional<Other> other = roleByGuid(guid);
    // A negative cap is raised to 0 first; converted straight to size_t it would become a huge
    // number and lift the limit.
    const size_t caps = size_t(std::max<int64_t>(0, self.friendsCaps));
    if (it == self.social.applicants.end())
        reply.result = app::eFI_NoApply;
    else if (reply.handling == 1 && modes_.listsOf(user).friends.size() >= caps)
        reply.result = app::eFI_SelfFull;
    else if (reply.handling == 1 && other &&
             modes_.listsOf(other->user).friends.size() >= size_t(std::max<int64_t>(0, other->role.friendsCaps)))
        reply.result = app::eFI_TargetFull;
    else
        reply.result = app::eFI_Success;
    if (reply.result == app::eFI_Success) {
        // Refreshed before it is stored, so the new friend and the reply carry the role's present
        // name, level and power instead of those at the time of the request.
        const SeededFriend applicant = live(*it);
        login_.accounts().updateRole(user, [&](Role& r) {
            drop(r.social.applicants, guid);
            if (reply.handling == 1 && !holds(r.modes.friends, guid))
                r.modes.friends.push_back(applicant);
        });
        // The friendship is entered on the other side too, unless the asker is already there.
        // Robots have no role and skip this.
        if (reply.handling == 1 && other)
            login_.accounts().updateRole(other->user, [&](Role& r) {
                if (!holds(r.modes.friends, self.guid))
                    r.modes.friends.push_back(asEntry(self, true, 0));
            });
        reply.guid = guid;
        reply.name = applicant.name;
        reply.grade = applicant.level;
        reply.vipgrade = applicant.vip;
        reply.strength = applicant.power;
        reply.captain = applicant.captain;
    }
    engine::logInfo(kTag, user, reply.handling == 1 ? " accepts " : " refuses ", guid, ": ", reply.result);
    s.send(mw::encode(app::MSG_MS2C_FRIEND_AGREE_RESULT, reply));
}

void FriendRoutes::installTeamAndAssist(DevServer& server) {
    server.route(app::MSG_C2MS_FRIEND_TEAM_INFO, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_FriendGuid q;
        const std::string user = login_.roleUserOf(s, "friend team");
        if (user.empty() || !readRequest(msg, q, "friend team"))
            return;
        const ModeHoldings lists = modes_.listsOf(user);
        auto f = std::find_if(lists.friends.begin(), lists.friends.end(),
                              [&](const SeededFriend& x) { return x.guid == q.guid; });
        mw::MS2C_FriendTeamInfo reply;
        if (f == lists.friends.end()) {
            reply.result = app::eFI_NotFriend; // no GUID, no members: the client opens nothing
        } else if (std::optional<Other> o = roleByGuid(q.guid)) {
            // A friend with a role shows its team 1, or the default team when it has none; a
            // robot's team is made from the seed and level kept in its entry.
            reply = teamReply(q.guid, teamOneSide(o->role).value_or(defaultPlayerTeam()));
        } else {
            reply = teamReply(q.guid, seededTeam(f->seed, f->level));
        }
        s.send(mw::encode(app::MSG_MS2C_FRIEND_TEAM_INFO_RESULT, reply));
    });
    // Friends come first with fresh values, then the recommended robots that are not friends yet,
    // so a befriended robot is listed once. The lambda is copied into both users below because it
    // is a local of this method.
    auto assistList = [this](const std::string& user) {
        mw::MS2C_AssistList list;
        for (const SeededFriend& f : modes_.listsOf(user).friends)
            list.players.push_back(assistOf(live(f)));
        for (const SeededFriend& r : recommendedRobots())
            if (!holds(modes_.listsOf(user).friends, r.guid))
                list.players.push_back(assistOf(r));
        return mw::encode(app::MSG_MS2C_ASSIST_LIST, list);
    };
    server.route(app::MSG_C2MS_ASSIST_LIST, [this, assistList](Session& s, CRecvMsg&) {
        const std::string user = login_.roleUserOf(s, "assist list");
        if (!user.empty())
            s.send(assistList(user));
    });
    // An account without a created role gets nothing. Otherwise the entering player receives the
    // list, and then its own entry goes to the sessions of the other accounts, friends or not.
    login_.afterInitReturn([this, assistList](Session& s, const std::string& user) {
        std::optional<Account> a = user.empty() ? std::nullopt : login_.accounts().find(user);
        if (!a || !a->role.created)
            return;
        s.send(assistList(user));
        std::optional<SimTeam> team = teamOneSide(a->role);
        const CSendMsg update =
            mw::encode(app::MSG_MS2C_ASSIST_UPDATE, assistOf(asEntry(a->role, true, team ? teamPower(*team) : 0)));
        for (const auto& [other, role] : login_.accounts().roles())
            if (other != user)
                for (uint64_t connection : login_.sessionsOf(other))
                    server_.pushTo(connection, update);
    });
}

void FriendRoutes::installMail(DevServer& server) {
    server.route(app::MSG_C2MS_MAIL_SEND, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_MailSend q;
        const std::string user = login_.roleUserOf(s, "mail");
        if (user.empty() || !readRequest(msg, q, "mail"))
            return;
        std::optional<Other> to = roleByGuid(q.guid);
        // This code stands when the GUID belongs to no created role, which includes robots, or
        // when the text does not fit.
        int64_t code = app::eMail_None;
        if (to && mailTextFits(q.text)) {
            mail_.mailboxOf(to->user); // seeded first, so that the seed does not replace this mail
            const Role self = login_.accounts().find(user)->role;
            const int64_t now = login_.serverNow();
            login_.accounts().updateRole(to->user, [&](Role& r) {
                mw::MailRecord m;
                char guid[40];
                // The masks hold the two numbers to 4 and 12 hex digits, so the result is 38
                // characters plus the terminator and fits the buffer. The first number is the
                // count of mails already there: a mailbox with 3 mails gives 0003.
                std::snprintf(guid, sizeof guid, "{4D41494C-%04X-4000-8000-%012llX}",
                              unsigned(r.social.mails.size() & 0xFFFF), (unsigned long long)(now & 0xFFFFFFFFFFFFll));
                m.guid = guid;
                m.sendGuid = self.guid;
                m.sendName = self.name;
                m.iconId = self.heroTemplateId;
                m.sendTime = now;
                m.content = q.text;
                r.social.mails.push_back(m);
            });
            code = app::eMail_Success;
        }
        engine::logInfo(kTag, user, " mails ", q.guid, ": ", code);
        s.send(mw::encode(app::MSG_MS2C_MAIL_SEND_RE, mw::ResultReply{code}));
    });
}

} // namespace devserver
