/*
 * Loads five client JSON files into one ShopTables value and answers VIP questions from it.
 * readShopTables hands the same error string to each reader and judges it once at the end, so a
 * caller gets all the tables or nothing. shippedShopTables runs that load at its first call and
 * keeps the outcome; vipRow and vipLevelOf look only there, not in tables a caller has read
 * itself.
 */
#include "server/ShopTables.h"

#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver";
} // namespace

std::optional<ShopTables> readShopTables(const std::string& dir, std::string& error) {
    ShopTables t;
    // VipConfig.json names a level's pack only by id, so both halves wait here until the join
    // below.
    std::map<int64_t, int64_t> giftOf; // VIP level -> pack id
    std::map<int64_t, VipPack> packs;  // pack id -> pack
    tables::readRows(dir + "/VipConfig.json", error, [&](tables::Row& r) {
        VipLevelRow row;
        row.rechargeAmount = r.integer("recharge_amount");
        if (const nlohmann::json* day = r.object("every_day")) {
            tables::Row d(r.where() + " every_day", *day, error);
            row.bossNum = d.integer("boss_num");
            row.buyQuick = d.integer("buy_quick");
            row.drawNum = d.integer("draw_num");
            row.buyGold = d.integer("buy_gold");
            row.refreshSave = d.integer("refresh_save");
            row.buyMapWar = d.integer("buy_map_war_num");
            row.mapWarPlay = d.integer("map_war_play_num");
        }
        const int64_t level = r.integer("id");
        giftOf[level] = r.integer("gift_id");
        t.vip[level] = row;
    });
    tables::readRows(dir + "/packsConfig.json", error, [&](tables::Row& r) {
        VipPack p;
        p.price = r.integer("price1");
        if (const nlohmann::json* list = r.list("package"))
            for (size_t k = 0; k < list->size() && error.empty(); ++k) {
                tables::Row e(r.where() + " package " + std::to_string(k + 1), (*list)[k], error);
                p.package.push_back({e.integer("type_"), e.integer("id"), e.integer("level"), e.integer("num")});
            }
        packs[r.integer("id")] = std::move(p);
    });
    // A level whose gift_id is 7 gets pack 7 under its own number; levels below 1 and ids with no
    // pack get no entry. The pack is copied, since two levels may name the same one.
    for (const auto& [level, gift] : giftOf)
        if (auto it = packs.find(gift); level >= 1 && it != packs.end())
            t.packs[level] = it->second;
    tables::readRows(dir + "/saleConfig.json", error, [&](tables::Row& r) {
        RechargeProduct p{r.integer("type_"), r.integer("gem"), r.integer("ewai"), 0, r.number("price")};
        // Only type 1 rows are asked for daily; the others keep the 0 given above.
        if (p.type_ == 1)
            p.daily = r.integer("daily");
        t.recharge[r.integer("key")] = p;
    });
    tables::readRows(dir + "/ShopStorageCfg.json", error, [&](tables::Row& r) {
        ShopGoods g;
        g.price = r.integer("price");
        if (const nlohmann::json* obj = r.object("obj")) {
            tables::Row o(r.where() + " obj", *obj, error);
            g.kind = o.integer("type_");
            g.id = o.integer("id");
            g.count = o.integer("num");
        }
        t.goods[r.integer("id")] = g;
    });
    tables::readRows(dir + "/GoldPrice.json", error,
                     [&](tables::Row& r) { t.goldPrice[r.integer("id")] = r.integer("price"); });
    if (!error.empty())
        return std::nullopt;
    return t;
}

const ShopTables& shippedShopTables() {
    // A static local is initialised once, even with several threads calling. A failed load is kept
    // too, so it is not tried again before a restart.
    static const ShopTables tables = [] {
        std::string error;
        std::optional<ShopTables> t = readShopTables(DEVSERVER_TABLES_DIR, error);
        if (!t)
            engine::logError(kTag, "the shop tables did not load: ", error);
        return t ? std::move(*t) : ShopTables{};
    }();
    return tables;
}

const VipLevelRow* vipRow(int64_t vip, const char* what) {
    const auto& rows = shippedShopTables().vip;
    auto it = rows.find(vip);
    if (it != rows.end())
        return &it->second;
    engine::logWarn(kTag, "VIP grade ", vip, " has no row: no ", what);
    return nullptr;
}

// Walks the levels in ascending order until a threshold lies above exp. With 100 and 300 for
// levels 1 and 2, exp 99 gives 0 and 100 gives 1; past the last threshold the last level stands.
// The level - 1 relies on consecutive level numbers.
int64_t vipLevelOf(int64_t exp) {
    int64_t reached = 0;
    for (const auto& [level, row] : shippedShopTables().vip) {
        if (level < 1)
            continue;
        if (row.rechargeAmount > exp)
            return level - 1;
        reached = level;
    }
    return reached;
}

} // namespace devserver
