/*
 * All the work sits in the constructor: the base class takes over the root first, and each later
 * step then goes through the base's `root_`.
 */
#include "app/views/gameWorld/guild/guild_least_layers.h"

#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"

namespace app {

controler_guild_battle_main_layer::controler_guild_battle_main_layer(engine::NodePtr root)
    : GuildLayer(std::move(root), "controler_guild_battle_main_layer") {
    fitGuildLayerToScreen(root_.get());
    bindExit(root_.get());
    engine::logInfo(owner(), ": the city-war map and its seats are not built yet");
}

} // namespace app
