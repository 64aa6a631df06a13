/*
 * Answers the client's friend duels, explores, revenge list and the choices made on encounters and
 * revenge entries. A role's lists live in its account and are seeded by listsOf on first need, so
 * handlers go through it before they touch an entry. A choice that means a battle runs through
 * setupAgainst and is written into the reply between its head and its tail; the others end in
 * answerAtOnce. Handlers work on copies of the lists and write back through the account store, so
 * positions are checked again at the moment of removal. A raid on another role's encounter adds an
 * entry to that role's own revenge list.
 */
#include "server/ModeBattleRoutes.h"

#include "server/TeamBattle.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <type_traits>

#include "app/net/ActivitorMsgs.h"
#include "app/net/ModeBattleMsgs.h"
#include "app/net/SocialMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "engine/base/Log.h"
#include "server/ArenaRoutes.h"
#include "server/CityWarState.h"
#include "server/ItemRoutes.h"
#include "server/LoginGame.h"
#include "server/QiyuRules.h"
#include "server/RouteBase.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
constexpr const char* kTag = "devserver";

// Encounter kinds whose first choice is a battle: a treasure hunt (10), a guarded pass (11), and
// a rival to raid (12) or to stop (13), the last two naming the rival.
constexpr int64_t kBattleKinds[] = {10, 11, 12, 13};
constexpr const char* kRobotNames[] = {"袁本初", "公孙瓒", "陶恭祖", "孔文举", "刘景升", "马寿成",
                                       "张公祺", "刘季玉", "韩文约", "士威彦", "王景兴", "严白虎"};
constexpr int64_t kCaptains[] = {10001, 10002, 10003};

// Two 64-bit draws fill the 32 hex digits: hi gives the groups of 8, 4 and 4, lo those of 4 and
// 12. With dashes, braces and the end mark that is 39 characters, which fits the buffer.
std::string robotGuid(std::mt19937_64& random) {
    char guid[40];
    const uint64_t hi = random(), lo = random();
    std::snprintf(guid, sizeof guid, "{%08X-%04X-%04X-%04X-%012llX}", unsigned(hi >> 32), unsigned(hi >> 16 & 0xFFFF),
                  unsigned(hi & 0xFFFF), unsigned(lo >> 48), (unsigned long long)(lo & 0xFFFFFFFFFFFFull));
    return guid;
}

// The lists of a role, drawn from the seed and the role's GUID.
ModeHoldings seedLists(uint64_t seed, const Role& role) {
    // All draws below come from this one generator in order, so adding, removing or moving one
    // changes everything seeded after it.
    std::mt19937_64 random(seed ^ std::hash<std::string>{}(role.guid + role.name));
    auto name = [&] { return std::string(kRobotNames[random() % std::size(kRobotNames)]); };
    // Within two levels of the role and at least 1: a level 10 role meets 8 to 12, a level 1 role
    // 1 to 3.
    auto level = [&] { return std::max<int64_t>(1, role.level + int64_t(random() % 5) - 2); };
    ModeHoldings h;
    h.seeded = true;
    for (int64_t i = 0; i < kSeededFriends; ++i) {
        SeededFriend f;
        f.guid = robotGuid(random);
        f.name = name();
        f.level = level();
        f.vip = int64_t(random() % 4);
        f.seed = random();
        f.power = 0;
        f.captain = kCaptains[random() % std::size(kCaptains)];
        f.online = int64_t(random() % 2);
        h.friends.push_back(std::move(f));
    }
    // The seeded encounters are fights of the battle kinds, made by the encounter rules (price,
    // opponent, stage) like every later one.
    for (int64_t i = 0; i < kSeededEncounters; ++i)
        h.encounters.push_back(makeEncounter(kBattleKinds[random() % std::size(kBattleKinds)], role.level, {}, random));
    SeededRevenge r;
    r.type_ = app::eDT_Gold;
    // From 500 to 1400 in steps of 100.
    r.price = 500 + int64_t(random() % 10) * 100;
    r.level = level();
    r.name = name();
    r.seed = random();
    h.revenge.push_back(std::move(r));
    h.newRevenge = true;
    // Powers are worked out from the stored seed and level, the same pair setupAgainst later
    // builds the opponent from, so the strength shown belongs to the team that is fought.
    for (SeededFriend& f : h.friends)
        f.power = teamPower(seededTeam(f.seed, f.level));
    for (SeededEncounter& e : h.encounters)
        e.zhanli = teamPower(seededTeam(e.seed, e.level));
    for (SeededRevenge& x : h.revenge)
        x.zhanli = teamPower(seededTeam(x.seed, x.level));
    return h;
}
} // namespace

