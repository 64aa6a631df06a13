/*
 * Converts teams between typed structs and loosely typed Value records. friendTeamRecord() writes
 * a friend's team and readFriendTeamRecord() reads such a record back, both going through kFields
 * so that the key names agree. arenaViewerRecord() brings arena player information, which uses
 * other key names, into the same layout so that the same reader can take it. Reading tolerates
 * gaps: missing parts are left out or defaulted, and only an input that is not a table is refused
 * outright.
 */
#include "app/models/player/model_teamSnapshot.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kTag = "teamSnapshot";

// Pointers to members let one loop handle all the values in memberValue() and readMember(), so a
// new row in kFields extends both; arenaMember() has its own key list and must be extended
// separately.
struct Field {
    const char* name;
    double TeamMemberAttr::*value;
    std::optional<double> TeamMemberAttr::*delta;
};
// The member values in the order the records list them, each with its addition.
constexpr Field kFields[] = {
    {"hp", &TeamMemberAttr::hp, &TeamMemberAttr::delta_hp},
    {"atk", &TeamMemberAttr::atk, &TeamMemberAttr::delta_atk},
    {"pdef", &TeamMemberAttr::pdef, &TeamMemberAttr::delta_pdef},
    {"mdef", &TeamMemberAttr::mdef, &TeamMemberAttr::delta_mdef},
    {"miss", &TeamMemberAttr::miss, &TeamMemberAttr::delta_miss},
    {"hit", &TeamMemberAttr::hit, &TeamMemberAttr::delta_hit},
    {"crit", &TeamMemberAttr::crit, &TeamMemberAttr::delta_crit},
    {"crit_dmg", &TeamMemberAttr::crit_dmg, &TeamMemberAttr::delta_crit_dmg},
    {"tenacty", &TeamMemberAttr::tenacty, &TeamMemberAttr::delta_tenacty},
    {"skill_lv", &TeamMemberAttr::skill_lv, &TeamMemberAttr::delta_skill_lv},
};

// The finite test is needed because converting NaN or infinity to int64_t is undefined. Rounding
// goes down, not toward zero: 2.9 gives 2 and -1.5 gives -2. Anything that is not a number gives
// 0.
int64_t floored(const Value& v) {
    return v.isNumber() && std::isfinite(v.asNumber()) ? int64_t(std::floor(v.asNumber())) : 0;
}

// Fractions are refused instead of rounded, so 3.5 cannot land on position 3. NaN fails the
// equality test and infinity the upper bound.
bool isPosition(const Value& key) {
    return key.isNumber() && key.asNumber() == std::floor(key.asNumber()) && key.asNumber() >= 1 &&
           key.asNumber() <= double(kTeamPositions);
}

// ---------------------------------------------------------------- writing

Value memberValue(const TeamMemberAttr& a) {
    Value out = Value::table();
    for (const Field& f : kFields) {
        out.set(f.name, a.*f.value);
        // Written only when present, so that reading the record back gives no addition rather than
        // an addition of 0.
        if (a.*f.delta)
            out.set(std::string("delta_") + f.name, *(a.*f.delta));
    }
    out.set("fighting_capactiy", a.fighting_capactiy);
    Value equip = Value::table();
    for (const TeamEquipSlot& slot : a.equip) {
        Value s = Value::record({{"id", slot.id}});
        // An empty slot carries its id of 0 and no level; a filled one gets a level in every case,
        // 0 when none is known.
        if (slot.id != 0)
            s.set("upgrade_lv", slot.upgrade_lv.value_or(0));
        // Empty slots are pushed too: the place in the list is the slot number that readMember()
        // looks up.
        equip.push(s);
    }
    out.set("equip", equip);
    return out;
}

// The positions themselves are the keys, so a team at 1 and 5 keeps its gap instead of closing up
// to 1 and 2.
Value positionMap(const std::map<int64_t, int64_t>& m) {
    Value out = Value::table();
    for (const auto& [k, v] : m)
        out.set(k, v);
    return out;
}

// ---------------------------------------------------------------- reading

