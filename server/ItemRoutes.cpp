/*
 * Answers the client's requests to list, use, sell and buy items. Routes registers the handlers;
 * for use, sale and purchase, act runs one rule function on the role and sends the outcome it
 * returns. useItem finds a rule with ruleOf, tests it with useRefusal, takes the items and passes
 * what the rule yields to grantAndNotify, which changes the role entry by entry through grantOne.
 * The rule functions finish their checks before they touch the role, so a refusal carries no
 * pushes.
 */
#include "server/ItemRoutes.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "app/net/EquipMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/itemsCfg.h"
#include "engine/base/Log.h"
#include "server/EquipRoutes.h"
#include "server/HeroRoutes.h"
#include "server/HeroTables.h"
#include "server/ItemStore.h"
#include "server/RouteBase.h"
#include "server/ServerTables.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
using engine::CSendMsg;
constexpr const char* kTag = "devserver";

// ---------------------------------------------------------------- tables

const std::map<std::string, int64_t>& dropKinds() {
    static const std::map<std::string, int64_t> kinds = {
        {"item", app::eDT_Item}, {"equip", app::eDT_Equip},     {"equipPiece", app::eDT_EquipPiece},
        {"gold", app::eDT_Gold}, {"yuanbao", app::eDT_YuanBao}, {"jianghun", app::eDT_JiangHun},
    };
    return kinds;
}

// One entry of an outcome: [kind name, template id, level, amount].
bool readEntry(const nlohmann::json& e, const std::string& where, mw::GainWire& out, std::string& error) {
    // Shape and types are checked before the get calls, which could otherwise throw on a
    // mismatched value. For example ["gold", 0, 0, 500] becomes an eDT_Gold gain with amount 500.
    if (!e.is_array() || e.size() != 4 || !e[0].is_string() || !e[1].is_number_integer() || !e[2].is_number_integer() ||
        !e[3].is_number_integer()) {
        error = where + ": an entry is [kind, id, level, amount]";
        return false;
    }
    auto kind = dropKinds().find(e[0].get<std::string>());
    if (kind == dropKinds().end()) {
        error = where + ": the kind " + e[0].get<std::string>() + " is none the gain writer grants";
        return false;
    }
    out = {kind->second, e[1].get<int64_t>(), e[2].get<int64_t>(), e[3].get<int64_t>()};
    if (out.num <= 0) {
        error = where + ": an amount is above 0";
        return false;
    }
    return true;
}

bool readDrops(const std::string& path, ItemTables& t, std::string& error) {
    auto doc = tables::readDocument(path, error);
    if (!doc)
        return false;
    for (size_t i = 0; i < doc->size() && error.empty(); ++i) {
        tables::Row r("ItemDrops.json row " + std::to_string(i + 1), (*doc)[i], error);
        const int64_t id = r.integer("id");
        const nlohmann::json* rolls = r.list("rolls");
        std::vector<DropOutcome> outcomes;
        for (size_t k = 0; rolls && k < rolls->size() && error.empty(); ++k) {
            const std::string where = r.where() + " rolls " + std::to_string(k + 1);
            const nlohmann::json& roll = (*rolls)[k];
            DropOutcome o;
            // A missing weight reads as 0 and is refused by the check below, so every stored
            // weight is positive, as rolls needs for its distribution.
            o.weight = roll.value("weight", int64_t(0));
            if (o.weight <= 0 || !roll.contains("drop") || !roll["drop"].is_array()) {
                error = where + ": a weight above 0 and a drop list";
                break;
            }
            // An empty drop list passes: that outcome can be drawn and gives nothing. The break
            // leaves only this inner loop; the error it follows ends the two outer ones.
            for (const nlohmann::json& e : roll["drop"]) {
                mw::GainWire entry;
                if (!readEntry(e, where, entry, error))
                    break;
                o.entries.push_back(entry);
            }
            outcomes.push_back(std::move(o));
        }
        if (error.empty() && outcomes.empty())
            error = r.where() + ": no outcome";
        t.drops[id] = std::move(outcomes);
    }
    return error.empty();
}

// ---------------------------------------------------------------- the use rules

