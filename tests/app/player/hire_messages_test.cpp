// The hire messages: the hireling record's order (two floats among integers) against a frame
// written by hand, and the four handlers: what they store, what they fire, what they show.
#include "HeroFixture.h"

#include "app/models/GameModel.h"
#include "app/net/HireMsgs.h"
#include "app/public/msg_s2c.h"
#include "engine/base/Log.h"

using namespace playertest;
namespace mw = app::msgwire;

namespace {

// Checks the hire messages on two levels. The wire test decodes a frame put together value by
// value, so an error shared by the encoder and the decoder cannot hide. The handler tests build
// their messages with the encoder, deliver them, and look at the stored hire id, the events heard
// on the "net" channel, the toasts and the tip state. The order of the writes below is the wire
// layout itself and must change only together with the protocol.
void writeRecordByHand(engine::CSendMsg& m, const std::string& id) {
    m.WriteString(id);
    m.WriteString("孙策");
    m.WriteInt(30);      // playerLv
    m.WriteInt(2);       // vipLv
    m.WriteInt(88000);   // power
    m.WriteInt(100104);  // heroTempleateID
    m.WriteInt(1000);    // gyTime
    m.WriteFloat(3.5);   // perSecGetExp
    m.WriteFloat(17.25); // perSecGetGold
    m.WriteInt(20000);   // price
    m.WriteInt(4600);    // coolTime
    m.WriteInt(4600);    // reducePriceTime
}

TEST(HireWire, TheRecordReadsTwelveValuesInTheTablesOrder) {
    // This test has no fixture to prepare anything for it, so it loads the catalogues itself.
    app::loadCatalogues();
    engine::CSendMsg m(app::MSG_MS2C_HIRESYS_HIRELING_INFO);
    m.WriteInt(2);  // pageIdx
    m.WriteInt(11); // infoTotalNum
    // This count tells the decoder how many records follow. It is separate from infoTotalNum,
    // which is 11 here although the page carries a single record.
    m.WriteInt(1);  // infoNum
    writeRecordByHand(m, "{p}");
    engine::CRecvMsg r = engine::CRecvMsg::fromSend(m);
    mw::MS2C_HirelingPage page;
    ASSERT_TRUE(mw::decode(r, page));
    EXPECT_EQ(page.pageIdx, 2);
    EXPECT_EQ(page.infoTotalNum, 11);
    ASSERT_EQ(page.listInfo.size(), 1u);
    const mw::HirelingRecord& x = page.listInfo[0];
    EXPECT_EQ(x.playerID, "{p}");
    EXPECT_EQ(x.playerName, "孙策");
    EXPECT_EQ(x.playerLv, 30);
    EXPECT_EQ(x.vipLv, 2);
    EXPECT_EQ(x.power, 88000);
    EXPECT_EQ(x.heroTempleateID, 100104);
    EXPECT_EQ(x.gyTime, 1000);
    // 3.5 and 17.25 have exact binary forms, so they come back unchanged even from a
    // single-precision field.
    EXPECT_DOUBLE_EQ(x.perSecGetExp, 3.5);
    EXPECT_DOUBLE_EQ(x.perSecGetGold, 17.25);
    EXPECT_EQ(x.price, 20000);
    EXPECT_EQ(x.coolTime, 4600);
    EXPECT_EQ(x.reducePriceTime, 4600);
    // Nothing left over shows that the record ends after its twelfth value; an extra trailing
    // field would otherwise go unnoticed.
    EXPECT_EQ(r.remainingFields(), 0u);

    // A yield per second sent as an integer is a field of another kind: the page is refused.
    engine::CSendMsg wrong(app::MSG_MS2C_HIRESYS_INFO);
    wrong.WriteString("{p}");
    wrong.WriteString("孙策");
    // Of the ten values after the id and the name, the sixth and seventh are the two yields. The
    // loop writes integers there as well, and the decoder must refuse them instead of converting.
    for (int i = 0; i < 10; ++i)
        wrong.WriteInt(1);
    engine::CRecvMsg rw = engine::CRecvMsg::fromSend(wrong);
    mw::MS2C_HireInfo info;
    EXPECT_FALSE(mw::decode(rw, info));
}

// Listens for all four hire messages, so the size of heard also shows that a delivery fired
// exactly one event.
class HireMessages : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // Events on "net" are keyed by the message id written as decimal text, so a handler firing
        // under another key would leave heard empty.
        for (app::MsgId id : {app::MSG_MS2C_HIRESYS_INFO, app::MSG_MS2C_HIRESYS_HIRELING_INFO,
                              app::MSG_MS2C_HIRESYS_HIRE_RESULT, app::MSG_MS2C_HIRESYS_YIELD_INFO})
            listen("net", std::to_string(id));
    }
    // Filled by position, so the values must follow the order of the struct's fields. Apart from
    // the id they are the ones in the hand-written record.
    static mw::HirelingRecord record(const std::string& id) {
        return {id, "孙策", 30, 2, 88000, 100104, 1000, 3.5, 17.25, 20000, 4600, 4600};
    }
    // -1 stands for a state that was never set, which keeps it apart from the 0 and 1 the handler
    // writes.
    int tip() const { return app::GAME_MODEL().getTipManager().getTipState("gy_wyb").value_or(-1); }
};

