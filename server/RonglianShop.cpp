/*
 * Runs a shop of discounted goods kept on each role. readRonglianTables loads and cross-checks the
 * tables, drawRonglianShop makes a list of goods from them, and the open, refresh and buy rules
 * change the Role they are given, the last two answering with a list of encoded messages.
 * RonglianRoutes binds these rules to the server's messages and supplies the refresh cap, the
 * server time and the random source. Counters, goods and the drawn flag live in the role's
 * welfare.ronglian, while the routes share one generator guarded by mutex_.
 */
#include "server/RonglianShop.h"

#include <algorithm>
#include <set>

#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/EquipState.h"
#include "server/HeroTables.h"
#include "server/ItemRoutes.h"
#include "server/ItemStore.h"
#include "server/LoginGame.h"
#include "server/RouteBase.h"
#include "server/ServerTables.h"
#include "server/ShopTables.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
constexpr const char* kTag = "devserver";

std::set<int64_t> idsOf(const std::string& path, std::string& error) {
    std::set<int64_t> ids;
    tables::readRows(path, error, [&](tables::Row& r) { ids.insert(r.integer("id")); });
    return ids;
}

// What a package's entry names must be held by the tables: an item, an equipment template, or the
// fragments of a hero template.
void checkPackages(const RonglianTables& t, const std::string& clientTables, std::string& error) {
    const std::set<int64_t> items = idsOf(clientTables + "/ItemsConfig.json", error);
    const std::set<int64_t> equips = idsOf(clientTables + "/EquipConfig.json", error);
    const std::set<int64_t> heroes = idsOf(clientTables + "/heroConfig.json", error);
    // The walk goes over the goods, not the packages, so a package that no good refers to is not
    // checked.
    for (const auto& [key, good] : t.goods) {
        // Testing at the head of the loop stops both on an id table that failed to read and on the
        // previous good's fault, so the first message is the one reported.
        if (!error.empty())
            return;
        auto p = t.packages.find(good.package);
        if (p == t.packages.end()) {
            error = "RonglianPackages.json: good " + std::to_string(key) + "'s package " +
                    std::to_string(good.package) + " is missing";
            return;
        }
        const mw::GainWire& e = p->second;
        // The id is looked up only in the table its type belongs to; an entry of another type,
        // such as a currency, counts as unknown.
        const bool known = (e.type_ == app::eDT_Item && items.count(e.ID)) ||
                           (e.type_ == app::eDT_Equip && equips.count(e.ID)) ||
                           (e.type_ == app::eDT_CardPiece && heroes.count(e.ID));
        if (!known || e.num <= 0)
            error = "RonglianPackages.json: package " + std::to_string(good.package) + " names " +
                    std::to_string(e.type_) + "/" + std::to_string(e.ID) + " x" + std::to_string(e.num) +
                    ", which the tables do not hold";
    }
}

// The discount counts tenths of the full price, 10 being no reduction. A price of 25 at discount 3
// is 75 tenths; adding 9 gives 84, and the division gives 8, which is 7.5 rounded up.
int64_t priceOf(const mw::RonglianGoodsWire& g) {
    return (g.price * g.discount + 9) / 10; // ceil for whole, non-negative prices
}

mw::RonglianShopState stateOf(const Role& r) {
    return {r.welfare.ronglian.freetimes, r.welfare.ronglian.freetime, r.welfare.ronglian.goods};
}

// The refusal carries the role's free-refresh counters, so a caller recovers them first, as
// buyRonglianGood does.
ShopOutcome refusedBuy(const Role& r, int64_t code) {
    ShopOutcome o;
    o.refusal = code;
    o.pushes.push_back(
        mw::encode(app::MSG_MS2C_BUY_RONGLIANSHOP_ITEM,
                   mw::MS2C_BuyRonglianItem{code, r.welfare.ronglian.freetimes, r.welfare.ronglian.freetime}));
    return o;
}
} // namespace

