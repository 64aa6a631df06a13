// The development server's welfare side: the limited-purchase rules over a scripted random
// source (the sale prices, the stock rolls, one goods of each group, the empty random goods), the
// VIP packs, the monthly cards, the daily supply and the gift codes on a role, the state file (an
// older file loading), and the market, its push and the hints over real connections.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include <nlohmann/json.hpp>

#include "app/net/ActivitorMsgs.h"
#include "app/net/ItemMsgs.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/RoleMsgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "server/LimitedPurchase.h"
#include "server/ShopDraws.h"
#include "server/WelfareRoutes.h"
#include "support/EngineFixture.h"
#include "tests/server/ModeServerFixture.h"

namespace {

namespace mw = app::msgwire;
using devserver::Role;
// Tests the welfare rules at two levels. The rule tests call the functions directly with a chosen
// day, time and random source, so prices, draws and limits can be worked out by hand. The server
// tests run WelfareRoutes behind real connections, with a clock the test moves and a seed for the
// market's draws, and follow a request through to its answer and the stored role. Days are whole
// numbers and times are seconds, both counted from the fixed day below, so no result depends on
// the real date.
constexpr int64_t kDay = 20'000;
// The first second of kDay: 20,000 * 86,400 = 1,728,000,000. Adding 12 * 3600 gives its noon, with
// no time zone applied.
constexpr int64_t kMidnight = kDay * 86400;

// Gives the scripted answers in turn (each checked to lie in the asked range), then the least.
struct Scripted {
    // Taken from the front, so the answers must stand in the order in which the code under test
    // draws.
    std::deque<int64_t> answers;
    devserver::RandomBetween source() {
        // The lambda keeps a pointer to this object, so the Scripted must outlive the source made
        // from it.
        return [this](int64_t least, int64_t most) {
            if (answers.empty())
                return least;
            const int64_t a = answers.front();
            answers.pop_front();
            EXPECT_GE(a, least);
            EXPECT_LE(a, most);
            return a;
        };
    }
};

devserver::RandomBetween seeded(uint64_t seed) {
    // The engine is shared, so copies of the source go on with one sequence. An engine held by
    // value would make each copy replay the same numbers.
    auto random = std::make_shared<std::mt19937_64>(seed);
    return
        [random](int64_t least, int64_t most) { return std::uniform_int_distribution<int64_t>(least, most)(*random); };
}

std::vector<engine::MsgId> ids(const devserver::ShopOutcome& o) {
    std::vector<engine::MsgId> v;
    for (const engine::CSendMsg& m : o.pushes)
        v.push_back(engine::CRecvMsg::fromSend(m).GetType());
    return v;
}

// Reads the last push as a result code. The outcome must hold at least one push, and the last one
// must have the layout of a ResultReply.
int64_t lastCode(const devserver::ShopOutcome& o) {
    engine::CRecvMsg m = engine::CRecvMsg::fromSend(o.pushes.back());
    mw::ResultReply r;
    EXPECT_TRUE(mw::readWhole(m, r));
    return r.result;
}

} // namespace

