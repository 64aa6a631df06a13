/*
 * VIP rows are loaded into one map keyed by level, from which the getters look up a row or derive
 * a level from an amount. The three price tables are separate: they are computed once on first use
 * and neither load nor reset touches them.
 */
#include "app/public/VipConfig.h"

#include "app/public/TableFile.h"

namespace app {

namespace {
std::map<int, VipRow>& rows() {
    static std::map<int, VipRow> table;
    return table;
}
} // namespace

const std::map<int, VipRow>& VipConfig() {
    return rows();
}

const VipRow* GetVipCfg(int level) {
    auto it = rows().find(level);
    return it == rows().end() ? nullptr : &it->second;
}

int GetVipLevel(int64_t amount) {
    int reached = 0;
    for (const auto& [level, row] : rows()) {
        // Level 0 is the floor and its threshold is not consulted.
        if (level < 1)
            continue;
        // The walk goes up by level and stops at the first threshold above the amount, so
        // thresholds must rise with the level and keys must have no gaps. If levels 1 and 2 needed
        // 100 and 500, 300 would pass level 1, stop at level 2 and give 1; exactly 100 already
        // gives 1.
        if (row.recharge_amount > amount)
            return level - 1;
        reached = level;
    }
    // Reached when no threshold stopped the walk: the highest level, or 0 for an empty table.
    return reached;
}

namespace {
std::map<int, int> priceTable(int entries, int (*price)(int)) {
    std::map<int, int> table;
    // Keys start at 1, so there is no entry for 0 or beyond the last purchase.
    for (int n = 1; n <= entries; ++n)
        table[n] = price(n);
    return table;
}
} // namespace

const std::map<int, int>& ArenaPlayPrice() {
    static const std::map<int, int> table = priceTable(15, [](int) { return 50; });
    return table;
}

const std::map<int, int>& BossPlayPrice() {
    // The price climbs by 20 a purchase: 20 for the first, 60 for the third, 320 for the
    // sixteenth.
    static const std::map<int, int> table = priceTable(16, [](int n) { return 20 * n; });
    return table;
}

const std::map<int, int>& QuickPlayPrice() {
    static const std::map<int, int> table = priceTable(15, [](int n) { return 20 * n; });
    return table;
}

void VipConfig_load() {
    tables::loadTable("VipConfig", rows(), [](tables::RowReader& r, int) {
        VipRow row;
        row.recharge_amount = r.integer("recharge_amount");
        row.gift_id = r.integer("gift_id");
        row.buy_friend = r.integer("buy_friend");
        row.buy_equip = r.integer("buy_equip");
        row.able_rush = r.integer("able_rush");
        if (const tables::Json* day = r.record("every_day")) {
            tables::RowReader d(*day);
            VipEveryDay& e = row.every_day;
            e.jjc_num = d.integer("jjc_num");
            e.buy_jjc = d.integer("buy_jjc");
            e.boss_num = d.integer("boss_num");
            e.buy_boss = d.integer("buy_boss");
            e.buy_quick = d.integer("buy_quick");
            e.quick_item_num = d.integer("quick_item_num");
            e.peerage_exp = d.integer("peerage_exp");
            e.map_war_play_num = d.integer("map_war_play_num");
            e.buy_map_war_num = d.integer("buy_map_war_num");
            e.draw_num = d.integer("draw_num");
            e.buy_gold = d.integer("buy_gold");
            e.refresh_save = d.integer("refresh_save");
            // Comes after the last nested read; without it a bad daily field would load as 0
            // unnoticed.
            r.adopt(d, "every_day");
        }
        row.info = r.text("info");
        return row;
    });
}

void VipConfig_reset() {
    rows().clear();
}

} // namespace app
