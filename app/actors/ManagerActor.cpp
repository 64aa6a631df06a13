/*
 * Supplies battle units through a process-wide manager, and implements a simple unit that shows
 * itself as a text label. That unit is driven by events: doEvent() checks the event table against
 * the current state, switches the state and then runs the event's effect. The HP and prompt
 * setters store their value and redraw the label, so they also work before the label exists.
 */
#include <cstdio>
#include <map>
#include <vector>

#include "app/actors/BattleUnit.h"
#include "app/actors/actor_control.h"
#include "app/models/Data_Battle.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "ManagerActor";

struct UnitEvent {
    std::vector<std::string> from; // "*" any
    std::string to;
};

// The table is built on the first call and shared by all placeholder units; only state_ belongs to
// the single unit. For example, "event_cast_1" takes a unit from "state_idle" to "state_cast_1"; a
// second one is then refused until "event_castover_1" brings it back to idle.
const std::map<std::string, UnitEvent>& unitEvents() {
    static const std::map<std::string, UnitEvent> events = {
        {"event_initialize", {{"none"}, "state_idle"}},
        {"event_initializeshow", {{"none"}, "state_idle"}},
        {"event_idle", {{"*"}, "state_idle"}},
        {"event_entrance", {{"*"}, "state_entrance"}},
        {"event_entranceover", {{"state_entrance"}, "state_idle"}},
        {"event_move", {{"state_idle"}, "state_idle"}},
        {"event_behit", {{"state_idle"}, "state_idle"}},
        {"event_shanbi", {{"state_idle"}, "state_idle"}},
        {"event_cast_1", {{"state_idle", "state_move"}, "state_cast_1"}},
        {"event_castover_1", {{"state_cast_1"}, "state_idle"}},
        {"event_cast_2", {{"state_idle", "state_move"}, "state_cast_2"}},
        {"event_castover_2", {{"state_cast_2"}, "state_idle"}},
        {"event_hide", {{"*"}, "state_hide"}},
        {"event_exitHide", {{"*"}, "state_idle"}},
        {"event_die", {{"state_idle"}, "state_die"}},
        {"event_relive", {{"state_die"}, "state_idle"}},
    };
    return events;
}

ManagerActorTable* g_manager = nullptr;
} // namespace

// A factory's result is returned unchecked, so a factory that gives null hands null to the caller.
BattleUnitPtr ManagerActorTable::CreateActor(const ActorParams& params) const {
    if (factory_)
        return factory_(params);
    return std::make_shared<actor_control>(params);
}

// Created on first use. After resetManagerActor() the next call makes a new table without a custom
// factory, so a reference must not be kept across the reset.
ManagerActorTable& ManagerActor() {
    if (!g_manager)
        g_manager = new ManagerActorTable();
    return *g_manager;
}

void resetManagerActor() {
    delete g_manager;
    g_manager = nullptr;
}

actor_placeholder::actor_placeholder(const ActorParams& p) : BattleUnit(p) {}

// The battle layer the box was added to holds it as well, so releasing box_ alone would leave the
// label on screen.
actor_placeholder::~actor_placeholder() {
    if (box_)
        box_->removeFromParent();
}

bool actor_placeholder::doEvent(const std::string& name, const Value&) {
    const auto& events = unitEvents();
    auto it = events.find(name);
    if (it == events.end()) {
        engine::logError(kTag, "unit ", attribute_Mark, ": no event ", name);
        return false;
    }
    bool allowed = false;
    for (const auto& f : it->second.from)
        allowed = allowed || f == "*" || f == state_;
    if (!allowed) {
        engine::logWarn(kTag, "unit ", attribute_Mark, ": event ", name, " refused in ", state_);
        return false;
    }
    // The state changes before the effect runs, so anything the effect calls already sees the new
    // state.
    state_ = it->second.to;
    if (name == "event_initialize") {
        box_ = engine::Node::create();
        box_->setName("actor_" + std::to_string(attribute_Mark));
        auto text = engine::ui::Text::create(label(), "", 18);
        text->setName("label");
        box_->addChild(text);
        auto [x, y] = Data_Battle().mapData.getMapToWorldTransform(Map_x, Map_y);
        box_->setPosition(engine::Vec2{float(x), float(y)});
        addBattleShowObject(box_, 1, Map_x + Map_y);
    } else if (name == "event_entrance") {
        // The placeholder's entrance clip lasts half a second.
        std::weak_ptr<int> alive = alive_;
        // The callback runs half a second later with a raw this. The weak pointer has expired if
        // the unit was destroyed meanwhile, and the callback then returns before it touches the
        // unit.
        battleAfter(0.5, [this, alive] {
            if (alive.expired())
                return;
            dispatchGlobaleEventRecord("battle", "actor_entrance_finish", ActorEntranceFinishEvent{this});
        });
    } else if (name == "event_die") {
        hpShown_ = false;
        redraw();
    } else if (name == "event_relive") {
        hpShown_ = true;
        redraw();
    }
    return true;
}

// Testing the state first keeps a dead unit from firing "event_die" again.
bool actor_placeholder::DeadCheck() {
    if (state_ == "state_die")
        return true;
    if (hp_ <= 0) {
        doEvent("event_die");
        return true;
    }
    return false;
}

void actor_placeholder::setHpShow(bool visible) {
    hpShown_ = visible;
    redraw();
}

void actor_placeholder::setSumHp(int64_t max) {
    sumHp_ = max;
    redraw();
}

void actor_placeholder::updata_hp(int64_t hp) {
    hp_ = hp;
    redraw();
}

void actor_placeholder::UpDataCurrentHp(int64_t change, bool dead) {
    int64_t hp = hp_ + change;
    // With 5 HP and a change of -8 the sum is -3, which becomes 1 unless dead is set. A sum of
    // exactly 0 stays 0.
    if (!dead && hp < 0)
        hp = 1;
    updata_hp(hp);
}

void actor_placeholder::RemoveBuff(int64_t buffId) {
    engine::logInfo(kTag, "unit ", attribute_Mark, ": buff ", buffId, " ends (buff visuals not built yet)");
}

void actor_placeholder::setSkillPromptShow(const std::string& name) {
    prompt_ = name;
    redraw();
}

std::string actor_placeholder::label() const {
    return std::to_string(attribute_templateid) + " " + std::to_string(hp_) + "/" + std::to_string(sumHp_);
}

// 50 of 200 gives 25. The result is not clamped, so 250 of 200 gives 125; a maximum of 0 gives 0
// instead of a division by zero.
double actor_placeholder::barPercent() const {
    return sumHp_ > 0 ? double(hp_) * 100.0 / double(sumHp_) : 0.0;
}

// Before "event_initialize" there is no box and the values are just stored; the label created
// later reads them. Template 7 with 50 of 200 HP reads "7 50/200", followed by the prompt if one
// is set.
void actor_placeholder::redraw() {
    if (!box_)
        return;
    if (auto* text = box_->getChildByNameAs<engine::ui::Text>("label")) {
        text->setString(prompt_.empty() ? label() : label() + " " + prompt_);
        text->setVisible(hpShown_);
    }
}

} // namespace app
