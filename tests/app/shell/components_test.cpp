/*
 * Checks the component registry, the event dispatcher and the state machine on their own, with no
 * scene or screen. The registry is reached through static calls and so is shared by the whole
 * process, which is why its test clears it at both ends. The other two tests build their object
 * directly and need no registration. Callbacks append to a local list, and the tests compare that
 * list with the expected calls.
 */
#include <gtest/gtest.h>

#include "app/components/EventProtocol.h"
#include "app/components/StateMachine.h"
#include "engine/base/Log.h"

using namespace app;

namespace {
class Host : public ComponentHost {};
} // namespace

TEST(Components, RegistryBindsFreshInstances) {
    ComponentRegistry::clear();
    registerCommonComponents();
    for (const char* name : {"appSceneManager", "layerManager", "stateMachine", "EventProtocol"})
        EXPECT_TRUE(ComponentRegistry::isRegistered(name)) << name;
    Host a, b;
    auto* ea = a.bindComponent("EventProtocol");
    auto* eb = b.bindComponent("EventProtocol");
    EXPECT_NE(ea, nullptr);
    EXPECT_NE(ea, eb);
    // A name that was never registered binds to null instead of throwing.
    EXPECT_EQ(a.bindComponent("noSuchComponent"), nullptr);
    a.unbindComponent("EventProtocol");
    EXPECT_EQ(a.getComponent("EventProtocol"), nullptr);
    ComponentRegistry::clear();
}

TEST(Components, EventProtocolNamesAreCaseBlind) {
    EventProtocol events;
    std::vector<std::string> heard;
    auto h =
        events.addEventListener("Event_Attack_Finish", [&](const std::string& n, const Value&) { heard.push_back(n); });
    EXPECT_EQ(events.dispatchEvent("EVENT_ATTACK_FINISH"), 1);
    {
        // The capture lives only in this block, so it counts just the error logged for the empty
        // name, whose handle is 0.
        engine::LogCapture capture(engine::LogLevel::Error);
        EXPECT_EQ(events.addEventListener("", [](const std::string&, const Value&) {}), 0);
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    events.removeEventListener(h);
    EXPECT_EQ(events.dispatchEvent("event_attack_finish"), 0);
    // Still one entry: the dispatch after the removal reached nobody.
    EXPECT_EQ(heard.size(), 1u);
}

TEST(Components, StateMachineRunsCallbacksInOrderAndRefusesQuietly) {
    StateMachine fsm;
    std::vector<std::string> calls;
    // Builds a callback that logs its label and the move, such as "enter:state_idle>state_hurt".
    // `what` is copied because the parameter is gone once `rec` returns, and true lets the event
    // go on.
    auto rec = [&](std::string what) {
        return [&calls, what](const StateMachine::Transition& t) {
            calls.push_back(what + ":" + t.from + ">" + t.to);
            return true;
        };
    };
    StateMachine::Setup setup;
    // Each row is an event, the states it may start from and its target; "*" accepts any state.
    // END is listed as a start of its own event so that repeating it is allowed.
    setup.events = {{"event_initialize", {"none"}, "state_idle"},
                    {"event_hurt", {"*"}, "state_hurt"},
                    {"event_fight_over", {"state_hurt", "END"}, "END"}};
    setup.callbacks = {{"onbeforeevent_hurt", rec("before")}, {"onleavestate_idle", rec("leave")},
                       {"onenterstate_hurt", rec("enter")},   {"onchangestate", rec("change")},
                       {"onevent_hurt", rec("after")},        {"onevent_fight_over", rec("over")}};
    fsm.setupState(setup);
    EXPECT_EQ(fsm.doEvent("event_initialize"), StateMachine::Result::Succeeded);
    EXPECT_EQ(fsm.doEvent("event_hurt"), StateMachine::Result::Succeeded);
    // The first event leaves only a "change" entry, because no other callback names it or its
    // states. The second runs through all five stages.
    EXPECT_EQ(calls, (std::vector<std::string>{"change:none>state_idle", "before:state_idle>state_hurt",
                                               "leave:state_idle>state_hurt", "enter:state_idle>state_hurt",
                                               "change:state_idle>state_hurt", "after:state_idle>state_hurt"}));
    calls.clear();
    EXPECT_EQ(fsm.doEvent("event_fight_over"), StateMachine::Result::Succeeded);
    // Again in END: the target is the current state, so only the after-event runs again.
    EXPECT_EQ(fsm.doEvent("event_fight_over"), StateMachine::Result::NoTransition);
    EXPECT_EQ(calls, (std::vector<std::string>{"change:state_hurt>END", "over:state_hurt>END", "over:END>END"}));

    engine::LogCapture capture(engine::LogLevel::Error);
    EXPECT_EQ(fsm.doEvent("event_initialize"), StateMachine::Result::Refused);
    EXPECT_TRUE(fsm.isState("END"));
    EXPECT_EQ(capture.count("not allowed"), 1u);
    // An undeclared event throws, unlike a declared one fired from the wrong state, which is
    // refused with a logged error and leaves the state alone.
    EXPECT_THROW(fsm.doEvent("event_never_declared"), std::logic_error);

    // A before-callback returning false cancels.
    setup.callbacks["onbeforeevent_hurt"] = [](const StateMachine::Transition&) { return false; };
    // The machine is set up again so that it takes the replaced callback.
    fsm.setupState(setup);
    fsm.doEvent("event_initialize");
    EXPECT_EQ(fsm.doEvent("event_hurt"), StateMachine::Result::Cancelled);
    // The list form passes if the current state is any of those named; state_hurt is not among
    // them, so the cancelled event did not move the machine there.
    EXPECT_TRUE(fsm.isState(std::vector<std::string>{"state_idle", "END"}));
}
