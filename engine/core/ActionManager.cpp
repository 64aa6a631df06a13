/*
 * Runs actions on nodes: each `update` steps the live actions of unpaused targets by the time
 * since their last step. `targets_` holds the entries per node and `order_` the sequence in which
 * nodes were added; both must list the same nodes. Removal has two stages: `markDead` stops an
 * action and flags its entry, then `compact` erases flagged entries and emptied targets. While
 * `update` runs, `compact` does nothing, so indices into both lists stay valid when callbacks add
 * or remove actions.
 */
#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAll();
}

// `paused` counts only when this call creates the target's entry; a node already listed keeps its
// current state.
void ActionManager::addAction(ActionPtr action, Node* target, bool paused) {
    if (!action || !target)
        return;
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        order_.push_back(target);
    }
    action->startWithTarget(target);
    // Stamped with the time of the latest `update`, so an action added after the frame at 33333 us
    // gets 33334 us as its first step when the next frame comes at 66667.
    it->second.actions.push_back({std::move(action), target, nowUs_});
    ++it->second.live;
}

// The early return keeps `live` from being lowered twice for one entry.
void ActionManager::markDead(TargetEntry& t, Entry& e) {
    if (e.dead)
        return;
    e.dead = true;
    --t.live;
    needsCompact_ = true;
    // stop() clears the action's target, so nothing reaches a node that is going away.
    ActionPtr keep = e.action;
    // `keep` holds a reference so that the action outlives its own stop() call.
    keep->stop();
    // During an update the pointer stays in place until the sweep at the end of `update`.
    if (!updating_)
        e.action.reset();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    for (auto& [node, t] : targets_)
        for (auto& e : t.actions)
            if (!e.dead && e.action.get() == action) {
                markDead(t, e);
                compact();
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    // Index loop: a stop() may add actions to this very target.
    for (size_t i = 0; i < it->second.actions.size(); ++i)
        markDead(it->second, it->second.actions[i]);
    compact();
}

// Removes at most one action, the earliest added that carries the tag.
void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    for (size_t i = 0; i < it->second.actions.size(); ++i) {
        auto& e = it->second.actions[i];
        if (!e.dead && e.action->getTag() == tag) {
            markDead(it->second, e);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    for (size_t i = 0; i < it->second.actions.size(); ++i) {
        auto& e = it->second.actions[i];
        if (!e.dead && e.action->getTag() == tag)
            markDead(it->second, e);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return nullptr;
    for (auto& e : it->second.actions)
        if (!e.dead && e.action->getTag() == tag)
            return e.action.get();
    return nullptr;
}

// Paused targets count too, since `live` drops only when an entry is marked dead.
size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.live;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& [node, t] : targets_)
        n += t.live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end())
        it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end())
        it->second.paused = false;
}

void ActionManager::removeAll() {
    // Works on a copy, because each removal may compact and so shorten `order_`.
    std::vector<Node*> targets = order_;
    for (Node* n : targets)
        removeAllActionsFromTarget(n);
}

void ActionManager::compact() {
    if (updating_ || !needsCompact_)
        return;
    for (size_t i = 0; i < order_.size();) {
        auto it = targets_.find(order_[i]);
        auto& list = it->second.actions;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.dead; }), list.end());
        if (list.empty()) {
            targets_.erase(it);
            // `i` stays put here: erasing A from [A, B, C] at index 0 moves B to index 0, which is
            // looked at next.
            order_.erase(order_.begin() + long(i));
        } else {
            ++i;
        }
    }
    needsCompact_ = false;
}

void ActionManager::update(int64_t nowUs) {
    nowUs_ = nowUs;
    updating_ = true;
    // Index loops throughout: actions may add or remove actions and targets as they run.
    for (size_t i = 0; i < order_.size(); ++i) {
        auto it = targets_.find(order_[i]);
        if (it == targets_.end() || it->second.paused)
            continue;
        TargetEntry& t = it->second;
        for (size_t k = 0; k < t.actions.size(); ++k) {
            Entry& e = t.actions[k];
            // An action added at this very time starts on the next frame.
            if (e.dead || e.lastUs >= nowUs)
                continue;
            double dt = double(nowUs - e.lastUs) / 1e6;
            e.lastUs = nowUs;
            // A copy, because `e` may no longer be valid once step() returns.
            ActionPtr action = e.action;
            action->step(dt);
            // `e` may have moved if the step added actions to this target.
            Entry& after = t.actions[k];
            if (!after.dead && action->isDone())
                markDead(t, after);
            // A step may pause its own target; the remaining actions then wait, with their
            // `lastUs` untouched.
            if (t.paused)
                break;
        }
    }
    updating_ = false;
    for (auto& [node, t] : targets_)
        for (auto& e : t.actions)
            if (e.dead)
                e.action.reset();
    compact();
}

} // namespace engine
