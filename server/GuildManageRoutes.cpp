// The own guild's management on the development server: who may do what goes by the asking
// member's post (1 leader, 2 vice leader, 3 officer, 4 member); a refusal changes nothing.
#include <algorithm>
#include <iterator>

#include "app/net/GuildMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/GuildRoutes.h"
#include "server/LoginGame.h"
#include "server/ShopDraws.h"
#include "server/ShopTables.h"

namespace devserver {

namespace mw = app::msgwire;

namespace {

constexpr const char* kTag = "devserver.guild";

using Changed = std::vector<std::pair<std::string, Role>>;

GuildPerson* memberOf(ServerGuild& g, const std::string& user) {
    for (GuildPerson& p : g.members)
        if (!user.empty() && p.user == user)
            return &p;
    return nullptr;
}

// Finds robots as well as role members, since both carry a GUID. The pointer has the same short
// life as that of memberOf.
GuildPerson* memberByGuid(ServerGuild& g, const std::string& guid) {
    for (GuildPerson& p : g.members)
        if (p.guid == guid)
            return &p;
    return nullptr;
}

// Sets a role member's guild and post, noting the role as it was.
void setRole(const Accounts::RoleOf& roleOf, const std::string& user, const std::string& guild, int64_t post,
             Changed& changed) {
    // A robot has no role to update, so callers may pass every member here without sorting them
    // first.
    if (user.empty())
        return;
    Role* r = roleOf(user);
    if (!r)
        return;
    // The copy must be taken before the two assignments below, because pushRoleChanges hands it on
    // as the state before the change.
    changed.emplace_back(user, *r);
    r->guildGuid = guild;
    r->guildPost = post;
}

void sendResult(Session& s, app::MsgId id, int64_t result) {
    s.send(mw::encode(id, mw::ResultReply{result}));
}

} // namespace

// The handlers call this after the guild change has ended and the reply has been sent. A refusal
// leaves the list empty, so nothing is pushed then.
void GuildRoutes::pushRoleChanges(const Changed& changed) {
    for (const auto& [user, before] : changed)
        pushRoleChange(user, before);
}

// Several rows share a handler: the flag tells admit whether to accept or refuse, and setText
// whether it sets the declaration or the notice. A new request needs just another row.
void GuildRoutes::installManagement(DevServer& server) {
    // One row a request: its id and its handler.
    struct Row {
        const app::MsgId& request; // numbered once the catalogues load
        void (*handle)(GuildRoutes&, Session&, CRecvMsg&);
    };
    // The handlers capture nothing, so they convert to plain function pointers; the guild object
    // reaches them as their first argument.
    static const Row kRows[] = {
        {app::MSG_C2MS_GUILD_GET_MEMBER, [](GuildRoutes& g, Session& s, CRecvMsg&) { g.members(s); }},
        {app::MSG_C2MS_GUILD_GET_APPLYMEMBER, [](GuildRoutes& g, Session& s, CRecvMsg&) { g.applicants(s); }},
        {app::MSG_C2MS_GUILD_INSERT_MEMBER, [](GuildRoutes& g, Session& s, CRecvMsg& m) { g.admit(s, m, true); }},
        {app::MSG_C2MS_GUILD_CANCEL_APPLY, [](GuildRoutes& g, Session& s, CRecvMsg& m) { g.admit(s, m, false); }},
        {app::MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD, [](GuildRoutes& g, Session& s, CRecvMsg& m) { g.expel(s, m); }},
        {app::MSG_C2MS_GUILD_MEMBER_QUITGUILD, [](GuildRoutes& g, Session& s, CRecvMsg&) { g.leave(s); }},
        {app::MSG_C2MS_SET_GUANZHI, [](GuildRoutes& g, Session& s, CRecvMsg& m) { g.setPost(s, m); }},
        {app::MSG_C2MS_ZHUANRANG_GUILD, [](GuildRoutes& g, Session& s, CRecvMsg&) { g.transfer(s); }},
        {app::MSG_C2MS_GUILD_DISSOLVE, [](GuildRoutes& g, Session& s, CRecvMsg&) { g.dissolve(s); }},
        {app::MSG_C2MS_SET_XUANYAN, [](GuildRoutes& g, Session& s, CRecvMsg& m) { g.setText(s, m, true); }},
        {app::MSG_C2MS_SET_GONGGAO, [](GuildRoutes& g, Session& s, CRecvMsg& m) { g.setText(s, m, false); }},
        {app::MSG_C2MS_OPEN_KEJI_LIST, [](GuildRoutes& g, Session& s, CRecvMsg&) { g.sciences(s); }},
        {app::MSG_C2MS_LVUP_KEJI, [](GuildRoutes& g, Session& s, CRecvMsg& m) { g.raiseScience(s, m); }},
        {app::MSG_C2MS_MAPWAR_BUY, [](GuildRoutes& g, Session& s, CRecvMsg&) { g.buyAttack(s); }},
    };
    // The handler pointer is copied into the stored lambda, which also captures this, so the
    // GuildRoutes object must outlive its routes.
    for (const Row& row : kRows)
        server.route(row.request, [this, handle = row.handle](Session& s, CRecvMsg& m) { handle(*this, s, m); });
}

// Runs a rule on the asker's guild inside changeGuilds and returns the rule's code, or
// eGUILD_NoGuild without running it. A rule checks post and conditions first and returns its
// refusal before changing members, posts or roles. The references in OwnGuild hold only during the
// call, so whatever a handler needs afterwards must leave through the code, changed or a captured
// variable.
int64_t GuildRoutes::inOwnGuild(const std::string& user, Changed& changed, const OwnGuildRule& rule) {
    int64_t result = 0;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        ServerGuild* g = book.ofMember(user);
        if (!g) {
            result = app::eGUILD_NoGuild;
            return;
        }
        // The member is dereferenced without a test because ofMember has just found this guild by
        // the same user, and the handlers turn away an empty user beforehand.
        OwnGuild own{book, *g, *memberOf(*g, user), roleOf, changed};
        result = rule(own);
    });
    return result;
}

