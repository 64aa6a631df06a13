#pragma once
// The city-war layer (`controler_guild_battle_main_layer`) over
// "ui_instance/guild/guild_battle/guild_battle_main_layer": the map ("map"), the player panel
// ("playerInfo"), the exit ("button_exit": reports "exit") and change formation
// ("btn_changeFormation": fires ("controler_guild_battle_main_layer",
// "btn_changeFormationCallback"), on which the team screens open above).
//
// The map's "cityTouched" shows "popup_mask" and opens the city popup under "cityInfo" for the
// selected city; the seat list's ("controler_guild_battle_city_player_list", "btn_lookTouched")
// {seat} shows "popup_mask2" and opens the seat popup under "lookInfoPos". One of each at a time:
// a further tap or look while one is open (or closing) opens nothing. Each popup's
// "button_exitTouched" plays its pop-back once; at its end the popup is removed and its mask
// hidden. A city the model has no record of opens nothing.
#include <memory>

#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kGuildBattleLayout = "ui_instance/guild/guild_battle/guild_battle_main_layer";

class controler_guild_battle_map_layer;
class controler_guild_battle_player_info_node;
class controler_guild_battle_city_info_node;
class controler_guild_battle_look_pos_info_node;

class controler_guild_battle_main_layer : public GuildLayer {
public:
    explicit controler_guild_battle_main_layer(engine::NodePtr root);
    ~controler_guild_battle_main_layer() override;

    controler_guild_battle_map_layer* map() const { return map_.get(); }
    controler_guild_battle_player_info_node* playerInfo() const { return player_.get(); }
    controler_guild_battle_city_info_node* cityInfo() const { return city_.get(); }
    controler_guild_battle_look_pos_info_node* lookPosInfo() const { return look_.get(); }
    void closeUI_cityInfo();
    void closeUI_lookPosInfo();

private:
    void openCityInfo();
    void openLookPosInfo(int64_t seat);

    engine::Node* mask_ = nullptr;
    engine::Node* mask2_ = nullptr;
    std::unique_ptr<controler_guild_battle_map_layer> map_;
    std::unique_ptr<controler_guild_battle_player_info_node> player_;
    std::shared_ptr<controler_guild_battle_city_info_node> city_;
    std::shared_ptr<controler_guild_battle_look_pos_info_node> look_;
    bool cityClosing_ = false, lookClosing_ = false;
    // The pop-backs' ends run only while this layer lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    mainpage::OwnedListeners listeners_;
};

} // namespace app
