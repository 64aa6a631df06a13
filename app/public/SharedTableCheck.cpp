/*
 * Checks the loaded game tables against each other and gathers what does not fit.
 * runCheckTablesCommand sets the search paths, checkSharedTables loads the tables and prints the
 * result, and checkLoadedSharedTables runs the single checks in between. The checks share one
 * SharedTableReport: problems reach it through Report, while the skill counts and the file notes
 * are written into it directly. Most checks go on after a problem, so one run can show many of
 * them, and only problems, not notes, turn the result to 1.
 */
#include "app/public/SharedTableCheck.h"

#include <iostream>
#include <map>
#include <ostream>
#include <sstream>

#include "app/config/ResFrameConfig.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/manager/EffectConfig.h"
#include "app/public/ArenaCfg.h"
#include "app/public/BuffConfig.h"
#include "app/public/CarbonConfig.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/LevelUpConfig.h"
#include "app/public/PeerageCfg.h"
#include "app/public/TableFile.h"
#include "app/public/VipConfig.h"
#include "app/public/WarCfg.h"
#include "app/public/cardLvUpNeedExpConfig.h"
#include "app/public/formationConfig.h"
#include "app/public/global_def.h"
#include "app/public/heroConfig.h"
#include "app/public/init.h"
#include "app/public/itemsCfg.h"
#include "app/public/skillLvUpConfig.h"
#include "app/update/GameUpdateConfig.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {

// Collects problems as "<table>: <text>".
class Report {
public:
    explicit Report(SharedTableReport& out) : out_(out) {}
    // Streams the parts one after another, so any type with an output operator can be passed.
    template <typename... Args> void problem(const char* table, const Args&... args) {
        std::ostringstream s;
        s << table << ": ";
        (s << ... << args);
        out_.problems.push_back(s.str());
    }

private:
    // Only a reference, so the SharedTableReport has to outlive this object.
    SharedTableReport& out_;
};

// Keys 1..N without a hole, and at least `least` of them.
template <typename Map> void dense(Report& report, const char* table, const Map& rows, size_t least = 1) {
    // Needs a map that iterates in rising key order; the first key that differs from the count
    // then marks the hole. Keys 1, 2, 4 give "keys are not 1 to 3: 3 is missing". Only the first
    // hole is reported, and the row count is then not tested; a table without rows skips the loop
    // and is caught by the size test.
    int expect = 1;
    for (const auto& entry : rows) {
        if (entry.first != expect) {
            report.problem(table, "keys are not 1 to ", rows.size(), ": ", expect, " is missing");
            return;
        }
        ++expect;
    }
    if (rows.size() < least)
        report.problem(table, "has ", rows.size(), " rows, at least ", least, " are needed");
}

// The logic kinds of the skill rows with the names of their arguments, from their data file.
std::map<std::string, std::vector<std::string>> loadLogicKinds() {
    std::map<std::string, std::vector<std::string>> kinds;
    // A row keeps just its argument names; their number and positions are what checkSkills
    // compares with a skill's arguments.
    tables::loadTable("SkillLogicKinds", kinds,
                      [](tables::RowReader& r, const std::string&) { return r.texts("args"); });
    return kinds;
}

