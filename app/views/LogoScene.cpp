/*
 * Runs the logo timeline once and then moves on to the update scene. The first finished enter
 * transition starts playLogo, the timeline's "finish" frame event requests the scene change, and
 * cleanup drops both logo textures from the cache.
 */
#include "app/views/LogoScene.h"

#include "app/MyApp.h"
#include "app/components/component_layerManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/texture/TextureCache.h"

namespace app {

void LogoScene::onViewEvent(engine::NodeEvent e) {
    if (e == engine::NodeEvent::EnterTransitionFinish && !played_) {
        played_ = true;
        playLogo();
    } else if (e == engine::NodeEvent::Cleanup) {
        auto* textures = engine::TextureCache::getInstance();
        textures->removeTextureForKey(LOGO_TEXTURE_COMPANY);
        textures->removeTextureForKey(LOGO_TEXTURE_GAME);
    }
}

void LogoScene::playLogo() {
    engine::LayoutFile logo = engine::LayoutLoader::getInstance()->load(LOGO_LAYOUT);
    if (!logo)
        return; // logged by the loader; the client stays on the logo
    auto* director = engine::Director::getInstance();
    engine::Vec2 centre = director->getVisibleOrigin() +
                          engine::Vec2{director->getVisibleSize().width / 2, director->getVisibleSize().height / 2};
    // A 1600 x 720 visible area with origin (0, 0) has its centre at (800, 360), which puts the
    // root at (160, 0).
    logo.root->setPosition(centre - engine::Vec2{640, 360});
    addChildToLayer(LAYER_ID_UI, logo.root);

    engine::TimelinePtr timeline = logo.timeline;
    // Installed before playback starts, so that no early frame event is missed.
    timeline->setFrameEventCallFunc([this](const engine::FrameEvent& event) {
        if (event.text != "finish" || finished_)
            return;
        // Set before the scene change, so a repeated "finish" cannot request it twice.
        finished_ = true;
        if (APP)
            APP->toScene(SCENE_ID_UPDATE);
    });
    timeline->runOn(logo.root);
    timeline->gotoFrameAndPlay(0, false);
}

} // namespace app
