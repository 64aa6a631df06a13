#pragma once
// Checks a road test makes of the battle actors while a battle plays: halos and names once the
// entrances are over, and HP bars over the living when the inning's actions begin.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/actors/actor_control.h"
#include "app/views/battlefield/control_Combat.h"

namespace roadtest {

inline void expectHalosAndNames(const std::vector<app::actor_control*>& actors) {
    for (auto* a : actors) {
        SCOPED_TRACE(a->getId());
        EXPECT_TRUE(a->buttonview->isVisible()) << "the halo after the entrance";
        EXPECT_NE(a->buttonview->guanghuang(), nullptr);
        EXPECT_EQ(a->topview->roleNameNode() != nullptr, a->attribute_IsShowName == 1);
    }
}

// Runs the battle to its end with `runUntil` (the test's own frame pump, given a condition and a
// time-out in seconds) and checks the living show their bars when the actions begin; false when
// the battle did not end.
inline bool playWatchingBars(app::control_combat& combat, const std::vector<app::actor_control*>& actors,
                             const std::function<bool(const std::function<bool()>&, double)>& runUntil) {
    bool barsShown = false;
    const bool over = runUntil(
        [&] {
            if (!barsShown && combat.getState() == app::control_combat::CONST_STATE_ATTACK_RUN) {
                barsShown = true;
                for (auto* a : actors)
                    EXPECT_TRUE(a->topview->isVisible() || a->isDead()) << a->getId();
            }
            return combat.checkBattleOver();
        },
        600);
    EXPECT_TRUE(barsShown);
    return over;
}

} // namespace roadtest