// Online first, by post and then level down; the offline after them. A role member's name, level
// and GUID come from its role, its online state from its connections.
void GuildRoutes::members(Session& s) {
    const std::string user = roleUser(s, "a member list request");
    if (user.empty())
        return;
    // A local copy of the book is enough, as this request changes nothing.
    GuildBook book = context_.accounts.guilds();
    ServerGuild* g = book.ofMember(user);
    if (!g)
        return sendResult(s, app::MSG_MS2C_GUILD_GET_MEMBER, app::eGUILD_NoGuild);
    mw::GuildMembers out;
    out.curMemberNum = int64_t(g->members.size());
    out.maxMemberNum = context_.tables.maxmember(g->level);
    for (const GuildPerson& p : g->members) {
        // The fields are filled by position, starting with the online state, which is set below.
        // If a role member's account is not found, the values kept in the guild stay in place.
        mw::GuildMember m{0,       p.guid,           p.name, p.signature, p.level, p.lastLogin,
                          p.power, p.leaderTemplate, 0,      0,           p.post,  p.contribution};
        if (!p.user.empty()) {
            if (const std::optional<Account> a = context_.accounts.find(p.user)) {
                m.playerGUID = a->role.guid;
                m.playerName = a->role.name;
                m.playerLv = a->role.level;
            }
            m.onlineState = context_.sessionsOf(p.user).empty() ? 0 : 1;
        } else {
            // A robot has no connections; a last login of 0 marks it as online.
            m.onlineState = p.lastLogin == 0 ? 1 : 0;
        }
        out.memberList.push_back(std::move(m));
    }
    // For example, an online vice leader comes before an online member of a higher level, two
    // online members of levels 20 and 30 appear as 30, 20, and an offline leader comes after both.
    std::stable_sort(out.memberList.begin(), out.memberList.end(),
                     [](const mw::GuildMember& a, const mw::GuildMember& b) {
                         if (a.onlineState != b.onlineState)
                             return a.onlineState > b.onlineState;
                         // Both are offline here, since the states are equal. Treating them as
                         // equal lets the stable sort keep them in the guild's own order.
                         if (a.onlineState == 0)
                             return false;
                         if (a.post != b.post)
                             return a.post < b.post;
                         return a.playerLv > b.playerLv;
                     });
    s.send(mw::encode(app::MSG_MS2C_GUILD_GET_MEMBER, mw::MS2C_GuildGetMember{app::eGUILD_GetSuccess, out}));
}

