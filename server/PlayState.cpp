/*
 * Converts a role's holdings, and the limited market's shared day list, to JSON and back. The
 * functions come in writer and reader pairs that must agree on key names and, for entries stored
 * as bare arrays, on the order of the numbers. Readers start from default holdings, return them
 * for input that is not an object, and fill in what the file has. A missing key falls back to a
 * default, while a key holding an unconvertible type makes the JSON library throw. Nothing here
 * touches the disk or keeps state between calls.
 */
#include "server/PlayState.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace devserver {

namespace {
using json = nlohmann::json;

// Both idleJson and idleFrom walk this table, so a new number needs one row here and cannot be
// saved without being read. The strings are the file format: renaming one makes saved values fall
// back to their defaults. The rewards set is not a number and is handled apart in both functions.
constexpr std::pair<const char*, int64_t IdleHoldings::*> kIdleNumbers[] = {
    {"level", &IdleHoldings::level},   {"team", &IdleHoldings::team},       {"passed", &IdleHoldings::passed},
    {"fights", &IdleHoldings::fights}, {"seconds", &IdleHoldings::seconds}, {"wins", &IdleHoldings::wins},
    {"vip", &IdleHoldings::vip},       {"day", &IdleHoldings::day},         {"lastSeen", &IdleHoldings::lastSeen},
};
} // namespace

// Card days are stored as [key, days] arrays because JSON object keys can only be strings. Key 3
// with 12 days left becomes [3, 12].
json shopJson(const ShopHoldings& h) {
    json cards = json::array();
    for (const auto& [key, days] : h.cardDays)
        cards.push_back({key, days});
    return {
        {"vipExp", h.vipExp}, {"day", h.day}, {"packs", h.packs}, {"doubleUsed", h.doubleUsed}, {"cardDays", cards}};
}

// The two sets absorb repeated values, and a card key listed twice keeps its last days. Elements
// that are not numbers throw here instead of being skipped.
ShopHoldings shopFrom(const json& j) {
    ShopHoldings h;
    if (!j.is_object())
        return h;
    h.vipExp = j.value("vipExp", int64_t(0));
    h.day = j.value("day", int64_t(0));
    for (const json& k : j.value("packs", json::array()))
        h.packs.insert(k.get<int64_t>());
    for (const json& k : j.value("doubleUsed", json::array()))
        h.doubleUsed.insert(k.get<int64_t>());
    for (const json& c : j.value("cardDays", json::array()))
        h.cardDays[c.at(0).get<int64_t>()] = c.at(1).get<int64_t>();
    return h;
}

namespace {
// The writer for integer maps, giving a list of [key, value] arrays in ascending key order.
// pairsFrom is its inverse.
json pairs(const std::map<int64_t, int64_t>& m) {
    json list = json::array();
    for (const auto& [k, v] : m)
        list.push_back({k, v});
    return list;
}
// Skips whatever is not a pair of integers, so a damaged entry costs only itself. A repeated key
// keeps its last value, unlike itemsFrom, which adds the values up.
std::map<int64_t, int64_t> pairsFrom(const json& list) {
    std::map<int64_t, int64_t> m;
    if (list.is_array())
        for (const json& e : list)
            if (e.is_array() && e.size() == 2 && e[0].is_number_integer() && e[1].is_number_integer())
                m[e[0].get<int64_t>()] = e[1].get<int64_t>();
    return m;
}
// Each good is written as seven bare numbers, so their positions are the format. A change in order
// or number must be made in ronglianFrom too, whose size check would otherwise drop the goods.
json ronglianJson(const RonglianHoldings& h) {
    json goods = json::array();
    for (const app::msgwire::RonglianGoodsWire& g : h.goods)
        goods.push_back({g.type_, g.id, g.lv, g.num, g.pricetype, g.price, g.discount});
    return {{"drawn", h.drawn}, {"freetimes", h.freetimes}, {"freetime", h.freetime}, {"goods", goods}};
}

// A good that is not seven whole numbers is left out.
RonglianHoldings ronglianFrom(const json& j) {
    RonglianHoldings h;
    if (!j.is_object())
        return h;
    h.drawn = j.value("drawn", false);
    h.freetimes = j.value("freetimes", int64_t(0));
    h.freetime = j.value("freetime", int64_t(0));
    for (const json& g : j.value("goods", json::array())) {
        if (!g.is_array() || g.size() != 7 ||
            !std::all_of(g.begin(), g.end(), [](const json& v) { return v.is_number_integer(); }))
            continue;
        h.goods.push_back({g[0].get<int64_t>(), g[1].get<int64_t>(), g[2].get<int64_t>(), g[3].get<int64_t>(),
                           g[4].get<int64_t>(), g[5].get<int64_t>(), g[6].get<int64_t>()});
    }
    return h;
}
} // namespace

