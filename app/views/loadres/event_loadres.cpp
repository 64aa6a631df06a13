/*
 * Drives the loading from the opening event to the next scene through stage_. The create event
 * shows the title and bar, starts the frame update and requests the initial data. A first bar
 * target runs the bar to 50, where the resources are loaded; their end sends target 100, and the
 * full bar leads to the game world. schedule_Logicvaluse is the target and schedule_Showvaluse the
 * value drawn, which updateUI moves frame by frame. Each frame first checks the scene and the
 * connection, and a loss or a data time-out ends in abandon.
 */
#include "app/views/loadres/event_loadres.h"

#include <utility>

#include "app/MyApp.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/GlobalUpdate.h"
#include "app/commonLib/resLoadLogic.h"
#include "app/components/component_layerManager.h"
#include "app/manager/ManagerBattleRes.h"
#include "app/models/Data_Battle.h"
#include "app/net/LoginFlow.h"
#include "app/net/MessageLogic.h"
#include "app/net/SocketTcp.h"
#include "app/tools/ManagerSDK.h"
#include "app/views/UI_Manager.h"
#include "app/views/loadres/LoadScene.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {

constexpr const char* kTag = "loadres";
constexpr const char* kModule = "models_loadres";
constexpr int kReleaseAllHolds = 100;
constexpr int kGameServerState = 3;
constexpr int kClosedByClient = 4;
// Frame times come as floats: a leg that lands on its target to within rounding has not passed it.
constexpr double kBarRounding = 1e-4;

bool gameConnectionUp() {
    return gameTcp().ConnectState == kGameServerState;
}

} // namespace

// The scene must already be owned by a shared_ptr, or sceneRef_ stays empty and the callback in
// startBattleRes does nothing. LoadScene therefore makes this object in onCreate and not in its
// constructor.
event_loadres::event_loadres(LoadScene* scene) : scene_(scene), sceneRef_(scene->weak_from_this()) {
    config_ = {{kModule, "create", 1}, {kModule, "update_logic_schedule", 1}, {kModule, "finish", 1}};
}

event_loadres::~event_loadres() {
    eventlisen.removeAll();
}

// ---------------------------------------------------------------- listeners

void event_loadres::addExecuteEvent(const std::vector<Entry>& entries) {
    // Added entries come first in the list, but they count only from a register_event made while
    // nothing is listening.
    config_.insert(config_.begin(), entries.begin(), entries.end());
}

void event_loadres::register_event() {
    if (isListening())
        return;
    std::vector<GlobalEventConfig> listeners;
    for (const Entry& entry : config_) {
        GlobalEventCallback handler;
        // Entries of other modules are dropped here, and names without a handler at the end of the
        // loop.
        if (entry.modelName != kModule)
            continue;
        if (entry.eventName == "create")
            handler = [this](engine::EventCustom&) { register_event_create(); };
        else if (entry.eventName == "finish")
            handler = [this](engine::EventCustom&) { register_event_finish(); };
        else if (entry.eventName == "update_logic_schedule")
            handler = [this](engine::EventCustom& e) {
                const Value target = usedata(e).get(1);
                if (!target.isNumber()) {
                    engine::logError(kTag, "a bar target without a number: ignored");
                    return;
                }
                register_event_update_logic_schedule(target.asNumber());
            };
        if (handler)
            listeners.push_back({entry.modelName, entry.eventName, std::move(handler), entry.fixedPriority, ""});
    }
    eventlisen = createGlobalEventListenerWithConfig(listeners);
}

void event_loadres::register_event_close() {
    eventlisen.removeAll();
}

// ---------------------------------------------------------------- opening

void event_loadres::register_event_create() {
    if (created_)
        return;
    // Set before anything else, so that a second create event adds no second title, bar or data
    // request.
    created_ = true;
    if (!gameConnectionUp()) {
        abandon("the game connection was lost before the loading began", kLoadConnectionLostText);
        return;
    }
    showTitle();
    showLoadView();
    // The frame update runs on the load view, or on the scene when the view is missing. stopTimers
    // must pick the host by the same rule, or it would ask the wrong node to end the update.
    engine::Node* host = loadView_ ? loadView_.get() : static_cast<engine::Node*>(scene_);
    frameUpdate_ = host->scheduleUpdate([this](float dt) { onFrame(dt); }, 1);
    // The stage changes before the request goes out, because requestMsgData uses it to tell
    // whether the wait is still on.
    if (stage_ == Stage::Idle)
        stage_ = Stage::WaitingForData;
    requestMsgData();
}

void event_loadres::showTitle() {
    GLOBAL_ARMATURE_MANAGER()->addArmatureFileInfo(LOAD_TITLE_ANIMATION);
    engine::ArmaturePtr title = engine::Armature::create(LOAD_TITLE_ARMATURE);
    auto* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    title->setPosition(director->getVisibleOrigin() + engine::Vec2{size.width / 2, size.height / 2});
    scene_->addChildToLayer(LAYER_ID_UI, title, 1);
    title->getAnimation()->play(LOAD_TITLE_MOVEMENT);
    title_ = title;
}

