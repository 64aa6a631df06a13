/*
 * Answers the hero, fragment and hiring requests of the development server, and hands out heroes
 * and fragments to roles. Hero changes run as decisions on a Role through act, which sends the
 * pushes before the reply; a decision tests its conditions first and changes the role last, so a
 * refusal leaves it as it was. Hiring works instead on copies of the roles and writes back through
 * the accounts or the robot list. routeHeroes builds the HeroWorld that the handlers share and
 * keep alive.
 */
#include "server/HeroRoutes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "app/net/HeroMsgs.h"
#include "app/net/HireMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "engine/base/Log.h"
#include "server/ItemStore.h"
#include "server/LoginGame.h"
#include "server/RouteBase.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
constexpr const char* kTag = "devserver";
constexpr int64_t kAtlasLimit = 100399;

// ---------------------------------------------------------------- hire rules

// The yields of a hireling of a level, per second.
double expPerSecond(int64_t level) {
    // Level 10 yields 1.5 experience a second here and 7 silver a second below.
    return 0.5 + 0.1 * double(level);
}
double silverPerSecond(int64_t level) {
    return 2.0 + 0.5 * double(level);
}
// Used by termsOf for a hireling that has no price of its own. Level 10 gives twice
// HIRE_BASE_PRICE plus 10000.
int64_t defaultPrice(int64_t level) {
    return 2 * app::HIRE_BASE_PRICE + 1000 * level;
}

// Robots live in memory alone: a hire changes their terms here and not in the accounts, and
// routeHeroes builds them anew at the next start.
struct Robot {
    std::string id, name;
    int64_t level = 1, heroTemplateId = 0;
    HireTerms terms;
};

// The robots and the routes' shared state; handlers run on the server's one thread, the lock
// keeps a test's reading thread safe.
struct HeroWorld {
    // tables is kept as a reference, so the tables passed in must outlive the world and the
    // handlers that share it.
    HeroWorld(HeroRouteContext c, const HeroTables& t) : ctx(std::move(c)), tables(t) {}
    HeroRouteContext ctx;
    const HeroTables& tables;
    std::mutex mutex;
    std::vector<Robot> robots;
};

// What a request did: the pushes before the reply, the reply, and whether the role changed.
using Outcome = RuleOutcome;

// count is the total now held, not the change, so callers run addFragments first and then pass
// fragmentsOf.
CSendMsg pieceUpdate(int64_t id, int64_t count) {
    return mw::encode(app::MSG_MS2C_PIECE_UPDATE, mw::FragmentWire{id, count});
}

mw::HeroWire wire(const ServerHero& h) {
    return {h.guid, h.templateId, h.acquired, h.isLocked, h.skillLv, h.occupatpower};
}

// A count that reaches zero is erased, so an absent id and a count of none mean the same. A caller
// that spends must compare with fragmentsOf first, since a negative result would be stored as it
// is.
void addFragments(HeroHoldings& h, int64_t id, int64_t delta) {
    const int64_t n = (h.fragments.count(id) ? h.fragments[id] : 0) + delta;
    if (n == 0)
        h.fragments.erase(id);
    else
        h.fragments[id] = n;
}
int64_t fragmentsOf(const HeroHoldings& h, int64_t id) {
    auto it = h.fragments.find(id);
    return it == h.fragments.end() ? 0 : it->second;
}

// Advances the role's nextHeroSerial, which keeps the GUIDs of its heroes apart, so it must be
// given the role that is being changed and not a throwaway copy. A numId of 1 and a serial of 5
// give {00000001-4E52-4000-8000-000000000005}.
ServerHero newHero(Role& role, int64_t templateId, int64_t now) {
    char guid[48];
    std::snprintf(guid, sizeof guid, "{%08llX-4E52-4000-8000-%012llX}", (unsigned long long)(role.numId & 0xFFFFFFFF),
                  (unsigned long long)role.holdings.nextHeroSerial++);
    // The fields are filled by position, so a change in the order of ServerHero's members has to
    // be followed here.
    return {guid, templateId, now, 0, 0, 0, 1};
}

// Two ids are of one type when their last three digits agree: 100012 and 101012 both leave 12.
// Another stage of a hero with the same digits therefore counts as held.
bool holdsType(const HeroHoldings& h, int64_t templateId) {
    return std::any_of(h.heroes.begin(), h.heroes.end(),
                       [&](const ServerHero& x) { return x.templateId % 1000 == templateId % 1000; });
}

// ---------------------------------------------------------------- the routes

class Routes : public RouteBase<Routes> {
public:
    explicit Routes(std::shared_ptr<HeroWorld> world) : w_(std::move(world)) {}

    void install(DevServer& server);

private:
    const HeroTables& t() const { return w_->tables; }
    int64_t now() const { return w_->ctx.serverClock(); }

    // The pushes, then the role's own pushes (silver, hero soul), then the reply go out.
    void act(Session& s, const char* what, const std::function<Outcome(Role&)>& decide) {
        decideAndAnswer<Outcome>(s, w_->ctx.accounts, w_->ctx.userOf(s), what, decide);
    }

    template <typename Reply> static Outcome refuse(MsgId id, int64_t code) { return refusal<Reply>(id, code); }

