#pragma once
// The development server's copy of the shipped VIP and money tables, read from the client's own
// files: per VIP level its threshold and daily allowances; the recharge products; the shop's
// goods and the prices of the day's silver purchases.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct VipLevelRow {
    int64_t rechargeAmount = 0, bossNum = 0, buyQuick = 0, drawNum = 0, buyGold = 0, buyMapWar = 0;
    int64_t refreshSave = 0; // the most free refreshes of the smelting shop held at this grade
    int64_t playMapWar = 0;  // city-war attacks a day
};

struct RechargeProduct {
    int64_t type_ = 0, gem = 0, ewai = 0, daily = 0; // daily: a monthly card's yuanbao a day
    double price = 0;
};

struct ShopGoods {
    int64_t price = 0, kind = 0, id = 0, count = 0;
};

// A VIP level's gift pack: its price in yuanbao and what it gives.
struct VipPack {
    int64_t price = 0;
    std::vector<std::array<int64_t, 4>> package; // kind, id, level, count
};

struct ShopTables {
    std::map<int64_t, VipPack> packs; // VIP level -> its gift pack (the level's gift_id)
    std::map<int64_t, VipLevelRow> vip;
    std::map<int64_t, RechargeProduct> recharge;
    std::map<int64_t, ShopGoods> goods;
    std::map<int64_t, int64_t> goldPrice; // n-th silver purchase of the day -> yuanbao
};

// Reads the tables from `clientTables`; nothing, with `error` set, when one does not read.
std::optional<ShopTables> readShopTables(const std::string& clientTables, std::string& error);
// The shipped tables, read once (empty and logged should they not read).
const ShopTables& shippedShopTables();

// The row of VIP grade `vip`, or none (logged) for a grade the table lacks.
const VipLevelRow* vipRow(int64_t vip, const char* what);
// The grade a VIP experience reaches: the level before the first whose threshold is above it.
int64_t vipLevelOf(int64_t exp);

} // namespace devserver