struct UseRule {
    // ruleOf fills these members by position, so their order matters: {Rolls, 35001, true} sets
    // kind, dropTable and needsRoom. Members left out keep their defaults.
    enum Kind { Rolls, Nothing, HeroSoul, EmptyNotice, Recruit } kind = Rolls;
    int64_t dropTable = 0;
    bool needsRoom = false;        // the equipment bag must have a free place
    int64_t partner = 0;           // the box's key or the key's box, one of which goes with each use
    int64_t soul = 0;              // hero soul of one use
    int64_t star = 0, country = 0; // the hero a recruit order grants
};

// The limited market's recruit orders: one hero of the star and faction its goods row names
// (30001 to 30004 blue of 魏, 蜀, 吴, 群; 30005 to 30007 purple of 魏, 蜀, 吴).
constexpr int64_t kFirstRecruitOrder = 30001, kLastRecruitOrder = 30007;
// The offset from the first order gives both star and faction. 30004 has k = 3, hence star 3 and
// country 4; 30005 has k = 4, hence star 4 and country 1.
UseRule recruitRule(int64_t item) {
    const int64_t k = item - kFirstRecruitOrder;
    UseRule rule{UseRule::Recruit};
    rule.star = k < 4 ? 3 : 4;
    rule.country = k % 4 + 1;
    return rule;
}

// Nothing is returned for an id outside these groups, which useRefusal turns into eIE_CantUse.
// Both ends of each range are included. Where the table number is computed from the id, widening a
// range also needs new rows in the drop file.
std::optional<UseRule> ruleOf(int64_t item) {
    auto in = [item](int64_t first, int64_t last) { return item >= first && item <= last; };
    if (item == app::eSTID_ZhengJiLing || item == app::eSTID_QiuXianLing)
        return UseRule{UseRule::Rolls, item == app::eSTID_ZhengJiLing ? 35607 : 35608};
    if (in(20001, 20008))
        return UseRule{UseRule::Nothing};
    if (in(kFirstRecruitOrder, kLastRecruitOrder))
        return recruitRule(item);
    if (in(40001, 40008))
        return UseRule{UseRule::Rolls, 35000 + item % 10, true};
    // Doubles with each step: 500 for 50001, 1000 for 50002, 2000 for 50003.
    if (in(50001, 50003))
        return UseRule{UseRule::HeroSoul, 0, false, 0, int64_t(500) << (item - 50001)};
    if (in(50004, 50006))
        return UseRule{UseRule::EmptyNotice};
    // Two digits are kept because the range passes 70010: 70011 gives 35111, where one digit would
    // give the table of 70001.
    if (in(70001, 70011))
        return UseRule{UseRule::Rolls, 35100 + item % 100, true};
    if (item == 80001)
        return UseRule{UseRule::Rolls, 35201, true};
    if (in(80002, 80009))
        return UseRule{UseRule::Rolls, 38000 + item % 10, true};
    // The two halves of a pair are ten apart and roll the same table, whichever is used: 81001 and
    // 81011 both give 35601. Each names the other as partner, so one of each goes.
    if (in(81001, 81003))
        return UseRule{UseRule::Rolls, 35600 + item % 10, false, item + 10};
    if (in(81011, 81013))
        return UseRule{UseRule::Rolls, 35600 + item % 10, false, item - 10};
    if (in(81004, 81006))
        return UseRule{UseRule::Rolls, 35600 + item % 10, true};
    return std::nullopt;
}

// `times` independent rolls of the drop table, their entries in roll order.
std::vector<mw::GainWire> rolls(const ItemTables& t, int64_t table, int64_t times, std::mt19937_64& random) {
    std::vector<mw::GainWire> out;
    auto it = t.drops.find(table);
    // With no weights the distribution would return 0, an index past the end of the empty outcome
    // list, so this case is handled first.
    if (it == t.drops.end() || it->second.empty()) {
        engine::logWarn(kTag, "drop table ", table, " has no outcome; nothing is rolled");
        return out;
    }
    std::vector<int64_t> weights;
    for (const DropOutcome& o : it->second)
        weights.push_back(o.weight);
    // Chances are relative to the sum of the weights: weights 3 and 1 give 75 and 25 percent.
    // Every roll draws from the full table, so an outcome can repeat.
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    for (int64_t k = 0; k < times; ++k) {
        const DropOutcome& o = it->second[pick(random)];
        out.insert(out.end(), o.entries.begin(), o.entries.end());
    }
    return out;
}

