/*
 * Turns taps on the campaign strip into actions and keeps the one counted touch lock that goes
 * with an arena request. The node builds controllers for entries 1 to 3, and each wires its button
 * to the shared tap test in touch(), which calls the subclass's act() on a release that did not
 * drift sideways. Entries 1 and 2 answer with bus events, while entry 3 checks the level and the
 * current battle before it sends its request and takes the lock. The lock is file-wide state
 * rather than part of a controller, so it does not depend on the page that took it still being
 * there.
 */
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"

#include <cmath>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/model_tipManager.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_mainpage_select_zhanyi_node";

// The code treats a timeout of 0 as no pending timer; any other value is the handle to cancel when
// the lock goes back early.
struct ArenaLock {
    bool held = false;
    engine::SchedulerHandle timeout = 0;
};
ArenaLock& arenaLock() {
    static ArenaLock lock;
    return lock;
}
// Only its address is used; the value is never read.
int kLockTarget = 0; // the scheduler's target for the time-out

} // namespace

void takeArenaEntryLock() {
    ArenaLock& l = arenaLock();
    // A repeated request neither raises the counter again nor extends the wait: takes at 0 s and 4
    // s still time out at 10 s.
    if (l.held)
        return;
    l.held = true;
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(1, GlobalTouchControl::CONTROL_TYPE_FOREVER);
    l.timeout = engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) {
            // This timer has just fired, so its handle is dropped first; giveBackArenaEntryLock
            // then finds 0 and does not unschedule it from within its own callback.
            arenaLock().timeout = 0;
            if (arenaLock().held)
                engine::logWarn(mainpage::kTag, "arena entry: no arena screen ", kArenaEntryLockSeconds,
                                " s after the request; the touch lock goes back");
            giveBackArenaEntryLock("time-out");
        },
        &kLockTarget, kArenaEntryLockSeconds);
}

bool giveBackArenaEntryLock(const char* why) {
    ArenaLock& l = arenaLock();
    if (!l.held)
        return false;
    // Cleared before the calls below, so that one take lowers the counter once, however many
    // callers try to give the lock back.
    l.held = false;
    // An early return must cancel the timer, or it would cut short a later hold. Taken at 0 s,
    // returned at 3 s and taken again at 5 s, the lock would otherwise end at 10 s instead of 15
    // s.
    if (l.timeout) {
        engine::Director::getInstance()->getScheduler()->unschedule(l.timeout);
        l.timeout = 0;
    }
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-1, GlobalTouchControl::CONTROL_TYPE_FOREVER);
    engine::logInfo(mainpage::kTag, "arena entry: touch lock given back (", why, ")");
    return true;
}

bool arenaEntryLockHeld() {
    return arenaLock().held;
}

void resetArenaEntryLock() {
    arenaLock() = ArenaLock{};
}

// ---------------------------------------------------------------- entries

controler_mainpage_zhanyi_layer::controler_mainpage_zhanyi_layer(engine::Node* layer, int entry)
    : layer_(layer), entry_(entry) {
    if (entry_ > 3)
        return;
    button_ = base::need(layer_, "Button_1", kOwner);
    if (auto* b = dynamic_cast<engine::ui::Widget*>(button_)) {
        // Lets the touch through to what lies beneath, so a drag that starts on the button can be
        // handled there too.
        b->setSwallowTouches(false);
        b->addTouchEventListener(
            [this](engine::ui::Widget* s, engine::ui::Widget::TouchEventType t) { touch(s, int(t)); });
    }
    // Hooked up before the subclass constructors call set(), so the exit handler is in place by
    // the time there are listeners to remove.
    listeners_.removeOnExit(layer_);
}

bool controler_mainpage_zhanyi_layer::touch(engine::ui::Widget* sender, int phase) {
    switch (phase) {
    case 0:
        click_ = true;
        return false;
    case 1:
        // Only the horizontal distance from the starting point counts: from x = 100, reaching 119
        // is still a tap, while 120 or 80 spoils it. Moving back does not restore the flag; only a
        // new press does.
        if (sender && std::fabs(sender->getTouchMovePosition().x - sender->getTouchBeganPosition().x) >=
                          SCROLL_BUT_NOT_CLICK_RANGE)
            click_ = false;
        return false;
    case 2:
        // click_ starts false, so a release with no press before it does nothing.
        if (!click_)
            return false;
        act(sender);
        return true;
    default:
        click_ = false;
        return false;
    }
}

controler_mainpage_zhanyi1_layer::controler_mainpage_zhanyi1_layer(engine::Node* layer)
    : controler_mainpage_zhanyi_layer(layer, 1) {
    listeners_.set(createGlobalEventListenerWithConfig({mainpage::on(
        model_tipManager::kModule, model_tipManager::kChangeEvent, [this](engine::EventCustom&) { redDot(); })}));
    // The listener only hears of later changes, so the present state is drawn here by hand.
    redDot();
    updateGuidePos();
}

void controler_mainpage_zhanyi1_layer::redDot() {
    mainpage::showTip(layer_, mainpage::tipState("gtzt_jllq") == 1 || mainpage::tipState("gtzt_boss_jgcs") == 1,
                      {380, 280});
}

