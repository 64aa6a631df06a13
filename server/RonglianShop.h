#pragma once
// The development server's smelting exchange shop: the shared table (goods 1 to 102 with their
// currency and full price, the draw groups of goods and of discounts, the refresh constants), the
// drop package of each good (server/data/RonglianPackages.json: one reward entry a good, checked
// against the item, equipment and hero tables when read), the draw of eight goods, and the rules
// of opening, refreshing and buying on a role. Free refreshes recover one every 7200 s from
// `freetime` up to the VIP grade's refresh_save, applied before every answer.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/net/ItemMsgs.h"
#include "app/net/WelfareMsgs.h"
#include "server/Accounts.h"
#include "server/DevServer.h"
#include "server/LimitedPurchase.h"
#include "server/ShopRoutes.h"

namespace devserver {

class LoginGame;

inline constexpr int64_t kFreeRefreshEvery = 7200;
inline constexpr size_t kRonglianMostGoods = 8;

struct RonglianGood {
    int64_t currency = 0, price = 0, package = 0;
};

struct RonglianGroup {
    int64_t odds = 0;
    std::vector<int64_t> values;
};

struct RonglianTables {
    int64_t goodsPerDraw = 8, rushYuanbao = 20, rushItem = 10012;
    std::map<int64_t, RonglianGood> goods;
    std::vector<RonglianGroup> output, discounts;
    std::map<int64_t, app::msgwire::GainWire> packages; // package -> the one entry it drops
};

// Reads the shared table from `clientTables` and the packages from `dataDir`; nothing, with
// `error` naming the file and row, when one does not read or a package names nothing the tables
// hold (or a good's package is missing).
std::optional<RonglianTables> readRonglianTables(const std::string& clientTables, const std::string& dataDir,
                                                 std::string& error);
// The shipped tables as the start's loaders read and checked them (shippedServerTables().ronglian,
// server/ServerTables.h).
const RonglianTables& shippedRonglianTables();

// ---- the draw
// The weighted pick: r from 1 to the sum of the weights, the group whose running total reaches it,
// then one of its entries uniformly; `fallback` when the weights add up to nothing.
int64_t ronglianPick(const std::vector<RonglianGroup>& groups, int64_t fallback, const RandomBetween& random);
// A shop of `goodsPerDraw` goods: at most one at discount 1 (a second discount-1 pick is drawn
// again, or takes 10 when the discount groups offer nothing else).
std::vector<app::msgwire::RonglianGoodsWire> drawRonglianShop(const RonglianTables& t, const RandomBetween& random);

// ---- the rules, on a role at server time `now` with refresh cap `cap`
// The recovery of free refreshes up to `cap`.
void recoverFreeRefreshes(Role& r, int64_t cap, int64_t now);
// The shop's state (the first call draws a shop with `cap` free refreshes).
app::msgwire::RonglianShopState openRonglianShop(Role& r, int64_t cap, int64_t now, const RonglianTables& t,
                                                 const RandomBetween& random);
// A refresh: a free one, else one item rush_item_id, else rush_yuanbao yuanbao (else
// eXGS_RushRl_NoYuanbao); the charge's push, then the reply with the new shop.
ShopOutcome rushRonglianShop(Role& r, int64_t cap, int64_t now, const RonglianTables& t, const RandomBetween& random);
// A purchase of good `position` (1 to 8; else eXGS_FindItem_error): the charge of
// ceil(price x discount / 10) (eXGS_Buy_No_SmeltValue, eXGS_YuanBaoBuzu), the good with its
// notice, the good off the list, then the reply eXGS_BuyItem_Succed with the counters.
ShopOutcome buyRonglianGood(Role& r, int64_t position, int64_t cap, int64_t now, std::mt19937_64& random);
// Whether the free refreshes stand at the cap (the hint rl_sxcs).
bool freeRefreshesFull(const Role& r, int64_t cap, int64_t now);

class RonglianRoutes {
public:
    RonglianRoutes(DevServer& server, LoginGame& login, RandomBetween random = {},
                   const RonglianTables* tables = nullptr);
    RonglianRoutes(const RonglianRoutes&) = delete;
    RonglianRoutes& operator=(const RonglianRoutes&) = delete;

private:
    int64_t capOf(const Role& r) const;
    void act(Session& s, const char* what, const std::function<ShopOutcome(Role&)>& decide);

    LoginGame& login_;
    const RonglianTables& tables_;
    std::mt19937_64 engine_;
    std::mutex mutex_;
    RandomBetween random_;
};

} // namespace devserver