    void heroList(Session& s);
    void fragmentData(Session& s);
    Outcome awaken(Role& r, const std::string& guid);
    Outcome skillUp(Role& r, const std::string& guid);
    Outcome strengthen(Role& r, const std::string& guid);
    Outcome rebirth(Role& r, const std::string& guid);
    Outcome levelUp(Role& r, const mw::C2MS_HeroLevelUp& q);
    Outcome merge(Role& r, int64_t id);
    Outcome split(Role& r, const std::vector<std::string>& guids);
    Outcome toSoul(Role& r, int64_t id, std::optional<int64_t> count);
    void installHire(DevServer& server);

    std::shared_ptr<HeroWorld> w_;
};

// A session without a user or an account still gets a reply, with an empty list.
void Routes::heroList(Session& s) {
    mw::MS2C_HeroList list;
    const std::string user = w_->ctx.userOf(s);
    if (std::optional<Account> a = user.empty() ? std::nullopt : w_->ctx.accounts.find(user))
        for (const ServerHero& h : a->role.holdings.heroes)
            list.heroes.push_back(wire(h));
    s.send(mw::encode(app::MSG_MS2C_BACKPACK, list));
}

void Routes::fragmentData(Session& s) {
    mw::MS2C_FragmentData data;
    const std::string user = w_->ctx.userOf(s);
    if (std::optional<Account> a = user.empty() ? std::nullopt : w_->ctx.accounts.find(user)) {
        // Id 0 carries the universal fragments, which are kept in a field of their own and not in
        // the fragments map.
        data.pieces.push_back({0, a->role.holdings.universalFragments});
        for (const auto& [id, count] : a->role.holdings.fragments)
            data.pieces.push_back({id, count});
    }
    s.send(mw::encode(app::MSG_MS2C_PIECE_HERO_DATA, data));
}

// The costs are tested in the order fragments, items, hero soul, gold, and the first one that
// falls short decides the reply code. Nothing is deducted until the last test has passed.
Outcome Routes::awaken(Role& r, const std::string& guid) {
    using Reply = mw::MS2C_HeroGuidValue;
    const MsgId id = app::MSG_MS2C_SEND_HERO_EVOLUTION;
    ServerHero* h = r.holdings.find(guid);
    const HeroTemplate* tpl = h ? t().hero(h->templateId) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eHUE_FindHeroFalse);
    // A target id without a template is refused too, because the hero would otherwise be left with
    // an id that later look-ups cannot resolve.
    if (tpl->wake_item_id == 0 || tpl->wake_des_id == 0 || !t().hero(tpl->wake_des_id))
        return refuse<Reply>(id, app::eHUE_CantWake);
    if (fragmentsOf(r.holdings, tpl->wake_tile_id) < tpl->wake_tile_num)
        return refuse<Reply>(id, app::eHUE_NotEnougthPiece);
    if (heldItems(r, tpl->wake_item_id) < tpl->wake_item_num)
        return refuse<Reply>(id, app::eHUE_NotEnougthItem);
    if (r.jianghun < tpl->wake_JH)
        return refuse<Reply>(id, app::eHUE_NotEnougthSoul);
    if (r.gold < tpl->wake_gold)
        return refuse<Reply>(id, app::eHUE_NotEnoughGold);
    r.gold -= tpl->wake_gold;
    r.jianghun -= tpl->wake_JH;
    if (tpl->wake_item_num > 0)
        takeItems(r, tpl->wake_item_id, tpl->wake_item_num);
    addFragments(r.holdings, tpl->wake_tile_id, -tpl->wake_tile_num);
    // tpl still points at the row of the old stage after this, so the push below names the
    // fragments that were just spent.
    h->templateId = tpl->wake_des_id;
    r.social.awakenings += 1; // the missions count the awakenings
    Outcome o{true, {}, {}};
    if (tpl->wake_tile_num > 0)
        o.pushes.push_back(pieceUpdate(tpl->wake_tile_id, fragmentsOf(r.holdings, tpl->wake_tile_id)));
    o.reply.push_back(mw::encode(id, Reply{app::eHUE_Success, guid, h->templateId}));
    return o;
}

Outcome Routes::skillUp(Role& r, const std::string& guid) {
    using Reply = mw::MS2C_HeroGuidValue;
    const MsgId id = app::MSG_MS2C_HERO_UPGRADE_SKILL_RE;
    ServerHero* h = r.holdings.find(guid);
    if (!h)
        return refuse<Reply>(id, app::eHUE_FindHeroFalse);
    // Rows are keyed by the level to reach, so a hero at skill level 0 needs row 1. The skill
    // level may not pass the hero's stage: at stage 0 the test is 0 >= 0 and the request is
    // refused whatever the role holds.
    auto row = t().skillSteps.find(h->skillLv + 1);
    if (h->skillLv >= heroStage(h->templateId) || row == t().skillSteps.end())
        return refuse<Reply>(id, app::eHUE_MaxSkillLv);
    const SkillStep& step = row->second;
    if (heldItems(r, step.item) < step.items)
        return refuse<Reply>(id, app::eHUE_NotEnoughSkillItem);
    if (r.gold < step.gold)
        return refuse<Reply>(id, app::eHUE_NotEnoughGold);
    r.gold -= step.gold;
    if (step.items > 0)
        takeItems(r, step.item, step.items);
    h->skillLv += 1; // the attempts never fail here: the client raises the level on every success
    // The reply carries 1 here, while strengthen answers with the new value itself.
    return {true, {}, {mw::encode(id, Reply{app::eHUE_Success, guid, 1})}};
}

