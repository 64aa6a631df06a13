/*
 * Answers the client requests to list, found, apply to, withdraw from and inspect guilds, and
 * moves roles between guilds. A handler decodes its request where it has a body, resolves the
 * user, and does its checks and edits inside one changeGuilds call. Results leave that call
 * through captured locals, and replies and pushes are sent after it returns. Membership is held
 * twice, as a person in the guild book and as guild GUID and post on the role, so both are written
 * in the same change. A copy of the role from before the edit lets pushRoleChange send the
 * differences.
 */
#include "server/GuildRoutes.h"

#include "app/net/GuildMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/ChatRoutes.h"
#include "server/LoginGame.h"

namespace devserver {

namespace mw = app::msgwire;

namespace {
constexpr const char* kTag = "devserver.guild";

// The post is a parameter because callers build the person before they write the new post to the
// role. The other fields are a copy of the role at this moment.
GuildPerson personOf(const std::string& user, const Role& r, int64_t post) {
    GuildPerson p;
    p.user = user;
    p.guid = r.guid;
    p.name = r.name;
    p.post = post;
    p.level = r.level;
    p.leaderTemplate = r.heroTemplateId;
    return p;
}

// Takes the user out of every guild's members and applications.
void removeEverywhere(GuildBook& book, const std::string& user) {
    // Only the book is edited here; the role's own guild GUID and post are left for the caller to
    // set.
    for (ServerGuild& g : book.guilds) {
        std::erase_if(g.members, [&](const GuildPerson& p) { return p.user == user; });
        std::erase_if(g.applicants, [&](const GuildPerson& p) { return p.user == user; });
    }
}

void sendResult(Session& s, MsgId id, int64_t result) {
    s.send(mw::encode(id, mw::ResultReply{result}));
}
} // namespace

std::optional<size_t> utf8Chars(std::string_view text) {
    // Counting start bytes is only meaningful for well-formed text, so anything else yields no
    // count rather than a wrong one.
    if (!isUtf8(text))
        return std::nullopt;
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them and they
    // are skipped. "军团" is six bytes, of which two start a character, so the result is 2.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

GuildRoutes::GuildRoutes(DevServer& server, GuildRouteContext context) : server_(server), context_(std::move(context)) {
    const size_t sciences = context_.tables.sciences;
    const int64_t now = context_.now();
    // Seeding is skipped for a book already marked as seeded, so guilds it already holds are not
    // seeded over.
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf&) {
        if (!book.seeded)
            seedGuilds(book, sciences, now);
    });
    // The installed handlers capture `this`, so this object has to stay in place for as long as
    // the server may call them.
    install(server);
}

void GuildRoutes::pushRoleChange(const std::string& user, const Role& before) {
    // The role is read again here, so call this after the change has been made; `before` must be a
    // copy taken ahead of it.
    const std::optional<Account> account = context_.accounts.find(user);
    if (!account)
        return;
    for (const CSendMsg& push : rolePushes(before, account->role))
        for (uint64_t connection : context_.sessionsOf(user))
            server_.pushTo(connection, push);
}

bool GuildRoutes::moveIn(const std::string& user, const std::string& guildGuid, int64_t post) {
    // Doubles as the success flag: it stays empty when the user or the guild is unknown, and then
    // nothing has been changed.
    std::optional<Role> before;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        Role* role = roleOf(user);
        ServerGuild* guild = book.byGuid(guildGuid);
        if (!role || !guild)
            return;
        // Copied ahead of the edits below, since the pushes are worked out from the difference
        // between this and the later role.
        before = *role;
        removeEverywhere(book, user);
        guild = book.byGuid(guildGuid);
        guild->members.push_back(personOf(user, *role, post));
        guild->addEvent(role->name + "加入了军团");
        role->guildGuid = guildGuid;
        role->guildPost = post;
    });
    if (!before)
        return false;
    engine::logInfo(kTag, "role of ", user, " moved into guild ", guildGuid, " at post ", post);
    pushRoleChange(user, *before);
    return true;
}

