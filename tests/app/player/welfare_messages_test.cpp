// The limited-purchase, smelting-shop, supply, gift-code and monthly-card messages: the field
// order of each against its wire layout written out by hand (a distinct value in every field),
// and what the handlers leave in the managers, show, fire and ask for again.
#include "PlayerFixture.h"

#include <functional>

#include "app/config/ErrorDescribe.h"
#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/net/WelfareMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"
#include "support/PromptRecorders.h"
#include "support/SentRequests.h"

using namespace playertest;
namespace mw = app::msgwire;
using testsupport::Field;

namespace {

using WireCase = testsupport::FieldOrderCase;

// The struct type is deduced from the argument, which lets each case's reader call this first and
// chain its field comparisons with &&. The comparisons then run only after a successful read.
template <typename T> bool read(engine::CRecvMsg& m, T& out) {
    return mw::readWhole(m, out);
}

// Builds one row per message layout: a name, the message id, the fields written out by hand, a
// reader that checks where each value lands, and an encoder given the same values. Replies come
// first, followed by the requests the client sends. A new field has to be added to the
// hand-written list, the reader and the encoder together.
std::vector<WireCase> wireCases() {
    using namespace app;
    // Neighbouring values differ on purpose, for example 50 and 49 for the two counts, so that two
    // members read in each other's place make the comparison fail.
    const mw::XianGouGoodsWire goods{1, 2, 5, 50, 49, 1100, 660, 6};
    const mw::RonglianGoodsWire smelt{eDT_Item, 90002, 3, 4, eDT_YuanBao, 100, 8};
    // Covers the replies that consist of a single result code. The code is captured by value
    // because the returned lambdas run after this call has ended.
    auto result = [](const char* name, engine::MsgId id, int64_t code) {
        return WireCase{name,
                        id,
                        {code},
                        [code](engine::CRecvMsg& m) {
                            mw::ResultReply x;
                            return read(m, x) && x.result == code;
                        },
                        [id, code] { return mw::encode(id, mw::ResultReply{code}); }};
    };
    return {
        {"limited-purchase list",
         MSG_MS2C_OPEN_XIANGOU_SHOPLIST,
         {1, 1, 2, 5, 50, 49, 1100, 660, 6},
         [goods](engine::CRecvMsg& m) {
             // The hand-written list starts with the goods count, 1, and the eight values after it
             // are the members of the goods above in declaration order.
             mw::MS2C_XianGouList x;
             return read(m, x) && x.goods == std::vector<mw::XianGouGoodsWire>{goods};
         },
         [goods] { return mw::encode(MSG_MS2C_OPEN_XIANGOU_SHOPLIST, mw::MS2C_XianGouList{{goods}}); }},
        result("limited-purchase answer", MSG_MS2C_BUY_XIANGOU_ITEM, eXGS_NoEnoughNumber),
        {"smelting shop",
         MSG_MS2C_OPEN_RONGLIAN_SHOP,
         {3, 1700000000, 1, eDT_Item, 90002, 3, 4, eDT_YuanBao, 100, 8},
         [smelt](engine::CRecvMsg& m) {
             // The two free-refresh values come before the list, so the third number on the wire
             // is the goods count, followed by seven values per goods.
             mw::MS2C_OpenRonglianShop x;
             return read(m, x) && x.freetimes == 3 && x.freetime == 1700000000 &&
                    x.goods == std::vector<mw::RonglianGoodsWire>{smelt};
         },
         [smelt] {
             return mw::encode(MSG_MS2C_OPEN_RONGLIAN_SHOP, mw::MS2C_OpenRonglianShop{3, 1700000000, {smelt}});
         }},
        {"smelting shop refreshed",
         MSG_MS2C_RUSH_RONGLIAN_SHOP,
         {eXGS_RushRl_Succed, 2, 1700000001, 1, eDT_Item, 90002, 3, 4, eDT_YuanBao, 100, 8},
         [smelt](engine::CRecvMsg& m) {
             // The result code leads, and after a success the rest has the same layout as the
             // shop's opening reply, here held in the nested state.
             mw::MS2C_RushRonglianShop x;
             return read(m, x) && x.refreshed() && x.state.freetimes == 2 && x.state.freetime == 1700000001 &&
                    x.state.goods == std::vector<mw::RonglianGoodsWire>{smelt};
         },
         [smelt] {
             return mw::encode(MSG_MS2C_RUSH_RONGLIAN_SHOP,
                               mw::MS2C_RushRonglianShop{eXGS_RushRl_Succed, {2, 1700000001, {smelt}}});
         }},
        {"smelting shop refresh refused",
         MSG_MS2C_RUSH_RONGLIAN_SHOP,
         {eXGS_RushRl_NoYuanbao},
         [](engine::CRecvMsg& m) {
             // A refusal ends right after its code. The reader must accept that as a whole
             // message, and the encoder must write no state behind the code even though the struct
             // has one.
             mw::MS2C_RushRonglianShop x;
             return read(m, x) && x.result == eXGS_RushRl_NoYuanbao && !x.refreshed();
         },
         [] {
             return mw::encode(MSG_MS2C_RUSH_RONGLIAN_SHOP, mw::MS2C_RushRonglianShop{eXGS_RushRl_NoYuanbao, {}});
         }},
        {"smelting shop purchase",
         MSG_MS2C_BUY_RONGLIANSHOP_ITEM,
         {eXGS_BuyItem_Succed, 5, 1700000002},
         [](engine::CRecvMsg& m) {
             // A purchase answer carries the code and the two free-refresh values but no goods,
             // which is why the handler has to ask for the list again.
             mw::MS2C_BuyRonglianItem x;
             return read(m, x) && x.result == eXGS_BuyItem_Succed && x.freetimes == 5 && x.freetime == 1700000002;
         },
         [] {
             return mw::encode(MSG_MS2C_BUY_RONGLIANSHOP_ITEM,
                               mw::MS2C_BuyRonglianItem{eXGS_BuyItem_Succed, 5, 1700000002});
         }},
        result("daily supply", MSG_MS2C_GETBUJI_EVERYDAY, eRI_Meiri_Buji_Succed),
        result("gift code", MSG_MS2C_LIBAO_DUIHUAN, eRI_Duihuan_Lingqu_False),
        {"monthly cards",
         MSG_MS2C_OPEN_YUEKA,
         {29, 1, 7, 0},
         [](engine::CRecvMsg& m) {
             // The four values 29, 1, 7 and 0 are all different, so mixing up the ordinary card's
             // pair with the _pro pair, or a count with its ready flag, is noticed.
             mw::MS2C_OpenYueka x;
             return read(m, x) && x.count == 29 && x.ready == 1 && x.count_pro == 7 && x.ready_pro == 0;
         },
         [] {
             return mw::encode(MSG_MS2C_OPEN_YUEKA, mw::MS2C_OpenYueka{29, 1, 7, 0});
         }},
        result("monthly-card claim", MSG_MS2C_LINGQU_YUEKA, eRI_No_Enough_LingquNum),
        {"limited-purchase purchase",
         MSG_C2MS_BUY_XIANGOU_ITEM,
         {7},
         [](engine::CRecvMsg& m) {
             mw::C2MS_BuyXianGouItem x;
             return read(m, x) && x.index == 7;
         },
         [] { return mw::encode(MSG_C2MS_BUY_XIANGOU_ITEM, mw::C2MS_BuyXianGouItem{7}); }},
        {"VIP pack purchase",
         MSG_C2MS_BUY_VIP_PACK,
         {3},
         [](engine::CRecvMsg& m) {
             mw::C2MS_OneKey x;
             return read(m, x) && x.key == 3;
         },
         [] { return mw::encode(MSG_C2MS_BUY_VIP_PACK, mw::C2MS_OneKey{3}); }},
        {"monthly-card claim request",
         MSG_C2MS_LINGQU_YUEKA,
         {2},
         [](engine::CRecvMsg& m) {
             mw::C2MS_LingquYueka x;
             return read(m, x) && x.type == 2;
         },
         [] { return mw::encode(MSG_C2MS_LINGQU_YUEKA, mw::C2MS_LingquYueka{2}); }},
        {"gift code request",
         MSG_C2MS_LIBAO_DUIHUAN,
         {"SANGUO2026"},
         [](engine::CRecvMsg& m) {
             // The one row whose field is text, so it covers the string form of a hand-written
             // field; the other rows use integers.
             mw::C2MS_LibaoDuihuan x;
             return read(m, x) && x.code == "SANGUO2026";
         },
         [] { return mw::encode(MSG_C2MS_LIBAO_DUIHUAN, mw::C2MS_LibaoDuihuan{"SANGUO2026"}); }},
    };
}

// Extends the player fixture with recorded prompts, shortcuts to the market manager and builders
// for the smelting shop. The tests seed a known state, deliver a hand-written reply, then compare
// the managers, the toasts, the fired events and the requests sent back.
class WelfareMessages : public PlayerTest {
public:
    // Index 9 occurs in none of the replies delivered here, so finding it afterwards means the old
    // list was kept, and its absence means the list was replaced.
    static app::XianGouRecord staleGoods() {
        app::XianGouRecord r;
        r.index = 9;
        r.id = 1;
        return r;
    }
    void SetUp() override {
        PlayerTest::SetUp();
        testsupport::recordPrompts();
    }
    std::string idText(app::MsgId id) const { return "netMsg_" + std::to_string(id); }
    app::model_marketManager& market() { return app::MAIN_PLAYER().marketManager; }
    // Takes the expected wording from the same table of texts by result code, so a reworded entry
    // does not break the tests. Literals are used only where the expected toast is not looked up
    // by its code.
    static std::string textOf(int64_t code) { return app::ErrorDescribe().at(app::ResultCode(code)); }
    // Keeps the order and the repeats of the recorded prompts, so comparing the whole vector also
    // catches a toast shown twice or one too many.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const testsupport::ShownPrompt& p : testsupport::shownPrompts())
            out.push_back(p.text);
        return out;
    }
    // Reduces the captured requests to their message ids; comparing with a one-element list
    // therefore checks the kind and the number of requests at once.
    static std::vector<engine::MsgId> ids(const std::vector<engine::CRecvMsg>& sent) {
        std::vector<engine::MsgId> out;
        for (const engine::CRecvMsg& m : sent)
            out.push_back(m.GetType());
        return out;
    }
    // A smelting shop of `n` goods numbered from `first`, as the market manager keeps it.
    void holdSmeltingShop(int64_t n, int64_t first) {
        // Writes into the manager directly, without a message, so the starting state does not
        // depend on the handlers under test. With n = 3 and first = 100 the ids are 100, 101 and
        // 102.
        market().ronglianShop.clear();
        for (int64_t i = 0; i < n; ++i)
            market().ronglianShop.push_back({app::eDT_Item, first + i, 0, 1, app::eDT_YuanBao, 10, 10});
        market().freetimes = 1;
        market().freetime = 100;
    }
    // Writes a shop state in wire form: the two free-refresh values, the goods count, then seven
    // values per goods. For (3, 500, 2, 700) that is 3, 500, 2 and fourteen more values for ids
    // 700 and 701. The discount is 8 here and 10 in holdSmeltingShop, so delivered goods differ
    // from held ones.
    static std::vector<Field> smeltFields(int64_t freetimes, int64_t freetime, int64_t n, int64_t first) {
        std::vector<Field> f = {freetimes, freetime, n};
        for (int64_t i = 0; i < n; ++i)
            for (int64_t v : {int64_t(app::eDT_Item), first + i, int64_t(0), int64_t(1), int64_t(app::eDT_YuanBao),
                              int64_t(10), int64_t(8)})
                f.push_back(v);
        return f;
    }
};

} // namespace

