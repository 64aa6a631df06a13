// One frame of the game world while an idle battle of twelve against twelve (six starters and six
// substitutes a side) plays with its effects: the client started as it starts, the game-world
// scene entered with its battle view, a seeded fight of the development server read through the
// codec and the parser and started as the idle battle starts one, watched (the campaign entry
// tapped, the battle view over the main page); a fight that ends is followed by
// the next seed's, outside the timing. Headless (no renderer: the frame's scheduler, actions,
// clips and effects) and drawn off screen by the software renderer at 1280 x 720. The counters:
// nodes drawn and quads of the last frame (drawn), the units on the field, the frames that had an
// action playing, and the effects ended by their watchdog instead of their own visual.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "app/MyApp.h"
#include "app/ProcessReset.h"
#include "app/Startup.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_appSceneManager.h"
#include "app/config/ClientConstants.h"
#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/models/Data_Battle.h"
#include "app/public/SkillConfig.h"
#include "app/public/catalogues.h"
#include "app/public/init.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/UpdateSettings.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "server/BattleSim.h"
#include "server/ServerTables.h"

namespace {

// Skill rows naming the action effects, one per effect id (the two buff effects left out).
std::vector<int> effectSkills() {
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
    return skills;
}

// Six starters and six substitutes on positions 1 to 6, their skills taken in turn from `skills`.
devserver::SimTeam twelve(const std::vector<int>& skills, size_t& next, int64_t actorID) {
    devserver::SimTeam team;
    for (int i = 0; i < 12; ++i) {
        devserver::SimUnit u;
        u.actorID = actorID;
        u.pos = i % 6 + 1;
        u.maxHp = 9000;
        u.atk = 350;
        u.skill = i % 3 == 2 ? devserver::SimSkill::Sweep : devserver::SimSkill::Strike;
        if (!skills.empty())
            u.skillId = skills[next++ % skills.size()];
        (i < 6 ? team.starters : team.substitutes).push_back(u);
    }
    return team;
}

app::BattleRecordPtr twelveAgainstTwelve(uint64_t seed) {
    static const std::vector<int> skills = effectSkills();
    size_t next = size_t(seed) * 7;
    devserver::BattleSetup setup;
    setup.attack = {twelve(skills, next, 100004)};
    setup.defend = {twelve(skills, next, 100145)};
    setup.seed = seed;
    engine::CSendMsg send(app::MSG_MS2C_WAR_HOOK_DATA);
    devserver::writeBattleRecord(send, setup);
    engine::CRecvMsg msg = engine::CRecvMsg::fromSend(send);
    return app::model_msg::parseBattleRecord(msg, 30, "");
}

// Queued and started as the idle battle starts one: initialise, the view's cut, the entrance 1 s on.
bool startFight(uint64_t seed) {
    app::BattleRecordPtr record = twelveAgainstTwelve(seed);
    if (!record)
        return false;
    auto& combat = app::control_Combat();
    combat.doEvent("event_exit_battle");
    app::Data_Battle().setBattlefieldType(app::model_battle::CONST_BATTLE_TYPE_ONHOOK);
    app::Data_Battle_Msg().addExecuteFightData(record);
    app::Data_Battle_Msg().updateExecuteData();
    combat.doEvent("event_initialize");
    app::dispatchGlobaleEvent("battleshowlayer", "event_cut", app::Value::list({app::Value(2)}));
    engine::Director::getInstance()->advance(1.0);
    combat.doEvent("event_entrance");
    return true;
}

struct World {
    engine::SdlRenderer* renderer = nullptr; // owned by the Director
    double watchdogEnds = 0;
};

// The client started, its loading stage run and the game world entered with its battle view;
// drawn by the software renderer when asked.
bool enterGameWorld(benchmark::State& state, bool drawn, World& world) {
    app::resetProcess();
    app::setUpdateSettings(app::UpdateSettings{});
    engine::setLogLevel(engine::LogLevel::Warn);
    engine::setLogSink([&world](engine::LogLevel, std::string_view, std::string_view text) {
        if (text.find("ended by the watchdog") != std::string_view::npos)
            ++world.watchdogEnds;
    });
    auto* director = engine::Director::getInstance();
    if (drawn) {
        auto fonts = std::make_shared<engine::FontLibrary>(app::DEFAULT_FONT);
        auto renderer = engine::SdlRenderer::createOffscreen(1280, 720, fonts);
        if (!renderer) {
            state.SkipWithError("no software renderer");
            return false;
        }
        world.renderer = renderer.get();
        director->setFrameSize(1280, 720);
        engine::ui::setFontMetrics(std::make_shared<engine::TtfFontMetrics>(fonts));
        director->setRenderer(std::move(renderer));
    }
    if (!app::runStartup()) {
        state.SkipWithError("start-up failed");
        return false;
    }
    app::ManageResUpdate().LoadingScripte();
    app::loadSharedTables();
    app::APP->toScene(app::SCENE_ID_GAMEWORLD);
    for (int i = 0; i < 300 && !(app::isBattleShowManagerLoaded() && app::battleShowManager().target_); ++i)
        director->advanceFrames(1);
    if (!app::isBattleShowManagerLoaded() || !app::battleShowManager().target_) {
        state.SkipWithError("the game world's battle view did not come");
        return false;
    }
    director->advance(2.5); // the scene's fade
    // The player taps the campaign entry to watch: the battle view comes over the main page.
    app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
    return true;
}

void gameWorldFrames(benchmark::State& state, bool drawn) {
    World world;
    if (!enterGameWorld(state, drawn, world)) {
        engine::setLogSink(nullptr);
        app::resetProcess();
        return;
    }
    auto* director = engine::Director::getInstance();
    auto& combat = app::control_Combat();
    uint64_t seed = 3;
    if (!startFight(seed++)) {
        state.SkipWithError("the record did not parse");
        return;
    }
    director->advance(3.0); // walked in, the first actions playing
    double acting = 0;
    for (auto _ : state) {
        director->advanceFrames(1);
        acting += combat.getState() == app::control_combat::CONST_STATE_ATTACK_RUN;
        if (combat.checkBattleOver()) {
            state.PauseTiming();
            if (!startFight(seed++))
                state.SkipWithError("the record did not parse");
            director->advance(3.0);
            state.ResumeTiming();
        }
    }
    state.counters["units"] = double(combat.actorPool.size());
    state.counters["acting_frames"] = benchmark::Counter(acting, benchmark::Counter::kAvgIterations);
    state.counters["watchdog_ends"] = world.watchdogEnds;
    if (world.renderer) {
        state.counters["nodes"] = double(world.renderer->drawnLastFrame());
        state.counters["quads"] = double(world.renderer->quadsLastFrame());
    }
    combat.doEvent("event_exit_battle");
    engine::setLogSink(nullptr);
    engine::setLogLevel(engine::LogLevel::Error);
    app::resetProcess();
}

void BM_GameWorldFrameIdleBattle12v12Headless(benchmark::State& state) {
    gameWorldFrames(state, false);
}
BENCHMARK(BM_GameWorldFrameIdleBattle12v12Headless)->Unit(benchmark::kMicrosecond);

void BM_GameWorldFrameIdleBattle12v12Drawn(benchmark::State& state) {
    gameWorldFrames(state, true);
}
BENCHMARK(BM_GameWorldFrameIdleBattle12v12Drawn)->Unit(benchmark::kMillisecond);

} // namespace