// `times` heroes of the rule's star and faction, drawn from the atlas's base templates: types the
// role lacks first (and none twice), then any of them (a held type comes as its fragments).
std::vector<mw::GainWire> recruits(const Role& r, const UseRule& rule, int64_t times, std::mt19937_64& random) {
    const HeroTables& heroes = shippedHeroTables();
    auto ofFaction = [&rule](std::vector<const HeroTemplate*> pool) {
        std::erase_if(pool, [&rule](const HeroTemplate* t) { return t->country != rule.country; });
        return pool;
    };
    // A local copy that shrinks as types are drawn. With two lacking types and three uses, the
    // first two draws take one each and the third comes from all.
    std::vector<const HeroTemplate*> lacking = ofFaction(lackingTemplates(r, heroes, {rule.star}));
    const std::vector<const HeroTemplate*> all = ofFaction(atlasTemplates(heroes, {rule.star}));
    std::vector<mw::GainWire> out;
    for (int64_t k = 0; k < times; ++k) {
        const std::vector<const HeroTemplate*>& pool = lacking.empty() ? all : lacking;
        if (pool.empty()) {
            engine::logWarn(kTag, "no hero of star ", rule.star, " and faction ", rule.country, " to recruit");
            break;
        }
        const size_t pick = std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random);
        out.push_back({app::eDT_Card, pool[pick]->id, 0, 1});
        if (&pool == &lacking)
            lacking.erase(lacking.begin() + std::ptrdiff_t(pick));
    }
    return out;
}

// The first failing check decides the code, and 0 lets the use go ahead. useItem relies on a
// missing rule being refused here, since it reads the rule without a further test.
int64_t useRefusal(const Role& r, int64_t item, int64_t count, const std::optional<UseRule>& rule) {
    // Tested first because a negative count would pass the comparison with the held amount below.
    if (count < 0)
        return app::eIE_NotSenderror;
    if (heldItems(r, item) < count)
        return app::eIE_NotEnough;
    if (count > kMostUsedAtOnce)
        return app::eIE_TooMuch;
    if (!rule)
        return app::eIE_CantUse;
    // At least one place must be free: 49 pieces with room for 50 pass, 50 are refused.
    if (rule->needsRoom && int64_t(r.equipment.pieces.size()) >= r.equCaps)
        return app::eDC_NotEnougthEquipSpace;
    if (rule->partner && heldItems(r, rule->partner) < count)
        return app::eIE_NotEnough;
    return 0;
}

// Carries the new total of the value, unlike the item pushes, which carry the amount changed.
CSendMsg valuePush(MsgId id, int64_t value) {
    return mw::encode(id, mw::RoleValue{value});
}

// A hero card, or hero fragments, through the hero store; what was given (a held hero's type
// comes as its fragments).
std::optional<mw::GainWire> grantHeroEntry(Role& r, const mw::GainWire& e, int64_t now, std::vector<CSendMsg>& out) {
    const HeroTables& heroes = shippedHeroTables();
    if (e.type_ == app::eDT_CardPiece)
        return grantHeroFragments(r, e.ID, e.num, heroes, out) ? std::optional(e) : std::nullopt;
    // Marks where the first push of this grant will land, so its type can be read afterwards.
    const size_t before = out.size();
    mw::GainWire given = e;
    for (int64_t k = 0; k < e.num; ++k)
        if (!grantHero(r, e.ID, now, heroes, out))
            return std::nullopt;
    // A fragment push here means the role held the type already, so the notice names fragments
    // instead: a base template with unite 30 is noticed as 30, and a missing base or a unite of 0
    // as 1. This relies on a successful grantHero having appended at least one push.
    if (e.num == 1 && engine::CRecvMsg::fromSend(out[before]).GetType() == app::MSG_MS2C_PIECE_UPDATE) {
        const HeroTemplate* base = heroes.hero(heroBaseId(e.ID));
        given = {app::eDT_CardPiece, heroBaseId(e.ID), 0, std::max<int64_t>(1, base ? base->unite : 1)};
    }
    return given;
}