TEST(WelfareMessageLayout, FieldOrderMatchesTheWireLayout) {
    // This is a plain TEST without the fixture, so no SetUp of the fixture runs and the catalogues
    // are loaded here.
    app::loadCatalogues();
    for (const WireCase& c : wireCases()) {
        testsupport::expectFieldOrder(c);
    }
}

TEST_F(WelfareMessages, TheLimitedPurchaseListIsRebuiltWithItsRowsColumnsAndOpensTheMarket) {
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("model_marketManager", "openXiangou");
    // Starting from a leftover goods makes the size check below prove a rebuild, not just an
    // append.
    market().shijiData = {staleGoods()};
    // Three goods of eight values each follow the count: index 1 with id 5, index 2 with id 999
    // and index 3 with id 37. Only 999 has no row in the table, so two goods are kept and one
    // warning is logged.
    deliver(testsupport::written(
        app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST,
        {3, 1, 0, 5, 50, 50, 1100, 660, 6, 2, 1, 999, 10, 10, 10, 10, 10, 3, 4, 37, 10, 9, 80, 64, 8}));
    ASSERT_EQ(market().shijiData.size(), 2u) << "the goods without a row is left out";
    const app::XianGouRecord& first = market().shijiData[0];
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(first.id, 5);
    EXPECT_EQ(first.count1, 50);
    EXPECT_EQ(first.price2, 660);
    EXPECT_EQ(first.dc, 6);
    // The wire carries only numbers; name, subscription and package are filled in from the table
    // row found by the goods id.
    EXPECT_EQ(first.name, app::GetXianGouRow(5)->name);
    EXPECT_EQ(first.subscription, app::GetXianGouRow(5)->subscription);
    EXPECT_EQ(first.package, app::GetXianGouRow(5)->package);
    EXPECT_EQ(first.itemIDForIcon, 30005);
    EXPECT_EQ(first.itemTypeForIcon, app::eDT_Item);
    // The goods after the skipped one moves up to position 1 but keeps its wire index 3, so
    // position and index must not be used for each other.
    EXPECT_EQ(market().shijiData[1].index, 3);
    EXPECT_EQ(market().shijiData[1].buycount, 4);
    EXPECT_EQ(market().shijiData[1].count2, 9);
    EXPECT_EQ(log.count("has no row of the table"), 1u);
    ASSERT_EQ(heardNames(), std::vector<std::string>{"model_marketManager_openXiangou"});

    // An empty list still opens an empty market; one overrunning its count changes nothing.
    deliver(testsupport::written(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST, {0}));
    EXPECT_TRUE(market().shijiData.empty());
    // The events add up over the test: one from the first list and one from the empty list. The
    // count must still be 2 after the broken message.
    EXPECT_EQ(heard.size(), 2u);
    market().shijiData = {staleGoods()};
    // The count announces two goods but only one is written out. Even that complete goods must not
    // reach the manager, so the leftover with index 9 stays.
    deliver(testsupport::written(app::MSG_MS2C_OPEN_XIANGOU_SHOPLIST, {2, 1, 0, 5, 50, 50, 1100, 660, 6}));
    ASSERT_EQ(market().shijiData.size(), 1u);
    EXPECT_EQ(market().shijiData[0].index, 9);
    EXPECT_EQ(heard.size(), 2u) << "nothing opens";
}