Outcome Routes::strengthen(Role& r, const std::string& guid) {
    using Reply = mw::MS2C_HeroGuidValue;
    const MsgId id = app::MSG_MS2C_HERO_OCCU_UPGRADE;
    ServerHero* h = r.holdings.find(guid);
    const HeroTemplate* tpl = h ? t().hero(h->templateId) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eHUE_FindHeroFalse);
    auto prof = t().professions.find(tpl->profession);
    // The step list is indexed by the strength to reach, so entry 0 is not read from here and a
    // list of 11 entries allows a strength of up to 10. The role's own level is a second limit,
    // tested first.
    const int64_t next = h->occupatpower + 1;
    if (h->occupatpower >= r.level)
        return refuse<Reply>(id, app::eHUE_NotEnoughLv);
    if (prof == t().professions.end() || next >= int64_t(prof->second.size()))
        return refuse<Reply>(id, app::eHUE_LevelMax);
    const ProfessionStep& step = prof->second[size_t(next)];
    if (r.gold < step.gold)
        return refuse<Reply>(id, app::eHUE_NotEnoughGold);
    if (step.item_num > 0 && heldItems(r, step.item_id) < step.item_num)
        return refuse<Reply>(id, app::eHUE_NotEnougthItem);
    r.gold -= step.gold;
    if (step.item_num > 0)
        takeItems(r, step.item_id, step.item_num);
    h->occupatpower = next;
    return {true, {}, {mw::encode(id, Reply{app::eHUE_Success, guid, next})}};
}

Outcome Routes::rebirth(Role& r, const std::string& guid) {
    using Reply = mw::MS2C_HeroReduced;
    const MsgId id = app::MSG_MS2C_HERO_REDUCED;
    ServerHero* h = r.holdings.find(guid);
    const HeroTemplate* tpl = h ? t().hero(h->templateId) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eHUE_FindHeroFalse);
    // No shipped row names a rebirth target: an awakened hero goes back to its first stage.
    int64_t target = tpl->reduced_des_id;
    // A target named by the row wins if it has a template. Otherwise the first stage is tried, but
    // not for a hero that already stands there, for which target becomes 0 and the request is
    // refused.
    if (target == 0 || !t().hero(target))
        target = heroStage(h->templateId) > 0 ? heroBaseId(h->templateId) : 0;
    if (target == 0 || !t().hero(target))
        return refuse<Reply>(id, app::eHUE_CantReduced);
    // The template and the level change; skillLv and occupatpower stay as they are.
    h->templateId = target;
    h->level = 1;
    return {true, {}, {mw::encode(id, Reply{app::eHUE_Success, guid, target, h->level})}};
}

Outcome Routes::levelUp(Role& r, const mw::C2MS_HeroLevelUp& q) {
    using Reply = mw::MS2C_HeroLevelUp;
    const MsgId id = app::MSG_MS2C_SEND_HERO_LEVELUP;
    ServerHero* h = r.holdings.find(q.guid);
    const HeroTemplate* tpl = h ? t().hero(h->templateId) : nullptr;
    if (!tpl)
        return refuse<Reply>(id, app::eHUE_FindHeroFalse);
    // The hero may pass neither its template's limit nor the role's level, whichever is lower.
    const int64_t cap = std::min(tpl->lvLimit, r.level);
    if (h->level >= cap)
        return refuse<Reply>(id, app::eHUE_LevelMax);
    // A request for 0 or fewer levels counts as 1, and the upper clamp keeps the sum small before
    // it meets the cap. At level 8 with a cap of 10, asking for 5 gives min(10, 13) = 10.
    h->level = std::min(cap, h->level + std::clamp<int64_t>(q.levels, 1, 1000));
    return {true, {}, {mw::encode(id, Reply{app::eHUE_Success, q.guid, h->level, 0})}};
}

Outcome Routes::merge(Role& r, int64_t pieceId) {
    using Reply = mw::MS2C_PieceMerge;
    const MsgId id = app::MSG_MS2C_PIECE_HERO_MERGE_RE;
    const HeroTemplate* tpl = t().hero(pieceId);
    // The fragment id is also the template id of the hero it makes, so it has to name a
    // first-stage template with a positive unite.
    if (!tpl || heroStage(pieceId) != 0 || tpl->unite <= 0)
        return refuse<Reply>(id, app::ePH_HeroTypeErr);
    // A role that already has this type in any stage is refused before its fragments are counted.
    if (holdsType(r.holdings, pieceId))
        return refuse<Reply>(id, app::ePH_HadHero);
    if (fragmentsOf(r.holdings, pieceId) < tpl->unite)
        return refuse<Reply>(id, app::ePH_PieceNotEnougth);
    // Spending and creation come after the last refusal, so a refused merge neither costs
    // fragments nor uses up a hero serial.
    addFragments(r.holdings, pieceId, -tpl->unite);
    const ServerHero h = newHero(r, pieceId, now());
    r.holdings.heroes.push_back(h);
    Outcome o{true, {}, {}};
    o.pushes.push_back(mw::encode(app::MSG_MS2C_ADD_HERO, mw::MS2C_HeroList{{wire(h)}}));
    o.pushes.push_back(pieceUpdate(pieceId, fragmentsOf(r.holdings, pieceId)));
    o.reply.push_back(mw::encode(id, Reply{app::ePH_Success, pieceId}));
    return o;
}

