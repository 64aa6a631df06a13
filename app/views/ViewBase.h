#pragma once
// A view: a node with an optional resource node loaded from a layout file, components bound
// to it, and the node events "enter", "exit", "enterTransitionFinish" and "cleanup" handed to
// `onViewEvent`.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/components/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace app {

class ViewBase : public engine::Node, public ComponentHost {
public:
    // `layoutName` empty: no resource node.
    ViewBase(std::string viewName, std::string layoutName);
    ~ViewBase() override;
    std::string_view typeName() const override { return "ViewBase"; }

    const std::string& getViewName() const { return viewName_; }
    const std::string& getLayoutName() const { return layoutName_; }
    // The layout's node tree, a child of the view; null when the view has no layout (or it
    // failed to load, which was logged).
    engine::Node* getResourceNode() const { return resourceNode_.get(); }

    // Added by the layer manager when it is bound: adds `node` to the layer with that id.
    void addChildToLayer(const std::string& layerId, engine::NodePtr node, int zOrder = 0);

protected:
    // Called once right after construction, when the view can already be shared (views
    // bind their components here).
    virtual void onCreate() {}
    virtual void onViewEvent(engine::NodeEvent) {}

private:
    friend class ViewFactory;
    void create();
    std::string viewName_, layoutName_;
    engine::NodePtr resourceNode_;
};
using ViewPtr = std::shared_ptr<ViewBase>;

// Views by name, as the application creates them.
class ViewFactory {
public:
    using Maker = std::function<ViewPtr()>;
    static void registerView(const std::string& name, Maker make);
    static bool has(const std::string& name);
    // Null (and one log line) for an unknown name.
    static ViewPtr createView(const std::string& name);
    static void clear();
    // Helper for registration: a view of type T constructed without arguments.
    template <typename T> static void registerType(const std::string& name) {
        registerView(name, [] { return std::make_shared<T>(); });
    }
};

// Loads a layout file by its name (without ".json") through the search paths; null and one
// log line when it is missing or broken.
engine::NodePtr loadLayoutNode(const std::string& layoutName);

} // namespace app
