#pragma once
// The city war's map and seat messages (the attack and its reply are in ModeBattleMsgs.h).
//
//   seat:   guildName, and only when it is not empty: playerName, playerLv, playerVIPLv,
//           playerPower, leaderTempleateID
//   city:   id, posNum, posNum seats (a seat's index is its place in the list, from 1)
//   MSG_MS2C_MAPWAR_MAP_INFO:   playerInCityID, playerInCityPosIdx, cityNum, cityNum cities
//   MSG_MS2C_MAPWAR_UPDATE_POS: cityID, cityPosIdx, one seat
#include <cstdint>
#include <string>
#include <vector>

#include "app/net/MsgArchive.h"

namespace app::msgwire {

struct CityPos {
    std::string guildName; // empty: a free seat, and nothing more of it is on the wire
    std::string playerName;
    int64_t playerLv = 0, playerVIPLv = 0, playerPower = 0, leaderTempleateID = 0;
    bool occupied() const { return !guildName.empty(); }
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(guildName);
        if (guildName.empty())
            return;
        ar.value(playerName);
        ar.value(playerLv);
        ar.value(playerVIPLv);
        ar.value(playerPower);
        ar.value(leaderTempleateID);
    }
};

struct CityInfo {
    int64_t id = 0;
    std::vector<CityPos> posList; // posNum, then the seats
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(id);
        ar.list(posList, 1);
    }
};

struct Msg_MS2C_MAPWAR_MAP_INFO {
    int64_t playerInCityID = 0, playerInCityPosIdx = 0;
    std::vector<CityInfo> cityList; // cityNum, then the cities
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(playerInCityID);
        ar.value(playerInCityPosIdx);
        ar.list(cityList, 2);
    }
};

struct Msg_MS2C_MAPWAR_UPDATE_POS {
    int64_t cityID = 0, cityPosIdx = 0;
    CityPos pos;
    template <typename Ar> void Serialize(Ar& ar) {
        ar.value(cityID);
        ar.value(cityPosIdx);
        pos.Serialize(ar);
    }
};

} // namespace app::msgwire
