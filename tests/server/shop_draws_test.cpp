// The development server's hero draws: what a draw costs and refuses, the five seeded cards, the
// count toward a sure purple card, waiting cards answered again, the pick and its grant, the
// day's reset at server midnight, the state file (an older file loading), and the same over real
// connections with the hint's free-draw flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/net/ActivitorMsgs.h"
#include "app/net/HeroMsgs.h"
#include "app/net/ItemMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/public/VipConfig.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/itemsCfg.h"
#include "server/HeroRoutes.h"
#include "server/HeroTables.h"
#include "server/ShopDraws.h"
#include "server/ShopTables.h"
#include "support/EngineFixture.h"
#include "tests/server/ModeServerFixture.h"

namespace {

namespace mw = app::msgwire;
using devserver::DrawKind;
using devserver::Role;
// A server day is a whole number of 86400-second days, so day 20,000 runs from second
// 1,728,000,000 up to, but not including, 1,728,086,400.
constexpr int64_t kToday = 20'000;

// Gives the message types in the order they were pushed, so comparing with a list checks order,
// number and kind at once.
std::vector<engine::MsgId> ids(const devserver::ShopOutcome& o) {
    std::vector<engine::MsgId> v;
    for (const engine::CSendMsg& m : o.pushes)
        v.push_back(engine::CRecvMsg::fromSend(m).GetType());
    return v;
}

// A position past the last push throws from at() and fails the test. A body that does not read
// whole is only recorded as a failure, and the caller goes on with whatever was filled in.
template <typename T> T decodedAt(const devserver::ShopOutcome& o, size_t i) {
    engine::CRecvMsg m = engine::CRecvMsg::fromSend(o.pushes.at(i));
    T out;
    EXPECT_TRUE(mw::readWhole(m, out)) << app::msgName(m.GetType());
    return out;
}

// An id the hero table lacks gives -1, which equals no star the tests expect.
int64_t starOf(const mw::DrawResult& card) {
    const devserver::HeroTemplate* t = devserver::shippedHeroTables().hero(card.id);
    return t ? t->star : -1;
}

// Calls the draw functions directly on a Role in memory, with no connection, account or state
// file. The day and the random engine are passed in, so the results do not depend on the real
// time.
class ShopDraws : public ::testing::Test {
protected:
    void SetUp() override { app::loadCatalogues(); }
    // With the default day the used draws count as today's; an earlier day makes them stale, so
    // that the next draw starts from none. The count toward a purple card starts full, not at
    // zero.
    static Role role(int64_t yuanbao, int64_t usedToday = 0, int64_t day = kToday) {
        Role r;
        r.created = true;
        r.numId = 12345678;
        r.yuanBao = yuanbao;
        r.freeDrawsToday = usedToday;
        r.drawsToPurple = devserver::kDrawsToPurple;
        r.shop.day = day;
        return r;
    }
    // Successive calls go on through the same random sequence, so what a later draw holds depends
    // on the draws and picks before it.
    devserver::ShopOutcome draw(Role& r, DrawKind kind = DrawKind::Ordinary) {
        return devserver::drawCards(r, kind, kToday, devserver::shippedHeroTables(), random);
    }
    // GoogleTest builds a new fixture object for each test, so every test starts from the same
    // sequence whatever ran before it.
    std::mt19937_64 random{5};
};

} // namespace