TEST_F(WelfareMessages, ALimitedPurchaseAnswerShowsNothingAndAsksForTheListOnce) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    // Discards whatever was sent up to here, so that the loop sees only requests caused by the
    // answers.
    sent.drain();
    for (int64_t code : {int64_t(app::eXGS_BuySecced), int64_t(app::eXGS_NoEnoughNumber), int64_t(app::eXGS_ErrorID)}) {
        SCOPED_TRACE(code);
        deliver(testsupport::written(app::MSG_MS2C_BUY_XIANGOU_ITEM, {code}));
        // Draining in every round resets the capture, so each answer, whether success or refusal,
        // must cause exactly one new list request.
        EXPECT_EQ(ids(sent.drain()), std::vector<engine::MsgId>{app::MSG_C2MS_OPEN_XIANGOU_SHOPLIST});
    }
    EXPECT_TRUE(toasts().empty());
}

TEST_F(WelfareMessages, TheSmeltingShopsListRefreshAndPurchase) {
    listen("netMsg", std::to_string(app::MSG_MS2C_OPEN_RONGLIAN_SHOP));
    listen("netMsg", std::to_string(app::MSG_MS2C_RUSH_RONGLIAN_SHOP));
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    sent.drain();

    // Delivers free refreshes 3, time 500 and two goods with ids 700 and 701, which are the values
    // checked below.
    deliver(testsupport::written(app::MSG_MS2C_OPEN_RONGLIAN_SHOP, smeltFields(3, 500, 2, 700)));
    ASSERT_EQ(market().ronglianShop.size(), 2u);
    EXPECT_EQ(market().ronglianShop[1].id, 701);
    EXPECT_EQ(market().ronglianShop[1].discount, 8);
    EXPECT_EQ(market().freetimes, 3);
    EXPECT_EQ(market().freetime, 500);

    struct Case {
        const char* what;
        std::vector<Field> fields;
        // Two separate flags, because a refusal leaves the shop as it was and still fires the net
        // event.
        bool replaced, fires;
        std::vector<std::string> toasts;
    };
    // Eight goods with ids 800 to 807 follow the state values 2 and 600; the success code then
    // goes in front, because the refresh reply is the opening layout with a result before it.
    std::vector<Field> refreshed = smeltFields(2, 600, 8, 800);
    refreshed.insert(refreshed.begin(), int64_t(app::eXGS_RushRl_Succed));
    // Claims success and eight goods but stops after the first goods' type. The code and both
    // state values are readable, so this case shows that none of them is applied when the list is
    // incomplete.
    std::vector<Field> cut = {int64_t(app::eXGS_RushRl_Succed), 2, 600, 8, app::eDT_Item};
    const Case cases[] = {
        {"a refresh made", refreshed, true, true, {}},
        {"a refusal", {int64_t(app::eXGS_RushRl_NoYuanbao)}, false, true, {textOf(app::eXGS_RushRl_NoYuanbao)}},
        {"a refresh cut short", cut, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from ids 100 to 102, free refreshes 1 and time 100. Without this
        // reset the goods left by the successful refresh would still be there for the two cases
        // that expect the old shop.
        holdSmeltingShop(3, 100);
        heard.clear();
        testsupport::clearShownPrompts();
        deliver(testsupport::written(app::MSG_MS2C_RUSH_RONGLIAN_SHOP, c.fields));
        if (c.replaced) {
            ASSERT_EQ(market().ronglianShop.size(), 8u);
            EXPECT_EQ(market().ronglianShop[0].id, 800);
            EXPECT_EQ(market().ronglianShop[7].id, 807) << "in wire order";
            EXPECT_EQ(market().freetimes, 2);
            EXPECT_EQ(market().freetime, 600);
        } else {
            ASSERT_EQ(market().ronglianShop.size(), 3u);
            EXPECT_EQ(market().ronglianShop[0].id, 100);
            EXPECT_EQ(market().freetimes, 1);
            EXPECT_EQ(market().freetime, 100);
        }
        // The cut message must not fire the event, so a listener is never told about a refresh
        // that was not applied.
        EXPECT_EQ(heard.size(), c.fires ? 1u : 0u);
        // A successful refresh shows no toast, while a refusal shows the text of its code.
        EXPECT_EQ(toasts(), c.toasts);
    }

    // A purchase: the code's text whatever it is, the counters taken, the list emptied and asked
    // for once.
    for (int64_t code : {int64_t(app::eXGS_BuyItem_Succed), int64_t(app::eXGS_Buy_No_SmeltValue)}) {
        SCOPED_TRACE(code);
        // The shop is refilled for each code, since the previous round emptied it and the
        // emptiness check would otherwise prove nothing.
        holdSmeltingShop(3, 100);
        testsupport::clearShownPrompts();
        deliver(testsupport::written(app::MSG_MS2C_BUY_RONGLIANSHOP_ITEM, {code, 4, 900}));
        // The list is emptied for the refused purchase as well, not only for the successful one;
        // the request checked below is what brings it back.
        EXPECT_TRUE(market().ronglianShop.empty());
        EXPECT_EQ(market().freetimes, 4);
        EXPECT_EQ(market().freetime, 900);
        EXPECT_EQ(toasts(), std::vector<std::string>{textOf(code)});
        // In the first round this drain also covers everything since the start of the test, so it
        // shows in addition that neither the opening reply nor the three refresh cases sent a
        // request.
        EXPECT_EQ(ids(sent.drain()), std::vector<engine::MsgId>{app::MSG_C2MS_OPEN_RONGLIAN_SHOP});
    }
}

TEST_F(WelfareMessages, TheSupplyAndGiftCodeAnswersToasts) {
    struct Case {
        engine::MsgId id;
        int64_t code;
        std::vector<std::string> toasts;
    };
    // The two messages treat their codes differently: a supply success shows a fixed text, a
    // gift-code success shows nothing, and a gift-code failure shows a fixed text. The remaining
    // codes show their table entry, with eRI_Had_Lingqu tried for both messages.
    const Case cases[] = {
        {app::MSG_MS2C_GETBUJI_EVERYDAY, app::eRI_Meiri_Buji_Succed, {"领取成功"}},
        {app::MSG_MS2C_GETBUJI_EVERYDAY, app::eRI_Had_Lingqu, {textOf(app::eRI_Had_Lingqu)}},
        {app::MSG_MS2C_GETBUJI_EVERYDAY, app::eRI_Lingqu_Time_Out, {textOf(app::eRI_Lingqu_Time_Out)}},
        {app::MSG_MS2C_LIBAO_DUIHUAN, app::eRI_Duihuan_Lingqu_Succed, {}},
        {app::MSG_MS2C_LIBAO_DUIHUAN, app::eRI_Duihuan_Lingqu_False, {"兑换失败"}},
        {app::MSG_MS2C_LIBAO_DUIHUAN, app::eRI_Had_Lingqu, {textOf(app::eRI_Had_Lingqu)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.code));
        testsupport::clearShownPrompts();
        deliver(testsupport::written(c.id, {c.code}));
        EXPECT_EQ(toasts(), c.toasts);
    }
}

TEST_F(WelfareMessages, TheMonthlyCardsStateAndAClaimFollowedByAStateRequestEitherWay) {
    listen("netMsg", std::to_string(app::MSG_MS2C_OPEN_YUEKA));
    app::model_fuliManager& fuli = app::MAIN_PLAYER().fuliManager;
    // The state is optional, so that no reply yet can be told apart from a reply full of zeros;
    // the all-zero delivery further down relies on this difference.
    EXPECT_FALSE(fuli.monthly.has_value()) << "empty until the first state";
    deliver(testsupport::written(app::MSG_MS2C_OPEN_YUEKA, {29, 1, 0, 0}));
    ASSERT_TRUE(fuli.monthly.has_value());
    EXPECT_EQ(fuli.monthly->count, 29);
    EXPECT_EQ(fuli.monthly->ready, 1);
    EXPECT_EQ(fuli.monthly->count_pro, 0);
    EXPECT_EQ(heardNames(), std::vector<std::string>{idText(app::MSG_MS2C_OPEN_YUEKA)});
    // Replaces the earlier 29 and 1 with zeros and leaves count at 0, the value the claim cases
    // below must find unchanged.
    deliver(testsupport::written(app::MSG_MS2C_OPEN_YUEKA, {0, 0, 0, 0}));
    EXPECT_EQ(fuli.monthly->count, 0) << "zeros are held";

    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    sent.drain();
    struct Case {
        int64_t code;
        std::string toast;
    };
    const Case cases[] = {{app::eRI_YueKa_Lingqu_Succed, "领取成功"},
                          {app::eRI_No_Enough_LingquNum, textOf(app::eRI_No_Enough_LingquNum)}};
    // Both a successful and a refused claim must show one toast and send one state request,
    // because the claim's answer carries only a code and the card state has to come from the
    // server again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        testsupport::clearShownPrompts();
        deliver(testsupport::written(app::MSG_MS2C_LINGQU_YUEKA, {c.code}));
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(ids(sent.drain()), std::vector<engine::MsgId>{app::MSG_C2MS_OPEN_YUEKA});
        EXPECT_EQ(fuli.monthly->count, 0) << "the claim's answer changes no field";
    }
}

