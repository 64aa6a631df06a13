/*
 * Builds views in two steps and keeps the table that makes them by name. The constructor loads the
 * layout and hangs it under the view; the factory then calls create(), which hooks up the node
 * events and runs onCreate(). Adding to a layer is passed on to the bound layer component.
 */
#include "app/views/ViewBase.h"

#include "app/components/component_layerManager.h"
#include "engine/base/Log.h"

namespace app {

ViewBase::ViewBase(std::string viewName, std::string layoutName)
    : viewName_(std::move(viewName)), layoutName_(std::move(layoutName)) {
    setName(viewName_);
    if (!layoutName_.empty()) {
        resourceNode_ = loadLayoutNode(layoutName_);
        if (resourceNode_)
            addChild(resourceNode_);
    }
}

ViewBase::~ViewBase() {
    // Components unhook from the view while it is still whole.
    unbindAllComponents();
}

void ViewBase::create() {
    // Hooked up before onCreate(), so an event raised while components are being bound already
    // reaches onViewEvent().
    addNodeEventHandler([this](engine::NodeEvent e) { onViewEvent(e); });
    onCreate();
}

void ViewBase::addChildToLayer(const std::string& layerId, engine::NodePtr node, int zOrder) {
    auto* layers = getComponentAs<component_layerManager>("layerManager");
    if (!layers) {
        engine::logError("ViewBase", viewName_, " has no layers; cannot add to ", layerId);
        return;
    }
    layers->addChildToLayer(layerId, std::move(node), zOrder);
}

namespace {
std::map<std::string, ViewFactory::Maker>& makers() {
    // Built on first use, so a registration made during static initialisation finds the map ready.
    static std::map<std::string, ViewFactory::Maker> m;
    return m;
}
} // namespace

void ViewFactory::registerView(const std::string& name, Maker make) {
    makers()[name] = std::move(make);
}
bool ViewFactory::has(const std::string& name) {
    return makers().count(name) != 0;
}
void ViewFactory::clear() {
    makers().clear();
}

ViewPtr ViewFactory::createView(const std::string& name) {
    auto it = makers().find(name);
    if (it == makers().end()) {
        engine::logError("ViewFactory", "no view named ", name, " in app/views");
        return nullptr;
    }
    ViewPtr view = it->second();
    // A second step because a virtual call made from the constructor would not reach the derived
    // onCreate().
    if (view)
        view->create();
    return view;
}

} // namespace app