TEST_F(ShopDraws, ADrawIsFreeWhileTheDaysDrawsLastElseItsPriceOrRefused) {
    // Read from the shipped table's first row, the grade a new Role has, so the cases below hold
    // if that number of free draws is changed.
    const int64_t freeADay = devserver::shippedShopTables().vip.at(0).drawNum;
    // With no free draw a day the first and fourth cases could not come out as free.
    ASSERT_GE(freeADay, 1);
    struct Case {
        const char* what;
        DrawKind kind;
        int64_t yuanbao, used, day, refusal, yuanbaoAfter, usedAfter;
    };
    // A paid draw takes its price and leaves the used count alone: 100 yuanbao with none free ends
    // at 0 with the count still at its limit. In the row for yesterday the stale count drops to 0
    // and this draw makes it 1. The advanced draw does not touch the count even when the day's
    // free draws are unused, and one yuanbao below its price is refused.
    const Case cases[] = {
        {"a free draw with no yuanbao", DrawKind::Ordinary, 0, 0, kToday, 0, 0, 1},
        {"none free, 99 yuanbao", DrawKind::Ordinary, 99, freeADay, kToday, app::eDC_NotEnougthYuanBao, 99, freeADay},
        {"none free, 100 yuanbao", DrawKind::Ordinary, 100, freeADay, kToday, 0, 0, freeADay},
        {"yesterday's draws do not count", DrawKind::Ordinary, 0, freeADay, kToday - 1, 0, 0, 1},
        {"the advanced draw is never free", DrawKind::Advanced, 799, 0, kToday, app::eDC_NotEnougthYuanBao, 799, 0},
        {"the advanced draw at 800", DrawKind::Advanced, 800, 0, kToday, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role r = role(c.yuanbao, c.used, c.day);
        const devserver::ShopOutcome o = draw(r, c.kind);
        EXPECT_EQ(o.refusal, c.refusal);
        // A refusal is one error message carrying the same code as the outcome. The checks after
        // this block are for draws that went through.
        if (c.refusal) {
            EXPECT_EQ(ids(o), std::vector<engine::MsgId>{app::MSG_MS2C_ERROR_INFO});
            EXPECT_EQ(decodedAt<mw::ResultReply>(o, 0).result, c.refusal);
            continue;
        }
        EXPECT_EQ(r.yuanBao, c.yuanbaoAfter);
        EXPECT_EQ(r.freeDrawsToday, c.usedAfter);
        std::vector<engine::MsgId> expected;
        // The balance is sent only when it changed, and ahead of the cards; a free draw pushes the
        // draw update alone.
        if (c.yuanbao != c.yuanbaoAfter)
            expected.push_back(app::MSG_MS2C_ROLE_UPDATA_YUANBAO);
        expected.push_back(app::MSG_MS2C_DRAW_UPDATE);
        EXPECT_EQ(ids(o), expected);
        // The draw update comes last, so counting from the end finds it after a free draw and a
        // paid one alike.
        const auto update = decodedAt<mw::MS2C_DrawUpdate>(o, o.pushes.size() - 1);
        EXPECT_EQ(update.drawnToday, c.usedAfter);
        EXPECT_EQ(update.results.size(), devserver::kDrawCards);
        ASSERT_EQ(r.draws.size(), devserver::kDrawCards) << "the cards wait on the role";
        // The waiting cards must match the sent ones position by position, because a pick names a
        // card only by its place.
        for (size_t i = 0; i < r.draws.size(); ++i)
            EXPECT_EQ((mw::DrawResultWire{r.draws[i].type_, r.draws[i].id, r.draws[i].level, r.draws[i].num}),
                      update.results[i]);
    }
}

TEST_F(ShopDraws, FiveSeededCardsOfAHeroFragmentsAnItemAndSilver) {
    Role r = role(0);
    const std::vector<mw::DrawResult> first = devserver::seedCards(r, false, devserver::shippedHeroTables(), random);
    // Seeded like the fixture's engine, which must be unused before the first seedCards call; one
    // extra number taken from it would shift the sequence and the two hands would differ.
    std::mt19937_64 same{5};
    EXPECT_EQ(first, devserver::seedCards(r, false, devserver::shippedHeroTables(), same)) << "the seed decides";
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        std::mt19937_64 rnd{seed};
        const std::vector<mw::DrawResult> cards = devserver::seedCards(r, false, devserver::shippedHeroTables(), rnd);
        ASSERT_EQ(cards.size(), devserver::kDrawCards);
        // Reading a kind that was not drawn inserts a zero, so a missing kind fails its check
        // below instead of throwing.
        std::map<int64_t, int> kinds;
        for (const mw::DrawResult& c : cards) {
            ++kinds[c.type_];
            EXPECT_GT(c.num, 0);
        }
        // Exactly one hero and at least one each of fragments, item and silver make four cards.
        // The fifth may repeat one of the last three, but is never a second hero.
        EXPECT_EQ(kinds[app::eDT_Card], 1) << "one hero";
        EXPECT_GE(kinds[app::eDT_CardPiece], 1);
        EXPECT_GE(kinds[app::eDT_Item], 1);
        EXPECT_GE(kinds[app::eDT_Gold], 1);
        for (const mw::DrawResult& c : cards)
            if (c.type_ == app::eDT_CardPiece) {
                // Held fragments are keyed by the base template's id, so a card naming a later
                // stage could not be granted.
                EXPECT_EQ(devserver::heroStage(c.id), 0) << "fragments name a base template";
            }
    }
}

