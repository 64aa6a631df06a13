#pragma once
// The tables the development server plays by, loaded once at its start by one list of loaders in
// their order: the hero templates of the client's shipped hero table, then the monsters (checked
// against the templates), the fates, the client's city table (the city war's seats), the
// campaigns, the PvP rewards, the mazes and the guild maze (both checking their floor lists).
// Every loader has the same failure rule: a table that does not load logs one line naming it and
// its file, and stops the start.
//
//   std::unique_ptr<const devserver::ServerTables> tables = devserver::loadServerTables();
//   if (!tables) return 1;                // each failure was logged
//   devserver::routeBattles(server, tables->monsters);
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "server/CampaignCfg.h"
#include "server/HeroTemplates.h"
#include "server/MazeCfg.h"
#include "server/MonsterConfig.h"
#include "server/PvpCfg.h"
#include "server/tianMingConfig.h"

namespace devserver {

struct TablePaths {
    std::string heroTable; // the client's heroConfig.json (its hero pools, heroCardPools.json, beside it)
    std::string dataDir;   // the server's own tables: MonsterDefaults, MonsterConfig, tianMingConfig,
                           // CampaignCfg, PvpCfg, MazeCfg, GuildMazeCfg
    std::string cityTable; // the client's CityConfig.json; empty: the shipped one
};

// The hero table shipped to clients and the server/data folder of the source tree it was built from.
TablePaths shippedTablePaths();

struct ServerTables {
    HeroTemplates heroes;
    MonsterConfig monsters;
    TianMingConfig fates;
    std::map<int64_t, int64_t> cityVolumes; // city id -> seats (the city war's map)
    CampaignCfg campaigns;
    PvpCfg pvp;
    MazeCfg mazes;
    GuildMazeCfg guildMazes;
};

// Null, with one error line per failure logged, when a table does not load.
std::unique_ptr<const ServerTables> loadServerTables(const TablePaths& paths = shippedTablePaths());

} // namespace devserver
