#pragma once
// A finite-state machine: events {name, from (one state, several, or "*"), to} and callbacks
// found by name. An allowed event runs "onbefore<event>" (false cancels), then, when the state
// changes, "onleave<state>", the change, "onenter<state>" or "on<state>", "onchangestate";
// and finally "onafter<event>" or "on<event>". An event whose target is the current state
// runs only its after-event callbacks. A refused event logs and changes nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/components/ComponentRegistry.h"

namespace app {

class StateMachine : public Component {
public:
    struct Event {
        std::string name;
        std::vector<std::string> from; // "*" allows any state
        std::string to;
    };
    struct Transition {
        std::string name, from, to;
        Value args;
    };
    // A before- or leave-callback returning false cancels the event; other callbacks'
    // results are ignored.
    using Callback = std::function<bool(const Transition&)>;
    struct Setup {
        std::string initial = "none";
        std::vector<Event> events;
        std::map<std::string, Callback> callbacks;
    };
    enum class Result { Succeeded, NoTransition, Cancelled, Refused };

    void bind(ComponentHost& target) override { target_ = &target; }
    void unbind() override {
        setup_ = {};
        state_ = "none";
        target_ = nullptr;
    }

    void setupState(Setup setup);
    // An event never declared is a caller's error: it throws std::logic_error.
    Result doEvent(const std::string& name, const Value& args = {});
    const std::string& getState() const { return state_; }
    bool isState(const std::string& state) const { return state_ == state; }
    bool isState(const std::vector<std::string>& states) const;
    bool canDoEvent(const std::string& name) const;

private:
    bool call(const std::string& callbackName, const Transition& t);
    std::map<std::string, Event> events_;
    Setup setup_;
    std::string state_ = "none";
    ComponentHost* target_ = nullptr;
};

} // namespace app
