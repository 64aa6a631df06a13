#pragma once
// Skill effects on the battle view as the battlefield builds it, with battle actors of the
// replay's pool standing on their formation cells, and a trace of one action: where and when the
// caster moved and cast, the depths, every shake, hit animation and focus, and which record's
// hurt was shown when. Times are seconds of game time from the start of the effect.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../replay/ReplayFixture.h"
#include "app/effect/effectpiece/Effect_CastFocus.h"
#include "app/effect/effectpiece/Effect_shake_1.h"
#include "app/effect/effectpiece/effect_shake.h"
#include "app/effect/skill_effect/SkillEffectTable.h"
#include "app/manager/EffectConfig.h"
#include "app/public/formationConfig.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"

namespace skilleffecttest {

// One hand-made action: its records (main targets first where the case says so).
struct HandAction {
    std::vector<app::UnitAimData> hurt;
    std::vector<app::UnitAimData*> aim;
    void finishAim() {
        aim.clear();
        for (app::UnitAimData& e : hurt)
            if (e.aimtype == 1)
                aim.push_back(&e);
    }
};

inline app::UnitAimData record(int camp, int pos, int64_t hurt, int aimtype = 1) {
    app::UnitAimData e;
    e.aimcamp = camp == 1 ? 1 : 2;
    e.aimpos = pos;
    e.aimtype = aimtype;
    e.IsHurt = 1;
    e.hurtvaluse = hurt;
    e.Hp = -1;
    return e;
}

struct Shake {
    std::string kind; // "view", "edge", "body"
    double seconds;
    double at;
};
struct Hit {
    std::string file;
    double x, y;
    int z;
    bool mirrored;
    double at;
};
struct Applied {
    app::BattleUnit* unit;
    int64_t value;
    int type;
    double at;
};

struct Trace {
    std::optional<double> castAt, castEndAt, finishAt;
    int slot = 0;
    int finishes = 0;
    std::optional<double> arrivedAt; // the body first on the stop point
    engine::Vec2 castPoint{};        // the body when the cast started (walkers) or where the dash ends
    int casterZInCast = 0, targetZInCast = 0;
    std::optional<int> casterZHome; // on the way home
    int targetZAfter = 0, casterZAfter = 0;
    std::pair<int, int> casterCellAfter{};
    std::string casterStateAfter;
    std::vector<Shake> shakes;
    std::vector<Hit> hits;
    std::optional<engine::Vec2> focus; // the focus point, centre-relative
    std::vector<Applied> applied;
    std::vector<std::pair<app::BattleUnit*, double>> hitReactions;
    float zoomAfter = 0;
};

class SkillEffectTest;

// A battle actor that also notes the hit reactions it was sent.
class TracedActor : public replaytest::RecordingActor {
public:
    TracedActor(const app::ActorParams& p, replaytest::UnitLog* log, SkillEffectTest* test)
        : replaytest::RecordingActor(p, log), test_(test) {}
    bool doEvent(const std::string& name, const app::Value& args = {}) override;

private:
    SkillEffectTest* test_;
};

class SkillEffectTest : public replaytest::ReplayTest {
protected:
    friend class TracedActor;
    void SetUp() override {
        ReplayTest::SetUp();
        realActors = true;
        director()->advance(7.0); // past the logo
        app::control_Battlefield().InitializeBattlefield();
        if (!battleView().isRunning()) {
            auto keep = app::battleShowManager().target_;
            keep->removeFromParentAndCleanup(false);
            director()->getRunningScene()->addChild(keep);
        }
        app::dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
        director()->advance(1.0);
        app::createGlobalEventListener("battleshowlayer", "event_addshowobject", [this](engine::EventCustom& e) {
            if (const auto* p = e.get<app::BattleShowObject>())
                shown(p->node, p->layer);
        });
        app::createGlobalEventListener("battlefield", "shake", [this](engine::EventCustom& e) {
            trace.shakes.push_back({"view", app::usedata(e).get(1).asNumber(0), now()});
        });
        app::setBattleLayerAdder([this](engine::NodePtr node, int layer) {
            if (auto edge = std::dynamic_pointer_cast<app::Effect_shake_1>(node))
                pending_.push_back({node, now()});
            if (engine::Node* l = battleView().layerNode(layer))
                l->addChild(node);
        });
    }
    void TearDown() override {
        for (const std::string& file : edited_)
            engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
        app::control_Combat().actorPool.clear();
        ReplayTest::TearDown();
    }

    app::battleshowLayer& battleView() { return *app::battleShowManager().target_; }

