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

GuildPerson* memberByGuid(ServerGuild& g, const std::string& guid) {
    for (GuildPerson& p : g.members)
        if (p.guid == guid)
            return &p;
    return nullptr;
}

// Sets a role member's guild and post, noting the role as it was.
void setRole(const Accounts::RoleOf& roleOf, const std::string& user, const std::string& guild, int64_t post,
             Changed& changed) {
    if (user.empty())
        return;
    Role* r = roleOf(user);
    if (!r)
        return;
    changed.emplace_back(user, *r);
    r->guildGuid = guild;
    r->guildPost = post;
}

void sendResult(Session& s, app::MsgId id, int64_t result) {
    s.send(mw::encode(id, mw::ResultReply{result}));
}

} // namespace

void GuildRoutes::pushRoleChanges(const Changed& changed) {
    for (const auto& [user, before] : changed)
        pushRoleChange(user, before);
}

void GuildRoutes::installManagement(DevServer& server) {
    server.route(app::MSG_C2MS_GUILD_GET_MEMBER, [this](Session& s, CRecvMsg&) { members(s); });
    server.route(app::MSG_C2MS_GUILD_GET_APPLYMEMBER, [this](Session& s, CRecvMsg&) { applicants(s); });
    server.route(app::MSG_C2MS_GUILD_INSERT_MEMBER, [this](Session& s, CRecvMsg& m) { admit(s, m, true); });
    server.route(app::MSG_C2MS_GUILD_CANCEL_APPLY, [this](Session& s, CRecvMsg& m) { admit(s, m, false); });
    server.route(app::MSG_C2MS_GUILD_MAKEMEMBER_QUITGUILD, [this](Session& s, CRecvMsg& m) { expel(s, m); });
    server.route(app::MSG_C2MS_GUILD_MEMBER_QUITGUILD, [this](Session& s, CRecvMsg&) { leave(s); });
    server.route(app::MSG_C2MS_SET_GUANZHI, [this](Session& s, CRecvMsg& m) { setPost(s, m); });
    server.route(app::MSG_C2MS_ZHUANRANG_GUILD, [this](Session& s, CRecvMsg&) { transfer(s); });
    server.route(app::MSG_C2MS_GUILD_DISSOLVE, [this](Session& s, CRecvMsg&) { dissolve(s); });
    server.route(app::MSG_C2MS_SET_XUANYAN, [this](Session& s, CRecvMsg& m) { setText(s, m, true); });
    server.route(app::MSG_C2MS_SET_GONGGAO, [this](Session& s, CRecvMsg& m) { setText(s, m, false); });
    server.route(app::MSG_C2MS_OPEN_KEJI_LIST, [this](Session& s, CRecvMsg&) { sciences(s); });
    server.route(app::MSG_C2MS_LVUP_KEJI, [this](Session& s, CRecvMsg& m) { raiseScience(s, m); });
    server.route(app::MSG_C2MS_MAPWAR_BUY, [this](Session& s, CRecvMsg&) { buyAttack(s); });
}

