/*
 * Switches the application between scenes and remembers the current scene id, its view and the
 * game world's view. toScene announces the change, maps the id to a view name through viewNameFor,
 * has the bound application show the view, and records the new id last. bind and unbind both start
 * again from the main id with no views held.
 */
#include "app/components/component_appSceneManager.h"

#include "app/AppBase.h"
#include "app/commonLib/GlobalEvent.h"
#include "engine/base/Log.h"

namespace app {

void component_appSceneManager::bind(ComponentHost& target) {
    reset();
    app_ = dynamic_cast<AppBase*>(&target);
    if (!app_)
        engine::logError("appSceneManager", "bound to an object that is not an application");
}

void component_appSceneManager::unbind() {
    reset();
    app_ = nullptr;
}

void component_appSceneManager::reset() {
    curSceneID_ = SCENE_ID_MAIN;
    curScene_.reset();
    gameMainScene_.reset();
}

std::string component_appSceneManager::viewNameFor(const std::string& id) {
    static const std::pair<const char*, const char*> table[] = {
        {SCENE_ID_LOGO, "LogoScene"},
        {SCENE_ID_UPDATE, "VersionCheckScene"},
        {SCENE_ID_LOGIN, "LoginScene"},
        {SCENE_ID_SELECT_HERO, "InitHeroScene"},
        {SCENE_ID_GAMEWORLD_RES_LOADING, "LoadScene"},
        {SCENE_ID_GAMEWORLD, "GameWorldScene"},
        {SCENE_ID_BATTLE, "BattlefieldScene"},
    };
    for (auto& [sceneId, view] : table)
        if (id == sceneId)
            return view;
    // Ids without a row, such as SCENE_ID_MAIN and SCENE_ID_BATTLE_RES_LOADING, give an empty
    // name, and toScene then changes the id and leaves the view alone.
    return {};
}

bool component_appSceneManager::IsCanResumeConnect() const {
    return curSceneID_ == SCENE_ID_GAMEWORLD || curSceneID_ == SCENE_ID_BATTLE;
}

void component_appSceneManager::toScene(const std::string& sceneId) {
    // Sent while curSceneID_ still holds the outgoing id, and before a view is created, so
    // listeners hear of a change that may yet fail.
    GLOBAL_EVENT_DISPTACHER()->dispatchCustomEvent(
        EVENT_SCENE_TRANSITION_BEFORE, Value::record({{"outSceneID", curSceneID_}, {"inSceneID", sceneId}}));
    std::string viewName = viewNameFor(sceneId);
    if (!viewName.empty() && app_) {
        if (sceneId == SCENE_ID_GAMEWORLD && gameMainScene_) {
            // The game world is built once; later entries show the kept view again.
            app_->showViewInNewScene(gameMainScene_, "FADE", kSceneFadeSeconds);
            curScene_ = gameMainScene_;
        } else {
            ViewPtr view = app_->enterScene(viewName, "FADE", kSceneFadeSeconds);
            if (!view) {
                engine::logError("appSceneManager", "cannot create the view ", viewName, " for ", sceneId);
                // Returning here keeps the previous id and view, so the recorded scene does not
                // move to one that was never shown.
                return;
            }
            curScene_ = view;
            // Holding the first game world view lets a return from battle take the branch above
            // instead of building another. reset drops it, and the next entry builds a new one.
            if (sceneId == SCENE_ID_GAMEWORLD)
                gameMainScene_ = view;
        }
    }
    curSceneID_ = sceneId;
}

} // namespace app
