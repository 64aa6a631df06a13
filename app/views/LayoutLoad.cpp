/*
 * Builds a node from a named layout through the shared layout loader.
 */
#include "engine/layout/LayoutLoader.h"

#include "app/views/ViewBase.h"

namespace app {

engine::NodePtr loadLayoutNode(const std::string& layoutName) {
    return engine::LayoutLoader::getInstance()->createNode(layoutName);
}

} // namespace app
