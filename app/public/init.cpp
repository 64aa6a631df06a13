/*
 * Loads the shared tables by walking one ordered list of modules, and can clear them again by
 * walking the same list. A flag makes loading a one-time step until resetSharedTables lowers it,
 * and a list of names records how far loading has come. The flag and the list are plain globals
 * without locking, so loading and resetting must not overlap with other use.
 */
#include "app/public/init.h"

#include "app/public/ArenaCfg.h"
#include "app/public/BuffConfig.h"
#include "app/public/CarbonConfig.h"
#include "app/public/CityConfig.h"
#include "app/public/EquipmentConfig.h"
#include "app/public/LevelUpConfig.h"
#include "app/public/MissionbaseConfig.h"
#include "app/public/PeerageCfg.h"
#include "app/public/SkillConfig.h"
#include "app/public/TableFile.h"
#include "app/public/TextConfig.h"
#include "app/public/VipConfig.h"
#include "app/public/WarCfg.h"
#include "app/public/XianGouSaleConfig.h"
#include "app/public/cardLvUpNeedExpConfig.h"
#include "app/public/catalogues.h"
#include "app/public/formationConfig.h"
#include "app/public/global_def.h"
#include "app/public/guildConfig.h"
#include "app/public/heroConfig.h"
#include "app/public/itemsCfg.h"
#include "app/public/qiandaoConfig.h"
#include "app/public/qiyuConfig.h"
#include "app/public/saleConfig.h"
#include "app/public/shenmiShopCfg.h"
#include "app/public/skillLvUpConfig.h"
#include "engine/base/Log.h"

namespace app {

namespace {
// One step of the load. A null reset means that resetSharedTables leaves the module alone; its
// load is still called again by the next loadSharedTables, so it has to cope with repeated calls,
// as info_code_load does with its own flag.
struct Module {
    const char* name;
    void (*load)();
    void (*reset)();
};

// The order is the server's: the enumerations (compile-time, in global_def) before everything;
// the attribute ids before the equipment names; the item ids before the skill level-up rows; the
// hero templates before the skill table. The economy and game-mode tables, the guide texts and
// the item table take their places between these as they are built.
const Module kModules[] = {
    {"msg_def, msg_c2s, msg_s2c, info_code", loadCatalogues, nullptr},
    {"TextConfig", TextConfig_load, TextConfig_reset},
    {"formationConfig", formationConfig_load, formationConfig_reset},
    {"heroConfig", heroConfig_load, heroConfig_reset},
    {"saleConfig", saleConfig_load, saleConfig_reset},
    {"VipConfig", VipConfig_load, VipConfig_reset},
    {"EquipmentConfig", EquipmentConfig_load, EquipmentConfig_reset},
    {"itemsCfg", itemsCfg_load, itemsCfg_reset},
    {"CarbonConfig", CarbonConfig_load, CarbonConfig_reset},
    {"MissionbaseConfig", MissionbaseConfig_load, MissionbaseConfig_reset},
    {"XianGouSaleConfig", XianGouSaleConfig_load, XianGouSaleConfig_reset},
    {"cardLvUpNeedExpConfig", cardLvUpNeedExpConfig_load, cardLvUpNeedExpConfig_reset},
    {"SkillConfig", SkillConfig_load, SkillConfig_reset},
    {"BuffConfig", BuffConfig_load, BuffConfig_reset},
    {"ArenaCfg", ArenaCfg_load, ArenaCfg_reset},
    {"PeerageCfg", PeerageCfg_load, PeerageCfg_reset},
    {"WarCfg", WarCfg_load, WarCfg_reset},
    {"qiandaoConfig", qiandaoConfig_load, qiandaoConfig_reset},
    {"guildConfig", guildConfig_load, guildConfig_reset},
    {"skillLvUpConfig", skillLvUpConfig_load, skillLvUpConfig_reset},
    {"qiyuConfig", qiyuConfig_load, qiyuConfig_reset},
    {"shenmiShopCfg", shenmiShopCfg_load, shenmiShopCfg_reset},
    {"LevelUpConfig", LevelUpConfig_load, LevelUpConfig_reset},
    {"CityCfg", CityCfg_load, CityCfg_reset},
};

bool g_loaded = false;
// Grows by one name after each module has loaded. If a load throws, the list ends with the module
// before it.
std::vector<std::string> g_order;
} // namespace

void loadSharedTables() {
    if (g_loaded)
        return;
    // Raised before the loop, so sharedTablesLoaded is already true while modules are still
    // loading, and a nested call returns at once.
    g_loaded = true;
    // Has to be set before the loop, so that the flag is in place when the modules' load functions
    // run. resetSharedTables does not change it back.
    ClientSkillConfig = true;
    for (const Module& m : kModules) {
        m.load();
        g_order.push_back(m.name);
    }
    engine::logInfo("tables", "shared tables loaded: ", heroConfig().size(), " heroes, ", SkillConfig().size(),
                    " skills, ", BuffConfig().size(), " buffs");
}

bool sharedTablesLoaded() {
    return g_loaded;
}

// Refers to the live list, which a reset empties; copy it to keep the names.
const std::vector<std::string>& sharedTableModulesLoaded() {
    return g_order;
}

// Clears the modules in load order, skipping those without a reset. Row pointers handed out
// earlier, such as those from GetHeroTemplate, are invalid afterwards.
void resetSharedTables() {
    for (const Module& m : kModules)
        if (m.reset)
            m.reset();
    tables::clearTableLoadNotes();
    g_order.clear();
    // Without this the next loadSharedTables would return at once and leave the tables empty.
    g_loaded = false;
}

} // namespace app
