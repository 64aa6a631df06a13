/*
 * Sends battle nodes over the event bus and ties a battle's scheduled steps to one generation
 * counter and one scheduler target.
 */
#include "app/views/battlefield/BattleSession.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"

namespace app {

namespace {
uint64_t g_generation = 1;
// The scheduler target of every step of the current battle.
int g_target = 0;
} // namespace

void addBattleShowObject(engine::NodePtr node, int layer, std::optional<int> z) {
    dispatchGlobaleEventRecord("battleshowlayer", "event_addshowobject", BattleShowObject{std::move(node), layer, z});
}

void addBattleLogicObject(engine::NodePtr node) {
    dispatchGlobaleEventRecord("battleshowlayer", "event_addlogicbject", BattleLogicObject{std::move(node)});
}

uint64_t battleGeneration() {
    return g_generation;
}

// A callback wrapped at generation 3 finds 4 afterwards and returns without running; this also
// covers inBattle callbacks that were never given to the scheduler.
void leaveBattle() {
    ++g_generation;
    GLOBAL_SCHEDULER()->unscheduleAllForTarget(&g_target);
}

engine::SchedulerHandle battleAfter(double delay, std::function<void()> fn) {
    // The generation is taken here, when the step is scheduled, and not when it fires.
    auto guarded = inBattle(std::move(fn));
    return GLOBAL_SCHEDULER()->scheduleOnce([guarded](float) { guarded(); }, &g_target, float(delay));
}

engine::SchedulerHandle battleEvery(double interval, std::function<void()> fn) {
    auto guarded = inBattle(std::move(fn));
    return GLOBAL_SCHEDULER()->schedule([guarded](float) { guarded(); }, &g_target, float(interval));
}

void battleCancel(engine::SchedulerHandle handle) {
    if (handle)
        GLOBAL_SCHEDULER()->unschedule(handle);
}

// Resets the number alone: scheduled steps stay, and a callback wrapped at generation 1 counts as
// current again.
void resetBattleSession() {
    g_generation = 1;
}

} // namespace app
