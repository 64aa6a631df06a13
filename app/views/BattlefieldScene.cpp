/*
 * Prepares the battle view: loads the combat controller, binds the layer component, then waits for
 * the root node's enter transition to finish before announcing "initialize" on the "battlefield"
 * event.
 */
#include "app/views/BattlefieldScene.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/components/ModuleLoader.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

void BattlefieldScene::onCreate() {
    // COMBAT CONTROLLER CALL SITE: loading this view's module loads the combat controller.
    requireModule("app/views/battlefield/control_Combat", loadControlCombat);
    bindComponent("layerManager");
    engine::Node* root = getResourceNode();
    if (!root)
        return;
    // There is no once-only flag, so each finished entry of the root sends the event again.
    root->addNodeEventHandler([](engine::NodeEvent e) {
        if (e != engine::NodeEvent::EnterTransitionFinish)
            return;
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        engine::logInfo("BattlefieldScene", "window ", size.width, " x ", size.height);
        dispatchGlobaleEvent("battlefield", "initialize");
    });
}

} // namespace app
