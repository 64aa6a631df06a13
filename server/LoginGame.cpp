/*
 * Carries a client from login to a playable role. The login server handler turns credentials into
 * a user id and a token; the game server handler checks that token, ties the connection to the
 * user in sessions_, and sends the role data. Later requests find their user through userOf, so
 * they depend on that validation having come first. Stored roles live in accounts_, while mutex_
 * guards the state of this object that handlers share: the session map, the random engine, the
 * name counter, the hint flags and the hook lists. Hooks are copied under the lock and run after
 * it is released.
 */
#include "server/LoginGame.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <limits>

#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/net/WarMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/itemsCfg.h"
#include "engine/base/Log.h"
#include "server/ArenaRoutes.h"
#include "server/EquipRoutes.h"
#include "server/HeroRoutes.h"
#include "server/ItemRoutes.h"
#include "server/ItemStore.h"
#include "server/PeerageRules.h"
#include "server/RouteBase.h"
#include "server/ShopDraws.h"
#include "server/ShopRoutes.h"
#include "server/TeamBattle.h"

namespace devserver {

namespace {
// Counts a fault switch down by one; true when it was set.
bool takeOne(std::atomic<size_t>& left) {
    // A failed exchange reloads n, so the loop retries with the current count and stops at 0. Two
    // connections racing for a count of 1 cannot both take it, and the unsigned count cannot wrap
    // below 0.
    for (size_t n = left; n > 0;)
        if (left.compare_exchange_weak(n, n - 1))
            return true;
    return false;
}

namespace mw = app::msgwire;
using engine::CRecvMsg;
using engine::CSendMsg;
constexpr const char* kTag = "devserver";
constexpr int64_t kMaxNamesAsked = 50;
// Counted in bytes, not characters: twelve Chinese characters of three UTF-8 bytes fill the 36.
constexpr size_t kMaxNameBytes = 36;
// Applied to the id alone, before the channel prefix is added.
constexpr size_t kMaxChannelIdBytes = 256;

void reply(Session& s, MsgId id, int64_t result) {
    s.send(mw::encode(id, mw::ResultReply{result}));
}

// The team data in its empty form: five teams of formation 1, every position empty.
mw::MS2C_TeamData emptyTeams() {
    mw::MS2C_TeamData d;
    for (mw::TeamRecord& t : d.teams) {
        t.formation = 1;
        for (mw::TeamPosition& p : t.positions) {
            p.heroGuid = kNullGuid;
            p.equips.fill(kNullGuid);
        }
    }
    return d;
}

// The role pushes of one integer value.
CSendMsg valuePush(MsgId id, int64_t value) {
    return mw::encode(id, mw::RoleValue{value});
}
CSendMsg countPush(MsgId id, int64_t used, int64_t bought) {
    return mw::encode(id, mw::RoleDayCount{used, bought});
}

std::string randomName(int64_t n) {
    static const char* surnames[] = {"赵", "钱", "孙", "李", "周", "吴", "郑", "王", "冯", "陈", "褚", "卫"};
    static const char* given[] = {"子龙", "孟德", "云长", "翼德", "公瑾", "伯符", "仲谋", "奉孝", "文远", "元让"};
    constexpr int64_t s = std::size(surnames), g = std::size(given);
    // The surname turns fastest, then the given name, and a number is added once the 12 * 10 = 120
    // pairs are used up. So n = 0 gives 赵子龙, n = 13 gives 钱孟德 and n = 120 gives 赵子龙1. n must not
    // be negative, since it indexes the arrays.
    return std::string(surnames[n % s]) + given[(n / s) % g] + (n >= s * g ? std::to_string(n / (s * g)) : "");
}
} // namespace

// A stored role does not carry the role-chosen flag into the message by itself; it is set here
// from `created`. Without a role the two guids are written as the null guid and the guide mark as
// that of a new role.
mw::MS2C_RoleDataLogin roleDataLogin(const Role& r) {
    if (!r.created) {
        mw::MS2C_RoleDataLogin d; // role-chosen flag 0: the client goes to role creation
        d.guid = kNullGuid;
        d.guildGuid = kNullGuid;
        d.guideMark = kNewRoleGuideMark;
        return d;
    }
    mw::MS2C_RoleDataLogin d = r;
    d.roleChosen = 1;
    return d;
}

namespace {
constexpr size_t kNewRoleFielded = 4; // heroes on a new role's team 1
constexpr int64_t kRedQuality = 6;    // red, the top quality (its rank-up button shows only there)

// The first red template, whole (no fragments), that ranks up into a piece of its own type with at
// most `stones` rank-up stones; none when the tables hold no such template.
const EquipTemplate* redThatRanksUp(int64_t stones) {
    const EquipTables& equips = shippedEquipTables();
    // A target id missing from the tables, or one of another type, does not count; one matching
    // target is enough.
    const auto ranksUp = [&](const EquipTemplate& tpl) {
        return std::any_of(tpl.up_stairs_target.begin(), tpl.up_stairs_target.end(), [&](int64_t to) {
            const EquipTemplate* next = equips.equip(to);
            return next && next->type == tpl.type;
        });
    };
    // "First" follows the order of the equips container, so the choice uses no random draw. The
    // pointer refers into the shared shipped tables.
    for (const auto& [id, tpl] : equips.equips)
        if (tpl.quality == kRedQuality && tpl.tile_num == 0 && tpl.up_stairs_item_num > 0 &&
            tpl.up_stairs_item_num <= stones && ranksUp(tpl))
            return &tpl;
    return nullptr;
}
} // namespace

// The order matters. The heroes must be in the holdings before the team is filled from them, and
// the starting items must be there before heldItems counts the rank-up stones. The three seeders
// and the piece roll work on the same role, and those given the random engine draw from it in
// turn, so moving a call changes what a given seed produces. The caller holds mutex_ for the
// engine.
void seedNewRole(Role& r, std::mt19937_64& random, int64_t now) {
    seedStartingHeroes(r, random, now, shippedHeroTables());
    seedStartingEquipment(r, random);
    seedStartingItems(r);
    // Beside the chosen hero three of the drawn ones on team 1's field, so that the team beats the
    // boss of level 1; the last stays off the team, for the team guide's change of hero.
    ServerTeam& team = r.equipment.teams[0];
    // Index 0 is the chosen hero and is left alone here. With five heroes the loop fields indexes
    // 1 to 3 at war places 2 to 4 and leaves index 4 off; with two heroes it fields index 1 only.
    for (size_t i = 1; i < std::min<size_t>(kNewRoleFielded, r.holdings.heroes.size()); ++i) {
        team.positions[i].hero = r.holdings.heroes[i].guid;
        team.positions[i].warPlace = int64_t(i) + 1;
    }
    // A red piece that ranks up with the rank-up material the starting items hold, worn by the
    // chosen hero: the first piece of the bag, whose rank-up the equipment guide shows, and one the
    // smelting's one-key choice leaves alone (worn).
    if (const EquipTemplate* tpl = redThatRanksUp(heldItems(r, app::eSTID_Euip_US))) {
        // The piece goes into the bag even when the check below finds no slot or hero for it;
        // back() then refers to this new piece.
        r.equipment.pieces.push_back(rollEquipPiece(r, *tpl, random));
        if (size_t(tpl->type) < team.positions[0].equips.size() && !r.holdings.heroes.empty())
            team.positions[0].equips[size_t(tpl->type)] = r.equipment.pieces.back().guid;
    }
}

// Gives one red piece to a role that has left the ordered guides and owns none; false means the
// role was not changed. Holding a red piece blocks a second gift, so the call can be repeated at
// each login. The new piece is the last in the bag, which the caller's log line relies on.
bool giveRedPiece(Role& r, std::mt19937_64& random) {
    // The last two decimal digits of the mark decide: a mark of 305 leaves 5. The role is still in
    // the ordered guides while this is between 1 and kLastOrderedGuide, and a remainder of 0
    // counts as being through them.
    const int64_t next = r.guideMark % 100;
    if (!r.created || (next >= 1 && next <= kLastOrderedGuide))
        return false;
    const EquipTables& equips = shippedEquipTables();
    for (const ServerEquip& e : r.equipment.pieces)
        if (const EquipTemplate* tpl = equips.equip(e.id); tpl && tpl->quality == kRedQuality)
            return false;
    // The largest number stands in for the stones held, so the piece may need more stones than the
    // role has.
    const EquipTemplate* tpl = redThatRanksUp(std::numeric_limits<int64_t>::max());
    if (!tpl)
        return false;
    r.equipment.pieces.push_back(rollEquipPiece(r, *tpl, random));
    return true;
}

// Compares the role before (a) with the role after (b) and builds a push for each listed value
// that differs. A push carries the new value, not the difference: silver going from 100 to 250
// sends 250. Equal roles give none of these pushes. A role field missing from this list changes
// without the client being told through here.
std::vector<CSendMsg> rolePushes(const Role& a, const Role& b) {
    std::vector<CSendMsg> out;
    auto value = [&](MsgId id, int64_t Role::*field) {
        if (a.*field != b.*field)
            out.push_back(valuePush(id, b.*field));
    };
    // The two halves travel in one message, so a change in either sends both.
    auto counts = [&](MsgId id, int64_t Role::*used, int64_t Role::*bought) {
        if (a.*used != b.*used || a.*bought != b.*bought)
            out.push_back(countPush(id, b.*used, b.*bought));
    };
    value(app::MSG_MS2C_ROLE_UPDATA_LEVEL, &Role::level);
    value(app::MSG_MS2C_ROLE_UPDATA_EXP, &Role::exp);
    value(app::MSG_MS2C_ROLE_UPDATA_GOLD, &Role::gold);
    value(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, &Role::yuanBao);
    value(app::MSG_MS2C_ROLE_UPDATA_HERO_SOUL, &Role::jianghun);
    if (a.guildGuid != b.guildGuid)
        out.push_back(mw::encode(app::MSG_MS2C_ROLE_UPDATA_GUILDID, mw::RoleText{b.guildGuid}));
    value(app::MSG_MS2C_ROLE_UPDATA_GUILDPOSITION, &Role::guildPost);
    counts(app::MSG_MS2C_ROLE_UPDATA_BOSS, &Role::bossChallengeUsed, &Role::bossChallengeBought);
    counts(app::MSG_MS2C_ROLE_UPDATA_QUICK, &Role::quickFightUsed, &Role::quickFightBought);
    counts(app::MSG_MS2C_ROLE_UPDATA_ARENA, &Role::arenaUsed, &Role::arenaBought);
    if (a.titleExp != b.titleExp || a.title != b.title || a.titleExpToday != b.titleExpToday)
        out.push_back(
            mw::encode(app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO, mw::RolePeerage{b.titleExp, b.title, b.titleExpToday}));
    value(app::MSG_MS2C_ROLE_UPDATA_SMELT_VALUE, &Role::ronglianzhi);
    counts(app::MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM, &Role::cityWarAttacks, &Role::cityWarAttacksBought);
    value(app::MSG_MS2C_ROLE_UPDATE_GOLD_NUM, &Role::goldBuy);
    value(app::MSG_MS2C_ROLE_UPDATE_AD_GIFT_NUM, &Role::tuiguang);
    value(app::MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT, &Role::equCaps);
    value(app::MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT, &Role::friendsCaps);
    for (CSendMsg& m : itemPushes(a, b))
        out.push_back(std::move(m));
    return out;
}

// Takes each "--seed N" pair out of args and leaves the other arguments in their order. When the
// option is repeated the last one counts. On a bad value args stays as it was and error is set.
bool takeSeedOption(std::vector<std::string>& args, std::optional<uint64_t>& seed, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--seed") {
            rest.push_back(args[i]);
            continue;
        }
        uint64_t n = 0;
        const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
        const auto r = std::from_chars(value.data(), value.data() + value.size(), n);
        // The end pointer must reach the end of the text, so "12x" is refused though it starts
        // with a number. A minus sign, a missing value and a number beyond 64 bits are refused
        // too.
        if (value.empty() || r.ec != std::errc{} || r.ptr != value.data() + value.size()) {
            error = "--seed needs a whole number from 0 to 18446744073709551615";
            return false;
        }
        seed = n;
        ++i;
    }
    args = std::move(rest);
    return true;
}

