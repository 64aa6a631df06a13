// The battle replay headless on the manual clock: a seeded idle fight of the development
// server, read through the codec and the parser, replayed with the battle actors (their clips,
// halos, bars and hurt numbers) on a node of the running scene standing in for the battle view's
// layers and running the cast focus's zoom, from unit creation to fight over. The counter battle_s_per_cpu_s is
// battle seconds replayed per second of CPU time, watchdog_ends the effects ended by their watchdog instead of their
// own visual (0 when every effect plays out). BM_ReplayEveryEffect fights with player teams whose units carry, between
// them, a skill for every action effect id of the skill-effect table, with the counter-attack and the damage transfer.
#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

#include "app/ProcessReset.h"
#include "app/Startup.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/ModuleLoader.h"
#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/effect/templeate/template_armature.h"
#include "app/models/Data_Battle.h"
#include "app/public/SkillConfig.h"
#include "app/public/catalogues.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/UpdateSettings.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "server/BattleSim.h"
#include "server/ServerTables.h"

namespace {

double cpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

using MakeSetup = std::function<devserver::BattleSetup(const devserver::ServerTables&, uint64_t seed)>;

void replayFights(benchmark::State& state, const MakeSetup& makeSetup) {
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
    // The start-up road may still change scenes: the stand-in leaves a scene before its clean-up
    // would stop the moves and clips it holds, for the incoming scene when there is one.
    view->addNodeEventHandler([view = view.get(), director](engine::NodeEvent e) {
        if (e != engine::NodeEvent::ExitTransitionStart)
            return;
        engine::NodePtr keep = view->shared_from_this();
        view->removeFromParentAndCleanup(false);
        if (engine::Scene* incoming = director->getIncomingScene())
            incoming->addChild(keep);
    });
    app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [view](engine::EventCustom& e) {
        if (const auto* p = e.get<app::BattleShowObject>())
            view->addChild(p->node, p->layer * 1000 + p->z.value_or(0));
    });
    app::createGlobalEventListener("battleshowlayer", "event_addlogicbject", [view](engine::EventCustom& e) {
        if (const auto* p = e.get<app::BattleLogicObject>())
            view->addChild(p->node);
    });
    app::setBattleLayerAdder([view](engine::NodePtr node, int layer) { view->addChild(node, layer * 1000); });
    // The cast focus zooms the stand-in as the battle view zooms its bottom layer.
    app::createGlobalEventListener("battlefield", "focus", [view](engine::EventCustom& e) {
        if (const auto* action = e.get<engine::ActionPtr>(); action && *action)
            view->runAction(*action);
    });
    // Effects ended by their watchdog (each logs one warning) rather than by their own visual.
    double watchdogEnds = 0;
    engine::setLogLevel(engine::LogLevel::Warn);
    engine::setLogSink([&watchdogEnds](engine::LogLevel, std::string_view, std::string_view text) {
        if (text.find("ended by the watchdog") != std::string_view::npos)
            ++watchdogEnds;
    });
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
        devserver::writeBattleRecord(send, makeSetup(*tables, seed++));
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
    state.counters["watchdog_ends"] = watchdogEnds;
    engine::setLogSink(nullptr);
    engine::setLogLevel(engine::LogLevel::Error);
    app::resetProcess();
}

void BM_ReplaySeededIdleFight(benchmark::State& state) {
    replayFights(state, [](const devserver::ServerTables& t, uint64_t seed) {
        return devserver::idleBattle(t.monsters, 6, seed);
    });
}
BENCHMARK(BM_ReplaySeededIdleFight)->Unit(benchmark::kMillisecond);

// Teams of six, each unit with a skill row naming the next action effect id.
std::vector<devserver::SimTeam> everyEffectTeams() {
    std::vector<int> skills;
    for (const auto& [id, row] : app::skillEffectTable().rows) {
        if (id == 20013 || id == 20024)
            continue;
        for (const auto& [skill, s] : app::SkillConfig())
            if (s.CastingEffectID == id) {
                skills.push_back(skill);
                break;
            }
    }
    std::vector<devserver::SimTeam> teams;
    for (size_t i = 0; i < skills.size(); ++i) {
        if (i % 6 == 0)
            teams.emplace_back();
        devserver::SimUnit u;
        u.actorID = 100004;
        u.pos = int64_t(i % 6) + 1;
        u.maxHp = 6000;
        u.atk = 300;
        u.skill = i % 3 == 2 ? devserver::SimSkill::Sweep : devserver::SimSkill::Strike;
        u.skillId = skills[i];
        if (u.pos == 1)
            u.passives = {1711};
        if (u.pos == 2)
            u.passives = {1704};
        teams.back().starters.push_back(u);
    }
    return teams;
}

void BM_ReplayEveryEffect(benchmark::State& state) {
    replayFights(state, [](const devserver::ServerTables& t, uint64_t seed) {
        return devserver::idleBattle(t.monsters, 6, seed, everyEffectTeams());
    });
}
BENCHMARK(BM_ReplayEveryEffect)->Unit(benchmark::kMillisecond);

} // namespace