// Goods are six bare numbers in the field order of DayEntry, which limitedDayFrom reads back by
// position.
json limitedDayJson(const LimitedDay& d) {
    json goods = json::array();
    for (const DayEntry& e : d.goods)
        goods.push_back({e.id, e.maxNumber, e.nowNumber, e.price, e.salePrice, e.sale});
    return {{"built", d.built}, {"day", d.day}, {"goods", goods}};
}

// One bad good discards the whole list, where ronglianFrom drops just the good. The roles'
// limitedCounts are keyed by position in this list, so losing the second good would put the third
// under the second's number.
LimitedDay limitedDayFrom(const json& j) {
    LimitedDay d;
    if (!j.is_object() || !j.value("built", false))
        return d;
    for (const json& g : j.value("goods", json::array())) {
        if (!g.is_array() || g.size() != 6 ||
            !std::all_of(g.begin(), g.end(), [](const json& v) { return v.is_number_integer(); }))
            return LimitedDay{}; // a damaged list is drawn again
        d.goods.push_back({g[0].get<int64_t>(), g[1].get<int64_t>(), g[2].get<int64_t>(), g[3].get<int64_t>(),
                           g[4].get<int64_t>(), g[5].get<int64_t>()});
    }
    // Set only after all goods have passed, so a list marked as built is a complete one.
    d.built = true;
    d.day = j.value("day", int64_t(0));
    return d;
}

json welfareJson(const WelfareHoldings& h) {
    return {{"limitedDay", h.limitedDay},
            {"limitedCounts", pairs(h.limitedCounts)},
            {"limitedPushDay", h.limitedPushDay},
            {"supplyDay", h.supplyDay},
            {"giftCodes", h.giftCodes},
            {"cardEnd", pairs(h.cardEnd)},
            {"cardClaimDay", pairs(h.cardClaimDay)},
            {"ronglian", ronglianJson(h.ronglian)}};
}

// Maps go through pairsFrom, which skips damaged entries, and gift codes that are not strings are
// passed over. A file without the ronglian part hands an empty object to ronglianFrom, which
// leaves the shop undrawn.
WelfareHoldings welfareFrom(const json& j) {
    WelfareHoldings h;
    if (!j.is_object())
        return h;
    h.limitedDay = j.value("limitedDay", int64_t(0));
    h.limitedCounts = pairsFrom(j.value("limitedCounts", json::array()));
    h.limitedPushDay = j.value("limitedPushDay", int64_t(0));
    h.supplyDay = j.value("supplyDay", int64_t(0));
    for (const json& c : j.value("giftCodes", json::array()))
        if (c.is_string())
            h.giftCodes.insert(c.get<std::string>());
    h.cardEnd = pairsFrom(j.value("cardEnd", json::array()));
    h.cardClaimDay = pairsFrom(j.value("cardClaimDay", json::array()));
    h.ronglian = ronglianFrom(j.value("ronglian", json::object()));
    return h;
}

json idleJson(const IdleHoldings& h) {
    json j = json::object();
    for (const auto& [key, field] : kIdleNumbers)
        j[key] = h.*field;
    j["rewards"] = h.rewards;
    return j;
}

IdleHoldings idleFrom(const json& j) {
    IdleHoldings h;
    if (!j.is_object())
        return h;
    // The fallback is the field's own initial value, so a file without level or team gives 1 for
    // them and not 0.
    for (const auto& [key, field] : kIdleNumbers)
        h.*field = j.value(key, h.*field);
    for (const json& k : j.value("rewards", json::array()))
        h.rewards.insert(k.get<int64_t>());
    return h;
}

// Writes the counts as they stand, zeros included; itemsFrom is what removes them on reading. The
// result is the bare list, which belongs under the role's "items" key.
json itemsJson(const std::map<int64_t, int64_t>& items) {
    json list = json::array();
    for (const auto& [id, count] : items)
        list.push_back({id, count});
    return list;
}

