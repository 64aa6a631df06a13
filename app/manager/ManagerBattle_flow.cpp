// The battlefield flow's part of the battle manager: loading the battlefield and the popups it
// opens on the notice layer.
#include "app/MyApp.h"
#include "app/actors/BattleUnit.h"
#include "app/components/component_layerManager.h"
#include "app/manager/ManagerBattle.h"
#include "app/models/Data_Battle.h"
#include "app/views/ViewBase.h"
#include "app/views/battlefield/OnhookPopups.h"
#include "app/views/battlefield/UI_BattleResult.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/battlefield/control_BattleModes.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/battlefield/control_Combat.h"
#include "app/views/battlefield/control_OnhookSystem.h"
#include "app/views/battlefield/control_zhandouui.h"
#include "app/views/battlefield/controller_battlefieldCut.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

namespace {
constexpr const char* kTag = "ManagerBattle";

// The popup's origin at the screen centre minus half the design size, on the notice layer.
bool addNoticePopup(const engine::NodePtr& popup, const char* what) {
    // The scene is needed for its notice layer; without one the popup is not attached, and the
    // false result tells the caller so.
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    if (!scene) {
        engine::logError(kTag, "no current scene: the ", what, " is not shown");
        return false;
    }
    auto* d = engine::Director::getInstance();
    const engine::Size s = d->getVisibleSize();
    const engine::Vec2 o = d->getVisibleOrigin();
    // On a visible area of 1560 x 720 with origin 0, 0 the popup stands at x = 780 - 640 = 140 and
    // y = 360 - 360 = 0, which centres a 1280 x 720 layout.
    popup->setPosition(o.x + s.width / 2 - 640, o.y + s.height / 2 - 360);
    scene->addChildToLayer(LAYER_ID_NOTICE, popup, 0);
    return true;
}
} // namespace

void ManagerBattleTable::CreateFightResultAward(const BattleResultData& data) const {
    if (data.result == 0)
        return;
    auto popup = UI_Battle_Award::create();
    popup->UpdateShowData(data);
    // The popup is filled before it is attached, and it is announced only when a scene took it.
    if (addNoticePopup(popup, "award popup"))
        popup->announceShown();
}

void ManagerBattleTable::CreateOffLineBattleResult() const {
    // Bound by reference to the stored optional, so its presence is tested before runtime is read
    // through it.
    const std::optional<IdleResultRecord>& data = Data_Battle().offLineData;
    if (!data || data->runtime <= 0)
        return;
    // The first argument tells the two summaries apart: 0 for the offline result, 1 for the quick
    // combat. A null popup is left out without a log line.
    if (engine::NodePtr popup = createOnhookSummaryPopup(0, *data))
        addNoticePopup(popup, "offline fight summary");
}

void ManagerBattleTable::CreateQuickFightResult(const IdleResultRecord& data) const {
    if (engine::NodePtr popup = createOnhookSummaryPopup(1, data))
        addNoticePopup(popup, "quick-combat fight summary");
}

void loadManagerBattle() {
    (void)ManagerActor();
    loadBattleShowManager();
    loadControlCombat();
    loadBattleUI();
    loadControlOnhook();
    loadBattleModes();
    loadControlBattlefield();
    loadBattlefieldCut();
    // Bound last, once the parts the hooks call are loaded. The lambdas capture nothing and fetch
    // the scheduler and the HUD on each call, so they hold no pointer that a reset could leave
    // stale. They are positional: reset the operation listening, ask whether execution may go on,
    // show the skip control for a type.
    control_Combat().setHooks({
        [] { control_Battlefield().resetOperateListen(); },
        [] { return control_Battlefield().checkIsCanExecute(); },
        [](int64_t type) { Control_BattleUI().CreateBattleUI_Skip(type); },
    });
}

// Runs in the reverse of the load order, from the battlefield cut back to the battle view manager.
void resetManagerBattleFlow() {
    resetBattlefieldCut();
    resetControlBattlefield();
    resetBattleModes();
    resetControlOnhook();
    resetBattleUI();
    // The view manager is asked for only if it is loaded, and its game is reset before the manager
    // itself is dropped.
    if (isBattleShowManagerLoaded())
        battleShowManager().ResetGame();
    resetBattleShowManager();
}

} // namespace app
