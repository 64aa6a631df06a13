/*
 * Fills one ServerTables by running a fixed list of loaders in order, and gives up at the first
 * that fails. Each loader gets the tables so far, the paths and an error string, and stores what
 * it read through into. loadServerTables logs the error and hands the caller a const result to
 * own, while shippedServerTables keeps a single copy for the whole process.
 */
#include "server/ServerTables.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "build_paths.h"
#include "engine/base/Log.h"
#include "server/CityWarState.h"

namespace devserver {

namespace {

constexpr const char* kTag = "devserver";

// Stores a loaded table into its place; false when it did not load.
template <typename T> bool into(T& place, std::optional<T> loaded) {
    // A failed load leaves place as it was.
    if (!loaded)
        return false;
    place = std::move(*loaded);
    return true;
}

// The folder of the client's tables the server reads beside its own.
std::string clientTables(const TablePaths& p) {
    // A path "client/heroConfig.json" gives "client". A bare file name has no parent, and "."
    // keeps a later "/heroCardPools.json" from pointing at the root folder.
    const std::string folder = std::filesystem::path(p.heroTable).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The data folder as the readers that take a folder want it: without its closing '/'.
std::string folderOf(const std::string& dir) {
    // loadServerTables passes dir either empty or ending in '/', so cutting one character is
    // enough: "data/" gives "data".
    return dir.empty() ? "." : dir.substr(0, dir.size() - 1);
}

struct TableLoader {
    const char* table; // named in the failure line
    // Returns false with the reason in error. dir already ends in '/' unless it is empty, so file
    // names are appended to it directly.
    std::function<bool(ServerTables&, const TablePaths& paths, const std::string& dir, std::string& error)> load;
};

// In their order: a table loads after those it checks itself against.
const std::vector<TableLoader>& tableLoaders() {
    // Built on the first call and kept. The lambdas capture nothing, so the same list serves any
    // set of paths.
    static const std::vector<TableLoader> loaders = {
        {"the hero templates", [](ServerTables& t, const TablePaths& p, const std::string&,
                                  std::string& e) { return into(t.heroes, HeroTemplates::load(p.heroTable, e)); }},
        {"the monster table",
         [](ServerTables& t, const TablePaths&, const std::string& dir, std::string& e) {
             // Reads t.heroes, so this entry must stay after the hero templates; before them it
             // would check against an empty table.
             return into(t.monsters,
                         MonsterConfig::load(dir + "MonsterDefaults.json", dir + "MonsterConfig.json", t.heroes, e));
         }},
        {"the fate table",
         [](ServerTables& t, const TablePaths&, const std::string& dir, std::string& e) {
             return into(t.fates, TianMingConfig::load(dir + "tianMingConfig.json", e));
         }},
        {"the city table",
         [](ServerTables& t, const TablePaths& p, const std::string&, std::string& e) {
             return into(t.cityVolumes, readCityVolumes(p.cityTable.empty() ? shippedCityTable() : p.cityTable, e));
         }},
        {"the campaign tables",
         [](ServerTables& t, const TablePaths&, const std::string& dir, std::string& e) {
             return into(t.campaigns, CampaignCfg::load(dir + "CampaignCfg.json", e));
         }},
        {"the PvP reward tables",
         [](ServerTables& t, const TablePaths& p, const std::string& dir, std::string& e) {
             // clientTables gives a folder without a closing '/', unlike dir, so the separator is
             // written out here.
             return into(t.pvp, PvpCfg::load(dir + "PvpCfg.json", clientTables(p) + "/heroCardPools.json", e));
         }},
        {"the maze tables", [](ServerTables& t, const TablePaths&, const std::string& dir,
                               std::string& e) { return into(t.mazes, MazeCfg::load(dir + "MazeCfg.json", e)); }},
        {"the guild maze tables",
         [](ServerTables& t, const TablePaths&, const std::string& dir, std::string& e) {
             return into(t.guildMazes, GuildMazeCfg::load(dir + "GuildMazeCfg.json", e));
         }},
        {"the item drop tables",
         [](ServerTables& t, const TablePaths& p, const std::string& dir, std::string& e) {
             return into(t.items, readItemTables(clientTables(p), folderOf(dir), e));
         }},
        {"the gift codes", [](ServerTables& t, const TablePaths&, const std::string& dir,
                              std::string& e) { return into(t.giftCodes, readGiftCodes(dir + "GiftCodes.json", e)); }},
        {"the smelting-shop tables",
         [](ServerTables& t, const TablePaths& p, const std::string& dir, std::string& e) {
             return into(t.ronglian, readRonglianTables(clientTables(p), folderOf(dir), e));
         }},
    };
    return loaders;
}

} // namespace

TablePaths shippedTablePaths() {
    // The values follow the order of the fields in TablePaths. All three are strings, so a swap
    // would still compile.
    return {shippedHeroTable(), DEVSERVER_DATA_DIR, shippedCityTable()};
}

std::unique_ptr<const ServerTables> loadServerTables(const TablePaths& paths) {
    // "data" becomes "data/" and "data/" stays. An empty dataDir stays empty too, which makes the
    // file names relative to the working directory.
    const std::string dir = paths.dataDir.empty() || paths.dataDir.back() == '/' ? paths.dataDir : paths.dataDir + "/";
    auto tables = std::make_unique<ServerTables>();
    for (const TableLoader& loader : tableLoaders()) {
        std::string error;
        // Later loaders do not run after a failure, and the partly filled tables are freed on
        // return.
        if (!loader.load(*tables, paths, dir, error)) {
            engine::logError(kTag, loader.table, " did not load: ", error);
            return nullptr;
        }
    }
    engine::logInfo(kTag, "tables: ", tables->heroes.size(), " hero templates, ", tables->monsters.ids().size(),
                    " monsters, ", tables->mazes.mazes().size(), " mazes, ", tables->cityVolumes.size(), " cities");
    return tables;
}

const ServerTables& shippedServerTables() {
    // Threads that arrive together wait for one load. If it throws, the static stays uninitialised
    // and the next call tries again.
    static const std::unique_ptr<const ServerTables> tables = [] {
        std::unique_ptr<const ServerTables> loaded = loadServerTables();
        if (!loaded)
            throw std::runtime_error("the development server's shipped tables did not load");
        return loaded;
    }();
    return *tables;
}

} // namespace devserver
