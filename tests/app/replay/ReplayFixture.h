#pragma once
// The client as it starts (start-up, then the update's loading stage), the replay controller
// loaded as the battle scene loads it, and a stand-in for the battle view: a node of the running
// scene that takes the battle's display and logic objects and runs the cast focus's zoom. Records come from the
// development server's simulation through the codec and the parser, or are made by hand.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "app/actors/BattleUnit.h"
#include "app/actors/actor_control.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/ModuleLoader.h"
#include "app/effect/BattleSeams.h"
#include "app/manager/EffectManager.h"
#include "app/models/Data_Battle.h"
#include "app/public/catalogues.h"
#include "app/shell/ShellFixture.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Scene.h"
#include "server/BattleSim.h"
#include "tests/server/ServerTablesFixture.h"
#include "tests/support/BattleDoubles.h"

namespace replaytest {

// A unit that also writes down every HP it takes and when it died: over the placeholder (the
// replay's own pacing) or over the battle actor with its clips.
struct UnitLog {
    std::vector<int64_t> hps;
    int deaths = 0;
    bool hpAfterDeath = false;
};

template <class Base> class Recording : public Base {
public:
    Recording(const app::ActorParams& p, UnitLog* log) : Base(p), log_(log) {}
    void updata_hp(int64_t hp) override {
        if (this->isDead())
            log_->hpAfterDeath = true;
        log_->hps.push_back(hp);
        Base::updata_hp(hp);
    }
    bool doEvent(const std::string& name, const app::Value& args = {}) override {
        const bool ok = Base::doEvent(name, args);
        if (ok && name == "event_die")
            ++log_->deaths;
        return ok;
    }

private:
    UnitLog* log_;
};
using RecordingUnit = Recording<testsupport::actor_placeholder>;
using RecordingActor = Recording<app::actor_control>;

// An effect of a declared length that applies its action's hurt at its end, as effects do.
class TimedEffect : public app::SkillEffect, public std::enable_shared_from_this<TimedEffect> {
public:
    void start(const app::EffectParams& p, double seconds) {
        params_ = p;
        app::battleAfter(seconds, [self = shared_from_this()] {
            if (self->params_.hurtData)
                app::model_msg::analysisSkillHurtDataExecuteLogic(*self->params_.hurtData, std::nullopt,
                                                                  self->params_.release);
            if (self->params_.affectAim)
                app::model_msg::analysisBufHurtDataExecuteLogic(*self->params_.affectAim, std::nullopt,
                                                                self->params_.release);
            ++*self->finished;
            if (self->fn_)
                self->fn_();
        });
    }
    void setFinishCallback(std::function<void()> fn) override { fn_ = std::move(fn); }
    std::shared_ptr<int> finished = std::make_shared<int>(0);

private:
    app::EffectParams params_;
    std::function<void()> fn_;
};

class ReplayTest : public testsupport::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(app::runStartup());
        app::ManageResUpdate().LoadingScripte();
        app::requireModule("app/views/battlefield/control_Combat", app::loadControlCombat);
        view = engine::Node::create();
        if (auto* scene = director()->getRunningScene())
            scene->addChild(view);
        // The start-up road changes scenes while battles play here (the battle view itself never
        // leaves its scene mid-fight): the stand-in leaves a scene before that scene's clean-up
        // would stop the moves and clips it holds, for the incoming scene when there is one.
        view->addNodeEventHandler([this](engine::NodeEvent e) {
            if (e != engine::NodeEvent::ExitTransitionStart)
                return;
            engine::NodePtr keep = view;
            view->removeFromParentAndCleanup(false);
            if (engine::Scene* incoming = director()->getIncomingScene())
                incoming->addChild(view);
        });
        app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [this](engine::EventCustom& e) {
            keepViewRunning();
            if (const auto* p = e.get<app::BattleShowObject>())
                view->addChild(p->node, p->z.value_or(0));
        });
        app::createGlobalEventListener("battleshowlayer", "event_addlogicbject", [this](engine::EventCustom& e) {
            keepViewRunning();
            if (const auto* p = e.get<app::BattleLogicObject>())
                view->addChild(p->node);
        });
        // The cast focus zooms the field as the battle view zooms its bottom layer: the focus
        // calls its effect on when its zoom is over. A test that builds the battle view itself
        // has it served there.
        app::createGlobalEventListener("battlefield", "focus", [this](engine::EventCustom& e) {
            if (app::isBattleShowManagerLoaded() && app::battleShowManager().target_)
                return;
            keepViewRunning();
            if (const auto* action = e.get<engine::ActionPtr>(); action && *action)
                view->runAction(*action);
        });
        app::createGlobalEventListener("battlefield", "create_result", [this](engine::EventCustom& e) {
            if (const auto* p = e.get<app::BattleResultEvent>())
                results.push_back(*p);
        });
        prompts = std::make_shared<testsupport::HurtPromptRecorder>();
        app::setHurtPromptManager(prompts);
        app::ManagerActor().setFactory([this](const app::ActorParams& p) -> app::BattleUnitPtr {
            if (realActors)
                return std::make_shared<RecordingActor>(p, &logs[{p.camp, p.frompos}]);
            return std::make_shared<RecordingUnit>(p, &logs[{p.camp, p.frompos}]);
        });
        // Decorations of the clips join the stand-in too.
        app::setBattleLayerAdder([this](engine::NodePtr node, int layer) { view->addChild(node, layer); });
    }
    // The clips and timelines play only in the running scene: the stand-in follows the start-up
    // road's scene changes.
    void keepViewRunning() {
        auto* scene = director()->getRunningScene();
        if (view->isRunning() || !scene)
            return;
        view->removeFromParentAndCleanup(false);
        scene->addChild(view);
    }
    void TearDown() override {
        view.reset();
        ShellTest::TearDown();
    }

    app::control_combat& combat() { return app::control_Combat(); }

    // Queues the record as the current one and starts it as a mode controller does: initialise,
    // and the entrance 1 s later.
    void start(const app::BattleRecordPtr& record, int64_t type = app::model_battle::CONST_BATTLE_TYPE_ONHOOK) {
        logs.clear();
        auto& msgs = app::Data_Battle_Msg();
        msgs.addExecuteFightData(record);
        msgs.updateExecuteData();
        app::Data_Battle().setBattlefieldType(type);
        combat().doEvent("event_initialize");
        director()->advance(1.0);
        combat().doEvent("event_entrance");
    }
    // Runs the clock until the fight is over (or `limit` seconds).
    void runToEnd(double limit = 3600) {
        for (double t = 0; t < limit && !combat().checkBattleOver(); t += 0.5) {
            keepViewRunning();
            director()->advance(0.5);
        }
    }
    void leave() { combat().doEvent("event_exit_battle"); }

    static app::BattleRecordPtr simRecord(uint64_t seed, devserver::SimReport* report) {
        std::vector<devserver::SimTeam> player = {devserver::defaultPlayerTeam()};
        if (seed % 3 == 0)
            player.push_back(devserver::defaultPlayerTeam());
        const int64_t level = 1 + int64_t(seed % 12);
        auto setup = seed % 5 == 0 ? devserver::bossBattle(servertest::shippedMonsters(), level, seed, player)
                                   : devserver::idleBattle(servertest::shippedMonsters(), level, seed, player);
        engine::CSendMsg send(app::MSG_MS2C_WAR_HOOK_DATA);
        *report = devserver::writeBattleRecord(send, setup);
        engine::CRecvMsg msg = engine::CRecvMsg::fromSend(send);
        app::RecordError error;
        auto record = app::model_msg::parseBattleRecord(msg, 30, "", &error);
        EXPECT_TRUE(record) << "seed " << seed << ": " << error.field << ": " << error.why;
        return record;
    }

    engine::NodePtr view;
    std::vector<app::BattleResultEvent> results;
    std::shared_ptr<testsupport::HurtPromptRecorder> prompts;
    std::map<std::pair<int, int>, UnitLog> logs; // (camp, slot)
    bool realActors = false;                     // the battle actors instead of the placeholder units
};

} // namespace replaytest