// The same seed and level give the same team each time, which is why entries store these two
// numbers and not the units. The scale grows from 0.65 at level 1 to 5.6 at level 100 and stays
// there for higher levels.
SimTeam seededTeam(uint64_t seed, int64_t level) {
    std::mt19937_64 random(seed);
    SimTeam team = defaultPlayerTeam();
    const double scale = 0.6 + 0.05 * double(std::clamp<int64_t>(level, 1, 100));
    for (std::vector<SimUnit>* units : {&team.starters, &team.substitutes})
        for (SimUnit& u : *units) {
            // One draw per unit, from 0.85 to 1.15, used for both health and attack, so a unit is
            // strong or weak in both. The floors of 500 and 50 keep low levels from shrinking to
            // nothing.
            const double spread = 0.85 + double(random() % 31) / 100.0;
            u.maxHp = std::max<int64_t>(500, int64_t(double(u.maxHp) * scale * spread));
            u.atk = std::max<int64_t>(50, int64_t(double(u.atk) * scale * spread));
        }
    return team;
}

// cityVolumes_ is set from the member options_, not from the moved parameter, so options_ has to
// be declared before it in the class. The handlers that install registers capture this, so the
// object must stay in place for as long as the server or the login can call them.
ModeBattleRoutes::ModeBattleRoutes(DevServer& server, LoginGame& login, ModeBattleOptions options)
    : server_(server), login_(login), options_(std::move(options)),
      cityVolumes_(options_.cityVolumes ? *options_.cityVolumes : shippedCityVolumes()) {
    app::loadCatalogues();
    if (!options_.playerTeams)
        options_.playerTeams = [] { return std::vector<SimTeam>{defaultPlayerTeam()}; };
    install(server);
}

// Returns a copy of the role's lists, seeding them first if that has not happened; an unknown user
// gets empty lists. Changes to the copy are not stored: they have to go through updateRole.
ModeHoldings ModeBattleRoutes::listsOf(const std::string& user) {
    std::optional<Account> a = login_.accounts().find(user);
    if (!a)
        return {};
    if (!a->role.modes.seeded) {
        const ModeHoldings seeded = seedLists(options_.seed, a->role);
        bool taken = false;
        login_.accounts().updateRole(user, [&](Role& r) {
            // Checked again inside the update, because another call may have seeded the role since
            // the copy was read. Only the call that stored its lists sets taken and sends the
            // reports, so they do not go out twice.
            if (!r.modes.seeded) {
                r.modes = seeded;
                taken = true;
            }
        });
        // A seeded revenge entry stands for a raid like any other: its report comes with it.
        if (taken && reporter_)
            for (const SeededRevenge& r : seeded.revenge)
                reporter_(user, {login_.serverNow(), app::IET_QYFC, kRaidNotice, r.name});
    }
    return login_.accounts().find(user)->role.modes;
}

// An empty result means there is no role to serve, and the handlers here then return without a
// reply.
std::string ModeBattleRoutes::roleUser(Session& s, const char* what) {
    return login_.roleUserOf(s, what);
}

