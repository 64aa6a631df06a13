/*
 * Idle-battle levels are loaded into one map keyed by row id and looked up from there. Nested
 * records get readers of their own, and their problems are passed outward level by level until the
 * row's reader holds them, which makes loadTable refuse the copy.
 */
#include "app/public/WarCfg.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
std::map<int, WarLevelRow>& rows() {
    static std::map<int, WarLevelRow> table;
    return table;
}

RewardEntry rewardOf(tables::RowReader& r, const tables::Json& json, size_t i) {
    // The empty entry returned here is never used, because the problem noted on r refuses the row.
    if (!json.is_object()) {
        r.fail("Rewards[" + std::to_string(i) + "]: expected a record");
        return {};
    }
    tables::RowReader e(json);
    // Braces evaluate left to right, so the first bad field in this order is the one reported.
    RewardEntry entry{e.integer("obj_type"), e.integer("obj_id"), e.integer("obj_lv"), e.integer("obj_num")};
    r.adopt(e, "Rewards[" + std::to_string(i) + "]");
    return entry;
}
} // namespace

const std::map<int, WarLevelRow>& WarConfig() {
    return rows();
}

const WarLevelRow* GetWarlevel(int key) {
    auto it = rows().find(key);
    return it == rows().end() ? nullptr : &it->second;
}

void WarCfg_load() {
    tables::loadTable("WarConfig", rows(), [](tables::RowReader& r, int id) {
        WarLevelRow row;
        row.Key = r.integer("Key");
        // The key is stored twice and both must agree: id 5 with Key 6 fails as "Key: 6 is not the
        // row's id 5". The ok() test skips the comparison when Key itself could not be read.
        if (r.ok() && row.Key != id)
            r.fail("Key: " + std::to_string(row.Key) + " is not the row's id " + std::to_string(id));
        row.name = r.text("name");
        row.player_lv = r.integer("player_lv");
        row.exp = r.integer("exp");
        row.gold = r.integer("gold");
        if (const tables::Json* hook = r.record("hook_combat")) {
            tables::RowReader h(*hook);
            row.hook_combat.combat_id = h.integer("combat_id");
            r.adopt(h, "hook_combat");
        }
        if (const tables::Json* boss = r.record("boss_combat")) {
            tables::RowReader b(*boss);
            row.boss_combat.combat_id = b.integer("combat_id");
            row.boss_combat.pass_rewards_id = b.integer("pass_rewards_id");
            if (const tables::Json* list = b.list("Rewards"))
                for (size_t i = 0; i < list->size(); ++i)
                    row.boss_combat.Rewards.push_back(rewardOf(b, (*list)[i], i));
            // Has to follow the reward loop, since rewardOf leaves its problems on b. A bad reward
            // then reads "boss_combat: Rewards[0]: obj_id: ...".
            r.adopt(b, "boss_combat");
        }
        return row;
    });
}

void WarCfg_reset() {
    rows().clear();
}

} // namespace app
