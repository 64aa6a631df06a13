#include "app/components/ComponentRegistry.h"

#include "app/components/EventProtocol.h"
#include "app/components/StateMachine.h"
#include "app/components/component_appSceneManager.h"
#include "app/components/component_layerManager.h"
#include "engine/base/Log.h"

namespace app {

namespace {
std::map<std::string, ComponentFactory>& factories() {
    static std::map<std::string, ComponentFactory> f;
    return f;
}
} // namespace

void ComponentRegistry::registerComponent(const std::string& name, ComponentFactory factory) {
    factories()[name] = std::move(factory);
}

bool ComponentRegistry::isRegistered(const std::string& name) {
    return factories().count(name) != 0;
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) {
    auto it = factories().find(name);
    if (it == factories().end())
        return nullptr;
    return it->second();
}

void ComponentRegistry::clear() {
    factories().clear();
}

void registerCommonComponents() {
    ComponentRegistry::registerComponent("appSceneManager",
                                         [] { return std::make_unique<component_appSceneManager>(); });
    ComponentRegistry::registerComponent("layerManager", [] { return std::make_unique<component_layerManager>(); });
    ComponentRegistry::registerComponent("stateMachine", [] { return std::make_unique<StateMachine>(); });
    ComponentRegistry::registerComponent("EventProtocol", [] { return std::make_unique<EventProtocol>(); });
}

ComponentHost::~ComponentHost() {
    unbindAllComponents();
}

Component* ComponentHost::bindComponent(const std::string& name) {
    auto instance = ComponentRegistry::create(name);
    if (!instance) {
        engine::logError("component", "no component registered as ", name);
        return nullptr;
    }
    unbindComponent(name);
    Component* raw = instance.get();
    components_[name] = std::move(instance);
    raw->bind(*this);
    return raw;
}

void ComponentHost::unbindComponent(const std::string& name) {
    auto it = components_.find(name);
    if (it == components_.end())
        return;
    auto instance = std::move(it->second);
    components_.erase(it);
    instance->unbind();
}

void ComponentHost::unbindAllComponents() {
    while (!components_.empty())
        unbindComponent(components_.begin()->first);
}

Component* ComponentHost::getComponent(const std::string& name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second.get();
}

} // namespace app
