// The shop, recharge, VIP and draw messages: the field order of each against its wire layout
// written out by hand, and what the handlers leave in the managers, show and fire.
#include "PlayerFixture.h"

#include <functional>

#include "app/net/LoginMsgs.h"
#include "app/net/MarketMsgs.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"
#include "engine/net/NetTestPeer.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"
#include "support/PromptRecorders.h"

using namespace playertest;
namespace mw = app::msgwire;
using testsupport::Field;

namespace {

using WireCase = testsupport::FieldOrderCase;

// Lets one table hold readers for different message types: the type follows from the argument. The
// result leads each reader's && chain, so the fields are compared only after a successful read.
template <typename T> bool read(engine::CRecvMsg& m, T& out) {
    return mw::readWhole(m, out);
}

// Each row holds a name, the message id, the fields in wire order written by hand, a reader and a
// writer. The hand-written list is the reference for both directions; without it, a reader and a
// writer that share the same wrong order would agree with each other.
std::vector<WireCase> wireCases() {
    using namespace app;
    return {
        {"draw update",
         MSG_MS2C_DRAW_UPDATE,
         {1, 7, 2, eDT_Card, 100143, 1, 1, eDT_Gold, 0, 0, 300000},
         [](engine::CRecvMsg& m) {
             // Eleven fields: drawn today 1, purple count 7, the count 2, then two results of four
             // fields each, in the order type, id, level, number.
             mw::MS2C_DrawUpdate x;
             return read(m, x) && x.drawnToday == 1 && x.purpleCount == 7 &&
                    x.results == std::vector<mw::DrawResultWire>{{eDT_Card, 100143, 1, 1}, {eDT_Gold, 0, 0, 300000}};
         },
         [] {
             // The struct has no count of its own. The 2 in the hand-written list has to come from
             // the size of the vector.
             return mw::encode(MSG_MS2C_DRAW_UPDATE,
                               mw::MS2C_DrawUpdate{1, 7, {{eDT_Card, 100143, 1, 1}, {eDT_Gold, 0, 0, 300000}}});
         }},
        {"goods purchase answer",
         MSG_MS2C_SHOPPING_RE,
         {eBGS_FullMAX},
         [](engine::CRecvMsg& m) {
             mw::ResultReply x;
             return read(m, x) && x.result == eBGS_FullMAX;
         },
         [] { return mw::encode(MSG_MS2C_SHOPPING_RE, mw::ResultReply{eBGS_FullMAX}); }},
        {"VIP pack bought",
         MSG_MS2C_BUY_VIP_PACK,
         {3},
         [](engine::CRecvMsg& m) {
             mw::MS2C_OneKey x;
             return read(m, x) && x.key == 3;
         },
         [] { return mw::encode(MSG_MS2C_BUY_VIP_PACK, mw::MS2C_OneKey{3}); }},
        {"first recharge used",
         MSG_MS2C_VIP_ADD_FIRST_RECHARGED,
         {105},
         [](engine::CRecvMsg& m) {
             // The same one-key struct as for the VIP pack. Only the message id tells whether the
             // key is a pack or a recharge row.
             mw::MS2C_OneKey x;
             return read(m, x) && x.key == 105;
         },
         [] { return mw::encode(MSG_MS2C_VIP_ADD_FIRST_RECHARGED, mw::MS2C_OneKey{105}); }},
        {"draw pick",
         MSG_C2MS_DRAW_SELECT,
         {5, 0},
         [](engine::CRecvMsg& m) {
             // The message has two fields, and the second is expected to be 0 on the wire.
             mw::C2MS_DrawSelect x;
             return read(m, x) && x.pick == 5 && x.zero == 0;
         },
         [] {
             return mw::encode(MSG_C2MS_DRAW_SELECT, mw::C2MS_DrawSelect{5, 0});
         }},
        {"goods purchase",
         MSG_C2MS_SHOPPING,
         {4, 2},
         [](engine::CRecvMsg& m) {
             mw::C2MS_Shopping x;
             return read(m, x) && x.row == 4 && x.quantity == 2;
         },
         [] {
             return mw::encode(MSG_C2MS_SHOPPING, mw::C2MS_Shopping{4, 2});
         }},
        {"recharge",
         MSG_C2MS_BUY_YUANBAO,
         {105},
         [](engine::CRecvMsg& m) {
             mw::C2MS_OneKey x;
             return read(m, x) && x.key == 105;
         },
         [] { return mw::encode(MSG_C2MS_BUY_YUANBAO, mw::C2MS_OneKey{105}); }},
        {"store purchase",
         MSG_C2MS_RECHARGE_GOOGLE,
         {"105", "token"},
         [](engine::CRecvMsg& m) {
             // The row key travels as text here, while the plain recharge above sends the same 105
             // as an integer.
             mw::C2MS_RechargeGoogle x;
             return read(m, x) && x.sku == "105" && x.token == "token";
         },
         [] {
             return mw::encode(MSG_C2MS_RECHARGE_GOOGLE, mw::C2MS_RechargeGoogle{"105", "token"});
         }},
    };
}

// Adds prompt recording to the player fixture, so that tests can count what would have been shown.
class ShopMessages : public PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        testsupport::recordPrompts();
    }
    // The full name under which a heard net event is recorded, module and event joined by an
    // underscore.
    std::string idText(app::MsgId id) const { return "netMsg_" + std::to_string(id); }
    app::drawcardManager& draws() { return app::MAIN_PLAYER().drawcardManager; }
    // Writes the raw fields instead of encoding a struct, so that the announced count can disagree
    // with the results that follow.
    void deliverDraw(std::vector<Field> fields) { deliver(testsupport::written(app::MSG_MS2C_DRAW_UPDATE, fields)); }
};

} // namespace

