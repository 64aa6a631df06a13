#pragma once
// The tables the development server plays by, loaded once at its start in their order: the hero
// templates of the client's shipped hero table, then the monsters (checked against the
// templates), then the fates, then the client's city table (the city war's seats). A table that
// does not load stops the start.
//
//   std::unique_ptr<const devserver::ServerTables> tables = devserver::loadServerTables();
//   if (!tables) return 1;                // each failure was logged
//   devserver::routeBattles(server, tables->monsters);
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "server/HeroTemplates.h"
#include "server/MonsterConfig.h"
#include "server/tianMingConfig.h"

namespace devserver {

struct TablePaths {
    std::string heroTable; // the client's heroConfig.json
    std::string dataDir;   // the server's own tables: MonsterDefaults, MonsterConfig, tianMingConfig
    std::string cityTable; // the client's CityConfig.json; empty: the shipped one
};

// The hero table shipped to clients and the server/data folder of the source tree it was built from.
TablePaths shippedTablePaths();

struct ServerTables {
    HeroTemplates heroes;
    MonsterConfig monsters;
    TianMingConfig fates;
    std::map<int64_t, int64_t> cityVolumes; // city id -> seats (the city war's map)
};

// Null, with one error line per failure logged, when a table does not load.
std::unique_ptr<const ServerTables> loadServerTables(const TablePaths& paths = shippedTablePaths());

} // namespace devserver
