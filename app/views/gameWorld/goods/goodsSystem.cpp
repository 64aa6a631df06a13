/*
 * Supplies the base system's constructor arguments; the base does the rest.
 */
#include "app/views/gameWorld/goods/goodsSystem.h"

namespace app {

goodsSystem::goodsSystem() : LegacySystem("goodsSystem", {}, "the item screen") {}

} // namespace app