// Works in two passes: the first tests each GUID, the second removes the heroes and credits their
// fragments. One unsuitable hero therefore refuses the whole request with nothing removed.
Outcome Routes::split(Role& r, const std::vector<std::string>& guids) {
    using Reply = mw::MS2C_PieceResult;
    const MsgId id = app::MSG_MS2C_PIECE_HERO_SPLIT_RE;
    std::set<std::string> seen;
    for (const std::string& g : guids) {
        const ServerHero* h = r.holdings.find(g);
        // A repeated GUID is refused because the second pass erases the hero at its first mention,
        // and the look-up for the next one would give null and then be dereferenced.
        if (!h || !seen.insert(g).second || !t().hero(h->templateId))
            return refuse<Reply>(id, app::ePH_NoSplitTarget);
        if (h->isLocked)
            return refuse<Reply>(id, app::ePH_SplitTargetLock);
        if (t().hero(h->templateId)->split <= 0)
            return refuse<Reply>(id, app::ePH_CantSplit);
        for (const ServerTeam& team : r.equipment.teams) // a hero standing in a team stays
            for (const ServerTeamPos& p : team.positions)
                if (p.hero == g)
                    return refuse<Reply>(id, app::ePH_CantSplit);
    }
    if (guids.empty())
        return refuse<Reply>(id, app::ePH_NoSplitTarget);
    // Collects the fragment ids that grew, so that two heroes sharing a base id lead to one push
    // with the final total.
    std::set<int64_t> changed;
    for (const std::string& g : guids) {
        const ServerHero h = *r.holdings.find(g);
        // The fragments are those of the first stage, while the amount comes from the row of the
        // stage the hero stands in.
        addFragments(r.holdings, heroBaseId(h.templateId), t().hero(h.templateId)->split);
        changed.insert(heroBaseId(h.templateId));
        std::erase_if(r.holdings.heroes, [&](const ServerHero& x) { return x.guid == g; });
    }
    Outcome o{true, {}, {}};
    o.pushes.push_back(mw::encode(app::MSG_MS2C_DEL_HERO, mw::MS2C_DelHero{guids}));
    for (int64_t f : changed)
        o.pushes.push_back(pieceUpdate(f, fragmentsOf(r.holdings, f)));
    o.reply.push_back(mw::encode(id, Reply{app::ePH_Success}));
    return o;
}

Outcome Routes::toSoul(Role& r, int64_t pieceId, std::optional<int64_t> count) {
    using Reply = mw::MS2C_PieceResult;
    const MsgId id = app::MSG_MS2C_PIECE_TO_SOUL_RE;
    const int64_t held = fragmentsOf(r.holdings, pieceId);
    const int64_t n = count.value_or(held); // the older view sends the id alone: all of them
    // Holding none is refused here as well, since asking for all of them then gives n = 0.
    if (n <= 0 || n > held)
        return refuse<Reply>(id, app::ePH_PieceNotEnougth);
    addFragments(r.holdings, pieceId, -n);
    r.jianghun += n * app::PIECE_TO_SOUL;
    return {true, {pieceUpdate(pieceId, fragmentsOf(r.holdings, pieceId))}, {mw::encode(id, Reply{app::ePH_Success})}};
}

void Routes::install(DevServer& server) {
    // Registers a request whose payload is a single GUID. The handler keeps what and op by value,
    // so the text behind what has to outlive the server's routes; the string literals passed below
    // do.
    auto guidRoute = [&](MsgId request, const char* what, Outcome (Routes::*op)(Role&, const std::string&)) {
        onMessage(server, request, [what, op](Routes& me, Session& s, CRecvMsg& msg) {
            mw::C2MS_HeroGuid q;
            // A malformed request is logged and gets no reply, since without a GUID there is
            // nothing to decide on.
            if (!mw::decode(msg, q))
                return engine::logWarn(kTag, what, " request without a GUID; ignored");
            // The decision holds q by reference, so it has to run before this handler returns.
            me.act(s, what, [&](Role& r) { return (me.*op)(r, q.guid); });
        });
    };
    onMessage(server, app::MSG_C2MS_GET_BACKPACK, [](Routes& me, Session& s, CRecvMsg&) { me.heroList(s); });
    onMessage(server, app::MSG_C2MS_PIECE_HERO_GET, [](Routes& me, Session& s, CRecvMsg&) { me.fragmentData(s); });
    guidRoute(app::MSG_C2MS_SEND_HERO_EVOLUTION, "awakening", &Routes::awaken);
    guidRoute(app::MSG_C2MS_HERO_UPGRADE_SKILL, "skill level-up", &Routes::skillUp);
    guidRoute(app::MSG_C2MS_HERO_OCCU_UPGRADE, "profession strength", &Routes::strengthen);
    guidRoute(app::MSG_C2MS_HERO_REDUCED, "rebirth", &Routes::rebirth);
    onMessage(server, app::MSG_C2MS_SEND_HERO_LEVELUP, [](Routes& me, Session& s, CRecvMsg& msg) {
        mw::C2MS_HeroLevelUp q;
        if (!mw::decode(msg, q))
            return engine::logWarn(kTag, "hero level-up request malformed; ignored");
        me.act(s, "hero level-up", [&](Role& r) { return me.levelUp(r, q); });
    });
    onMessage(server, app::MSG_C2MS_PIECE_HERO_MERGE, [](Routes& me, Session& s, CRecvMsg& msg) {
        mw::C2MS_PieceMerge q;
        if (!mw::decode(msg, q))
            return engine::logWarn(kTag, "merge request without a fragment id; ignored");
        me.act(s, "merge", [&](Role& r) { return me.merge(r, q.id); });
    });
    onMessage(server, app::MSG_C2MS_PIECE_HERO_SPLIT, [](Routes& me, Session& s, CRecvMsg& msg) {
        mw::C2MS_PieceSplit q;
        // The older decompose view sends one GUID alone.
        if (msg.fieldCount() == 1) {
            q.guids.push_back(msg.ReadString());
        } else if (!mw::decode(msg, q)) {
            return engine::logWarn(kTag, "split request malformed; ignored");
        }
        // Catches a failed ReadString in the single-GUID case, which does not go through decode.
        if (msg.isBad())
            return engine::logWarn(kTag, "split request malformed; ignored");
        me.act(s, "split", [&](Role& r) { return me.split(r, q.guids); });
    });
    onMessage(server, app::MSG_C2MS_PIECE_TO_SOUL, [](Routes& me, Session& s, CRecvMsg& msg) {
        mw::C2MS_PieceToSoul q;
        std::optional<int64_t> count;
        if (msg.fieldCount() == 1) { // the older fragment view sends the id alone
            q.id = msg.ReadIntData();
        } else if (mw::decode(msg, q)) {
            count = q.count;
        }
        // An empty count means all fragments in the one-field form but a failed decode in the
        // other. The second half of the test tells these apart; without it, a malformed request
        // would go on to toSoul as a wish to convert the whole pile.
        if (msg.isBad() || (msg.fieldCount() != 1 && !count))
            return engine::logWarn(kTag, "fragment-to-soul request malformed; ignored");
        me.act(s, "fragments to hero soul", [&](Role& r) { return me.toSoul(r, q.id, count); });
    });
    installHire(server);
}

