#pragma once
// Per-object events: listeners by event name (compared upper-cased; names must not be empty),
// dispatch with one dynamic value, removal by handle or all at once.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/components/ComponentRegistry.h"

namespace app {

class EventProtocol : public Component {
public:
    using Listener = std::function<void(const std::string& name, const Value& args)>;
    using Handle = int;

    void bind(ComponentHost& target) override { target_ = &target; }
    void unbind() override {
        removeAllEventListeners();
        target_ = nullptr;
    }

    // 0 (and one log line) for an empty name.
    Handle addEventListener(const std::string& name, Listener fn);
    // Calls the listeners of the name in the order they were added; a listener removed
    // meanwhile is skipped. Returns how many were called.
    int dispatchEvent(const std::string& name, const Value& args = {});
    void removeEventListener(Handle handle);
    void removeAllEventListenersForEvent(const std::string& name);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& name) const;

private:
    static std::string key(const std::string& name);
    struct Entry {
        Handle handle;
        Listener fn;
    };
    std::map<std::string, std::vector<Entry>> listeners_;
    Handle next_ = 1;
    ComponentHost* target_ = nullptr;
};

} // namespace app
