/*
 * Answers the client's equipment and team requests, and rolls, encodes and scores equipment
 * pieces. A request that changes something is decoded by the handler install registers for it,
 * then a rule checks it against the Role and the shipped tables, changes the Role and fills an
 * Outcome with pushes and replies. Routes::act passes that rule to decideAndAnswer and, when
 * teamsChanged is set, sends the new team power after it. The equipment rules make their checks
 * before the first change, so a refusal leaves the role as it was. The rules' random draws share
 * one seeded generator, so the order of requests decides the results.
 */
#include "server/EquipRoutes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "app/net/EquipMsgs.h"
#include "app/net/LegacyEquipMsgs.h"
#include "app/net/PlayerDataMsgs.h"
#include "app/public/HeroPower.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_legacy.h"
#include "engine/base/Log.h"
#include "server/ItemStore.h"
#include "server/LoginGame.h"
#include "server/RouteBase.h"
#include "server/TeamBattle.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
constexpr const char* kTag = "devserver";
// The first bench place: 1 to 6 are on the field and 7 to 12 on the bench. Both the check of
// requested places and the sum of a team's power depend on it.
constexpr int64_t kBenchStart = 7;
// The prices of the equipment operations: the plain wash's silver per role level, the advanced
// wash's yuanbao (and as much again per lock), the swap's and the rank-up's silver per piece level.
constexpr int64_t kWashSilverPerLevel = 1000, kAdvancedWashYuanbao = 10, kLevelSilver = 10000;

// ---------------------------------------------------------------- rules

ServerEquip rollPiece(Role& role, const EquipTemplate& t, std::mt19937_64& random) {
    // The GUID joins the low 32 bits of the role's number with the role's own serial: number 255
    // and serial 3 give {000000FF-E0E0-4000-8000-000000000003}. Taking the serial changes the
    // role, so the role has to be kept together with the piece; a later roll from an old copy
    // would repeat the GUID, and pieces are found by GUID alone.
    ServerEquip e;
    char guid[48];
    std::snprintf(guid, sizeof guid, "{%08llX-E0E0-4000-8000-%012llX}", (unsigned long long)(role.numId & 0xFFFFFFFF),
                  (unsigned long long)role.equipment.nextSerial++);
    e.guid = guid;
    e.id = t.id;
    // Shuffling the five indexes and taking the first few picks distinct attributes without
    // drawing again on a repeat. With deputy_attr_num 3 and the order 4, 1, 0, 2, 3, the
    // attributes 4, 1 and 0 get values and the other two are not set here.
    std::vector<size_t> slots = {0, 1, 2, 3, 4};
    std::shuffle(slots.begin(), slots.end(), random);
    const auto deputy = [&] {
        return int64_t(std::uniform_real_distribution<double>(t.deputy_attr_min, t.deputy_attr_max)(random));
    };
    // The count is clamped to 0 to 5 because it indexes the five slots. Each value is drawn as a
    // real number and cut to a whole one, so a draw of 57.9 is stored as 57.
    for (int64_t k = 0; k < std::clamp<int64_t>(t.deputy_attr_num, 0, 5); ++k)
        e.off[slots[size_t(k)]] = deputy();
    // The integer distribution requires its lower bound not to exceed its upper one, so it is used
    // only when the maximum is above the minimum. Otherwise the minimum is the count, with a
    // negative one taken as 0.
    const int64_t extras =
        t.extra_attr_num_max > t.extra_attr_num_min
            ? std::uniform_int_distribution<int64_t>(t.extra_attr_num_min, t.extra_attr_num_max)(random)
            : std::max<int64_t>(0, t.extra_attr_num_min);
    // Each extra draws its attribute independently, so one piece may hold the same attribute twice
    // with different values. That is why they are kept as a list of pairs.
    for (int64_t k = 0; k < extras; ++k)
        e.extras.emplace_back(std::uniform_int_distribution<int64_t>(app::E_MISS, app::E_SKILL_LV)(random),
                              std::uniform_real_distribution<double>(t.extra_attr_min, t.extra_attr_max)(random));
    return e;
}

// The one place where a stored piece becomes its wire record; the list, the add push and the
// update push share it, so a field added here reaches all three. The five deputy attributes go out
// as numbered fields, off[0] as off_attr_1 up to off[4] as off_attr_5.
mw::EquipRecord wire(const ServerEquip& e) {
    mw::EquipRecord r;
    r.guid = e.guid;
    r.id = e.id;
    r.mainlevel = e.mainlevel;
    r.count_stone_upgrade = e.stoneUpgrade;
    r.count_stone_improve = e.stoneImprove;
    r.off_attr_1 = e.off[0];
    r.off_attr_2 = e.off[1];
    r.off_attr_3 = e.off[2];
    r.off_attr_4 = e.off[3];
    r.off_attr_5 = e.off[4];
    for (const auto& [id, v] : e.extras)
        r.other_attr.push_back({id, v});
    return r;
}

// Copies every team and position, empty ones included, because the client's message has a fixed
// cell for each and finds them by index.
mw::MS2C_TeamData teamData(const EquipHoldings& h) {
    mw::MS2C_TeamData d;
    for (size_t t = 0; t < size_t(kTeams); ++t) {
        d.teams[t].formation = h.teams[t].formation;
        for (size_t p = 0; p < size_t(kTeamPositions); ++p) {
            const ServerTeamPos& s = h.teams[t].positions[p];
            d.teams[t].positions[p] = {s.hero, s.warPlace, s.equips};
        }
    }
    return d;
}

// Fragments go out as pairs of template id and count. A count that reaches 0 in a merge is erased
// from the map, so it does not turn up here as an entry of 0.
mw::MS2C_EquipsList equipList(const EquipHoldings& h) {
    mw::MS2C_EquipsList l;
    for (const ServerEquip& e : h.pieces)
        l.pieces.push_back(wire(e));
    for (const auto& [id, n] : h.fragments)
        l.fragments.push_back({id, n});
    return l;
}