// accounts_ is built from options_.stateFile, as the parameter has been moved from by then; this
// needs options_ to be declared before accounts_ in the class.
LoginGame::LoginGame(DevServer& server, LoginGameOptions options)
    : options_(std::move(options)), accounts_(options_.stateFile) {
    app::loadCatalogues(); // the routes are stored under the catalogue's ids
    // The seed is logged below, so a run can be repeated by passing the same number as the option.
    // The route groups below receive it too.
    seed_ = options_.seed ? *options_.seed : std::random_device{}();
    random_.seed(seed_);
    engine::logInfo(kTag, "new roles drawn from seed ", seed_);
    // Filled in before the route groups below are handed the clock. The default counts whole
    // seconds since the epoch; a caller's own clock must use the same unit, as the replies and day
    // counts are built from it.
    if (!options_.serverClock) {
        options_.serverClock = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    installLoginServer(server);
    // Installs the empty answers for the initial requests, so it must come before the hero,
    // equipment and item routes, which take over some of the same message ids.
    installGameServer(server);
    installRoleRequests(server);
    // A closed game connection is no session of its user any more (what "online" means).
    server.onClose([this](uint64_t connection, Side side) {
        if (side != Side::Game)
            return;
        std::lock_guard lock(mutex_);
        // Erasing an id that did not validate does nothing.
        sessions_.erase(connection);
    });
    // Heroes, fragments and hiring (they answer the hero list request in place of its empty form).
    routeHeroes(server, {accounts_, options_.serverClock, [this](const Session& s) { return userOf(s); }, seed_});
    // Equipment and teams (they answer the team data and equipment list requests in place of
    // their empty forms), and team 1 as the side the player's battles fight with.
    server_ = &server;
    routeEquipTeams(server, {accounts_, [this](const Session& s) { return userOf(s); }, seed_});
    routeItems(server, {accounts_, [this](const Session& s) { return userOf(s); }, seed_, options_.serverClock,
                        options_.itemTables});
    routeShop(server, {accounts_, options_.serverClock, [this](const Session& s) { return userOf(s); }, seed_});
    // A hint source writes into a zeroed array of its own, so returning early for a missing role
    // leaves its hint off. The position of a flag is looked up by its tip id rather than fixed as
    // a number.
    addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) {
        const std::optional<Account> a = accounts_.find(user);
        if (!a || !a->role.created)
            return;
        for (size_t i = 0; i < flags.size(); ++i)
            if (mw::kGameHintTipIds[i] == "sd_mf_wj_zm")
                flags[i] = freeDrawsLeft(a->role, serverDay(options_.serverClock())) > 0 ? 1 : 0;
    });
    guilds_ = std::make_unique<GuildRoutes>(
        server, GuildRouteContext{accounts_, [this](const Session& s) { return userOf(s); },
                                  [this](const std::string& user) { return sessionsOf(user); },
                                  [this] { return options_.serverClock(); }, shippedGuildTables()});
    // "jt_sq": applications wait in the role's guild and its post may review them.
    addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) {
        // The book is kept in a local variable because g and me point into it; they must not
        // outlive this call.
        GuildBook book = accounts_.guilds();
        const ServerGuild* g = book.ofMember(user);
        const GuildPerson* me = g ? g->member(user) : nullptr;
        // `me` is set only when g is, so testing it also covers g before the applicants are read.
        for (size_t i = 0; i < flags.size(); ++i)
            if (mw::kGameHintTipIds[i] == "jt_sq")
                flags[i] = me && me->post <= 2 && !g->applicants.empty() ? 1 : 0;
    });
    // "jt_jgcs": the role is in a guild and has city-war attacks left today.
    addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) {
        const std::optional<Account> a = accounts_.find(user);
        if (!a || !a->role.created)
            return;
        GuildBook book = accounts_.guilds();
        const bool member = book.ofMember(user) != nullptr;
        for (size_t i = 0; i < flags.size(); ++i)
            if (mw::kGameHintTipIds[i] == "jt_jgcs")
                flags[i] = member && cityWarAttacksLeft(a->role, serverDay(options_.serverClock())) > 0 ? 1 : 0;
    });
}

