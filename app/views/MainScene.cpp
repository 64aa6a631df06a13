/*
 * Sets the frame interval and requests the logo scene, once only, when the first enter transition
 * has finished.
 */
#include "app/views/MainScene.h"

#include "app/MyApp.h"
#include "engine/core/Director.h"

namespace app {

void MainScene::onViewEvent(engine::NodeEvent e) {
    if (e != engine::NodeEvent::EnterTransitionFinish || started_)
        return;
    started_ = true;
    engine::Director::getInstance()->setAnimationInterval(1.0 / 30);
    if (APP)
        APP->toScene(SCENE_ID_LOGO);
}

} // namespace app
