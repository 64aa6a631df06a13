#pragma once
// The boss challenge of stage 1 asked for from the game world, as the boss button does: through the
// battle request scheduler, which sends it to the server.
//
//   ASSERT_TRUE(testsupport::requestBossChallenge(*this));   // in a battlefield test
#include "app/models/Data_Battle.h"
#include "app/views/battlefield/control_Battlefield.h"

namespace testsupport {

// Hands the request to the scheduler and runs the test's frames (its `runUntil`) until the server
// has received the challenge's begin message (read from the test's `received`); false when it did
// not come before the wait's time-out.
template <class BattleTest> bool requestBossChallenge(BattleTest& test) {
    app::BattleRequest request;
    request.isexecute = true;
    request.battletype = app::model_battle::CONST_BATTLE_TYPE_BOSS;
    request.des = "BOSS挑战";
    request.levelkey = 1;
    app::control_Battlefield().addRequestData(request);
    return test.runUntil([&] { return test.received("MSG_C2MS_WAR_BOSS_BEGIN").size() == 1; });
}

} // namespace testsupport