// Takes the whole role record and not just the list itemsJson wrote, because the older places for
// items lie beside it.
std::map<int64_t, int64_t> itemsFrom(const json& role) {
    std::map<int64_t, int64_t> items;
    auto fold = [&items](const json& list) {
        if (!list.is_array())
            return;
        // Counts are added, not assigned, since one id may appear in several sources. Two of item
        // 10004 under "items", one under "idle" and an arenaTokens of 3 come to 6.
        for (const json& item : list)
            if (item.is_array() && item.size() == 2 && item[0].is_number_integer() && item[1].is_number_integer())
                items[item[0].get<int64_t>()] += item[1].get<int64_t>();
    };
    if (!role.is_object())
        return items;
    fold(role.value("items", json::array()));
    // idleJson writes no "items" key, so an idle part saved by it adds nothing here and its items
    // are not counted twice.
    if (const auto idle = role.find("idle"); idle != role.end() && idle->is_object())
        fold(idle->value("items", json::array()));
    if (const auto tokens = role.find("arenaTokens"); tokens != role.end() && tokens->is_number_integer())
        items[kArenaTokenItem] += tokens->get<int64_t>();
    // Runs after all the sources are summed. It also removes the entry that an arenaTokens of 0
    // has just created, so an item in the result has a count above zero.
    std::erase_if(items, [](const auto& entry) { return entry.second <= 0; });
    return items;
}

json friendJson(const SeededFriend& f) {
    return {{"guid", f.guid},   {"name", f.name},       {"level", f.level},  {"vip", f.vip},
            {"power", f.power}, {"captain", f.captain}, {"online", f.online}};
}

// Friends, encounters and revenge entries are objects with named keys, while prizes are bare
// [type_, id, lv, num] arrays kept in their stored order, which is the order of the choices.
json modesJson(const ModeHoldings& h) {
    json friends = json::array(), encounters = json::array(), revenge = json::array();
    for (const SeededFriend& f : h.friends) {
        // friendJson leaves the seed out, so it is added here; without it modesFrom would give the
        // friend seed 0 and with that another team.
        json entry = friendJson(f);
        entry["seed"] = f.seed;
        friends.push_back(std::move(entry));
    }
    for (const SeededEncounter& e : h.encounters) {
        json prizes = json::array();
        for (const EncounterPrize& p : e.prizes)
            prizes.push_back({p.type_, p.id, p.lv, p.num});
        encounters.push_back({{"id", e.id},
                              {"type", e.type_},
                              {"count", e.count},
                              {"level", e.level},
                              {"zhanli", e.zhanli},
                              {"name", e.name},
                              {"seed", e.seed},
                              {"prizes", prizes},
                              {"stage", e.stage}});
    }
    for (const SeededRevenge& r : h.revenge)
        revenge.push_back({{"type", r.type_},
                           {"price", r.price},
                           {"level", r.level},
                           {"zhanli", r.zhanli},
                           {"name", r.name},
                           {"seed", r.seed}});
    return {{"seeded", h.seeded},
            {"friends", friends},
            {"encounters", encounters},
            {"revenge", revenge},
            {"newRevenge", h.newRevenge}};
}

ModeHoldings modesFrom(const json& j) {
    ModeHoldings h;
    if (!j.is_object())
        return h;
    h.seeded = j.value("seeded", false);
    // A friend must have a guid and a name: at() throws when either is absent, while the other
    // fields have defaults. The seed's default is a uint64_t because its type decides how the
    // number is read, and a seed may use all 64 bits.
    for (const json& f : j.value("friends", json::array()))
        h.friends.push_back({f.at("guid").get<std::string>(), f.at("name").get<std::string>(), f.value("level", 1),
                             f.value("vip", 0), f.value("power", 0), f.value("captain", 0), f.value("online", 0),
                             f.value("seed", uint64_t(0))});
    for (const json& e : j.value("encounters", json::array())) {
        SeededEncounter x;
        x.id = e.value("id", 0);
        x.type_ = e.value("type", 0);
        x.count = e.value("count", 0);
        x.level = e.value("level", 1);
        x.zhanli = e.value("zhanli", 0);
        x.name = e.value("name", std::string());
        x.seed = e.value("seed", uint64_t(0));
        for (const json& p : e.value("prizes", json::array()))
            if (p.is_array() && p.size() == 4 &&
                std::all_of(p.begin(), p.end(), [](const json& v) { return v.is_number_integer(); }))
                x.prizes.push_back(
                    {p[0].get<int64_t>(), p[1].get<int64_t>(), p[2].get<int64_t>(), p[3].get<int64_t>()});
        x.stage = e.value("stage", 0);
        h.encounters.push_back(std::move(x));
    }
    // This list must be filled before newRevenge is read below, whose fallback asks whether it is
    // empty. An older file with one entry gives true, one with none gives false.
    for (const json& r : j.value("revenge", json::array()))
        h.revenge.push_back({r.value("type", 0), r.value("price", 0), r.value("level", 1), r.value("zhanli", 0),
                             r.value("name", std::string()), r.value("seed", uint64_t(0))});
    // An older file has no mark: the entries it holds count as not seen.
    h.newRevenge = j.value("newRevenge", !h.revenge.empty());
    return h;
}

} // namespace devserver