BattleSetup ModeBattleRoutes::setupAgainst(const Session& s, uint64_t seed, int64_t level) {
    BattleSetup setup;
    setup.attack = playerSide(server_, s, options_.playerTeams);
    setup.defend = {seededTeam(seed, level)};
    std::lock_guard lock(mutex_);
    // The counter rises before use, so the first fight gets the base seed plus 104729 and the
    // second plus 209458. Repeated fights against one entry thus keep the same opponent but not
    // the same battle seed. The lock keeps two fights from taking the same number.
    setup.seed = options_.seed + 104729 * ++nextFight_;
    return setup;
}

// Appends the battle record to reply, so the caller must already have written the head and must
// write the tail afterwards. Returns 1 for a won battle and 0 for any other result.
int64_t ModeBattleRoutes::fight(const Session& s, engine::CSendMsg& reply, uint64_t seed, int64_t level) {
    return writeBattleRecord(reply, setupAgainst(s, seed, level)).battleResult == 1 ? 1 : 0;
}

void ModeBattleRoutes::silverPush(Session& s, const std::string& user, int64_t silver) {
    if (silver == 0)
        return;
    // The amount may be negative, for a lost price. The result stops at 0: 300 silver with -500
    // applied leaves 0.
    changeRole(s, login_.accounts(), user, [&](Role& r) { r.gold = std::max<int64_t>(0, r.gold + silver); });
}

// A challenge against another role gives that role a revenge entry against the attacker and a
// report of the raid.
void ModeBattleRoutes::raided(const std::string& attacker, const SeededEncounter& e) {
    const std::optional<Account> a = login_.accounts().find(attacker);
    if (!a)
        return;
    std::string target;
    // The opponent is looked up by name among the created roles other than the attacker; when none
    // matches, nobody gets a revenge entry.
    for (const auto& [other, role] : login_.accounts().roles())
        if (other != attacker && role.created && role.name == e.name)
            target = other;
    if (target.empty())
        return; // a robot
    // Seeds the target's lists before the entry is added. Seeding replaces the lists as a whole,
    // so if it came later it would wipe out the new entry.
    listsOf(target);
    SeededRevenge r;
    r.type_ = app::eDT_Gold;
    r.price = e.count;
    r.level = a->role.level;
    r.name = a->role.name;
    // The seed comes from the attacker's GUID, as in rivalsOf, so a role at a given level shows
    // the same power as a rival and as a revenge target.
    r.seed = std::hash<std::string>{}(a->role.guid);
    r.zhanli = teamPower(seededTeam(r.seed, r.level));
    login_.accounts().updateRole(target, [&](Role& role) {
        role.modes.revenge.push_back(r);
        role.modes.newRevenge = true;
    });
    engine::logInfo(kTag, a->role.name, " raided ", e.name, ": a revenge entry for ", target);
    if (reporter_)
        reporter_(target, {login_.serverNow(), app::IET_QYFC, kRaidNotice, a->role.name});
}

// Looks up what a choice on an encounter kind leads to; any choice but 1 takes the second result.
// The callers treat 8 and 9 as battles and 99 as removal of the entry, so an unknown kind is
// simply removed.
int64_t ModeBattleRoutes::resultOf(int64_t kind, int64_t choice) {
    const auto& kinds = qiyuKindRules();
    auto it = kinds.find(kind);
    if (it == kinds.end())
        return 99;
    return choice == 1 ? it->second.result1 : it->second.result2;
}

std::vector<QiyuRival> ModeBattleRoutes::rivalsOf(const std::string& user) {
    std::vector<QiyuRival> out;
    for (const auto& [other, role] : login_.accounts().roles())
        if (other != user && role.created)
            out.push_back(
                {role.name, role.level, teamPower(seededTeam(std::hash<std::string>{}(role.guid), role.level))});
    return out;
}

