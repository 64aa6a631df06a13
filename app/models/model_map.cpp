/*
 * Gives the midpoint of the visible size: 960 by 640 yields (480, 320).
 */
#include "app/models/model_map.h"

#include "engine/core/Director.h"

namespace app {

MapPoint battleScreenCentre() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return {size.width / 2.0, size.height / 2.0};
}

} // namespace app