// Counts how the skill rows are presented, then checks the call a row makes: a known logic kind,
// the right number of arguments, and buffs that exist. The counts are added to those in out, so it
// has to come in with both at zero.
void checkSkills(Report& report, SharedTableReport& out, const std::set<int>& registry) {
    const auto kinds = loadLogicKinds();
    if (kinds.empty())
        report.problem("SkillLogicKinds", "no logic kinds could be read");
    if (registry.empty())
        report.problem("SkillEffectRegistry", "no effect ids could be read");
    for (const auto& [id, row] : SkillConfig()) {
        // Counted before the logic checks, since their continue statements would otherwise leave a
        // row with bad logic out of the split.
        switch (skillPresentation(row, registry)) {
        case SkillPresentation::EffectScript:
            ++out.effectScriptRows;
            break;
        case SkillPresentation::TextFallback:
            ++out.textFallbackRows;
            break;
        case SkillPresentation::None:
            break;
        }
        auto kind = kinds.find(row.execute_fun.kind);
        if (kind == kinds.end()) {
            report.problem("SkillConfig", "skill ", id, " has the unknown logic kind ", row.execute_fun.kind);
            continue;
        }
        // The loop below reads args by the index of the kind's argument names, so a differing
        // count has to end this row here.
        if (kind->second.size() != row.execute_fun.args.size()) {
            report.problem("SkillConfig", "skill ", id, " gives ", row.execute_fun.kind, " ",
                           row.execute_fun.args.size(), " arguments, it takes ", kind->second.size());
            continue;
        }
        for (size_t i = 0; i < kind->second.size(); ++i) {
            if (kind->second[i] != "buff")
                continue;
            // readLogic stores numbers as double and flags as bool, so get_if gives null for a
            // flag. 12.0 passes as buff 12, 12.5 is reported, and 0 is accepted without a lookup,
            // as naming no buff.
            const double* buff = std::get_if<double>(&row.execute_fun.args[i]);
            if (!buff || *buff != double(int(*buff)))
                report.problem("SkillConfig", "skill ", id, " names a buff that is not a whole number");
            else if (*buff != 0 && !GetBuff(int(*buff)))
                report.problem("SkillConfig", "skill ", id, " names buff ", int(*buff), ", which BuffConfig lacks");
        }
    }
    // An effect id added to the registry moves its skill rows from text to script, so the two
    // expected counts fit only one state of the skill table and the registry together.
    if (out.effectScriptRows != kSkillRowsWithEffectScript || out.textFallbackRows != kSkillRowsWithTextFallback)
        report.problem("SkillConfig", out.effectScriptRows, " rows play an effect script and ", out.textFallbackRows,
                       " the text fallback; the replay is built for ", kSkillRowsWithEffectScript, " and ",
                       kSkillRowsWithTextFallback);
}

void checkBuffs(Report& report, const std::set<int>& registry) {
    for (const auto& [id, row] : BuffConfig()) {
        for (const BuffEffectDes& line : row.EffectDes)
            if (!getBuffEffectColor(line.color))
                report.problem("BuffConfig", "buff ", id, " has a text of colour ", line.color, " (1 or 2)");
        // Effect id 0 stands for no effect and is not looked up.
        if (row.CastingEffectID != 0 && !registry.count(row.CastingEffectID))
            report.problem("BuffConfig", "buff ", id, " plays effect ", row.CastingEffectID,
                           ", which the effect registry lacks");
    }
    // The pairs hold the addresses of the sets, which saves copying them into the list; the name
    // serves only the message.
    for (auto [name, set] : {std::pair{"CtrlBuffID", &CtrlBuffID()}, std::pair{"FreezeBuffID", &FreezeBuffID()},
                             std::pair{"SelfReliveBuffID", &SelfReliveBuffID()}}) {
        if (set->empty())
            report.problem("BuffIdSets", name, " is empty");
        for (int id : *set)
            if (!GetBuff(id))
                report.problem("BuffIdSets", name, " names buff ", id, ", which BuffConfig lacks");
    }
}

