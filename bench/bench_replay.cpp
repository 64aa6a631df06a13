// The battle replay headless on the manual clock: a seeded idle fight of the development
// server, read through the codec and the parser, replayed with the battle actors (their clips,
// halos, bars and hurt numbers) on a node of the running scene standing in for the battle view's
// layers, from unit creation to fight over. The counter battle_s_per_cpu_s is battle seconds replayed per second
// of CPU time.
#include <benchmark/benchmark.h>

#include <ctime>

#include "app/ProcessReset.h"
#include "app/Startup.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/ModuleLoader.h"
#include "app/effect/templeate/template_armature.h"
#include "app/models/Data_Battle.h"
#include "app/public/catalogues.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/UpdateSettings.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "server/BattleSim.h"
#include "server/ServerTables.h"

namespace {

double cpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

void BM_ReplaySeededIdleFight(benchmark::State& state) {
    engine::setLogLevel(engine::LogLevel::Error);
    auto tables = devserver::loadServerTables();
    if (!tables) {
        state.SkipWithError("the development server's tables did not load");
        return;
    }
    app::resetProcess();
    app::setUpdateSettings(app::UpdateSettings{});
    if (!app::runStartup()) {
        state.SkipWithError("start-up failed");
        return;
    }
    app::ManageResUpdate().LoadingScripte();
    app::requireModule("app/views/battlefield/control_Combat", app::loadControlCombat);
    auto* director = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    director->runWithScene(scene);
    auto view = engine::Node::create();
    scene->addChild(view);
    app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [view](engine::EventCustom& e) {
        if (const auto* p = e.get<app::BattleShowObject>())
            view->addChild(p->node, p->layer * 1000 + p->z.value_or(0));
    });
    app::createGlobalEventListener("battleshowlayer", "event_addlogicbject", [view](engine::EventCustom& e) {
        if (const auto* p = e.get<app::BattleLogicObject>())
            view->addChild(p->node);
    });
    app::setBattleLayerAdder([view](engine::NodePtr node, int layer) { view->addChild(node, layer * 1000); });
    // Entrances ended by the actors' clips: the counter shows the clips played.
    double entrances = 0;
    app::createGlobalEventListener("battle", "actor_entrance_finish",
                                   [&entrances](engine::EventCustom&) { ++entrances; });
    director->advance(0.1);
    auto& combat = app::control_Combat();
    double battleSeconds = 0, cpu = 0;
    uint64_t seed = 7;
    for (auto _ : state) {
        engine::CSendMsg send(app::MSG_MS2C_WAR_HOOK_DATA);
        devserver::writeBattleRecord(send, devserver::idleBattle(tables->monsters, 6, seed++));
        engine::CRecvMsg msg = engine::CRecvMsg::fromSend(send);
        app::BattleRecordPtr record = app::model_msg::parseBattleRecord(msg, 30, "");
        if (!record) {
            state.SkipWithError("the record did not parse");
            break;
        }
        const double c0 = cpuSeconds(), t0 = director->getTime();
        app::Data_Battle_Msg().addExecuteFightData(record);
        app::Data_Battle_Msg().updateExecuteData();
        combat.doEvent("event_initialize");
        director->advance(1.0);
        combat.doEvent("event_entrance");
        for (int i = 0; i < 7200 && !combat.checkBattleOver(); ++i) {
            if (!view->isRunning() && director->getRunningScene()) {
                view->removeFromParentAndCleanup(false);
                director->getRunningScene()->addChild(view);
            }
            director->advance(0.5);
        }
        battleSeconds += director->getTime() - t0;
        combat.doEvent("event_exit_battle");
        view->removeAllChildrenWithCleanup(true);
        cpu += cpuSeconds() - c0;
    }
    state.counters["battle_s_per_cpu_s"] = cpu > 0 ? battleSeconds / cpu : 0;
    state.counters["entrances"] = benchmark::Counter(entrances, benchmark::Counter::kAvgIterations);
    state.counters["battle_s"] = benchmark::Counter(battleSeconds, benchmark::Counter::kAvgIterations);
    app::resetProcess();
}
BENCHMARK(BM_ReplaySeededIdleFight)->Unit(benchmark::kMillisecond);

} // namespace