    // A battle actor of the pool on the formation cell of `pos` (camp 1 the attack cells).
    app::actor_control* place(int camp, int pos, int64_t hp = 1000) {
        const auto& cells = app::BattlefieldFormationPosInfo();
        const app::BattlefieldTile& t = camp == 1 ? cells.at(pos).attckCamp : cells.at(pos).defendCamp;
        app::ActorParams p;
        p.templateid = 999999; // the default figure
        p.camp = camp;
        p.frompos = pos;
        p.map_x = t.column;
        p.map_y = t.row;
        p.mark = (camp == 1 ? 200 : 100) + pos;
        auto actor = std::make_shared<TracedActor>(p, &logs[{camp, pos}], this);
        actor->doEvent("event_initialize");
        actor->setSumHp(hp);
        actor->updata_hp(hp);
        app::control_Combat().actorPool.push_back(actor);
        return actor.get();
    }

    // The world point of the actor's cell, `dy` px above it.
    static engine::Vec2 cell(const app::actor_control* a, double dy = 0) {
        auto [x, y] = app::Data_Battle().mapData.getMapToWorldTransform(a->Map_x, a->Map_y);
        return {float(x), float(y + dy)};
    }

    // Calls `seen` with every armature shown on the battle view, as it is shown.
    static void onShownArmature(std::function<void(const app::BattleShowObject&, app::template_armature&)> seen) {
        app::createGlobalEventListener("battleshowlayer", "event_addshowobject",
                                       [seen = std::move(seen)](engine::EventCustom& e) {
                                           if (const auto* p = e.get<app::BattleShowObject>())
                                               if (auto* a = dynamic_cast<app::template_armature*>(p->node.get()))
                                                   seen(*p, *a);
                                       });
    }

    // The caster's skill movement of `slot` as an edited copy of the pack's file (another event
    // track, a loop), for every actor of that figure; the pack's own file again at the end.
    void editSkillClip(app::actor_control* actor, int slot, const std::function<void(nlohmann::json&)>& edit) {
        const app::FrameActionList& clips = actor->showObject->clipList();
        const app::EffectConfigRow* row = app::getEffectConfigById(slot == 1 ? clips.skill_1 : clips.skill_2);
        ASSERT_TRUE(row);
        editFile(row->armature, row->armaturename, edit);
    }
    void editFile(const std::string& name, const std::string& movement,
                  const std::function<void(nlohmann::json&)>& edit) {
        const std::string path = engine::findResourceFile(name, ".json", {".ExportJson"});
        auto bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
        ASSERT_TRUE(bytes) << name;
        nlohmann::json file = nlohmann::json::parse(*bytes);
        for (nlohmann::json& m : file["movements"])
            if (m["name"] == movement)
                edit(m);
        auto* files = engine::ArmatureDataManager::getInstance();
        files->removeArmatureFileInfo(name);
        ASSERT_TRUE(files->addArmatureFileData(name, file.dump()));
        edited_.push_back(name);
    }
    static void setEvents(nlohmann::json& movement, std::vector<std::pair<int, std::string>> events) {
        movement["events"] = nlohmann::json::array();
        for (auto& [frame, name] : events)
            movement["events"].push_back({{"frame", frame}, {"name", name}});
    }

    double now() { return director()->getTime() - start_; }

    // Starts effect `id` for the caster on the action and follows it frame by frame for `limit` s.
    app::SkillEffectPtr play(int64_t id, app::actor_control* caster, HandAction& action, double limit = 10,
                             std::optional<int> aimCamp = std::nullopt) {
        trace = Trace{};
        caster_ = caster;
        action.finishAim();
        app::EffectParams params;
        params.name = "test";
        params.release = caster;
        params.releaseCamp = caster->getCamp();
        params.aimData = &action.aim;
        params.hurtData = &action.hurt;
        if (aimCamp)
            params.aimCamp = aimCamp;
        else if (!action.aim.empty() && !omitAimCamp)
            params.aimCamp = app::model_msg::ConvertCampData(action.aim.front()->aimcamp);
        target_ = nullptr;
        if (!action.aim.empty())
            target_ = dynamic_cast<app::actor_control*>(app::control_Combat().getActorByPos(
                action.aim.front()->aimpos, app::model_msg::ConvertCampData(action.aim.front()->aimcamp)));
        return startAndFollow(id, params, limit);
    }

    // Starts effect `id` on the buff path for its holder (the buff's list, execute mark 3) and follows
    // it for `limit` s; the trace notes the depths of `target` where one is given.
    app::SkillEffectPtr playBuff(int64_t id, app::actor_control* holder, std::vector<app::AffectAimData>& list,
                                 double limit, app::actor_control* target = nullptr) {
        trace = Trace{};
        caster_ = holder;
        app::EffectParams params;
        params.name = "buff";
        params.release = holder;
        params.releaseCamp = holder->getCamp();
        params.affectAim = &list;
        params.executeMark = 3;
        target_ = target;
        return startAndFollow(id, params, limit);
    }

