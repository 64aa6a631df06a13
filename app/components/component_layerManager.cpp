/*
 * Builds a fixed stack of named layers on a scene view and gives access to them by id. bind walks
 * layerTable, creates a node for each row and keeps it in layers_ at the same index; getLayer uses
 * that shared index to find it again, and the child helpers go through getLayer. The touch layer
 * also records when the player last touched the screen and asks the global touch control whether
 * to claim the touch.
 */
#include "app/components/component_layerManager.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/Data_Login.h"
#include "app/views/ViewBase.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

layer_tounchControl::layer_tounchControl(ViewBase* sceneView) : sceneView_(sceneView) {
    engine::TouchListener listener;
    listener.swallowTouches = true;
    listener.onTouchBegan = [](engine::Touch&) {
        // The time is stamped before the lock is consulted, so a blocked touch counts as an
        // operation too.
        Data_Login().record_operate = engine::Director::getInstance()->getDeviceTime();
        return GLOBAL_TOUCH_CONTROL().isControl();
    };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListenerWithSceneGraphPriority(listener, this);
}

const std::array<component_layerManager::LayerInfo, component_layerManager::kLayerCount>&
component_layerManager::layerTable() {
    // The rows and kLayerCount must change together: an extra row does not compile, and a lacking
    // one leaves a null id that the string_view comparisons cannot take.
    static const std::array<LayerInfo, kLayerCount> table = {{
        {LAYER_ID_BG, ZORDER_BG_LAYER},
        {LAYER_ID_UI, ZORDER_UI_LAYER},
        {LAYER_ID_UITop, ZORDER_UI_TOP_LAYER},
        {LAYER_ID_POPUP, ZORDER_POPUP_LAYER},
        {LAYER_ID_TOP, ZORDER_TOP_LAYER},
        {LAYER_ID_MASK, ZORDER_MASK_LAYER},
        {LAYER_ID_NOTICE, ZORDER_NOTICE_LAYER},
        {LAYER_ID_GOLBAL_TOUCH_CONTROL, ZORDER_GLOBAL_TOUCH_CONTROL_LAYER},
        {LAYER_ID_GUIDE, ZORDER_GUIDE},
        {LAYER_ID_RESUME_CONNECT, ZORDER_RESUME_CONNECT},
    }};
    return table;
}

void component_layerManager::bind(ComponentHost& target) {
    view_ = dynamic_cast<ViewBase*>(&target);
    engine::Node* root = view_ ? view_->getResourceNode() : nullptr;
    if (!root) {
        // Only a view with a resource node (the shared scene layout) can take layers.
        engine::logError("layerManager", "bound to a view without a resource node; no layers built");
        // With nothing built, the entries of a fresh component stay null, so getLayer returns null
        // even for a known id, without logging.
        return;
    }
    const auto& table = layerTable();
    for (size_t i = 0; i < kLayerCount; ++i) {
        engine::NodePtr layer;
        // Wrapping the constant in string_view compares the text of the ids, not their addresses.
        if (table[i].id == std::string_view(LAYER_ID_POPUP))
            layer = std::make_shared<layer_popUpManager>();
        else if (table[i].id == std::string_view(LAYER_ID_GOLBAL_TOUCH_CONTROL))
            layer = std::make_shared<layer_tounchControl>(view_);
        else
            layer = engine::Node::create();
        layer->setName(table[i].id);
        root->addChild(layer, table[i].zOrder);
        // The component keeps its own reference beside the parent's, which is why the pointer is
        // moved only after addChild has used it.
        layers_[i] = std::move(layer);
    }
}

void component_layerManager::unbind() {
    for (auto& layer : layers_) {
        // Entries are null when bind built no layers. Detaching comes before the reset because it
        // needs the node.
        if (layer)
            layer->removeFromParent();
        layer.reset();
    }
    view_ = nullptr;
}

engine::Node* component_layerManager::getLayer(std::string_view layerId) const {
    const auto& table = layerTable();
    for (size_t i = 0; i < kLayerCount; ++i)
        if (layerId == table[i].id)
            return layers_[i].get();
    engine::logError("layerManager", "layerStrID = ", layerId);
    return nullptr;
}

void component_layerManager::addChildToLayer(std::string_view layerId, engine::NodePtr node, int zOrder) {
    // For an unknown id getLayer logs the problem and the node passed in is not attached.
    if (engine::Node* layer = getLayer(layerId))
        layer->addChild(std::move(node), zOrder);
}

engine::Node* component_layerManager::getChildFromLayerWithName(std::string_view layerId,
                                                                std::string_view childName) const {
    engine::Node* layer = getLayer(layerId);
    // Null means either no such layer or no such child; getLayer logs an unknown layer id.
    return layer ? layer->getChildByName(childName) : nullptr;
}

} // namespace app