TEST(LimitedPurchaseRules, SalePricesStockRollsAndTheWeightedWalk) {
    const devserver::LimitedTables& t = devserver::shippedLimitedTables();
    ASSERT_EQ(t.goods.size(), 74u);
    struct Case {
        const char* what;
        int64_t key;
        std::deque<int64_t> answers; // stock position, walk r, discount position
        int64_t stock, sale, salePrice;
    };
    // The sale price is the price times the tenths, divided by 10: at a price of 110, goods 1
    // gives 33 at 3 tenths and 77 at 7. The first answer selects the stock by position: for goods
    // 1, position 2 gives 100 and position 1 gives 70.
    const Case cases[] = {
        {"goods 5 at 6 tenths", 5, {0, 2, 0}, 20, 6, 660},
        {"goods 1 at 3 tenths", 1, {2, 1, 0}, 100, 3, 33},
        {"goods 1 at the walk's last option", 1, {1, 16, 0}, 70, 7, 77},
        {"goods 37 always 10", 37, {0, 1, 0}, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scripted s{c.answers};
        const devserver::DayEntry e = devserver::dayEntry(t, c.key, s.source());
        EXPECT_EQ(e.maxNumber, c.stock);
        EXPECT_EQ(e.nowNumber, c.stock);
        EXPECT_EQ(e.price, t.goods.at(c.key).price);
        // A sale of 0 in the table marks the case where only stock and price are compared.
        if (c.sale) {
            EXPECT_EQ(e.sale, c.sale);
            EXPECT_EQ(e.salePrice, c.salePrice);
        }
    }
    // A class-4 goods of 110 sells at the whole part of 8/10; a roll without values gives 100.
    devserver::LimitedTables own;
    own.goods[1] = {110, 4, {}, {}};
    // A single option holding the single value 8 leaves the draw no choice, so the result is the
    // same for any seed: 110 * 8 / 10 = 88.
    own.discounts[4] = {{1, {8}}};
    const devserver::DayEntry e = devserver::dayEntry(own, 1, seeded(3));
    EXPECT_EQ(e.salePrice, 88);
    EXPECT_EQ(e.maxNumber, devserver::kUnrolledStock);
    for (uint64_t seed = 1; seed <= 30; ++seed)
        EXPECT_EQ(devserver::dayEntry(t, 37, seeded(seed)).maxNumber, 10);
}

TEST(LimitedPurchaseRules, ADaysListHoldsOneGoodsOfEachGroupAndStopsWhenTheRandomGoodsGiveNone) {
    const devserver::LimitedTables& t = devserver::shippedLimitedTables();
    // The goods that stand in no group. With the shipped random table empty, none of them may
    // appear in a day's list.
    std::set<int64_t> ungrouped = {17, 22, 25};
    for (int64_t k = 41; k <= 71; ++k)
        ungrouped.insert(k);
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<devserver::DayEntry> list = devserver::randDaysItemList(t, seeded(seed));
        ASSERT_EQ(list.size(), 10u);
        for (size_t g = 0; g < t.must.size(); ++g) {
            // Position g of the list is drawn from group g, so the two are compared by the same
            // index.
            const auto& group = t.must[g];
            EXPECT_NE(std::find(group.begin(), group.end(), list[g].id), group.end()) << "group " << g + 1;
        }
        for (const devserver::DayEntry& e : list) {
            EXPECT_EQ(e.nowNumber, e.maxNumber);
            EXPECT_EQ(ungrouped.count(e.id), 0u);
        }
    }
    EXPECT_FALSE(devserver::randChuxianItem(t, seeded(1)).has_value()) << "no draw from an empty table";
    devserver::LimitedTables nine = t;
    // With one group fewer, the tenth place has to be filled from the random goods, which are
    // empty, so the list ends at nine.
    nine.must.pop_back();
    EXPECT_EQ(devserver::randDaysItemList(nine, seeded(1)).size(), 9u) << "the list stops there";
    // Goods 17 belongs to no group, so finding it last shows that it came from the random table.
    nine.random = {{1, {17}}};
    EXPECT_EQ(devserver::randDaysItemList(nine, seeded(1)).back().id, 17) << "random goods fill the list";

    // A market day starts kMarketDayStart seconds after midnight; one second earlier still counts
    // to the day before.
    EXPECT_EQ(devserver::marketDay(kMidnight + devserver::kMarketDayStart - 1), kDay - 1);
    EXPECT_EQ(devserver::marketDay(kMidnight + devserver::kMarketDayStart), kDay);
}

namespace {
class WelfareRules : public ::testing::Test {
protected:
    void SetUp() override { app::loadCatalogues(); }
    static Role role(int64_t yuanbao, int64_t vip = 0) {
        Role r;
        r.created = true;
        r.yuanBao = yuanbao;
        r.idle.vip = vip;
        return r;
    }
    const devserver::ShopTables& t = devserver::shippedShopTables();
    std::mt19937_64 random{3};
};
} // namespace