void GuildRoutes::applicants(Session& s) {
    const std::string user = roleUser(s, "an applicant list request");
    if (user.empty())
        return;
    GuildBook book = context_.accounts.guilds();
    ServerGuild* g = book.ofMember(user);
    if (!g)
        return sendResult(s, app::MSG_MS2C_GUILD_GET_APPLYMEMBER, app::eGUILD_NoGuild);
    // Officers and ordinary members, posts 3 and 4, may not see the applicants; the same limit
    // holds in admit.
    if (memberOf(*g, user)->post > 2)
        return sendResult(s, app::MSG_MS2C_GUILD_GET_APPLYMEMBER, app::eGUILD_NoAccess);
    // One online (a robot without a last login, a role with a connection) logged in now.
    const int64_t now = context_.now();
    mw::GuildApplicants out;
    for (const GuildPerson& p : g->applicants) {
        const bool online = p.user.empty() ? p.lastLogin == 0 : !context_.sessionsOf(p.user).empty();
        out.verifyList.push_back(
            {p.guid, p.name, p.signature, p.level, online ? now : p.lastLogin, p.power, p.leaderTemplate, 0, 0});
    }
    s.send(mw::encode(app::MSG_MS2C_GUILD_GET_APPLYMEMBER, mw::MS2C_GuildApplyMembers{app::eGUILD_GetSuccess, out}));
}

// An applicant admitted (as a member, its other applications dropped) or refused, by name.
void GuildRoutes::admit(Session& s, CRecvMsg& msg, bool accept) {
    mw::C2MS_GuildText req;
    if (!mw::decode(msg, req))
        return;
    const std::string user = roleUser(s, accept ? "an admission" : "a refusal");
    if (user.empty())
        return;
    const app::MsgId reply = accept ? app::MSG_MS2C_GUILD_INSERT_MEMBER : app::MSG_MS2C_GUILD_CANCEL_APPLY;
    Changed changed;
    const int64_t result = inOwnGuild(user, changed, [&](OwnGuild& own) -> int64_t {
        ServerGuild* g = &own.guild;
        if (own.me.post > 2)
            return app::eGUILD_NoAccess;
        auto it = std::find_if(g->applicants.begin(), g->applicants.end(),
                               [&](const GuildPerson& p) { return p.name == req.value; });
        if (it == g->applicants.end())
            return accept ? app::eGUILD_InsertFalse : app::eGUILD_CancelFalse;
        if (!accept) {
            g->applicants.erase(it);
            return app::eGUILD_CancelSuccess;
        }
        // The place is checked before the lists are touched, so an applicant turned away by a full
        // guild stays on the list and can be admitted later.
        if (int64_t(g->members.size()) >= context_.tables.maxmember(g->level))
            return app::eGUILD_FullMember;
        // A copy is needed because the erasing below destroys the entry that the iterator points
        // to.
        GuildPerson joining = *it;
        joining.post = 4;
        const std::string guid = g->guid;
        // A player may have applied to several guilds, and the loop clears those applications,
        // this guild's included. A robot must go by its iterator instead: its user is empty, and
        // matching on that would sweep out the other robots too.
        if (!joining.user.empty())
            for (ServerGuild& other : own.book.guilds)
                std::erase_if(other.applicants, [&](const GuildPerson& p) { return p.user == joining.user; });
        else
            g->applicants.erase(it);
        g = own.book.byGuid(guid);
        g->members.push_back(joining);
        g->addEvent(joining.name + "加入了军团");
        setRole(own.roleOf, joining.user, guid, 4, own.changed);
        return app::eGUILD_InsertSuccess;
    });
    // The name is echoed back on success; after a refusal the reply carries an empty one.
    const bool done = result == (accept ? app::eGUILD_InsertSuccess : app::eGUILD_CancelSuccess);
    if (accept)
        s.send(mw::encode(reply, mw::MS2C_GuildInsertMember{result, {done ? req.value : std::string()}}));
    else
        s.send(mw::encode(reply, mw::MS2C_GuildCancelApply{result, {done ? req.value : std::string()}}));
    pushRoleChanges(changed);
}