void checkHeroSkills(Report& report, int id, const HeroRow& h, bool experienceHero) {
    const HeroSkillSet& set = h.skill_set;
    if (set.active.empty())
        report.problem("heroConfig", "hero ", id, " has no active skill");
    for (const std::vector<int>* list : {&set.active, &set.passive}) {
        for (int skill : *list) {
            // The hero type is read from the digits above the last two: skill 100501 gives 1005 %
            // 1000 = 5, which fits hero 101005. Experience heroes have ids outside this scheme, so
            // for them only the existence of the skill is tested.
            if (!GetSkill(skill))
                report.problem("heroConfig", "hero ", id, " names skill ", skill, ", which SkillConfig lacks");
            else if (!experienceHero && (skill / 100) % 1000 != id % 1000)
                report.problem("heroConfig", "hero ", id, " names skill ", skill, " of another hero type");
        }
    }
    // Entries of order are positions in active counted from 1: with three active skills 1 to 3 are
    // valid, while 0 and 4 are reported.
    for (int index : set.order)
        if (index < 1 || size_t(index) > set.active.size())
            report.problem("heroConfig", "hero ", id, " uses active skill ", index, " of ", set.active.size());
}

void checkHeroes(Report& report) {
    for (const auto& [id, h] : heroConfig()) {
        // Having tigong_EXP at all marks an experience hero, whatever the value; the flag lifts
        // the id, fragment, template and skill-type rules below, while the awakening and
        // profession rules still hold.
        const bool experienceHero = h.tigong_EXP.has_value();
        // 100000 + stage * 1000 + type; the experience heroes stand outside the scheme.
        if (!experienceHero && (id / 100000 != 1 || id % 1000 == 0))
            report.problem("heroConfig", "hero ", id, " does not follow 100000 + stage * 1000 + type");
        // GetHeroPieceID(id) is used in two ways: as the fragment the hero must spend, and below
        // as the id of a template that must exist.
        if (!experienceHero && h.wake_tile_id != GetHeroPieceID(id))
            report.problem("heroConfig", "hero ", id, " spends fragments ", h.wake_tile_id, ", not its own ",
                           GetHeroPieceID(id));
        if (!experienceHero && !GetHeroTemplate(GetHeroPieceID(id)))
            report.problem("heroConfig", "hero ", id, " has no base template ", GetHeroPieceID(id));
        // 0 is accepted as a hero that awakens into nothing.
        if (h.wake_des_id != 0 && !GetHeroTemplate(h.wake_des_id))
            report.problem("heroConfig", "hero ", id, " awakens into ", h.wake_des_id, ", which heroConfig lacks");
        if (!GetOccuCfg(h.profession))
            report.problem("heroConfig", "hero ", id, " has profession ", h.profession, ", which OccuCfg lacks");
        checkHeroSkills(report, id, h, experienceHero);
    }
    // The same test for three lists of hero ids: the list is not empty, and its ids all have a
    // template.
    auto listed = [&](const char* name, const std::vector<int>& ids) {
        if (ids.empty())
            report.problem("heroConfig", name, " is empty");
        for (int id : ids)
            if (!GetHeroTemplate(id))
                report.problem("heroConfig", name, " names hero ", id, ", which heroConfig lacks");
    };
    listed("heroShowInitialize", heroShowInitialize());
    listed("Cards_all", Cards_all());
    listed("Cards_13_chou", Cards_13_chou());
    // These ids are fixed in the code, so the table has to hold them with tigong_EXP set; an
    // ordinary hero row under one of them is reported as missing too.
    for (int hero : {30501, 40501, 50501}) {
        const HeroRow* h = GetHeroTemplate(hero);
        if (!h || !h->tigong_EXP)
            report.problem("heroConfig", "experience hero ", hero, " is missing");
    }
    // With no hole and at least eHP_Other rows, the professions 1 to eHP_Other are sure to be
    // present.
    dense(report, "OccuCfg", OccuCfg(), size_t(eHP_Other));
    for (const auto& [id, o] : OccuCfg()) {
        // A missing level 0 and a level 0 with a bonus or a cost that is not zero give the same
        // message.
        const OccuUpgrade* zero = OccuCfg_getOccuAttrs(id, 0);
        if (!zero || zero->hp || zero->atk || zero->pdef || zero->mdef || zero->item_num || zero->gold)
            report.problem("OccuCfg", "profession ", id, " does not start from an all-zero strength level 0");
    }
}