TEST_F(WelfareRules, AVipPackIsSoldOnceUpToTheGradeForItsPrice) {
    // Taken from the table, so the cases stay exactly at the price and one below it if the table
    // changes.
    const int64_t price1 = t.packs.at(1).price;
    struct Case {
        const char* what;
        int64_t vip, level, yuanbao;
        std::set<int64_t> bought;
        int64_t refusal;
    };
    // At grade 2 the packs of levels 1 and 2 are open. Level 3 and level 0 are refused despite
    // ample yuanbao, so those refusals cannot come from the price.
    const Case cases[] = {
        {"level 1 at grade 2", 2, 1, price1, {}, 0},
        {"above the grade", 2, 3, 100000, {}, app::eBGS_None},
        {"level 0", 2, 0, 100000, {}, app::eBGS_None},
        {"bought already", 2, 1, 100000, {1}, app::eBGS_FullMAX},
        {"short of the price", 2, 1, price1 - 1, {}, app::eBGS_NotEnougthYuanBao},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role r = role(c.yuanbao, c.vip);
        r.shop.packs = c.bought;
        const devserver::ShopOutcome o = devserver::buyVipPack(r, c.level, t, random);
        EXPECT_EQ(o.refusal, c.refusal);
        if (c.refusal) {
            // A refusal sends the error message alone, without the pack's own answer or a balance.
            EXPECT_EQ(ids(o), std::vector<engine::MsgId>{app::MSG_MS2C_ERROR_INFO});
            EXPECT_EQ(lastCode(o), c.refusal);
            continue;
        }
        // The one accepted case starts with exactly the price, so nothing is left.
        EXPECT_EQ(r.yuanBao, 0);
        EXPECT_EQ(r.shop.packs.count(1), 1u);
        const std::vector<engine::MsgId> sent = ids(o);
        EXPECT_EQ(sent.front(), app::MSG_MS2C_ROLE_UPDATA_YUANBAO);
        EXPECT_EQ(sent[sent.size() - 2], app::MSG_MS2C_GET_NOTICE);
        EXPECT_EQ(sent.back(), app::MSG_MS2C_BUY_VIP_PACK) << "the level echoed last";
        EXPECT_GT(r.gold, 0) << "the package's silver";
    }
}

