/*
 * Turns a view name into a running scene: the view is created, wrapped in a new scene, and given
 * to the Director, which replaces the running scene or starts with this one.
 */
#include "app/AppBase.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

ViewPtr AppBase::enterScene(const std::string& viewName, const std::string& transition, float seconds) {
    ViewPtr view = ViewFactory::createView(viewName);
    if (!view)
        return nullptr;
    showViewInNewScene(view, transition, seconds);
    return view;
}

void AppBase::showViewInNewScene(const ViewPtr& view, const std::string& transition, float seconds) {
    if (!view)
        return;
    // A kept view still hangs on the scene it was last shown in.
    view->removeFromParentAndCleanup(false);
    auto scene = engine::Scene::create();
    scene->setName(view->getViewName());
    scene->addChild(view);
    auto* director = engine::Director::getInstance();
    // Just the exact text "FADE" lets seconds through: ("FADE", 0.5) fades for 0.5, while ("fade",
    // 0.5) gives 0.
    float fade = transition == "FADE" ? seconds : 0;
    if (director->getRunningScene())
        director->replaceScene(scene, fade);
    else
        director->runWithScene(scene);
}

} // namespace app
