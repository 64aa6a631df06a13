#pragma once
// The tables the development server plays by, loaded once at its start by one list of loaders in
// their order: the hero templates of the client's shipped hero table, then the monsters (checked
// against the templates), the fates, the client's city table (the city war's seats), the
// campaigns, the PvP rewards, the mazes and the guild maze (both checking their floor lists), the
// item drops (with the client's item and VIP tables), the gift codes and the smelting shop's
// packages (with the client's smelting-shop tables, checked against its item, equipment and hero
// tables). Every file of the server's own data folder is read here and nowhere else. Every loader
// has the same failure rule: a table that does not load logs one line naming it and its file, and
// stops the start.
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
#include "server/ItemRoutes.h"
#include "server/MazeCfg.h"
#include "server/MonsterConfig.h"
#include "server/PvpCfg.h"
#include "server/RonglianShop.h"
#include "server/WelfareRoutes.h"
#include "server/tianMingConfig.h"

namespace devserver {

struct TablePaths {
    std::string heroTable; // the client's heroConfig.json (the other client tables the server reads,
                           // its hero pools, item, VIP and smelting-shop tables, beside it)
    std::string dataDir;   // the server's own tables: MonsterDefaults, MonsterConfig, tianMingConfig,
                           // CampaignCfg, PvpCfg, MazeCfg, GuildMazeCfg, ItemDrops, GiftCodes,
                           // RonglianPackages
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
    ItemTables items;        // the item drops with the client's item prices and bag purchases
    GiftCodes giftCodes;     // code -> its rewards
    RonglianTables ronglian; // the smelting-shop packages with the client's smelting-shop tables
};

// Null, with one error line per failure logged, when a table does not load.
std::unique_ptr<const ServerTables> loadServerTables(const TablePaths& paths = shippedTablePaths());

// The tables of shippedTablePaths(), loaded once by the same loaders, for the routes of a server
// built in-process without the tables of a start (the binary hands every route the tables it
// loaded at its start). When they do not load (each failure logged) it throws
// std::runtime_error, in the thread that builds the routes.
const ServerTables& shippedServerTables();

} // namespace devserver