std::optional<RonglianTables> readRonglianTables(const std::string& clientTables, const std::string& dataDir,
                                                 std::string& error) {
    RonglianTables t;
    // The three constants are single values, so if the file has more than one row the last one
    // stands.
    tables::readRows(clientTables + "/shenmiShopCfg.json", error, [&](tables::Row& r) {
        t.goodsPerDraw = r.integer("item_rush_num");
        t.rushYuanbao = r.integer("rush_yuanbao");
        t.rushItem = r.integer("rush_item_id");
    });
    tables::readRows(clientTables + "/Rl_Shop_Item_list.json", error, [&](tables::Row& r) {
        // A repeated id overwrites the earlier good, and packages below behave alike, whereas the
        // two group lists append each row and so keep repeats.
        t.goods[r.integer("id")] = {r.integer("jiageleixing"), r.integer("jiage"), r.integer("package")};
    });
    tables::readRows(clientTables + "/Rl_output_OddConfig.json", error, [&](tables::Row& r) {
        t.output.push_back({r.integer("itemOdds"), r.integers("itemList")});
    });
    tables::readRows(clientTables + "/Rl_zhekou_OddConfig.json", error, [&](tables::Row& r) {
        t.discounts.push_back({r.integer("zhekouOdds"), r.integers("zhekouList")});
    });
    tables::readRows(dataDir + "/RonglianPackages.json", error, [&](tables::Row& r) {
        t.packages[r.integer("id")] = {r.integer("obj_type"), r.integer("obj_id"), r.integer("obj_lv"),
                                       r.integer("obj_num")};
    });
    // Both checks run only while error is still empty, so a read failure is not overwritten by a
    // complaint that follows from it. The sign is tested before the cast to size_t, where a
    // negative number would turn huge.
    if (error.empty() && (t.goodsPerDraw <= 0 || size_t(t.goodsPerDraw) > kRonglianMostGoods))
        error = "shenmiShopCfg.json: item_rush_num " + std::to_string(t.goodsPerDraw) + " is not 1 to 8";
    // The cross-check needs goods and packages complete, so it comes after all the reads.
    if (error.empty())
        checkPackages(t, clientTables, error);
    if (!error.empty())
        return std::nullopt;
    return t;
}

const RonglianTables& shippedRonglianTables() {
    return shippedServerTables().ronglian;
}

// Takes two draws: one for the group by weight, one for an entry within it. With odds 70 and 30, r
// from 71 to 100 picks the second group, and if that has three values, random(1, 3) - 1 indexes 0
// to 2. Negative odds count as 0 both in the sum and in the walk, which must agree for r to land
// in a group. A chosen group without values gives the fallback.
int64_t ronglianPick(const std::vector<RonglianGroup>& groups, int64_t fallback, const RandomBetween& random) {
    int64_t total = 0;
    for (const RonglianGroup& g : groups)
        total += std::max<int64_t>(0, g.odds);
    if (total <= 0)
        return fallback;
    const int64_t r = random(1, total);
    int64_t t = 0;
    for (const RonglianGroup& g : groups) {
        const int64_t w = std::max<int64_t>(0, g.odds);
        if (t < r && r <= t + w) {
            if (g.values.empty())
                return fallback;
            return g.values[size_t(random(1, int64_t(g.values.size())) - 1)];
        }
        t += w;
    }
    // Reached only if the random source answers outside 1 to total.
    return fallback;
}

std::vector<mw::RonglianGoodsWire> drawRonglianShop(const RonglianTables& t, const RandomBetween& random) {
    // Whether a pick can give anything but 1: otherwise a second discount 1 takes 10.
    bool otherThanOne = false;
    // Groups with no odds are skipped because ronglianPick cannot choose them; counting their
    // values could leave the redraw below looping forever.
    for (const RonglianGroup& g : t.discounts)
        if (g.odds > 0)
            for (int64_t d : g.values)
                otherThanOne = otherThanOne || d != 1;
    std::vector<mw::RonglianGoodsWire> shop;
    bool oneZhe = false;
    for (int64_t i = 0; i < t.goodsPerDraw; ++i) {
        // The fallbacks differ in effect: key 0 stands for no chosen good and is left out below
        // unless the table holds a good 0, while discount 10 means full price.
        const int64_t key = ronglianPick(t.output, 0, random);
        int64_t discount = ronglianPick(t.discounts, 10, random);
        while (oneZhe && discount == 1)
            discount = otherThanOne ? ronglianPick(t.discounts, 10, random) : 10;
        // The flag is set before the good is looked up, so a discount 1 drawn for a good that is
        // then left out still uses up the single place.
        oneZhe = oneZhe || discount == 1;
        auto good = t.goods.find(key);
        auto package = good == t.goods.end() ? t.packages.end() : t.packages.find(good->second.package);
        // A good left out is not replaced, so the shop can hold fewer than goodsPerDraw entries.
        if (package == t.packages.end()) {
            engine::logWarn(kTag, "smelting shop: good ", key, " has no package; left out of the draw");
            continue;
        }
        const mw::GainWire& e = package->second;
        // Currency, full price and discount are copied into the entry, so buyRonglianGood can
        // charge for it without the tables.
        shop.push_back({e.type_, e.ID, e.lv, e.num, good->second.currency, good->second.price, discount});
    }
    return shop;
}