// Searches the role's heroes one by one. Null means the role holds no such hero, which callers use
// both to refuse a request and to skip an empty position. The pointer leads into the role's own
// list and lasts only until that list changes.
const ServerHero* heroOf(const Role& r, const std::string& guid) {
    for (const ServerHero& h : r.holdings.heroes)
        if (h.guid == guid)
            return &h;
    return nullptr;
}

// Gives every position with a hero but no war place the first free one (field, then bench) and
// takes the place of every empty position.
void settlePlaces(ServerTeam& team) {
    // The first pass gathers the places already held before the second gives any out; in a single
    // pass a new hero could be given a place that a later position still holds.
    std::set<int64_t> used;
    for (ServerTeamPos& p : team.positions) {
        if (p.hero == kNullGuid)
            p.warPlace = -1;
        else if (p.warPlace > 0)
            used.insert(p.warPlace);
    }
    for (ServerTeamPos& p : team.positions)
        if (p.hero != kNullGuid && p.warPlace <= 0) {
            // The lowest free number wins, so the field fills before the bench. With places 1 and
            // 3 taken, two new heroes get 2 and then 4; each place is noted as used at once so
            // that the second does not get 2 as well.
            int64_t place = 1;
            while (used.count(place))
                ++place;
            p.warPlace = place;
            used.insert(place);
        }
}

// Reads the team as it stands now, not the request, so the same reply serves an accepted change
// and a refused one: after a refusal it tells the client which places still hold.
mw::TeamBposWire bposOf(int64_t teamIdx, const ServerTeam& team) {
    mw::TeamBposWire w;
    w.team = teamIdx;
    w.formation = team.formation;
    for (size_t p = 0; p < size_t(kTeamPositions); ++p)
        w.places[p] = team.positions[p].warPlace;
    return w;
}

// Why a battle-place request cannot stand, or "" when it can. The formation must be one a player
// may choose; every place is -1 (none), a field place 1 to 6 or a bench place up to 12; no place
// is named by two positions; and a position with a hero keeps a place.
std::string bposRefusal(const mw::TeamBposWire& q, const ServerTeam& team, const EquipTables& t) {
    if (!t.playerFormations.count(q.formation)) // each has its open cells
        return "formation " + std::to_string(q.formation) + " is not one a player may choose";
    std::set<int64_t> named;
    for (size_t p = 0; p < size_t(kTeamPositions); ++p) {
        const int64_t place = q.places[p];
        const std::string at = " at position " + std::to_string(p + 1);
        // The bench has six places from 7 on, so 12 is the last one accepted and 13 the first
        // refused. Zero is refused too; only -1 means no place.
        if (place != -1 && (place < 1 || place >= kBenchStart + 6))
            return "place " + std::to_string(place) + at + " is no battle place";
        // Several positions may carry -1, so only real places go into the set; an insert that adds
        // nothing means an earlier position named the same place.
        if (place != -1 && !named.insert(place).second)
            return "place " + std::to_string(place) + at + " is named twice";
        if (place == -1 && team.positions[p].hero != kNullGuid)
            return "the hero" + at + " would stand nowhere";
    }
    return "";
}

// ---------------------------------------------------------------- the routes

struct Outcome : RuleOutcome {
    bool teamsChanged = false; // the power update follows
};

class Routes : public RouteBase<Routes> {
public:
    // The generator is seeded from ctx_, not from the parameter, which has been moved from by
    // then. This works because ctx_ is declared before random_ and so is initialised first; keep
    // that order. The constant gives these routes a different sequence from a generator seeded
    // with the plain seed, while equal seeds still repeat the same rolls.
    explicit Routes(EquipRouteContext c) : ctx_(std::move(c)), random_(ctx_.seed ^ 0x45717569707321ull) {}

    void install(DevServer& server);
    void installLegacy(DevServer& server);

private:
    const EquipTables& t() const { return shippedEquipTables(); }

    // Gives a copy of the stored role, for reading only: changes to it do not reach the account,
    // so rules that change something go through act instead. A session without a user, an unknown
    // account and an account whose role is not created yet all count as no role.
    std::optional<Role> roleOf(const Session& s) {
        const std::string user = ctx_.userOf(s);
        std::optional<Account> a = user.empty() ? std::nullopt : ctx_.accounts.find(user);
        if (!a || !a->role.created)
            return std::nullopt;
        return a->role;
    }

    CSendMsg powerUpdate(const Role& r) {
        return mw::encode(app::MSG_MS2C_UPDATE_TEAM_CP, teamPowerOf(r, shippedHeroTables(), t()));
    }

    // The rule's tail (decideAndAnswer), then the power update when the teams changed.
    void act(Session& s, const char* what, const std::function<Outcome(Role&)>& decide) {
        // The power is worked out from the role as it is after the rule, so it includes the change
        // just made, and it is sent only once decideAndAnswer has returned. Without a result or a
        // role after the change, no power update goes out.
        const auto done = decideAndAnswer<Outcome>(s, ctx_.accounts, ctx_.userOf(s), what, decide, &mutex_);
        if (done && done->out.teamsChanged && done->after)
            s.send(powerUpdate(*done->after));
    }

    template <typename Reply> static Outcome refuse(MsgId id, int64_t code) {
        return refusal<Reply, Outcome>(id, code);
    }

    Outcome wear(Role& r, const mw::C2MS_EquipSetPosition& q);
    Outcome takeOff(Role& r, const mw::C2MS_EquipUnload& q);
    Outcome strengthen(Role& r, const std::string& guid);
    Outcome wash(Role& r, const mw::C2MS_EquipWash& q);
    Outcome swap(Role& r, const std::string& guid);
    Outcome upgrade(Role& r, const std::string& guid);
    Outcome smelt(Role& r, const std::vector<std::string>& guids);
    Outcome relive(Role& r, const std::string& guid);
    Outcome unite(Role& r, int64_t id);
    Outcome fenjie(Role& r, const std::vector<std::string>& guids);
    // A changed piece: its update push, the reply, the power update when a team wears it.
    Outcome changed(const Role& r, const ServerEquip& e, CSendMsg reply) {
        Outcome o;
        o.ok = true;
        o.pushes.push_back(mw::encode(app::MSG_MS2C_EQUIPS_UPDATE, wire(e)));
        o.reply.push_back(std::move(reply));
        // A piece that no team wears adds nothing to a team's power, so changing it needs no power
        // update.
        o.teamsChanged = r.equipment.wornAt(e.guid).first >= 0;
        return o;
    }