    // Starts effect `id` for `caster_` and follows it frame by frame for `limit` s.
    app::SkillEffectPtr startAndFollow(int64_t id, const app::EffectParams& params, double limit) {
        prompts->queued.clear();
        start_ = director()->getTime();
        stateBefore_ = caster_->getState();
        app::SkillEffectPtr effect = app::EffectManager().createEffect(id, params);
        notePending();
        if (!effect)
            return nullptr;
        EXPECT_EQ(trace.finishes, 0) << "finished inside setData";
        effect->setFinishCallback([this] {
            ++trace.finishes;
            if (!trace.finishAt)
                trace.finishAt = now();
        });
        follow(limit);
        return effect;
    }

    // Advances frame by frame, noting what the trace holds.
    void follow(double limit) {
        const auto stopCell = [&] { return caster_->showObject->getPosition(); };
        samples.clear();
        size_t seen = 0;
        std::string state = stateBefore_;
        while (now() < limit - 1e-9) {
            director()->advanceFrames(1);
            notePending();
            if (atFrame)
                atFrame();
            const std::string s = caster_->getState();
            if (s != state) {
                if (s == "state_cast_1" || s == "state_cast_2") {
                    trace.castAt = trace.castAt.value_or(now());
                    trace.slot = s == "state_cast_1" ? 1 : 2;
                }
                if (s == "state_idle" && (state == "state_cast_1" || state == "state_cast_2"))
                    trace.castEndAt = now();
                state = s;
            }
            if (state == "state_cast_1" || state == "state_cast_2") {
                trace.casterZInCast = caster_->showObject->getLocalZOrder();
                if (target_)
                    trace.targetZInCast = target_->showObject->getLocalZOrder();
            }
            const engine::Vec2 p = stopCell();
            if (trace.castEndAt && !trace.finishAt && !trace.casterZHome)
                trace.casterZHome = caster_->showObject->getLocalZOrder();
            if (trace.castAt && !trace.castEndAt)
                trace.castPoint = p;
            samples.push_back({now(), p});
            for (; seen < prompts->queued.size(); ++seen) {
                const app::HurtPrompt& q = prompts->queued[seen];
                trace.applied.push_back({q.aim, q.valuse, q.hurtType, now()});
            }
            if (stopAtFinish && trace.finishAt && now() > *trace.finishAt + 0.2)
                break;
        }
        for (const auto& [at, p] : samples)
            if (std::abs(p.x - trace.castPoint.x) < 0.01f && std::abs(p.y - trace.castPoint.y) < 0.01f) {
                trace.arrivedAt = at;
                break;
            }
        trace.casterZAfter = caster_->showObject->getLocalZOrder();
        trace.casterCellAfter = {caster_->Map_x, caster_->Map_y};
        trace.casterStateAfter = caster_->getState();
        if (target_)
            trace.targetZAfter = target_->showObject->getLocalZOrder();
        trace.zoomAfter = battleView().BottomLayer->getScale();
    }

    void shown(const engine::NodePtr& node, int layer) {
        if (auto* hit = dynamic_cast<app::template_armature*>(node.get()); hit && layer == 1)
            trace.hits.push_back({hit->getArmatureName(), hit->getPosition().x, hit->getPosition().y,
                                  hit->getLocalZOrder(), hit->getScaleX() < 0, now()});
        if (dynamic_cast<app::Effect_CastFocus*>(node.get()) || dynamic_cast<app::effect_shake*>(node.get()))
            pending_.push_back({node, now()});
    }

    // Focus, edge and body shake nodes are shown before their data are set: read them after.
    void notePending() {
        for (const auto& [weak, at] : pending_) {
            engine::NodePtr node = weak.lock();
            if (auto* f = dynamic_cast<app::Effect_CastFocus*>(node.get()))
                trace.focus = engine::Vec2{f->startPoint_x, f->startPoint_y};
            else if (auto* e = dynamic_cast<app::Effect_shake_1*>(node.get()))
                trace.shakes.push_back({"edge", e->getShowTime(), at});
            else if (auto* b = dynamic_cast<app::effect_shake*>(node.get()))
                trace.shakes.push_back(
                    {b->view == (target_ ? target_->showObject.get() : nullptr) ? "body" : "body?", b->RunTime, at});
        }
        pending_.clear();
    }

    Trace trace;
    std::vector<std::pair<double, engine::Vec2>> samples; // the caster's body after each frame
    app::actor_control* caster_ = nullptr;
    app::actor_control* target_ = nullptr;
    std::vector<std::pair<std::weak_ptr<engine::Node>, double>> pending_;
    double start_ = 0;
    std::string stateBefore_;
    std::vector<std::string> edited_;
    bool omitAimCamp = false;      // the start record without aimCamp
    bool stopAtFinish = false;     // follow only until 0.2 s after the finish
    std::function<void()> atFrame; // run after every followed frame
};

inline bool TracedActor::doEvent(const std::string& name, const app::Value& args) {
    if (name == "event_behit")
        test_->trace.hitReactions.push_back({this, test_->now()});
    return replaytest::RecordingActor::doEvent(name, args);
}

} // namespace skilleffecttest
