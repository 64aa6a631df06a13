#pragma once
// The life of one battle on the battlefield, for everything that waits inside it. Every deferred
// step of a replay (an entrance, a name prompt, an effect's or the text fallback's finish, a buff
// queue's tick, a before-bout or on-hit callback, an action's completion) is scheduled through
// battleAfter / battleEvery: when the battle is left (leaveBattle, run by the replay's exit) the
// generation moves on, everything still scheduled is dropped, and a callback that was already
// handed out for the left battle does nothing when it is called.
//
// The battle view takes display objects and logic objects through the bus:
// ("battleshowlayer", "event_addshowobject", BattleShowObject) and
// ("battleshowlayer", "event_addlogicbject", BattleLogicObject); until the view exists a node of
// the running scene (tests) takes them.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace app {

struct BattleShowObject {
    engine::NodePtr node;
    int layer = 0;
    std::optional<int> z;
};
struct BattleLogicObject {
    engine::NodePtr node;
};

// Puts a display object on a battle layer / a logic object under the battle view's logic node.
void addBattleShowObject(engine::NodePtr node, int layer, std::optional<int> z = std::nullopt);
void addBattleLogicObject(engine::NodePtr node);

uint64_t battleGeneration();
// Ends what the current battle scheduled and makes its handed-out callbacks inert.
void leaveBattle();

// `fn` after `delay` seconds, unless the battle is left first.
engine::SchedulerHandle battleAfter(double delay, std::function<void()> fn);
// `fn` every `interval` seconds until unscheduled or the battle is left.
engine::SchedulerHandle battleEvery(double interval, std::function<void()> fn);
void battleCancel(engine::SchedulerHandle handle);

// Wraps a callback so that it runs only while the battle it was made in is still the current
// one.
template <class... Args> std::function<void(Args...)> inBattle(std::function<void(Args...)> fn) {
    const uint64_t gen = battleGeneration();
    return [gen, fn = std::move(fn)](Args... args) {
        if (fn && gen == battleGeneration())
            fn(args...);
    };
}
inline std::function<void()> inBattle(std::function<void()> fn) {
    return inBattle<>(std::move(fn));
}

// Forgets the counter (process reset).
void resetBattleSession();

} // namespace app