void controler_mainpage_zhanyi1_layer::updateGuidePos() {
    if (!button_)
        return;
    // The position is read at call time, so a button that moves later needs another call. With its
    // origin at (200, 100) the guide gets {350, 250, 300, 300}.
    const engine::Vec2 o = button_->convertToWorldSpace({0, 0});
    NewbieGuideManager().SetNewbieGuideConfigByPos("mainpage_zhanyi1", {o.x + 150, o.y + 150, 300, 300});
}

void controler_mainpage_zhanyi1_layer::act(engine::ui::Widget* sender) {
    AudioManager::playButton();
    dispatchGlobaleEvent("model_playerBaseAttr", "setUIVisible", Value::record({{"visibleType", "hideAll"}}));
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"主页", "zhanyi_touched"}));
    // A null sender gives an empty name, and eventType is fixed because touch() calls act() only
    // on a release.
    dispatchGlobaleEvent(
        "controler_mainpage_zhanyi1_layer", "zhanyi_touched",
        Value::record({{"sender", sender ? sender->getName() : std::string()}, {"eventType", "ended"}}));
}

// Unlike entry 1, this leaves the page's visibility and the newbie guide alone.
void controler_mainpage_zhanyi2_layer::act(engine::ui::Widget* sender) {
    AudioManager::playButton();
    dispatchGlobaleEvent(
        "controler_mainpage_zhanyi2_layer", "zhanyi_touched",
        Value::record({{"sender", sender ? sender->getName() : std::string()}, {"eventType", "ended"}}));
}

controler_mainpage_zhanyi3_layer::controler_mainpage_zhanyi3_layer(engine::Node* layer)
    : controler_mainpage_zhanyi_layer(layer, 3) {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(model_tipManager::kModule, model_tipManager::kChangeEvent,
                     [this](engine::EventCustom&) { redDot(); }),
        mainpage::on("model_playerBaseAttr", "levelChange", [this](engine::EventCustom&) { levelLabel(); }),
    }));
    redDot();
    levelLabel();
}

void controler_mainpage_zhanyi3_layer::redDot() {
    // Level 14 is the last locked level, as with kArenaEntryLevel, but the number is written out
    // here, so the two must change together. Below 15 showTip is not called at all.
    if (mainpage::playerLevel() <= 14)
        return;
    mainpage::showTip(layer_, mainpage::tipState("jjc_csym") == 1, {400, 315});
}

// Runs again on levelChange, so the label goes away on reaching level 15 without rebuilding the
// strip.
void controler_mainpage_zhanyi3_layer::levelLabel() {
    if (engine::Node* label = base::need(layer_, "openlv", kOwner))
        label->setVisible(mainpage::playerLevel() < kArenaEntryLevel);
}

void controler_mainpage_zhanyi3_layer::act(engine::ui::Widget*) {
    AudioManager::playButton();
    if (mainpage::playerLevel() < kArenaEntryLevel) {
        UIManager_CreatePrompt_Bar("竞技场将在15级开启");
        return;
    }
    // In an arena battle already, the tap posts entry 1's event instead of a request; this one
    // carries no sender or eventType.
    if (Data_Battle().checkCurrentBattlefieldType(model_battle::CONST_BATTLE_TYPE_JJC)) {
        dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
        return;
    }
    // A challenge still waiting for its turn gives way to the new arena screen.
    BattleRequestFilter waitingArena;
    waitingArena.battletype = model_battle::CONST_BATTLE_TYPE_JJC;
    control_Battlefield().RemoveRequestData(waitingArena);
    if (arenaSystem* arena = arenaSystemInstance())
        arena->display = false;
    gameTcp().SendMessage(MSG_C2MS_PVP_GET_INFO);
    // Reached only when a request has been sent; the early returns above leave touch control
    // unchanged.
    takeArenaEntryLock();
}

// ---------------------------------------------------------------- the node

controler_mainpage_select_zhanyi_node::controler_mainpage_select_zhanyi_node(engine::Node* view) : view_(view) {
    base::fitVisible(view_);
    engine::Node* container = base::need(view_, "scrollViewContainer", kOwner);
    for (int i = 1; i <= 5; ++i) {
        engine::Node* layer = base::need(container, "layer_zhanyi" + std::to_string(i), kOwner);
        // Stored even when the lookup gives null, so a null from entryLayer() can mean a missing
        // layer as well as an index outside 1 to 5.
        layers_[i] = layer;
        std::shared_ptr<controler_mainpage_zhanyi_layer> c;
        switch (i) {
        case 1:
            c = std::make_shared<controler_mainpage_zhanyi1_layer>(layer);
            break;
        case 2:
            c = std::make_shared<controler_mainpage_zhanyi2_layer>(layer);
            break;
        case 3:
            c = std::make_shared<controler_mainpage_zhanyi3_layer>(layer);
            break;
        default:
            break; // entries 4 and 5 keep their layer and do nothing
        }
        if (c)
            entries_[i] = c;
    }
}

// The pointer is borrowed, as entries_ keeps ownership; 4 and 5 give null although they may have a
// layer.
controler_mainpage_zhanyi_layer* controler_mainpage_select_zhanyi_node::entry(int i) const {
    auto it = entries_.find(i);
    return it == entries_.end() ? nullptr : it->second.get();
}

engine::Node* controler_mainpage_select_zhanyi_node::entryLayer(int i) const {
    auto it = layers_.find(i);
    return it == layers_.end() ? nullptr : it->second;
}

} // namespace app