// Online first, by post and then level down; the offline after them. A role member's name, level
// and GUID come from its role, its online state from its connections.
void GuildRoutes::members(Session& s) {
    const std::string user = roleUser(s, "a member list request");
    if (user.empty())
        return;
    GuildBook book = context_.accounts.guilds();
    ServerGuild* g = book.ofMember(user);
    if (!g)
        return sendResult(s, app::MSG_MS2C_GUILD_GET_MEMBER, app::eGUILD_NoGuild);
    mw::GuildMembers out;
    out.curMemberNum = int64_t(g->members.size());
    out.maxMemberNum = context_.tables.maxmember(g->level);
    for (const GuildPerson& p : g->members) {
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
            m.onlineState = p.lastLogin == 0 ? 1 : 0;
        }
        out.memberList.push_back(std::move(m));
    }
    std::stable_sort(out.memberList.begin(), out.memberList.end(),
                     [](const mw::GuildMember& a, const mw::GuildMember& b) {
                         if (a.onlineState != b.onlineState)
                             return a.onlineState > b.onlineState;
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
    int64_t result = 0;
    Changed changed;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        ServerGuild* g = book.ofMember(user);
        if (!g) {
            result = app::eGUILD_NoGuild;
            return;
        }
        if (memberOf(*g, user)->post > 2) {
            result = app::eGUILD_NoAccess;
            return;
        }
        auto it = std::find_if(g->applicants.begin(), g->applicants.end(),
                               [&](const GuildPerson& p) { return p.name == req.value; });
        if (it == g->applicants.end()) {
            result = accept ? app::eGUILD_InsertFalse : app::eGUILD_CancelFalse;
            return;
        }
        if (!accept) {
            g->applicants.erase(it);
            result = app::eGUILD_CancelSuccess;
            return;
        }
        if (int64_t(g->members.size()) >= context_.tables.maxmember(g->level)) {
            result = app::eGUILD_FullMember;
            return;
        }
        GuildPerson joining = *it;
        joining.post = 4;
        const std::string guid = g->guid;
        if (!joining.user.empty())
            for (ServerGuild& other : book.guilds)
                std::erase_if(other.applicants, [&](const GuildPerson& p) { return p.user == joining.user; });
        else
            g->applicants.erase(it);
        g = book.byGuid(guid);
        g->members.push_back(joining);
        g->addEvent(joining.name + "加入了军团");
        setRole(roleOf, joining.user, guid, 4, changed);
        result = app::eGUILD_InsertSuccess;
    });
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
    int64_t result = 0;
    Changed changed;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        ServerGuild* g = book.ofMember(user);
        if (!g) {
            result = app::eGUILD_NoGuild;
            return;
        }
        const int64_t mine = memberOf(*g, user)->post;
        GuildPerson* target = memberByGuid(*g, req.playerGUID);
        if (!target || target->user == user) {
            result = app::eGUILD_QuitFalse;
            return;
        }
        if (!(mine == 1 || (mine == 2 && target->post >= 3))) {
            result = app::eGUILD_NoAccess;
            return;
        }
        const GuildPerson gone = *target;
        std::erase_if(g->members, [&](const GuildPerson& p) { return p.guid == gone.guid; });
        g->addEvent(gone.name + "被请离了军团");
        setRole(roleOf, gone.user, kNullGuid, 4, changed);
        result = app::eGUILD_QuitSucced;
    });
    s.send(mw::encode(app::MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD, mw::MS2C_GuildQuit{result, {}}));
    pushRoleChanges(changed);
}

// Anyone but the leader may leave.
void GuildRoutes::leave(Session& s) {
    const std::string user = roleUser(s, "a leaving");
    if (user.empty())
        return;
    int64_t result = 0;
    Changed changed;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        ServerGuild* g = book.ofMember(user);
        if (!g) {
            result = app::eGUILD_NoGuild;
            return;
        }
        GuildPerson* me = memberOf(*g, user);
        if (me->post == 1) {
            result = app::eGUILD_QuitFalse;
            return;
        }
        g->addEvent(me->name + "离开了军团");
        std::erase_if(g->members, [&](const GuildPerson& p) { return p.user == user; });
        setRole(roleOf, user, kNullGuid, 4, changed);
        result = app::eGUILD_QuitSucced;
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
    int64_t result = 0;
    Changed changed;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        ServerGuild* g = book.ofMember(user);
        if (!g) {
            result = app::eGUILD_NoGuild;
            return;
        }
        GuildPerson* target = memberByGuid(*g, req.playerGUID);
        if (memberOf(*g, user)->post != 1) {
            result = app::eGUILD_NoAccess;
            return;
        }
        if (!target || target->user == user || (req.post != 2 && req.post != 4)) {
            result = app::eGUILD_RenMing_False;
            return;
        }
        if (req.post == 2 && target->post != 2 &&
            std::any_of(g->members.begin(), g->members.end(), [](const GuildPerson& p) { return p.post == 2; })) {
            result = app::eGUILD_Guanzhi_Full;
            return;
        }
        target->post = req.post;
        g->addEvent(target->name + (req.post == 2 ? "被任命为副军团长" : "不再是副军团长"));
        setRole(roleOf, target->user, g->guid, req.post, changed);
        result = app::eGUILD_RenMing_Succed;
    });
    sendResult(s, app::MSG_MS2C_SET_GUANZHI, result);
    pushRoleChanges(changed);
}