TEST(ShopMessageLayout, FieldOrderMatchesTheWireLayout) {
    // A plain TEST has no fixture's SetUp to do this.
    app::loadCatalogues();
    for (const WireCase& c : wireCases()) {
        testsupport::expectFieldOrder(c);
    }
}

TEST_F(ShopMessages, ADrawUpdateReplacesTheResultsAndRefreshesOnlyWithSome) {
    listen("zhaomuctrl", "refresh");
    listen("netMsg", std::to_string(app::MSG_MS2C_DRAW_UPDATE));
    // An old result that must be gone after the update, which shows that the new ones replace it
    // and are not added to it.
    draws().data = {{app::eDT_Item, 1, 0, 1}};

    // Header of the update: drawn today 1, purple count 8, five results.
    std::vector<Field> five = {1, 8, 5};
    // Result i has the id 90000 + i and the number i, so both its place and its content can be
    // recognised. The casts give the inner list one common element type.
    for (int i = 1; i <= 5; ++i)
        for (int64_t f : {int64_t(app::eDT_Item), int64_t(90000 + i), int64_t(0), int64_t(i)})
            five.push_back(f);
    deliverDraw(five);
    // An ASSERT, because the next check reads the fifth element.
    ASSERT_EQ(draws().data.size(), 5u);
    EXPECT_EQ(draws().data[4], (app::DrawCardResult{app::eDT_Item, 90005, 0, 5}));
    EXPECT_EQ(draws().drwaedCardTime, 1);
    EXPECT_EQ(draws().purpleCardTimes, 8);
    EXPECT_EQ(draws().drwaedCardNum, 5);
    // The manager's refresh runs inside the update's own event, before later listeners hear it.
    ASSERT_EQ(heardNames(), (std::vector<std::string>{"zhaomuctrl_refresh", idText(app::MSG_MS2C_DRAW_UPDATE)}));
    // The event's list is keyed from 1, unlike the vector: key 1 holds id 90001 and key 5 holds
    // number 5.
    const app::Value sent = heard[0].payload.get("data");
    EXPECT_EQ(sent.get(app::Value(int64_t(1))).get("id").asInt(), 90001);
    EXPECT_EQ(sent.get(app::Value(int64_t(5))).get("num").asInt(), 5) << "in wire order";

    heard.clear();
    // A count of 0 is valid: it empties the list and still fires the net event.
    deliverDraw({1, 8, 0});
    EXPECT_TRUE(draws().data.empty());
    EXPECT_EQ(draws().drwaedCardNum, 0);
    EXPECT_EQ(heardNames(), std::vector<std::string>{idText(app::MSG_MS2C_DRAW_UPDATE)}) << "no refresh for none";
}

