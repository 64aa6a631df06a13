/*
 * Loads the hero templates, professions, starting heroes and card pools from their tables and
 * answers lookups on them. The data sits in one shared State, which heroConfig_load fills and
 * heroConfig_reset empties; before a load the lookups find nothing and return empty containers,
 * null, zero or a fixed error text. Single-row lookups go through GetHeroTemplate and GetOccuCfg,
 * and the stat functions build on these. Returned references and row pointers lead into State
 * itself, so row pointers must not be kept across a reset.
 */
#include "app/public/heroConfig.h"

#include <algorithm>
#include <cmath>

#include "app/public/TableFile.h"
#include "app/public/global_def.h"

namespace app {

namespace {
struct State {
    std::map<int, HeroRow> heroes;
    std::map<int, OccuRow> occu;
    std::map<int, int> professionToAtkType;
    std::vector<int> showInitialize;
    std::set<int> initialize;
    // Holds the pools read from the table and those built by derivePools side by side, keyed by
    // name.
    std::map<std::string, std::vector<int>> pools;
};

// Being a function-local static, the State is constructed on first use, whatever the
// initialisation order of other globals.
State& state() {
    static State s;
    return s;
}

HeroSkillSet readSkillSet(tables::RowReader& r) {
    HeroSkillSet set;
    if (const tables::Json* rec = r.record("skill_set")) {
        tables::RowReader s(*rec);
        // The values fill HeroSkillSet by position. Its three members have the same type, so a
        // swapped order here would still compile.
        set = {s.integers("active"), s.integers("order"), s.integers("passive")};
        r.adopt(s, "skill_set");
    }
    return set;
}

HeroRow readHero(tables::RowReader& r, int id) {
    HeroRow h;
    h.id = id;
    h.name = r.text("name");
    h.country = r.integer("country");
    h.unite = r.integer("unite");
    h.split = r.integer("split");
    h.wake_lv = r.integer("wake_lv");
    h.wake_gold = r.integer("wake_gold");
    h.wake_tile_id = r.integer("wake_tile_id");
    h.wake_tile_num = r.integer("wake_tile_num");
    h.wake_item_id = r.integer("wake_item_id");
    h.wake_item_num = r.integer("wake_item_num");
    h.wake_JH = r.integer("wake_JH");
    h.wake_des_id = r.integer("wake_des_id");
    h.reduced_des_id = r.integer("reduced_des_id");
    h.bigID = r.integer("bigID");
    h.profession = r.integer("profession");
    h.star = r.integer("star");
    h.lvLimit = r.integer("lvLimit");
    h.skill_set = readSkillSet(r);
    h.Laiyuan = r.text("Laiyuan");
    h.description = r.text("description");
    h.lv_hp = r.number("lv_hp");
    h.lv_atk = r.number("lv_atk");
    h.lv_pdef = r.number("lv_pdef");
    h.lv_mdef = r.number("lv_mdef");
    h.base_hp = r.number("base_hp");
    h.base_atk = r.number("base_atk");
    h.base_pdef = r.number("base_pdef");
    h.base_mdef = r.number("base_mdef");
    h.crit = r.number("crit");
    h.crit_damage = r.number("crit_damage");
    h.hit = r.number("hit");
    h.miss = r.number("miss");
    h.zizhi = r.integer("zizhi");
    // The optional fields keep "absent" apart from 0; readers decide what absence means, as
    // heroConfig_computeRenXing does with tenacity.
    h.zuida_star = r.optionalInteger("zuida_star");
    h.xingbie = r.optionalInteger("xingbie");
    h.tenacity = r.optionalNumber("tenacity");
    h.tigong_EXP = r.optionalInteger("tigong_EXP");
    return h;
}

OccuRow readOccu(tables::RowReader& r, int id) {
    OccuRow o;
    o.id = id;
    o.name = r.text("name");
    const std::string atk = r.text("atk_type");
    // The name is looked up only if reading has gone well so far, so that an earlier failure is
    // not followed by one about the attack type.
    if (r.ok()) {
        if (auto t = tables::attackTypeByName(atk))
            o.atk_type = *t;
        else
            r.fail("\"atk_type\" " + atk + " is no attack type");
    }
    const tables::Json* list = r.list("upgrade");
    // A null list gives no upgrades, and the first failure ends the loop.
    for (size_t k = 0; list && k < list->size() && r.ok(); ++k) {
        if (!(*list)[k].is_object()) {
            r.fail("\"upgrade\" entry " + std::to_string(k) + " is not a record");
            break;
        }
        tables::RowReader e((*list)[k]);
        // Positional again: the order must match the members of OccuUpgrade.
        OccuUpgrade u{e.number("hp"),       e.number("atk"),       e.number("pdef"), e.number("mdef"),
                      e.integer("item_id"), e.integer("item_num"), e.integer("gold")};
        r.adopt(e, "upgrade entry " + std::to_string(k));
        // Entries are appended in list order, so entry k is strength level k, which
        // OccuCfg_getOccuAttrs relies on.
        o.upgrade.push_back(u);
    }
    return o;
}

// Uses find rather than operator[], so that asking for an unknown name adds no pool. The shared
// empty vector gives the returned reference something lasting to point at.
const std::vector<int>& pool(const char* name) {
    static const std::vector<int> none;
    auto it = state().pools.find(name);
    return it == state().pools.end() ? none : it->second;
}

// The pools that the server builds from the base pools.
void derivePools(std::map<std::string, std::vector<int>>& pools) {
    // operator[] creates an empty pool for a name the table lacks, so the merges below simply add
    // nothing for it. With Cards_10 = {3, 1} and Cards_11 = {2}, Cards_10_11 becomes {1, 2, 3} and
    // Cards_10_10_11 becomes {3, 1, 3, 1, 2}.
    const std::vector<int> c10 = pools["Cards_10"], c11 = pools["Cards_11"];
    std::vector<int> merged = c10;
    merged.insert(merged.end(), c11.begin(), c11.end());
    std::sort(merged.begin(), merged.end());
    pools["Cards_10_11"] = merged;
    // Left unsorted, in table order. The repeated ids are intended content, so this list must not
    // be reduced to unique values.
    std::vector<int> twice = c10;
    twice.insert(twice.end(), c10.begin(), c10.end());
    twice.insert(twice.end(), c11.begin(), c11.end());
    pools["Cards_10_10_11"] = twice;
    // Starts from the merged list, so it must come after it. Duplicates between pools stay, and
    // Cards_13_chou is not included.
    std::vector<int> all = merged;
    for (const char* name : {"Cards_8", "Cards_13"})
        all.insert(all.end(), pools[name].begin(), pools[name].end());
    std::sort(all.begin(), all.end());
    pools["Cards_all"] = all;
}

// Shared by the four level-dependent stats; the member pointers choose which gain and base are
// used. The result must fit an int.
int stat(int id, int playerLv, double HeroRow::*perLevel, double HeroRow::*base) {
    const HeroRow* h = GetHeroTemplate(id);
    if (!h)
        return 0;
    double product = double(playerLv) * (h->*perLevel);
    // Rounds down once, after the addition. Level 1 with gain 0.5 and base 0.5 gives 1, while
    // rounding the parts separately would give 0.
    return int(std::floor(product + h->*base));
}

// Reads one member of a hero's row; an unknown id gives the type's zero value.
template <typename T> T field(int id, T HeroRow::*member) {
    const HeroRow* h = GetHeroTemplate(id);
    return h ? h->*member : T{};
}
} // namespace

const std::map<int, HeroRow>& heroConfig() {
    return state().heroes;
}
const std::map<int, OccuRow>& OccuCfg() {
    return state().occu;
}
// Comes from the fixed list in heroConfig_load, not from the atk_type column that
// heroConfig_toStrAtkType reads, so a change to one does not reach the other.
const std::map<int, int>& _profession_to_atk_type() {
    return state().professionToAtkType;
}
const std::vector<int>& heroShowInitialize() {
    return state().showInitialize;
}
const std::set<int>& heroInitialize() {
    return state().initialize;
}

const std::vector<int>& Cards_8() {
    return pool("Cards_8");
}
const std::vector<int>& Cards_10() {
    return pool("Cards_10");
}
const std::vector<int>& Cards_11() {
    return pool("Cards_11");
}
const std::vector<int>& Cards_10_11() {
    return pool("Cards_10_11");
}
const std::vector<int>& Cards_10_10_11() {
    return pool("Cards_10_10_11");
}
const std::vector<int>& Cards_13() {
    return pool("Cards_13");
}
const std::vector<int>& Cards_13_chou() {
    return pool("Cards_13_chou");
}
const std::vector<int>& Cards_all() {
    return pool("Cards_all");
}

const HeroRow* GetHeroTemplate(int id) {
    auto it = state().heroes.find(id);
    return it == state().heroes.end() ? nullptr : &it->second;
}

bool HeroTeampleate_isValideID(int id) {
    return GetHeroTemplate(id) != nullptr;
}

// Pure arithmetic without a table lookup: 102015 % 1000 is 15, which gives 100015. The result is
// not checked to have a template.
int GetHeroPieceID(int id) {
    return 100000 + id % 1000;
}

const OccuRow* GetOccuCfg(int profession) {
    auto it = state().occu.find(profession);
    return it == state().occu.end() ? nullptr : &it->second;
}

// Returns null for an unknown profession or a level outside the list; with 11 entries the valid
// levels are 0 to 10.
const OccuUpgrade* OccuCfg_getOccuAttrs(int profession, int level) {
    const OccuRow* o = GetOccuCfg(profession);
    if (!o || level < 0 || size_t(level) >= o->upgrade.size())
        return nullptr;
    return &o->upgrade[size_t(level)];
}

std::string heroConfig_toStrProfession(int profession) {
    const OccuRow* o = GetOccuCfg(profession);
    return o ? o->name : "职业类型错误";
}

std::string heroConfig_toStrAtkType(int profession) {
    const OccuRow* o = GetOccuCfg(profession);
    if (!o)
        return "职业类型错误";
    // Whatever is not physical is shown as magic.
    return o->atk_type == eHT_Physical ? "物攻" : "法攻";
}

int heroConfig_computeHP(int id, int lv) {
    return stat(id, lv, &HeroRow::lv_hp, &HeroRow::base_hp);
}
int heroConfig_computeAttack(int id, int lv) {
    return stat(id, lv, &HeroRow::lv_atk, &HeroRow::base_atk);
}
int heroConfig_computePDef(int id, int lv) {
    return stat(id, lv, &HeroRow::lv_pdef, &HeroRow::base_pdef);
}
int heroConfig_computeMDef(int id, int lv) {
    return stat(id, lv, &HeroRow::lv_mdef, &HeroRow::base_mdef);
}
double heroConfig_computeBaoJi(int id) {
    return field(id, &HeroRow::crit);
}
double heroConfig_computeBaoShang(int id) {
    const HeroRow* h = GetHeroTemplate(id);
    // A crit_damage of 0.5 gives 1.5, but an unknown id gives 0, not 1.
    return h ? h->crit_damage + 1 : 0;
}
double heroConfig_computeRenXing(int id) {
    const HeroRow* h = GetHeroTemplate(id);
    return h ? h->tenacity.value_or(0) : 0;
}
double heroConfig_computeMingZhong(int id) {
    return field(id, &HeroRow::hit);
}
double heroConfig_computeShanBi(int id) {
    return field(id, &HeroRow::miss);
}

// Expects an empty State, as at start or after heroConfig_reset, because the starting heroes are
// appended to showInitialize.
void heroConfig_load() {
    State& s = state();
    s.professionToAtkType = {{eHP_Define, eHT_Physical}, {eHP_PAttack, eHT_Physical}, {eHP_Balanced, eHT_Physical},
                             {eHP_MAttack, eHT_Magic},   {eHP_Assist, eHT_Magic},     {eHP_Other, eHT_Magic}};
    tables::loadTable("heroConfig", s.heroes, readHero);
    tables::loadTable("OccuCfg", s.occu, readOccu);
    // Collected in a map first, so the heroes come out by ascending row key, whatever their order
    // in the data.
    std::map<int, int> starters;
    tables::loadTable("heroShowInitialize", starters, [](tables::RowReader& r, int) { return r.integer("hero_id"); });
    for (auto& [order, hero] : starters)
        s.showInitialize.push_back(hero);
    s.initialize = {s.showInitialize.begin(), s.showInitialize.end()};
    tables::loadTable("heroCardPools", s.pools,
                      [](tables::RowReader& r, const std::string&) { return r.integers("ids"); });
    // Must follow the pool table's load, since it builds on those entries; it also replaces loaded
    // pools that carry a derived name.
    derivePools(s.pools);
}

// Assigning a fresh State clears every container at once, including the lists that heroConfig_load
// appends to.
void heroConfig_reset() {
    state() = State{};
}

} // namespace app