void recoverFreeRefreshes(Role& r, int64_t cap, int64_t now) {
    RonglianHoldings& h = r.welfare.ronglian;
    // A role at the cap returns with freetime untouched, however old it is; rushRonglianShop
    // restarts it when the count leaves the cap.
    if (h.freetimes >= cap || now < h.freetime + kFreeRefreshEvery)
        return;
    // freetime moves by whole periods rather than to now, so the part of a period already waited
    // is kept. With cap 3, 1 refresh held, freetime 0 and now 15000, two are due and taken;
    // freetime becomes 14400 and 600 s already count towards the next.
    const int64_t due = (now - h.freetime) / kFreeRefreshEvery;
    const int64_t taken = std::min(due, cap - h.freetimes);
    h.freetimes += taken;
    h.freetime += taken * kFreeRefreshEvery;
}

bool freeRefreshesFull(const Role& r, int64_t cap, int64_t now) {
    if (!r.welfare.ronglian.drawn)
        return false;
    // The recovery runs on a copy, so asking for the hint leaves the role as it was.
    Role copy = r;
    recoverFreeRefreshes(copy, cap, now);
    return copy.welfare.ronglian.freetimes >= cap;
}

mw::RonglianShopState openRonglianShop(Role& r, int64_t cap, int64_t now, const RonglianTables& t,
                                       const RandomBetween& random) {
    RonglianHoldings& h = r.welfare.ronglian;
    // The drawn flag, not an empty goods list, marks a first visit; a shop bought empty therefore
    // stays empty until a refresh.
    if (!h.drawn) {
        h.drawn = true;
        h.freetimes = cap;
        h.freetime = now;
        h.goods = drawRonglianShop(t, random);
    }
    recoverFreeRefreshes(r, cap, now);
    return stateOf(r);
}

ShopOutcome rushRonglianShop(Role& r, int64_t cap, int64_t now, const RonglianTables& t, const RandomBetween& random) {
    // A role that never opened the shop gets its counters and first list here; without this its
    // free refreshes would still be unset. That first list is replaced by the draw below.
    openRonglianShop(r, cap, now, t, random);
    // The snapshot is taken after the opening and before any charge, since rolePushes compares it
    // with the role after payment.
    const Role before = r;
    RonglianHoldings& h = r.welfare.ronglian;
    if (h.freetimes > 0) {
        // While the count stood at the cap, freetime did not move. Without the restart, a role
        // full since freetime 0 that refreshes at 72000 would get the spent refresh back at the
        // next recovery.
        if (h.freetimes >= cap)
            h.freetime = now; // the recovery starts with the first refresh below the cap
        --h.freetimes;
    } else if (heldItems(r, t.rushItem) > 0) {
        takeItems(r, t.rushItem, 1);
    } else if (r.yuanBao >= t.rushYuanbao) {
        r.yuanBao -= t.rushYuanbao;
    } else {
        ShopOutcome o;
        o.refusal = app::eXGS_RushRl_NoYuanbao;
        o.pushes.push_back(
            mw::encode(app::MSG_MS2C_RUSH_RONGLIAN_SHOP, mw::MS2C_RushRonglianShop{app::eXGS_RushRl_NoYuanbao, {}}));
        return o;
    }
    // The new list is drawn only once one of the three payments has gone through; a refusal
    // returns earlier with the old goods in place.
    h.goods = drawRonglianShop(t, random);
    ShopOutcome o;
    o.pushes = rolePushes(before, r);
    o.pushes.push_back(
        mw::encode(app::MSG_MS2C_RUSH_RONGLIAN_SHOP, mw::MS2C_RushRonglianShop{app::eXGS_RushRl_Succed, stateOf(r)}));
    return o;
}

