#pragma once
// The city popup (`controler_guild_battle_city_info_node`) over
// "ui_instance/guild/guild_battle/guild_battle_city_info_node", and its seat list
// (`controler_guild_battle_city_player_list`) over its "playerList".
//
// The popup shows the city's name, its level as stars, the holder line ("占领军团:" in white and the
// holder in gold, or "争夺中:" and "occupied/total" in red), the production of the fully held
// city, and the seat list. A seat update redraws the holder line and the production only; a map
// reply nothing. "button_exit" reports "button_exitTouched".
//
// The seat list has one row per seat in seat order, by kind: own guild (look), another guild
// (look and attack), empty (attack); every row and its buttons carry the seat index as their tag.
// A seat update of the list's city replaces that seat's row at seat - 1. The look fires
// ("controler_guild_battle_city_player_list", "btn_lookTouched") {seat}. An attack on another
// guild's seat while a guild-war battle runs fires ("guildSystem", "watchBattle") and
// ("controler_mainpage_zhanyi1_layer", "zhanyi_touched") and sends nothing; otherwise it hands
// the battlefield a guild-war request {"军团战", (city, seat, team), run at once} and locks touches
// for 10 s (the lock simply runs out). An attack on an empty seat goes to the server at once.
#include <memory>
#include <string>

#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kGuildBattleCityInfoLayout = "ui_instance/guild/guild_battle/guild_battle_city_info_node";
inline constexpr const char* kCityContested = "争夺中:";
inline constexpr const char* kCityHeldBy = "占领军团:";
inline constexpr const char* kProduceLine = "每%d分钟产出：";
inline constexpr engine::Color3B kContestedColour{255, 0, 0};
inline constexpr engine::Color3B kHolderColour{234, 171, 1};
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr const char* kGuildWarDescription = "军团战";

std::string cityProduceCaption();

class controler_guild_battle_city_player_list : public GuildLayer {
public:
    explicit controler_guild_battle_city_player_list(engine::NodePtr root);
    void setPosList(const GuildBattleCity* city);
    // The row kind of a seat: 0 own guild, 1 another guild, 2 empty.
    static int rowKind(const GuildBattlePos& pos);
    engine::Node* listView() const { return list_; }

private:
    engine::NodePtr makeRow(int64_t seat) const;
    void onUpdatePos(const Value& msgData);
    void look(engine::ui::Widget* button);
    void attack(engine::ui::Widget* button, bool enemy);

    engine::Node* list_ = nullptr;
    engine::Node* templates_[3] = {nullptr, nullptr, nullptr};
    const GuildBattleCity* city_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

class controler_guild_battle_city_info_node : public GuildLayer {
public:
    explicit controler_guild_battle_city_info_node(engine::NodePtr root);
    void setCityID(int64_t cityId);
    controler_guild_battle_city_player_list* playerList() const { return list_.get(); }

private:
    void drawHolderAndProduce();

    engine::Node* panel_ = nullptr;
    int64_t cityId_ = 0;
    const GuildBattleCity* city_ = nullptr;
    std::unique_ptr<controler_guild_battle_city_player_list> list_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
