#pragma once
// The city-war layer (`controler_guild_battle_main_layer`) as it stands now: sized to the visible
// screen, its "button_exit" reports "exit", and its content (the city-war map) is not built, which
// it says in one log line when it is made.
#include "app/views/gameWorld/guild/GuildLayer.h"

namespace app {

inline constexpr const char* kGuildBattleLayout = "ui_instance/guild/guild_battle/guild_battle_main_layer";

class controler_guild_battle_main_layer : public GuildLayer {
public:
    explicit controler_guild_battle_main_layer(engine::NodePtr root);
};

} // namespace app
