#pragma once
// Two panels of the city war.
//
// The seat popup (`controler_guild_battle_look_pos_info_node`) over
// "ui_instance/guild/guild_battle/guild_battle_look_pos_info_node": the occupant's leader hero as
// an icon (built with 0, then set), name, level, VIP level, guild and power, as the seat stood when
// it opened. "btn_addFriend" sends a friend request by the occupant's name; "btn_friendBattle",
// "btn_sendMail" and "btn_lookFormation" play the click sound only (the seat record carries no
// GUID for them). "button_exit" reports "button_exitTouched".
//
// The player panel (`controler_guild_battle_player_info_node`) over the layer's "playerInfo": the
// attacks left, the buy button (the request at once), and the production of the player's city
// while it is held (else 0 and 0), redrawn on the attack-count push, the map reply and every seat
// update. "text_backTimeValue" and "lb_backTime" keep the layout's content.
#include <memory>

#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

class hero_icon;

inline constexpr const char* kGuildBattleLookPosLayout =
    "ui_instance/guild/guild_battle/guild_battle_look_pos_info_node";

class controler_guild_battle_look_pos_info_node : public GuildLayer {
public:
    explicit controler_guild_battle_look_pos_info_node(engine::NodePtr root);
    ~controler_guild_battle_look_pos_info_node() override;
    void setPosInfo(const GuildBattlePos& pos) { pos_ = pos; }
    void updateViews();
    const hero_icon* icon() const { return icon_.get(); }

private:
    engine::Node* panel_ = nullptr;
    GuildBattlePos pos_;
    std::shared_ptr<hero_icon> icon_;
};

class controler_guild_battle_player_info_node : public GuildLayer {
public:
    explicit controler_guild_battle_player_info_node(engine::NodePtr root);
    void drawCount();
    void drawProduce();

private:
    engine::Node* panel_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
