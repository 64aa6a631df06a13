// A battle's worth of armatures: 100 bodies and effects stepped through one frame, as the
// battle view does every frame. Goal: 0.2 ms or less per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace {

// A body: a looped idle with two events a pass, a skill played once with a hit event.
const char* kBody = R"({
  "armature": "bench_body", "box": {"width": 80, "height": 120}, "color": "#4080c0",
  "movements": [
    {"name": "idle", "frames": 24, "fps": 24, "loop": true,
     "events": [{"frame": 0, "name": "step"}, {"frame": 12, "name": "breath"}]},
    {"name": "skill_1", "frames": 40, "fps": 30, "loop": false, "events": [{"frame": 20, "name": "hurt_"}]}
  ]})";

struct Battle {
    engine::ScenePtr scene;
    std::vector<engine::ArmaturePtr> armatures;
    long events = 0;

    explicit Battle(int count) {
        engine::setLogLevel(engine::LogLevel::Warn);
        engine::Director::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::ArmatureDataManager::getInstance()->addArmatureFileData("bench/body", kBody);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        for (int i = 0; i < count; ++i) {
            auto a = engine::Armature::create("bench_body");
            a->setPosition(float(i % 10) * 100, float(i / 10) * 60);
            auto* anim = a->getAnimation();
            anim->setFrameEventCallFunc([this](engine::Armature*, const std::string&, int) { ++events; });
            anim->setMovementEventCallFunc(
                [this](engine::Armature* self, engine::MovementEventType type, const std::string&) {
                    ++events;
                    if (type == engine::MovementEventType::COMPLETE)
                        self->getAnimation()->play("idle");
                });
            // A fifth cast their skill now and then, the rest idle, at slightly different speeds.
            anim->setSpeedScale(0.8f + 0.004f * float(i));
            anim->play(i % 5 == 0 ? "skill_1" : "idle");
            scene->addChild(a);
            armatures.push_back(std::move(a));
        }
        engine::Director::getInstance()->advanceFrames(1); // past the starts
    }
    ~Battle() {
        armatures.clear();
        scene.reset();
        engine::Director::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
    }
};

// The whole frame loop with 100 armatures in the scene: scheduler, playback, reports, drawing walk.
void BM_Armatures100_OneFrame(benchmark::State& state) {
    Battle battle(100);
    auto* director = engine::Director::getInstance();
    for (auto _ : state)
        director->advanceFrames(1);
    state.counters["events/frame"] = benchmark::Counter(double(battle.events) / double(state.iterations()));
}
BENCHMARK(BM_Armatures100_OneFrame)->Unit(benchmark::kMicrosecond);

// Playback alone: each of the 100 armatures advanced by one frame's time.
void BM_Armatures100_AdvanceOnly(benchmark::State& state) {
    Battle battle(100);
    for (auto _ : state)
        for (auto& a : battle.armatures)
            a->getAnimation()->advance(33'333);
}
BENCHMARK(BM_Armatures100_AdvanceOnly)->Unit(benchmark::kMicrosecond);

} // namespace
