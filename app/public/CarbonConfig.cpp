/*
 * Fills three ordered maps from the tables CarbonConfig, GroupData and LevelData and hands out
 * their rows by key. The maps sit in one static State; the load passes a row reader for each table
 * to tables::loadTable. The plain accessors give a read-only view, while the get_instancing
 * look-ups give mutable pointers into the same rows, so progress written through one is visible
 * through the other. clearCarbonProgress empties only the progress fields, whereas
 * CarbonConfig_reset drops the rows too.
 */
#include "app/public/CarbonConfig.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
using tables::Json;
using tables::RowReader;

// Kept together so that one assignment in CarbonConfig_reset empties all three tables.
struct State {
    std::map<int, CarbonPageRow> pages;
    std::map<int, GroupDataRow> groups;
    std::map<int, LevelDataRow> levels;
};
State& state() {
    static State s;
    return s;
}

// The row's Key is its id.
int readKeyField(RowReader& r, int id) {
    const int key = r.integer("Key");
    // A row with id 1001 and Key 1002 fails with "Key: 1002 is not the row's id 1001". The ok()
    // test comes first so that a reader that has already failed gets no second message about a key
    // it may not have read.
    if (r.ok() && key != id)
        r.fail("Key: " + std::to_string(key) + " is not the row's id " + std::to_string(id));
    return key;
}

// A dialogue record, or an empty record for none.
std::optional<CarbonDialogue> readDialogue(RowReader& r) {
    const Json* json = r.record("DialogueData");
    if (!json || json->empty())
        return std::nullopt;
    // The nested record gets a reader of its own, which is then handed to the row's reader under
    // the field's name.
    RowReader d(*json);
    CarbonDialogue dialogue{d.text("dialogueKey"), d.integer("logicID"), d.integer("actionType")};
    r.adopt(d, "DialogueData");
    return dialogue;
}

std::vector<CarbonReward> readRewards(RowReader& r, const char* field) {
    std::vector<CarbonReward> out;
    const Json* list = r.list(field);
    if (!list)
        return out;
    // Testing ok() on each turn ends the walk at the first fault, and gives an empty list when the
    // row had already failed. Entries are numbered from 1 in messages, so a bad first entry reads
    // "Rewards 1: not a record".
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        if (!(*list)[i].is_object()) {
            r.fail(std::string(field) + " " + std::to_string(i + 1) + ": not a record");
            break;
        }
        RowReader e((*list)[i]);
        CarbonReward reward{e.integer("rewardstype"), e.integer("templateid"), e.integer("number")};
        r.adopt(e, std::string(field) + " " + std::to_string(i + 1));
        out.push_back(reward);
    }
    return out;
}

CarbonPageRow readPage(RowReader& r, int id) {
    CarbonPageRow row;
    row.Key = readKeyField(r, id);
    row.name = r.text("name");
    row.openLevel = r.integer("openLevel");
    row.LevelListId = r.integer("LevelListId");
    return row;
}

GroupDataRow readGroup(RowReader& r, int id) {
    GroupDataRow row;
    row.Key = readKeyField(r, id);
    row.name = r.text("name");
    row.map_id = r.text("map_id");
    row.CarbonOpenLevel = r.integer("CarbonOpenLevel");
    // Kept as read, without a check against the level table; get_instancing_level gives null for a
    // key that has no row.
    row.CarbonLevelList = r.integers("CarbonLevelList");
    row.perfect_drop_id = r.integer("perfect_drop_id");
    row.pass_drop_id = r.integer("pass_drop_id");
    row.DialogueData = readDialogue(r);
    row.Rewards = readRewards(r, "Rewards");
    row.psss_Rewards = readRewards(r, "psss_Rewards");
    row.CarbonShowModen = r.optionalInteger("CarbonShowModen");
    return row;
}

LevelDataRow readLevel(RowReader& r, int id) {
    LevelDataRow row;
    row.Key = readKeyField(r, id);
    row.Name = r.text("Name");
    row.ranking = r.integer("ranking");
    row.Icon = r.integer("Icon");
    row.sceneID = r.integer("sceneID");
    row.ConsumeVigor = r.integer("ConsumeVigor");
    row.LimitNum = r.integer("LimitNum");
    row.MonsterCfgID = r.integer("MonsterCfgID");
    row.gold = r.integer("gold");
    row.first_drop_id = r.integer("first_drop_id");
    row.drop_id = r.integer("drop_id");
    row.DialogueData = readDialogue(r);
    row.Rewards = readRewards(r, "Rewards");
    return row;
}

// Searches without inserting, which operator[] would do for a missing key. A map's nodes don't
// move, so the pointer holds while other rows are added, until its own row is removed.
template <typename Row> Row* find(std::map<int, Row>& rows, int key) {
    auto it = rows.find(key);
    return it == rows.end() ? nullptr : &it->second;
}
} // namespace

const std::map<int, CarbonPageRow>& CarbonConfig() {
    return state().pages;
}
const std::map<int, GroupDataRow>& GroupData() {
    return state().groups;
}
const std::map<int, LevelDataRow>& LevelData() {
    return state().levels;
}

CarbonPageRow* get_instancing_page(int key) {
    return find(state().pages, key);
}
GroupDataRow* get_instancing_group(int key) {
    return find(state().groups, key);
}
LevelDataRow* get_instancing_level(int key) {
    return find(state().levels, key);
}

// Works on the map it is given, not on the loaded state. One level can log two faults, and an
// empty map passes. All four functions of `checks` must be set, as calling an empty std::function
// throws.
bool validateInstancingLevels(const std::map<int, LevelDataRow>& levels, const InstancingChecks& checks) {
    bool faulty = false;
    for (const auto& [key, level] : levels) {
        if (!checks.hasMonsterCfg(level.MonsterCfgID)) {
            checks.serverLog("can't find the MonsterCfgID[" + std::to_string(level.MonsterCfgID) + "] with level[" +
                             std::to_string(key) + "]");
            faulty = true;
        }
        // Zero means no drop, so it is ruled out before the look-up is asked.
        if (level.drop_id != 0 && !checks.hasDrop(level.drop_id)) {
            checks.serverLog("can't find the drop_id[" + std::to_string(level.drop_id) + "] with level[" +
                             std::to_string(key) + "]");
            faulty = true;
        }
    }
    // Stands after the loop so that the console gets one line however many faults the server log
    // holds.
    if (faulty)
        checks.console("monster config error!!!");
    return !faulty;
}

void CarbonConfig_load() {
    State& s = state();
    tables::loadTable("CarbonConfig", s.pages, readPage);
    tables::loadTable("GroupData", s.groups, readGroup);
    tables::loadTable("LevelData", s.levels, readLevel);
}

// Resets the fields in place, so row pointers held elsewhere stay valid. Absent differs from 0: a
// level with LevelStar 0 has a score, a reset one has none. A progress field added to either row
// type must be reset here too, or it would carry over to the next role.
void clearCarbonProgress() {
    for (auto& [key, group] : state().groups) {
        group.CarbonState.reset();
        group.BattleStar.reset();
        group.IsCanGetPassAward.reset();
        group.IsCanGetPerfectAward.reset();
        group.IsPassPrize.reset();
        group.IsPerfectPrize.reset();
    }
    for (auto& [key, level] : state().levels) {
        level.LevelStar.reset();
        level.CurrentLimitNum.reset();
    }
}

void CarbonConfig_reset() {
    // Destroys the rows, so pointers from the look-ups dangle afterwards; references to the maps
    // themselves remain good.
    state() = State{};
}

} // namespace app
