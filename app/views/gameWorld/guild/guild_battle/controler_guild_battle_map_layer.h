#pragma once
// The city-war map (`controler_guild_battle_map_layer`) over the layer's child "map", and its city
// nodes (`controler_guild_battle_city_node`). "ScrollView" starts scrolled to its centre; every
// child of its "cityLayer" is one city node whose tag is its city id. Each node is bound to the
// model's record of its city and drawn at once; only the cities the table shows are visible, the
// others are bound and redrawn alike. A node shows the name, the icon by level, the state image
// (contested with a seat taken; held by the own guild; held by another guild, with its name in
// "dynamicText") and one marker per seat, made once on the first drawing. "playerInCityTag" stands
// 60 right of and 45 above the node of the player's city, hidden without a seat.
//
// A tap on a city's icon selects the city in the model and reports "cityTouched". The map reply
// redraws every node, a seat update the node of its city; both place the player marker again.
#include <map>
#include <memory>
#include <string>

#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kGuildBattleSheet = "ui_image/guild/guild_battle/guild_battle.plist";
inline constexpr const char* kGuildBattlePosSheet = "ui_image/guild/guild_battle/guild_battle_pos.plist";
inline constexpr const char* kCityStateBattle = "ui_image/guild/guild_battle/city_state_battle.png";
inline constexpr const char* kCityStatePlayer = "ui_image/guild/guild_battle/city_state_player.png";
inline constexpr const char* kCityStateEnemy = "ui_image/guild/guild_battle/city_state_enemy.png";
inline constexpr const char* kCityPosEmpty = "ui_image/guild/guild_battle/city_pos_empty.png";
inline constexpr const char* kCityPosPlayer = "ui_image/guild/guild_battle/city_pos_player.png";
inline constexpr const char* kCityPosEnemy = "ui_image/guild/guild_battle/city_pos_enemy.png";
inline constexpr float kCityPosBelow = -45;
inline constexpr float kPlayerMarkRight = 60, kPlayerMarkAbove = 45;

// The horizontal offsets of N seat markers (1 to 6), seat 1 first; empty outside 1 to 6.
const std::vector<float>& cityLvToPosLayout(int64_t seats);

class controler_guild_battle_city_node : public GuildLayer {
public:
    explicit controler_guild_battle_city_node(engine::NodePtr root);
    void setCityID(int64_t cityId);
    void updateViews();
    void updatePosInfo();
    int64_t cityID() const { return cityId_; }

private:
    int64_t cityId_ = 0;
    const GuildBattleCity* city_ = nullptr;
};

class controler_guild_battle_map_layer : public GuildLayer {
public:
    explicit controler_guild_battle_map_layer(engine::NodePtr root);
    ~controler_guild_battle_map_layer() override;
    controler_guild_battle_city_node* getCityControler(int64_t cityId) const;
    engine::Node* playerMarker() const { return marker_; }
    void placePlayerMarker();
    // Map replies heard since the map was built.
    int mapReplies() const { return mapReplies_; }

private:
    void onMapInfo();
    void onUpdatePos(const Value& msgData);

    engine::Node* marker_ = nullptr;
    int mapReplies_ = 0;
    std::map<int64_t, std::unique_ptr<controler_guild_battle_city_node>> cities_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