void checkFormations(Report& report) {
    dense(report, "formationConfig", formationConfig());
    // The minimum counts tie the tables to the code: an opening level for each of the
    // MaxTeamMemberNum places, and below it nine field cells.
    dense(report, "BATTLE_POS_OPEN_LV", BATTLE_POS_OPEN_LV(), size_t(MaxTeamMemberNum));
    dense(report, "BattlefieldFormationPosInfo", BattlefieldFormationPosInfo(), 9);
    dense(report, "EntranceFormation", EntranceFormation());
    for (const auto& [id, f] : formationConfig()) {
        // Begun anew for each formation, since different formations may open the same cell; only a
        // repeat within one is a problem.
        std::set<int> seen;
        for (int cell : f.Openpos) {
            if (!BattlefieldFormationPosInfo().count(cell))
                report.problem("formationConfig", "formation ", id, " opens cell ", cell, ", which has no tile");
            if (!seen.insert(cell).second)
                report.problem("formationConfig", "formation ", id, " opens cell ", cell, " twice");
        }
        if (f.Openpos.empty())
            report.problem("formationConfig", "formation ", id, " opens no cell");
    }
    if (formationConfig_getPlayerFormationIDList().empty())
        report.problem("formationConfig", "no formation a player may choose");
}

void checkLevels(Report& report) {
    dense(report, "Player_BaseInfoSetup", Player_BaseInfoSetup());
    dense(report, "cardLvUpNeedExpConfig", cardLvUpNeedExpConfig());
    dense(report, "skillLvUpConfig", skillLvUpConfig());
    dense(report, "PeerageCfg", PeerageCfg());
    // The sum of needExp over the levels below the current one, so it is compared before this
    // level's own needExp is added. With needExp 10, 20 and -1 the rows must hold zongExp 0, 10
    // and 30. The -1 of the top level is added as well, but nothing reads the sum after it.
    long long total = 0;
    const auto& levels = cardLvUpNeedExpConfig();
    for (const auto& [lv, row] : levels) {
        if (row.zongExp != total)
            report.problem("cardLvUpNeedExpConfig", "level ", lv, " holds zongExp ", row.zongExp,
                           ", the levels below add up to ", total);
        // The last key of the map is the top level. It has no next level to pay for, so its
        // needExp must be the mark -1, while a lower level with 0 or less is reported.
        const bool top = lv == levels.rbegin()->first;
        if (top ? row.needExp != -1 : row.needExp <= 0)
            report.problem("cardLvUpNeedExpConfig", "level ", lv, " needs ", row.needExp,
                           top ? " (the top level needs -1)" : " (a positive amount is needed)");
        total += row.needExp;
    }
}

// The instance table hangs together: each page's list names a group, each group's levels have
// their rows, and every level belongs to a group.
void checkInstances(Report& report) {
    if (CarbonConfig().empty() || GroupData().empty() || LevelData().empty())
        report.problem("CarbonConfig", "has ", CarbonConfig().size(), " pages, ", GroupData().size(), " groups and ",
                       LevelData().size(), " levels; none may be empty");
    for (const auto& [key, page] : CarbonConfig())
        if (!GroupData().count(page.LevelListId))
            report.problem("CarbonConfig", "page ", key, " lists the group ", page.LevelListId,
                           ", which GroupData lacks");
    // Filled while the groups are walked and read by the last loop, so the GroupData loop has to
    // run first; otherwise every level would be reported as belonging to no group.
    std::set<int> grouped;
    for (const auto& [key, group] : GroupData()) {
        if (group.CarbonLevelList.empty())
            report.problem("GroupData", "group ", key, " has no level");
        for (int level : group.CarbonLevelList) {
            // Noted even when LevelData lacks the level; the last loop walks LevelData only, so
            // such an id changes nothing there.
            grouped.insert(level);
            if (!LevelData().count(level))
                report.problem("GroupData", "group ", key, " lists the level ", level, ", which LevelData lacks");
        }
    }
    for (const auto& [key, level] : LevelData())
        if (!grouped.count(key))
            report.problem("LevelData", "level ", key, " belongs to no group");
}