    EquipRouteContext ctx_;
    // Handed to decideAndAnswer with every rule that act runs.
    std::mutex mutex_;
    std::mt19937_64 random_;
};

Outcome Routes::wear(Role& r, const mw::C2MS_EquipSetPosition& q) {
    using Reply = mw::MS2C_EquipPosition;
    const MsgId id = app::MSG_MS2C_EQUIPS_SETPOSITION;
    // The wire counts teams from 1 and positions from 0, so team 1 is teams[0] while position 0,
    // the leader's, is used as it comes.
    if (q.team < 1 || q.team > kTeams)
        return refuse<Reply>(id, app::eEquip_teamIdError);
    if (q.pos < 0 || q.pos >= kTeamPositions)
        return refuse<Reply>(id, app::eEquip_teamPosError);
    // The pointer stays null both for a GUID the role does not hold and for a piece whose template
    // the tables do not know; one answer covers both.
    const ServerEquip* piece = r.equipment.find(q.guid);
    const EquipTemplate* tpl = piece ? t().equip(piece->id) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eEquip_NoEquipsInfo);
    // A piece may be up to ten levels above the role: at level 30 a piece of level 40 can be worn
    // and one of level 41 cannot.
    if (tpl->lv > r.level + 10)
        return refuse<Reply>(id, app::eEquip_NoEnoughLv);
    // The template's type chooses the slot and is used as an array index below, so it is checked
    // although it comes from the tables and not from the client.
    if (tpl->type < 0 || tpl->type >= kEquipTypes)
        return refuse<Reply>(id, app::eEquip_EquipsPosError);
    ServerTeam& team = r.equipment.teams[size_t(q.team - 1)];
    Outcome o;
    o.ok = o.teamsChanged = true;
    // worn elsewhere in this team: it moves
    for (size_t p = 0; p < size_t(kTeamPositions); ++p)
        for (size_t k = 0; k < size_t(kEquipTypes); ++k)
            if (team.positions[p].equips[k] == q.guid && !(p == size_t(q.pos) && k == size_t(tpl->type))) {
                // The request names only the new position, so the client learns from this push
                // that the old slot is empty. The target slot itself is left out of the search:
                // putting a piece on where it already sits sends no unload. Other teams are not
                // looked at, so they may go on wearing the same piece.
                team.positions[p].equips[k] = kNullGuid;
                Reply off;
                off.withGuid = false;
                off.result = app::eEquip_Succed;
                off.team = q.team;
                off.pos = int64_t(p);
                off.type = int64_t(k);
                o.pushes.push_back(mw::encode(app::MSG_MS2C_EQUIPS_UNLOADPOSITION, off));
            }
    // Whatever the slot held before is simply replaced; the displaced piece stays among the role's
    // pieces, because slots hold only GUIDs.
    team.positions[size_t(q.pos)].equips[size_t(tpl->type)] = q.guid;
    Reply on;
    on.result = app::eEquip_Succed;
    on.team = q.team;
    on.pos = q.pos;
    on.type = tpl->type;
    on.guid = q.guid;
    o.reply.push_back(mw::encode(id, on));
    return o;
}

Outcome Routes::takeOff(Role& r, const mw::C2MS_EquipUnload& q) {
    using Reply = mw::MS2C_EquipPosition;
    const MsgId id = app::MSG_MS2C_EQUIPS_UNLOADPOSITION;
    if (q.team < 1 || q.team > kTeams)
        return refuse<Reply>(id, app::eEquip_teamIdError);
    if (q.pos < 0 || q.pos >= kTeamPositions)
        return refuse<Reply>(id, app::eEquip_teamPosError);
    if (q.type < 0 || q.type >= kEquipTypes)
        return refuse<Reply>(id, app::eEquip_EquipsPosError);
    // A reference into the role, so clearing it below changes the team itself. The three range
    // checks above have to come first, since all three numbers index arrays.
    std::string& slot = r.equipment.teams[size_t(q.team - 1)].positions[size_t(q.pos)].equips[size_t(q.type)];
    if (slot == kNullGuid)
        return refuse<Reply>(id, app::eEquip_DischargeFail);
    slot = kNullGuid;
    Outcome o;
    o.ok = o.teamsChanged = true;
    Reply off;
    off.withGuid = false;
    off.result = app::eEquip_Succed;
    off.team = q.team;
    off.pos = q.pos;
    off.type = q.type;
    o.reply.push_back(mw::encode(id, off));
    return o;
}

Outcome Routes::strengthen(Role& r, const std::string& guid) {
    using Reply = mw::MS2C_EquipStrengthen;
    const MsgId id = app::MSG_MS2C_EQUIPS_STRENGTHEN;
    ServerEquip* e = r.equipment.find(guid);
    const EquipTemplate* tpl = e ? t().equip(e->id) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eEquip_NoEquipsInfo);
    // The current level is the index of the next step's odds. With ten entries the levels 0 to 9
    // can try, and level 10 is the end.
    if (e->mainlevel < 0 || size_t(e->mainlevel) >= t().strengthenOdds.size())
        return refuse<Reply>(id, app::eEquip_StrengthenMax);
    // The step's stones and the template's price are taken whether the step succeeds or not.
    const size_t step = size_t(e->mainlevel);
    // The stone table may be shorter than the odds table; a step beyond its end costs no stones
    // but still costs the template's price.
    const int64_t stones = step < t().strengthenStones.size() ? t().strengthenStones[step] : 0;
    if (heldItems(r, app::eSTID_Euip_SS) < stones)
        return refuse<Reply>(id, app::eEquip_NoItem);
    if (r.gold < tpl->strengthen_price)
        return refuse<Reply>(id, app::eEquip_NoGlod);
    takeItems(r, app::eSTID_Euip_SS, stones);
    r.gold -= tpl->strengthen_price;
    const double odds = t().strengthenOdds[step];
    Reply rep;
    rep.result = app::eEquip_Succed;
    // The draw lies from 0 up to but not including 1, so odds of 1 succeed each time and odds of 0
    // never do. With odds of 0.3, a draw of 0.29 succeeds and one of 0.3 fails.
    rep.outcome = std::uniform_real_distribution<double>(0, 1)(random_) < odds ? 1 : 0;
    if (rep.outcome != 1) {
        // A failed step is still a valid outcome, with ok set, because the stones and the silver
        // are spent. The piece itself has not changed, so there is no update push and no power
        // update.
        Outcome o;
        o.ok = true;
        o.reply.push_back(mw::encode(id, rep));
        return o;
    }
    e->mainlevel += 1;
    return changed(r, *e, mw::encode(id, rep));
}

