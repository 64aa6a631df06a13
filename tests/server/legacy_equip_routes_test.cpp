// The development server's routes of the older equipment screen on a bare connection: strengthen
// and wash are logged with their fields and answered by nothing; the decompose removes the held
// pieces no team wears in one removal push, skips worn, unknown and repeated GUIDs (logged),
// refuses the whole request when its count is not the number of GUIDs, and the removal is kept in
// the state file.
#include "tests/server/ModeServerFixture.h"

#include "app/net/EquipMsgs.h"
#include "app/net/LegacyEquipMsgs.h"
#include "app/public/msg_legacy.h"
#include "engine/base/Log.h"
#include "support/HandWrittenMessage.h"

namespace {

using namespace servertest;

// Counts from 10 so that the suffix keeps two digits and the GUID its full length: piece 1 ends in
// 11 and piece 4 in 14. A k above 89 would make the GUID one character too long.
std::string pieceGuid(int k) {
    return "{E0000000-0000-4000-8000-0000000004" + std::to_string(10 + k) + "}";
}

// Four pieces, the third worn by team 1's leader.
void fourPieces(devserver::Role& r) {
    devserver::ServerHero h;
    h.guid = "{B0000000-0000-4000-8000-000000000001}";
    h.templateId = 100002;
    r.holdings.heroes.push_back(h);
    for (int k = 1; k <= 4; ++k) {
        // The pieces share one template id, so only their GUIDs tell them apart in the checks.
        devserver::ServerEquip e;
        e.guid = pieceGuid(k);
        e.id = 10011;
        r.equipment.pieces.push_back(e);
    }
    // The wearing is recorded in the team position, not in the piece: the leader's first equip
    // slot holds piece 3's GUID. The hero has to be among the holdings under the same GUID that
    // the position names.
    devserver::ServerTeamPos& leader = r.equipment.teams[0].positions[0];
    leader.hero = h.guid;
    leader.warPlace = 1;
    leader.equips[0] = pieceGuid(3);
}

std::vector<std::string> held(const devserver::Role& r) {
    std::vector<std::string> out;
    for (const devserver::ServerEquip& e : r.equipment.pieces)
        out.push_back(e.guid);
    return out;
}

class LegacyEquipRoutes : public ModeServer {};

} // namespace

TEST_F(LegacyEquipRoutes, StrengthenAndWashAreLoggedWithTheirFieldsAndAnsweredByNothing) {
    const std::string user = account(fourPieces);
    Peer& p = online(user);
    const devserver::Role before = role(user);
    // One barrier is sent by itself first, to learn which messages it brings. The same list after
    // the three requests then means that none of them was answered.
    size_t mark = p.mark();
    p.barrier();
    const std::vector<engine::MsgId> barrierAlone = p.since(mark);
    engine::LogCapture log(engine::LogLevel::Info);
    mark = p.mark();
    p.send(app::MSG_C2MS_EQUIPS_SHENGJI, mw::C2MS_EquipShengji{pieceGuid(1), 10});
    p.send(app::MSG_C2MS_EQUIPS_ACTIVE, mw::C2MS_EquipActive{pieceGuid(2), 0, 10});
    // Written by hand with the GUID alone, so the count field is missing. The request has to end
    // in the log as malformed, not as a strengthen with some default count.
    p.send(testsupport::written(app::MSG_C2MS_EQUIPS_SHENGJI, {pieceGuid(1)}));
    p.barrier();
    EXPECT_EQ(p.since(mark), barrierAlone) << "no answer but the barrier's";
    EXPECT_EQ(log.count("MSG_C2MS_EQUIPS_SHENGJI {" + pieceGuid(1) + ", 10}"), 1u);
    EXPECT_EQ(log.count("MSG_C2MS_EQUIPS_ACTIVE {" + pieceGuid(2) + ", 0, 10}"), 1u);
    EXPECT_EQ(log.count("fields other than {guid, count}"), 1u) << "the short one";
    EXPECT_EQ(role(user).equipment.pieces, before.equipment.pieces);
}

TEST_F(LegacyEquipRoutes, TheDecomposeRemovesUnwornHeldPiecesAndSkipsOrRefusesTheRest) {
    struct Case {
        const char* what;
        std::vector<testsupport::Field> wire;
        std::vector<std::string> removed; // in the push, in the role's order
        std::vector<const char*> logged;
    };
    // The cases share one role and run in order. The first four must leave all pieces in place,
    // because the last needs pieces 1 and 4 still held. It names 4, an unknown one, 1 and 4 again,
    // with a count of 4 that matches, and the push must list 1 then 4, the role's order and not
    // the request's.
    const Case cases[] = {
        {"nothing", {0}, {}, {}},
        {"the worn one alone", {1, pieceGuid(3)}, {}, {"is worn; skipped"}},
        {"a count above the GUIDs", {3, pieceGuid(1)}, {}, {"refused whole"}},
        {"a count below the GUIDs", {1, pieceGuid(1), pieceGuid(2)}, {}, {"refused whole"}},
        {"unknown and repeated beside two held, listed backwards",
         {4, pieceGuid(4), "{unknown}", pieceGuid(1), pieceGuid(4)},
         {pieceGuid(1), pieceGuid(4)},
         {"is not held; skipped", "named twice"}},
    };
    const std::string user = account(fourPieces);
    Peer& p = online(user);
    std::vector<std::string> left = held(role(user));
    size_t removals = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log(engine::LogLevel::Info);
        p.send(testsupport::written(app::MSG_C2MS_EQUIPS_FENJIE, c.wire));
        // The barrier shows that the request has been handled, so the log and the push count can
        // be read at once, also where no push is expected.
        p.barrier();
        for (const char* line : c.logged)
            EXPECT_EQ(log.count(line), 1u) << line;
        if (c.removed.empty()) {
            EXPECT_EQ(p.count(app::MSG_MS2C_EQUIPS_REMOVE), removals);
            EXPECT_EQ(held(role(user)), left) << "nothing changed";
            continue;
        }
        // The count runs over the whole connection, so it is compared with a running total. The
        // new total is also the position of the push to decode.
        ASSERT_EQ(p.count(app::MSG_MS2C_EQUIPS_REMOVE), ++removals);
        EXPECT_EQ(p.reply<mw::MS2C_EquipRemove>(app::MSG_MS2C_EQUIPS_REMOVE, removals).guids, c.removed);
        std::erase_if(left, [&](const std::string& g) { return std::count(c.removed.begin(), c.removed.end(), g); });
        EXPECT_EQ(held(role(user)), left);
    }
    EXPECT_EQ(left, (std::vector<std::string>{pieceGuid(2), pieceGuid(3)}));
}

TEST_F(LegacyEquipRoutes, TheDecomposeIsKeptInTheStateFile) {
    stop();
    const std::string state = tmp.file("state.json");
    start(state);
    const std::string user = account(fourPieces);
    Peer& p = online(user);
    p.send(app::MSG_C2MS_EQUIPS_FENJIE, mw::C2MS_EquipFenjie{{pieceGuid(2)}});
    // Waiting for the push makes sure that the removal has happened before the server is stopped.
    // The second start then has only the state file to take the pieces from.
    ASSERT_TRUE(p.wait(app::MSG_MS2C_EQUIPS_REMOVE));
    stop();
    start(state);
    EXPECT_EQ(held(role(user)), (std::vector<std::string>{pieceGuid(1), pieceGuid(3), pieceGuid(4)}));
}
