// The older equipment screen's three requests against their wire layout written out by hand: each
// decodes from the hand-written message into the expected values with nothing left over, the
// struct written back gives the same frame, and the send function puts that frame on the wire.
#include "../player/PlayerFixture.h"

#include <functional>

#include "app/net/LegacyEquipMsgs.h"
#include "app/net/LegacyEquipRequests.h"
#include "app/public/msg_legacy.h"
#include "support/FieldOrderCase.h"
#include "support/SentRequests.h"

namespace {

namespace mw = app::msgwire;

// Adds the send function to the shared field-order case. The base's checks work on the written-out
// frame and the struct, while send goes through the request function, so the test can compare what
// really leaves the client with the same expectations.
struct Case : testsupport::FieldOrderCase {
    Case(const char* name, engine::MsgId id, std::vector<testsupport::Field> wire,
         std::function<bool(engine::CRecvMsg&)> decodes, std::function<engine::CSendMsg()> writes,
         std::function<void()> send)
        : FieldOrderCase{name, id, std::move(wire), std::move(decodes), std::move(writes)}, send(std::move(send)) {}
    std::function<void()> send;
};

std::vector<Case> cases() {
    using namespace app;
    // The list of fields in a row is the layout in wire order, and the decode, encode and send
    // lambdas repeat the same values. A changed field has to be changed in all four places of its
    // row, or the row fails against itself.
    return {
        {"strengthen tenfold",
         MSG_C2MS_EQUIPS_SHENGJI,
         {"{GUID-7}", 10},
         [](engine::CRecvMsg& m) {
             mw::C2MS_EquipShengji x;
             return mw::readWhole(m, x) && x.guid == "{GUID-7}" && x.count == 10;
         },
         [] {
             return mw::encode(MSG_C2MS_EQUIPS_SHENGJI, mw::C2MS_EquipShengji{"{GUID-7}", 10});
         },
         [] { sendEquipShengji("{GUID-7}", 10); }},
        {"wash once",
         MSG_C2MS_EQUIPS_ACTIVE,
         {"{GUID-7}", 1, 1},
         [](engine::CRecvMsg& m) {
             mw::C2MS_EquipActive x;
             return mw::readWhole(m, x) && x.guid == "{GUID-7}" && x.single == 1 && x.count == 1;
         },
         [] {
             return mw::encode(MSG_C2MS_EQUIPS_ACTIVE, mw::C2MS_EquipActive{"{GUID-7}", 1, 1});
         },
         [] { sendEquipActive("{GUID-7}", 1, 1); }},
        {"wash tenfold",
         MSG_C2MS_EQUIPS_ACTIVE,
         {"{GUID-8}", 0, 10},
         [](engine::CRecvMsg& m) {
             // The single flag and the count differ here, 0 and 10. In the row before both are 1,
             // so two integers read or written in swapped order would pass there and fail here.
             mw::C2MS_EquipActive x;
             return mw::readWhole(m, x) && x.guid == "{GUID-8}" && x.single == 0 && x.count == 10;
         },
         [] {
             return mw::encode(MSG_C2MS_EQUIPS_ACTIVE, mw::C2MS_EquipActive{"{GUID-8}", 0, 10});
         },
         [] { sendEquipActive("{GUID-8}", 0, 10); }},
        {"decompose of two",
         MSG_C2MS_EQUIPS_FENJIE,
         {2, "{GUID-1}", "{GUID-3}"},
         [](engine::CRecvMsg& m) {
             // The count of GUIDs comes first, then the GUIDs in order: 2, then two strings. The
             // struct holds just the vector, so the count on the wire comes from its size.
             mw::C2MS_EquipFenjie x;
             return mw::readWhole(m, x) && x.guids == std::vector<std::string>{"{GUID-1}", "{GUID-3}"};
         },
         [] {
             return mw::encode(MSG_C2MS_EQUIPS_FENJIE, mw::C2MS_EquipFenjie{{"{GUID-1}", "{GUID-3}"}});
         },
         [] {
             sendEquipFenjie({"{GUID-1}", "{GUID-3}"});
         }},
        {"decompose of none",
         MSG_C2MS_EQUIPS_FENJIE,
         {0},
         [](engine::CRecvMsg& m) {
             mw::C2MS_EquipFenjie x;
             // The target starts with an entry on purpose. Reading a count of 0 has to empty the
             // vector; a reader that merely appended would leave "stale" in it and fail.
             x.guids = {"stale"};
             return mw::readWhole(m, x) && x.guids.empty();
         },
         [] { return mw::encode(MSG_C2MS_EQUIPS_FENJIE, mw::C2MS_EquipFenjie{}); },
         [] { sendEquipFenjie({}); }},
    };
}

class LegacyEquipMessages : public playertest::PlayerTest {};

} // namespace

TEST_F(LegacyEquipMessages, FieldOrderMatchesTheWireLayoutAndTheSendFunctionsWriteIt) {
    testsupport::SentRequests sent;
    ASSERT_TRUE(sent.connect());
    for (const Case& c : cases()) {
        testsupport::expectFieldOrder(c);
        SCOPED_TRACE(c.name);
        c.send();
        std::vector<engine::CRecvMsg> out = sent.drain();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].GetType(), c.id);
        // Decoding consumes the message's fields, so the check for left-over fields has to come
        // after it. Draining in each round also keeps one case's request out of the next case's
        // count.
        EXPECT_TRUE(c.decodes(out[0])) << "the request as sent";
        EXPECT_EQ(out[0].remainingFields(), 0u);
    }
}