// The deputy attribute indexes (0 to 4) of the rows the equipment dialog shows: the attributes
// above 0, in attribute order. A lock names a shown row, counted from 1.
std::vector<size_t> shownRows(const ServerEquip& e) {
    // With the attributes 120, 0, 45, 0, 30 the rows are the indexes 0, 2 and 4, so a lock on row
    // 2 means attribute index 2, not 1.
    std::vector<size_t> rows;
    for (size_t k = 0; k < e.off.size(); ++k)
        if (e.off[k] > 0)
            rows.push_back(k);
    return rows;
}

Outcome Routes::wash(Role& r, const mw::C2MS_EquipWash& q) {
    using Reply = mw::MS2C_EquipResult;
    const MsgId id = app::MSG_MS2C_EQUIPS_WASH;
    ServerEquip* e = r.equipment.find(q.guid);
    const EquipTemplate* tpl = e ? t().equip(e->id) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eEquip_NoEquipsInfo);
    if (q.mode != 0 && q.mode != 1)
        return refuse<Reply>(id, app::eEquip_LockIdxErr);
    // A tick on a box whose row is not shown (the piece has fewer rows) locks nothing, but is paid
    // for like the others, as the dialog's price counts it.
    const std::vector<size_t> rows = shownRows(*e);
    // Two sets, because they hold different things: ticks has the row numbers as sent, to catch a
    // repeated one even when that row is not shown, and locked has the attribute indexes to spare.
    // With rows 0, 2, 4 and locks on 2 and 5, only index 2 is spared.
    std::set<int64_t> ticks;
    std::set<size_t> locked;
    for (int64_t row : q.locks) {
        if (row < 1 || row > 5 || !ticks.insert(row).second)
            return refuse<Reply>(id, app::eEquip_LockIdxErr);
        if (row <= int64_t(rows.size()))
            locked.insert(rows[size_t(row - 1)]);
    }
    // The plain wash costs silver by the role's level; the advanced one yuanbao by its locks.
    if (q.mode == 0) {
        // A role of level 20 pays 20 * 1000 = 20000 silver. The locks hold in this mode too, but
        // do not change the price.
        if (r.gold < r.level * kWashSilverPerLevel)
            return refuse<Reply>(id, app::eEquip_NoGlod);
        r.gold -= r.level * kWashSilverPerLevel;
    } else {
        // The price counts the locks sent, not the attributes spared: two locks cost 10 + 10 * 2 =
        // 30 yuanbao, even if one of them names a row that is not shown.
        const int64_t price = kAdvancedWashYuanbao + kAdvancedWashYuanbao * int64_t(q.locks.size());
        if (r.yuanBao < price)
            return refuse<Reply>(id, app::eEquip_NoEnoughYB);
        r.yuanBao -= price;
    }
    // every unlocked deputy attribute that the piece has is drawn again within the template's range
    for (size_t k : rows)
        if (!locked.count(k))
            e->off[k] =
                int64_t(std::uniform_real_distribution<double>(tpl->deputy_attr_min, tpl->deputy_attr_max)(random_));
    return changed(r, *e, mw::encode(id, Reply{app::eEquip_Succed}));
}

Outcome Routes::swap(Role& r, const std::string& guid) {
    using Reply = mw::MS2C_EquipResult;
    const MsgId id = app::MSG_MS2C_EQUIPS_SWAP;
    ServerEquip* e = r.equipment.find(guid);
    const EquipTemplate* tpl = e ? t().equip(e->id) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eEquip_NoEquipsInfo);
    // The price follows the piece's level, not the role's: a piece of level 30 costs 30 * 10000 =
    // 300000 silver.
    if (r.gold < tpl->lv * kLevelSilver)
        return refuse<Reply>(id, app::eEquip_NoGlod);
    r.gold -= tpl->lv * kLevelSilver;
    std::swap(e->off[0], e->off[1]); // physical and magic attack trade places
    return changed(r, *e, mw::encode(id, Reply{app::eEquip_Succed}));
}

Outcome Routes::upgrade(Role& r, const std::string& guid) {
    using Reply = mw::MS2C_EquipResult;
    const MsgId id = app::MSG_MS2C_EQUIPS_UPGRADE;
    ServerEquip* e = r.equipment.find(guid);
    const EquipTemplate* tpl = e ? t().equip(e->id) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eEquip_NoEquipsInfo);
    const EquipTemplate* next = nullptr;
    // Takes the first target that the tables know and that has the same type. The type must not
    // change, because a worn piece sits in the slot of its type and would otherwise be in the
    // wrong one after the rank-up.
    for (int64_t target : tpl->up_stairs_target)
        if (const EquipTemplate* c = t().equip(target); c && c->type == tpl->type && !next)
            next = c;
    if (!next)
        return refuse<Reply>(id, app::eEquip_CantUpgrade);
    if (heldItems(r, app::eSTID_Euip_US) < tpl->up_stairs_item_num)
        return refuse<Reply>(id, app::eEquip_NoItem);
    if (r.gold < tpl->lv * kLevelSilver)
        return refuse<Reply>(id, app::eEquip_NoGlod);
    takeItems(r, app::eSTID_Euip_US, tpl->up_stairs_item_num);
    r.gold -= tpl->lv * kLevelSilver;
    // Only the template id changes. The GUID stays, so a team that wears the piece goes on wearing
    // it, and changed sees that and asks for the power update.
    e->id = next->id; // the piece keeps its level and attributes
    return changed(r, *e, mw::encode(id, Reply{app::eEquip_Succed}));
}

