/*
 * Runs named events over one current state, with optional callbacks around each step. setupState
 * installs the events and callbacks and enters the initial state; doEvent then looks the event up,
 * checks it with canDoEvent and sends each callback through call, whose false result counts before
 * the state changes and is ignored afterwards.
 */
#include "app/components/StateMachine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"

namespace app {

void StateMachine::setupState(Setup setup) {
    setup_ = std::move(setup);
    events_.clear();
    // Events are indexed by name, so a later entry with the same name replaces the earlier one.
    for (auto& e : setup_.events)
        events_[e.name] = e;
    state_ = "none";
    // The implicit start event, from none to the initial state.
    if (setup_.initial != "none") {
        Transition t{"startup", "none", setup_.initial, {}};
        // The state is set before the callback runs, so the callback already sees the initial
        // state; its result is ignored.
        state_ = setup_.initial;
        (void)call("onenter" + state_, t);
    }
}

bool StateMachine::isState(const std::vector<std::string>& states) const {
    return std::find(states.begin(), states.end(), state_) != states.end();
}

bool StateMachine::canDoEvent(const std::string& name) const {
    auto it = events_.find(name);
    if (it == events_.end())
        return false;
    auto& from = it->second.from;
    return std::find(from.begin(), from.end(), state_) != from.end() ||
           std::find(from.begin(), from.end(), "*") != from.end();
}

bool StateMachine::call(const std::string& callbackName, const Transition& t) {
    auto it = setup_.callbacks.find(callbackName);
    // A missing or empty callback counts as consent, so unregistered hooks never cancel an event.
    if (it == setup_.callbacks.end() || !it->second)
        return true;
    Callback fn = it->second; // the callback may set the machine up again
    return fn(t);
}

StateMachine::Result StateMachine::doEvent(const std::string& name, const Value& args) {
    auto it = events_.find(name);
    if (it == events_.end())
        throw std::logic_error("StateMachine: event " + name + " was never declared");
    if (!canDoEvent(name)) {
        engine::logError("StateMachine", "event ", name, " not allowed in state ", state_);
        return Result::Refused;
    }
    // The transition holds its own copies, so the later steps still have their names if a callback
    // replaces events_.
    Transition t{name, state_, it->second.to, args};
    if (!call("onbefore" + name, t) || !call("onbeforeevent", t))
        return Result::Cancelled;
    // Staying in the same state skips the leave and enter hooks, and "onafterevent" as well.
    if (t.to == state_) {
        call("onafter" + name, t);
        call("on" + name, t);
        return Result::NoTransition;
    }
    if (!call("onleave" + t.from, t) || !call("onleavestate", t))
        return Result::Cancelled;
    // Leave hooks still see the old state, enter hooks the new one. For "walk" from "idle" to
    // "run", "onleaveidle" comes before this line and "onenterrun", then "onrun", after it.
    state_ = t.to;
    call("onenter" + t.to, t);
    call("on" + t.to, t);
    call("onenterstate", t);
    call("onchangestate", t);
    call("onafter" + name, t);
    call("on" + name, t);
    call("onafterevent", t);
    return Result::Succeeded;
}

} // namespace app