// The reward bands begin at rising ranks, the first at rank 1; the shop's goods cost tokens.
void checkArena(Report& report) {
    dense(report, "ArenaGoodses", ArenaGoodses());
    dense(report, "ArenaRankReward", ArenaRankReward());
    // Starts at 0 so that the first band may begin at rank 1. After that a band is compared with
    // the one just before it: ranks 1, 5, 5 report the third band.
    int last = 0;
    for (const auto& [key, band] : ArenaRankReward()) {
        if (band.rank <= last)
            report.problem("ArenaRankReward", "band ", key, " begins at rank ", band.rank, ", not above ", last);
        last = band.rank;
    }
    // The rising test alone would let a first band at rank 3 through and leave ranks 1 and 2
    // without a reward, so the start is tested by itself.
    if (!ArenaRankReward().empty() && ArenaRankReward().begin()->second.rank != 1)
        report.problem("ArenaRankReward", "the first band begins at rank ", ArenaRankReward().begin()->second.rank);
    for (const auto& [id, goods] : ArenaGoodses())
        if (goods.price_sjl <= 0 || goods.goods.obj_num <= 0)
            report.problem("ArenaGoodses", "goods ", id, " cost ", goods.price_sjl, " and give ", goods.goods.obj_num);
}

void checkEquipment(Report& report) {
    // The minimum makes sure that the attribute keys 1 to E_SKILL_LV are present.
    dense(report, "AttrType", AttrType(), size_t(E_SKILL_LV));
    dense(report, "EquipStrengthenCfg", EquipStrengthenCfg());
    for (const auto& [id, e] : EquipConfig()) {
        if (!AttrType().count(e.main_attr_type))
            report.problem("EquipConfig", "equipment ", id, " has the main attribute ", e.main_attr_type,
                           ", which AttrType lacks");
        // Slot types count from 0, so EquipTypeNum itself is already out of range.
        if (e._type < 0 || e._type >= EquipTypeNum)
            report.problem("EquipConfig", "equipment ", id, " has the slot type ", e._type);
        for (int target : e.up_stairs_target)
            if (!GetEquipTemplate(target))
                report.problem("EquipConfig", "equipment ", id, " ranks up into ", target, ", which EquipConfig lacks");
    }
}

// Every hero template's picture and every equipment template's icon has its row in the icon
// table, naming the files the icons show; without one the icon falls back to the blank picture.
// Each missing id is reported once, with the first template that shows it.
void checkResourceRows(Report& report) {
    const ResIDConfigTable& ids = ResIDConfig();
    std::set<int> reported;
    for (const auto& [id, h] : heroConfig()) {
        // Two cases are told apart: no row at all, and a row whose bigiconImage or smelliconImage
        // is empty. When both names are empty, only bigiconImage is mentioned.
        const ResIDRecord* role = ids.getConfig_role(h.bigID);
        if (role && !role->bigiconImage.empty() && !role->smelliconImage.empty())
            continue;
        // The id is entered only after its row has failed, so heroes that share a bigID give one
        // message, under the first hero met.
        if (!reported.insert(h.bigID).second)
            continue;
        if (!role)
            report.problem("ResIDConfig", "hero ", id, " shows the role picture ", h.bigID, ", which has no row");
        else
            report.problem("ResIDConfig", "role row ", h.bigID, " of hero ", id, " names no ",
                           role->bigiconImage.empty() ? "bigiconImage" : "smelliconImage");
    }
    for (const auto& [id, e] : EquipConfig()) {
        const ResIDRecord* icon = ids.getConfig_equipicon(e.icon);
        if ((icon && !icon->icon.empty()) || !reported.insert(e.icon).second)
            continue;
        if (!icon)
            report.problem("ResIDConfig", "equipment ", id, " shows the icon ", e.icon, ", which has no row");
        else
            report.problem("ResIDConfig", "equipment icon row ", e.icon, " of equipment ", id, " names no icon");
    }
}