Outcome Routes::smelt(Role& r, const std::vector<std::string>& guids) {
    using Reply = mw::MS2C_EquipSmelt;
    const MsgId id = app::MSG_MS2C_EQUIPS_SMELT;
    // One request takes 1 to 8 pieces; an empty list gets the same answer as one that is too long.
    if (guids.empty() || guids.size() > 8)
        return refuse<Reply>(id, app::eEquip_SmeltNumLittle);
    int64_t value = 0;
    std::set<std::string> seen;
    // The whole list is checked before any piece goes, so one unknown, repeated or worn piece
    // refuses the request and nothing is lost. A repeat has to be refused because its value would
    // be counted twice for one piece.
    for (const std::string& g : guids) {
        const ServerEquip* e = r.equipment.find(g);
        const EquipTemplate* tpl = e ? t().equip(e->id) : nullptr;
        if (!tpl || !seen.insert(g).second)
            return refuse<Reply>(id, app::eEquip_NoEquipsInfo);
        // Teams keep only GUIDs, so removing a worn piece would leave a slot that names a piece
        // the role no longer has.
        if (r.equipment.wornAt(g).first >= 0)
            return refuse<Reply>(id, app::eEquip_Wearing);
        value += tpl->smelt_value;
    }
    // The pointers found in the loop end here, as erasing moves the remaining pieces. The sum was
    // taken beforehand for that reason.
    std::erase_if(r.equipment.pieces, [&](const ServerEquip& e) { return seen.count(e.guid) > 0; });
    r.ronglianzhi += value;
    Outcome o;
    o.ok = true;
    mw::MS2C_EquipRemove removed;
    removed.guids = guids;
    o.pushes.push_back(mw::encode(app::MSG_MS2C_EQUIPS_REMOVE, removed));
    Reply rep;
    rep.result = app::eEquip_Succed;
    rep.products.push_back({app::eDT_SmeltValue, 0, 0, value});
    o.reply.push_back(mw::encode(id, rep));
    return o;
}

Outcome Routes::relive(Role& r, const std::string& guid) {
    using Reply = mw::MS2C_EquipResult;
    const MsgId id = app::MSG_MS2C_EQUIPS_RELIVE_RE;
    ServerEquip* e = r.equipment.find(guid);
    // The template is looked up here as well as the piece, which is what allows the quality check
    // below to use it without testing for null.
    if (!e || !t().equip(e->id))
        return refuse<Reply>(id, app::eEquip_NoEquipsInfo);
    if (r.equipment.wornAt(guid).first >= 0)
        return refuse<Reply>(id, app::eEquip_Wearing);
    if (t().equip(e->id)->quality < 6 || e->mainlevel == 0) // red pieces with something to undo
        return refuse<Reply>(id, app::eEquip_CantRelive);
    e->mainlevel = 0; // back to the start; the stones given back wait for the server's items
    return changed(r, *e, mw::encode(id, Reply{app::eEquip_Succed}));
}

Outcome Routes::unite(Role& r, int64_t tplId) {
    using Reply = mw::MS2C_EquipUnite;
    const MsgId id = app::MSG_MS2C_EQUIPS_PIECT_UNITE_RE;
    const EquipTemplate* tpl = t().equip(tplId);
    // Templates with no fragment count cannot be merged. Without this check a count of 0 would
    // pass the test of the held fragments and give a piece for nothing.
    if (!tpl || tpl->tile_num <= 0)
        return refuse<Reply>(id, app::eEquip_CantUnite);
    auto it = r.equipment.fragments.find(tplId);
    const int64_t held = it == r.equipment.fragments.end() ? 0 : it->second;
    if (held < tpl->tile_num)
        return refuse<Reply>(id, app::eEquip_NoEnoughPiece);
    // The room for pieces is checked before the fragments are spent, so a full bag costs nothing.
    // The limit is reached when the count equals equCaps.
    if (int64_t(r.equipment.pieces.size()) >= r.equCaps)
        return refuse<Reply>(id, app::eEquip_Full);
    // With 25 held and 20 needed, 5 stay. At exactly 0 the entry is erased rather than kept as a
    // zero.
    const int64_t left = held - tpl->tile_num;
    if (left == 0)
        r.equipment.fragments.erase(tplId);
    else
        r.equipment.fragments[tplId] = left;
    r.equipment.pieces.push_back(rollPiece(r, *tpl, random_));
    Outcome o;
    o.ok = true;
    mw::MS2C_EquipAdd add;
    add.equips.push_back(wire(r.equipment.pieces.back()));
    o.pushes.push_back(mw::encode(app::MSG_MS2C_EQUIPS_ADD, add));
    // The push carries the count that is left, not the number spent, and goes out at 0 too, when
    // the map no longer has an entry to list. The reply below carries the number spent.
    o.pushes.push_back(mw::encode(app::MSG_MS2C_EQUIPS_PIECE_UPDATE, mw::IdCount{tplId, left}));
    Reply rep;
    rep.result = app::eEquip_Succed;
    rep.id = tplId;
    rep.count = tpl->tile_num;
    o.reply.push_back(mw::encode(id, rep));
    return o;
}