TEST_F(WelfareMessages, TheConsumedRepliesAndTheVipWageOnlyLog) {
    // Captures from Info upward, since a capture starting at Warn, as used in the limited-purchase
    // test, would leave out information lines.
    engine::LogCapture log(engine::LogLevel::Info);
    listen("netMsg", std::to_string(app::MSG_MS2C_VIP_DAILY_GET_RESAULT));
    for (app::MsgId id : {app::MSG_MS2C_GETEXCHANGE_SHOP_LIST, app::MSG_MS2C_EXCHANGE_GOODS,
                          app::MSG_MS2C_FREE_REFRESH_GOODSLIST, app::MSG_MS2C_NEICE_ZHENYINGLIBAO})
        deliver(engine::CSendMsg(id));
    // One line for each of the four messages; the total is taken after the loop, before the wage
    // reply is delivered.
    EXPECT_EQ(log.count("consumed, nothing to do"), 4u);
    deliver(engine::CSendMsg(app::MSG_MS2C_VIP_DAILY_GET_RESAULT));
    EXPECT_EQ(log.count(app::msgName(app::MSG_MS2C_VIP_DAILY_GET_RESAULT)), 1u);
    // The wage reply's own net event has a listener, so an empty list means that this reply is
    // logged without being passed on.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(toasts().empty());
}
