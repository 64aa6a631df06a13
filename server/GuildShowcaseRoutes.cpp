// The guild showcase and the yuanbao bid on the development server, and the city-war attacks a role
// has left (the hint "jt_jgcs").
#include <algorithm>

#include "app/net/GuildMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/GuildRoutes.h"
#include "server/ShopTables.h"

namespace devserver {

namespace mw = app::msgwire;

namespace {
constexpr const char* kTag = "devserver.guild";

bool inGuild(const Role& r) {
    return !r.guildGuid.empty() && r.guildGuid != kNullGuid;
}
} // namespace

int64_t cityWarAttacksLeft(const Role& r, int64_t day) {
    const VipLevelRow* vip = vipRow(r.idle.vip, "the city-war attacks left");
    const int64_t daily = vip ? vip->mapWarPlay : 0;
    if (r.cityWarDay != day)
        return daily;
    return std::max<int64_t>(0, daily + r.cityWarAttacksBought - r.cityWarAttacks);
}

void GuildRoutes::installShowcase(DevServer& server) {
    server.route(app::MSG_C2MS_GET_ZHANSHI_LIST, [this](Session& s, CRecvMsg&) { showcase(s); });
    server.route(app::MSG_C2MS_YUANBAO_JINGBIAO, [this](Session& s, CRecvMsg& m) { bid(s, m); });
}

// The first guilds in founding order, in the form of the guild-list update.
void GuildRoutes::showcase(Session& s) {
    mw::MS2C_GuildBriefList out;
    for (const ServerGuild& g : context_.accounts.guilds().guilds) {
        if (out.guildList.size() >= kGuildShowcaseGuilds)
            break;
        out.guildList.push_back(
            {g.guid, g.name, g.declaration, g.level, int64_t(g.members.size()), context_.tables.maxmember(g.level)});
    }
    s.send(mw::encode(app::MSG_MS2C_GET_ZHANSHI_LIST, out));
}

// A whole amount of at least 1, not above the role's yuanbao, from a member of a guild: spent,
// then the reply and the yuanbao push. A float field (a fractional bid) or an amount below 1 is
// no bid. Nothing else of a bid is kept: no bidding round reads it.
void GuildRoutes::bid(Session& s, CRecvMsg& msg) {
    const std::optional<engine::wire::Tag> kind = msg.nextTag();
    if (!kind || (*kind != engine::wire::Tag::Int && *kind != engine::wire::Tag::Float)) {
        engine::logWarn(kTag, "a bid without its amount; ignored");
        return;
    }
    const std::string user = roleUser(s, "a bid");
    if (user.empty())
        return;
    const bool whole = *kind == engine::wire::Tag::Int;
    const int64_t amount = whole ? msg.ReadIntData() : 0;
    int64_t result = 0;
    std::optional<Role> before;
    context_.accounts.changeGuilds([&](GuildBook& book, const Accounts::RoleOf& roleOf) {
        Role& r = *roleOf(user);
        if (!inGuild(r) || !book.ofMember(user))
            result = app::eGUILD_NoGuild;
        else if (!whole || amount < 1)
            result = app::eGUILD_CantJingpai;
        else if (r.yuanBao < amount)
            result = app::eGUILD_Yuanbaobuzu;
        if (result != 0)
            return;
        before = r;
        r.yuanBao -= amount;
        result = app::eGUILD_Jingbiaochenggong;
    });
    s.send(mw::encode(app::MSG_MS2C_YUANBAO_JINGBIAO, mw::ResultReply{result}));
    if (before)
        pushRoleChange(user, *before);
}

} // namespace devserver