// The older screen's decompose: the held pieces that no team wears leave in one removal push;
// worn, unknown and repeated GUIDs are skipped. Nothing is given back for them.
Outcome Routes::fenjie(Role& r, const std::vector<std::string>& guids) {
    // Unlike smelting, which refuses the whole list for one bad piece, this skips the bad ones and
    // goes on with the rest.
    std::set<std::string> gone;
    for (const std::string& g : guids) {
        if (!r.equipment.find(g))
            engine::logWarn(kTag, "decompose: ", g, " is not held; skipped");
        else if (r.equipment.wornAt(g).first >= 0)
            engine::logWarn(kTag, "decompose: ", g, " is worn; skipped");
        else if (!gone.insert(g).second)
            engine::logWarn(kTag, "decompose: ", g, " named twice; skipped the second time");
    }
    // When nothing is left to remove, the outcome goes back with ok unset and without a push or a
    // reply.
    Outcome o;
    if (gone.empty())
        return o;
    mw::MS2C_EquipRemove removed;
    // The GUIDs are collected before the pieces are erased, and so come in the order the role
    // holds them, not in the order of the request.
    for (const ServerEquip& e : r.equipment.pieces)
        if (gone.count(e.guid))
            removed.guids.push_back(e.guid);
    std::erase_if(r.equipment.pieces, [&](const ServerEquip& e) { return gone.count(e.guid) > 0; });
    o.ok = true;
    o.pushes.push_back(mw::encode(app::MSG_MS2C_EQUIPS_REMOVE, removed));
    return o;
}

// The older screen's strengthen and wash have no reply: they are logged with their fields.
void Routes::installLegacy(DevServer& server) {
    // These two handlers touch no role. A message counts as understood only when it decodes and no
    // field is left over; otherwise the log would show values read from a message of another
    // shape.
    server.route(app::MSG_C2MS_EQUIPS_SHENGJI, [](Session&, CRecvMsg& msg) {
        mw::C2MS_EquipShengji q;
        if (mw::decode(msg, q) && msg.remainingFields() == 0)
            engine::logInfo(kTag, "MSG_C2MS_EQUIPS_SHENGJI {", q.guid, ", ", q.count, "}: no reply exists");
        else
            engine::logWarn(kTag, "MSG_C2MS_EQUIPS_SHENGJI: fields other than {guid, count}; ignored");
    });
    server.route(app::MSG_C2MS_EQUIPS_ACTIVE, [](Session&, CRecvMsg& msg) {
        mw::C2MS_EquipActive q;
        if (mw::decode(msg, q) && msg.remainingFields() == 0)
            engine::logInfo(kTag, "MSG_C2MS_EQUIPS_ACTIVE {", q.guid, ", ", q.single, ", ", q.count,
                            "}: no reply exists");
        else
            engine::logWarn(kTag, "MSG_C2MS_EQUIPS_ACTIVE: fields other than {guid, flag, count}; ignored");
    });
    // Leftover fields mean that the list's count does not match its contents. As the pieces would
    // be gone for good, nothing is removed on a list that may have been cut short.
    onMessage(server, app::MSG_C2MS_EQUIPS_FENJIE, [](Routes& me, Session& s, CRecvMsg& msg) {
        mw::C2MS_EquipFenjie q;
        if (!mw::decode(msg, q) || msg.remainingFields() != 0)
            return engine::logWarn(kTag, "MSG_C2MS_EQUIPS_FENJIE: the count is not the number of GUIDs; the "
                                         "request is refused whole");
        engine::logInfo(kTag, "MSG_C2MS_EQUIPS_FENJIE of ", q.guids.size(), " pieces");
        me.act(s, "decompose", [&](Role& r) { return me.fenjie(r, q.guids); });
    });
}