TEST_F(HireMessages, OwnHireInformationStoresTheIdAndFiresEveryField) {
    engine::LogCapture log(engine::LogLevel::Verbose);
    deliver(mw::encode(app::MSG_MS2C_HIRESYS_INFO, mw::MS2C_HireInfo{"{p}", record("{p}")}));
    EXPECT_EQ(attr().getGuYongID(), "{p}");
    ASSERT_EQ(heard.size(), 1u);
    // p refers into heard, and the next deliver adds to that list, so p is read only before it.
    const app::Value& p = heard[0].payload;
    EXPECT_EQ(p.get("gyStrID").asText(), "{p}");
    EXPECT_EQ(p.get("playerName").asText(), "孙策");
    EXPECT_DOUBLE_EQ(p.get("perSecGetGold").asNumber(), 17.25);
    EXPECT_EQ(p.get("reducePriceTime").asInt(), 4600);
    EXPECT_GT(log.count("MSG_MS2C_HIRESYS_INFO"), 0u);
    EXPECT_GT(log.count("[\"perSecGetExp\"]=3.5"), 0u) << "the payload logged in its serialised form";

    // Nobody hired: the id alone, also stored.
    deliver(mw::encode(app::MSG_MS2C_HIRESYS_INFO, mw::MS2C_HireInfo{}));
    EXPECT_EQ(attr().getGuYongID(), "");
    // Only the id is in the payload, so a listener must look at the id before it reads any field
    // of the hireling.
    EXPECT_EQ(heard[1].payload.size(), 1u);
}

TEST_F(HireMessages, AListPageFiresItsRecordsInOrderAndAnEmptyPageAnEmptyList) {
    deliver(
        mw::encode(app::MSG_MS2C_HIRESYS_HIRELING_INFO, mw::MS2C_HirelingPage{3, 25, {record("{x}"), record("{y}")}}));
    deliver(mw::encode(app::MSG_MS2C_HIRESYS_HIRELING_INFO, mw::MS2C_HirelingPage{1, 0, {}}));
    ASSERT_EQ(heard.size(), 2u);
    const app::Value& page = heard[0].payload;
    EXPECT_EQ(page.get("pageIdx").asInt(), 3);
    EXPECT_EQ(page.get("infoTotalNum").asInt(), 25);
    // infoNum is the number of records on this page, two, while infoTotalNum passes on the
    // server's 25 untouched.
    EXPECT_EQ(page.get("infoNum").asInt(), 2);
    EXPECT_EQ(page.get("listInfo").length(), 2u);
    // List positions in a payload start at 1, so 2 is the second record.
    EXPECT_EQ(page.get("listInfo").get(2).get("playerID").asText(), "{y}");
    EXPECT_EQ(heard[1].payload.get("infoNum").asInt(), 0);
    // An empty page still fires, with a list of length zero and not without one, so a listener can
    // clear its view without a special case.
    EXPECT_EQ(heard[1].payload.get("listInfo").length(), 0u);
}

TEST_F(HireMessages, AHireResultToastsInEveryCaseAndStoresOnlyASuccess) {
    // A known id is put in first; without it, a failed hire that overwrote the id with its own
    // empty one could not be told from one that left it alone.
    attr().setGuYongID("{before}");
    deliver(mw::encode(app::MSG_MS2C_HIRESYS_HIRE_RESULT, mw::MS2C_HireResult{app::eHS_Frozen, ""}));
    EXPECT_EQ(attr().getGuYongID(), "{before}");
    // A refused hire sets the tip state to 0 and a successful one sets it to 1, so the state
    // follows the latest of these two results.
    EXPECT_EQ(tip(), 0);
    deliver(mw::encode(app::MSG_MS2C_HIRESYS_HIRE_RESULT, mw::MS2C_HireResult{app::eHS_BuySecced, "{new}"}));
    EXPECT_EQ(attr().getGuYongID(), "{new}");
    EXPECT_EQ(tip(), 1);
    deliver(mw::encode(app::MSG_MS2C_HIRESYS_HIRE_RESULT, mw::MS2C_HireResult{777, ""}));
    // 777 has no text of its own, so the toast is a general one with the number appended, and the
    // event is fired all the same.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"该英雄正在冷却中", "雇佣成功", "未知的描述信息777"}));
    ASSERT_EQ(heard.size(), 3u);
    // A failure leaves the id out of the payload altogether, so a listener can test for the key to
    // recognise a success.
    EXPECT_FALSE(heard[0].payload.has("id"));
    EXPECT_EQ(heard[1].payload.get("id").asText(), "{new}");
}

TEST_F(HireMessages, TheYieldShowsItsToastWithTwoBlanks) {
    deliver(mw::encode(app::MSG_MS2C_HIRESYS_YIELD_INFO, mw::MS2C_HireYield{120, 3000}));
    // The whole text is compared, so the two blanks between the parts count. Experience comes
    // first and silver second, the order of the message's fields.
    EXPECT_EQ(toasts(), std::vector<std::string>{"获得经验: 120  获得银两: 3000"});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].payload.get("gold").asInt(), 3000);
}

} // namespace
