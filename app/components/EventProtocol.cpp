#include "app/components/EventProtocol.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace app {

std::string EventProtocol::key(const std::string& name) {
    std::string k = name;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return k;
}

EventProtocol::Handle EventProtocol::addEventListener(const std::string& name, Listener fn) {
    if (name.empty() || !fn) {
        engine::logError("EventProtocol", "addEventListener needs an event name and a listener");
        return 0;
    }
    Handle h = next_++;
    listeners_[key(name)].push_back({h, std::move(fn)});
    return h;
}

int EventProtocol::dispatchEvent(const std::string& name, const Value& args) {
    auto it = listeners_.find(key(name));
    if (it == listeners_.end())
        return 0;
    // A copy of the handles: listeners may add or remove listeners while this runs.
    std::vector<Handle> handles;
    for (auto& e : it->second)
        handles.push_back(e.handle);
    int called = 0;
    for (Handle h : handles) {
        auto list = listeners_.find(key(name));
        if (list == listeners_.end())
            break;
        auto e = std::find_if(list->second.begin(), list->second.end(), [h](const Entry& x) { return x.handle == h; });
        if (e == list->second.end())
            continue;
        Listener fn = e->fn;
        fn(name, args);
        ++called;
    }
    return called;
}

void EventProtocol::removeEventListener(Handle handle) {
    for (auto& [name, list] : listeners_)
        std::erase_if(list, [handle](const Entry& e) { return e.handle == handle; });
}

void EventProtocol::removeAllEventListenersForEvent(const std::string& name) {
    listeners_.erase(key(name));
}

void EventProtocol::removeAllEventListeners() {
    listeners_.clear();
}

bool EventProtocol::hasEventListener(const std::string& name) const {
    auto it = listeners_.find(key(name));
    return it != listeners_.end() && !it->second.empty();
}

} // namespace app