// ---------------------------------------------------------------- hiring

struct Hireable {
    // Handlers work on copies of this struct, so new terms have to be written back to their
    // source; an empty id sends them to the robot list, any other to that account.
    std::string userID; // "" for a robot
    std::string playerID, name;
    int64_t level = 1, heroTemplateId = 0;
    HireTerms terms;
};

// A price of 0 stands for one not set yet. hireables passes the terms through here, so the price
// shown in the list and the price charged start from the same figure.
HireTerms termsOf(const HireTerms& t, int64_t level) {
    HireTerms out = t;
    if (out.price == 0)
        out.price = defaultPrice(level);
    return out;
}

void Routes::installHire(DevServer& server) {
    // The lambdas below hold their own shared_ptr, so the world lives as long as the handlers do,
    // whatever becomes of this Routes object.
    auto world = w_;
    // Every hireable player but `self` (a GUID), accounts first, then the robots.
    auto hireables = [world](const std::string& selfGuid) {
        std::vector<Hireable> out;
        for (const auto& [user, role] : world->ctx.accounts.roles())
            if (role.created && role.guid != selfGuid)
                out.push_back({user, role.guid, role.name, role.level, role.heroTemplateId,
                               termsOf(role.holdings.asHireling, role.level)});
        // The lock covers the copying of the robots and is released on return. The hire handler
        // depends on that, because it locks the same mutex later and a std::mutex may not be
        // locked twice by one thread.
        std::lock_guard lock(world->mutex);
        for (const Robot& r : world->robots)
            out.push_back({"", r.id, r.name, r.level, r.heroTemplateId, termsOf(r.terms, r.level)});
        return out;
    };
    // The record is filled by position in the order of HirelingRecord. A hireling whose template
    // is not in the tables is still listed, with a power of 0.
    auto record = [world](const Hireable& h) {
        const HeroTemplate* tpl = world->tables.hero(h.heroTemplateId);
        return mw::HirelingRecord{h.playerID,
                                  h.name,
                                  h.level,
                                  0,
                                  tpl ? heroPower(*tpl, h.level, 0) : 0,
                                  h.heroTemplateId,
                                  h.terms.gyTime,
                                  expPerSecond(h.level),
                                  silverPerSecond(h.level),
                                  h.terms.price,
                                  h.terms.coolTime,
                                  h.terms.reducePriceTime};
    };
    // Returns a copy of the role, good for tests but not for changes, which go through changeRole.
    // A session without a user, an account or a created role gives nothing.
    auto roleOf = [world](Session& s) -> std::optional<std::pair<std::string, Role>> {
        const std::string user = world->ctx.userOf(s);
        std::optional<Account> a = user.empty() ? std::nullopt : world->ctx.accounts.find(user);
        if (!a || !a->role.created)
            return std::nullopt;
        return std::make_pair(user, a->role);
    };

    server.route(app::MSG_C2MS_HIRESYS_GET_INFO, [=](Session& s, CRecvMsg&) {
        auto me = roleOf(s);
        mw::MS2C_HireInfo info;
        // When nobody is hired, or the hired player is not among the hireables, the reply still
        // goes out with the default info.
        if (me && !me->second.holdings.hiredPlayer.empty()) {
            for (const Hireable& h : hireables(me->second.guid))
                if (h.playerID == me->second.holdings.hiredPlayer) {
                    info.gyStrID = h.playerID;
                    info.hired = record(h);
                }
        }
        s.send(mw::encode(app::MSG_MS2C_HIRESYS_INFO, info));
    });
    server.route(app::MSG_C2MS_HIRESYS_HIRELING_INFO, [=](Session& s, CRecvMsg& msg) {
        mw::C2MS_HirelingPage q;
        if (!mw::decode(msg, q))
            return engine::logWarn(kTag, "hireling page request without a page; ignored");
        auto me = roleOf(s);
        const std::vector<Hireable> all = hireables(me ? me->second.guid : std::string());
        mw::MS2C_HirelingPage page;
        page.pageIdx = std::max<int64_t>(q.page, 1);
        // The length of the whole list, not of this page.
        page.infoTotalNum = int64_t(all.size());
        // Page 1 starts at index 0 and page 2 at HIRE_NUM_PER_GAGE. The start is held to the
        // list's length, so a page past the end comes back empty while the total is still
        // reported.
        const size_t from = size_t(std::min<int64_t>((page.pageIdx - 1) * app::HIRE_NUM_PER_GAGE, int64_t(all.size())));
        for (size_t i = from; i < all.size() && i < from + app::HIRE_NUM_PER_GAGE; ++i)
            page.listInfo.push_back(record(all[i]));
        s.send(mw::encode(app::MSG_MS2C_HIRESYS_HIRELING_INFO, page));
    });
    server.route(app::MSG_C2MS_HIRESYS_HIRE, [=](Session& s, CRecvMsg& msg) {
        mw::C2MS_Hire q;
        if (!mw::decode(msg, q))
            return engine::logWarn(kTag, "hire request without a player id; ignored");
        auto me = roleOf(s);
        if (!me)
            return engine::logWarn(kTag, "hire without a role; ignored");
        const int64_t t = world->ctx.serverClock();
        // Refusals and success share this reply; the player id is filled in on success alone.
        auto answer = [&](int64_t code) {
            mw::MS2C_HireResult r;
            r.result = code;
            if (code == app::eHS_BuySecced)
                r.id = q.playerID;
            s.send(mw::encode(app::MSG_MS2C_HIRESYS_HIRE_RESULT, r));
        };
        std::optional<Hireable> target;
        // The requester's own GUID is left out of the list, so an attempt to hire oneself ends as
        // eHS_CantFind.
        for (const Hireable& h : hireables(me->second.guid))
            if (h.playerID == q.playerID)
                target = h;
        if (!target)
            return answer(app::eHS_CantFind);
        // Protection ends at coolTime itself: a request in that very second goes through.
        if (target->terms.coolTime > t)
            return answer(app::eHS_Frozen);
        // The discounted price is rounded down to whole gold, and the same figure is used for the
        // test, the deduction and the log.
        const int64_t price =
            int64_t(std::floor(hireCurrentPrice(target->terms.price, target->terms.reducePriceTime, t)));
        if (me->second.gold < price)
            return answer(app::eHS_NotEnougthGold);
        // The starting price is carried over, not the discounted one just paid, so the next hire
        // begins at the full price again. A default filled in by termsOf is stored with it and
        // from then on no longer follows the level.
        HireTerms terms = target->terms;
        terms.gyTime = t;
        terms.coolTime = t + app::HIRE_FREEZE_SEC;
        // Price cuts are counted from the end of the protection, so the time during which nobody
        // can hire does not lower the price.
        terms.reducePriceTime = terms.coolTime;
        if (target->userID.empty()) {
            std::lock_guard lock(world->mutex);
            for (Robot& r : world->robots)
                if (r.id == target->playerID)
                    r.terms = terms;
        } else {
            world->ctx.accounts.updateRole(target->userID, [&](Role& r) { r.holdings.asHireling = terms; });
        }
        // The new hireling replaces any earlier one. Setting lastCollected to the time of the hire
        // keeps the seconds before it out of the first yield.
        changeRole(s, world->ctx.accounts, me->first, [&](Role& r) {
            r.gold -= price;
            r.holdings.hiredPlayer = target->playerID;
            r.holdings.lastCollected = t;
        });
        engine::logInfo(kTag, me->second.name, " hired ", target->name, " for ", price);
        answer(app::eHS_BuySecced);
    });
    server.route(app::MSG_C2MS_HIRESYS_GET_YIELD, [=](Session& s, CRecvMsg&) {
        auto me = roleOf(s);
        if (!me)
            return engine::logWarn(kTag, "yield without a role; ignored");
        mw::MS2C_HireYield y;
        // Stays empty when nobody is hired or the hired player is not found; the reply then
        // reports the default yield.
        std::optional<Hireable> hired;
        for (const Hireable& h : hireables(me->second.guid))
            if (h.playerID == me->second.holdings.hiredPlayer)
                hired = h;
        const int64_t t = world->ctx.serverClock();
        if (hired) {
            // A lastCollected later than the clock counts as 0 seconds, so the yield cannot turn
            // negative.
            const double seconds = double(std::max<int64_t>(0, t - me->second.holdings.lastCollected));
            // The hireling's present level applies to the whole span. At level 10, three seconds
            // give 4.5 experience, paid as 4, and 21 silver.
            y.exp = int64_t(std::floor(expPerSecond(hired->level) * seconds));
            y.gold = int64_t(std::floor(silverPerSecond(hired->level) * seconds));
        }
        // Collecting moves lastCollected to now, so the same seconds are not paid twice; a
        // fraction lost to rounding is not carried over.
        changeRole(s, world->ctx.accounts, me->first, [&](Role& r) {
            r.exp += y.exp;
            r.gold += y.gold;
            r.holdings.lastCollected = t;
        });
        s.send(mw::encode(app::MSG_MS2C_HIRESYS_YIELD_INFO, y));
    });
}

