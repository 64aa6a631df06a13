#include "app/views/GameWorldScene.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/ModuleLoader.h"
#include "app/models/Data_Login.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_def.h"
#include "app/tools/AudioManager.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
int64_t deviceSeconds() {
    return engine::Director::getInstance()->getDeviceTime();
}
} // namespace

void GameWorldScene::onCreate() {
    // GAME-WORLD REGISTRY CALL SITE: loading it creates every screen system of the game world,
    // once per process, before the view exists.
    requireModule("app/views/gameWorld/GameWorldRegistry", loadGameWorldRegistry);
    lastHintRequest_ = deviceSeconds();
}

void GameWorldScene::installHintCheck() {
    // Leaving the game world cleans the view up with its old scene, which takes the check along;
    // each entry puts it back. The recorded time stays, so the period runs on across visits.
    if (hintCheck_ && engine::Director::getInstance()->getScheduler()->isScheduled(hintCheck_))
        return;
    hintCheck_ = scheduleUpdate([this](float) {
        const int64_t now = deviceSeconds();
        if (now - lastHintRequest_ < kGameHintPeriodSeconds)
            return;
        // Not into a lost connection, nor before a reconnect's login is through: the first check
        // after the reconnect asks.
        if (!gameTcp().isConnected || Data_Login().ResumeConnect)
            return;
        lastHintRequest_ = now;
        gameTcp().SendMessage(MSG_C2MS_GET_GAME_HINT);
    });
}

void GameWorldScene::onViewEvent(engine::NodeEvent e) {
    switch (e) {
    case engine::NodeEvent::Enter:
        bindComponent("layerManager");
        installHintCheck();
        break;
    case engine::NodeEvent::Exit:
        unbindComponent("layerManager");
        break;
    case engine::NodeEvent::EnterTransitionFinish:
        onEntryFinished();
        break;
    default:
        break;
    }
}

void GameWorldScene::onEntryFinished() {
    AudioManager::playMusic(AudioManager::music("main1"));
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-100, GlobalTouchControl::CONTROL_TYPE_FOREVER);
    dispatchGlobaleEvent("newbieguide", "initialize");
    // The main page on the UI, UITop and top layers; it starts the hidden battle view.
    if (mainPageSystem* mainPage = MainPageSystemInstance())
        mainPage->enterSystem(this);
    engine::logInfo(kNetLogTag, "game world entered: game hints requested");
    gameTcp().SendMessage(MSG_C2MS_GET_GAME_HINT);
}

} // namespace app