// The side that routeEquipTeams set up for battles works on this object's accounts, so it is
// replaced with an empty one before they go away.
LoginGame::~LoginGame() {
    if (server_)
        setTeamBattleSide(*server_, {});
}

// Gives the role its number and its guid. It locks mutex_ itself, which is why the create-role
// handler calls it outside its own locked block.
void LoginGame::drawRandomFields(Role& role) {
    std::lock_guard lock(mutex_);
    std::uniform_int_distribution<int64_t> ids(10'000'000, 99'999'999);
    // Numbers have eight digits and are redrawn until no stored role has the same one. Nothing is
    // reserved here: the number counts as taken once the role is stored.
    do
        role.numId = ids(random_);
    while (accounts_.numIdTaken(role.numId));
    char guid[40];
    const uint64_t hi = random_(), lo = random_();
    // Two 64-bit draws are cut into 8-4-4-4-12 hex digits. A hi of 0x1122334455667788 and a lo of
    // 0x99AABBCCDDEEFF00 give {11223344-5566-7788-99AA-BBCCDDEEFF00}. With braces that is 38
    // characters plus the end mark, which fits the 40 bytes.
    std::snprintf(guid, sizeof guid, "{%08X-%04X-%04X-%04X-%012llX}", unsigned(hi >> 32), unsigned(hi >> 16 & 0xFFFF),
                  unsigned(hi & 0xFFFF), unsigned(lo >> 48), (unsigned long long)(lo & 0xFFFFFFFFFFFFull));
    role.guid = guid;
}

