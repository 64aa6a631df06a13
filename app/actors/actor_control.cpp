/*
 * Drives an animated battle unit through a state machine whose callbacks play clips on its views.
 * A caller fires an event, the machine checks it against the declared states, and the matching
 * callback acts on the figure, the bottom view or the top view. Listeners, move targets and parent
 * nodes do not travel in the event's arguments: a wrapper parks them in pending members, fires the
 * event and clears them again. Views exist only after an initialize event, so the other methods
 * test for them before use. HP and buffs are kept on the actor and mirrored to the views.
 */
#include "app/actors/actor_control.h"

#include <algorithm>

#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/Data_Battle.h"
#include "app/public/heroConfig.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "actor_control";

// Ids are 64 bits wide but the hero table takes an int. The range test keeps a large id from being
// cut down to another hero's: 4294967297 would otherwise become 1.
const HeroRow* heroOf(int64_t templateId) {
    return templateId > 0 && templateId <= 0x7fffffff ? GetHeroTemplate(int(templateId)) : nullptr;
}
} // namespace

// The template id is ignored here; every actor gets the same kind of view, and setActorData() ties
// it to its unit.
ActorViewPtr CreateActorView(int64_t) {
    return actor_common::create();
}

std::shared_ptr<actortopview> CreateActorTopView(actor_control& actor) {
    return std::make_shared<actortopview>(actor);
}

std::shared_ptr<actorbottomview> CreateActorButtonView(actor_control& actor) {
    return std::make_shared<actorbottomview>(actor);
}

actor_control::actor_control(const ActorParams& p) : BattleUnit(p) {
    fsm_ = new StateMachine();
    fsm_->bind(*this);
    setupStates();
}

actor_control::~actor_control() {
    // The views may outlive the actor on a layer nobody cleared: they report nothing for it.
    if (showObject) {
        // The actor is cleared before the view is removed, so whatever the removal sets off no
        // longer reaches an object under destruction.
        showObject->clearActor();
        showObject->removeFromParent();
    }
    if (topview) {
        topview->clearActor();
        topview->removeFromParent();
    }
    fsm_->unbind();
    delete fsm_;
}

void actor_control::setupStates() {
    StateMachine::Setup setup;
    setup.events = {
        {"event_initialize", {"none"}, "state_idle"},
        {"event_initializeshow", {"none"}, "state_idle"},
        {"event_idle", {"*"}, "state_idle"},
        {"event_entrance", {"*"}, "state_entrance"},
        {"event_entranceover", {"state_entrance"}, "state_idle"},
        {"event_move", {"state_idle"}, "state_idle"},
        {"event_behit", {"state_idle"}, "state_idle"},
        {"event_shanbi", {"state_idle"}, "state_idle"},
        {"event_cast_1", {"state_idle", "state_move"}, "state_cast_1"},
        {"event_castover_1", {"state_cast_1"}, "state_idle"},
        {"event_cast_2", {"state_idle", "state_move"}, "state_cast_2"},
        {"event_castover_2", {"state_cast_2"}, "state_idle"},
        {"event_hide", {"*"}, "state_hide"},
        {"event_exitHide", {"*"}, "state_idle"},
        // Also from the cast states: a unit the record kills while its cast is open dies.
        {"event_die", {"state_idle", "state_cast_1", "state_cast_2"}, "state_die"},
        {"event_relive", {"state_die"}, "state_idle"},
    };
    // Registers a handler under "onafter" plus the event name, for example "onafterevent_die". The
    // wrapper always returns true, so a handler cannot report failure to the machine. Handlers
    // capture this, which holds because the machine is deleted in the actor's destructor and units
    // cannot be copied.
    auto on = [&](const std::string& event, std::function<void(const StateMachine::Transition&)> fn) {
        setup.callbacks["onafter" + event] = [fn = std::move(fn)](const StateMachine::Transition& t) {
            fn(t);
            return true;
        };
    };
    on("event_initialize", [this](auto&) { onInitialize(); });
    on("event_initializeshow", [this](auto&) { onInitializeShow(); });
    on("event_idle", [this](auto&) {
        if (showObject)
            showObject->playAnimationByID("idle");
    });
    on("event_entrance", [this](auto&) {
        if (showObject)
            showObject->playAnimationByID("entrance");
    });
    on("event_entranceover", [this](auto&) {
        if (showObject)
            showObject->playAnimationByID("idle");
        if (buttonview)
            buttonview->setVisible(true);
        ShowName();
    });
    on("event_move", [this](const StateMachine::Transition& t) {
        // The target comes from doMoveEvent() through the pending members or, for a plain
        // doEvent(), from the numbers "x" and "y" in the arguments. If either is not a number, the
        // unit keeps its place.
        double x = pendingX_, y = pendingY_;
        if (!pendingPoint_) {
            if (!t.args["x"].isNumber() || !t.args["y"].isNumber()) {
                engine::logError(kTag, "unit ", attribute_Mark, ": event_move without a point; not moved");
                return;
            }
            x = t.args["x"].asNumber();
            y = t.args["y"].asNumber();
        }
        ActorMoveEffect(x, y, std::nullopt, std::move(pendingMove_));
        // A moved-from std::function has no guaranteed content, so it is set to null explicitly.
        pendingMove_ = nullptr;
    });
    on("event_behit", [this](auto&) {
        if (showObject)
            showObject->playAnimationByID("behit");
    });
    on("event_shanbi", [this](auto&) {
        if (showObject)
            showObject->playAnimationByID("shanbi");
    });
    for (int slot : {1, 2}) {
        const std::string id = "skill_" + std::to_string(slot);
        on("event_cast_" + std::to_string(slot), [this, id](auto&) {
            if (!showObject)
                return;
            // The listener is attached before the clip starts, so that it is in place for the
            // clip's first frame events.
            showObject->setAnimationListen(id, std::move(pendingCast_));
            pendingCast_ = nullptr;
            showObject->playAnimationByID(id);
        });
        on("event_castover_" + std::to_string(slot), [this, slot](auto&) {
            if (!showObject)
                return;
            if (slot == 1)
                showObject->playAnimation_SkillOver_1();
            else
                showObject->playAnimation_SkillOver_2();
        });
    }
    on("event_hide", [this](auto&) {
        if (showObject)
            showObject->setVisible(false);
    });
    on("event_exitHide", [this](auto&) {
        if (showObject)
            showObject->setVisible(true);
    });
    on("event_die", [this](const StateMachine::Transition& t) { onDie(t.from); });
    on("event_relive", [this](auto&) {
        if (showObject) {
            showObject->playAnimationByID("revive");
            showObject->setVisible(true);
        }
        if (topview)
            topview->setVisible(true);
    });
    fsm_->setupState(std::move(setup));
}

