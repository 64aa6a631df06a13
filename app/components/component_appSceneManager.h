#pragma once
// The scene manager: which scene the client shows, and the one road by which it changes.
#include <string>

#include "app/components/ComponentRegistry.h"
#include "app/views/ViewBase.h"

namespace app {

class AppBase;

inline constexpr const char* SCENE_ID_MAIN = "SCENE_MAIN";
inline constexpr const char* SCENE_ID_LOGO = "SCENE_LOGO";
inline constexpr const char* SCENE_ID_UPDATE = "SCENE_UPDATE";
inline constexpr const char* SCENE_ID_LOGIN = "SCENE_LOGIN";
inline constexpr const char* SCENE_ID_SELECT_HERO = "SCENE_SELECT_HERO";
inline constexpr const char* SCENE_ID_GAMEWORLD_RES_LOADING = "SCENE_GAMEWORLD_RES_LOADING";
inline constexpr const char* SCENE_ID_GAMEWORLD = "SCENE_GAMEWORLD";
inline constexpr const char* SCENE_ID_BATTLE_RES_LOADING = "SCENE_BATTLE_RES_LOADING";
inline constexpr const char* SCENE_ID_BATTLE = "SCENE_BATTLE";

// Dispatched under this plain name before every change, with {outSceneID, inSceneID}.
inline constexpr const char* EVENT_SCENE_TRANSITION_BEFORE = "EVENT_SCENE_TRANSITION_BEFORE";

inline constexpr float kSceneFadeSeconds = 2.0f;

class component_appSceneManager : public Component {
public:
    void bind(ComponentHost& target) override;
    void unbind() override;

    void toScene(const std::string& sceneId);
    ViewBase* getCurScene() const { return curScene_.get(); }
    ViewPtr getCurScenePtr() const { return curScene_; }
    bool IsCanResumeConnect() const;
    const std::string& getCurSceneID() const { return curSceneID_; }
    ViewBase* getGameMainScene() const { return gameMainScene_.get(); }

    // The view name a scene id maps to; empty for an id with no view.
    static std::string viewNameFor(const std::string& sceneId);

private:
    void reset();
    AppBase* app_ = nullptr;
    std::string curSceneID_ = SCENE_ID_MAIN;
    ViewPtr curScene_;
    ViewPtr gameMainScene_;
};

} // namespace app
