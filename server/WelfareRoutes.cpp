/*
 * Handles VIP packs, monthly cards, the daily supply, gift codes and the limited-purchase market.
 * The free functions decide on a Role: they make their tests first, so a refusal leaves the role
 * as it was, and on success they change it and return the replies in sending order. WelfareRoutes
 * ties them to message ids, mostly through act; the market goes through changeLimitedDay, which
 * hands over the day's list together with the role. After login a connection waits in listWaiting_
 * until the user's first hint request, which may then push the market list.
 */
#include "server/WelfareRoutes.h"

#include <algorithm>
#include <climits>

#include "app/net/ActivitorMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/ItemRoutes.h"
#include "server/LoginGame.h"
#include "server/RouteBase.h"
#include "server/ServerTables.h"
#include "server/ShopDraws.h"
#include "server/TableReader.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
using engine::CSendMsg;
constexpr const char* kTag = "devserver";
// These keys index the recharge table and the role's cardEnd and cardClaimDay maps.
constexpr int64_t kMonthlyKeys[] = {101, 102}; // card type 1, 2

// The code goes to the client in the reply and also stays in `refusal`, where a caller can see
// that nothing was bought or claimed.
ShopOutcome refused(int64_t code, engine::MsgId reply) {
    ShopOutcome o;
    o.refusal = code;
    o.pushes.push_back(mw::encode(reply, mw::ResultReply{code}));
    return o;
}

// Sends the balance as it stands, not the difference, so it has to be built after the balance has
// changed.
CSendMsg yuanbaoPush(const Role& r) {
    return mw::encode(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, mw::RoleValue{r.yuanBao});
}

// Checks the shape of the bytes: the lead byte gives the length, and each byte after it must begin
// with the bits 10. For 0xC3 0xA9, 0xC3 >> 5 is 6, so two bytes are expected, and 0xA9 >> 6 is 2,
// so the pair passes. An empty string passes too.
bool wellFormedUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A length of 0 marks a byte that cannot start a character. The second test catches a
        // sequence cut off at the end and keeps s[i + k] in range.
        if (n == 0 || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return false;
        i += n;
    }
    return true;
}

// The end day itself no longer counts: with an end of 130, day 127 leaves 3 and day 130 leaves 0.
// A card never bought has no entry and also gives 0.
int64_t daysLeft(const Role& r, int64_t key, int64_t today) {
    auto it = r.welfare.cardEnd.find(key);
    return it == r.welfare.cardEnd.end() ? 0 : std::max<int64_t>(0, it->second - today);
}

// A card pays once a day while it has days left. The claim day is compared for equality, so a new
// day opens it again with nothing to reset.
bool claimOpen(const Role& r, int64_t key, int64_t today) {
    auto it = r.welfare.cardClaimDay.find(key);
    return daysLeft(r, key, today) > 0 && (it == r.welfare.cardClaimDay.end() || it->second != today);
}

// Takes off the whole days at 86400 seconds each: on server day 2, a time of 176400 gives 176400 -
// 172800 = 3600.
int64_t secondsIntoDay(int64_t now) {
    return now - serverDay(now) * 86400;
}
} // namespace

// Reads the table as a whole: one bad row makes the result nothing, not a shorter table. Two rows
// with the same code add their rewards together, since both fill the same entry.
std::optional<GiftCodes> readGiftCodes(const std::string& path, std::string& error) {
    GiftCodes codes;
    std::optional<nlohmann::json> doc = tables::readDocument(path, error);
    for (size_t i = 0; doc && i < doc->size() && error.empty(); ++i) {
        tables::Row r("GiftCodes.json row " + std::to_string(i + 1), (*doc)[i], error);
        const std::string code = r.text("code");
        std::vector<mw::GainWire>& rewards = codes[code];
        if (const nlohmann::json* list = r.list("rewards"))
            for (const nlohmann::json& e : *list) {
                // Each reward needs exactly four whole numbers; here 1.0 does not count as one.
                if (!e.is_array() || e.size() != 4 ||
                    !std::all_of(e.begin(), e.end(), [](const nlohmann::json& v) { return v.is_number_integer(); })) {
                    error = r.where() + ": a reward is [kind, id, level, count]";
                    break;
                }
                rewards.push_back({e[0].get<int64_t>(), e[1].get<int64_t>(), e[2].get<int64_t>(), e[3].get<int64_t>()});
            }
    }
    if (!doc || !error.empty())
        return std::nullopt;
    return codes;
}

const GiftCodes& shippedGiftCodes() {
    return shippedServerTables().giftCodes;
}

