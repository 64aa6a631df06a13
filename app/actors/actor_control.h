#pragma once
// The battle actor `actor_control`: one hero on the battlefield while a record is replayed. It
// keeps the unit's attributes, cell, HP and buffs, and runs a state machine (the "stateMachine"
// component) whose events make it enter, move, cast, take a hit, dodge, die and revive. What is
// seen is done by its three views (actor_views.h), made at "event_initialize".
//
// Events (a refused one is logged and changes nothing; one never declared throws):
//   event_initialize / event_initializeshow   none -> idle
//   event_idle, event_entrance, event_hide, event_exitHide   from any state
//   event_entranceover                         entrance -> idle
//   event_move, event_behit, event_shanbi      idle -> idle
//   event_cast_1/2  idle -> cast_1/2;  event_castover_1/2  cast_1/2 -> idle
//   event_die       idle or casting -> die (an open cast is closed first)
//   event_relive    die -> idle
// The cast events take the skill clip's listener and "event_move" its arrival callback: those go
// through doCastEvent / doMoveEvent ("event_move" through doEvent takes {x, y} and calls nobody).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/actors/BattleUnit.h"
#include "app/actors/actor_views.h"
#include "app/components/ComponentRegistry.h"
#include "app/components/StateMachine.h"

namespace app {

// A buff visual as the actor holds it; the buff visuals implement it.
class BuffNode : public engine::Node {
public:
    int64_t BuffType = 0;
    virtual void ExitEffect() = 0;
};
using BuffNodePtr = std::shared_ptr<BuffNode>;

class actor_control : public BattleUnit, public ComponentHost {
public:
    explicit actor_control(const ActorParams& p);
    ~actor_control() override;

    std::string getState() const override { return fsm_->getState(); }
    bool isState(const std::string& state) const { return fsm_->isState(state); }
    bool isState(const std::vector<std::string>& states) const { return fsm_->isState(states); }
    bool canDoEvent(const std::string& name) const { return fsm_->canDoEvent(name); }
    bool doEvent(const std::string& name, const Value& args = {}) override;
    // "event_cast_1" / "event_cast_2" with the listener of the skill clip.
    bool doCastEvent(const std::string& name, ArmatureListener callback);
    // "event_move" to the layer point (x, y) in 0.1 s, then `callback`.
    bool doMoveEvent(double x, double y, std::function<void()> callback);
    // "event_initializeshow": the body alone, in `parent` at the map depth, playing "idle".
    bool initializeShow(engine::Node& parent);

    bool DeadCheck() override;
    void setHpShow(bool visible) override;
    void setSumHp(int64_t max) override;
    void updata_hp(int64_t hp) override;
    void UpDataCurrentHp(int64_t change, bool dead) override;
    void setSkillPromptShow(const std::string& name) override;
    int64_t currentHp() const override { return attribute_currenthp; }
    int64_t sumHp() const override { return attribute_sumhp; }

    // The buff of that id, or nullptr.
    BuffNode* IsHaveBuff(int64_t buffId) const;
    // False (and nothing attached) when a buff of that type is held already.
    bool AddBuff(const BuffNodePtr& node);
    void RemoveBuff(int64_t buffType) override;

    void setActorLocalZOrder(int z);
    void resetActorLocalZOrder() { setActorLocalZOrder(Map_x + Map_y); }
    // Moves the body to the layer point (x, y) over `time` s (0.1 s when absent), the cell
    // rewritten at once; `callback` on arrival. Works in every state.
    void ActorMoveEffect(double x, double y, std::optional<double> time, std::function<void()> callback);
    void ShowName();
    void setRoleNameShow();

    // The HP bar's value as last set (0..100).
    double hpPercent() const;

    int64_t attribute_sumhp = 0;
    int64_t attribute_currenthp = 0;
    double hpScale = 0;
    std::vector<BuffNodePtr> buffList;
    ActorViewPtr showObject;
    std::shared_ptr<actortopview> topview;
    std::shared_ptr<actorbottomview> buttonview;

private:
    void setupStates();
    void onInitialize();
    void onInitializeShow();
    void onDie(const std::string& from);

    StateMachine* fsm_ = nullptr;
    ArmatureListener pendingCast_;
    std::function<void()> pendingMove_;
    double pendingX_ = 0, pendingY_ = 0;
    bool pendingPoint_ = false;
    engine::Node* pendingParent_ = nullptr;
};
using ActorControlPtr = std::shared_ptr<actor_control>;

// The views, as ManagerActor makes them.
ActorViewPtr CreateActorView(int64_t templateid);
std::shared_ptr<actortopview> CreateActorTopView(actor_control& actor);
std::shared_ptr<actorbottomview> CreateActorButtonView(actor_control& actor);

} // namespace app
