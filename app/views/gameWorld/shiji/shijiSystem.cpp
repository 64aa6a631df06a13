/*
 * Opens one market at a time and puts off an arrival that has no main page to open on. onOpen
 * leads to open, which refreshes a tracked market, creates a new one on the running main page
 * scene, or starts a per-frame wait. That wait calls open again once the scene is there, or gives
 * up after its time limit.
 */
#include "app/views/gameWorld/shiji/shijiSystem.h"

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "app/views/gameWorld/shiji/UI_Shiji.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace app {

shijiSystem::shijiSystem() : ScreenSystem("shijiSystem", {{"model_marketManager", "openXiangou"}}) {}

shijiSystem::~shijiSystem() {
    stopWaiting();
}

ViewBase* shijiSystem::mainPageScene() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* running = APP ? APP->getCurScene() : nullptr;
    // The main page keeps the scene it last entered: only the running one is a place to open on.
    return main && main->scene && main->scene == running ? running : nullptr;
}

void shijiSystem::stopWaiting() {
    // The destructor comes here too, possibly when no Director is left, so peek is asked before
    // getInstance.
    if (waiting_ && engine::Director::peek())
        engine::Director::getInstance()->getScheduler()->unschedule(engine::SchedulerHandle(waiting_));
    waiting_ = 0;
}

void shijiSystem::waitForMainPage() {
    if (waiting_)
        return; // the list is the market manager's: the wait opens the newest
    waited_ = 0;
    waiting_ = uint64_t(engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        [this](float dt) {
            waited_ += dt;
            if (mainPageScene()) {
                // The wait ends before open is called: waiting_ is then 0, and open could start a
                // fresh wait if it needed one.
                stopWaiting();
                open();
            } else if (waited_ >= kMainPageWait) {
                stopWaiting();
                engine::logInfo("shiji",
                                "the limited-purchase list came while no main page was on show, and none came "
                                "within ",
                                kMainPageWait, " s: no market opens");
            }
        },
        this));
}

shijiSystem* shijiSystem::getInstance() {
    return shijiSystemInstance();
}

UI_Shiji* shijiSystem::openScreen() const {
    return dynamic_cast<UI_Shiji*>(open_.view());
}

void shijiSystem::onOpen(const std::string&, const std::string&, const Value&) {
    open();
}

void shijiSystem::open() {
    // An open market is refreshed in place, so a second arrival never stacks another market on the
    // first.
    if (display()) {
        dispatchGlobaleEvent("shiji_ctrl", "refreshlist");
        return;
    }
    ViewBase* scene = mainPageScene();
    if (!scene) {
        waitForMainPage();
        return;
    }
    std::shared_ptr<UI_Shiji> screen = UI_Shiji::create();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app