// The game server compares this with the client's version as a whole string, so both parts must
// match exactly unless anyVersion is set.
std::string LoginGame::acceptedVersion() const {
    return std::string(kInstalledVersion) + "." +
           (options_.resourceVersion.empty() ? std::string(kNoResourceVersion) : options_.resourceVersion);
}

// The source is called on each hint request from a logged-in connection, with mutex_ released, so
// it may call methods that lock it. It can switch a flag on but cannot clear one that setHintFlags
// or another source has set.
void LoginGame::addHintSource(std::function<void(const std::string&, std::array<int64_t, 19>&)> source) {
    std::lock_guard lock(mutex_);
    hintSources_.push_back(std::move(source));
}

// Hooks run in the order they were added, before the sign-in table and the end marker. The user
// they receive is empty when the connection has no login.
void LoginGame::beforeInitReturn(std::function<void(Session&, const std::string& user)> hook) {
    std::lock_guard lock(mutex_);
    initEndHooks_.push_back(std::move(hook));
}

// The value was noted when the client ended its initial requests, before the hooks of that step
// ran. A hook can therefore still read the earlier time here after the stored role has moved on. 0
// means nothing was noted for the user.
int64_t LoginGame::lastSeenAtLogin(const std::string& user) const {
    std::lock_guard lock(mutex_);
    auto it = seenAtLogin_.find(user);
    return it == seenAtLogin_.end() ? 0 : it->second;
}

// Runs once the end marker has been sent, so what these hooks send reaches the client after its
// initial data.
void LoginGame::afterInitReturn(std::function<void(Session&, const std::string& user)> hook) {
    std::lock_guard lock(mutex_);
    afterInitHooks_.push_back(std::move(hook));
}

