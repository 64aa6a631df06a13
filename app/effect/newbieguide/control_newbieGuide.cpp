#include "app/effect/newbieguide/control_newbieGuide.h"

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_layerManager.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "engine/base/Log.h"

namespace app {

void loadNewbieGuideControl() {
    createGlobalEventListener("newbieguide", "initialize", [](engine::EventCustom&) {
        if (NewbieGuideManager().IsFinish)
            return;
        ViewBase* scene = APP ? APP->getCurScene() : nullptr;
        if (!scene) {
            engine::logWarn("newbieguide", "no scene to guide on");
            return;
        }
        // NEWBIE GUIDE CALL SITE: the overlay view with its darkening and touch hole.
        engine::NodePtr overlay = engine::Node::create();
        overlay->setName(kNewbieGuideViewName);
        scene->addChildToLayer(LAYER_ID_GUIDE, overlay);
    });
}

} // namespace app