TEST_F(WelfareRules, MonthlyCardsCountTheirDaysAndGiveTheirDailyYuanbaoOnceADay) {
    Role r = role(0);
    ASSERT_EQ(devserver::recharge(r, 101, t, kDay).refusal, 0);
    // The end day is the first day no longer covered: a card bought on kDay can last be claimed on
    // kDay + 29.
    EXPECT_EQ(r.welfare.cardEnd.at(101), kDay + 30);
    struct Step {
        const char* what;
        int64_t type, day, code, yuanbao;
        mw::MS2C_OpenYueka after;
    };
    // The steps share one role and must run in this order. A claim gives 100, so the balance goes
    // 100, then 200 the next day, and stays there on refusals. The days left are the end day less
    // the current day: 30, 29, then 0.
    const Step steps[] = {
        {"the first claim", 1, kDay, app::eRI_YueKa_Lingqu_Succed, 100, {30, 0, 0, 0}},
        {"again the same day", 1, kDay, app::eRI_No_Enough_LingquNum, 100, {30, 0, 0, 0}},
        {"the premium card is not held", 2, kDay, app::eRI_No_Enough_LingquNum, 100, {30, 0, 0, 0}},
        {"a card type of 3", 3, kDay, app::eRI_No_Enough_LingquNum, 100, {30, 0, 0, 0}},
        {"the next day", 1, kDay + 1, app::eRI_YueKa_Lingqu_Succed, 200, {29, 0, 0, 0}},
        {"after its end", 1, kDay + 30, app::eRI_No_Enough_LingquNum, 200, {0, 0, 0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const devserver::ShopOutcome o = devserver::claimMonthly(r, s.type, t, s.day);
        EXPECT_EQ(lastCode(o), s.code);
        EXPECT_EQ(ids(o).back(), app::MSG_MS2C_LINGQU_YUEKA);
        // Only a granted claim sends the new balance, and sends it before the answer.
        if (o.refusal == 0) {
            EXPECT_EQ(ids(o).front(), app::MSG_MS2C_ROLE_UPDATA_YUANBAO);
        }
        EXPECT_EQ(r.yuanBao, s.yuanbao);
        // Only the first card's two fields are compared in the loop; the second card is checked
        // below.
        const mw::MS2C_OpenYueka state = devserver::monthlyState(r, s.day);
        EXPECT_EQ(state.count, s.after.count);
        EXPECT_EQ(state.ready, s.after.ready);
    }
    // A second card bought while days are left adds 30 to their end.
    devserver::recharge(r, 102, t, kDay);
    devserver::recharge(r, 102, t, kDay + 2);
    // The second purchase adds to the end day, not to the day of purchase: kDay + 30 + 30 is the
    // end, and two days later 58 are left.
    EXPECT_EQ(devserver::monthlyState(r, kDay + 2).count_pro, 58);
    // This card's yuanbao has not been claimed, so it is ready.
    EXPECT_EQ(devserver::monthlyState(r, kDay + 2).ready_pro, 1);
}

TEST_F(WelfareRules, TheDailySupplyFromNoonOnceADay) {
    Role r = role(0);
    struct Step {
        const char* what;
        int64_t now, code;
    };
    // Noon itself is within the time and a minute earlier is not. The claim holds for its calendar
    // day: at 23:00 the refusal is for having claimed, while the next morning it is for the time.
    const Step steps[] = {
        {"at 11:59", kMidnight + 12 * 3600 - 60, app::eRI_Lingqu_Time_Out},
        {"at 12:00", kMidnight + 12 * 3600, app::eRI_Meiri_Buji_Succed},
        {"again at 23:00", kMidnight + 23 * 3600, app::eRI_Had_Lingqu},
        {"the next morning", kMidnight + 86400 + 3600, app::eRI_Lingqu_Time_Out},
        {"the next noon", kMidnight + 86400 + 12 * 3600, app::eRI_Meiri_Buji_Succed},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The claim works on a copy that replaces the role only when granted, so a refused step
        // leaves nothing behind for the next one.
        Role copy = r;
        const devserver::ShopOutcome o = devserver::claimSupply(copy, s.now);
        EXPECT_EQ(lastCode(o), s.code);
        if (o.refusal)
            continue;
        r = copy;
        ASSERT_EQ(ids(o), (std::vector<engine::MsgId>{app::MSG_MS2C_GET_NOTICE, app::MSG_MS2C_GETBUJI_EVERYDAY}));
        engine::CRecvMsg m = engine::CRecvMsg::fromSend(o.pushes[0]);
        mw::MS2C_GetNotice notice;
        ASSERT_TRUE(mw::readWhole(m, notice));
        // Both gains go into one notice, stamina first; the last field of an entry is the amount.
        EXPECT_EQ(notice.entries, (std::vector<mw::GainWire>{{app::eDT_Stamina, 0, 0, devserver::kSupplyStamina},
                                                             {app::eDT_Vigour, 0, 0, devserver::kSupplyVigour}}));
    }
}

TEST_F(WelfareRules, AGiftCodeOncePerRoleAndBadCodesRefused) {
    // Has to exist before the first code is tried, since the checks at the end count the lines it
    // caught.
    engine::LogCapture log(engine::LogLevel::Info);
    const devserver::GiftCodes codes = {{"HELLO", {{app::eDT_Gold, 0, 0, 500}}}};
    Role r = role(0);
    struct Case {
        const char* what;
        std::string code;
        int64_t result, gold;
    };
    // The order matters: the second case is refused only because the first one used the code. The
    // byte 0xff cannot occur in valid UTF-8.
    const Case cases[] = {
        {"a known code", "HELLO", app::eRI_Duihuan_Lingqu_Succed, 500},
        {"used", "HELLO", app::eRI_Duihuan_Lingqu_False, 500},
        {"unknown", "NOPE", app::eRI_Duihuan_Lingqu_False, 500},
        {"33 bytes", std::string(33, 'A'), app::eRI_Duihuan_Lingqu_False, 500},
        {"not UTF-8", "HE\xff", app::eRI_Duihuan_Lingqu_False, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role copy = r;
        const devserver::ShopOutcome o = devserver::redeemGiftCode(copy, c.code, codes, random);
        EXPECT_EQ(lastCode(o), c.result);
        // The record of a used code lives in the role, so the copy must be kept for the next case
        // to find it.
        if (!o.refusal)
            r = copy;
        EXPECT_EQ(r.gold, c.gold);
    }
    EXPECT_EQ(log.count(std::string(33, 'A')), 0u) << "a refused code is not logged";
    // One line each for the 33-byte code and the one that is not UTF-8; used and unknown codes do
    // not give this line.
    EXPECT_EQ(log.count("too long or not UTF-8"), 2u);
}

TEST(WelfareStateFile, TheWelfareStateIsKeptAndAnOlderFileLoadsWithNone) {
    testsupport::TempDir tmp;
    const std::string path = tmp.path() + "/state.json";
    std::string user;
    // Declared outside the block so that it is still there to compare with after the first
    // Accounts has closed.
    Role r;
    r.created = true;
    r.welfare.limitedDay = kDay;
    r.welfare.limitedCounts = {{3, 2}};
    r.welfare.limitedPushDay = kDay;
    r.welfare.supplyDay = kDay;
    r.welfare.giftCodes = {"HELLO"};
    r.welfare.cardEnd = {{101, kDay + 30}};
    r.welfare.cardClaimDay = {{101, kDay}};
    {
        devserver::Accounts a(path);
        ASSERT_EQ(a.registerAccount("fuli", "pw"), engine::eLET_LoginNoError);
        int result = 0;
        user = *a.checkPassword("fuli", "pw", result);
        a.setRole(user, r);
    }
    // The temporary Accounts lives until the end of the full expression, so the role it holds is
    // still valid while it is compared.
    EXPECT_EQ(devserver::Accounts(path).find(user)->role.welfare, r.welfare);
    EXPECT_EQ(devserver::welfareFrom(nlohmann::json::object()), devserver::WelfareHoldings{});
    EXPECT_EQ(devserver::welfareFrom(nlohmann::json()), devserver::WelfareHoldings{});
}

namespace {
class WelfareServer : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // `draws`: the seed of the market's draws.
    void start(const std::string& stateFile = {}, uint64_t draws = 9) {
        // Builds the objects in the order they depend on each other: the routes take the server
        // and the login, and are in place before the server starts accepting connections.
        app::loadCatalogues();
        server = std::make_unique<devserver::DevServer>();
        devserver::LoginGameOptions options;
        // The clock is asked again at each use, so a test moves the server's time by storing a new
        // value.
        options.serverClock = [this] { return clock.load(); };
        options.seed = 5;
        options.stateFile = stateFile;
        login = std::make_unique<devserver::LoginGame>(*server, options);
        devserver::WelfareOptions w;
        w.limitedPurchase = true;
        // Kept apart from the login's seed, so a restart can change the market's draws alone.
        w.random = seeded(draws);
        welfare = std::make_unique<devserver::WelfareRoutes>(*server, *login, w);
        ASSERT_TRUE(server->start());
    }
    void stop() {
        // Connections go first, then the server stops, and only then are the objects released in
        // the reverse order of their building, since the later ones refer to the earlier ones.
        peers.clear();
        server->stop();
        welfare.reset();
        login.reset();
        server.reset();
    }
    void TearDown() override {
        // A null server means that stop() has already run and there is nothing left to close.
        if (server)
            stop();
    }
    std::string account(int64_t yuanbao, int64_t vip) {
        // The name comes from the number of connections so far, so two accounts made without an
        // online() between them would get the same name.
        EXPECT_EQ(login->accounts().registerAccount("w" + std::to_string(peers.size()), "pw"),
                  engine::eLET_LoginNoError);
        int result = 0;
        const std::string user = *login->accounts().checkPassword("w" + std::to_string(peers.size()), "pw", result);
        Role r;
        r.created = true;
        r.name = "福利";
        r.yuanBao = yuanbao;
        r.idle.vip = vip;
        login->accounts().setRole(user, r);
        return user;
    }
    servertest::Peer& online(const std::string& user) {
        // The peers are held by pointer, so the reference returned here stays valid when the
        // vector grows. It ends with stop(), which clears them.
        peers.push_back(
            std::make_unique<servertest::Peer>(server->msPort(), "welfare-" + std::to_string(peers.size())));
        servertest::Peer& p = *peers.back();
        // Each connection logs in with a newly issued token, so the same account can come online
        // more than once in a test.
        p.send(app::MSG_C2MS_LOGIN_ValidateInfo,
               mw::C2MS_LoginValidateInfo{user, login->accounts().issueToken(user), login->acceptedVersion()});
        EXPECT_TRUE(p.wait(app::MSG_MS2C_ROLE_DATA_LOGIN));
        p.send(app::MSG_C2MS_INIT_END, mw::NoFields{});
        EXPECT_TRUE(p.wait(app::MSG_MS2C_INIT_RETURN));
        return p;
    }
    std::map<std::string, int64_t> hints(servertest::Peer& p) {
        // Asks for the answer after those already received, so an older hint message is not taken
        // for the new one.
        const size_t n = p.count(app::MSG_MS2C_GAME_HINT) + 1;
        p.send(app::MSG_C2MS_GET_GAME_HINT, mw::NoFields{});
        const auto h = p.reply<mw::MS2C_GameHint>(app::MSG_MS2C_GAME_HINT, n);
        std::map<std::string, int64_t> out;
        // The flags carry no names on the wire; each is matched to its tip id by position.
        for (size_t i = 0; i < h.flags.size(); ++i)
            out[std::string(mw::kGameHintTipIds[i])] = h.flags[i];
        return out;
    }
    Role role(const std::string& user) { return login->accounts().find(user)->role; }

    // Starts at 11:00, before the daily supply opens; atomic because the test changes it while the
    // server is running.
    std::atomic<int64_t> clock{kMidnight + 11 * 3600};
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::LoginGame> login;
    std::unique_ptr<devserver::WelfareRoutes> welfare;
    std::vector<std::unique_ptr<servertest::Peer>> peers;
};
} // namespace

TEST_F(WelfareServer, TheListIsPushedOnceAMarketDayAndAPurchaseTakesStockAndYuanbao) {
    const std::string user = account(5000, 2);
    servertest::Peer& p = online(user);
    hints(p); // the game world's first hint request
    const auto pushed = p.reply<mw::MS2C_XianGouList>(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST);
    ASSERT_EQ(pushed.goods.size(), 10u);
    EXPECT_EQ(pushed.goods[0].index, 1);
    EXPECT_EQ(pushed.goods[9].index, 10);
    servertest::Peer& again = online(user);
    hints(again); // answered after anything the initial data's end sent
    EXPECT_EQ(again.count(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST), 0u) << "once a market day";

    // Positions count from 1 in requests, so goods[1] is bought as index 2.
    const mw::XianGouGoodsWire g = pushed.goods[1];
    p.send(app::MSG_C2MS_BUY_XIANGOU_ITEM, mw::C2MS_BuyXianGouItem{2});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_BUY_XIANGOU_ITEM).result, app::eXGS_BuySecced);
    EXPECT_EQ(role(user).yuanBao, 5000 - g.price2);
    EXPECT_EQ(role(user).items.at(devserver::shippedLimitedTables().goods.at(g.id).package.at(0).ID), 1);
    p.send(app::MSG_C2MS_OPEN_XIANGOU_SHOPLIST, mw::NoFields{});
    // The second list on this connection: the first was the one pushed after login.
    const auto after = p.reply<mw::MS2C_XianGouList>(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST, 2);
    EXPECT_EQ(after.goods[1].count2, g.count2 - 1);
    EXPECT_EQ(after.goods[1].buycount, 1);

    // One below and one above the valid range of 1 to 10. Their answers are the second and third
    // of this kind, after the purchase above, and the one without yuanbao is the fourth.
    for (int64_t index : {0, 11}) {
        p.send(app::MSG_C2MS_BUY_XIANGOU_ITEM, mw::C2MS_BuyXianGouItem{index});
    }
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_BUY_XIANGOU_ITEM, 2).result, app::eXGS_ErrorID);
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_BUY_XIANGOU_ITEM, 3).result, app::eXGS_ErrorID);
    // Empties the stored balance while the player is connected, so the next purchase must see the
    // role as it is now.
    login->accounts().updateRole(user, [](Role& r) { r.yuanBao = 0; });
    p.send(app::MSG_C2MS_BUY_XIANGOU_ITEM, mw::C2MS_BuyXianGouItem{1});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_BUY_XIANGOU_ITEM, 4).result, app::eXGS_YuanBaoBuzu);

    // The next market day brings a new list, pushed again, and the counts start again.
    clock = kMidnight + 86400 + devserver::kMarketDayStart;
    servertest::Peer& next = online(user);
    hints(next);
    // A new connection counts its messages from the start, so this is the list pushed to it and
    // not an earlier one.
    const auto tomorrow = next.reply<mw::MS2C_XianGouList>(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST);
    for (const mw::XianGouGoodsWire& x : tomorrow.goods)
        EXPECT_EQ(x.buycount, 0);
}