ShopOutcome buyRonglianGood(Role& r, int64_t position, int64_t cap, int64_t now, std::mt19937_64& random) {
    recoverFreeRefreshes(r, cap, now);
    RonglianHoldings& h = r.welfare.ronglian;
    // Positions count from 1. An empty list makes the upper bound 0, so every position is refused.
    if (position < 1 || position > int64_t(std::min(h.goods.size(), kRonglianMostGoods)))
        return refusedBuy(r, app::eXGS_FindItem_error);
    // A copy, so the entry stays intact while the role is changed and the list is shortened below.
    const mw::RonglianGoodsWire good = h.goods[size_t(position - 1)];
    const int64_t price = priceOf(good);
    const Role before = r;
    // Each branch checks the balance before taking from it, so a refusal leaves both currencies
    // untouched; a balance equal to the price is enough.
    if (good.pricetype == app::eDT_SmeltValue) {
        if (r.ronglianzhi < price)
            return refusedBuy(r, app::eXGS_Buy_No_SmeltValue);
        r.ronglianzhi -= price;
    } else if (good.pricetype == app::eDT_YuanBao) {
        if (r.yuanBao < price)
            return refusedBuy(r, app::eXGS_YuanBaoBuzu);
        r.yuanBao -= price;
    } else {
        engine::logWarn(kTag, "smelting shop: good ", position, " is priced in kind ", good.pricetype, "; refused");
        return refusedBuy(r, app::eXGS_FindItem_error);
    }
    ShopOutcome o;
    // The charge's pushes are built before the grant, so the comparison with the snapshot does not
    // include the granted good, which grantAndNotify adds to the same list itself.
    o.pushes = rolePushes(before, r);
    grantAndNotify(r, {{good.type_, good.id, good.lv, good.num}}, random, o.pushes, now);
    // Later goods move up one place: after buying position 3 of 5, the former 4 is bought as 3.
    h.goods.erase(h.goods.begin() + (position - 1));
    o.pushes.push_back(mw::encode(app::MSG_MS2C_BUY_RONGLIANSHOP_ITEM,
                                  mw::MS2C_BuyRonglianItem{app::eXGS_BuyItem_Succed, h.freetimes, h.freetime}));
    return o;
}

// ---------------------------------------------------------------- the routes

RonglianRoutes::RonglianRoutes(DevServer& server, LoginGame& login, RandomBetween random, const RonglianTables* tables)
    : login_(login), tables_(tables ? *tables : shippedRonglianTables()), engine_(login.seed() ^ 0x526f6e67ull),
      random_(std::move(random)) {
    // A source passed in decides only the shop draws; purchases hand engine_ to the grant
    // directly. With the default source both advance engine_. The lambdas capture this, so the
    // object must outlive the routes registered on the server.
    if (!random_)
        random_ = [this](int64_t least, int64_t most) {
            return std::uniform_int_distribution<int64_t>(least, most)(engine_);
        };
    server.route(app::MSG_C2MS_OPEN_RONGLIAN_SHOP, [this](Session& s, engine::CRecvMsg&) {
        const std::string user = login_.roleUserOf(s, "smelting shop");
        if (user.empty())
            return;
        mw::RonglianShopState state;
        login_.accounts().updateRole(user, [&](Role& r) {
            // The lock is taken inside updateRole because drawing a first shop may advance
            // engine_, shared by all sessions. It ends with the lambda, so the reply is sent
            // without it.
            std::lock_guard lock(mutex_);
            state = openRonglianShop(r, capOf(r), login_.serverNow(), tables_, random_);
        });
        s.send(mw::encode(app::MSG_MS2C_OPEN_RONGLIAN_SHOP, state));
    });
    server.route(app::MSG_C2MS_RUSH_RONGLIAN_SHOP, [this](Session& s, engine::CRecvMsg&) {
        act(s, "smelting-shop refresh",
            [&](Role& r) { return rushRonglianShop(r, capOf(r), login_.serverNow(), tables_, random_); });
    });
    routeRequest<mw::C2MS_BuyRonglianItem>(
        server, app::MSG_C2MS_BUY_RONGLIANSHOP_ITEM, "smelting-shop purchase",
        [this](Session& s, mw::C2MS_BuyRonglianItem& q) {
            act(s, "smelting-shop purchase",
                [&](Role& r) { return buyRonglianGood(r, q.position, capOf(r), login_.serverNow(), engine_); });
        });
    login_.addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) {
        std::optional<Account> a = login_.accounts().find(user);
        if (!a || !a->role.created)
            return;
        // flags runs parallel to kGameHintTipIds, and only the slot with this id is written. The
        // string_view makes the comparison one of text rather than of pointers.
        for (size_t i = 0; i < flags.size(); ++i)
            if (mw::kGameHintTipIds[i] == std::string_view("rl_sxcs"))
                flags[i] = freeRefreshesFull(a->role, capOf(a->role), login_.serverNow()) ? 1 : 0;
    });
}

// Without a row for the role's VIP grade the cap is 0: nothing recovers, and a first opening
// grants no free refresh.
int64_t RonglianRoutes::capOf(const Role& r) const {
    const VipLevelRow* row = vipRow(r.idle.vip, "smelting-shop refreshes");
    return row ? row->refreshSave : 0;
}

// Passes on mutex_, the same lock the open route takes, because the decisions draw from engine_.
void RonglianRoutes::act(Session& s, const char* what, const std::function<ShopOutcome(Role&)>& decide) {
    decideAndSend<ShopOutcome>(s, login_.accounts(), login_.userOf(s), what, decide, &mutex_);
}

} // namespace devserver
