/*
 * Sizes a new scene to the Director's visible size, or 1280 by 720 when there is no Director.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene::Scene() {
    if (Director* d = Director::peek())
        setContentSize(d->getVisibleSize());
    else
        setContentSize({1280, 720});
}

} // namespace engine
