/*
 * Joins a module name and an event name into one string, under which the engine's dispatcher both
 * sends and listens. Payloads go out as a Value and are read back in a callback through usedata.
 * Listeners registered from a config list are collected in a GlobalEventListenerMap, whose owner
 * calls removeAll when they should stop.
 */
#include "app/commonLib/GlobalEvent.h"

#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

namespace app {

engine::EventDispatcher* GLOBAL_EVENT_DISPTACHER() {
    return engine::Director::getInstance()->getEventDispatcher();
}
engine::Scheduler* GLOBAL_SCHEDULER() {
    return engine::Director::getInstance()->getScheduler();
}
engine::TextureCache* GLOBAL_TEXTURE_CACHE() {
    return engine::TextureCache::getInstance();
}
engine::SpriteFrameCache* GLOBAL_SPRITE_FRAMES_CACHE() {
    return engine::SpriteFrameCache::getInstance();
}
engine::ArmatureDataManager* GLOBAL_ARMATURE_MANAGER() {
    return engine::ArmatureDataManager::getInstance();
}

const Value& usedata(const engine::EventCustom& event) {
    // Static so that the reference returned for a missing payload outlives the call. A reference
    // to a real payload points into the event instead, so copy the value to keep it longer.
    static const Value none;
    const Value* v = event.get<Value>();
    return v ? *v : none;
}

// Only the joined text identifies an event: "a_b" with "c" and "a" with "b_c" both give "a_b_c".
std::string createGlobaleEventName(std::string_view moduleName, std::string_view eventName) {
    std::string name;
    name.reserve(moduleName.size() + 1 + eventName.size());
    name.append(moduleName).append("_").append(eventName);
    return name;
}

void dispatchGlobaleEvent(std::string_view moduleName, std::string_view eventName, Value payload) {
    GLOBAL_EVENT_DISPTACHER()->dispatchCustomEvent(createGlobaleEventName(moduleName, eventName), std::move(payload));
}

engine::ListenerId createGlobalEventListener(std::string_view moduleName, std::string_view eventName,
                                             GlobalEventCallback callBack, int fixedPriority) {
    return GLOBAL_EVENT_DISPTACHER()->addCustomEventListener(createGlobaleEventName(moduleName, eventName),
                                                             std::move(callBack), fixedPriority);
}

const std::vector<engine::ListenerId>* GlobalEventListenerMap::find(const std::string& key) const {
    auto it = handles_.find(key);
    return it == handles_.end() ? nullptr : &it->second;
}

// Counts listeners rather than keys: one key with two handles and another with one give 3.
size_t GlobalEventListenerMap::size() const {
    size_t n = 0;
    for (auto& [key, ids] : handles_)
        n += ids.size();
    return n;
}

// The map's destructor does not do this; a map dropped without this call leaves its listeners
// registered.
void GlobalEventListenerMap::removeAll() {
    auto* dispatcher = GLOBAL_EVENT_DISPTACHER();
    for (auto& [key, ids] : handles_)
        for (auto id : ids)
            dispatcher->removeEventListener(id);
    handles_.clear();
}

GlobalEventListenerMap createGlobalEventListenerWithConfig(const std::vector<GlobalEventConfig>& config) {
    GlobalEventListenerMap map;
    for (auto& record : config) {
        // A custom key changes only where the handle is filed; the listener is still registered
        // under the joined module and event name.
        std::string key = record.listenerNameKey.empty() ? createGlobaleEventName(record.modelName, record.eventName)
                                                         : record.listenerNameKey;
        if (map.find(key))
            engine::logWarn("globalEvent", "listener key ", key, " given twice in one list; both listeners are kept");
        map.add(key,
                createGlobalEventListener(record.modelName, record.eventName, record.callBack, record.fixedPriority));
    }
    return map;
}

} // namespace app