void event_loadres::showLoadView() {
    loadView_ = loadLayoutNode(LOADVIEW_LAYOUT);
    if (!loadView_) {
        engine::logError(kTag, "no load view: the loading runs without its bar");
        return;
    }
    auto* director = engine::Director::getInstance();
    loadView_->setPosition(director->getVisibleOrigin() + engine::Vec2{director->getVisibleSize().width / 2, 200});
    scene_->addChildToLayer(LAYER_ID_UI, loadView_, 1);
    // Without the bar the loading still runs: updateUI goes on counting, and SetGamePercentage
    // skips the drawing.
    bar_ = loadView_->findByNameAs<engine::ui::LoadingBar>(LOADVIEW_BAR);
    if (!bar_)
        engine::logError(kTag, LOADVIEW_LAYOUT, " has no ", LOADVIEW_BAR);
}

void event_loadres::requestMsgData() {
    Msg_Logic().requestData();
    // If a bar target or an ending has already come during requestData, the stage has moved on and
    // a time-out would have nothing left to guard.
    if (stage_ != Stage::WaitingForData)
        return;
    initTimeout_ = scene_->scheduleOnce(
        [this](float) {
            // Cleared before abandon, whose stopTimers would otherwise unschedule the timer that
            // is just firing.
            initTimeout_ = 0;
            abandon("the initial data did not complete in time", kLoadInitTimeoutText);
        },
        kInitDataTimeoutSeconds);
}

// ---------------------------------------------------------------- the bar

void event_loadres::register_event_update_logic_schedule(double target) {
    if (stage_ == Stage::Finished || stage_ == Stage::Abandoned)
        return;
    // The bar only ever moves on: a target it is past already (a second end of the initial data)
    // would stop it short of 100 for good.
    if (target <= schedule_Logicvaluse) {
        engine::logWarn(kTag, "bar target ", target, " at or below the current ", schedule_Logicvaluse, ": ignored");
        return;
    }
    // The first accepted target means the initial data is in, so its time-out ends here. A target
    // that comes while resources load starts the second leg.
    if (stage_ == Stage::Idle || stage_ == Stage::WaitingForData) {
        stage_ = Stage::FirstLeg;
        if (initTimeout_)
            scene_->unschedule(std::exchange(initTimeout_, 0));
    } else if (stage_ == Stage::LoadingResources) {
        stage_ = Stage::SecondLeg;
    }
    schedule_Logicvaluse = target;
    executeRun = 1;
    SetRunConfig(target);
}

// The leg is measured from the value shown and not from the last target: with 52 shown, a target
// of 100 gives 48. Each leg thus takes about ActionTime, whatever its length.
void event_loadres::SetRunConfig(double target) {
    Unit_Change = target - schedule_Showvaluse;
}

void event_loadres::SetGamePercentage(double value) {
    if (bar_)
        bar_->setPercent(float(value));
}

void event_loadres::updateUI(float dt) {
    // This test comes before the executeRun test, because the bar has stopped by the time it is
    // full. The frame that reaches 100 still draws it, and the next frame finishes.
    if (schedule_Showvaluse >= 100 - kBarRounding) {
        register_event_finish();
        return;
    }
    // Between the legs the bar stands still until a new target sets executeRun again.
    if (executeRun == 0)
        return;
    // A long frame (the one that loads the icon sheets) counts as a tenth of a leg.
    if (dt > ActionTime)
        dt = float(ActionTime / 10);
    // On a leg of 50, a frame lasting a twentieth of ActionTime adds 2.5. A frame longer than
    // ActionTime was cut to a tenth of it above and adds 5.
    schedule_Showvaluse += dt / ActionTime * Unit_Change;
    SetGamePercentage(schedule_Showvaluse);
    // The leg ends once the target is passed, not when it is met: a bar landing on 50 takes one
    // more step, and only then does the loading start.
    if (schedule_Showvaluse > schedule_Logicvaluse + kBarRounding) {
        executeRun = 0;
        excuteLoadListLogic();
    }
}

void event_loadres::excuteLoadListLogic() {
    // The comparison is exact, so the first leg must be given the target 50. With 49 or 60 nothing
    // would be loaded, and the target 100 that follows the loading would not be sent.
    if (schedule_Logicvaluse == 50 && stage_ == Stage::FirstLeg)
        LoadGameRes();
}

// A frame on which watch ends the loading must not move the bar or finish.
void event_loadres::onFrame(float dt) {
    if (!watch())
        return;
    updateUI(dt);
}

bool event_loadres::watch() {
    // This comes before the connection check: on a scene already left, abandon would change the
    // scene a second time and cut across the change under way.
    if (APP && APP->getCurScene() != scene_) {
        // Another road has changed the scene: this one stops where it stands.
        engine::logInfo(kTag, "the loading scene was left before it finished");
        stopTimers();
        register_event_close();
        return false;
    }
    if (!gameConnectionUp()) {
        abandon("the game connection was lost while loading", kLoadConnectionLostText);
        return false;
    }
    // The record is polled each frame while LoadGameRes waits for it. Whichever comes first, the
    // record or the time-out, clears waitingForRecord_ and leaves the other without effect.
    if (waitingForRecord_ && Data_Battle_Msg().LoadInviData) {
        waitingForRecord_ = false;
        if (recordTimeout_)
            scene_->unschedule(std::exchange(recordTimeout_, 0));
        startBattleRes();
    }
    return true;
}

