#pragma once
// The tables the development server plays by, loaded once at its start in their order: the hero
// templates of the client's shipped hero table, then the monsters (checked against the
// templates), then the fates. A table that does not load stops the start.
//
//   std::unique_ptr<const devserver::ServerTables> tables = devserver::loadServerTables();
//   if (!tables) return 1;                // each failure was logged
//   devserver::routeBattles(server, tables->monsters);
#include <memory>
#include <string>

#include "server/HeroTemplates.h"
#include "server/MonsterConfig.h"
#include "server/tianMingConfig.h"

namespace devserver {

struct TablePaths {
    std::string heroTable; // the client's heroConfig.json
    std::string dataDir;   // the server's own tables: MonsterDefaults, MonsterConfig, tianMingConfig
};

// The hero table shipped to clients and the server/data folder of the source tree it was built from.
TablePaths shippedTablePaths();

struct ServerTables {
    HeroTemplates heroes;
    MonsterConfig monsters;
    TianMingConfig fates;
};

// Null, with one error line per failure logged, when a table does not load.
std::unique_ptr<const ServerTables> loadServerTables(const TablePaths& paths = shippedTablePaths());

} // namespace devserver