// Called when the new role is already stored but before the success reply goes out, so a hook can
// find the role in the accounts and its changes come ahead of that reply.
void LoginGame::afterRoleCreated(std::function<void(const std::string& user)> hook) {
    std::lock_guard lock(mutex_);
    roleCreatedHooks_.push_back(std::move(hook));
}

// Sets the base that the hint sources add to, for all users alike.
void LoginGame::setHintFlags(const std::array<int64_t, 19>& flags) {
    std::lock_guard lock(mutex_);
    hintFlags_ = flags;
}

std::vector<uint64_t> LoginGame::sessionsOf(const std::string& user) const {
    std::lock_guard lock(mutex_);
    std::vector<uint64_t> out;
    // Walks the map backwards, so the highest connection id comes first. A user may have several
    // entries, as validating a new connection does not remove the older one.
    for (auto it = sessions_.rbegin(); it != sessions_.rend(); ++it)
        if (it->second == user)
            out.push_back(it->first);
    return out;
}

// An empty string means the connection has not validated; handlers test for that before using the
// name.
std::string LoginGame::userOf(const Session& s) const {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(s.id());
    return it == sessions_.end() ? std::string() : it->second;
}

// Stricter than userOf: the account must exist and hold a created role. The caller gets an empty
// string otherwise and can simply return, since the warning, which names the request through
// `what`, is written here.
std::string LoginGame::roleUserOf(const Session& s, const char* what) const {
    const std::string user = userOf(s);
    std::optional<Account> a = user.empty() ? std::nullopt : accounts_.find(user);
    if (!a || !a->role.created) {
        engine::logWarn(kTag, what, " without a logged-in role; ignored");
        return {};
    }
    return user;
}

// ---------------------------------------------------------------- login server

void LoginGame::installLoginServer(DevServer& server) {
    server.route(app::MSG_C2LS_LOGIN_ValidateInfo, [this](Session& s, CRecvMsg& msg) {
        mw::C2LS_LoginValidateInfo v;
        if (!mw::decode(msg, v))
            return s.close();
        mw::LS2C_LoginToken out;
        out.loginType = v.login_type;
        std::optional<std::string> user;
        int result = engine::eLET_LoginNoError;
        // The prefix keeps the ids of different channels apart: the same id "abc" under two login
        // types gives two account keys. An empty or overlong id leaves `user` unset and reports no
        // account.
        auto channel = [&](const char* prefix, const std::string& id) {
            if (id.empty() || id.size() > kMaxChannelIdBytes)
                result = engine::eLET_NoAccount;
            else
                user = accounts_.channelAccount(prefix + id);
        };
        if (v.login_type == 0)
            user = accounts_.checkPassword(v.account, v.password, result);
        else if (v.login_type == 6)
            channel("360:", v.token);
        else if (v.login_type == 7)
            channel("uc:", v.token);
        else if (v.login_type == 4)
            channel("dl:", v.token.empty() ? std::string() : v.menberid);
        else
            channel("phone:", v.phoneGuid);
        // A resolved user decides the outcome, and `result` matters only without one. The token
        // issued below is what the game server later asks for together with this user id.
        out.result = user ? engine::eLET_LoginNoError : result;
        if (user) {
            out.userID = *user;
            out.token = accounts_.issueToken(*user);
            if (v.login_type == 6)
                out.channelField = "qh" + *user;
            if (v.login_type == 7)
                out.channelField = accounts_.find(*user)->name;
        }
        engine::logInfo(kTag, "login type ", v.login_type, ": result ", out.result);
        s.send(mw::encode(app::MSG_LS2C_LOGIN_TOKEN, out));
    });
    server.route(app::MSG_C2LS_LOGIN_Register, [this](Session& s, CRecvMsg& msg) {
        mw::C2LS_LoginRegister r;
        if (!mw::decode(msg, r))
            return s.close();
        reply(s, app::MSG_LS2C_LOGIN_Register, accounts_.registerAccount(r.account, r.password));
    });
}

// ---------------------------------------------------------------- game server

