#pragma once
// The city-war model (`guildBattleSystemModel`, one instance `guildBattleSystemModelInstance()`):
// the client's picture of the city-war map. One city record per row of the city table, each with
// `volume` seats, built when the instance is made; the selected city (0: none). Records and seats
// are changed in place and never added or removed, so the screens keep pointers to them and read
// them live.
//
// The city-war handler writes the map reply and every seat update here before it fires their
// events. A reply's city that the table lacks, or whose seat count is not its volume, is left out
// with a log line while the others apply; a seat update for such a city, or for a seat outside 1
// to the volume, changes nothing (the handler then changes the player's seat neither).
//
// The rules (a seat is occupied when its guild name is not empty; a guild holds a city when it
// occupies every seat; a city no guild holds is contested) are static and keep no state.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/net/CityWarMsgs.h"
#include "app/public/CityConfig.h"

namespace app {

struct GuildBattlePos {
    std::string guildName; // empty: an empty seat
    std::string playerName;
    int64_t playerLv = 0, playerVIPLv = 0, playerPower = 0, leaderTempleateID = 0;
};

struct GuildBattleCity {
    int64_t id = 0;
    int64_t configID = 0;
    CityRow config;
    int64_t posNum = 0;
    std::vector<GuildBattlePos> posList; // seat s at posList[s - 1]
};

class guildBattleSystemModel {
public:
    guildBattleSystemModel();
    static guildBattleSystemModel& getInstance();
    // Only the process reset ends the instance (the next use makes a new one from the table).
    static void resetInstance();

    // Rules; a null city counts as absent.
    static int64_t getHoldPosNum(const GuildBattleCity* city);
    static int64_t getCityPosTotal(const GuildBattleCity* city);
    static std::string getHoldCityOfGuildName(const GuildBattleCity* city);
    static bool isBattle(const GuildBattleCity* city);
    static std::string getCityFirstPosOfGuildName(const GuildBattleCity* city);
    // The seat at 1-based `seat`; null outside 1 to posNum.
    static const GuildBattlePos* getPosInfo(const GuildBattleCity* city, int64_t seat);
    static void copyPosInfo(const msgwire::CityPos& source, GuildBattlePos& target);

    void setCurSelCityID(int64_t cityId) { curSelCityID_ = cityId; }
    int64_t getCurSelCityID() const { return curSelCityID_; }
    const std::map<int64_t, GuildBattleCity>& getMapInfo() const { return cities_; }
    // Null for an id outside the table, 0 included.
    const GuildBattleCity* getCityInfo(int64_t cityId) const;

    // One city of a map reply; false (logged, nothing changed) when the city has no place.
    bool setCityInfo(const msgwire::CityInfo& city);
    void onNetEvent_MSG_MS2C_MAPWAR_MAP_INFO(const msgwire::Msg_MS2C_MAPWAR_MAP_INFO& msg);
    // False (logged, nothing changed) for a city or seat that has no place.
    bool onNetEvent_MSG_MS2C_MAPWAR_UPDATE_POS(const msgwire::Msg_MS2C_MAPWAR_UPDATE_POS& msg);
    // Whether the update names a seat the model has (what the handler asks before it applies one).
    bool hasSeat(int64_t cityId, int64_t seat) const;

private:
    std::map<int64_t, GuildBattleCity> cities_;
    int64_t curSelCityID_ = 0;
};

inline guildBattleSystemModel& guildBattleSystemModelInstance() {
    return guildBattleSystemModel::getInstance();
}

} // namespace app
