// The messages of the mode battles and of the idle bar, checked field by field against their wire
// layout written out by hand: each decodes from the hand-written message into the expected
// values with nothing left over, and the struct written back gives the same frame.
#include <gtest/gtest.h>

#include <functional>

#include "app/net/ModeBattleMsgs.h"
#include "app/net/OnhookMsgs.h"
#include "app/public/catalogues.h"
#include "app/public/global_def.h"
#include "app/public/info_code.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "engine/net/NetTestPeer.h"
#include "support/FieldOrderCase.h"
#include "support/HandWrittenMessage.h"

namespace {

namespace mw = app::msgwire;
using testsupport::Field;

using Case = testsupport::FieldOrderCase;

template <typename T> bool read(engine::CRecvMsg& m, T& out) {
    return mw::readWhole(m, out);
}

std::vector<Case> cases() {
    using namespace app;
    return {
        {"friend duel start",
         MSG_C2MS_FRIEND_COMBAT,
         {"{GUID-1}", 2},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_FRIEND_COMBAT x;
             return read(m, x) && x.guid == "{GUID-1}" && x.teamdex == 2;
         },
         [] {
             return mw::encode(MSG_C2MS_FRIEND_COMBAT, mw::Msg_C2MS_FRIEND_COMBAT{"{GUID-1}", 2});
         }},
        {"friend duel refused",
         MSG_MS2C_FRIEND_COMBAT_RE,
         {eFI_NotFriend},
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_FRIEND_COMBAT_RE x;
             return read(m, x.head) && x.head.result == eFI_NotFriend && !x.head.hasRecord();
         },
         [] {
             mw::Msg_MS2C_FRIEND_COMBAT_RE x;
             x.head.result = eFI_NotFriend;
             return mw::encode(MSG_MS2C_FRIEND_COMBAT_RE, x.head);
         }},
        {"city-war attack",
         MSG_C2MS_MAPWAR_ATTACK,
         {3, 4, 1},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_MAPWAR_ATTACK x;
             return read(m, x) && x.cityID == 3 && x.cityPos == 4 && x.teamdex == 1;
         },
         [] {
             return mw::encode(MSG_C2MS_MAPWAR_ATTACK, mw::Msg_C2MS_MAPWAR_ATTACK{3, 4, 1});
         }},
        // A free seat: no record between the battle flag and the attack result.
        {"city-war free seat",
         MSG_MS2C_MAPWAR_ATTACK_RE,
         {eMW_Secced, 0, 1, 1, eDT_Gold, 0, 0, 1000, 3, 4},
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_MAPWAR_ATTACK_RE x;
             return read(m, x.head) && !x.head.hasRecord() && x.head.hasTail() && read(m, x.tail) &&
                    x.tail.attackResult == 1 && x.tail.dropList.size() == 1 &&
                    x.tail.dropList[0].droptype == eDT_Gold && x.tail.dropList[0].count == 1000 && x.tail.cityID == 3 &&
                    x.tail.cityPos == 4;
         },
         [] {
             mw::Msg_MS2C_MAPWAR_ATTACK_RE x;
             x.head = {eMW_Secced, 0};
             x.tail = {1, {{eDT_Gold, 0, 0, 1000}}, 3, 4};
             engine::CSendMsg out = mw::encode(MSG_MS2C_MAPWAR_ATTACK_RE, x.head);
             mw::append(out, x.tail);
             return out;
         }},
        {"city-war refused",
         MSG_MS2C_MAPWAR_ATTACK_RE,
         {eMW_ErrCity},
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_MAPWAR_ATTACK_RE x;
             return read(m, x.head) && x.head.operateResult == eMW_ErrCity && !x.head.hasTail();
         },
         [] {
             return mw::encode(MSG_MS2C_MAPWAR_ATTACK_RE, mw::Msg_MS2C_MAPWAR_ATTACK_RE::Head{eMW_ErrCity, 0});
         }},
        {"encounter choice",
         MSG_C2MS_OPERATION_QIYU,
         {2, 1, 3},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_OPERATION_QIYU x;
             return read(m, x) && x.buykey == 2 && x.operkey == 1 && x.teamdex == 3;
         },
         [] {
             mw::Msg_C2MS_OPERATION_QIYU x;
             x.buykey = 2, x.operkey = 1, x.teamdex = 3;
             return mw::encode(MSG_C2MS_OPERATION_QIYU, x);
         }},
        {"revenge choice without a battle",
         MSG_C2MS_OPERATION_FUCHOU,
         {1, 2},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_OPERATION_FUCHOU x;
             x.withTeam = false;
             return read(m, x) && x.buykey == 1 && x.operkey == 2;
         },
         [] {
             mw::Msg_C2MS_OPERATION_FUCHOU x;
             x.buykey = 1, x.operkey = 2, x.withTeam = false;
             return mw::encode(MSG_C2MS_OPERATION_FUCHOU, x);
         }},
        // The head and the rewards around a record (here flag 0: none).
        {"encounter reply",
         MSG_MS2C_OPERATION_QIYU,
         {eQY_GetSecced, 0, 2, eDT_Gold, 0, 0, -500, eDT_Item, 10010, 1, 2},
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_OPERATION_QIYU x;
             return read(m, x.head) && x.head.hasTail() && !x.head.hasRecord() && read(m, x.tail) &&
                    x.tail.rewards.size() == 2 && x.tail.rewards[0].count == -500 &&
                    x.tail.rewards[1].dropid == 10010 && x.tail.rewards[1].dropgrade == 1 &&
                    x.tail.rewards[1].count == 2;
         },
         [] {
             mw::Msg_MS2C_OPERATION_QIYU x;
             x.head = {eQY_GetSecced, 0};
             x.tail.rewards = {{eDT_Gold, 0, 0, -500}, {eDT_Item, 10010, 1, 2}};
             engine::CSendMsg out = mw::encode(MSG_MS2C_OPERATION_QIYU, x.head);
             mw::append(out, x.tail);
             return out;
         }},
        {"revenge refused",
         MSG_MS2C_OPERATION_FUCHOU,
         {eQY_CantFind},
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_OPERATION_FUCHOU x;
             return read(m, x.head) && x.head.result == eQY_CantFind && !x.head.hasTail();
         },
         [] {
             return mw::encode(MSG_MS2C_OPERATION_FUCHOU, mw::Msg_MS2C_OPERATION_FUCHOU::Head{eQY_CantFind, 0});
         }},
        {"revenge success head",
         MSG_MS2C_OPERATION_FUCHOU,
         {eQY_FuChou_Succed, 1},
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_OPERATION_FUCHOU x;
             return read(m, x.head) && x.head.hasRecord();
         },
         [] {
             return mw::encode(MSG_MS2C_OPERATION_FUCHOU, mw::Msg_MS2C_OPERATION_FUCHOU::Head{eQY_FuChou_Succed, 1});
         }},
        {"idle level change",
         MSG_C2MS_WAR_HOOK_BEGIN,
         {4, 2},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_WAR_HOOK_BEGIN x;
             return read(m, x) && x.levelKey == 4 && x.team == 2;
         },
         [] {
             return mw::encode(MSG_C2MS_WAR_HOOK_BEGIN, mw::Msg_C2MS_WAR_HOOK_BEGIN{4, 2});
         }},
        {"sweep",
         MSG_C2MS_WAR_BOSS_RUSH,
         {5},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_WAR_BOSS_RUSH x;
             return read(m, x) && x.levelKey == 5;
         },
         [] { return mw::encode(MSG_C2MS_WAR_BOSS_RUSH, mw::Msg_C2MS_WAR_BOSS_RUSH{5}); }},
        {"award claim",
         MSG_C2MS_WAR_GET_REWARD,
         {6},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_WAR_GET_REWARD x;
             return read(m, x) && x.levelKey == 6;
         },
         [] { return mw::encode(MSG_C2MS_WAR_GET_REWARD, mw::Msg_C2MS_WAR_GET_REWARD{6}); }},
        {"quick combat",
         MSG_C2MS_WAR_QUICK_COMBAT,
         {1},
         [](engine::CRecvMsg& m) {
             mw::Msg_C2MS_WAR_QUICK_COMBAT x;
             return read(m, x) && x.payment == 1;
         },
         [] { return mw::encode(MSG_C2MS_WAR_QUICK_COMBAT, mw::Msg_C2MS_WAR_QUICK_COMBAT{1}); }},
        {"stage refusal",
         MSG_MS2C_WAR_ERROR,
         {eIE_NoEnoughtYB},
         [](engine::CRecvMsg& m) {
             mw::Msg_MS2C_WAR_ERROR x;
             return read(m, x) && x.result == eIE_NoEnoughtYB;
         },
         [] { return mw::encode(MSG_MS2C_WAR_ERROR, mw::Msg_MS2C_WAR_ERROR{eIE_NoEnoughtYB}); }},
    };
}

TEST(ModeMessages, FieldOrderMatchesTheWireLayout) {
    app::loadCatalogues();
    for (const Case& c : cases()) {
        testsupport::expectFieldOrder(c);
    }
}

// A reply cut short after its head: the tail does not decode, and the head alone says a tail was due.
TEST(ModeMessages, AShortReplyDoesNotDecodeItsTail) {
    app::loadCatalogues();
    const engine::CSendMsg hand = testsupport::written(app::MSG_MS2C_MAPWAR_ATTACK_RE, {app::eMW_Secced, 0, 1});
    engine::CRecvMsg in = engine::CRecvMsg::fromSend(hand);
    mw::Msg_MS2C_MAPWAR_ATTACK_RE x;
    ASSERT_TRUE(mw::readWhole(in, x.head));
    EXPECT_TRUE(x.head.hasTail());
    EXPECT_FALSE(mw::readWhole(in, x.tail));
    EXPECT_EQ(x.tail.attackResult, 0);
}

} // namespace