// The idle levels run 1..N; the VIP levels 0..N with rising thresholds; each item's icon has its
// row in the icon table.
void checkGameModes(Report& report) {
    dense(report, "WarConfig", WarConfig());
    // VIP levels count from 0, which dense does not accept, hence a loop of its own. Level 0 is
    // exempt from the rising test, so its threshold is free; thresholds 0, 100, 100 report level
    // 2. A hole ends the loop, and the thresholds from there on go unchecked.
    int expect = 0, last = -1;
    for (const auto& [level, row] : VipConfig()) {
        if (level != expect) {
            report.problem("VipConfig", "levels are not 0 to ", VipConfig().size() - 1, ": ", expect, " is missing");
            break;
        }
        if (row.recharge_amount <= last && level > 0)
            report.problem("VipConfig", "level ", level, " is reached at ", row.recharge_amount, ", not above ", last);
        last = row.recharge_amount;
        ++expect;
    }
    // An empty table does not enter the loop above, so it needs this test to be noticed.
    if (VipConfig().empty())
        report.problem("VipConfig", "has no rows");
    for (const auto& [id, item] : ItemsConfig()) {
        const ResIDRecord* icon = ResIDConfig().getConfig_daoju(item.res_id);
        if (!icon || icon->icon.empty())
            report.problem("ItemsConfig", "item ", id, " shows the icon ", item.res_id, ", which has no row");
    }
}

// The battle's figures and animations: every hero template's figure (its bigID) has a row in the
// figure table, or the hero would stand on the field as the default figure; every animation file
// the effect table names (its own file and each one its row lists) has a resource row, or the node
// showing it plays nothing and the battle preloader loads none of its textures. Each missing
// figure or file is reported once.
void checkBattleResourceRows(Report& report) {
    loadResFrameConfig();
    // In the condition below the lookup stands before the insert, so only missing figures enter
    // the set and a second hero with the same bigID adds no message.
    std::set<int> figures;
    for (const auto& [id, h] : heroConfig())
        if (!getFrameShowData(h.bigID) && figures.insert(h.bigID).second)
            report.problem("ResFrameIcon", "hero ", id, " shows the figure ", h.bigID, ", which has no row");
    std::set<std::string> files;
    // The set of files lies outside the lambda and so covers both loops below: a file already
    // reported for a text key is not reported again for a number key.
    auto look = [&](const EffectConfigRow& row, const std::string& key) {
        std::vector<std::string> named{row.armature};
        named.insert(named.end(), row.res.begin(), row.res.end());
        for (const std::string& file : named)
            if (!findResConfig(file) && files.insert(file).second)
                report.problem("ResConfig", "effect row ", key, " names the animation file ", file,
                               ", which has no row");
    };
    // The keys come from the effect table itself, so the lookup is dereferenced without a null
    // test. The string_view selects the lookup by text key, and the quotes in the message tell the
    // text key "12" from the number 12.
    for (const std::string& key : effectConfigTextKeys())
        look(*getEffectConfigById(std::string_view(key)), "\"" + key + "\"");
    for (int64_t key : effectConfigNumberKeys())
        look(*getEffectConfigById(key), std::to_string(key));
}

// A table that could not be read at all is a problem; a refused replacement is a note, since the
// shipped copy stands in for it.
void checkFiles(Report& report, SharedTableReport& out) {
    // The two tests are independent, so a note that carries a refused file and names no file read
    // appears in both lists. Entries in notes leave ok() true.
    for (const tables::TableLoadNote& note : tables::tableLoadNotes()) {
        if (!note.refused.empty())
            out.notes.push_back("replacement refused, shipped copy in use: " + note.refused);
        if (note.file.empty())
            report.problem(note.table.c_str(), "no copy could be read");
    }
}

