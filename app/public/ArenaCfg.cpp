/*
 * Keeps the arena shop and the rank reward bands in two function-local maps, filled by
 * ArenaCfg_load and read through const references and pointers. ArenaCfg_reset empties both maps,
 * so row pointers handed out earlier must not be used after it.
 */
#include "app/public/ArenaCfg.h"

#include "app/public/TableFile.h"
#include "engine/base/Log.h"
#include "engine/base/StackTrace.h"

namespace app {

namespace {
std::map<int, ArenaGoodsRow>& goods() {
    static std::map<int, ArenaGoodsRow> table;
    return table;
}
std::map<int, ArenaRankRewardRow>& bands() {
    static std::map<int, ArenaRankRewardRow> table;
    return table;
}
} // namespace

const std::map<int, ArenaGoodsRow>& ArenaGoodses() {
    return goods();
}

const ArenaGoodsRow* GetArenaGoods(int id) {
    auto it = goods().find(id);
    return it == goods().end() ? nullptr : &it->second;
}

const std::map<int, ArenaRankRewardRow>& ArenaRankReward() {
    return bands();
}

// Walks the bands from the highest key down and returns the first that starts at or before `rank`,
// which needs `rank` to ascend with the key. With bands starting at 1, 2 and 5, rank 4 skips 5 and
// gets band 2; rank 9 gets band 5, as the last band has no upper end.
const ArenaRankRewardRow* FindArenaReward(int rank) {
    for (auto it = bands().rbegin(); it != bands().rend(); ++it)
        if (it->second.rank <= rank)
            return &it->second;
    engine::logError("tables", engine::stackTrace());
    engine::logError("tables", "Not found reward, rank = (", rank, ")");
    return nullptr;
}

void ArenaCfg_load() {
    tables::loadTable("ArenaGoodses", goods(), [](tables::RowReader& r, int id) {
        ArenaGoodsRow row;
        row.id = id;
        row.price_sjl = r.integer("price_sjl");
        if (const tables::Json* g = r.record("goods")) {
            tables::RowReader e(*g);
            row.goods = {e.integer("obj_type"), e.integer("obj_id"), e.integer("obj_lv"), e.integer("obj_num")};
            r.adopt(e, "goods");
        }
        return row;
    });
    // The key is left out of the row: it only orders the bands, and the look-up compares the row's
    // own `rank`.
    tables::loadTable("ArenaRankReward", bands(), [](tables::RowReader& r, int) {
        ArenaRankRewardRow row;
        row.rank = r.integer("rank");
        if (const tables::Json* v = r.record("rank_reward")) {
            tables::RowReader e(*v);
            row.rank_reward = {e.integer("gold"), e.integer("yb"), e.integer("sjl")};
            r.adopt(e, "rank_reward");
        }
        row.upgrade_yb = r.number("upgrade_yb");
        return row;
    });
}

void ArenaCfg_reset() {
    goods().clear();
    bands().clear();
}

} // namespace app