TeamEquipSlot readSlot(const Value& entry, int64_t pos, size_t slot) {
    const Value id = entry.get("id");
    if (!id.isNumber()) {
        engine::logWarn(kTag, "team position ", pos, ", equipment slot ", slot, " has no id: shown empty");
        return {};
    }
    TeamEquipSlot out{floored(id), std::nullopt};
    // The level is read only for a filled slot, so an empty one keeps nullopt, matching what
    // memberValue() leaves out.
    if (out.id != 0)
        out.upgrade_lv = floored(entry.get("upgrade_lv"));
    return out;
}

TeamMemberAttr readMember(const Value& v, int64_t pos) {
    TeamMemberAttr a;
    for (const Field& f : kFields) {
        const Value value = v.get(f.name);
        if (!value.isNumber())
            engine::logWarn(kTag, "team position ", pos, " has no ", f.name, ": shown as 0");
        // A missing base value is logged and becomes 0, while a missing addition is normal and
        // passes silently.
        a.*f.value = value.asNumber(0);
        if (const Value delta = v.get(std::string("delta_") + f.name); delta.isNumber())
            a.*f.delta = delta.asNumber();
    }
    a.fighting_capactiy = floored(v.get("fighting_capactiy"));
    const Value equip = v.get("equip");
    // The array counts from 0 and the record from 1, so a.equip[0] is read from key 1. The array's
    // size sets the loop, and further entries in the record are ignored.
    for (size_t j = 0; j < a.equip.size(); ++j)
        a.equip[j] = readSlot(equip.get(double(j + 1)), pos, j + 1);
    return a;
}

std::map<int64_t, int64_t> readPositions(const Value& v, const char* what) {
    std::map<int64_t, int64_t> out;
    if (!v.isTable())
        return out;
    for (const auto& [key, value] : v.entries()) {
        // A bad entry costs only itself; the rest of the map is still read.
        if (!isPosition(key) || !value.isNumber()) {
            engine::logWarn(kTag, "team snapshot: an entry of ", what,
                            " is not a position 1 to 12 with a number: left out");
            continue;
        }
        // The key is already known to be whole, so flooring here only changes its type.
        out[floored(key)] = floored(value);
    }
    return out;
}

TeamSnapshot readSnapshot(const Value& v) {
    TeamSnapshot t;
    t.FormationID = floored(v.get("FormationID"));
    t.powerValue = floored(v.get("powerValue"));
    t.members = readPositions(v.get("members"), "members");
    t.membersBattlePos = readPositions(v.get("membersBattlePos"), "membersBattlePos");
    const Value attr = v.get("attr");
    // Driven by the members, so values stored for a position without a hero are never read.
    for (const auto& [pos, id] : t.members) {
        const Value member = attr.get(double(pos));
        // The hero stays in `members` without an entry in `attr`, so code that goes from one map
        // to the other must expect a position to be absent.
        if (!member.isTable()) {
            engine::logWarn(kTag, "team position ", pos, " (hero ", id, ") has no values: its panels stay empty");
            continue;
        }
        t.attr[pos] = readMember(member, pos);
    }
    return t;
}

// ---------------------------------------------------------------- the arena's ladder

Value arenaSlot(const Value& entry) {
    const Value id = entry.get("t_id");
    // Tested after flooring, so an id of 0.5 also counts as empty. The result has the same form
    // memberValue() gives an empty slot.
    if (!id.isNumber() || floored(id) == 0)
        return Value::record({{"id", 0}});
    return Value::record({{"id", floored(id)}, {"upgrade_lv", floored(entry.get("main_lv"))}});
}

Value arenaMember(const Value& hero, const Value& equips) {
    Value out = Value::table();
    // These eight keys are spelled alike on both sides; the ones set below are renamed to the
    // spelling readMember() looks for. No additions are written, so they read back as none.
    for (const char* key : {"hp", "atk", "pdef", "mdef", "miss", "hit", "crit", "skill_lv"})
        out.set(key, hero.get(key).asNumber(0));
    out.set("crit_dmg", hero.get("crit_damage").asNumber(0));
    out.set("tenacty", hero.get("tenacity").asNumber(0));
    out.set("fighting_capactiy", floored(hero.get("fc")));
    Value equip = Value::table();
    // Four entries are pushed whatever the player wears, which keeps each piece at its own slot
    // number.
    for (int j = 1; j <= 4; ++j)
        equip.push(arenaSlot(equips.get(j)));
    out.set("equip", equip);
    return out;
}

} // namespace

