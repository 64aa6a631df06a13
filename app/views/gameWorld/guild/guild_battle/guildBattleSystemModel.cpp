/*
 * Keeps the single record of the city war that the views read. The constructor fixes the cities
 * and their seat counts from the configuration; after that, server messages only overwrite
 * occupants in place, and what does not fit is logged and dropped. Holder, contested state and
 * counts are worked out from the seats on each query and never stored. Views keep pointers to the
 * city records, so records must not be erased or replaced while the instance lives.
 */
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"

#include <memory>

#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "guildBattleSystemModel";

// One function-local static serves both getInstance and resetInstance, and comes into being on
// first use.
std::unique_ptr<guildBattleSystemModel>& slot() {
    static std::unique_ptr<guildBattleSystemModel> instance;
    return instance;
}
} // namespace

guildBattleSystemModel::guildBattleSystemModel() {
    for (const auto& [id, row] : CityConfig()) {
        GuildBattleCity city;
        city.id = id;
        city.configID = id;
        city.config = row;
        city.posNum = row.volume;
        // Every seat exists and is empty before the first map reply, so views can draw a city at
        // once.
        city.posList.resize(size_t(row.volume));
        cities_.emplace(id, std::move(city));
    }
}

guildBattleSystemModel& guildBattleSystemModel::getInstance() {
    if (!slot())
        slot() = std::make_unique<guildBattleSystemModel>();
    return *slot();
}

// The next getInstance builds a new model with empty seats. Pointers obtained from getCityInfo or
// getPosInfo are invalid after this call.
void guildBattleSystemModel::resetInstance() {
    slot().reset();
}

// Counts taken seats whatever the guild: A, empty, B gives 2.
int64_t guildBattleSystemModel::getHoldPosNum(const GuildBattleCity* city) {
    if (!city)
        return 0;
    int64_t held = 0;
    for (int64_t s = 1; s <= city->posNum && s <= int64_t(city->posList.size()); ++s)
        if (!city->posList[size_t(s - 1)].guildName.empty())
            ++held;
    return held;
}

// The total comes from the configuration table, not from the record's list; a null or unknown city
// gives 0.
int64_t guildBattleSystemModel::getCityPosTotal(const GuildBattleCity* city) {
    const CityRow* row = city ? GetCityCfg(city->id) : nullptr;
    return row ? row->volume : 0;
}

// Names a guild only if it has every seat: A, A, A gives A. An empty later seat needs no test of
// its own, because its empty name differs from the first.
std::string guildBattleSystemModel::getHoldCityOfGuildName(const GuildBattleCity* city) {
    if (!city || city->posList.empty() || city->posNum < 1)
        return "";
    const std::string& first = city->posList[0].guildName;
    if (first.empty())
        return "";
    for (int64_t s = 2; s <= city->posNum && s <= int64_t(city->posList.size()); ++s)
        if (city->posList[size_t(s - 1)].guildName != first)
            return "";
    return first;
}

// True as soon as a seat is empty or two guilds differ; A, A, B ends at seat 3. A null city counts
// as contested, while a city with no seats does not.
bool guildBattleSystemModel::isBattle(const GuildBattleCity* city) {
    if (!city)
        return true;
    std::string remembered;
    for (int64_t s = 1; s <= city->posNum && s <= int64_t(city->posList.size()); ++s) {
        const std::string& guild = city->posList[size_t(s - 1)].guildName;
        if (guild.empty())
            return true;
        if (remembered.empty())
            remembered = guild;
        else if (guild != remembered)
            return true;
    }
    return false;
}

// Looks at seat 1 alone, so the result names the city's holder only when isBattle is false.
std::string guildBattleSystemModel::getCityFirstPosOfGuildName(const GuildBattleCity* city) {
    return city && !city->posList.empty() ? city->posList[0].guildName : "";
}

const GuildBattlePos* guildBattleSystemModel::getPosInfo(const GuildBattleCity* city, int64_t seat) {
    if (!city || seat < 1 || seat > city->posNum || seat > int64_t(city->posList.size()))
        return nullptr;
    return &city->posList[size_t(seat - 1)];
}

// An empty guild name marks an empty seat. The other fields are then cleared rather than copied,
// so nothing of the previous occupant lingers.
void guildBattleSystemModel::copyPosInfo(const msgwire::CityPos& source, GuildBattlePos& target) {
    target.guildName = source.guildName;
    if (!source.guildName.empty()) {
        target.playerName = source.playerName;
        target.playerLv = source.playerLv;
        target.playerVIPLv = source.playerVIPLv;
        target.playerPower = source.playerPower;
        target.leaderTempleateID = source.leaderTempleateID;
    } else {
        target.playerName.clear();
        target.playerLv = target.playerVIPLv = target.playerPower = target.leaderTempleateID = 0;
    }
}

const GuildBattleCity* guildBattleSystemModel::getCityInfo(int64_t cityId) const {
    auto it = cities_.find(cityId);
    return it == cities_.end() ? nullptr : &it->second;
}

bool guildBattleSystemModel::setCityInfo(const msgwire::CityInfo& city) {
    auto it = cities_.find(city.id);
    if (it == cities_.end()) {
        engine::logInfo(kTag, "map reply names city ", city.id, ", which the city table lacks: left out");
        return false;
    }
    GuildBattleCity& record = it->second;
    // The loop below indexes the record by the incoming list, so a reply with 4 seats for a record
    // of 3 would write past its end. A refused reply leaves the record unchanged.
    if (int64_t(city.posList.size()) != int64_t(record.posList.size())) {
        engine::logInfo(kTag, "map reply gives city ", city.id, " ", city.posList.size(), " seats, not its ",
                        record.posList.size(), ": left out");
        return false;
    }
    record.posNum = int64_t(city.posList.size());
    for (size_t i = 0; i < city.posList.size(); ++i)
        copyPosInfo(city.posList[i], record.posList[i]);
    return true;
}

// Cities are taken one by one, so a refused city does not keep the others from being updated.
void guildBattleSystemModel::onNetEvent_MSG_MS2C_MAPWAR_MAP_INFO(const msgwire::Msg_MS2C_MAPWAR_MAP_INFO& msg) {
    for (const msgwire::CityInfo& city : msg.cityList)
        setCityInfo(city);
}

bool guildBattleSystemModel::hasSeat(int64_t cityId, int64_t seat) const {
    const GuildBattleCity* city = getCityInfo(cityId);
    return city && seat >= 1 && seat <= int64_t(city->posList.size());
}

bool guildBattleSystemModel::onNetEvent_MSG_MS2C_MAPWAR_UPDATE_POS(const msgwire::Msg_MS2C_MAPWAR_UPDATE_POS& msg) {
    if (!hasSeat(msg.cityID, msg.cityPosIdx)) {
        engine::logInfo(kTag, "seat update for city ", msg.cityID, " seat ", msg.cityPosIdx,
                        ", which the city war has no place for: ignored");
        return false;
    }
    // hasSeat has already proved both the city and the range, so at() finds its record and the
    // index is valid; seat 1 is index 0.
    copyPosInfo(msg.pos, cities_.at(msg.cityID).posList[size_t(msg.cityPosIdx - 1)]);
    return true;
}

} // namespace app