// Sells the pack of a VIP level the role has reached, once per level. A balance equal to the price
// is enough.
ShopOutcome buyVipPack(Role& r, int64_t level, const ShopTables& t, std::mt19937_64& random) {
    auto it = t.packs.find(level);
    if (level < 1 || level > r.idle.vip || it == t.packs.end())
        return refused(app::eBGS_None, app::MSG_MS2C_ERROR_INFO);
    if (r.shop.packs.count(level))
        return refused(app::eBGS_FullMAX, app::MSG_MS2C_ERROR_INFO);
    if (r.yuanBao < it->second.price)
        return refused(app::eBGS_NotEnougthYuanBao, app::MSG_MS2C_ERROR_INFO);
    ShopOutcome o;
    // The price is taken and the level recorded before the goods are granted. With 500 yuanbao and
    // a price of 300, the first push reports 200; the goods' notices follow and the purchase reply
    // comes last.
    r.yuanBao -= it->second.price;
    r.shop.packs.insert(level);
    o.pushes.push_back(yuanbaoPush(r));
    std::vector<mw::GainWire> package;
    for (const auto& [kind, id, lv, num] : it->second.package)
        package.push_back({kind, id, lv, num});
    grantAndNotify(r, package, random, o.pushes);
    o.pushes.push_back(mw::encode(app::MSG_MS2C_BUY_VIP_PACK, mw::MS2C_OneKey{level}));
    return o;
}

// Gives days left and claim flag for key 101, then the same pair for key 102. The hint flags use
// it too, so the card page and its hint agree.
mw::MS2C_OpenYueka monthlyState(const Role& r, int64_t today) {
    return {daysLeft(r, kMonthlyKeys[0], today), claimOpen(r, kMonthlyKeys[0], today) ? 1 : 0,
            daysLeft(r, kMonthlyKeys[1], today), claimOpen(r, kMonthlyKeys[1], today) ? 1 : 0};
}

ShopOutcome claimMonthly(Role& r, int64_t type, const ShopTables& t, int64_t today) {
    // The type is tested before it is used as an index. Any type but 1 and 2 gets key 0, which the
    // next test refuses.
    const int64_t key = type == 1 || type == 2 ? kMonthlyKeys[type - 1] : 0;
    auto product = t.recharge.find(key);
    if (!key || product == t.recharge.end() || !claimOpen(r, key, today))
        return refused(app::eRI_No_Enough_LingquNum, app::MSG_MS2C_LINGQU_YUEKA);
    ShopOutcome o;
    // Recording today closes claimOpen, so a second request on the same day is refused.
    r.welfare.cardClaimDay[key] = today;
    r.yuanBao += product->second.daily;
    o.pushes.push_back(yuanbaoPush(r));
    o.pushes.push_back(mw::encode(app::MSG_MS2C_LINGQU_YUEKA, mw::ResultReply{app::eRI_YueKa_Lingqu_Succed}));
    return o;
}

// The supply opens kSupplyFrom seconds into the server day and stays open until that day ends.
// Only the day of the last claim is kept, so a missed day is not made up later.
ShopOutcome claimSupply(Role& r, int64_t now) {
    const int64_t today = serverDay(now);
    if (secondsIntoDay(now) < kSupplyFrom)
        return refused(app::eRI_Lingqu_Time_Out, app::MSG_MS2C_GETBUJI_EVERYDAY);
    if (r.welfare.supplyDay == today)
        return refused(app::eRI_Had_Lingqu, app::MSG_MS2C_GETBUJI_EVERYDAY);
    ShopOutcome o;
    r.welfare.supplyDay = today;
    mw::MS2C_GetNotice notice;
    notice.entries = {{app::eDT_Stamina, 0, 0, kSupplyStamina}, {app::eDT_Vigour, 0, 0, kSupplyVigour}};
    o.pushes.push_back(mw::encode(app::MSG_MS2C_GET_NOTICE, notice));
    o.pushes.push_back(mw::encode(app::MSG_MS2C_GETBUJI_EVERYDAY, mw::ResultReply{app::eRI_Meiri_Buji_Succed}));
    return o;
}

