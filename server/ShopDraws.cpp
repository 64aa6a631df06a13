/*
 * Deals the cards of a hero draw and grants the one that is picked, working on the Role it is
 * handed. drawCards settles the price, steps the count toward a purple card and stores the cards
 * of seedCards in r.draws; selectCard takes one from there and drops the rest. Cards in r.draws
 * block a new draw until a pick has emptied it. Both bring the role to the current day first, and
 * both return their messages in a ShopOutcome instead of sending them.
 */
#include "server/ShopDraws.h"

#include <algorithm>

#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/public/VipConfig.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "server/HeroRoutes.h"
#include "server/ItemRoutes.h"
#include "server/ShopTables.h"

namespace devserver {

namespace {
namespace mw = app::msgwire;
using engine::CSendMsg;
constexpr const char* kTag = "devserver";
constexpr int64_t kDaySeconds = 86400;

// The items a card may hold, with the least and most of each.
struct ItemCard {
    int64_t id, least, most;
};
constexpr ItemCard kItemCards[] = {
    {app::eSTID_Euip_SS, 5, 20},
    {app::eSTID_Euip_US, 1, 5},
    {app::eSTID_SkillBook1, 1, 2},
    {50001, 1, 1}, // a hero-soul item
};

int64_t between(int64_t least, int64_t most, std::mt19937_64& random) {
    // Both ends are included, and least must not exceed most.
    return std::uniform_int_distribution<int64_t>(least, most)(random);
}

template <typename T> const T& anyOf(const std::vector<T>& v, std::mt19937_64& random) {
    // v must not be empty, or the upper bound would be -1; the callers test their pool first.
    return v[size_t(between(0, int64_t(v.size()) - 1, random))];
}

mw::DrawResult silverCard(std::mt19937_64& random) {
    // 1000 to 5000 silver in steps of 500.
    return {app::eDT_Gold, 0, 0, 500 * between(2, 10, random)};
}

mw::DrawResult itemCard(std::mt19937_64& random) {
    const ItemCard& c = kItemCards[size_t(between(0, int64_t(std::size(kItemCards)) - 1, random))];
    return {app::eDT_Item, c.id, 0, between(c.least, c.most, random)};
}

// Fragments of any base template of star 3 to 5; silver when the table has none.
mw::DrawResult fragmentCard(const HeroTables& heroes, std::mt19937_64& random) {
    // A default-built role takes the player's place, so fragments of heroes the player already
    // holds can still come up.
    static const Role nobody;
    const std::vector<const HeroTemplate*> pool = lackingTemplates(nobody, heroes, {3, 4, 5});
    if (pool.empty())
        return silverCard(random);
    return {app::eDT_CardPiece, anyOf(pool, random)->id, 0, between(3, 10, random)};
}

mw::DrawResult heroCard(const Role& r, bool purple, const HeroTables& heroes, std::mt19937_64& random) {
    // A role that lacks no hero of this star still gets a card: fragments, or silver if there are
    // no templates for those either.
    const std::vector<const HeroTemplate*> pool =
        lackingTemplates(r, heroes, {purple ? kPurpleHeroStar : kOrdinaryHeroStar});
    if (!pool.empty())
        return {app::eDT_Card, anyOf(pool, random)->id, 0, 1};
    engine::logInfo(kTag, "the role holds every hero of star ", purple ? kPurpleHeroStar : kOrdinaryHeroStar,
                    ": a draw holds fragments in the hero's place");
    return fragmentCard(heroes, random);
}

CSendMsg drawUpdate(const Role& r) {
    mw::MS2C_DrawUpdate u;
    u.drawnToday = r.freeDrawsToday;
    u.purpleCount = r.drawsToPurple;
    for (const mw::DrawResult& d : r.draws)
        u.results.push_back({d.type_, d.id, d.level, d.num});
    return mw::encode(app::MSG_MS2C_DRAW_UPDATE, u);
}

ShopOutcome waitingAgain(const Role& r, const char* why) {
    engine::logInfo(kTag, why, ": the ", r.draws.size(), " waiting cards are sent again");
    ShopOutcome o;
    o.pushes.push_back(drawUpdate(r));
    return o;
}

// The count toward a sure purple card after an ordinary draw; true when this draw is the purple one.
bool stepTowardPurple(Role& r) {
    // A stored count outside 0 to 9 is brought into range first. From 9, nine draws lead down to 0
    // and return false; the tenth returns true and sets 9 again.
    const int64_t count = std::clamp<int64_t>(r.drawsToPurple, 0, kDrawsToPurple);
    r.drawsToPurple = count == 0 ? kDrawsToPurple : count - 1;
    return count == 0;
}
} // namespace

int64_t serverDay(int64_t now) {
    // Rounds down before 1970 as well, where plain division would round toward zero: -1 gives
    // -86400 / 86400 = -1, not day 0.
    return now >= 0 ? now / kDaySeconds : (now - kDaySeconds + 1) / kDaySeconds;
}

void freshenShopDay(Role& r, int64_t today) {
    if (r.shop.day == today)
        return;
    // Waiting cards and the count toward a purple card are left alone, so they carry over
    // midnight.
    r.shop.day = today;
    r.freeDrawsToday = 0;
    r.goldBuy = 0;
}

int64_t freeDrawsLeft(const Role& r, int64_t today) {
    const VipLevelRow* row = vipRow(r.idle.vip, "free draw");
    if (!row)
        return 0;
    // Draws counted on another day are ignored, so the answer is right even for a role that has
    // not been freshened.
    const int64_t used = r.shop.day == today ? r.freeDrawsToday : 0;
    // The used draws can exceed the row's number, for instance after a change of row; the result
    // then stays at 0.
    return std::max<int64_t>(0, row->drawNum - used);
}

std::vector<mw::DrawResult> seedCards(const Role& r, bool purple, const HeroTables& heroes, std::mt19937_64& random) {
    // Entries in braces are evaluated left to right, so the order in which the cards consume
    // random is fixed.
    std::vector<mw::DrawResult> cards = {heroCard(r, purple, heroes, random), fragmentCard(heroes, random),
                                         itemCard(random), silverCard(random)};
    switch (between(0, 2, random)) {
    case 0:
        cards.push_back(fragmentCard(heroes, random));
        break;
    case 1:
        cards.push_back(itemCard(random));
        break;
    default:
        cards.push_back(silverCard(random));
        break;
    }
    // Without this the hero would sit in the first place of every draw.
    std::shuffle(cards.begin(), cards.end(), random);
    return cards;
}

ShopOutcome drawCards(Role& r, DrawKind kind, int64_t today, const HeroTables& heroes, std::mt19937_64& random) {
    freshenShopDay(r, today);
    // Tested ahead of the price and the counts, so a repeated request neither pays nor uses up a
    // free draw.
    if (!r.draws.empty())
        return waitingAgain(r, "a draw while cards wait");
    const bool ordinary = kind == DrawKind::Ordinary;
    const bool free = ordinary && freeDrawsLeft(r, today) > 0;
    const int64_t price = free ? 0 : ordinary ? app::DRAW_CARD_PRICE : app::MULTIPLE_DRAW_CARD_PRICE;
    ShopOutcome o;
    if (r.yuanBao < price) {
        o.refusal = app::eDC_NotEnougthYuanBao;
        o.pushes.push_back(mw::encode(app::MSG_MS2C_ERROR_INFO, mw::ResultReply{o.refusal}));
        return o;
    }
    if (price > 0) {
        r.yuanBao -= price;
        o.pushes.push_back(mw::encode(app::MSG_MS2C_ROLE_UPDATA_YUANBAO, mw::RoleValue{r.yuanBao}));
    }
    if (free)
        ++r.freeDrawsToday;
    // Free and paid ordinary draws both move the count; an advanced draw leaves it where it is.
    const bool purple = ordinary ? stepTowardPurple(r) : true;
    r.draws = seedCards(r, purple, heroes, random);
    o.pushes.push_back(drawUpdate(r));
    return o;
}

ShopOutcome selectCard(Role& r, int64_t pick, int64_t today, int64_t now, std::mt19937_64& random) {
    freshenShopDay(r, today);
    // With no cards waiting every pick ends here, so repeating a pick that was granted does not
    // grant it twice.
    if (pick < 1 || pick > int64_t(r.draws.size()))
        return waitingAgain(r, "a pick naming none of the waiting cards");
    // pick counts from 1, the vector from 0. The card is copied because the clear below destroys
    // the element.
    const mw::DrawResult card = r.draws[size_t(pick - 1)];
    r.draws.clear();
    ShopOutcome o;
    o.pushes.push_back(drawUpdate(r));
    grantAndNotify(r, {{card.type_, card.id, card.level, card.num}}, random, o.pushes, now);
    return o;
}

} // namespace devserver