void LoginGame::installGameServer(DevServer& server) {
    server.route(app::MSG_C2MS_LOGIN_ValidateInfo, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_LoginValidateInfo v;
        if (!mw::decode(msg, v))
            return s.close();
        std::optional<Account> account = accounts_.find(v.userID);
        // An unknown user and a wrong token get the same reply, and neither leaves an entry in
        // sessions_.
        if (!account || !accounts_.tokenMatches(v.userID, v.token))
            return reply(s, app::MSG_MS2C_LOGIN_ValidateInfo, engine::eLET_LoginOutTime);
        if (!options_.anyVersion && v.version != acceptedVersion()) {
            engine::logInfo(kTag, "version ", v.version, " refused; ", acceptedVersion(), " expected");
            return reply(s, app::MSG_MS2C_LOGIN_ValidateInfo, engine::eLET_VersionErr);
        }
        {
            std::lock_guard lock(mutex_);
            // Recorded before the success reply, so the connection already has its user when the
            // client's next request arrives.
            sessions_[s.id()] = v.userID;
        }
        reply(s, app::MSG_MS2C_LOGIN_ValidateInfo, engine::eLET_LoginNoError);
        // Both fault switches act after the success reply, so the client believes it is logged in.
        // This one is taken first and returns: with both set, one login uses up one count here and
        // leaves the other switch untouched.
        if (takeOne(cutAfterValidation_)) {
            engine::logInfo(kTag, "connection closed after the validation reply (fault switch)");
            return s.close();
        }
        if (takeOne(withholdRoleData_)) {
            engine::logInfo(kTag, "role data withheld after the validation reply (fault switch)");
            return;
        }
        // The day's draws and silver purchases as of today, a day after the last login too.
        const int64_t today = serverDay(options_.serverClock());
        // `account` is a copy, so each change below is made twice: on the stored role through
        // updateRole and on the copy that goes into the role data. Leaving out the second would
        // show the client old values until its next login.
        if (account->role.created && account->role.shop.day != today) {
            accounts_.updateRole(v.userID, [today](Role& r) { freshenShopDay(r, today); });
            freshenShopDay(account->role, today);
        }
        // Raises but does not lower: with the option at 30 a level 12 role becomes 30 and a level
        // 45 role stays. The silver below works the same way.
        if (account->role.created && account->role.level < options_.roleLevel) {
            engine::logInfo(kTag, "role of ", v.userID, " raised from level ", account->role.level, " to ",
                            options_.roleLevel);
            accounts_.updateRole(v.userID, [this](Role& r) { r.level = options_.roleLevel; });
            account->role.level = options_.roleLevel;
        }
        if (account->role.created && account->role.gold < options_.roleSilver) {
            engine::logInfo(kTag, "role of ", v.userID, " given silver from ", account->role.gold, " up to ",
                            options_.roleSilver);
            accounts_.updateRole(v.userID, [this](Role& r) { r.gold = options_.roleSilver; });
            account->role.gold = options_.roleSilver;
        }
        if (options_.redPiece && account->role.created) {
            // The role as stored with its new piece (updateRole answers the role before the change).
            std::optional<Role> given;
            accounts_.updateRole(v.userID, [&](Role& r) {
                std::lock_guard lock(mutex_);
                if (giveRedPiece(r, random_))
                    given = r;
            });
            if (given) {
                engine::logInfo(kTag, "role of ", v.userID, " given the red piece ", given->equipment.pieces.back().id,
                                " (its guides are through and it held none)");
                account->role = *given;
            }
        }
        // Sent last, so that the day's reset and the raises above are in it and need no pushes of
        // their own.
        s.send(mw::encode(app::MSG_MS2C_ROLE_DATA_LOGIN, roleDataLogin(account->role)));
    });
    server.route(app::MSG_C2MS_ROLE_GET_RANDOM_NAME, [this](Session& s, CRecvMsg& msg) {
        mw::IntRequest want;
        if (!mw::decode(msg, want))
            return s.close();
        mw::MS2C_RandomNames names;
        // Held for the whole loop because nextName_ is shared by the connections. The counter
        // moves on with each try, so two clients are offered different names.
        std::lock_guard lock(mutex_);
        // The wish is held between 0 and 50: -3 gives an empty list and 80 gives fifty names.
        for (int64_t i = 0; i < std::clamp<int64_t>(want.value, 0, kMaxNamesAsked); ++i) {
            std::string name;
            // Skips names that roles already hold. An offered name is not reserved, so role
            // creation checks it again.
            do
                name = randomName(nextName_++);
            while (accounts_.roleNameTaken(name));
            names.names.push_back(std::move(name));
        }
        s.send(mw::encode(app::MSG_MS2C_RANDOM_NAME_REPLY, names));
    });
    server.route(app::MSG_C2MS_ROLE_CREATE_ROLE, [this](Session& s, CRecvMsg& msg) {
        mw::C2MS_CreateRole c;
        if (!mw::decode(msg, c))
            return s.close();
        const std::string user = userOf(s);
        std::optional<Account> account = user.empty() ? std::nullopt : accounts_.find(user);
        // Refuses a connection without a login, an account that already has a role, and a template
        // id of 0 or below. The created check keeps a repeated request from overwriting the first
        // role.
        if (!account || account->role.created || c.heroTemplateId <= 0)
            return reply(s, app::MSG_MS2C_CREATE_ROLE_REPLY, app::eRI_ErrorRoleID);
        if (c.name.empty() || c.name.size() > kMaxNameBytes)
            return reply(s, app::MSG_MS2C_CREATE_ROLE_REPLY, app::eRI_IllegalName);
        if (accounts_.roleNameTaken(c.name))
            return reply(s, app::MSG_MS2C_CREATE_ROLE_REPLY, app::eRI_ReName);
        Role r;
        r.created = true;
        r.name = c.name;
        r.heroTemplateId = c.heroTemplateId;
        drawRandomFields(r);
        // The level option applies from the start, so a new role needs no raise at its next login.
        r.level = std::max(kNewRoleLevel, options_.roleLevel);
        r.gold = kNewRoleSilver;
        r.yuanBao = kNewRoleYuanbao;
        r.friendsCaps = kNewRoleFriendsCaps;
        r.equCaps = kNewRoleEquipCaps;
        r.drawsToPurple = kNewRoleDrawsToPurple;
        r.guideMark = kNewRoleGuideMark;
        r.title = kNewRoleTitle;
        {
            // seedNewRole draws from random_, which the other handlers share; the lock ends before
            // the role is stored and the hooks run.
            std::lock_guard lock(mutex_);
            seedNewRole(r, random_, options_.serverClock());
        }
        accounts_.setRole(user, r);
        std::vector<std::function<void(const std::string&)>> created;
        {
            std::lock_guard lock(mutex_);
            created = roleCreatedHooks_;
        }
        for (const auto& hook : created)
            hook(user);
        reply(s, app::MSG_MS2C_CREATE_ROLE_REPLY, app::eRI_Success);
        // The client goes from this reply to the loading scene; a second role data would enter it
        // twice, so the new values arrive as pushes: level, experience and silver always, then
        // whatever else differs from the role data without a role that the client holds.
        s.send(valuePush(app::MSG_MS2C_ROLE_UPDATA_LEVEL, r.level));
        s.send(valuePush(app::MSG_MS2C_ROLE_UPDATA_EXP, r.exp));
        s.send(valuePush(app::MSG_MS2C_ROLE_UPDATA_GOLD, r.gold));
        Role told; // as the role data of an account without a role left the client
        // These three were just sent, so setting them equal to the new role keeps pushRoleChange
        // from sending them again.
        told.level = r.level;
        told.exp = r.exp;
        told.gold = r.gold;
        pushRoleChange(s, told, r);
    });
    server.route(app::MSG_C2MS_HEARTBEAT, [this](Session& s, CRecvMsg&) {
        // While answerHeartbeats_ is off the request is swallowed and the connection stays open.
        if (answerHeartbeats_)
            s.send(mw::encode(app::MSG_MS2C_HEARTBEAT_RE, mw::NoFields{}));
    });
    server.route(app::MSG_C2MS_LOGIN_GET_TIME, [this](Session& s, CRecvMsg& msg) {
        mw::IntRequest t;
        if (!mw::decode(msg, t))
            return s.close();
        // The client's own value goes back unchanged beside the server time, so it can match the
        // reply to its request.
        s.send(mw::encode(app::MSG_MS2C_LOGIN_TIME, mw::MS2C_LoginTime{t.value, options_.serverClock()}));
    });
    server.route(app::MSG_C2MS_GET_GAME_HINT, [this](Session& s, CRecvMsg&) {
        mw::MS2C_GameHint hint;
        std::vector<std::function<void(const std::string&, std::array<int64_t, 19>&)>> sources;
        {
            std::lock_guard lock(mutex_);
            // Flags and sources are copied under the lock and the sources run without it, since
            // userOf and the sources' own calls may need mutex_.
            hint.flags = hintFlags_;
            sources = hintSources_;
        }
        const std::string user = userOf(s);
        if (!user.empty())
            for (const auto& source : sources) {
                std::array<int64_t, 19> own{};
                source(user, own);
                // A flag is on when the base or at least one source sets it: base 0 with own 1
                // gives 1, and base 1 with own 0 stays 1. Non-zero values are reduced to 1.
                for (size_t i = 0; i < own.size(); ++i)
                    hint.flags[i] = (hint.flags[i] != 0 || own[i] != 0) ? 1 : 0;
            }
        s.send(mw::encode(app::MSG_MS2C_GAME_HINT, hint));
    });

    // The initial data requests, in their empty forms.
    auto answer = [&server](MsgId request, MsgId reply, auto fields) {
        // The handler keeps copies of the reply id and the fields, as it runs long after this
        // function has returned; `server` is captured by reference only for the route call itself.
        server.route(request, [reply, fields](Session& s, CRecvMsg&) { s.send(mw::encode(reply, fields)); });
    };
    answer(app::MSG_C2MS_GET_BACKPACK, app::MSG_MS2C_BACKPACK, mw::MS2C_Backpack{});
    answer(app::MSG_C2MS_GET_WAR_DATA, app::MSG_MS2C_WAR_DATA_UPDATE, mw::MS2C_WarDataUpdate{});
    answer(app::MSG_C2MS_GET_TEAM_DATA, app::MSG_MS2C_TEAM_DATA, emptyTeams());
    answer(app::MSG_C2MS_VIP_GET_INFO, app::MSG_MS2C_VIP_INFO, mw::MS2C_VipInfo{});
    answer(app::MSG_C2MS_EQUIPS_GETLIST, app::MSG_MS2C_EQUIPS_LIST, mw::MS2C_EquipsList{});
    answer(app::MSG_C2MS_INTERACT_INIT, app::MSG_MS2C_INTERACT_INIT, mw::MS2C_InteractInit{});
    // MSG_C2MS_WAR_GET_COMBAT_DATA is answered with an idle battle record by the battle routes
    // (routeBattles), which a server that fights installs beside these.
    // The batch ends with the server's own sign-in table, then the end marker.
    server.route(app::MSG_C2MS_INIT_END, [this](Session& s, CRecvMsg&) {
        std::vector<std::function<void(Session&, const std::string&)>> hooks;
        const std::string user = userOf(s);
        const std::optional<Account> a = user.empty() ? std::nullopt : accounts().find(user);
        {
            std::lock_guard lock(mutex_);
            hooks = initEndHooks_;
            // Noted before the hooks run, because they may change the stored time that
            // lastSeenAtLogin has to report.
            if (a)
                seenAtLogin_[user] = a->role.idle.lastSeen;
        }
        for (const auto& hook : hooks)
            hook(s, user);
        s.send(mw::encode(app::MSG_MS2C_QIANDAO_CONFIG, serverQiandaoConfig()));
        s.send(mw::encode(app::MSG_MS2C_INIT_RETURN, mw::NoFields{}));
        {
            std::lock_guard lock(mutex_);
            // The assignment replaces the first list, so the earlier hooks do not run a second
            // time.
            hooks = afterInitHooks_;
        }
        for (const auto& hook : hooks)
            hook(s, userOf(s));
    });
}