void Routes::install(DevServer& server) {
    // Without a created role the client still gets an answer, built from a default Role. The power
    // update follows only for a real role, and comes after the team data it refers to.
    onMessage(server, app::MSG_C2MS_GET_TEAM_DATA, [](Routes& me, Session& s, CRecvMsg&) {
        const Role r = me.roleOf(s).value_or(Role{});
        s.send(mw::encode(app::MSG_MS2C_TEAM_DATA, teamData(r.equipment)));
        if (r.created)
            s.send(me.powerUpdate(r));
    });
    onMessage(server, app::MSG_C2MS_EQUIPS_GETLIST, [](Routes& me, Session& s, CRecvMsg&) {
        const Role r = me.roleOf(s).value_or(Role{});
        s.send(mw::encode(app::MSG_MS2C_EQUIPS_LIST, equipList(r.equipment)));
    });

    // The team requests answer the team's state, changed or not.
    auto teamRequest = [&](MsgId request, auto decodeAndApply) {
        // The rule is copied into the handler. The handler outlives install, so a reference to
        // this local parameter would dangle by the time a request arrives.
        onMessage(server, request, [decodeAndApply](Routes& me, Session& s, CRecvMsg& msg) {
            me.act(s, "a team request", [&](Role& r) { return decodeAndApply(me, r, msg); });
        });
    };
    teamRequest(app::MSG_C2MS_TEAM_SET_LEADER, [](Routes&, Role& r, CRecvMsg& msg) {
        mw::TeamLeaderWire q;
        Outcome o;
        if (!mw::decode(msg, q) || q.team < 1 || q.team > kTeams)
            return o;
        ServerTeam& team = r.equipment.teams[size_t(q.team - 1)];
        // Keeps one hero from standing in two positions of a team. Position 0 is left out of the
        // search, so naming the present leader again is accepted.
        bool placedElsewhere = false;
        for (size_t p = 1; p < size_t(kTeamPositions); ++p)
            placedElsewhere |= team.positions[p].hero == q.leader;
        if (heroOf(r, q.leader) && !placedElsewhere) {
            // Only the hero is replaced, so the new leader takes over the old one's battle place.
            // settlePlaces gives out a place only if the position had none, as when it was empty.
            team.positions[0].hero = q.leader;
            settlePlaces(team);
            o.ok = o.teamsChanged = true;
        }
        // A refused change sends the same two replies with the leader and places that still hold,
        // so the client can put its screen back. Only a message that does not decode, or a team
        // out of range, gets none.
        o.reply.push_back(
            mw::encode(app::MSG_MS2C_TEAM_UPDATE_LEADER, mw::TeamLeaderWire{q.team, team.positions[0].hero}));
        o.reply.push_back(mw::encode(app::MSG_MS2C_TEAM_UPDATE_BPOS, bposOf(q.team, team)));
        return o;
    });
    teamRequest(app::MSG_C2MS_TEAM_SET_MEMBER, [](Routes&, Role& r, CRecvMsg& msg) {
        mw::TeamMembersWire q;
        Outcome o;
        if (!mw::decode(msg, q) || q.team < 1 || q.team > kTeams)
            return o;
        ServerTeam& team = r.equipment.teams[size_t(q.team - 1)];
        // Starting with the leader makes the set refuse the leader as a member as well as a member
        // named twice. Empty positions are skipped, since several of them share the null GUID.
        std::set<std::string> seen = {team.positions[0].hero};
        bool valid = true;
        for (const std::string& g : q.members)
            if (g != kNullGuid)
                valid &= heroOf(r, g) != nullptr && seen.insert(g).second;
        if (valid) {
            // The members fill positions 1 and up, hence the p - 1. A position whose hero changes
            // loses its place and one that keeps its hero keeps it. With the leader on 1, heroes
            // on 2 and 5 who trade positions both lose their places and then get 2 and 3, in
            // position order.
            for (size_t p = 1; p < size_t(kTeamPositions); ++p) {
                if (team.positions[p].hero != q.members[p - 1])
                    team.positions[p].warPlace = -1;
                team.positions[p].hero = q.members[p - 1];
            }
            settlePlaces(team);
            o.ok = o.teamsChanged = true;
        }
        mw::TeamMembersWire now;
        now.team = q.team;
        for (size_t p = 1; p < size_t(kTeamPositions); ++p)
            now.members[p - 1] = team.positions[p].hero;
        o.reply.push_back(mw::encode(app::MSG_MS2C_TEAM_UPDATE_MEMBER, now));
        o.reply.push_back(mw::encode(app::MSG_MS2C_TEAM_UPDATE_BPOS, bposOf(q.team, team)));
        return o;
    });
    teamRequest(app::MSG_C2MS_TEAM_SET_BPOS, [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::TeamBposWire q;
        Outcome o;
        if (!mw::decode(msg, q) || q.team < 1 || q.team > kTeams)
            return o;
        ServerTeam& team = r.equipment.teams[size_t(q.team - 1)];
        // The check runs over the whole request before the team is touched, so formation and
        // places change together or not at all.
        if (const std::string why = bposRefusal(q, team, me.t()); !why.empty()) {
            engine::logWarn(kTag, "battle places of team ", q.team, " refused: ", why, "; the team stays as it is");
        } else {
            team.formation = q.formation;
            // A place named for a position without a hero is dropped to -1, so that no empty
            // position blocks a place for the heroes.
            for (size_t p = 0; p < size_t(kTeamPositions); ++p)
                team.positions[p].warPlace = team.positions[p].hero != kNullGuid ? q.places[p] : -1;
            o.ok = o.teamsChanged = true;
        }
        o.reply.push_back(mw::encode(app::MSG_MS2C_TEAM_UPDATE_BPOS, bposOf(q.team, team)));
        return o;
    });

    auto equipRequest = [&](MsgId request, const char* what, auto handle) {
        // A message that does not decode never reaches its rule: the lambdas below return an empty
        // Outcome, with ok unset and no reply in it.
        onMessage(server, request, [what, handle](Routes& me, Session& s, CRecvMsg& msg) {
            me.act(s, what, [&](Role& r) { return handle(me, r, msg); });
        });
    };
    equipRequest(app::MSG_C2MS_EQUIPS_SETPOSITION, "wear", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipSetPosition q;
        return mw::decode(msg, q) ? me.wear(r, q) : Outcome{};
    });
    equipRequest(app::MSG_C2MS_EQUIPS_UNLOADPOSITION, "take-off", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipUnload q;
        return mw::decode(msg, q) ? me.takeOff(r, q) : Outcome{};
    });
    equipRequest(app::MSG_C2MS_EQUIPS_STRENGTHEN, "strengthening", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipGuid q;
        return mw::decode(msg, q) ? me.strengthen(r, q.guid) : Outcome{};
    });
    equipRequest(app::MSG_C2MS_EQUIPS_WASH, "wash", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipWash q;
        return mw::decode(msg, q) ? me.wash(r, q) : Outcome{};
    });
    equipRequest(app::MSG_C2MS_EQUIPS_SWAP, "swap", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipGuid q;
        return mw::decode(msg, q) ? me.swap(r, q.guid) : Outcome{};
    });
    equipRequest(app::MSG_C2MS_EQUIPS_UPGRADE, "rank-up", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipGuid q;
        return mw::decode(msg, q) ? me.upgrade(r, q.guid) : Outcome{};
    });
    equipRequest(app::MSG_C2MS_EQUIPS_SMELT, "smelting", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipSmelt q;
        return mw::decode(msg, q) ? me.smelt(r, q.guids) : Outcome{};
    });
    equipRequest(app::MSG_C2MS_EQUIPS_RELIVE, "rebirth", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipGuid q;
        return mw::decode(msg, q) ? me.relive(r, q.guid) : Outcome{};
    });
    equipRequest(app::MSG_C2MS_EQUIPS_UNITE, "merge", [](Routes& me, Role& r, CRecvMsg& msg) {
        mw::C2MS_EquipUnite q;
        return mw::decode(msg, q) ? me.unite(r, q.id) : Outcome{};
    });
    installLegacy(server);

    // Idle, boss, arena and mode battles fight this account's team 1.
    setTeamBattleSide(server, [self = shared_from_this()](const Session& s) -> std::optional<SimTeam> {
        const std::optional<Role> r = self->roleOf(s);
        return r ? teamOneSide(*r) : std::nullopt;
    });
}
} // namespace

void routeEquipTeams(DevServer& server, EquipRouteContext context) {
    Routes::installNew(server, std::move(context));
}

// Gives other code the same roll as the merge, so that pieces from both draw their GUIDs from the
// role's one serial counter.
ServerEquip rollEquipPiece(Role& role, const EquipTemplate& t, std::mt19937_64& random) {
    return rollPiece(role, t, random);
}

mw::EquipRecord equipWire(const ServerEquip& e) {
    return wire(e);
}

