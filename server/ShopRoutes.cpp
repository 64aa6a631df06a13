/*
 * Answers the shop's requests: recharges, goods purchases, card draws and picks. Routes ties each
 * message to a rule, and act runs that rule through decideAndSend on a copy of the user's role,
 * under one mutex, then sends the messages it produced. The rules change only the Role they are
 * given and report a refusal in their ShopOutcome, in which case the copy is dropped and the
 * stored role stays as it was.
 */
#include "server/ShopRoutes.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "app/net/ItemMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/HeroTables.h"
#include "server/ItemRoutes.h"
#include "server/RouteBase.h"
#include "server/ShopDraws.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
using engine::CSendMsg;
using engine::MsgId;
constexpr const char* kTag = "devserver";

CSendMsg valuePush(MsgId id, int64_t value) {
    return mw::encode(id, mw::RoleValue{value});
}

// Silver is bought one at a time: the day's purchases against the grade's buy_gold.
int64_t silverRefusal(const Role& r, int64_t quantity, const ShopTables& t, int64_t& price) {
    const VipLevelRow* row = vipRow(r.idle.vip, "silver purchase");
    // Prices are keyed by the number of the purchase: after 2 today, the next is looked up under
    // 3. Reaching the end of the price list refuses in the same way as reaching the grade's limit.
    auto it = t.goldPrice.find(r.goldBuy + 1);
    if (!row || r.goldBuy >= row->buyGold || it == t.goldPrice.end())
        return app::eBGS_FullMAX;
    if (quantity != 1)
        return app::eBGS_ErrNum;
    // Written only on success; after a refusal the caller's price keeps its value.
    price = it->second;
    return 0;
}
} // namespace

mw::MS2C_VipInfo vipInfoOf(const Role& r) {
    mw::MS2C_VipInfo d;
    d.level = r.idle.vip;
    d.exp = r.shop.vipExp;
    // The role keeps one figure for both, so the experience and the recharge total sent are equal.
    d.rechargeTotal = r.shop.vipExp;
    d.boughtPacks.assign(r.shop.packs.begin(), r.shop.packs.end());
    d.purchasedEquipment = r.equipCapsBought;
    d.doubleBonusUsed.assign(r.shop.doubleUsed.begin(), r.shop.doubleUsed.end());
    return d;
}

ShopOutcome recharge(Role& r, int64_t key, const ShopTables& t, int64_t today) {
    ShopOutcome o;
    auto it = t.recharge.find(key);
    if (it == t.recharge.end()) {
        o.refusal = app::eBGS_None;
        return o;
    }
    const RechargeProduct& p = it->second;
    // Read before the key is inserted further down, which would make every purchase look like a
    // repeat.
    const bool first = !r.shop.doubleUsed.count(key);
    // Type 1 extends a card and adds no yuanbao. Other products add gem, doubled on the key's
    // first purchase, plus ewai once: gem 60 and ewai 5 give 125, then 65 each later time.
    if (p.type_ == 1) {
        r.shop.cardDays[key] += kMonthCardDays;
        int64_t& end = r.welfare.cardEnd[key];
        // A running card is extended from its end, a lapsed or new one from today: with today 100,
        // an end of 110 counts on from 110 and an end of 90 from 100.
        end = std::max(end, today) + kMonthCardDays;
    } else
        r.yuanBao += (first ? 2 : 1) * p.gem + p.ewai;
    // Ten points per unit of price, rounded to the nearest: 4.99 adds 50, where a plain cast would
    // cut 49.9 to 49.
    r.shop.vipExp += int64_t(std::llround(10 * p.price));
    // Derived from the new total, so it must come after the addition and before the pushes that
    // report it.
    r.idle.vip = vipLevelOf(r.shop.vipExp);
    if (first) {
        r.shop.doubleUsed.insert(key);
        o.pushes.push_back(mw::encode(app::MSG_MS2C_VIP_ADD_FIRST_RECHARGED, mw::MS2C_OneKey{key}));
    }
    o.pushes.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, r.yuanBao));
    o.pushes.push_back(mw::encode(app::MSG_MS2C_VIP_BASE_INFO_CHANGE, mw::MS2C_VipChange{r.idle.vip, r.shop.vipExp}));
    o.pushes.push_back(CSendMsg(app::MSG_MS2C_BUY_YUANBAO));
    return o;
}