bool actor_control::doEvent(const std::string& name, const Value& args) {
    // A refused event is logged by the machine; an undeclared one throws.
    const StateMachine::Result r = fsm_->doEvent(name, args);
    // NoTransition counts as success because "event_move", "event_behit" and "event_shanbi" lead
    // from "state_idle" back to "state_idle".
    return r == StateMachine::Result::Succeeded || r == StateMachine::Result::NoTransition;
}

// The listener waits in pendingCast_ until the cast callback, run inside doEvent(), takes it. If
// the cast is refused nobody takes it, and the clearing afterwards keeps it from being attached to
// a later cast.
bool actor_control::doCastEvent(const std::string& name, ArmatureListener callback) {
    pendingCast_ = std::move(callback);
    const bool ok = doEvent(name);
    pendingCast_ = nullptr;
    return ok;
}

bool actor_control::doMoveEvent(double x, double y, std::function<void()> callback) {
    pendingX_ = x;
    pendingY_ = y;
    pendingPoint_ = true;
    pendingMove_ = std::move(callback);
    const bool ok = doEvent("event_move");
    // Without this a later plain "event_move" would go to this old point and ignore its own
    // arguments.
    pendingPoint_ = false;
    pendingMove_ = nullptr;
    return ok;
}

bool actor_control::initializeShow(engine::Node& parent) {
    pendingParent_ = &parent;
    const bool ok = doEvent("event_initializeshow");
    pendingParent_ = nullptr;
    return ok;
}

// Builds the three views on the battlefield. The bottom view hangs on the figure and so follows
// it, while the top view is a separate object placed at the same point. Both start hidden:
// "event_entranceover" shows the bottom view, and setHpShow() the top view. A missing hero row
// costs the halo and the name but not the unit.
void actor_control::onInitialize() {
    showObject = CreateActorView(attribute_templateid);
    showObject->setActorData(*this);
    auto [x, y] = Data_Battle().mapData.getMapToWorldTransform(Map_x, Map_y);
    showObject->setPosition(engine::Vec2{float(x), float(y)});
    addBattleShowObject(showObject, 1, Map_x + Map_y);

    const HeroRow* hero = heroOf(attribute_templateid);
    if (!hero)
        engine::logError(kTag, "unit ", attribute_Mark, ": no hero row ", attribute_templateid,
                         "; the default figure without halo or name");
    buttonview = CreateActorButtonView(*this);
    if (hero)
        buttonview->createGuangHuangEffect(hero->star);
    showObject->addShowObject(buttonview, 1);
    buttonview->setVisible(false);

    topview = CreateActorTopView(*this);
    topview->createHPShow();
    topview->setPosition(engine::Vec2{float(x), float(y)});
    topview->setVisible(false);
    addBattleShowObject(topview, 3, Map_x + Map_y);
}

