/*
 * Keeps one ordered table that pairs a name with a reset call, and runs it from top to bottom to
 * put process-wide state back to its starting values. The order carries the dependencies: running
 * work stops first, then the models go, then the application with its scenes, then registries and
 * tables, and the engine's singletons come last. The table stores plain function pointers, so its
 * lambdas capture nothing and reach their state through globals and static calls. Callers that
 * want the names or single entries get a view of the same table.
 */
#include "app/ProcessReset.h"
#include "app/actors/BattleUnit.h"
#include "app/effect/BattleSeams.h"
#include "app/manager/EffectManager.h"
#include "app/manager/ManagerBattle.h"
#include "app/views/battlefield/control_Combat.h"

#include "app/Startup.h"
#include "app/client/AutoPlayTour.h"
#include "app/commands/G_onCommand.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/GlobalUpdate.h"
#include "app/commonLib/resLoadLogic.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/components/ComponentRegistry.h"
#include "app/components/ModuleLoader.h"
#include "app/components/StartupConfig.h"
#include "app/config/ErrorDescribe.h"
#include "app/config/ResFrameConfig.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/config/textureConfig.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/effect/newbieguide/control_newbieGuide.h"
#include "app/effect/templeate/template_armature.h"
#include "app/manager/init.h"
#include "app/models/Data_Battle.h"
#include "app/models/Data_Battle_Onhook.h"
#include "app/models/Data_Login.h"
#include "app/models/DeploySettings.h"
#include "app/models/GameModel.h"
#include "app/models/TimeSync.h"
#include "app/models/model_bossManager.h"
#include "app/models/player/model_JJCManager.h"
#include "app/models/player/model_friendsManager.h"
#include "app/models/player/model_marketManager.h"
#include "app/models/player/model_playerBaseAttr.h"
#include "app/net/LoginFlow.h"
#include "app/net/init.h"
#include "app/public/init.h"
#include "app/public/systemMsgConfig.h"
#include "app/skill/ContronSkill_Base.h"
#include "app/tools/AudioManager.h"
#include "app/tools/ManagerSDK.h"
#include "app/tools/TIME_HELPER.h"
#include "app/update/EndApplication.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/UpdatePrompts.h"
#include "app/update/UpdateSettings.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/guild/guildSystem.h"
#include "app/views/gameWorld/guild/guild_battle/guildBattleSystemModel.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/zhanyi1/zhanYi1System.h"
#include "app/views/prompt/UI_Prompt_Wait.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/MainThread.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/net/CTcpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/TextMetrics.h"