// The skill-effect table as it loaded: an effect id whose row was refused, or whose row names no
// parameter row yet, plays as text in the replay.
void checkSkillEffects(Report& report) {
    // The verdicts come ready from the effect table; here they are only turned into problems,
    // which makes the whole check fail although the replay can still show text.
    const SkillEffectTableData& table = skillEffectTable();
    for (const auto& [id, why] : table.refused)
        report.problem("SkillEffectTable", "effect ", id, " is refused (", why, "): it plays as text");
    for (int64_t id : table.later)
        report.problem("SkillEffectTable", "effect ", id, " names no parameter row: it plays as text");
}

} // namespace

// Effect id 0 is decided before the registry is asked, so a registry row with id 0 would change
// nothing.
SkillPresentation skillPresentation(const SkillRow& row, const std::set<int>& effectRegistry) {
    if (row.CastingEffectID == 0)
        return SkillPresentation::None;
    return effectRegistry.count(row.CastingEffectID) ? SkillPresentation::EffectScript
                                                     : SkillPresentation::TextFallback;
}

std::set<int> loadSkillEffectRegistry() {
    // loadTable fills a map, but only the ids matter here, so a bool takes the place of the row.
    // An empty result is reported by checkSkills.
    std::map<int, bool> rows;
    tables::loadTable("SkillEffectRegistry", rows, [](tables::RowReader&, int) { return true; });
    std::set<int> ids;
    for (const auto& entry : rows)
        ids.insert(entry.first);
    return ids;
}

SharedTableReport checkLoadedSharedTables() {
    SharedTableReport out;
    Report report(out);
    // Read once and handed to both checks that need it, so skills and buffs are judged by the same
    // effect ids.
    const std::set<int> registry = loadSkillEffectRegistry();
    checkSkills(report, out, registry);
    checkBuffs(report, registry);
    checkHeroes(report);
    checkFormations(report);
    checkLevels(report);
    checkArena(report);
    checkInstances(report);
    checkEquipment(report);
    checkResourceRows(report);
    checkGameModes(report);
    checkBattleResourceRows(report);
    checkSkillEffects(report);
    // The size is tested first, because begin() of an empty map must not be dereferenced. Beyond
    // the count only the first key is compared, not the keys after it.
    if (g_SpeedScale().size() != 9 || g_SpeedScale().begin()->first != 1)
        report.problem("SkillConfig", "g_SpeedScale does not hold the speeds 1 to 9");
    checkFiles(report, out); // last, so that it sees the check's own tables too
    return out;
}

// Notes are printed but do not change the result. The summary line comes last and is printed for
// sound tables too, so a run without problems still shows its counts.
int checkSharedTables(std::ostream& out) {
    loadSharedTables();
    const SharedTableReport report = checkLoadedSharedTables();
    for (const std::string& note : report.notes)
        out << "note: " << note << "\n";
    for (const std::string& problem : report.problems)
        out << "FAIL " << problem << "\n";
    out << "shared tables: " << heroConfig().size() << " heroes, " << SkillConfig().size() << " skills ("
        << report.effectScriptRows << " with an effect script, " << report.textFallbackRows
        << " with the text fallback), " << BuffConfig().size() << " buffs; problems: " << report.problems.size()
        << "\n";
    return report.ok() ? 0 : 1;
}

int runCheckTablesCommand() {
    auto* files = engine::FileUtils::getInstance();
    // The paths have to be set before checkSharedTables loads the tables, or the files would be
    // searched for without them.
    files->addSearchPath("src/");
    files->addSearchPath(updateRoot() + UPDATE_SCRIPTS_FOLDER, true);
    return checkSharedTables(std::cout);
}

} // namespace app
