#pragma once
// Components: behaviour registered by name and bound to an object. Binding creates an
// instance for that object and lets it hook itself in; unbinding lets it unhook and drops it.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace app {

class ComponentHost;

class Component {
public:
    virtual ~Component() = default;
    virtual void bind(ComponentHost& target) = 0;
    virtual void unbind() = 0;
};

using ComponentFactory = std::function<std::unique_ptr<Component>()>;

class ComponentRegistry {
public:
    static void registerComponent(const std::string& name, ComponentFactory factory);
    static bool isRegistered(const std::string& name);
    static std::unique_ptr<Component> create(const std::string& name);
    static void clear();
};

// Registers the client's four components: "appSceneManager", "layerManager",
// "stateMachine" and "EventProtocol".
void registerCommonComponents();

// An object that components can be bound to.
class ComponentHost {
public:
    virtual ~ComponentHost();
    // Binds a fresh instance of the named component (a bound one of that name is unbound
    // first); null when no component has that name.
    Component* bindComponent(const std::string& name);
    void unbindComponent(const std::string& name);
    void unbindAllComponents();
    Component* getComponent(const std::string& name) const;
    template <typename T> T* getComponentAs(const std::string& name) const {
        return dynamic_cast<T*>(getComponent(name));
    }

private:
    std::map<std::string, std::unique_ptr<Component>> components_;
};

} // namespace app