ShopOutcome redeemGiftCode(Role& r, const std::string& code, const GiftCodes& codes, std::mt19937_64& random) {
    // The limit counts bytes, not characters. The log gets the length only, not the text itself.
    if (code.size() > kGiftCodeMostBytes || !wellFormedUtf8(code)) {
        engine::logInfo(kTag, "a gift code of ", code.size(), " bytes that is too long or not UTF-8; refused");
        return refused(app::eRI_Duihuan_Lingqu_False, app::MSG_MS2C_LIBAO_DUIHUAN);
    }
    auto it = codes.find(code);
    // An unknown code and one this role has already used get the same answer. Use is recorded per
    // role, so another role can still redeem the code.
    if (it == codes.end() || r.welfare.giftCodes.count(code))
        return refused(app::eRI_Duihuan_Lingqu_False, app::MSG_MS2C_LIBAO_DUIHUAN);
    ShopOutcome o;
    r.welfare.giftCodes.insert(code);
    grantAndNotify(r, it->second, random, o.pushes);
    o.pushes.push_back(mw::encode(app::MSG_MS2C_LIBAO_DUIHUAN, mw::ResultReply{app::eRI_Duihuan_Lingqu_Succed}));
    return o;
}

// ---------------------------------------------------------------- the market

LimitedMarket::LimitedMarket(const LimitedTables& tables, RandomBetween random)
    : tables_(tables), random_(std::move(random)) {}

// The day list of `now`'s market day, and the role's counts of it (counted from 0 on a new day).
void LimitedMarket::freshen(LimitedDay& list, Role& r, int64_t now) {
    const int64_t day = marketDay(now);
    // `built` covers a list that has not been drawn yet, whatever day it holds.
    if (!list.built || list.day != day) {
        list.built = true;
        list.day = day;
        list.goods = randDaysItemList(tables_, random_);
        engine::logInfo(kTag, "the limited-purchase list of market day ", day, ": ", list.goods.size(), " goods");
    }
    // The list and the role each carry their own day. A role that comes in after the list was
    // drawn still gets its old counts cleared, which matters because the counts are kept by place
    // in the list, and a new day's list may hold other goods there.
    if (r.welfare.limitedDay != day) {
        r.welfare.limitedDay = day;
        r.welfare.limitedCounts.clear();
    }
}

mw::MS2C_XianGouList LimitedMarket::listFor(LimitedDay& list, Role& r, int64_t now) {
    freshen(list, r, now);
    mw::MS2C_XianGouList out;
    for (size_t i = 0; i < list.goods.size(); ++i) {
        const DayEntry& e = list.goods[i];
        // Places count from 1 for the client: goods[0] is sent as 1, and buy takes the same number
        // back.
        const int64_t index = int64_t(i) + 1;
        // Looking up with count and at, not with [], keeps a mere listing from adding zero entries
        // to the role.
        const int64_t count = r.welfare.limitedCounts.count(index) ? r.welfare.limitedCounts.at(index) : 0;
        out.goods.push_back({index, count, e.id, e.maxNumber, e.nowNumber, e.price, e.salePrice, e.sale});
    }
    return out;
}

ShopOutcome LimitedMarket::buy(LimitedDay& list, Role& r, int64_t index, int64_t now, std::mt19937_64& random) {
    // Renewing first means the index is judged against the list of the current market day, even
    // when the client asked for its list before the day changed.
    freshen(list, r, now);
    if (index < 1 || index > int64_t(list.goods.size()))
        return refused(app::eXGS_ErrorID, app::MSG_MS2C_BUY_XIANGOU_ITEM);
    DayEntry& e = list.goods[size_t(index - 1)];
    if (e.nowNumber <= 0)
        return refused(app::eXGS_NoEnoughNumber, app::MSG_MS2C_BUY_XIANGOU_ITEM);
    if (r.yuanBao < e.salePrice)
        return refused(app::eXGS_YuanBaoBuzu, app::MSG_MS2C_BUY_XIANGOU_ITEM);
    ShopOutcome o;
    // The stock left is kept in the day's list and the number bought in the role, so both change
    // together with the payment. The role pays salePrice; `price` is only shown in the list.
    --e.nowNumber;
    ++r.welfare.limitedCounts[index];
    r.yuanBao -= e.salePrice;
    o.pushes.push_back(yuanbaoPush(r));
    auto goods = tables_.goods.find(e.id);
    grantAndNotify(r, goods == tables_.goods.end() ? std::vector<mw::GainWire>{} : goods->second.package, random,
                   o.pushes);
    o.pushes.push_back(mw::encode(app::MSG_MS2C_BUY_XIANGOU_ITEM, mw::ResultReply{app::eXGS_BuySecced}));
    return o;
}

// ---------------------------------------------------------------- the routes

