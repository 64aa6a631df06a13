#pragma once
// Records the bus events that anyone could hear while it lives: every event name that has a
// listener when it starts, and the names a test adds (an event the code under test would fire
// where nothing listens yet). An event no listener hears changes nothing, so "no event" means none
// of these came.
//
//   testsupport::EventWatch watch({"model_equipManager_openequip"});
//   runSomething();
//   EXPECT_EQ(watch.heard(), std::vector<std::string>{});
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "engine/core/EventDispatcher.h"

namespace testsupport {

class EventWatch {
public:
    explicit EventWatch(std::initializer_list<std::string> more = {}) {
        std::set<std::string> names(more);
        for (const auto& [name, count] : app::GLOBAL_EVENT_DISPTACHER()->customListenerCounts())
            names.insert(name);
        for (const std::string& name : names)
            ids_.push_back(app::GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(
                name, [this, name](engine::EventCustom&) { heard_.push_back(name); }));
    }
    ~EventWatch() {
        for (engine::ListenerId id : ids_)
            app::GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
    }
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

    // The names heard, in the order they came.
    const std::vector<std::string>& heard() const { return heard_; }
    size_t watched() const { return ids_.size(); }

private:
    std::vector<engine::ListenerId> ids_;
    std::vector<std::string> heard_;
};

} // namespace testsupport