// A restart within a market day keeps the day's list, its stock and each role's counts by list
// position (a new list with the old counts would land them on other goods and bring sold stock
// back); the next market day draws a new one.
TEST_F(WelfareServer, ARestartWithinTheMarketDayKeepsItsListStockAndCounts) {
    testsupport::TempDir tmp;
    const std::string file = tmp.path() + "/state.json";
    // SetUp has started a server without a state file; it is replaced by one that keeps its state.
    stop();
    start(file, 9);
    const std::string user = account(5000, 2);
    auto list = [](servertest::Peer& p) {
        const size_t n = p.count(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST) + 1;
        p.send(app::MSG_C2MS_OPEN_XIANGOU_SHOPLIST, mw::NoFields{});
        return p.reply<mw::MS2C_XianGouList>(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST, n).goods;
    };
    // A pointer, because stop() destroys the peer and the variable has to be set to a new one
    // after each restart.
    servertest::Peer* p = &online(user);
    p->send(app::MSG_C2MS_BUY_XIANGOU_ITEM, mw::C2MS_BuyXianGouItem{3});
    EXPECT_EQ(p->reply<mw::ResultReply>(app::MSG_MS2C_BUY_XIANGOU_ITEM).result, app::eXGS_BuySecced);
    const std::vector<mw::XianGouGoodsWire> before = list(*p);
    // Needed before reading position 2 below, which is the goods bought as index 3.
    ASSERT_EQ(before.size(), 10u);
    EXPECT_EQ(before[2].buycount, 1);

    stop();
    // With another seed, an equal list can only come from the state file and not from the same
    // draws made again.
    start(file, 12345); // draws that would give another list
    p = &online(user);
    EXPECT_EQ(list(*p), before) << "the goods, their stock and the counts as they stood";

    stop();
    // Moved while the server is down, so the new one finds a kept list that belongs to a past
    // market day.
    clock = kMidnight + 86400 + devserver::kMarketDayStart;
    start(file, 12345);
    p = &online(user);
    const std::vector<mw::XianGouGoodsWire> tomorrow = list(*p);
    ASSERT_EQ(tomorrow.size(), 10u);
    for (const mw::XianGouGoodsWire& g : tomorrow) {
        EXPECT_EQ(g.buycount, 0);
        EXPECT_EQ(g.count2, g.count1) << "a new day's full stock";
    }
}