ShopOutcome shopping(Role& r, int64_t row, int64_t quantity, const ShopTables& t, std::mt19937_64& random) {
    ShopOutcome o;
    auto it = t.goods.find(row);
    int64_t price = 0;
    // Dividing the yuanbao by the price avoids a product that a huge quantity could overflow: with
    // 100 yuanbao and a price of 30, 3 passes and 4 is refused. The lower bound of 1 prevents a
    // division by zero.
    if (it == t.goods.end())
        o.refusal = app::eBGS_None;
    else if (quantity < 1)
        o.refusal = app::eBGS_ErrNum;
    else if (row == 1)
        o.refusal = silverRefusal(r, quantity, t, price);
    else if (quantity > r.yuanBao / std::max<int64_t>(it->second.price, 1))
        o.refusal = app::eBGS_NotEnougthYuanBao;
    else
        price = it->second.price * quantity;
    // Needed for row 1, whose price comes from silverRefusal without a comparison with the
    // yuanbao.
    if (!o.refusal && price > r.yuanBao)
        o.refusal = app::eBGS_NotEnougthYuanBao;
    if (o.refusal) {
        o.pushes.push_back(mw::encode(app::MSG_MS2C_SHOPPING_RE, mw::ResultReply{o.refusal}));
        return o;
    }
    // The iterator is valid here, since an unknown row was refused above.
    const ShopGoods& g = it->second;
    r.yuanBao -= price;
    o.pushes.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, r.yuanBao));
    grantAndNotify(r, {{g.kind, g.id, 0, g.count * quantity}}, random, o.pushes);
    if (row == 1)
        r.goldBuy += 1;
    // Sent after a purchase of any row, though only row 1 moves the count.
    o.pushes.push_back(valuePush(app::MSG_MS2C_ROLE_UPDATE_GOLD_NUM, r.goldBuy));
    o.pushes.push_back(mw::encode(app::MSG_MS2C_SHOPPING_RE, mw::ResultReply{app::eBGS_Success}));
    return o;
}

namespace {
class Routes : public RouteBase<Routes> {
public:
    // The seed is read from ctx_ because c has been moved from by then. This relies on ctx_ being
    // declared before random_.
    explicit Routes(ShopRouteContext c) : ctx_(std::move(c)), random_(ctx_.seed ^ 0x5a0f) {}

    void install(DevServer& server) {
        on<mw::C2MS_OneKey>(server, app::MSG_C2MS_BUY_YUANBAO, "recharge", [](Routes& me, Session& s, auto& q) {
            me.act(s, "recharge", [&](Role& r) { return recharge(r, q.key, shippedShopTables(), me.today()); });
        });
        on<mw::C2MS_Shopping>(server, app::MSG_C2MS_SHOPPING, "goods purchase", [](Routes& me, Session& s, auto& q) {
            me.act(s, "goods purchase", [&](Role& r) {
                // shopping does not know the day, so yesterday's silver purchases must be cleared
                // here or they would count against today's limit.
                freshenShopDay(r, me.today());
                return shopping(r, q.row, q.quantity, shippedShopTables(), me.random_);
            });
        });
        installDraws(server);
        // A store token cannot be verified here: nothing is granted, and the token is not logged.
        server.route(app::MSG_C2MS_RECHARGE_GOOGLE, [](Session&, engine::CRecvMsg&) {
            engine::logWarn(kTag, "a store purchase cannot be verified by the development server; nothing granted");
        });
    }

private:
    void installDraws(DevServer& server) {
        // draw is used only during this call and may capture by reference. The inner handler
        // outlives it, so it copies kind and what.
        auto draw = [&](MsgId id, DrawKind kind, const char* what) {
            on<mw::NoFields>(server, id, what, [kind, what](Routes& me, Session& s, mw::NoFields&) {
                me.act(s, what,
                       [&](Role& r) { return drawCards(r, kind, me.today(), shippedHeroTables(), me.random_); });
            });
        };
        draw(app::MSG_C2MS_DRAW_BEGIN, DrawKind::Ordinary, "draw");
        draw(app::MSG_C2MS_DRAW_MULTIPLE, DrawKind::Advanced, "advanced draw");
        on<mw::C2MS_DrawSelect>(server, app::MSG_C2MS_DRAW_SELECT, "draw pick", [](Routes& me, Session& s, auto& q) {
            me.act(s, "draw pick", [&](Role& r) {
                // Read once, so the day and the time of the grant agree even when midnight passes
                // in between.
                const int64_t now = me.ctx_.serverClock();
                return selectCard(r, q.pick, serverDay(now), now, me.random_);
            });
        });
    }

    int64_t today() const { return serverDay(ctx_.serverClock()); }

    // The outcome's messages go out whether the request stands or not.
    void act(Session& s, const char* what, const std::function<ShopOutcome(Role&)>& decide) {
        // The rule runs with mutex_ held, because all sessions draw from the same random_.
        decideAndSend<ShopOutcome>(s, ctx_.accounts, ctx_.userOf(s), what, decide, &mutex_);
    }

    ShopRouteContext ctx_;
    std::mutex mutex_;
    std::mt19937_64 random_;
};
} // namespace

void routeShop(DevServer& server, ShopRouteContext context) {
    // Done before the handlers are installed, so no shop request is served ahead of it.
    app::loadCatalogues();
    Routes::installNew(server, std::move(context));
}

} // namespace devserver