// ---------------------------------------------------------------- seeding

// The base templates a role can be given or draw: below the atlas limit, of a star in `stars`.
std::vector<const HeroTemplate*> baseTemplates(const HeroTables& t, std::initializer_list<int64_t> stars) {
    // The pointers lead into t.heroes, so they hold as long as the tables stay in place and
    // unchanged.
    std::vector<const HeroTemplate*> out;
    for (const auto& [id, tpl] : t.heroes)
        if (id >= 100000 && id < kAtlasLimit && heroStage(id) == 0 && id % 1000 < 400 &&
            std::find(stars.begin(), stars.end(), tpl.star) != stars.end())
            out.push_back(&tpl);
    return out;
}

// Draws one template evenly from those in pool whose type the role does not hold and is not in
// taken. taken contains last-three-digit type numbers, not full ids. When none is left the result
// is null and the generator is not advanced.
const HeroTemplate* drawLacking(const std::vector<const HeroTemplate*>& pool, const HeroHoldings& h,
                                const std::set<int64_t>& taken, std::mt19937_64& random) {
    std::vector<const HeroTemplate*> left;
    for (const HeroTemplate* tpl : pool)
        if (!holdsType(h, tpl->id) && !taken.count(tpl->id % 1000))
            left.push_back(tpl);
    if (left.empty())
        return nullptr;
    return left[std::uniform_int_distribution<size_t>(0, left.size() - 1)(random)];
}
} // namespace