// Grants one entry and writes its push; what was given, or nothing (logged) for what the writer
// does not grant.
std::optional<mw::GainWire> grantOne(Role& r, const mw::GainWire& e, std::mt19937_64& random, int64_t now,
                                     std::vector<CSendMsg>& out) {
    // Each granting case returns what the notice should show; the cases that break reach the
    // warning at the end and add nothing to the notice.
    switch (e.type_) {
    case app::eDT_Item:
        giveItems(r, e.ID, e.num);
        out.push_back(mw::encode(app::MSG_MS2C_ITEMS_ADD, mw::MS2C_ItemsChange{e.ID, e.num}));
        return e;
    case app::eDT_Gold:
        r.gold += e.num;
        out.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_GOLD, r.gold));
        return e;
    case app::eDT_YuanBao:
        r.yuanBao += e.num;
        out.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, r.yuanBao));
        return e;
    case app::eDT_JiangHun:
        r.jianghun += e.num;
        out.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_HERO_SOUL, r.jianghun));
        return e;
    case app::eDT_EquipPiece:
        r.equipment.fragments[e.ID] += e.num;
        out.push_back(mw::encode(app::MSG_MS2C_EQUIPS_PIECE_UPDATE, mw::IdCount{e.ID, r.equipment.fragments[e.ID]}));
        return e;
    case app::eDT_Card:
    case app::eDT_CardPiece:
        if (std::optional<mw::GainWire> given = grantHeroEntry(r, e, now, out))
            return given;
        break;
    case app::eDT_Equip:
        if (const EquipTemplate* t = shippedEquipTables().equip(e.ID)) {
            mw::MS2C_EquipAdd add;
            for (int64_t k = 0; k < e.num; ++k) {
                r.equipment.pieces.push_back(rollEquipPiece(r, *t, random));
                add.equips.push_back(equipWire(r.equipment.pieces.back()));
            }
            out.push_back(mw::encode(app::MSG_MS2C_EQUIPS_ADD, add));
            return e;
        }
        break;
    default:
        break;
    }
    engine::logWarn(kTag, "gain of kind ", e.type_, " and id ", e.ID, " is not granted");
    return std::nullopt;
}
} // namespace

// A missing item and a price of 0 count the same. sellItems depends on this test before it calls
// prices.at, which throws for an unknown id.
bool ItemTables::sellable(int64_t id) const {
    auto it = prices.find(id);
    return it != prices.end() && it->second > 0;
}

std::optional<ItemTables> readItemTables(const std::string& clientTables, const std::string& dataDir,
                                         std::string& error) {
    ItemTables t;
    if (auto doc = tables::readDocument(clientTables + "/ItemsConfig.json", error))
        for (size_t i = 0; i < doc->size() && error.empty(); ++i) {
            tables::Row r("ItemsConfig.json row " + std::to_string(i + 1), (*doc)[i], error);
            t.prices[r.integer("id")] = r.integer("price");
        }
    if (error.empty())
        if (auto doc = tables::readDocument(clientTables + "/VipConfig.json", error))
            for (size_t i = 0; i < doc->size() && error.empty(); ++i) {
                tables::Row r("VipConfig.json row " + std::to_string(i + 1), (*doc)[i], error);
                // The position in the list is the VIP grade, so the order of the rows matters: row
                // 1 serves grade 0.
                t.equipBagPurchases.push_back(r.integer("buy_equip"));
            }
    if (error.empty())
        readDrops(dataDir + "/ItemDrops.json", t, error);
    if (!error.empty())
        return std::nullopt;
    return t;
}

const ItemTables& shippedItemTables() {
    return shippedServerTables().items;
}

void grantAndNotify(Role& r, const std::vector<mw::GainWire>& entries, std::mt19937_64& random,
                    std::vector<CSendMsg>& out, int64_t now) {
    mw::MS2C_GetNotice notice;
    for (const mw::GainWire& e : entries) {
        if (e.num <= 0)
            continue;
        if (std::optional<mw::GainWire> given = grantOne(r, e, random, now, out))
            notice.entries.push_back(*given);
    }
    // Sent even with no entries; the EmptyNotice rule relies on that.
    out.push_back(mw::encode(app::MSG_MS2C_GET_NOTICE, notice));
}