// The leader may expel anyone else, the vice leader officers and members.
void GuildRoutes::expel(Session& s, CRecvMsg& msg) {
    mw::C2MS_GuildExpel req;
    if (!mw::decode(msg, req))
        return;
    const std::string user = roleUser(s, "an expulsion");
    if (user.empty())
        return;
    Changed changed;
    const int64_t result = inOwnGuild(user, changed, [&](OwnGuild& own) -> int64_t {
        ServerGuild& g = own.guild;
        const int64_t mine = own.me.post;
        GuildPerson* target = memberByGuid(g, req.playerGUID);
        // An unknown GUID and the asker's own both end here; going of one's own accord is the work
        // of leave.
        if (!target || target->user == user)
            return app::eGUILD_QuitFalse;
        // A vice leader (2) may remove posts 3 and 4 but not the leader or another 2. An asker of
        // post 3 or 4 fails both halves.
        if (!(mine == 1 || (mine == 2 && target->post >= 3)))
            return app::eGUILD_NoAccess;
        // The target points into the list being erased from, so its name, user and GUID are kept
        // in a copy for the steps that follow.
        const GuildPerson gone = *target;
        std::erase_if(g.members, [&](const GuildPerson& p) { return p.guid == gone.guid; });
        g.addEvent(gone.name + "被请离了军团");
        // A role outside a guild carries the null GUID and post 4, the same values leave and
        // dissolve set.
        setRole(own.roleOf, gone.user, kNullGuid, 4, own.changed);
        return app::eGUILD_QuitSucced;
    });
    s.send(mw::encode(app::MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD, mw::MS2C_GuildQuit{result, {}}));
    pushRoleChanges(changed);
}

// Anyone but the leader may leave.
void GuildRoutes::leave(Session& s) {
    const std::string user = roleUser(s, "a leaving");
    if (user.empty())
        return;
    Changed changed;
    const int64_t result = inOwnGuild(user, changed, [&](OwnGuild& own) -> int64_t {
        // A guild must keep a leader, so the leader has to transfer the guild first or dissolve
        // it.
        if (own.me.post == 1)
            return app::eGUILD_QuitFalse;
        // The event must be written before the erasing, because own.me refers to the very entry
        // that is removed.
        own.guild.addEvent(own.me.name + "离开了军团");
        std::erase_if(own.guild.members, [&](const GuildPerson& p) { return p.user == user; });
        setRole(own.roleOf, user, kNullGuid, 4, own.changed);
        return app::eGUILD_QuitSucced;
    });
    s.send(mw::encode(app::MSG_MS2C_GUILD_MEMBER_QUITGUILD, mw::MS2C_GuildQuit{result, {}}));
    pushRoleChanges(changed);
}

// The leader appoints the one vice leader (2) or revokes one (4).
void GuildRoutes::setPost(Session& s, CRecvMsg& msg) {
    mw::C2MS_GuildSetPost req;
    if (!mw::decode(msg, req))
        return;
    const std::string user = roleUser(s, "a post change");
    if (user.empty())
        return;
    Changed changed;
    const int64_t result = inOwnGuild(user, changed, [&](OwnGuild& own) -> int64_t {
        ServerGuild& g = own.guild;
        GuildPerson* target = memberByGuid(g, req.playerGUID);
        if (own.me.post != 1)
            return app::eGUILD_NoAccess;
        // The leader cannot change its own post here, which would leave the guild without a
        // leader. Posts 1 and 3 cannot be given by this request.
        if (!target || target->user == user || (req.post != 2 && req.post != 4))
            return app::eGUILD_RenMing_False;
        // Keeps the guild to one vice leader. Naming the present vice leader again passes this
        // test, since its own post does not count against it, and ends as a success.
        if (req.post == 2 && target->post != 2 &&
            std::any_of(g.members.begin(), g.members.end(), [](const GuildPerson& p) { return p.post == 2; }))
            return app::eGUILD_Guanzhi_Full;
        target->post = req.post;
        g.addEvent(target->name + (req.post == 2 ? "被任命为副军团长" : "不再是副军团长"));
        // The post is stored twice, in the guild's member list and in the role, and both must
        // change together.
        setRole(own.roleOf, target->user, g.guid, req.post, own.changed);
        return app::eGUILD_RenMing_Succed;
    });
    sendResult(s, app::MSG_MS2C_SET_GUANZHI, result);
    pushRoleChanges(changed);
}