std::vector<const HeroTemplate*> atlasTemplates(const HeroTables& t, std::initializer_list<int64_t> stars) {
    return baseTemplates(t, stars);
}

std::vector<const HeroTemplate*> lackingTemplates(const Role& role, const HeroTables& t,
                                                  std::initializer_list<int64_t> stars) {
    std::vector<const HeroTemplate*> out = baseTemplates(t, stars);
    // Filters by type and not by exact id, so a hero held in another stage with the same last
    // three digits also removes its base template.
    std::erase_if(out, [&](const HeroTemplate* tpl) { return holdsType(role.holdings, tpl->id); });
    return out;
}

// Accepts first-stage ids and positive counts; on false neither the role nor out has been touched.
// The push is added to out and not sent, which leaves the sending to the caller.
bool grantHeroFragments(Role& role, int64_t id, int64_t count, const HeroTables& t, std::vector<CSendMsg>& out) {
    const HeroTemplate* tpl = t.hero(id);
    if (!tpl || heroStage(id) != 0 || count <= 0)
        return false;
    addFragments(role.holdings, id, count);
    out.push_back(pieceUpdate(id, fragmentsOf(role.holdings, id)));
    return true;
}

// Any stage may be granted. A type already held turns into fragments, so a role does not get the
// same type twice this way; the result is then that of grantHeroFragments, which is false if the
// base id has no template.
bool grantHero(Role& role, int64_t templateId, int64_t now, const HeroTables& t, std::vector<CSendMsg>& out) {
    const HeroTemplate* tpl = t.hero(templateId);
    if (!tpl)
        return false;
    if (holdsType(role.holdings, templateId)) {
        const int64_t base = heroBaseId(templateId);
        const HeroTemplate* baseTpl = t.hero(base);
        // A base hero with unite 30 gives 30 fragments, as many as merging it costs. At least 1 is
        // given, even when unite is 0 or the row is absent.
        const int64_t n = std::max<int64_t>(1, baseTpl ? baseTpl->unite : 1);
        engine::logInfo(kTag, "hero ", templateId, " is held already: ", n, " of its fragments instead");
        return grantHeroFragments(role, base, n, t, out);
    }
    const ServerHero h = newHero(role, templateId, now);
    role.holdings.heroes.push_back(h);
    out.push_back(mw::encode(app::MSG_MS2C_ADD_HERO, mw::MS2C_HeroList{{wire(h)}}));
    return true;
}

// The price falls by a fixed share for each full HIRE_REDUCE_SEC since reducePriceTime, down to
// HIRE_BASE_PRICE. The result keeps its fraction, and the caller rounds it.
double hireCurrentPrice(int64_t initialPrice, int64_t reducePriceTime, int64_t now) {
    const int64_t elapsed = now - reducePriceTime;
    // A reducePriceTime in the future makes elapsed negative, and that counts as no cuts. Two and
    // a half periods count as 2.
    const int64_t cuts = elapsed < app::HIRE_REDUCE_SEC ? 0 : elapsed / app::HIRE_REDUCE_SEC;
    double price = double(initialPrice);
    for (int64_t i = 0; i < cuts; ++i) {
        // The cuts compound: at a scale of 0.1, 10000 becomes 9000 and then 8100, provided the
        // floor lies lower.
        price *= 1 - app::HIRE_CHANGE_SCALE;
        if (price <= app::HIRE_BASE_PRICE) {
            price = app::HIRE_BASE_PRICE;
            // Further cuts could not change the price once it is at the floor, so a long wait does
            // not cost a long loop.
            break;
        }
    }
    return price;
}