// A choice without a battle: a decline removes the entry (eQY_DeleteQy, eQY_DeleteFc); another
// pays its price and gets its prize (eQY_GetSecced, no battle, the prize), or is refused for the
// silver (eQY_NotEnoughtGold) and changes nothing. The grants go out as their pushes; the reply's
// rewards make the client's popup.
void ModeBattleRoutes::grantPrize(Session& s, const std::string& user, const mw::GainWire& prize) {
    // Silver takes its own path because a lost price arrives here as a negative amount, which
    // silverPush holds at 0.
    if (prize.type_ == app::eDT_Gold)
        return silverPush(s, user, prize.num);
    std::vector<engine::CSendMsg> pushes;
    login_.accounts().updateRole(user, [&](Role& r) { grantAndNotify(r, {prize}, random_, pushes); });
    // Only the last push is looked at, so this relies on the notice being the final one in the
    // list.
    if (!pushes.empty() && pushes.back().GetType() == app::MSG_MS2C_GET_NOTICE)
        pushes.pop_back(); // the reply's rewards make the popup
    sendAll(s, pushes);
}

void ModeBattleRoutes::awayDrops(const std::string& user) {
    const std::optional<Account> a = login_.accounts().find(user);
    if (!a || !a->role.created)
        return;
    const int64_t lastSeen = login_.lastSeenAtLogin(user);
    // A configured away time wins over the measured one. A role with no recorded last visit counts
    // as away for 0 seconds.
    const int64_t away = options_.away ? *options_.away : (lastSeen > 0 ? login_.serverNow() - lastSeen : 0);
    const int64_t held = int64_t(listsOf(user).encounters.size());
    const int64_t n = qiyuAwayDrops(away, held, random_);
    if (n == 0)
        return;
    const std::vector<QiyuRival> rivals = rivalsOf(user);
    std::vector<SeededEncounter> made;
    // No kind is given here, unlike in seedLists, and the other roles are passed as possible
    // rivals.
    for (int64_t i = 0; i < n; ++i)
        made.push_back(makeEncounter(std::nullopt, a->role.level, rivals, random_));
    login_.accounts().updateRole(user, [&](Role& r) {
        // The limit is tested for each entry against the list as it is now, not against the count
        // read earlier; entries that no longer fit are dropped.
        for (SeededEncounter& e : made)
            if (int64_t(r.modes.encounters.size()) < kQiyuMax)
                r.modes.encounters.push_back(std::move(e));
    });
    engine::logInfo(kTag, user, " away ", away, " s: ", n, " encounter(s) more");
}

// Settles a choice that needs no battle. The index is 0-based and already checked by the caller
// against its copy of the list; removeEntry tests it again against the stored list.
void ModeBattleRoutes::answerAtOnce(Session& s, const std::string& user, bool revenge, size_t index, int64_t choice,
                                    int64_t result) {
    const engine::MsgId replyId = revenge ? app::MSG_MS2C_OPERATION_FUCHOU : app::MSG_MS2C_OPERATION_QIYU;
    auto removeEntry = [&](Role& r) {
        if (revenge && index < r.modes.revenge.size())
            r.modes.revenge.erase(r.modes.revenge.begin() + ptrdiff_t(index));
        if (!revenge && index < r.modes.encounters.size())
            r.modes.encounters.erase(r.modes.encounters.begin() + ptrdiff_t(index));
    };
    if (result == 99) {
        login_.accounts().updateRole(user, removeEntry);
        const int64_t code = revenge ? app::eQY_DeleteFc : app::eQY_DeleteQy;
        return s.send(mw::encode(replyId, mw::Msg_MS2C_OPERATION_QIYU::Head{code, 0}));
    }
    // Only encounters get this far: the caller turns a revenge choice into 9, which is fought, or
    // 99, which was answered above.
    const Role role = login_.accounts().find(user)->role;
    const SeededEncounter e = role.modes.encounters.at(index);
    // Only a price in silver is charged. For an entry of another type it is 0, so the check below
    // passes for any role that is not in debt.
    const int64_t price = e.type_ == app::eDT_Gold ? e.count : 0;
    if (role.gold < price)
        return s.send(mw::encode(replyId, mw::Msg_MS2C_OPERATION_QIYU::Head{app::eQY_NotEnoughtGold, 0}));
    const mw::GainWire prize = encounterPrize(e, choice, result, role.level, random_);
    std::vector<engine::CSendMsg> pushes;
    // Payment, prize and removal happen in one update, so the stored role does not show a paid
    // price with the entry still open. The value returned serves as the earlier state for the
    // silver push below.
    const std::optional<Role> before = login_.accounts().updateRole(user, [&](Role& r) {
        r.gold -= price;
        grantAndNotify(r, {prize}, random_, pushes);
        removeEntry(r);
    });
    if (!pushes.empty() && pushes.back().GetType() == app::MSG_MS2C_GET_NOTICE)
        pushes.pop_back(); // the reply's rewards make the popup
    // The grant has its own pushes, so only the silver push is taken from the comparison of the
    // two states; sending the rest as well would repeat changes.
    if (before && price > 0)
        for (const engine::CSendMsg& push : rolePushes(*before, login_.accounts().find(user)->role))
            if (push.GetType() == app::MSG_MS2C_ROLE_UPDATA_GOLD)
                s.send(push);
    sendAll(s, pushes);
    mw::Msg_MS2C_OPERATION_QIYU reply;
    reply.head = {app::eQY_GetSecced, 0};
    reply.tail.rewards = {{prize.type_, prize.ID, prize.lv, prize.num}};
    engine::CSendMsg out(replyId);
    mw::append(out, reply.head);
    mw::append(out, reply.tail);
    s.send(out);
}