ItemOutcome useItem(Role& r, int64_t item, int64_t count, const ItemTables& t, std::mt19937_64& random, int64_t now) {
    const std::optional<UseRule> rule = ruleOf(item);
    ItemOutcome o;
    // The assignment is intended: a nonzero code ends the use before r changes. Past this point
    // rule is known to hold a value.
    if ((o.refusal = useRefusal(r, item, count, rule)))
        return o;
    const Role before = r;
    takeItems(r, item, count);
    if (rule->partner)
        takeItems(r, rule->partner, count);
    // Compared before anything is granted, so the removals go out first and items won by a roll,
    // which grantOne pushes itself, are not reported twice.
    o.pushes = itemPushes(before, r);
    switch (rule->kind) {
    case UseRule::Rolls:
        grantAndNotify(r, rolls(t, rule->dropTable, count, random), random, o.pushes);
        break;
    case UseRule::HeroSoul:
        grantAndNotify(r, {{app::eDT_JiangHun, 0, 0, rule->soul * count}}, random, o.pushes);
        break;
    case UseRule::EmptyNotice:
        grantAndNotify(r, {}, random, o.pushes);
        break;
    case UseRule::Recruit:
        grantAndNotify(r, recruits(r, *rule, count, random), random, o.pushes, now);
        break;
    case UseRule::Nothing:
        break;
    }
    return o;
}

ItemOutcome sellItems(Role& r, const std::vector<mw::IdCount>& items, const ItemTables& t) {
    ItemOutcome o;
    // The sale is worked out on a copy that replaces r only at the end, so a refusal at a later
    // entry also drops the earlier ones. Counts are checked against the copy: of 5 held, two
    // entries of 3 fail at the second, which finds 2 left.
    Role after = r;
    int64_t silver = 0;
    for (const mw::IdCount& item : items) {
        if (!t.sellable(item.id))
            o.refusal = app::eIE_CantSell;
        else if (heldItems(after, item.id) < item.count)
            o.refusal = app::eIE_NotEnough;
        else if (item.count < 1)
            o.refusal = app::eIE_NotSenderror;
        if (o.refusal)
            return o;
        takeItems(after, item.id, item.count);
        silver += t.prices.at(item.id) * item.count;
    }
    o.pushes = itemPushes(r, after);
    after.gold += silver;
    if (silver != 0)
        o.pushes.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_GOLD, after.gold));
    r = std::move(after);
    return o;
}

namespace {
// The limit is checked before the price, and the role changes only after both. From a limit of 90
// one purchase reaches 100, and the next is refused with eBGS_FullMAX.
ItemOutcome buyFriendCapacity(Role& r) {
    ItemOutcome o;
    if (r.friendsCaps >= kFriendCapsMax)
        o.refusal = app::eBGS_FullMAX;
    else if (r.yuanBao < kFriendCapsPrice)
        o.refusal = app::eBGS_NotEnougthYuanBao;
    if (o.refusal)
        return o;
    r.yuanBao -= kFriendCapsPrice;
    r.friendsCaps += kFriendCapsStep;
    o.pushes.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, r.yuanBao));
    o.pushes.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT, r.friendsCaps));
    return o;
}
} // namespace

ItemOutcome buyGoods(Role& r, int64_t kind, const ItemTables& t) {
    if (kind == mw::kBuyFriendCapacity)
        return buyFriendCapacity(r);
    ItemOutcome o;
    const std::vector<int64_t>& limits = t.equipBagPurchases;
    // Grades beyond the table use its last row: with 3 rows, grade 7 reads index 2. An empty table
    // is handled apart because clamp needs an upper bound not below the lower one; the limit is
    // then 0 and no bag can be bought.
    const int64_t limit =
        limits.empty() ? 0 : limits[size_t(std::clamp<int64_t>(r.idle.vip, 0, int64_t(limits.size()) - 1))];
    if (kind != mw::kBuyEquipCapacity)
        o.refusal = app::eBGS_None;
    else if (r.equipCapsBought >= limit)
        o.refusal = app::eBGS_FullMAX;
    else if (r.yuanBao < kEquipBagPrice)
        o.refusal = app::eBGS_NotEnougthYuanBao;
    if (o.refusal)
        return o;
    r.yuanBao -= kEquipBagPrice;
    r.equCaps += kEquipBagStep;
    // Counts purchases, not places: a limit of 2 allows two purchases, 20 places in all.
    r.equipCapsBought += 1;
    o.pushes.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, r.yuanBao));
    o.pushes.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_EQUIP_LIMIT, r.equCaps));
    return o;
}