// Meant for a fresh role: it adds heroes and sets fragment counts outright instead of adding to
// them. The draws follow one another on the same generator, so moving one changes the results of
// those after it.
void seedStartingHeroes(Role& role, std::mt19937_64& random, int64_t now, const HeroTables& t) {
    HeroHoldings& h = role.holdings;
    if (const HeroTemplate* chosen = t.hero(role.heroTemplateId))
        h.heroes.push_back(newHero(role, chosen->id, now));
    const std::vector<const HeroTemplate*> common = baseTemplates(t, {3, 4});
    // Can stay empty, because each drawn hero joins h at once and drawLacking already leaves out
    // the types held there.
    std::set<int64_t> none;
    // Gives up to four heroes; when the pool runs out of new types the remaining rounds add
    // nothing.
    for (int i = 0; i < 4; ++i)
        if (const HeroTemplate* tpl = drawLacking(common, h, none, random))
            h.heroes.push_back(newHero(role, tpl->id, now));
    // Fragments of two types the role lacks: enough of the first to merge and awaken it.
    const std::vector<const HeroTemplate*> all = baseTemplates(t, {3, 4, 5});
    std::set<int64_t> taken;
    std::vector<const HeroTemplate*> awakenable;
    // Takes heroes that awaken with their own fragments, so that one pile can pay for both the
    // merge and the awakening.
    for (const HeroTemplate* tpl : all)
        if (tpl->wake_des_id && t.hero(tpl->wake_des_id) && tpl->wake_tile_id == tpl->id && tpl->unite > 0)
            awakenable.push_back(tpl);
    const HeroTemplate* first = drawLacking(awakenable, h, taken, random);
    if (first) {
        // The first type is not in h.heroes, so it has to be noted here to keep the second draw
        // from choosing it and overwriting its fragments.
        taken.insert(first->id % 1000);
        // With a unite of 30 and a wake_tile_num of 20 the role gets 50: the merge takes 30 and
        // leaves the 20 that awaken asks for.
        h.fragments[first->id] = first->unite + first->wake_tile_num;
        role.gold += first->wake_gold;
        role.jianghun += first->wake_JH;
        if (first->wake_item_id && first->wake_item_num > 0)
            giveItems(role, first->wake_item_id, first->wake_item_num);
        // Adds the gold and items of the first skill step, on top of the awakening's, so that
        // paying for one does not use up the other.
        if (auto row = t.skillSteps.find(1); row != t.skillSteps.end()) {
            role.gold += row->second.gold;
            if (row->second.item && row->second.items > 0)
                giveItems(role, row->second.item, row->second.items);
        }
    }
    // About half of what a merge needs, so this pile usually has to grow first: 30 gives 15, and 1
    // gives 0, which is raised to 1.
    if (const HeroTemplate* second = drawLacking(all, h, taken, random))
        h.fragments[second->id] = std::max<int64_t>(1, second->unite / 2);
}

void routeHeroes(DevServer& server, HeroRouteContext context) {
    // Bound before context is moved from on the next line. It refers to the tables themselves and
    // not to the context's pointer, so the move does not affect it.
    const HeroTables& tables = context.tables ? *context.tables : shippedHeroTables();
    auto world = std::make_shared<HeroWorld>(std::move(context), tables);
    // The robots' ids, levels and heroes come from this generator, so with the same seed, tables
    // and standard library they turn out the same at each start.
    std::mt19937_64 random(world->ctx.seed ^ 0x4869726521ull);
    const std::vector<const HeroTemplate*> pool = baseTemplates(tables, {3, 4, 5});
    static const char* names[] = {"张角", "华雄", "纪灵", "潘凤", "邢道荣"};
    // An empty pool means no robots at all, since the draw below would otherwise ask for an index
    // up to size() - 1 of an empty vector.
    for (int i = 0; i < kHireRobots && !pool.empty(); ++i) {
        Robot r;
        char id[48];
        // The mask keeps 48 bits, exactly the twelve hex digits the format prints, so the id keeps
        // its GUID shape and fits the buffer.
        std::snprintf(id, sizeof id, "{0B0B0B0B-0000-4000-8000-%012llX}",
                      (unsigned long long)(random() & 0xFFFFFFFFFFFFull));
        r.id = id;
        // The names repeat when there are more robots than names; the id is what a hire looks a
        // robot up by.
        r.name = names[i % std::size(names)];
        r.level = std::uniform_int_distribution<int64_t>(5, 40)(random);
        r.heroTemplateId = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)]->id;
        // One robot in each state of the hire rules: the first protected for another half hour (a
        // hire that began half an hour ago), the second hired long ago and cut to the floor, the
        // rest never hired (coolTime 0).
        const int64_t now = world->ctx.serverClock ? world->ctx.serverClock() : 0;
        if (i == 0)
            r.terms = {defaultPrice(r.level), now - app::HIRE_FREEZE_SEC / 2, now + app::HIRE_FREEZE_SEC / 2,
                       now + app::HIRE_FREEZE_SEC / 2};
        else if (i == 1)
            r.terms = {defaultPrice(r.level), now - 30 * int64_t(app::HIRE_REDUCE_SEC) - app::HIRE_FREEZE_SEC,
                       now - 30 * int64_t(app::HIRE_REDUCE_SEC), now - 30 * int64_t(app::HIRE_REDUCE_SEC)};
        world->robots.push_back(std::move(r));
    }
    // The routes go in after the robots are complete, so the list can be filled above without
    // taking the lock.
    Routes::installNew(server, world);
}

} // namespace devserver