WelfareRoutes::WelfareRoutes(DevServer& server, LoginGame& login, WelfareOptions options)
    : server_(server), login_(login), options_(std::move(options)), random_(login.seed() ^ 0x46756c69ull),
      market_(
          shippedLimitedTables(), options_.random ? options_.random : [this](int64_t least, int64_t most) {
              // The market draws through this function whenever it builds a list, so code that
              // calls the market must not already hold mutex_. A generator given in the options is
              // used without this lock.
              std::lock_guard lock(mutex_);
              return std::uniform_int_distribution<int64_t>(least, most)(random_);
          }) {
    // Has to be set before install, because the gift-code route follows this pointer.
    if (!options_.giftCodes)
        options_.giftCodes = &shippedGiftCodes();
    install(server);
}

// The shared path of requests that need only the role. The limited-purchase requests do not come
// this way, as they also need the day's list.
void WelfareRoutes::act(Session& s, const char* what, const std::function<ShopOutcome(Role&)>& decide) {
    decideAndSend<ShopOutcome>(s, login_.accounts(), login_.userOf(s), what, decide);
}

void WelfareRoutes::pushListOnce(uint64_t connection, const std::string& user) {
    std::optional<Account> a = user.empty() ? std::nullopt : login_.accounts().find(user);
    // The time is read once, so the test, the list and the recorded push day all refer to the same
    // market day.
    const int64_t now = login_.serverNow();
    if (!a || !a->role.created || a->role.welfare.limitedPushDay == marketDay(now))
        return;
    // A role with an ordered guide still to run: the market would cover the guided control and
    // take its touches; the day's list goes at a later login.
    if (const int64_t next = a->role.guideMark % 100; next >= 1 && next <= kLastOrderedGuide) {
        // limitedPushDay is left as it was, so a later login on the same day can still bring the
        // list.
        engine::logInfo(kTag, "limited-purchase list held back: the role's guide ", next, " is still to run");
        return;
    }
    mw::MS2C_XianGouList list;
    bool listed = false;
    // The list is built and the push day recorded in one change of the role. If the role is gone
    // by then, `listed` stays false and nothing is sent.
    login_.accounts().changeLimitedDay(user, [&](LimitedDay& day, Role* r) {
        if (!r)
            return;
        list = market_.listFor(day, *r, now);
        r->welfare.limitedPushDay = marketDay(now);
        listed = true;
    });
    if (!listed)
        return;
    server_.pushTo(connection, mw::encode(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST, list));
}

void WelfareRoutes::hints(const std::string& user, std::array<int64_t, 19>& flags) {
    // The game world's first hint request after the initial data: the market can open now.
    std::optional<uint64_t> waiting;
    {
        // The entry is taken out under the lock, so one login leads to at most one push. The lock
        // ends with this block because pushListOnce may draw a new list, and that takes mutex_
        // again.
        std::lock_guard lock(mutex_);
        if (auto it = listWaiting_.find(user); it != listWaiting_.end()) {
            waiting = it->second;
            listWaiting_.erase(it);
        }
    }
    if (waiting)
        pushListOnce(*waiting, user);
    std::optional<Account> a = login_.accounts().find(user);
    if (!a || !a->role.created)
        return;
    const Role& r = a->role;
    const int64_t now = login_.serverNow(), today = serverDay(now);
    // The hint shows when at least one pack within the role's VIP level is unbought. The price is
    // not looked at, so it also shows for a pack the role cannot pay for yet.
    bool packOpen = false;
    for (const auto& [level, pack] : shippedShopTables().packs)
        packOpen = packOpen || (level <= r.idle.vip && !r.shop.packs.count(level));
    const mw::MS2C_OpenYueka cards = monthlyState(r, today);
    // The same two tests as in claimSupply; a change to one has to be made in the other, or the
    // hint and the claim disagree.
    const bool supply = secondsIntoDay(now) >= kSupplyFrom && r.welfare.supplyDay != today;
    // Flags are matched by the id at the same position of kGameHintTipIds. Those with other ids
    // are left untouched.
    for (size_t i = 0; i < flags.size(); ++i) {
        const std::string_view id = mw::kGameHintTipIds[i];
        if (id == "fl_vip_lb")
            flags[i] = packOpen ? 1 : 0;
        else if (id == "fl_yk")
            flags[i] = cards.ready || cards.ready_pro ? 1 : 0;
        else if (id == "fl_bj")
            flags[i] = supply ? 1 : 0;
    }
}