TEST_F(ShopMessages, ADrawUpdateOverrunningItsCountLeavesTheResults) {
    engine::LogCapture log(engine::LogLevel::Warn);
    listen("zhaomuctrl", "refresh");
    draws().data = {{app::eDT_Item, 1, 0, 1}};
    // Five results would need twenty fields, and four are there. Neither the complete first result
    // nor the header values may be stored, so the drawn count below stays 0 and does not become 2.
    deliverDraw({2, 3, 5, app::eDT_Item, 7, 0, 1}); // five announced, one follows
    EXPECT_EQ(draws().data, (std::vector<app::DrawCardResult>{{app::eDT_Item, 1, 0, 1}}));
    EXPECT_EQ(draws().drwaedCardTime, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.count("malformed message ignored"), 1u);
}

// Success fires the event without a prompt, while a refusal shows one prompt as well. Hence one
// prompt but two events after both answers.
TEST_F(ShopMessages, TheGoodsAnswerIsSilentOnSuccessAndFiresEitherWay) {
    listen("netMsg", std::to_string(app::MSG_MS2C_SHOPPING_RE));
    deliver(testsupport::written(app::MSG_MS2C_SHOPPING_RE, {app::eBGS_Success}));
    EXPECT_TRUE(testsupport::shownPrompts().empty());
    deliver(testsupport::written(app::MSG_MS2C_SHOPPING_RE, {app::eBGS_NotEnougthYuanBao}));
    EXPECT_EQ(testsupport::shownPrompts().size(), 1u);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ShopMessages, APackAndAFirstRechargeEachSetTheirOneFlag) {
    listen("netMsg", std::to_string(app::MSG_MS2C_BUY_VIP_PACK));
    listen("netMsg", std::to_string(app::MSG_MS2C_VIP_ADD_FIRST_RECHARGED));
    deliver(testsupport::written(app::MSG_MS2C_BUY_VIP_PACK, {2}));
    deliver(testsupport::written(app::MSG_MS2C_VIP_ADD_FIRST_RECHARGED, {105}));
    EXPECT_EQ(app::MAIN_PLAYER().VIPManager.giftpackage.at(2), 1);
    // Compares the whole map, so a flag for any other row would fail too.
    EXPECT_EQ(app::MAIN_PLAYER().marketManager.shuangbei, (std::map<int64_t, int>{{105, 1}}));
    // Both messages are listened to, and only the pack's event may be heard.
    EXPECT_EQ(heardNames(), std::vector<std::string>{idText(app::MSG_MS2C_BUY_VIP_PACK)})
        << "the first recharge fires nothing";
}

// Another account after a logout must not see the first one's used bonuses.
TEST_F(ShopMessages, ALogoutEmptiesTheDoubleBonusFlags) {
    deliver(testsupport::written(app::MSG_MS2C_VIP_ADD_FIRST_RECHARGED, {105}));
    // The reset hangs on the global logout event, so firing that event is enough and no server
    // message is needed.
    app::dispatchGlobaleEvent("gameCtrl", "logout");
    EXPECT_TRUE(app::MAIN_PLAYER().marketManager.shuangbei.empty());
    // The free times return to having no value, which is different from a value of 0.
    EXPECT_FALSE(app::MAIN_PLAYER().marketManager.freetimes.has_value());
}

// These replies are taken without any fields. One line for each of the six ids shows that every
// one reached a handler that expects nothing.
TEST_F(ShopMessages, TheConsumedRepliesChangeNothingAndLogALine) {
    // Captures from Info level, because the line being counted is not a warning.
    engine::LogCapture log(engine::LogLevel::Info);
    for (app::MsgId id : {app::MSG_MS2C_SHOP_OPEN, app::MSG_MS2C_RECHARGE_OPEN, app::MSG_MS2C_GIFT_OPEN,
                          app::MSG_MS2C_ROLE_UPDATA_PACKLIMIT, app::MSG_MS2C_ROLE_UPDATA_BUY_STAMINA,
                          app::MSG_MS2C_ROLE_UPDATA_BUY_VIGOUR})
        deliver(engine::CSendMsg(id));
    EXPECT_EQ(log.count("consumed, nothing to do"), 6u);
}