Value friendTeamRecord(const friends& f) {
    // A friend without team data gets an empty snapshot, so the record still has a teamData table.
    // Read back, it becomes a team without members, not a missing team.
    const TeamSnapshot t = f.teamData.value_or(TeamSnapshot{});
    Value attr = Value::table();
    for (const auto& [pos, a] : t.attr)
        attr.set(pos, memberValue(a));
    Value team = Value::record({{"FormationID", t.FormationID},
                                {"members", positionMap(t.members)},
                                {"membersBattlePos", positionMap(t.membersBattlePos)},
                                {"attr", attr},
                                {"powerValue", t.powerValue}});
    return Value::record({{"Name", f.Name}, {"GUID", f.GUID}, {"strength", f.strength}, {"teamData", team}});
}

// Has three outcomes: nullopt for something that is not a table, a friend without teamData when
// the team is missing, and otherwise a friend with a snapshot, possibly with gaps.
std::optional<friends> readFriendTeamRecord(const Value& record) {
    if (!record.isTable()) {
        engine::logError(kTag, "a team view was asked for with a ", record.typeName(),
                         " instead of a record: not opened");
        return std::nullopt;
    }
    friends f;
    f.Name = record.get("Name").asText("");
    f.GUID = record.get("GUID").asText("");
    if (!record.get("Name").isText())
        engine::logWarn(kTag, "team record without a name: shown without one");
    const Value strength = record.get("strength");
    if (!strength.isNumber())
        engine::logWarn(kTag, "team record of \"", f.Name, "\" without a power: shown as 0");
    f.strength = floored(strength);
    const Value team = record.get("teamData");
    if (!team.isTable()) {
        engine::logWarn(kTag, "team record of \"", f.Name, "\" without a team: no hero shown");
        return f;
    }
    f.teamData = readSnapshot(team);
    // Only a warning: the team is returned even when position 1 is empty.
    if (!f.teamData->members.count(1))
        engine::logWarn(kTag, "team of \"", f.Name, "\" has no hero at position 1: its panels stay empty");
    return f;
}

Value arenaViewerRecord(const Value& playerInfo) {
    if (!playerInfo.isTable()) {
        engine::logError(kTag, "arena player information is a ", playerInfo.typeName(), ", not a record: no team");
        return Value();
    }
    const Value name = playerInfo.get("owner_name");
    if (!name.isText())
        engine::logWarn(kTag, "arena player information without owner_name: shown without a name");
    // Used below both as the player's strength and as the team's powerValue. A fraction is kept
    // here and is floored only when the record is read.
    const Value strength = playerInfo.get("fc").isNumber() ? playerInfo.get("fc") : Value(0);
    Value members = Value::table(), attr = Value::table();
    Value list = playerInfo.get("members");
    if (!list.isTable()) {
        engine::logWarn(kTag, "arena player \"", name.asText(""), "\" without members: no hero shown");
        // An empty table lets the loop below run zero times, and the record still comes out
        // complete in form.
        list = Value::table();
    }
    for (const auto& [at, member] : list.entries()) {
        const Value pos = member.get("battle_pos"), hero = member.get("hero_img");
        const Value id = hero.get("hero_t_id");
        // All three parts are needed before anything is written, so a member at battle_pos 13 or
        // without a hero id is left out whole and never ends up in just one of the two tables.
        if (!isPosition(pos) || !hero.isTable() || !id.isNumber()) {
            engine::logWarn(kTag, "arena player \"", name.asText(""), "\": member ", at.asNumber(),
                            " lacks battle_pos, hero_img or its hero_t_id: left out");
            continue;
        }
        // The id and the values go under the same position, which is how readSnapshot() matches
        // them.
        members.set(floored(pos), floored(id));
        attr.set(floored(pos), arenaMember(hero, member.get("equips")));
    }
    // FormationID and membersBattlePos are filled with 0 and an empty table to keep the layout
    // that friendTeamRecord() writes.
    Value team = Value::record({{"FormationID", 0},
                                {"members", members},
                                {"membersBattlePos", Value::table()},
                                {"attr", attr},
                                {"powerValue", strength}});
    // No GUID is set, so readFriendTeamRecord() gives such a player an empty one.
    return Value::record({{"Name", name.asText("")}, {"strength", strength}, {"teamData", team}});
}

} // namespace app