// The leader hands the guild to the vice leader and becomes the vice leader.
void GuildRoutes::transfer(Session& s) {
    const std::string user = roleUser(s, "a transfer");
    if (user.empty())
        return;
    Changed changed;
    const int64_t result = inOwnGuild(user, changed, [&](OwnGuild& own) -> int64_t {
        ServerGuild& g = own.guild;
        if (own.me.post != 1)
            return app::eGUILD_NoAccess;
        auto vice = std::find_if(g.members.begin(), g.members.end(), [](const GuildPerson& p) { return p.post == 2; });
        // Without a vice leader there is nobody to hand over to, and the leader must appoint one
        // first.
        if (vice == g.members.end())
            return app::eGUILD_No_FuTuan;
        // Both posts change in the same step, so the guild still has exactly one leader and one
        // vice leader afterwards.
        vice->post = 1;
        own.me.post = 2;
        // The name kept in the guild serves for a robot. For a player the role's present name
        // replaces it, as the kept one may be out of date.
        g.leader = vice->name;
        if (!vice->user.empty())
            if (const Role* r = own.roleOf(vice->user))
                g.leader = r->name;
        g.addEvent(g.leader + "成为了军团长");
        setRole(own.roleOf, user, g.guid, 2, own.changed);
        setRole(own.roleOf, vice->user, g.guid, 1, own.changed);
        return app::eGUILD_ShanRang_Succed;
    });
    sendResult(s, app::MSG_MS2C_ZHUANRANG_GUILD, result);
    pushRoleChanges(changed);
}

void GuildRoutes::dissolve(Session& s) {
    const std::string user = roleUser(s, "a dissolution");
    if (user.empty())
        return;
    Changed changed;
    const int64_t result = inOwnGuild(user, changed, [&](OwnGuild& own) -> int64_t {
        if (own.me.post != 1)
            return app::eGUILD_NoAccess;
        // The roles are released while the member list still exists, because erasing the guild
        // takes its members and applicants with it.
        for (const GuildPerson& p : own.guild.members)
            setRole(own.roleOf, p.user, kNullGuid, 4, own.changed);
        // The GUID is copied out because the removal moves or destroys the guild it belongs to,
        // and the comparison must not change halfway.
        const std::string guid = own.guild.guid;
        std::erase_if(own.book.guilds, [&](const ServerGuild& x) { return x.guid == guid; });
        return app::eGUILD_DissSucced;
    });
    sendResult(s, app::MSG_MS2C_GUILD_DISSOLVE, result);
    pushRoleChanges(changed);
}

// The leader and the vice leader set the texts; an empty one, or one past its length, is too
// short by the catalogue's one code for a wrong length.
void GuildRoutes::setText(Session& s, CRecvMsg& msg, bool declaration) {
    mw::C2MS_GuildText req;
    if (!mw::decode(msg, req))
        return;
    const std::string user = roleUser(s, declaration ? "a declaration" : "a notice");
    if (user.empty())
        return;
    const size_t limit = declaration ? kGuildDeclarationChars : kGuildNoticeChars;
    const int64_t tooShort = declaration ? app::eGUILD_SetXuanyan_TaiDuan : app::eGUILD_SetGonggao_TaiDuan;
    const int64_t success = declaration ? app::eGUILD_SetXuanyan_Succed : app::eGUILD_SetGonggao_Succed;
    Changed none;
    const int64_t result = inOwnGuild(user, none, [&](OwnGuild& own) -> int64_t {
        // The length is counted in characters. A text for which utf8Chars gives no count is
        // refused with the same code as a wrong length.
        const std::optional<size_t> chars = utf8Chars(req.value);
        if (own.me.post > 2)
            return app::eGUILD_NoAccess;
        if (!chars || *chars == 0 || *chars > limit)
            return tooShort;
        (declaration ? own.guild.declaration : own.guild.announcement) = req.value;
        own.guild.addEvent(declaration ? "军团宣言已更新" : "军团公告已更新");
        return success;
    });
    const bool done = result == success;
    // The client gets the text back when it was stored, and an empty one when it was refused.
    const mw::GuildText echoed{done ? req.value : std::string()};
    if (declaration)
        s.send(mw::encode(app::MSG_MS2C_SET_XUANYAN, mw::MS2C_SetXuanyan{result, echoed}));
    else
        s.send(mw::encode(app::MSG_MS2C_SET_GONGGAO, mw::MS2C_SetGonggao{result, echoed}));
}

// The guild's sciences by id with their levels, then its resource; outside a guild an empty list.
void GuildRoutes::sciences(Session& s) {
    const std::string user = roleUser(s, "a science list request");
    if (user.empty())
        return;
    GuildBook book = context_.accounts.guilds();
    const ServerGuild* g = book.ofMember(user);
    mw::MS2C_OpenKejiList out;
    if (g) {
        size_t i = 0;
        for (const auto& [id, costs] : context_.tables.scienceCosts) {
            // Levels are kept by position in the cost table and not by id, so a change in the
            // table's order would give them to other sciences. A shorter list reads as level 0:
            // with three sciences and stored levels {2} the reply shows 2, 0, 0.
            out.keJiList.push_back({id, i < g->sciences.size() ? g->sciences[i] : 0});
            ++i;
        }
        out.guildCurPopularity = g->resource;
    }
    s.send(mw::encode(app::MSG_MS2C_OPEN_KEJI_LIST, out));
}

