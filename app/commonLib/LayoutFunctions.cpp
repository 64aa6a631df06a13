/*
 * Builds node trees and timelines through the engine's layout loader, cuts single list items out
 * of such trees, and looks up components by name with null tolerated.
 */
#include "app/commonLib/LayoutFunctions.h"

#include "app/components/ComponentRegistry.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"

namespace app {

engine::NodePtr createViewWithLayout(std::string_view layoutFile) {
    return engine::LayoutLoader::getInstance()->createNode(layoutFile);
}

engine::TimelinePtr createActionWithLayout(std::string_view layoutFile) {
    return engine::LayoutLoader::getInstance()->createTimeline(layoutFile);
}

engine::NodePtr createListViewItemWithNodeLayout(std::string_view layoutFile, std::string_view itemName) {
    engine::NodePtr root = createViewWithLayout(layoutFile);
    engine::Node* item = root ? root->getChildByName(itemName) : nullptr;
    if (!item) {
        if (root)
            engine::logError("layout", layoutFile, " has no child ", itemName, " under its root");
        return nullptr;
    }
    // This reference has to be taken before the detach, which gives up the parent's hold on the
    // item. The rest of the tree is released when root goes out of scope.
    engine::NodePtr kept = item->ptr();
    // Detached without cleanup: the item is a template that lives on in the list.
    kept->removeFromParentAndCleanup(false);
    return kept;
}

Component* findComponent(const ComponentHost* object, const std::string& name) {
    return object ? object->getComponent(name) : nullptr;
}

} // namespace app