// The leader hands the guild to the vice leader and becomes the vice leader.
void GuildRoutes::transfer(Session& s) {
    const std::string user = roleUser(s, "a transfer");
    if (user.empty())
        return;
    int64_t result = 0;
    Changed changed;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        ServerGuild* g = book.ofMember(user);
        if (!g) {
            result = app::eGUILD_NoGuild;
            return;
        }
        GuildPerson* me = memberOf(*g, user);
        if (me->post != 1) {
            result = app::eGUILD_NoAccess;
            return;
        }
        auto vice =
            std::find_if(g->members.begin(), g->members.end(), [](const GuildPerson& p) { return p.post == 2; });
        if (vice == g->members.end()) {
            result = app::eGUILD_No_FuTuan;
            return;
        }
        vice->post = 1;
        me->post = 2;
        g->leader = vice->name;
        if (!vice->user.empty())
            if (const Role* r = roleOf(vice->user))
                g->leader = r->name;
        g->addEvent(g->leader + "成为了军团长");
        setRole(roleOf, user, g->guid, 2, changed);
        setRole(roleOf, vice->user, g->guid, 1, changed);
        result = app::eGUILD_ShanRang_Succed;
    });
    sendResult(s, app::MSG_MS2C_ZHUANRANG_GUILD, result);
    pushRoleChanges(changed);
}

void GuildRoutes::dissolve(Session& s) {
    const std::string user = roleUser(s, "a dissolution");
    if (user.empty())
        return;
    int64_t result = 0;
    Changed changed;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        ServerGuild* g = book.ofMember(user);
        if (!g) {
            result = app::eGUILD_NoGuild;
            return;
        }
        if (memberOf(*g, user)->post != 1) {
            result = app::eGUILD_NoAccess;
            return;
        }
        for (const GuildPerson& p : g->members)
            setRole(roleOf, p.user, kNullGuid, 4, changed);
        const std::string guid = g->guid;
        std::erase_if(book.guilds, [&](const ServerGuild& x) { return x.guid == guid; });
        result = app::eGUILD_DissSucced;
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
    int64_t result = 0;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf&) {
        ServerGuild* g = book.ofMember(user);
        const std::optional<size_t> chars = utf8Chars(req.value);
        if (!g)
            result = app::eGUILD_NoGuild;
        else if (memberOf(*g, user)->post > 2)
            result = app::eGUILD_NoAccess;
        else if (!chars || *chars == 0 || *chars > limit)
            result = tooShort;
        if (result != 0)
            return;
        (declaration ? g->declaration : g->announcement) = req.value;
        g->addEvent(declaration ? "军团宣言已更新" : "军团公告已更新");
        result = success;
    });
    const bool done = result == success;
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
    int64_t result = 0;
    mw::GuildTechRaised raised{req.value, 0, 0};
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf&) {
        ServerGuild* g = book.ofMember(user);
        const auto& table = context_.tables.scienceCosts;
        const auto row = table.find(req.value);
        const size_t index = row == table.end() ? 0 : size_t(std::distance(table.begin(), row));
        if (!g)
            result = app::eGUILD_NoGuild;
        else if (memberOf(*g, user)->post > 2)
            result = app::eGUILD_NoAccess;
        else if (row == table.end())
            result = app::eGUILD_MaxKeji; // no such science: nothing to raise
        if (result != 0)
            return;
        if (g->sciences.size() < table.size())
            g->sciences.resize(table.size(), 0);
        int64_t& level = g->sciences[index];
        const std::vector<int64_t>& costs = row->second;
        if (level >= int64_t(costs.size())) {
            result = app::eGUILD_MaxKeji;
            return;
        }
        const int64_t cost = costs[size_t(level)];
        if (g->resource < cost) {
            result = app::eGUILD_NoEnoughRenQi;
            return;
        }
        g->resource -= cost;
        ++level;
        g->addEvent("军团科技" + std::to_string(req.value) + "升至" + std::to_string(level) + "级");
        raised = {req.value, level, g->resource};
        result = app::eGUILD_KejiLvupSucced;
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
        if (r.cityWarDay != day) {
            r.cityWarDay = day;
            r.cityWarAttacks = 0;
            r.cityWarAttacksBought = 0;
        }
        const VipLevelRow* vip = vipRow(r.idle.vip, "a city-war attack purchase");
        const int64_t most = vip ? vip->buyMapWar : 0;
        if (r.cityWarAttacksBought >= most)
            result = app::eBGS_FullMAX;
        else if (r.yuanBao < kCityWarAttackPrice)
            result = app::eBGS_NotEnougthYuanBao;
        if (result != 0)
            return;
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
