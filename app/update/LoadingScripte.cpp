// The second loading stage: once the client is current, the game's module groups load in their
// fixed order. Each group reads its data files through the search paths, so what the update just
// unpacked is what is in force; tables that an earlier group had read already are read again.
#include <climits>
#include <cstdint>
#include <optional>

#include "app/Startup.h"
#include "app/components/ModuleLoader.h"
#include "app/config/ErrorDescribe.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/textureConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "app/manager/EffectManager.h"
#include "app/manager/ManagerBattle.h"
#include "app/manager/init.h"
#include "app/models/Data_Battle_Onhook.h"
#include "app/models/Data_Login.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_playerBaseAttr.h"
#include "app/models/player/model_user.h"
#include "app/net/init.h"
#include "app/public/VipConfig.h"
#include "app/public/WarCfg.h"
#include "app/public/init.h"
#include "app/skill/SkillManager.h"
#include "app/tools/AudioManager.h"
#include "app/tools/ManagerSDK.h"
#include "app/update/GameUpdateConfig.h"
#include "app/update/ManageResUpdate.h"
#include "app/views/UI_Manager.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

namespace app {

namespace {
constexpr const char* kTag = "update";

// A key the int-keyed tables cannot hold has no row.
std::optional<int> tableKey(int64_t key) {
    if (key < INT_MIN || key > INT_MAX)
        return std::nullopt;
    return int(key);
}

// The models read these tables through look-ups, so that they carry no table of their own.
void installTableLookups() {
    model_onhook::setLevelLookup([](int64_t key) -> std::optional<OnhookLevelRow> {
        const std::optional<int> k = tableKey(key);
        const WarLevelRow* row = k ? GetWarlevel(*k) : nullptr;
        if (!row)
            return std::nullopt;
        return OnhookLevelRow{row->Key, row->name, row->exp, row->gold};
    });
    model_playerBaseAttr::setAtkAllowanceLookup([](int64_t vipLv) -> std::optional<int64_t> {
        const std::optional<int> k = tableKey(vipLv);
        const VipRow* row = k ? GetVipCfg(*k) : nullptr;
        if (!row)
            return std::nullopt;
        return row->every_day.map_war_play_num;
    });
}

void loadPublicTables() {
    if (sharedTablesLoaded())
        resetSharedTables();
    loadSharedTables();
    installTableLookups();
}

void loadClientConfig() {
    resetResFrameConfig();
    loadResFrameConfig();
    resetTextureConfig();
    loadTextureConfig();
    resetErrorDescribe(); // read again on its next use
}
} // namespace

void ManageResUpdateTable::LoadingScripte() {
    // 1. The server-info copy is the login data's to read (step 15); it was checked before it was kept.
    if (!exists(EQUIPMENT_UPDTE_PATH() + UPDATA_GSLIST_FILE))
        engine::logWarn(kTag, "no kept server-info file; the built-in server entry stays");
    // 2. The second common group.
    LoadCommonLib_Model();
    // 3. The audio manager again: a fresh one from its updated tables.
    reloadModule("app/tools/AudioManager", [] { reloadAudioManager(); });
    // 6. The tables shared with the game server, and the message catalogue.
    requireModule("app/public/init", loadPublicTables);
    // 7. The connection and the message handlers.
    requireModule("app/net/init", net_init);
    // 8. The client's own configuration tables.
    requireModule("app/config/init", loadClientConfig);
    // 9. The models: the player root (USER, MAIN_PLAYER and its managers, whose listeners need
    // the catalogue above) and the game model. The login data reads its files at step 15.
    requireModule("app/models/player/model_user", [] { (void)USER(); });
    requireModule("app/models/GameModel", [] { (void)GAME_MODEL(); });
    // 10. The battle resource managers.
    requireModule("app/manager/init", manager_init);
    // 11. The skill package: the older skill base and the skill manager with its kinds.
    requireModule("skill/init", skill_init);
    // 12. The effect manager with its registry, then the newbie guide: its manager with the
    // guide tables, then its controller.
    requireModule("app/manager/EffectManager", loadEffectManager);
    requireModule("app/effect/newbieguide/NewbieGuideManager", loadNewbieGuideManager);
    requireModule("app/effect/newbieguide/control_newbieGuide", loadNewbieGuideControl);
    // 13. The battlefield: battle view, replay, HUD, battle modes, request scheduler and switch.
    requireModule("app/manager/ManagerBattle", loadManagerBattle);
    // 14. The UI manager again, so that its templates come from the updated layouts.
    reloadModule("app/views/UI_Manager", [] { UIManager::load(); });
    // 15. The login data: the local save, the kept server-info file and the version text.
    requireModule("app/models/Data_Login", [] { Data_Login().InviData(); });
    // 16. The host bridges of the build's channel (Android only), after the login data they write.
    requireModule("app/tools/ManagerSDK", ManagerSDK::LoadSdk);
    engine::logInfo(kTag, "重读脚本");
}

void ManageResUpdateTable::LoadingCommonRes() {
    engine::logInfo(kTag, "reloading the common sprite sheets");
    if (RELOAD_RES.empty())
        return;
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto* textures = engine::TextureCache::getInstance();
    for (const ReloadSheet& sheet : RELOAD_RES) {
        frames->removeSpriteFramesFromFile(sheet.plist);
        textures->removeTextureForKey(sheet.image);
    }
    for (const ReloadSheet& sheet : RELOAD_RES)
        frames->addSpriteFramesWithFile(sheet.plist);
    engine::logInfo(kTag, RELOAD_RES.size(), " sprite sheets reloaded");
}

} // namespace app