TEST_F(WelfareServer, CardDaysOfAnOlderStateFileRunFromTheFirstLogin) {
    const std::string user = account(0, 0);
    // Done before the login, which is the point where the missing end day is set.
    login->accounts().updateRole(user, [](Role& r) { r.shop.cardDays[102] = 30; }); // no end day kept
    servertest::Peer& p = online(user);
    p.send(app::MSG_C2MS_OPEN_YUEKA, mw::NoFields{});
    const auto cards = p.reply<mw::MS2C_OpenYueka>(app::MSG_MS2C_OPEN_YUEKA);
    // The fields ending in _pro belong to card 102, the others to card 101, which this role does
    // not hold.
    EXPECT_EQ(cards.count_pro, 30);
    EXPECT_EQ(cards.ready_pro, 1);
    EXPECT_EQ(cards.count, 0);
    // The 30 days are counted from the day of this login, and the end day is stored with the role.
    EXPECT_EQ(role(user).welfare.cardEnd.at(102), kDay + 30);
}

TEST_F(WelfareServer, TheHintsFollowThePacksCardsAndSupply) {
    const std::string user = account(100000, 2);
    servertest::Peer& p = online(user);
    auto h = hints(p);
    EXPECT_EQ(h["fl_vip_lb"], 1) << "packs 1 and 2 open";
    EXPECT_EQ(h["fl_yk"], 0);
    EXPECT_EQ(h["fl_bj"], 0) << "before noon";

    p.send(app::MSG_C2MS_BUY_VIP_PACK, mw::C2MS_OneKey{1});
    EXPECT_EQ(p.reply<mw::MS2C_OneKey>(app::MSG_MS2C_BUY_VIP_PACK).key, 1);
    // Pack 3 is above grade 2. The refusal comes as an error message, so the next pack answer
    // below is the second of its kind and not the third.
    p.send(app::MSG_C2MS_BUY_VIP_PACK, mw::C2MS_OneKey{3});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_ERROR_INFO).result, app::eBGS_None);
    p.send(app::MSG_C2MS_BUY_VIP_PACK, mw::C2MS_OneKey{2});
    EXPECT_EQ(p.reply<mw::MS2C_OneKey>(app::MSG_MS2C_BUY_VIP_PACK, 2).key, 2);
    EXPECT_EQ(hints(p)["fl_vip_lb"], 0) << "every pack up to the grade bought";

    // Recharges the stored role directly. The messages of the outcome are dropped, so the
    // connection learns of the card only through its next requests.
    login->accounts().updateRole(user,
                                 [](Role& r) { devserver::recharge(r, 101, devserver::shippedShopTables(), kDay); });
    EXPECT_EQ(hints(p)["fl_yk"], 1);
    p.send(app::MSG_C2MS_OPEN_YUEKA, mw::NoFields{});
    const auto cards = p.reply<mw::MS2C_OpenYueka>(app::MSG_MS2C_OPEN_YUEKA);
    EXPECT_EQ(cards.count, 30);
    EXPECT_EQ(cards.ready, 1);
    // Card type 1 in the claim is the card recharged as 101.
    p.send(app::MSG_C2MS_LINGQU_YUEKA, mw::C2MS_LingquYueka{1});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_LINGQU_YUEKA).result, app::eRI_YueKa_Lingqu_Succed);
    EXPECT_EQ(hints(p)["fl_yk"], 0);

    // The clock still stands at 11:00, so this claim is too early. It uses up nothing: the one at
    // noon is granted.
    p.send(app::MSG_C2MS_GETBUJI_EVERYDAY, mw::NoFields{});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_GETBUJI_EVERYDAY).result, app::eRI_Lingqu_Time_Out);
    clock = kMidnight + 12 * 3600;
    // The hint follows the server's clock and turns on at noon without a new login.
    EXPECT_EQ(hints(p)["fl_bj"], 1);
    p.send(app::MSG_C2MS_GETBUJI_EVERYDAY, mw::NoFields{});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_GETBUJI_EVERYDAY, 2).result, app::eRI_Meiri_Buji_Succed);
    EXPECT_EQ(hints(p)["fl_bj"], 0);

    // The fixture sets no gift codes, so this one has to be known to the server by default. The
    // second try is refused because the role has used it.
    p.send(app::MSG_C2MS_LIBAO_DUIHUAN, mw::C2MS_LibaoDuihuan{"SANGUO2026"});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_LIBAO_DUIHUAN).result, app::eRI_Duihuan_Lingqu_Succed);
    p.send(app::MSG_C2MS_LIBAO_DUIHUAN, mw::C2MS_LibaoDuihuan{"SANGUO2026"});
    EXPECT_EQ(p.reply<mw::ResultReply>(app::MSG_MS2C_LIBAO_DUIHUAN, 2).result, app::eRI_Duihuan_Lingqu_False);
}
