#pragma once
// The global event bus: events named by a module and an event name, joined with "_", carrying
// one dynamic value. Models, handlers and screens talk through it instead of calling each
// other. Dispatch is synchronous; lower priorities first; a nested dispatch completes inside
// the outer one.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/commonLib/Value.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace engine {
class TextureCache;
class SpriteFrameCache;
class ArmatureDataManager;
} // namespace engine

namespace app {

// The empty GUID: no hero on a position, no equipment in a slot, no guild.
inline constexpr const char* NULL_GUID = "{00000000-0000-0000-0000-000000000000}";

// Short names of the engine's singletons.
engine::EventDispatcher* GLOBAL_EVENT_DISPTACHER();
engine::Scheduler* GLOBAL_SCHEDULER();
engine::TextureCache* GLOBAL_TEXTURE_CACHE();
engine::SpriteFrameCache* GLOBAL_SPRITE_FRAMES_CACHE();
engine::ArmatureDataManager* GLOBAL_ARMATURE_MANAGER();

using GlobalEventCallback = std::function<void(engine::EventCustom&)>;

// The payload of a bus event (none when the event carries none or is not a bus event).
const Value& usedata(const engine::EventCustom& event);

std::string createGlobaleEventName(std::string_view moduleName, std::string_view eventName);
void dispatchGlobaleEvent(std::string_view moduleName, std::string_view eventName, Value payload = {});
engine::ListenerId createGlobalEventListener(std::string_view moduleName, std::string_view eventName,
                                             GlobalEventCallback callBack, int fixedPriority = 1);

struct GlobalEventConfig {
    std::string modelName;
    std::string eventName;
    GlobalEventCallback callBack;
    int fixedPriority = 1;
    std::string listenerNameKey; // empty: the joined event name
};

// Listener handles by key. Two records with one key both keep their handle, so that
// removing the map removes every listener it registered.
class GlobalEventListenerMap {
public:
    const std::vector<engine::ListenerId>* find(const std::string& key) const;
    size_t size() const;
    bool empty() const { return handles_.empty(); }
    // Removes every listener of the map from the dispatcher and empties the map.
    void removeAll();
    void add(const std::string& key, engine::ListenerId id) { handles_[key].push_back(id); }
    const std::map<std::string, std::vector<engine::ListenerId>>& handles() const { return handles_; }

private:
    std::map<std::string, std::vector<engine::ListenerId>> handles_;
};

GlobalEventListenerMap createGlobalEventListenerWithConfig(const std::vector<GlobalEventConfig>& config);

} // namespace app