// ---------------------------------------------------------------- the role's own requests

void LoginGame::installRoleRequests(DevServer& server) {
    // The guide progress, kept for the next role data; no reply.
    server.route(app::MSG_C2MS_UPDATE_GUIDE_STEP, [this](Session& s, CRecvMsg& msg) {
        mw::IntRequest mark;
        if (!mw::decode(msg, mark))
            return s.close();
        const std::string user = userOf(s);
        // A mark below 0 is dropped; other marks are stored as sent, even when lower than the one
        // held.
        if (user.empty() || mark.value < 0)
            return engine::logWarn(kTag, "guide progress without a login or below 0; ignored");
        accounts_.updateRole(user, [&](Role& r) { r.guideMark = mark.value; });
    });
    // A watched advert: one gift more today, paid in premium currency, while gifts are left.
    server.route(app::MSG_C2MS_GET_AD_GIFT, [this](Session& s, CRecvMsg&) {
        const std::string user = userOf(s);
        std::optional<Account> account = user.empty() ? std::nullopt : accounts_.find(user);
        if (!account || !account->role.created)
            return engine::logWarn(kTag, "advert gift without a role; ignored");
        bool given = false;
        // The limit is tested again on the stored role inside the update, where counting the gift
        // and paying for it happen together. `before` is the role as it was, and pushRoleChange
        // compares it with the stored one to tell the client of the new count and currency.
        const std::optional<Role> before = accounts_.updateRole(user, [&](Role& r) {
            if (r.tuiguang >= kAdGiftsPerDay)
                return;
            ++r.tuiguang;
            r.yuanBao += kAdGiftYuanBao;
            given = true;
        });
        if (!given)
            return engine::logInfo(kTag, "no advert gift left today for ", user);
        pushRoleChange(s, accounts_, user, *before);
    });
    // A peerage promotion: one title up, the experience and the silver spent, then the peerage
    // push and the silver push; the request has no reply, so a refusal is a log line only.
    server.route(app::MSG_C2MS_PEERAGE_UPGRADE, [this](Session& s, CRecvMsg&) {
        const std::string user = userOf(s);
        std::optional<Account> account = user.empty() ? std::nullopt : accounts_.find(user);
        if (!account || !account->role.created)
            return engine::logWarn(kTag, "peerage promotion without a role; ignored");
        std::string why;
        bool promoted = false;
        accounts_.updateRole(user, [&](Role& r) {
            // The promotion is tried on a copy and written back only on success, so a refusal
            // leaves the stored role whole whatever promotePeerage changed on the way.
            Role trial = r;
            if ((promoted = promotePeerage(trial, shippedPeerage(), why)))
                r = trial;
        });
        if (!promoted)
            return engine::logInfo(kTag, "no peerage promotion for ", user, ": ", why);
        // Read again from the accounts, because updateRole hands back the role as it was before
        // the change.
        const Role after = accounts_.find(user)->role;
        engine::logInfo(kTag, user, " promoted to title ", after.title);
        s.send(mw::encode(app::MSG_MS2C_ROLE_UPDATA_PEERAGE_INFO,
                          mw::RolePeerage{after.titleExp, after.title, after.titleExpToday}));
        s.send(valuePush(app::MSG_MS2C_ROLE_UPDATA_GOLD, after.gold));
    });
}

} // namespace devserver
