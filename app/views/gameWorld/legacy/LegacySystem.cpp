/*
 * Turns opening events into shown screens. `hearOpeners` binds each opener pair to `onOpen`; an
 * opening then asks `mainScene` for a place, and `show` puts the finished screen there. A null
 * scene ends the opening before a screen is made.
 */
#include "app/views/gameWorld/legacy/LegacySystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app::legacy {

LegacySystemBase::LegacySystemBase(std::string className, Openers openers, std::string screen)
    : ScreenSystem(std::move(className), std::move(openers)), screen_(std::move(screen)) {}

void LegacySystemBase::hearOpeners() {
    std::vector<GlobalEventConfig> rows;
    // Each callback holds its own copy of the pair, since it runs long after this loop has ended.
    for (const auto& opener : openers())
        rows.push_back(mainpage::on(opener.first, opener.second, [this, opener](engine::EventCustom& e) {
            onOpen(opener.first, opener.second, usedata(e));
        }));
    listeners_.set(createGlobalEventListenerWithConfig(rows));
}

ViewBase* LegacySystemBase::mainScene() const {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene)
        engine::logError("legacy", className(), ": no main page scene to open ", screen_, " on");
    return scene;
}

// `scene` must not be null; `openWith` checks it before calling.
void LegacySystemBase::show(ViewBase* scene, const std::shared_ptr<LegacyFrame>& screen) {
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app::legacy