bool GuildRoutes::moveOut(const std::string& user) {
    std::optional<Role> before;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        Role* role = roleOf(user);
        // Membership is decided by the book's member lists, not by the GUID on the role.
        ServerGuild* guild = book.ofMember(user);
        if (!role || !guild)
            return;
        before = *role;
        guild->addEvent(role->name + "离开了军团");
        std::erase_if(guild->members, [&](const GuildPerson& p) { return p.user == user; });
        // The null GUID is one of the two values inGuild reads as no guild, so the role can found
        // or apply again.
        role->guildGuid = kNullGuid;
        role->guildPost = 4;
    });
    if (!before)
        return false;
    engine::logInfo(kTag, "role of ", user, " moved out of its guild");
    pushRoleChange(user, *before);
    return true;
}

void GuildRoutes::install(DevServer& server) {
    server.route(app::MSG_C2MS_GET_GUILD_LIST, [this](Session& s, CRecvMsg&) {
        // The list does not go through roleUser, so a connection without a created role is
        // answered too.
        const std::string user = context_.userOf(s);
        mw::MS2C_GetGuildList list;
        for (const ServerGuild& g : context_.accounts.guilds().guilds)
            list.guildList.push_back({g.guid, g.name, g.leader, g.declaration, g.level, int64_t(g.members.size()),
                                      context_.tables.maxmember(g.level), g.applied(user) ? 1 : 0});
        s.send(mw::encode(app::MSG_MS2C_GET_GUILD_LIST, list));
    });
    server.route(app::MSG_C2MS_GUILD_CREATE, [this](Session& s, CRecvMsg& msg) { create(s, msg); });
    server.route(app::MSG_C2MS_GUILD_JOIN, [this](Session& s, CRecvMsg& msg) { join(s, msg); });
    server.route(app::MSG_C2MS_QUXIAO_SHENQING, [this](Session& s, CRecvMsg& msg) { withdraw(s, msg); });
    server.route(app::MSG_C2MS_GUILD_GETINFO, [this](Session& s, CRecvMsg&) { info(s); });
    installManagement(server);
    installShowcase(server);
}

} // namespace devserver

namespace devserver {

namespace {
// Having no guild has two forms, an empty GUID and the null GUID that moveOut writes; both must be
// tested.
bool inGuild(const Role& r) {
    return !r.guildGuid.empty() && r.guildGuid != kNullGuid;
}
} // namespace

std::string GuildRoutes::roleUser(Session& s, const char* what) {
    const std::string user = context_.userOf(s);
    // An empty user is not looked up and falls into the same refusal as an unknown account or a
    // role not yet created.
    const std::optional<Account> account = user.empty() ? std::nullopt : context_.accounts.find(user);
    if (account && account->role.created)
        return user;
    engine::logWarn(kTag, what, " from a connection without a role; ignored");
    return {};
}

// The first refusal that applies, in this order, or the new guild with both prices spent. The
// creation's own reply brings the guild to the client: only the currencies go as pushes.
void GuildRoutes::create(Session& s, CRecvMsg& msg) {
    mw::C2MS_GuildText req;
    if (!mw::decode(msg, req))
        return;
    const std::string user = roleUser(s, "a guild creation");
    if (user.empty())
        return;
    const GuildTables& t = context_.tables;
    // Zero means that no refusal has applied so far; the chain below relies on it to decide
    // whether to go on.
    int64_t result = 0;
    std::optional<Role> before;
    std::string guid;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        Role& r = *roleOf(user);
        const std::optional<size_t> chars = utf8Chars(req.value);
        if (inGuild(r))
            result = app::eGUILD_HadGuild;
        else if (r.level < t.needLevel)
            result = app::eGUILD_NoenoughLevel;
        else if (r.gold < t.needGold)
            result = app::eGUILD_NoenoughGold;
        else if (r.yuanBao < t.needYuanBao)
            result = app::eGUILD_NoenoughYuanBao;
        else if (!chars || *chars == 0 || *chars > kGuildNameChars)
            result = app::eGUILD_ErrorName;
        else if (book.byName(req.value))
            result = app::eGUILD_CreateFalse;
        if (result != 0)
            return;
        before = r;
        r.gold -= t.needGold;
        r.yuanBao -= t.needYuanBao;
        // Clears applications still pending with other guilds, so none of them can later be
        // accepted for a founder.
        removeEverywhere(book, user);
        ServerGuild g;
        // The outer copy is needed because `g` is moved into the book below, while the role, the
        // reply and the push still use the GUID.
        g.guid = guid = book.newGuid();
        g.name = req.value;
        g.leader = r.name;
        g.sciences = t.initialSciences();
        g.members.push_back(personOf(user, r, 1));
        g.addEvent(r.name + "创建了军团");
        book.guilds.push_back(std::move(g));
        r.guildGuid = guid;
        r.guildPost = 1;
        result = app::eGUILD_CreateSuccess;
    });
    s.send(mw::encode(app::MSG_MS2C_GUILD_CREATE, mw::MS2C_GuildCreate{result, {guid, 1}}));
    if (!before)
        return engine::logInfo(kTag, "guild creation of ", user, " refused: ", app::resultCodeName(int(result)));
    engine::logInfo(kTag, "guild ", req.value, " founded by ", user);
    // Writing the new guild and post into the old copy makes them equal to the current role, which
    // leaves the spent currencies as the difference to push.
    before->guildGuid = guid;
    before->guildPost = 1;
    pushRoleChange(user, *before);
}