// The leader and the vice leader raise a science one level, paying its cost from the resource.
void GuildRoutes::raiseScience(Session& s, CRecvMsg& msg) {
    mw::C2MS_GuildNumber req;
    if (!mw::decode(msg, req))
        return;
    const std::string user = roleUser(s, "a science raise");
    if (user.empty())
        return;
    // A refusal sends this back as it is: the requested id with level and resource 0. The true
    // values replace it on success.
    mw::GuildTechRaised raised{req.value, 0, 0};
    Changed none;
    const int64_t result = inOwnGuild(user, none, [&](OwnGuild& own) -> int64_t {
        ServerGuild& g = own.guild;
        const auto& table = context_.tables.scienceCosts;
        const auto row = table.find(req.value);
        if (own.me.post > 2)
            return app::eGUILD_NoAccess;
        if (row == table.end())
            return app::eGUILD_MaxKeji; // no such science: nothing to raise
        // A guild may hold fewer levels than the table has rows. The list is filled up with zeros
        // before a reference into it is taken, since resizing could leave that reference dangling.
        if (g.sciences.size() < table.size())
            g.sciences.resize(table.size(), 0);
        // The position of the row in the table is the index of its level: with ids 1, 2 and 3, a
        // request for 3 uses index 2. This must match the order in sciences().
        int64_t& level = g.sciences[size_t(std::distance(table.begin(), row))];
        const std::vector<int64_t>& costs = row->second;
        if (level >= int64_t(costs.size()))
            return app::eGUILD_MaxKeji;
        // The entry at the present level is the price of the next one. With costs {100, 200},
        // level 0 pays 100, level 1 pays 200, and level 2 equals the size and was refused above as
        // the highest.
        const int64_t cost = costs[size_t(level)];
        if (g.resource < cost)
            return app::eGUILD_NoEnoughRenQi;
        // A resource exactly equal to the cost is enough and falls to 0; the check above keeps it
        // from going negative.
        g.resource -= cost;
        ++level;
        g.addEvent("军团科技" + std::to_string(req.value) + "升至" + std::to_string(level) + "级");
        raised = {req.value, level, g.resource};
        return app::eGUILD_KejiLvupSucced;
    });
    s.send(mw::encode(app::MSG_MS2C_LVUP_KEJI, mw::MS2C_LvupKeji{result, raised}));
}

// The city-war class has no codes for its refusals: the purchase codes stand in for them.
void GuildRoutes::buyAttack(Session& s) {
    const std::string user = roleUser(s, "a city-war attack purchase");
    if (user.empty())
        return;
    const int64_t day = serverDay(context_.now());
    int64_t result = 0;
    std::optional<Role> before;
    context_.accounts.changeGuilds([&](GuildBook&, const Accounts::RoleOf& roleOf) {
        Role& r = *roleOf(user);
        // The counters belong to one server day and are cleared at the first purchase request of a
        // new one, even if that request is then refused.
        if (r.cityWarDay != day) {
            r.cityWarDay = day;
            r.cityWarAttacks = 0;
            r.cityWarAttacksBought = 0;
        }
        const VipLevelRow* vip = vipRow(r.idle.vip, "a city-war attack purchase");
        // Without a row for the VIP level the limit is 0, so the purchase is refused as full.
        const int64_t most = vip ? vip->buyMapWar : 0;
        // The daily limit is tested before the money, so a player who has reached it gets that
        // code even when short of yuanBao. With a limit of 2, the counts 0 and 1 may buy and 2 may
        // not.
        if (r.cityWarAttacksBought >= most)
            result = app::eBGS_FullMAX;
        else if (r.yuanBao < kCityWarAttackPrice)
            result = app::eBGS_NotEnougthYuanBao;
        if (result != 0)
            return;
        // Taken after the refusals and before the payment. It doubles as the sign that a purchase
        // took place: without it no role change is pushed below.
        before = r;
        r.yuanBao -= kCityWarAttackPrice;
        ++r.cityWarAttacksBought;
        result = app::eMW_Secced;
    });
    s.send(mw::encode(app::MSG_MS2C_MAPWAR_BUY_RE, mw::ResultReply{result}));
    if (before)
        pushRoleChange(user, *before);
}

} // namespace devserver