TEST_F(ShopDraws, TheTenthOrdinaryDrawHoldsAStarFourHeroAndTheCountStartsAgain) {
    // Enough for all eleven draws even if each were paid: 11 x 100 is 1,100. No refusal can then
    // interrupt the count.
    Role r = role(100'000, 0);
    std::vector<int64_t> counts, stars;
    for (int n = 0; n < 11; ++n) {
        ASSERT_EQ(draw(r).refusal, 0);
        counts.push_back(r.drawsToPurple);
        for (const mw::DrawResult& c : r.draws)
            if (c.type_ == app::eDT_Card)
                stars.push_back(starOf(c));
        // The cards must be picked before the next draw. While they wait, a draw only answers them
        // again and the count would stay where it is.
        ASSERT_EQ(devserver::selectCard(r, 1, kToday, 0, random).refusal, 0);
    }
    // The count goes from 9 to 8 on the first draw and reaches 0 on the ninth. The tenth draw
    // finds 0, holds the star-4 hero and sets the count back to 9, and the eleventh lowers it to 8
    // again.
    EXPECT_EQ(counts, (std::vector<int64_t>{8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8}));
    EXPECT_EQ(stars, (std::vector<int64_t>{3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3}));

    // The advanced draw holds a star-4 hero and leaves the count; an older count above 9 is 9.
    Role a = role(800);
    a.drawsToPurple = 5;
    ASSERT_EQ(draw(a, DrawKind::Advanced).refusal, 0);
    EXPECT_EQ(a.drawsToPurple, 5);
    EXPECT_EQ(starOf(*std::find_if(a.draws.begin(), a.draws.end(),
                                   [](const mw::DrawResult& c) { return c.type_ == app::eDT_Card; })),
              4);
    Role old = role(0);
    old.drawsToPurple = 10;
    draw(old);
    // The count of 10 is first cut to 9 and then lowered by this draw, hence 8 and not 9.
    EXPECT_EQ(old.drawsToPurple, 8);
}

TEST_F(ShopDraws, WaitingCardsAreAnsweredAgainAndAPickNamingNoneGrantsNothing) {
    // The first draw is free and leaves all 1000, which would cover an advanced draw at 800. An
    // unchanged balance below therefore shows that the waiting cards are looked at before any
    // price.
    Role r = role(1000);
    ASSERT_EQ(draw(r).refusal, 0);
    // Each case works on its own copy of this state, so none sees what another did.
    const Role drawn = r;
    struct Case {
        const char* what;
        std::function<devserver::ShopOutcome(Role&)> act;
    };
    // Picks count from 1, so with five cards 0 and 6 lie just outside the range. Such a pick is no
    // refusal: it gets the same answer as a repeated draw, the waiting cards once more.
    const Case cases[] = {
        {"an ordinary draw", [&](Role& x) { return draw(x); }},
        {"an advanced draw", [&](Role& x) { return draw(x, DrawKind::Advanced); }},
        {"pick 0", [&](Role& x) { return devserver::selectCard(x, 0, kToday, 0, random); }},
        {"pick 6", [&](Role& x) { return devserver::selectCard(x, 6, kToday, 0, random); }},
        {"pick -1", [&](Role& x) { return devserver::selectCard(x, -1, kToday, 0, random); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role x = drawn;
        const devserver::ShopOutcome o = c.act(x);
        EXPECT_EQ(o.refusal, 0);
        EXPECT_EQ(ids(o), std::vector<engine::MsgId>{app::MSG_MS2C_DRAW_UPDATE});
        const auto update = decodedAt<mw::MS2C_DrawUpdate>(o, 0);
        ASSERT_EQ(update.results.size(), drawn.draws.size());
        EXPECT_EQ(update.results[2].id, drawn.draws[2].id);
        EXPECT_EQ(x.yuanBao, drawn.yuanBao) << "nothing charged";
        EXPECT_EQ(x.draws, drawn.draws);
        EXPECT_EQ(x.holdings, drawn.holdings) << "nothing granted";
        EXPECT_EQ(x.items, drawn.items);
        EXPECT_EQ(x.gold, drawn.gold);
    }
}

TEST_F(ShopDraws, APickSendsTheEmptyUpdateThenTheGrantAndItsNotice) {
    const devserver::HeroTables& heroes = devserver::shippedHeroTables();
    // An empty role lacks every hero, so this lists the star-3 templates of the shipped table and
    // the test needs no fixed id.
    const std::vector<const devserver::HeroTemplate*> threes = devserver::lackingTemplates(Role{}, heroes, {3});
    ASSERT_FALSE(threes.empty());
    const int64_t hero = threes.front()->id;
    // A held hero is turned into this many of its fragments, and into one where the table's number
    // is below 1.
    const int64_t unite = std::max<int64_t>(1, threes.front()->unite);
    struct Case {
        const char* what;
        mw::DrawResult card;
        bool holdsHero;
        engine::MsgId push;
        // What the notice must name. It differs from the card only for the held hero, where one
        // hero card becomes the fragments given in its place.
        mw::GainWire noticed;
    };
    const Case cases[] = {
        {"a hero", {app::eDT_Card, hero, 0, 1}, false, app::MSG_MS2C_ADD_HERO, {app::eDT_Card, hero, 0, 1}},
        {"a held hero comes as its fragments",
         {app::eDT_Card, hero, 0, 1},
         true,
         app::MSG_MS2C_PIECE_UPDATE,
         {app::eDT_CardPiece, hero, 0, unite}},
        {"hero fragments",
         {app::eDT_CardPiece, hero, 0, 7},
         false,
         app::MSG_MS2C_PIECE_UPDATE,
         {app::eDT_CardPiece, hero, 0, 7}},
        {"an item",
         {app::eDT_Item, app::eSTID_Euip_SS, 0, 9},
         false,
         app::MSG_MS2C_ITEMS_ADD,
         {app::eDT_Item, app::eSTID_Euip_SS, 0, 9}},
        {"silver", {app::eDT_Gold, 0, 0, 1500}, false, app::MSG_MS2C_ROLE_UPDATA_GOLD, {app::eDT_Gold, 0, 0, 1500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role r = role(0);
        if (c.holdsHero)
            r.holdings.heroes.push_back({"{held}", hero, 0, 0, 0, 0, 1});
        // Taken after the held hero is added, so the size checks below compare with what the role
        // had just before the pick.
        const Role before = r;
        // The card under test is second, and the silver cards around it have amounts of their own,
        // so a pick that is off by one place shows up as a wrong grant.
        r.draws = {{app::eDT_Gold, 0, 0, 1},
                   c.card,
                   {app::eDT_Gold, 0, 0, 2},
                   {app::eDT_Gold, 0, 0, 3},
                   {app::eDT_Gold, 0, 0, 4}};
        // 777 stands for the current time and must come back as the granted hero's acquired time.
        const devserver::ShopOutcome o = devserver::selectCard(r, 2, kToday, 777, random);
        ASSERT_EQ(o.refusal, 0);
        // The order matters here: first the cards are cleared, then the gain arrives, then the
        // notice names it.
        EXPECT_EQ(ids(o), (std::vector<engine::MsgId>{app::MSG_MS2C_DRAW_UPDATE, c.push, app::MSG_MS2C_GET_NOTICE}));
        EXPECT_TRUE(decodedAt<mw::MS2C_DrawUpdate>(o, 0).results.empty()) << "the update without cards";
        EXPECT_TRUE(r.draws.empty());
        EXPECT_EQ(decodedAt<mw::MS2C_GetNotice>(o, 2).entries, std::vector<mw::GainWire>{c.noticed});
        // The branches follow what was gained, not what was drawn, so the held hero is checked as
        // fragments.
        if (c.noticed.type_ == app::eDT_Card) {
            ASSERT_EQ(r.holdings.heroes.size(), before.holdings.heroes.size() + 1);
            EXPECT_EQ(r.holdings.heroes.back().templateId, hero);
            EXPECT_EQ(r.holdings.heroes.back().acquired, 777);
            EXPECT_EQ(decodedAt<mw::MS2C_HeroList>(o, 1).heroes.at(0).templateId, hero);
        }
        if (c.noticed.type_ == app::eDT_CardPiece) {
            EXPECT_EQ(r.holdings.fragments.at(hero), c.noticed.num);
            EXPECT_EQ(r.holdings.heroes.size(), before.holdings.heroes.size()) << "one hero a type";
        }
        if (c.noticed.type_ == app::eDT_Item) {
            EXPECT_EQ(r.items.at(app::eSTID_Euip_SS), 9);
        }
        if (c.noticed.type_ == app::eDT_Gold) {
            EXPECT_EQ(r.gold, before.gold + 1500);
        }
    }
}

TEST_F(ShopDraws, TheDaysDrawsAndSilverPurchasesStartAgainAtServerMidnight) {
    struct Case {
        const char* what;
        int64_t day, now;
        // One expected value serves both counters, as each starts at 1 and they are reset
        // together.
        int64_t usedAfter;
    };
    // The first second of day 20,001, which is 1,728,086,400; one second less still divides down
    // to day 20,000.
    const int64_t midnight = (kToday + 1) * 86400;
    // The last row has day 0, which no longer matches the current day, so its counts are dropped
    // as stale even though midnight has not come.
    const Case cases[] = {
        {"a second before midnight", kToday, midnight - 1, 1},
        {"at midnight", kToday, midnight, 0},
        {"days later", kToday, midnight + 5 * 86400, 0},
        {"a file without a day", 0, midnight - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role r = role(0, 1, c.day);
        r.goldBuy = 1;
        devserver::freshenShopDay(r, devserver::serverDay(c.now));
        EXPECT_EQ(r.freeDrawsToday, c.usedAfter);
        EXPECT_EQ(r.goldBuy, c.usedAfter);
        // The day is stamped along with the reset; without it the next call would take the
        // counters for old ones again.
        EXPECT_EQ(r.shop.day, devserver::serverDay(c.now));
        EXPECT_EQ(devserver::freeDrawsLeft(r, devserver::serverDay(c.now)),
                  devserver::shippedShopTables().vip.at(0).drawNum - c.usedAfter);
    }
    // Plain integer division rounds toward zero and would put -1 into day 0, so the day has to be
    // rounded down.
    EXPECT_EQ(devserver::serverDay(-1), -1) << "a time before the epoch is in the day before";
    Role noRow = role(0, 0);
    noRow.idle.vip = 99;
    EXPECT_EQ(devserver::freeDrawsLeft(noRow, kToday), 0) << "a grade without a row has no free draw";
}

TEST(ShopDrawStateFile, TheDrawStateIsKeptAndAnOlderFileLoads) {
    app::loadCatalogues();
    testsupport::TempDir tmp;
    const std::string path = tmp.path() + "/state.json";
    std::string user;
    Role r;
    r.created = true;
    r.freeDrawsToday = 1;
    r.drawsToPurple = 4;
    r.draws = {{app::eDT_Card, 100003, 0, 1}, {app::eDT_Gold, 0, 0, 2000}};
    r.shop.day = kToday;
    {
        // This object is gone before the next one opens the path, so the values compared below
        // come from the file and not from memory.
        devserver::Accounts a(path);
        ASSERT_EQ(a.registerAccount("drawer", "pw"), engine::eLET_LoginNoError);
        int result = 0;
        user = *a.checkPassword("drawer", "pw", result);
        a.setRole(user, r);
    }
    {
        const Role loaded = devserver::Accounts(path).find(user)->role;
        EXPECT_EQ(loaded.freeDrawsToday, 1);
        EXPECT_EQ(loaded.drawsToPurple, 4);
        EXPECT_EQ(loaded.draws, r.draws);
        EXPECT_EQ(loaded.shop.day, kToday);
    }
    // A file of the server before the draws: its shop record has no day.
    nlohmann::json doc;
    std::ifstream(path) >> doc;
    size_t stripped = 0;
    // Walks the whole document, so the test need not know where in the file the shop record lies.
    // A std::function is used because the lambda calls itself.
    std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& j) {
        if (j.is_object()) {
            // The check comes first because indexing a missing key would add it to the object.
            // Erasing by key returns how many entries went, which makes the count.
            if (j.contains("shop") && j["shop"].is_object())
                stripped += j["shop"].erase("day");
            for (auto& [key, value] : j.items())
                strip(value);
        } else if (j.is_array()) {
            for (nlohmann::json& e : j)
                strip(e);
        }
    };
    strip(doc);
    // One account means one shop record. With none stripped the file would still have its day, and
    // the checks below would not be about an older file.
    ASSERT_EQ(stripped, 1u);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the file is read again.
    std::ofstream(path) << doc.dump();
    const Role older = devserver::Accounts(path).find(user)->role;
    EXPECT_EQ(older.shop.day, 0);
    EXPECT_EQ(older.draws, r.draws) << "the waiting cards are kept";
    // The loaded count is 1, but day 0 differs from today, so refreshing drops it to 0. The copy
    // keeps the role as it was loaded.
    Role fresh = older;
    devserver::freshenShopDay(fresh, kToday);
    EXPECT_EQ(fresh.freeDrawsToday, 0) << "draws of an unknown day count for none";
}

namespace {
// Runs the draws through real connections to a server, with the account's role and the server's
// clock set by the test.
class DrawRoutes : public servertest::ModeServer {
protected:
    int64_t hint(servertest::Peer& p) {
        // Waits for one hint more than have already arrived, so an earlier answer is not taken for
        // the new one.
        const size_t n = p.count(app::MSG_MS2C_GAME_HINT) + 1;
        p.send(app::MSG_C2MS_GET_GAME_HINT, mw::NoFields{});
        const auto h = p.reply<mw::MS2C_GameHint>(app::MSG_MS2C_GAME_HINT, n);
        // The flags are sent without names, in the order of the tip ids, so the id's position is
        // also the flag's.
        const auto at = std::find(mw::kGameHintTipIds.begin(), mw::kGameHintTipIds.end(), "sd_mf_wj_zm");
        return h.flags[size_t(at - mw::kGameHintTipIds.begin())];
    }
};
} // namespace

TEST_F(DrawRoutes, ADrawAndItsPickOverTheConnectionAndTheHintWhileAFreeDrawIsLeft) {
    const std::string user = account([](Role& r) {
        // 150 covers one ordinary draw at 100 but not the advanced one at 800, and the steps below
        // use both facts.
        r.yuanBao = 150;
        r.drawsToPurple = devserver::kDrawsToPurple;
    });
    servertest::Peer& p = online(user);
    EXPECT_EQ(hint(p), 1) << "a free draw left";

    p.send(app::MSG_C2MS_DRAW_BEGIN, mw::NoFields{});
    const auto drawn = p.reply<mw::MS2C_DrawUpdate>(app::MSG_MS2C_DRAW_UPDATE);
    EXPECT_EQ(drawn.drawnToday, 1);
    EXPECT_EQ(drawn.purpleCount, 8);
    ASSERT_EQ(drawn.results.size(), devserver::kDrawCards);
    EXPECT_EQ(hint(p), 0) << "the free draw is used";

    // A new login shows the waiting cards in its role data.
    servertest::Peer& again = online(user);
    const auto roleData = again.reply<mw::MS2C_RoleDataLogin>(app::MSG_MS2C_ROLE_DATA_LOGIN);
    ASSERT_EQ(roleData.draws.size(), devserver::kDrawCards);
    // The pick further down names this fifth card, so the new connection has to show it in the
    // same place.
    EXPECT_EQ(roleData.draws[4].id, drawn.results[4].id);

    // Marks the end of the login messages, so that only what the pick causes is looked at.
    const size_t mark = again.mark();
    again.send(app::MSG_C2MS_DRAW_SELECT, mw::C2MS_DrawSelect{5, 0});
    ASSERT_TRUE(again.wait(app::MSG_MS2C_GET_NOTICE));
    const std::vector<engine::MsgId> sent = again.since(mark);
    // The test does not fix which kind of card was drawn, so only the first and last messages are
    // pinned, with at least one grant between them.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front(), app::MSG_MS2C_DRAW_UPDATE);
    EXPECT_EQ(sent.back(), app::MSG_MS2C_GET_NOTICE);
    EXPECT_TRUE(role(user).draws.empty());
    const auto notice = again.reply<mw::MS2C_GetNotice>(app::MSG_MS2C_GET_NOTICE);
    ASSERT_EQ(notice.entries.size(), 1u);
    // A hero card's entry is not compared by id here; the other kinds keep the card's id in the
    // notice.
    if (drawn.results[4].type_ != app::eDT_Card) {
        EXPECT_EQ(notice.entries[0].ID, drawn.results[4].id);
    }

    // No free draw left and 150 yuanbao: the advanced draw is refused, the ordinary one paid.
    again.send(app::MSG_C2MS_DRAW_MULTIPLE, mw::NoFields{});
    EXPECT_EQ(again.reply<mw::ResultReply>(app::MSG_MS2C_ERROR_INFO).result, app::eDC_NotEnougthYuanBao);
    again.send(app::MSG_C2MS_DRAW_BEGIN, mw::NoFields{});
    // The second draw update on this connection: the first was the empty one that answered the
    // pick.
    EXPECT_EQ(again.reply<mw::MS2C_DrawUpdate>(app::MSG_MS2C_DRAW_UPDATE, 2).results.size(), devserver::kDrawCards);
    EXPECT_EQ(role(user).yuanBao, 150 - app::DRAW_CARD_PRICE);

    // After server midnight the hint and the next login's role data count no draw of today.
    clock = (clock.load() / 86400 + 1) * 86400;
    // The clock now stands at the first second of the next day, so the flag is back at 1 although
    // nothing was drawn or reset by request.
    EXPECT_EQ(hint(again), 1);
    servertest::Peer& tomorrow = online(user);
    EXPECT_EQ(tomorrow.reply<mw::MS2C_RoleDataLogin>(app::MSG_MS2C_ROLE_DATA_LOGIN).freeDrawsToday, 0);
}

TEST_F(ShopDraws, AnEntryTheGainWriterCannotGrantIsLoggedAndLeftOutOfTheNotice) {
    // Has to exist before the picks, since it counts the warnings they write.
    engine::LogCapture log(engine::LogLevel::Warn);
    struct Case {
        const char* what;
        mw::DrawResult card;
    };
    const Case cases[] = {
        {"a kind it does not grant", {app::eDT_PlayerExp, 0, 0, 50}},
        {"a hero the table lacks", {app::eDT_Card, 999999, 0, 1}},
        {"fragments of no base template", {app::eDT_CardPiece, 101003, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role r = role(0);
        const Role before = r;
        r.draws = {c.card};
        const devserver::ShopOutcome o = devserver::selectCard(r, 1, kToday, 0, random);
        // The pick is still used up: the cards are cleared and a notice follows, but no grant
        // message stands between the two.
        EXPECT_EQ(ids(o), (std::vector<engine::MsgId>{app::MSG_MS2C_DRAW_UPDATE, app::MSG_MS2C_GET_NOTICE}));
        EXPECT_TRUE(decodedAt<mw::MS2C_GetNotice>(o, 1).entries.empty()) << "nothing said to be gained";
        EXPECT_EQ(r.holdings, before.holdings);
    }
    // One warning for each of the three cases.
    EXPECT_EQ(log.count("is not granted"), 3u);
}
