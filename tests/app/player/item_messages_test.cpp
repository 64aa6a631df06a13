// The item messages and the bag's requests against their wire layout written out by hand: each
// decodes from the hand-written message into the expected values with nothing left over, the
// struct written back gives the same frame, and each send function puts that frame on the wire.
#include "PlayerFixture.h"

#include <functional>

#include "app/net/EquipMsgs.h"
#include "app/net/ItemMsgs.h"
#include "app/net/ItemRequests.h"
#include "app/net/LoginMsgs.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/net/NetTestPeer.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"
#include "support/SentRequests.h"

namespace {

namespace mw = app::msgwire;
using testsupport::Field;

// Describes each message once, as a row holding its wire values, a decoder, an encoder and, for a
// request, the client's send function. The single test walks the rows: the shared field-order
// check compares the decoder and the encoder with the hand-written values, then the send function
// runs over a test connection and the message it put out goes through the same decoder. A new
// message therefore needs only a new row. Rows without a send function stop after the first half.
struct Case : testsupport::FieldOrderCase {
    // Inside the initialiser the argument send is the parameter, which hides the member of the
    // same name. The base part takes everything the shared check needs, and send stays outside it.
    Case(const char* name, engine::MsgId id, std::vector<Field> wire, std::function<bool(engine::CRecvMsg&)> decodes,
         std::function<engine::CSendMsg()> writes, std::function<void()> send)
        : FieldOrderCase{name, id, std::move(wire), std::move(decodes), std::move(writes)}, send(std::move(send)) {}
    std::function<void()> send; // the client's send function; none for a reply
};

// A template, so that each row's decoder names only its own struct and compares the fields after a
// successful read.
template <typename T> bool read(engine::CRecvMsg& m, T& out) {
    return mw::readWhole(m, out);
}

// The rows hold functions that run later, so building the table sends nothing. The wire values are
// written as plain numbers and texts and must not be taken from the encoder, or the comparison
// would prove nothing.
std::vector<Case> cases() {
    using namespace app;
    return {
        {"gain notice",
         MSG_MS2C_GET_NOTICE,
         {2, eDT_Item, 90002, 0, 5, eDT_Card, 100104, 3, 1},
         [](engine::CRecvMsg& m) {
             // The leading 2 counts the entries and each entry takes four values, so the frame has
             // 1 + 2 * 4 = 9 fields.
             mw::MS2C_GetNotice x;
             return read(m, x) &&
                    x.entries == std::vector<mw::GainWire>{{eDT_Item, 90002, 0, 5}, {eDT_Card, 100104, 3, 1}};
         },
         [] {
             mw::MS2C_GetNotice x;
             x.entries = {{eDT_Item, 90002, 0, 5}, {eDT_Card, 100104, 3, 1}};
             return mw::encode(MSG_MS2C_GET_NOTICE, x);
         },
         nullptr},
        {"error notice",
         MSG_MS2C_ERROR_INFO,
         {eIE_NotEnough},
         [](engine::CRecvMsg& m) {
             // This struct also serves the capacity purchase answer further down; the two messages
             // differ only in their id and in the set of codes they carry.
             mw::ResultReply x;
             return read(m, x) && x.result == eIE_NotEnough;
         },
         [] { return mw::encode(MSG_MS2C_ERROR_INFO, mw::ResultReply{eIE_NotEnough}); },
         nullptr},
        {"capacity purchase answer",
         MSG_MS2C_BUY_GOODS,
         {eBGS_FullMAX},
         [](engine::CRecvMsg& m) {
             mw::ResultReply x;
             return read(m, x) && x.result == eBGS_FullMAX;
         },
         [] { return mw::encode(MSG_MS2C_BUY_GOODS, mw::ResultReply{eBGS_FullMAX}); },
         nullptr},
        {"item use",
         MSG_C2MS_ITEMS_USE,
         {81003, 3},
         [](engine::CRecvMsg& m) {
             mw::C2MS_ItemsUse x;
             return read(m, x) && x.id == 81003 && x.count == 3;
         },
         [] {
             return mw::encode(MSG_C2MS_ITEMS_USE, mw::C2MS_ItemsUse{81003, 3});
         },
         [] { sendItemsUse(81003, 3); }},
        {"item sale: one kind, id, quantity",
         MSG_C2MS_ITEMS_SELL,
         {1, 10001, 4},
         [](engine::CRecvMsg& m) {
             // The first value counts the kinds sold, not the pieces: 1 is followed by one pair,
             // id 10001 and quantity 4. The send function takes a single kind, so it writes 1
             // there.
             mw::C2MS_ItemsSell x;
             return read(m, x) && x.items.size() == 1 && x.items[0].id == 10001 && x.items[0].count == 4;
         },
         [] {
             return mw::encode(MSG_C2MS_ITEMS_SELL, mw::C2MS_ItemsSell{{{10001, 4}}});
         },
         [] { sendItemsSell(10001, 4); }},
        {"advanced wash with two locks",
         MSG_C2MS_EQUIPS_WASH,
         {"{GUID-7}", 1, 2, 2, 4},
         [](engine::CRecvMsg& m) {
             // After the GUID and mode 1 the first 2 is the number of locks, and the 2 and 4
             // behind it are the locks themselves.
             mw::C2MS_EquipWash x;
             return read(m, x) && x.guid == "{GUID-7}" && x.mode == 1 && x.locks == std::vector<int64_t>{2, 4};
         },
         [] {
             return mw::encode(MSG_C2MS_EQUIPS_WASH, mw::C2MS_EquipWash{"{GUID-7}", 1, {2, 4}});
         },
         [] {
             // The flag travels as an integer: true becomes mode 1 here, and false becomes 0 in
             // the next row.
             sendEquipWash("{GUID-7}", true, {2, 4});
         }},
        {"plain wash without locks",
         MSG_C2MS_EQUIPS_WASH,
         {"{GUID-7}", 0, 0},
         [](engine::CRecvMsg& m) {
             // With no locks the count is still written, as 0. Leaving it out would make the frame
             // one field short for the decoder.
             mw::C2MS_EquipWash x;
             return read(m, x) && x.guid == "{GUID-7}" && x.mode == 0 && x.locks.empty();
         },
         [] {
             return mw::encode(MSG_C2MS_EQUIPS_WASH, mw::C2MS_EquipWash{"{GUID-7}", 0, {}});
         },
         [] { sendEquipWash("{GUID-7}", false, {}); }},
        {"combine",
         MSG_C2MS_EQUIPS_UNITE,
         {10011},
         [](engine::CRecvMsg& m) {
             mw::C2MS_EquipUnite x;
             return read(m, x) && x.id == 10011;
         },
         [] { return mw::encode(MSG_C2MS_EQUIPS_UNITE, mw::C2MS_EquipUnite{10011}); },
         [] { sendEquipsUnite(10011); }},
        {"capacity purchase",
         MSG_C2MS_BUY_GOODS,
         {5},
         [](engine::CRecvMsg& m) {
             mw::C2MS_BuyGoods x;
             // The wire side has a literal 5, so this comparison also pins the constant: changing
             // its value alone fails the row.
             return read(m, x) && x.kind == mw::kBuyEquipCapacity;
         },
         [] { return mw::encode(MSG_C2MS_BUY_GOODS, mw::C2MS_BuyGoods{5}); },
         [] { sendBuyGoods(mw::kBuyEquipCapacity); }},
        {"strengthen",
         MSG_C2MS_EQUIPS_STRENGTHEN,
         {"{GUID-7}"},
         [](engine::CRecvMsg& m) {
             // Strengthen, swap and rank-up share this struct and the same single field. Their
             // frames differ only in the message id, so a mix-up among them shows there and not in
             // the decoded values.
             mw::C2MS_EquipGuid x;
             return read(m, x) && x.guid == "{GUID-7}";
         },
         [] { return mw::encode(MSG_C2MS_EQUIPS_STRENGTHEN, mw::C2MS_EquipGuid{"{GUID-7}"}); },
         [] { sendEquipStrengthen("{GUID-7}"); }},
        {"swap",
         MSG_C2MS_EQUIPS_SWAP,
         {"{GUID-7}"},
         [](engine::CRecvMsg& m) {
             mw::C2MS_EquipGuid x;
             return read(m, x) && x.guid == "{GUID-7}";
         },
         [] { return mw::encode(MSG_C2MS_EQUIPS_SWAP, mw::C2MS_EquipGuid{"{GUID-7}"}); },
         [] { sendEquipSwap("{GUID-7}"); }},
        {"rank-up",
         MSG_C2MS_EQUIPS_UPGRADE,
         {"{GUID-7}"},
         [](engine::CRecvMsg& m) {
             mw::C2MS_EquipGuid x;
             return read(m, x) && x.guid == "{GUID-7}";
         },
         [] { return mw::encode(MSG_C2MS_EQUIPS_UPGRADE, mw::C2MS_EquipGuid{"{GUID-7}"}); },
         [] { sendEquipUpgrade("{GUID-7}"); }},
    };
}

// Adds nothing to the player fixture; it only gives the test its own suite name.
class ItemMessages : public playertest::PlayerTest {};

} // namespace

TEST_F(ItemMessages, FieldOrderMatchesTheWireLayoutAndTheSendFunctionsWriteIt) {
    testsupport::SentRequests sent;
    // The connection has to stand before any send function is called, and without it the rest of
    // the test would have nothing to look at, so a failure ends it here.
    ASSERT_TRUE(sent.connect());
    for (const Case& c : cases()) {
        // Runs for replies as well, which is why it stands before the check for a send function.
        testsupport::expectFieldOrder(c);
        SCOPED_TRACE(c.name);
        // An empty function tests as false. The three replies were given a null one, and calling
        // it would throw.
        if (!c.send)
            continue;
        c.send();
        // Drained in every round, so that a message left from one row is not counted for the next.
        std::vector<engine::CRecvMsg> out = sent.drain();
        // Exactly one message is expected per call. The assertion also guards the reads of out[0]
        // below, which would be out of bounds if nothing was sent.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].GetType(), c.id);
        // Decoding moves the read position, so the count of remaining fields means something only
        // after this line.
        EXPECT_TRUE(c.decodes(out[0])) << "the request as sent";
        EXPECT_EQ(out[0].remainingFields(), 0u);
    }
}
