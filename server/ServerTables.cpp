#include "server/ServerTables.h"

#include "engine/base/Log.h"
#include "server/CityWarState.h"

namespace devserver {

namespace {
constexpr const char* kTag = "devserver";
} // namespace

TablePaths shippedTablePaths() {
    return {shippedHeroTable(), DEVSERVER_DATA_DIR, shippedCityTable()};
}

std::unique_ptr<const ServerTables> loadServerTables(const TablePaths& paths) {
    std::string error;
    auto heroes = HeroTemplates::load(paths.heroTable, error);
    if (!heroes) {
        engine::logError(kTag, "the hero templates did not load: ", error);
        return nullptr;
    }
    const std::string dir = paths.dataDir.empty() || paths.dataDir.back() == '/' ? paths.dataDir : paths.dataDir + "/";
    auto monsters = MonsterConfig::load(dir + "MonsterDefaults.json", dir + "MonsterConfig.json", *heroes, error);
    if (!monsters) {
        engine::logError(kTag, "the monster table did not load: ", error);
        return nullptr;
    }
    auto fates = TianMingConfig::load(dir + "tianMingConfig.json", error);
    if (!fates) {
        engine::logError(kTag, "the fate table did not load: ", error);
        return nullptr;
    }
    auto cities = readCityVolumes(paths.cityTable.empty() ? shippedCityTable() : paths.cityTable, error);
    if (!cities) {
        engine::logError(kTag, "the city table did not load: ", error);
        return nullptr;
    }
    engine::logInfo(kTag, "tables: ", heroes->size(), " hero templates, ", monsters->ids().size(), " monsters, ",
                    cities->size(), " cities");
    return std::make_unique<const ServerTables>(
        ServerTables{std::move(*heroes), std::move(*monsters), std::move(*fates), std::move(*cities)});
}

} // namespace devserver