// Adds to whatever the role holds, so a second call gives everything twice. 81003 and 81013 are
// partners and can be used at once; 81002 needs 81012, which is not among these, so its use is
// refused until the role gets one.
void seedStartingItems(Role& r) {
    for (const auto& [id, n] : std::map<int64_t, int64_t>{{app::eSTID_Euip_SS, 200},
                                                          {app::eSTID_Euip_US, 20},
                                                          {81003, 1},
                                                          {81013, 1},
                                                          {81002, 1},
                                                          {50001, 1},
                                                          {app::eSTID_SkillBook1, 1}})
        giveItems(r, id, n);
}

namespace {

// Holds the state the handlers share: the context, the tables, one random generator and a mutex.
// ctx_ has to be declared before tables_ and random_, because both are initialised from it.
class Routes : public RouteBase<Routes> {
public:
    // Only a reference to the tables is kept, so tables given by pointer must outlive this object.
    // An equal seed starts the same sequence of rolls.
    explicit Routes(ItemRouteContext c)
        : ctx_(std::move(c)), tables_(ctx_.tables ? *ctx_.tables : shippedItemTables()),
          random_(ctx_.seed ^ 0x4974656d73ull) {}

    void install(DevServer& server) {
        // The item list of the initial data: the role's item store.
        onMessage(server, app::MSG_C2MS_ITEMS_GET, [](Routes& me, Session& s, engine::CRecvMsg&) {
            mw::MS2C_ItemsData d;
            const std::string user = me.ctx_.userOf(s);
            // A session without a user, or a user without an account, still gets a reply, with an
            // empty list.
            if (std::optional<Account> a = user.empty() ? std::nullopt : me.ctx_.accounts.find(user))
                for (const auto& [id, count] : a->role.items)
                    d.items.push_back({id, count});
            s.send(mw::encode(app::MSG_MS2C_ITEMS_DATA, d));
        });
        on<mw::C2MS_ItemsUse>(server, app::MSG_C2MS_ITEMS_USE, "item use", [](Routes& me, Session& s, auto& q) {
            me.act(s, "item use", [&](Role& r, std::mt19937_64& random) {
                return useItem(r, q.id, q.count, me.tables_, random, me.ctx_.serverClock ? me.ctx_.serverClock() : 0);
            });
        });
        on<mw::C2MS_ItemsSell>(server, app::MSG_C2MS_ITEMS_SELL, "item sale", [](Routes& me, Session& s, auto& q) {
            me.act(s, "item sale", [&](Role& r, std::mt19937_64&) { return sellItems(r, q.items, me.tables_); });
        });
        on<mw::C2MS_BuyGoods>(server, app::MSG_C2MS_BUY_GOODS, "purchase", [](Routes& me, Session& s, auto& q) {
            me.act(
                s, "purchase", [&](Role& r, std::mt19937_64&) { return buyGoods(r, q.kind, me.tables_); },
                app::MSG_MS2C_BUY_GOODS);
        });
    }

private:
    // A request with a reply of its own (`replyId`) answers with its code first, then the
    // pushes; the others send the pushes, or the refusal as an error notice.
    void act(Session& s, const char* what, const std::function<ItemOutcome(Role&, std::mt19937_64&)>& decide,
             MsgId replyId = 0) {
        const std::optional<ItemOutcome> out = decideOnRole<ItemOutcome>(
            ctx_.accounts, ctx_.userOf(s), what, [&](Role& r) { return decide(r, random_); }, &mutex_);
        if (!out)
            return;
        if (replyId)
            s.send(mw::encode(replyId, mw::ResultReply{out->refusal ? out->refusal : app::eBGS_Success}));
        else if (out->refusal)
            s.send(mw::encode(app::MSG_MS2C_ERROR_INFO, mw::ResultReply{out->refusal}));
        // Sends nothing after a refusal, as the rule functions return before adding pushes.
        sendAll(s, out->pushes);
    }

    ItemRouteContext ctx_;
    const ItemTables& tables_;
    std::mutex mutex_;
    std::mt19937_64 random_;
};

} // namespace

void routeItems(DevServer& server, ItemRouteContext context) {
    app::loadCatalogues();
    Routes::installNew(server, std::move(context));
}

} // namespace devserver