namespace app {

namespace {

// clang-format off
constexpr ProcessResetEntry kResets[] = {
    // What runs on its own: the game timer, the connection with the handler table, the update's
    // transfers. They stop before the models and scenes they write to go.
    {"game timer (GlobalDataUpdate)",      [] { resetGlobalDataUpdate(); }},
    {"connection and handlers (net)",      [] { net_reset(); }},
    {"update manager (ManageResUpdate)",   [] { resetManageResUpdate(); }},
    {"update version names",               [] { GAME_CURRENT_VERSION_INFO_NAME() = DEFAULT_RESOURCE_VERSION;
                                                // Both names are assigned through the references the
                                                // calls return, so they get built-in values back
                                                // instead of becoming empty: the resource name takes
                                                // DEFAULT_RESOURCE_VERSION and the APK name takes
                                                // GAME_VERSION_INFO_NAME. The entry stands after
                                                // resetManageResUpdate(), so the update manager is
                                                // reset before the names change.
                                                GAME_CURRENT_APK_VERSION_INFO() = GAME_VERSION_INFO_NAME; }},
    // The models, whose listeners sit on the bus.
    {"game model and player root",         [] { resetGameModel(); }},
    {"battlefield flow (ManagerBattle)",   [] { resetManagerBattleFlow(); }},
    {"replay and battle units",            [] { resetControlCombat(); resetManagerActor(); }},
    {"older battle manager and effects",   [] { setOlderBattle(nullptr, nullptr); }},
    {"effects, hurt numbers, buff visuals", [] { resetEffectManager(); resetBattleSeams(); }},
    {"battle models (Data_Battle)",        [] { resetDataBattle(); }},
    {"boss manager",                       [] { resetBossManager(); }},
    {"world-boss dialog opener",           [] { setBossDialogOpener(nullptr); }},
    {"kept reward lists (UIManager)",      [] { UIManager::resetKeptLists(); }},
    {"newbie guide manager and tables",    [] { resetNewbieGuideManager(); resetNewbieGuideTables(); resetNewbieGuideControl(); }},
    {"login model (Data_Login)",           [] { resetDataLogin(); }},
    {"role-creation name",                 [] { InviHeroName().clear(); }},
    {"arena target description (PVPQC)",   [] { PVPQC.clear(); }},
    {"duel friend description (FRIENDSQC)", [] { FRIENDSQC.clear(); }},
    {"encounter refreshes (qiyurefresh)",  [] { qiyurefresh = 0; }},
    {"server time (g_time, time sync)",    [] { g_time = 0; timeSyncState() = TimeSyncState{}; }},
    {"idle-level look-up",                 [] { model_onhook::setLevelLookup({}); }},
    {"attack-allowance look-up",           [] { model_playerBaseAttr::setAtkAllowanceLookup({}); }},
    {"battle resource preloader entry",    [] { setInitBattleUseRes(nullptr); }},
    // The application and the shell: the scenes go with the application object.
    {"application end request",            [] { resetApplicationEnd(); }},
    {"application (APP)",                  [] { destroyApplication(); }},
    {"update prompt factory",              [] { setUpdatePromptFactory(nullptr); }},
    {"prompt factory",                     [] { setPromptFactory(nullptr); }},
    {"UI manager and reconnect logic",     [] { UIManager::unload(); }},
    {"view types (ViewFactory)",           [] { ViewFactory::clear(); }},
    {"components (ComponentRegistry)",     [] { ComponentRegistry::clear(); }},
    {"debug commands",                     [] { resetDebugCommands(); }},
    {"audio manager",                      [] { resetAudioManager(); }},
    {"resource loader",                    [] { resetResLoad(); }},
    {"resource releaser",                  [] { resetResRelease(); }},
    {"touch lock (GLOBAL_TOUCH_CONTROL)",  [] { resetGlobalTouchControl(); }},
    {"host bridges (ManagerSDK)",          [] { ManagerSDK::resetHostBridges(); }},
    // Settings and tables.
    {"start-up configuration (CONFIG)",    [] { CONFIG() = StartupConfig{}; }},
    {"deployment settings",                [] { resetDeploySettings(); }},
    {"update settings",                    [] { resetUpdateSettings(); }},
    {"shared tables",                      [] { resetSharedTables(); }},
    {"tip texts (systemMsgConfig)",        [] { resetSystemMsgConfig(); }},
    {"resource frame tables",              [] { resetResFrameConfig(); resetResIDConfig(); }},
    {"texture formats",                    [] { resetTextureConfig(); }},
    {"result-code texts",                  [] { resetErrorDescribe(); }},
    {"battle resource managers",           [] { manager_reset(); }},
    {"animated effect nodes",              [] { resetTemplateArmature(); }},
    {"game-world systems and main page",  [] { resetGameWorldRegistry(); resetArenaEntryLock(); }},
    {"self-playing tour's own screens",   [] { resetTourScreens(); }},
    {"guild system (guildSystemInstance)", [] { guildSystem::resetInstance(); }},
    {"older campaign stub (zhanYi1System)", [] { zhanYi1System::resetInstance(); }},
    {"city-war model (guildBattleSystemModelInstance)", [] { guildBattleSystemModel::resetInstance(); }},
    {"loaded modules",                     [] { resetModules(); }},
    // The engine: the callbacks it makes by name, the caches (the texture cache joins its
    // decoder), what the loop would drain, the Director (its scheduler, its bus and the scene
    // tree), the files last.
    {"connection callbacks",               [] { engine::MsgCallbacks::clear(); }},
    {"host bridge",                        [] { engine::HostBridge::setBackend(nullptr);
                                                // The bridge has a separate call for its backend and
                                                // for its callbacks, so the entry needs both;
                                                // setting the backend to null is not relied on to
                                                // drop the callbacks. ManagerSDK::resetHostBridges()
                                                // stands much earlier in the table, so the
                                                // application's side of the bridge is let go before
                                                // the engine's side.
                                                engine::HostBridge::clearCallbacks(); }},
    {"layout cache",                       [] { engine::LayoutLoader::destroyInstance(); }},
    {"armature data",                      [] { engine::ArmatureDataManager::destroyInstance(); }},
    {"sprite frames",                      [] { engine::SpriteFrameCache::destroyInstance(); }},
    {"textures",                           [] { engine::TextureCache::destroyInstance(); }},
    // The decoders and transfers that post to the queue have stopped by now.
    {"main-thread queue",                  [] { engine::MainThreadQueue::clear(); }},
    {"audio engine",                       [] { engine::AudioEngine::destroyInstance();
                                                // The default choice is set through a static call
                                                // and does not need an instance, so destroying the
                                                // engine is not relied on to reset it. Without this
                                                // call, a backend chosen during one run could carry
                                                // over into the next start. It comes after
                                                // destroyInstance(), when the old engine is already
                                                // gone.
                                                engine::AudioEngine::setDefaultChoice(
                                                    engine::AudioEngine::BackendChoice::Auto); }},
    {"key-value store (UserDefault)",      [] { engine::UserDefault::destroyInstance(); }},
    {"Director",                           [] { engine::Director::destroyInstance(); }},
    {"font metrics",                       [] { engine::ui::setFontMetrics(nullptr); }},
    {"files (FileUtils)",                  [] { engine::FileUtils::destroyInstance(); }},
};
// clang-format on

} // namespace

// The span points straight at the constant table, which has static storage, so it stays valid for
// the whole process and copying it copies no entry. A caller may run a single entry through it,
// but then loses the order the table provides: resetting the Director alone, for example, would
// take the scene tree away while the application object still exists.
std::span<const ProcessResetEntry> processResets() {
    return kResets;
}

// Runs every entry without asking whether its instance was ever created, so each reset has to
// accept an unused or already reset state; destroyApplication() does so by deleting a null
// pointer. An entry must also not reach for an instance that an earlier one destroyed: accessors
// such as ManagerActor() create a new object on use, and that object would outlive the reset. The
// module reset matters for the next start: if "app/views/views" still counted as loaded after
// ViewFactory::clear(), registerViews() would not run again.
void resetProcess() {
    // The function pointer is called without a null test, so a new entry must supply a real
    // function. Nothing is caught here either: an exception from one entry would leave all later
    // ones undone, so resets are expected not to throw. Position in the table is the only thing
    // that decides when an entry runs.
    for (const ProcessResetEntry& e : kResets)
        e.reset();
}

} // namespace app
