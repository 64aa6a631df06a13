// One frame of a busy tree, and one custom-event dispatch.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"

using namespace engine;

static void BM_FrameOf2000NodesWithActionsAndTimers(benchmark::State& state) {
    setLogLevel(LogLevel::None);
    Director::destroyInstance();
    Director* d = Director::getInstance();
    auto scene = Scene::create();
    d->runWithScene(scene);
    // 20 groups of 100 nodes, three levels deep in places.
    std::vector<NodePtr> nodes;
    for (int g = 0; g < 20; ++g) {
        auto group = Node::create();
        scene->addChild(group, g % 3);
        nodes.push_back(group);
        for (int i = 0; i < 99; ++i) {
            auto n = Node::create();
            n->setContentSize({40, 40});
            // The node is pushed only after this line, so back() is still the previous one: node
            // 10 goes under node 9, a child of the group, while node 0 finds the group itself.
            n->setPosition(float(i * 7 % 1280), float(i * 13 % 720));
            (i % 10 == 0 ? nodes.back() : group)->addChild(n, i % 5);
            nodes.push_back(n);
        }
    }
    for (int i = 0; i < 1000; ++i) {
        // Indexes 0, 2, up to 1998 of the 2000 nodes, so 1000 different nodes get one action each.
        // The two moves cancel out, so endless repeats don't carry a node away.
        auto& n = nodes[size_t(i) * 2 % nodes.size()];
        n->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(1.0, {10, 0}), ScaleTo::create(0.5, 1.5f), MoveBy::create(1.0, {-10, 0})})));
    }
    int ticks = 0;
    // Index 9 * 199 = 1791 stays below 2000, so the timers sit on 200 different nodes, with
    // intervals from 0.1 to 1.0 s.
    for (int i = 0; i < 200; ++i)
        nodes[size_t(i) * 9 % nodes.size()]->schedule([&ticks](float) { ++ticks; }, 0.1f * float(1 + i % 10));
    for (auto _ : state)
        d->mainLoop();
    benchmark::DoNotOptimize(ticks);
    state.counters["nodes"] = double(nodes.size());
    state.counters["actions"] = double(d->getActionManager()->getNumberOfRunningActions());
    // The timers hold a reference to the local ticks, so the tree and the Director go before the
    // function returns.
    scene.reset();
    nodes.clear();
    Director::destroyInstance();
}
BENCHMARK(BM_FrameOf2000NodesWithActionsAndTimers)->Unit(benchmark::kMicrosecond);

static void BM_CustomEventTo10Listeners(benchmark::State& state) {
    Director::destroyInstance();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    int sum = 0;
    // The third argument cycles through 0, 1 and 2, giving groups of four, three and three
    // listeners. Each adds 1 per event, since the dispatch carries a value.
    for (int i = 0; i < 10; ++i)
        events->addCustomEventListener(
            "model_heroManager_skill", [&sum](EventCustom& e) { sum += e.data.has_value(); }, i % 3);
    const std::string name = "model_heroManager_skill";
    for (auto _ : state)
        events->dispatchCustomEvent(name, 42);
    benchmark::DoNotOptimize(sum);
    Director::destroyInstance();
}
BENCHMARK(BM_CustomEventTo10Listeners)->Unit(benchmark::kNanosecond);