void WelfareRoutes::install(DevServer& server) {
    server.route(app::MSG_C2MS_OPEN_XIANGOU_SHOPLIST, [this](Session& s, engine::CRecvMsg&) {
        const std::string user = login_.roleUserOf(s, "limited-purchase list");
        if (user.empty())
            return;
        // Stays empty when the role is missing, and then no reply goes out. Asking for the list
        // does not touch limitedPushDay, so the push after login is still to come.
        std::optional<mw::MS2C_XianGouList> list;
        login_.accounts().changeLimitedDay(user, [&](LimitedDay& day, Role* r) {
            if (r)
                list = market_.listFor(day, *r, login_.serverNow());
        });
        if (list)
            s.send(mw::encode(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST, *list));
    });
    routeRequest<mw::C2MS_BuyXianGouItem>(
        server, app::MSG_C2MS_BUY_XIANGOU_ITEM, "limited-purchase purchase",
        [this](Session& s, mw::C2MS_BuyXianGouItem& q) {
            const std::string user = login_.roleUserOf(s, "limited-purchase purchase");
            if (user.empty())
                return;
            std::optional<ShopOutcome> out;
            login_.accounts().changeLimitedDay(user, [&](LimitedDay& day, Role* r) {
                if (r)
                    out = market_.buy(day, *r, q.index, login_.serverNow(), random_);
            });
            // Only the log line depends on the refusal; the replies below are sent either way, so
            // the client learns of a refused purchase.
            if (out && out->refusal)
                engine::logInfo(kTag, "limited-purchase purchase refused (", out->refusal, ")");
            if (out)
                sendAll(s, out->pushes);
        });
    routeRequest<mw::C2MS_OneKey>(
        server, app::MSG_C2MS_BUY_VIP_PACK, "VIP pack", [this](Session& s, mw::C2MS_OneKey& q) {
            act(s, "VIP pack", [&](Role& r) { return buyVipPack(r, q.key, shippedShopTables(), random_); });
        });
    // Only reads the account, so it needs no change of the role.
    server.route(app::MSG_C2MS_OPEN_YUEKA, [this](Session& s, engine::CRecvMsg&) {
        const std::string user = login_.roleUserOf(s, "monthly cards");
        if (std::optional<Account> a = user.empty() ? std::nullopt : login_.accounts().find(user))
            s.send(mw::encode(app::MSG_MS2C_OPEN_YUEKA, monthlyState(a->role, serverDay(login_.serverNow()))));
    });
    routeRequest<mw::C2MS_LingquYueka>(
        server, app::MSG_C2MS_LINGQU_YUEKA, "monthly-card claim", [this](Session& s, mw::C2MS_LingquYueka& q) {
            act(s, "monthly-card claim",
                [&](Role& r) { return claimMonthly(r, q.type, shippedShopTables(), serverDay(login_.serverNow())); });
        });
    server.route(app::MSG_C2MS_GETBUJI_EVERYDAY, [this](Session& s, engine::CRecvMsg&) {
        act(s, "daily supply", [&](Role& r) { return claimSupply(r, login_.serverNow()); });
    });
    server.route(app::MSG_C2MS_LIBAO_DUIHUAN, [this](Session& s, engine::CRecvMsg& msg) {
        mw::C2MS_LibaoDuihuan q;
        // A request that does not read is still taken through act, so the client gets a refusal
        // and is not left waiting for an answer.
        const bool read = mw::readWhole(msg, q);
        const GiftCodes& codes = *options_.giftCodes;
        act(s, "gift code", [&](Role& r) {
            if (read)
                return redeemGiftCode(r, q.code, codes, random_);
            engine::logInfo(kTag, "a gift code request that does not read; refused");
            return refused(app::eRI_Duihuan_Lingqu_False, app::MSG_MS2C_LIBAO_DUIHUAN);
        });
    });
    // A state file of the server before the cards' end days counted the days bought alone: they
    // run from the role's first login on this one.
    login_.beforeInitReturn([this](Session&, const std::string& user) {
        if (user.empty())
            return;
        const int64_t today = serverDay(login_.serverNow());
        // Only keys without an end day are filled in, so later logins do not move the end. With 30
        // days bought and today at 100, the end becomes 130 and daysLeft gives 30.
        login_.accounts().updateRole(user, [today](Role& r) {
            for (const auto& [key, days] : r.shop.cardDays)
                if (!r.welfare.cardEnd.count(key))
                    r.welfare.cardEnd[key] = today + days;
        });
    });
    login_.addHintSource([this](const std::string& user, std::array<int64_t, 19>& flags) { hints(user, flags); });
    if (options_.limitedPurchase)
        login_.afterInitReturn([this](Session& s, const std::string& user) {
            if (user.empty())
                return;
            std::lock_guard lock(mutex_);
            // A newer login of the same user replaces the connection, so the list goes to the
            // latest one.
            listWaiting_[user] = s.id();
        });
}

} // namespace devserver
