#pragma once
// Checks a road test makes of the battle actors while a battle plays: halos and names once the
// entrances are over, HP bars over the living when the inning's actions begin, and the end of the
// fight on the HP the development server's simulation computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/actors/actor_control.h"
#include "app/models/Data_Battle_Msg.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/ui/ImageView.h"
#include "server/BattleSim.h"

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

// The replay plays the record's first inning, so every starter of it whose slot no substitution
// touched (a substitute is not placed) ends on the HP the simulation computed for that inning,
// dead exactly when it is 0 or below, hidden when dead, under a bar of its HP when living. From
// its substitution on, a substituted slot's blows and the blows dealt it (a counter, a
// reflection) fall on a unit the replay does not stand there, so the units they reach are left
// out too. Returns how many starters were compared.
inline int expectStartersOnSimulatedHp(app::control_combat& combat, const devserver::SimReport& report) {
    app::BattleRecordPtr played = combat.executeData;
    const app::unitInningsData* inning = played ? played->inning(1) : nullptr;
    EXPECT_TRUE(inning);
    if (!inning || report.innings.empty())
        return 0;
    auto slot = [](int64_t camp, int64_t pos) {
        return std::pair<int64_t, int>{pos, app::model_msg::ConvertCampData(camp)};
    };
    std::set<std::pair<int64_t, int>> substituted, touched; // (slot, camp)
    for (const auto& bout : inning->boutData) {
        for (const auto& r : bout.replaceList)
            substituted.insert(slot(r.replacecamp, r.replacepos));
        for (const auto& a : bout.actionData) {
            const auto attacker = slot(a.attackcamp, a.pos);
            const bool bySubstitute = substituted.count(attacker) > 0;
            for (const auto& t : a.HurtData) {
                std::set<std::pair<int64_t, int>> aims = {slot(t.aimcamp, t.aimpos)};
                for (const auto& bf : t.buffData)
                    for (const auto& e : bf.affectAim)
                        aims.insert(slot(e.aimcamp, e.aimpos));
                for (const auto& aim : aims) {
                    if (bySubstitute)
                        touched.insert(aim);
                    if (substituted.count(aim))
                        touched.insert(attacker);
                }
            }
        }
    }
    int compared = 0;
    for (const auto& [key, hp] : report.innings.front()) {
        const int camp = key.first == 1 ? 1 : -1;
        if (substituted.count({key.second, camp}) || touched.count({key.second, camp}))
            continue;
        SCOPED_TRACE("camp " + std::to_string(camp) + " slot " + std::to_string(key.second));
        auto* a = dynamic_cast<app::actor_control*>(combat.getActorByPos(key.second, camp));
        EXPECT_NE(a, nullptr);
        if (!a)
            continue;
        EXPECT_EQ(a->currentHp(), hp);
        EXPECT_EQ(a->isDead(), hp <= 0);
        EXPECT_EQ(a->showObject->isVisible(), !a->isDead()) << "the dead hidden";
        EXPECT_EQ(a->topview->isVisible(), !a->isDead());
        if (!a->isDead() && a->sumHp() > 0) {
            EXPECT_NE(a->topview->hpBar(), nullptr);
            if (a->topview->hpBar()) {
                EXPECT_FLOAT_EQ(a->topview->hpBar()->getPercent(),
                                float(std::min(100.0, 100.0 * double(a->currentHp()) / double(a->sumHp()))));
            }
        }
        ++compared;
    }
    return compared;
}

// Waits in real time, the game clock standing, until `sent` says the development server has
// sent its reply: a long fight takes the server a while to write, and a clock run on meanwhile
// would time the client's wait for it out. False after `timeout`.
inline bool waitForServer(const std::function<bool()>& sent,
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (sent())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return sent();
}

} // namespace roadtest