void ModeBattleRoutes::install(DevServer& server) {
    // "qy_tsym" while the store is full, "qy_fc" while a revenge entry is new (a raid's, not yet
    // listed).
    login_.addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) {
        const ModeHoldings h = listsOf(user);
        // The flags and the tip ids run in parallel, so a hint is found by its id and set at the
        // same index; flags of other ids are left alone.
        for (size_t i = 0; i < flags.size(); ++i) {
            if (mw::kGameHintTipIds[i] == "qy_tsym")
                flags[i] = int64_t(h.encounters.size()) >= kQiyuMax ? 1 : 0;
            if (mw::kGameHintTipIds[i] == "qy_fc")
                flags[i] = h.newRevenge && !h.revenge.empty() ? 1 : 0;
        }
    });

    // A role's lists are there from its first login on, with what its time away brought.
    login_.beforeInitReturn([this](Session&, const std::string& user) {
        std::optional<Account> a = user.empty() ? std::nullopt : login_.accounts().find(user);
        if (a && a->role.created) {
            listsOf(user);
            awayDrops(user);
        }
    });
    // The friend duel: a friend of the seeded list, by GUID.
    server.route(app::MSG_C2MS_FRIEND_COMBAT, [this](Session& s, engine::CRecvMsg& msg) {
        mw::Msg_C2MS_FRIEND_COMBAT start;
        const std::string user = roleUser(s, "friend duel");
        if (user.empty() || !mw::decode(msg, start))
            return;
        const ModeHoldings lists = listsOf(user);
        // f points into the local copy, so lists must live until the setup is finished.
        auto f = std::find_if(lists.friends.begin(), lists.friends.end(),
                              [&](const SeededFriend& x) { return x.guid == start.guid; });
        mw::Msg_MS2C_FRIEND_COMBAT_RE reply;
        if (f == lists.friends.end()) {
            engine::logInfo(kTag, "friend duel: ", start.guid, " is no friend of ", user);
            reply.head.result = app::eFI_NotFriend;
            return s.send(mw::encode(app::MSG_MS2C_FRIEND_COMBAT_RE, reply.head));
        }
        reply.head.result = app::eFI_Success;
        engine::CSendMsg out = mw::encode(app::MSG_MS2C_FRIEND_COMBAT_RE, reply.head);
        // A role friend fights with its team 1 as it stands; a robot with its seeded team.
        BattleSetup setup = setupAgainst(s, f->seed, f->level);
        // setupAgainst has already put in the seeded team. A created role with the friend's GUID
        // replaces it, and the default team stands in when that role yields no team 1.
        for (const auto& [other, role] : login_.accounts().roles())
            if (role.created && role.guid == f->guid)
                setup.defend = {teamOneSide(role).value_or(defaultPlayerTeam())};
        // A duel has no stake: the record is sent, and no prize, price or list change follows.
        writeBattleRecord(out, setup);
        s.send(out);
    });

    installCityWar(server);

    // An explore: 50 yuanbao for one encounter more, refused at 10 held or without the yuanbao.
    server.route(app::MSG_C2MS_ADD_QIYU, [this](Session& s, engine::CRecvMsg&) {
        const std::string user = roleUser(s, "explore");
        if (user.empty())
            return;
        const ModeHoldings lists = listsOf(user);
        const Role role = login_.accounts().find(user)->role;
        mw::MS2C_AddQiyu reply;
        // The full store is tested first, so a role that also lacks the yuanbao is told about the
        // store.
        if (int64_t(lists.encounters.size()) >= kQiyuMax)
            reply.result = app::eQY_FullQiyu;
        else if (role.yuanBao < kQiyuExplorePrice)
            reply.result = app::eQY_NoYuanBao;
        if (reply.result != 0) {
            engine::logInfo(kTag, "explore refused for ", user, " (", reply.result, ")");
            return s.send(mw::encode(app::MSG_MS2C_ADD_QIYU, reply));
        }
        // Drawn once, before the change, so that the entry stored and the entry in the reply are
        // the same.
        const SeededEncounter e = makeEncounter(std::nullopt, role.level, rivalsOf(user), random_);
        changeRole(s, login_.accounts(), user, [&](Role& r) {
            r.yuanBao -= kQiyuExplorePrice;
            r.modes.encounters.push_back(e);
        });
        reply.result = app::eQY_TanSuo_Succed;
        reply.encounter = {e.id, e.type_, e.count, e.level, e.zhanli, e.name};
        s.send(mw::encode(app::MSG_MS2C_ADD_QIYU, reply));
    });
    server.route(app::MSG_C2MS_OPEN_FUCHOU_LIST, [this](Session& s, engine::CRecvMsg&) {
        const std::string user = roleUser(s, "revenge list");
        if (user.empty())
            return;
        mw::MS2C_OpenFuchouList reply;
        // Seeding has to come before the flag is cleared, because it sets newRevenge itself; the
        // other way round, the hint would light up again right after the list was opened.
        listsOf(user);
        login_.accounts().updateRole(user, [](Role& r) { r.modes.newRevenge = false; });
        // Sent in stored order, since the client's later choice names an entry by its position in
        // this list.
        for (const SeededRevenge& r : listsOf(user).revenge)
            reply.targets.push_back({r.type_, r.price, r.level, r.zhanli, r.name});
        s.send(mw::encode(app::MSG_MS2C_OPEN_FUCHOU_LIST, reply));
    });

    // The encounter and the revenge: the entry at the 1-based position, fought on its first choice.
    auto operation = [this](auto replyType, bool revenge) {
        // Builds one handler for each of the two messages. replyType carries no data: it only
        // names the reply struct to use.
        return [this, revenge](Session& s, engine::CRecvMsg& msg) {
            using Reply = typename decltype(replyType)::type;
            mw::EncounterOperation op;
            // Has to be set before the decode, which receives op with this flag; a message of
            // three or more fields carries the team index.
            op.withTeam = msg.remainingFields() >= 3;
            const char* what = revenge ? "revenge" : "encounter";
            const std::string user = roleUser(s, what);
            if (user.empty() || !mw::decode(msg, op))
                return;
            const engine::MsgId replyId = revenge ? app::MSG_MS2C_OPERATION_FUCHOU : app::MSG_MS2C_OPERATION_QIYU;
            const ModeHoldings lists = listsOf(user);
            const size_t size = revenge ? lists.revenge.size() : lists.encounters.size();
            // Position 1 is index 0. An empty list refuses every position, and the test for values
            // below 1 comes first so that a negative one is not turned into a huge unsigned
            // number.
            if (op.buykey < 1 || uint64_t(op.buykey) > size) {
                engine::logInfo(kTag, what, ": no entry at position ", op.buykey, " for ", user);
                return s.send(mw::encode(replyId, typename Reply::Head{app::eQY_CantFind, 0}));
            }
            const size_t index = size_t(op.buykey - 1);
            // A revenge is fought on choice 1 and removed on any other; an encounter follows the
            // rule of its kind.
            const int64_t kindResult =
                revenge ? (op.operkey == 1 ? 9 : 99) : resultOf(lists.encounters[index].id, op.operkey);
            if (kindResult != 8 && kindResult != 9)
                return answerAtOnce(s, user, revenge, index, op.operkey, kindResult);
            if (!op.withTeam)
                return engine::logInfo(kTag, what, " battle choice without a team index: no answer");
            const uint64_t seed = revenge ? lists.revenge[index].seed : lists.encounters[index].seed;
            const int64_t level = revenge ? lists.revenge[index].level : lists.encounters[index].level;
            const int64_t level0 = login_.accounts().find(user)->role.level;
            // A win gives the prize (a revenge: its price in silver), a loss costs the price.
            const mw::GainWire prize =
                revenge ? mw::GainWire{app::eDT_Gold, 0, 0, lists.revenge[index].price}
                        : encounterPrize(lists.encounters[index], op.operkey, kindResult, level0, random_);
            const int64_t price =
                revenge ? lists.revenge[index].price
                        : (lists.encounters[index].type_ == app::eDT_Gold ? lists.encounters[index].count : 0);
            // The reply is built in wire order, head, battle record, tail, because the tail's
            // rewards depend on how the fight ended.
            engine::CSendMsg out(replyId);
            Reply reply;
            reply.head.result = revenge ? app::eQY_FuChou_Succed : app::eQY_GetSecced;
            reply.head.battleFlag = 1;
            mw::append(out, reply.head);
            const int64_t won = fight(s, out, seed, level);
            typename Reply::Tail& tail = reply.tail;
            // Stays empty after a loss without a silver price, and then the tail lists no reward
            // and no push follows. A loss at price 500 is listed as -500 silver.
            std::optional<mw::GainWire> granted;
            if (won == 1)
                granted = prize;
            else if (price > 0)
                granted = mw::GainWire{app::eDT_Gold, 0, 0, -price}; // the lost price
            if (granted)
                tail.rewards = {{granted->type_, granted->ID, granted->lv, granted->num}};
            mw::append(out, tail);
            // The entry goes whether the fight was won or lost. The index is tested again because
            // the stored list may have changed since the copy was made.
            login_.accounts().updateRole(user, [&](Role& r) {
                if (revenge && index < r.modes.revenge.size())
                    r.modes.revenge.erase(r.modes.revenge.begin() + ptrdiff_t(index));
                if (!revenge && index < r.modes.encounters.size())
                    r.modes.encounters.erase(r.modes.encounters.begin() + ptrdiff_t(index));
            });
            s.send(out);
            if (granted)
                grantPrize(s, user, *granted);
            // The copy still holds the fought entry, although it is gone from the account. The
            // other role gets its revenge entry after a lost raid as well as after a won one.
            if (!revenge && resultOf(lists.encounters[index].id, 1) == 9)
                raided(user, lists.encounters[index]);
        };
    };
    server.route(app::MSG_C2MS_OPERATION_QIYU, operation(std::type_identity<mw::Msg_MS2C_OPERATION_QIYU>{}, false));
    server.route(app::MSG_C2MS_OPERATION_FUCHOU, operation(std::type_identity<mw::Msg_MS2C_OPERATION_FUCHOU>{}, true));
}

} // namespace devserver