// ---------------------------------------------------------------- resources

void event_loadres::LoadGameRes() {
    // Set before any loading starts, since onBattleResLoaded accepts a result only in this stage,
    // and a callback might come at once.
    stage_ = Stage::LoadingResources;
    resLoadLogic& loader = ResLoad();
    loader.setLoadList(loadResIconAtlases(), Value(LOADRES_ICON_MARK), resLoadLogic::LOAD_TYPE_IMAGES_AND_SHEETS);
    loader.setCallback([](const Value& mark) { engine::logInfo(kTag, "icon sheets loaded (", mark.asText(), ")"); });
    loader.LoadResAndList();

    if (Data_Battle_Msg().LoadInviData) {
        startBattleRes();
        return;
    }
    engine::logWarn(kTag, "no first idle record yet: waiting ", kFirstIdleRecordWaitSeconds, " s for it");
    waitingForRecord_ = true;
    recordTimeout_ = scene_->scheduleOnce(
        [this](float) {
            recordTimeout_ = 0;
            waitingForRecord_ = false;
            engine::logWarn(kTag, "no first idle record came: the idle battle asks for one in the game world");
            onBattleResLoaded();
        },
        kFirstIdleRecordWaitSeconds);
}

// The scene owns this object, so a scene that can still be locked means that this is valid. The
// captured weak pointer is tested before any member is touched.
void event_loadres::startBattleRes() {
    std::weak_ptr<engine::Node> scene = sceneRef_;
    ManagerBattleRes().InitBattleUseRes(Data_Battle_Msg().LoadInviData, 1, [this, scene] {
        // The scene may have gone (given up, or replaced) while the textures loaded.
        if (scene.lock())
            onBattleResLoaded();
    });
}

// Both the battle resources and the record time-out lead here. The stage turns away a result that
// comes after abandon, and resourcesLoaded_ lets the target 100 go out once.
void event_loadres::onBattleResLoaded() {
    if (stage_ != Stage::LoadingResources || resourcesLoaded_)
        return;
    resourcesLoaded_ = true;
    // The event returns through this object's own listener, which starts the second leg, so the
    // listeners must still be registered at this point.
    dispatchGlobaleEvent(kModule, "update_logic_schedule", Value::list({100}));
    // The icon templates again, now that the icon sheets are loaded.
    UIManager::initializeUI();
}

// ---------------------------------------------------------------- endings

void event_loadres::register_event_finish() {
    if (stage_ == Stage::Finished || stage_ == Stage::Abandoned)
        return;
    // The stage is set first, so that a finish event arriving after the full bar, or the other way
    // round, does not start the game twice.
    stage_ = Stage::Finished;
    ManagerSDK::GameStartLogic();
    stopTimers();
    engine::logInfo(kTag, "loading complete: the game world");
    if (APP)
        APP->toScene(SCENE_ID_GAMEWORLD);
}

// Each handle is set to 0 as its timer is ended, so a repeated call does nothing more. The two
// time-outs run on the scene, whichever node carries the frame update.
void event_loadres::stopTimers() {
    engine::Node* host = loadView_ ? loadView_.get() : static_cast<engine::Node*>(scene_);
    if (frameUpdate_)
        host->unschedule(std::exchange(frameUpdate_, 0));
    if (initTimeout_)
        scene_->unschedule(std::exchange(initTimeout_, 0));
    if (recordTimeout_)
        scene_->unschedule(std::exchange(recordTimeout_, 0));
    waitingForRecord_ = false;
}

void event_loadres::abandon(const char* why, const char* text) {
    if (stage_ == Stage::Finished || stage_ == Stage::Abandoned)
        return;
    engine::logWarn(kTag, why, ": back to the login scene");
    // The stage must be set before the scene changes: LoadScene::releaselogic reads it on cleanup
    // and keeps the login resources only when it is Abandoned. It also makes a second call return
    // at the top.
    stage_ = Stage::Abandoned;
    stopTimers();
    register_event_close();
    GlobalDataUpdate().ClearGameTimer();
    SocketTcp& tcp = gameTcp();
    if (tcp.ConnectState != 0)
        tcp.Disconnect(kClosedByClient);
    // The next login's first idle record is again the one this scene preloads.
    Data_Battle().ResetGame();
    closeLoginWait();
    GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(-kReleaseAllHolds, GlobalTouchControl::CONTROL_TYPE_FOREVER);
    if (APP)
        APP->toScene(SCENE_ID_LOGIN);
    // On the login scene, where the player reads it.
    UIManager_CreatePrompt_Bar(text);
}

} // namespace app