// Shows the figure alone under the caller's node, without top or bottom view. The z-order is the
// sum of the map coordinates, so a unit at 21, 21 gets 42 and is drawn over one at 20, 21 with 41.
void actor_control::onInitializeShow() {
    showObject = CreateActorView(attribute_templateid);
    showObject->setActorData(*this);
    if (pendingParent_)
        pendingParent_->addChild(showObject, Map_x + Map_y);
    showObject->playAnimationByID("idle");
}

// A unit killed during a cast is already in "state_die", where the castover event would be
// refused, so the open skill is ended here. The death clip comes last so that the skill's ending
// does not replace it.
void actor_control::onDie(const std::string& from) {
    if (showObject) {
        if (from == "state_cast_1")
            showObject->playAnimation_SkillOver_1();
        else if (from == "state_cast_2")
            showObject->playAnimation_SkillOver_2();
        showObject->playAnimationByID("die");
    }
    if (topview)
        topview->setVisible(false);
}

bool actor_control::DeadCheck() {
    if (isState("state_die"))
        return true;
    if (attribute_currenthp <= 0) {
        doEvent("event_die");
        return true;
    }
    return false;
}

void actor_control::setHpShow(bool visible) {
    if (topview)
        topview->setVisible(visible);
}

// Stores the factor from HP to percent: a maximum of 200 gives 0.5, so 50 HP shows as 25. The bar
// is not refreshed here, so set the maximum before calling updata_hp().
void actor_control::setSumHp(int64_t max) {
    attribute_sumhp = max;
    // A maximum of 0 or less gives an empty bar.
    hpScale = max > 0 ? 100.0 / double(max) : 0.0;
}

void actor_control::updata_hp(int64_t hp) {
    attribute_currenthp = hp;
    if (topview)
        topview->setHpValuse(hpScale * double(hp));
}

// With 30 HP, a change of -40 gives -10, which is raised to 1 unless dead is set; with dead it
// stays -10 and the next DeadCheck() fires "event_die".
void actor_control::UpDataCurrentHp(int64_t change, bool dead) {
    int64_t hp = attribute_currenthp + change;
    if (!dead && hp < 0)
        hp = 1;
    updata_hp(hp);
}

// Clamped, unlike the value updata_hp() sends to the bar: 250 HP of 200 gives 100 here and 125
// there.
double actor_control::hpPercent() const {
    return std::clamp(hpScale * double(attribute_currenthp), 0.0, 100.0);
}

void actor_control::setSkillPromptShow(const std::string& name) {
    if (!name.empty() && topview)
        topview->createSkillName(name);
}

// The list keeps ownership; the returned pointer is good only while the buff stays in it.
BuffNode* actor_control::IsHaveBuff(int64_t buffId) const {
    for (const BuffNodePtr& b : buffList)
        if (b->BuffType == buffId)
            return b.get();
    return nullptr;
}

// Refusing a second buff of the same type keeps types unique in the list, which is why
// RemoveBuff() can stop at the first match.
bool actor_control::AddBuff(const BuffNodePtr& node) {
    if (!node || IsHaveBuff(node->BuffType))
        return false;
    buffList.push_back(node);
    if (showObject)
        showObject->addShowObject(node, 3);
    return true;
}

void actor_control::RemoveBuff(int64_t buffType) {
    auto it = std::find_if(buffList.begin(), buffList.end(),
                           [buffType](const BuffNodePtr& b) { return b->BuffType == buffType; });
    if (it == buffList.end())
        return;
    // The local copy keeps the node alive after the erase. Erasing first means that code run by
    // ExitEffect() no longer finds the buff on the unit.
    BuffNodePtr node = *it;
    buffList.erase(it);
    node->ExitEffect();
}

void actor_control::setActorLocalZOrder(int z) {
    if (showObject)
        showObject->setLocalZOrder(z);
}

// Takes world coordinates and sets the map cell at once, without waiting for the figure to arrive;
// the callback is handed to the figure as its move listener. Without a figure the cell still
// changes, but the callback is dropped uncalled.
void actor_control::ActorMoveEffect(double x, double y, std::optional<double> time, std::function<void()> callback) {
    if (showObject) {
        showObject->setMoveListen(std::move(callback));
        showObject->exexuteMoveAction(x, y, time);
    }
    auto [mx, my] = Data_Battle().mapData.getWorldToMapTransform(x, y);
    Map_x = mx;
    Map_y = my;
}

void actor_control::ShowName() {
    if (attribute_IsShowName == 1)
        setRoleNameShow();
}

void actor_control::setRoleNameShow() {
    const HeroRow* hero = heroOf(attribute_templateid);
    if (!hero || !topview)
        return;
    // The star value selects the name's colour; white stands in when there is no quality record or
    // it has no colour.
    const ResIDRecord* quality = ResIDConfig().getEquipQualityInfo(hero->star);
    topview->createRoleName(hero->name, quality && quality->hasColor ? quality->color : engine::Color3B{255, 255, 255});
}

} // namespace app
