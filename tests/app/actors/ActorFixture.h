/*
 * Boots the client, gives it a running scene and lets a test drive battle actors by events and
 * simulated time. SetUp builds the layers first and then registers the callbacks through which
 * display nodes, logic nodes and finished entrances come back into the fixture. makeActor only
 * constructs an actor; idleActor also initialises it and steps the director until its entrance is
 * over. The two halves meet in entranceFinished, which a listener fills and idleActor reads.
 * Created actors stay in the actors list until TearDown, so raw pointers to them hold for the
 * whole test.
 */
#pragma once
// Battle actors on the client as it starts (start-up, then the update's loading stage), with a
// stand-in for the battle view: a node of the running scene holding layers 0 to 5 that takes the
// battle's display objects at their z, its logic objects and the decorations.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "app/actors/actor_control.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/templeate/template_armature.h"
#include "app/manager/EffectConfig.h"
#include "app/models/Data_Battle.h"
#include "app/public/heroConfig.h"
#include "app/tools/AudioManager.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tests/app/shell/ShellFixture.h"

namespace actortest {

class ActorTest : public testsupport::ShellTest {
protected:
    // A start-up that fails ends SetUp at the assertion, and googletest then skips the test body
    // but still runs TearDown, which copes with a null view and an empty actor list.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(app::runStartup());
        app::ManageResUpdate().LoadingScripte();
        // The silent backend keeps a list of the calls made to it, which played() searches and
        // tests empty with clear().
        audio = engine::AudioEngine::getInstance()->useSilentBackend();
        app::AMSOUND = 1;
        app::AMBATTLESOUND = 1;
        view = engine::Node::create();
        auto scene = engine::Scene::create();
        scene->addChild(view);
        director()->runWithScene(scene);
        for (auto& layer : layers) {
            layer = engine::Node::create();
            view->addChild(layer);
        }
        logic = engine::Node::create();
        view->addChild(logic);
        app::setBattleLayerAdder([this](engine::NodePtr node, int layer) { layers[size_t(layer)]->addChild(node); });
        // An event without a BattleShowObject is ignored. The layer number indexes the array
        // directly, so it has to lie in 0 to 5; a z, when given, becomes the node's order inside
        // that layer.
        app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [this](engine::EventCustom& e) {
            if (const auto* p = e.get<app::BattleShowObject>()) {
                if (p->z)
                    layers[size_t(p->layer)]->addChild(p->node, *p->z);
                else
                    layers[size_t(p->layer)]->addChild(p->node);
            }
        });
        app::createGlobalEventListener("battleshowlayer", "event_addlogicbject", [this](engine::EventCustom& e) {
            if (const auto* p = e.get<app::BattleLogicObject>())
                logic->addChild(p->node);
        });
        // Only records who finished. The actor stays in its entrance state until someone fires
        // "event_entranceover", as idleActor does.
        app::createGlobalEventListener("battle", "actor_entrance_finish", [this](engine::EventCustom& e) {
            if (const auto* p = e.get<app::ActorEntranceFinishEvent>())
                entranceFinished.push_back(p->sender);
        });
    }

    void TearDown() override {
        actors.clear();
        view.reset();
        ShellTest::TearDown();
    }

    // A hero template with a figure of its own and a gender.
    static int64_t someHero() {
        // Takes the first match in the table's order. Heroes that fall back to the default figure
        // are passed over, since tests need clips such as the revive one, and the gender has to be
        // set because the hit sound depends on it.
        for (const auto& [id, hero] : app::heroConfig()) {
            const app::FrameShowData* f = app::getFrameShowData(hero.bigID);
            if (f && f->id != app::DEFAULT_FRAME_ID && hero.xingbie)
                return id;
        }
        // 0 stands for "no such hero", which tests check before they build an actor.
        return 0;
    }
    // A template without hero row: the default figure 20000, which has no revive clip.
    static constexpr int64_t kNoHeroRow = 999999;

    // Fires no event, so the actor is still in state "none" and has no views yet.
    std::shared_ptr<app::actor_control> makeActor(int64_t templateId, int camp = 1, int x = 21, int y = 21,
                                                  int64_t showName = 1) {
        app::ActorParams p;
        p.templateid = templateId;
        p.camp = camp;
        p.map_x = x;
        p.map_y = y;
        p.isshowname = showName;
        // The running number counts both camps together: a first actor of camp 1 gets 201, a
        // second one of camp -1 gets 102. Marks stay distinct for the first 100 actors even when
        // the camps are mixed.
        p.mark = (camp == 1 ? 200 : 100) + int(actors.size() + 1);
        auto actor = std::make_shared<app::actor_control>(p);
        actors.push_back(actor);
        return actor;
    }
    // Made, initialised and entered, standing idle.
    std::shared_ptr<app::actor_control> idleActor(int64_t templateId, int camp = 1, int x = 21, int y = 21) {
        auto actor = makeActor(templateId, camp, x, y);
        actor->doEvent("event_initialize");
        actor->doEvent("event_entrance");
        // Gives the entrance clip at most 600 frames. Checking the newest sender keeps another
        // actor's finish from ending this entrance; if the clip never reports, the actor is
        // returned still in "state_entrance".
        for (int i = 0; i < 600 && actor->getState() == "state_entrance"; ++i) {
            director()->advanceFrames(1);
            if (!entranceFinished.empty() && entranceFinished.back() == actor.get())
                actor->doEvent("event_entranceover");
        }
        return actor;
    }
    // Looks the key up for its file and compares files, so two keys sharing one file cannot be
    // told apart. An unknown key answers false, and calls count since the last audio->clear().
    bool played(const std::string& soundKey) const {
        const auto it = app::AudioManager::effects().find(soundKey);
        if (it == app::AudioManager::effects().end())
            return false;
        for (const engine::AudioCall& call : audio->calls())
            if (call.file == it->second.name)
                return true;
        return false;
    }

    engine::SilentAudioBackend* audio = nullptr;
    engine::NodePtr view, logic;
    std::array<engine::NodePtr, 6> layers;
    std::vector<app::BattleUnit*> entranceFinished;
    std::vector<std::shared_ptr<app::actor_control>> actors;
};

} // namespace actortest