namespace {
constexpr int64_t kStartingQuality = 1; // the starting pieces'
} // namespace

void seedStartingEquipment(Role& role, std::mt19937_64& random) {
    EquipHoldings& h = role.equipment;
    // A role with heroes starts with its first one as leader of team 1 on field place 1; the other
    // positions are left as they are.
    if (!role.holdings.heroes.empty()) {
        h.teams[0].positions[0].hero = role.holdings.heroes.front().guid;
        h.teams[0].positions[0].warPlace = 1;
    }
    const EquipTables& t = shippedEquipTables();
    // Gives one piece of each type: the first template in the table's order that has the starting
    // quality and is not made from fragments. A type without such a template gets none.
    for (int64_t type = 0; type < kEquipTypes; ++type)
        for (const auto& [id, tpl] : t.equips)
            if (tpl.quality == kStartingQuality && tpl.type == type && tpl.tile_num == 0) {
                h.pieces.push_back(rollPiece(role, tpl, random));
                break;
            }
    // The merge makes a piece of a better quality than the starting ones: a one-key dress then
    // always takes it over the starting piece of its type, which stays free for the smelting's
    // one-key choice (a merged piece of the starting quality could win the dress by its drawn
    // deputies and leave nothing to smelt).
    for (const auto& [id, tpl] : t.equips)
        if (tpl.tile_num > 0 && tpl.quality > kStartingQuality) {
            // Exactly enough for one merge: a template that needs 20 fragments gives 20, and the
            // merge leaves 0.
            h.fragments[id] = tpl.tile_num;
            break;
        }
}

// Works out the power of each position's hero and of each team from the role and the tables alone;
// it changes nothing and can be run on any copy of a role. Positions without a known hero are left
// out, so the member list may be shorter than the team and pos tells which position an entry
// belongs to.
mw::MS2C_TeamPower teamPowerOf(const Role& role, const HeroTables& heroes, const EquipTables& equips) {
    mw::MS2C_TeamPower out;
    const double L = double(role.level);
    for (size_t ti = 0; ti < size_t(kTeams); ++ti) {
        const ServerTeam& team = role.equipment.teams[ti];
        int64_t teamPower = 0;
        for (size_t p = 0; p < size_t(kTeamPositions); ++p) {
            const ServerTeamPos& pos = team.positions[p];
            const ServerHero* h = heroOf(role, pos.hero);
            const HeroTemplate* tpl = h ? heroes.hero(h->templateId) : nullptr;
            if (!tpl)
                continue;
            // Stays at its default when the profession is not in the table or the hero's step lies
            // outside its list, so the hero then counts with the template's values alone.
            ProfessionStep step;
            if (auto it = heroes.professions.find(tpl->profession);
                it != heroes.professions.end() && h->occupatpower >= 0 && size_t(h->occupatpower) < it->second.size())
                step = it->second[size_t(h->occupatpower)];
            mw::TeamPowerMemberWire m;
            m.pos = int64_t(p);
            // hp atk pdef mdef miss hit crit crit_damage tenacity skillLv
            m.attrs = {std::floor(L * tpl->lv_hp + tpl->base_hp) + step.hp,
                       std::floor(L * tpl->lv_atk + tpl->base_atk) + step.atk,
                       std::floor(L * tpl->lv_pdef + tpl->base_pdef) + step.pdef,
                       std::floor(L * tpl->lv_mdef + tpl->base_mdef) + step.mdef,
                       tpl->miss,
                       tpl->hit,
                       tpl->crit,
                       tpl->crit_damage,
                       0,
                       double(h->skillLv)};
            // The worn pieces count in two separate ways: their scores go into the power, while
            // their attributes go into deltas, beside the hero's own attrs. The power formula
            // below reads attrs only, so no piece is counted twice.
            int64_t scores = 0;
            for (const std::string& g : pos.equips) {
                const ServerEquip* e = role.equipment.find(g);
                const EquipTemplate* et = e ? equips.equip(e->id) : nullptr;
                if (!et)
                    continue;
                scores += equipScore(*et, *e);
                const double main = double(equipMainAttr(*et, e->mainlevel));
                // The indexes follow the order of attrs: 0 is hp, 1 atk, 2 pdef and 3 mdef. Types
                // 2, 3 and 4 all raise the one attack value, and type 5 raises both defences by
                // the full amount. Another type adds nothing here, though the piece's score still
                // counts.
                switch (et->main_attr_type) {
                case app::E_HP:
                    m.deltas[0] += main;
                    break;
                case 2:
                case 3:
                case 4:
                    m.deltas[1] += main;
                    break;
                case 5:
                    m.deltas[2] += main;
                    m.deltas[3] += main;
                    break;
                case 6:
                    m.deltas[2] += main;
                    break;
                case 7:
                    m.deltas[3] += main;
                    break;
                default:
                    break;
                }
                // Physical and magic attack share the one attack value, so the swap of the two
                // leaves this sum as it was. With 120 and 45, the attack rises by 165 either way.
                m.deltas[1] += double(e->off[0] + e->off[1]);
                m.deltas[0] += double(e->off[2]);
                m.deltas[2] += double(e->off[3]);
                m.deltas[3] += double(e->off[4]);
            }
            // The hero's shown power over its base values, then the worn pieces' scores.
            m.power = app::heroPowerOf({.hp = m.attrs[0],
                                        .atk = m.attrs[1],
                                        .pdef = m.attrs[2],
                                        .mdef = m.attrs[3],
                                        .hit = tpl->hit,
                                        .crit = tpl->crit,
                                        .critDamage = tpl->crit_damage,
                                        .miss = tpl->miss,
                                        .skillLv = h->skillLv}) +
                      scores;
            // Only heroes on the field count for the team: one on place 3 adds its power and one
            // on place 8 does not. Bench heroes are still listed with their own power.
            if (pos.warPlace >= 1 && pos.warPlace < kBenchStart)
                teamPower += m.power;
            out.teams[ti].members.push_back(m);
        }
        out.teams[ti].power = teamPower;
    }
    return out;
}

} // namespace devserver