void GuildRoutes::join(Session& s, CRecvMsg& msg) {
    mw::C2MS_GuildText req;
    if (!mw::decode(msg, req))
        return;
    const std::string user = roleUser(s, "a guild application");
    if (user.empty())
        return;
    int64_t result = 0;
    std::string guid;
    bool admit = false;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        const Role& r = *roleOf(user);
        ServerGuild* g = book.byName(req.value);
        if (!g)
            result = app::eGUILD_FindFalse;
        else if (inGuild(r))
            result = app::eGUILD_HadGuild;
        else if (g->applied(user))
            result = app::eGUILD_Applied;
        else if (int64_t(g->members.size()) >= context_.tables.maxmember(g->level))
            result = app::eGUILD_FullMember;
        if (result != 0)
            return;
        guid = g->guid;
        // Taken out as a plain value because `g` points into the book and is not used beyond this
        // change.
        admit = g->open;
        // An open guild records the application as well; moveIn then removes it along with any
        // others the user has.
        g->applicants.push_back(personOf(user, r, 4));
        result = app::eGUILD_ApplySucced;
    });
    s.send(mw::encode(app::MSG_MS2C_GUILD_JOIN, mw::MS2C_GuildJoin{result, {guid}}));
    // Runs after the first change has ended because moveIn makes its own, and after the reply, so
    // the client learns the result before the role pushes arrive.
    if (admit)
        moveIn(user, guid, 4);
}

void GuildRoutes::withdraw(Session& s, CRecvMsg& msg) {
    mw::C2MS_GuildText req;
    if (!mw::decode(msg, req))
        return;
    const std::string user = roleUser(s, "an application's withdrawal");
    if (user.empty())
        return;
    bool withdrawn = false;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf&) {
        // The request carries a GUID here, whereas join looks the guild up by name. An unknown
        // guild and a missing application give the same failure code.
        ServerGuild* g = book.byGuid(req.value);
        if (g && g->applied(user)) {
            std::erase_if(g->applicants, [&](const GuildPerson& p) { return p.user == user; });
            withdrawn = true;
        }
    });
    const int64_t result = withdrawn ? app::eGUILD_QuxiaoSucced : app::eGUILD_QuxiaoFalse;
    s.send(mw::encode(app::MSG_MS2C_QUXIAO_SHENQING, mw::MS2C_QuxiaoShenqing{result, {req.value}}));
}

void GuildRoutes::info(Session& s) {
    const std::string user = roleUser(s, "a guild information request");
    if (user.empty())
        return;
    // A local copy of the book, which must outlive `g` because that pointer refers into it until
    // the reply is built.
    GuildBook book = context_.accounts.guilds();
    const ServerGuild* g = book.ofMember(user);
    if (!g)
        return sendResult(s, app::MSG_MS2C_GUILD_GETINFO, app::eGUILD_NoGuild);
    mw::GuildInfo i{g->resource,
                    g->name,
                    g->declaration,
                    g->announcement,
                    g->level,
                    int64_t(g->members.size()),
                    context_.tables.maxmember(g->level),
                    g->events};
    s.send(mw::encode(app::MSG_MS2C_GUILD_GETINFO, mw::MS2C_GuildGetInfo{app::eGUILD_FindSucced, i}));
}

} // namespace devserver
