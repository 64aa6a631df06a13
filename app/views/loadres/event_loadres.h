#pragma once
// The loading scene's logic: the progress bar in two legs, the initial data requests, the icon
// sheets and the first idle battle's resources, and the change to the game world.
//
// The bar stands still until the game server has answered the initial requests (the reply that
// ends them fires ("models_loadres", "update_logic_schedule", [50])), runs to 50, the resources
// load, and it runs on to 100 (this logic fires [100] when they are loaded). Each leg moves the
// bar smoothly over about 0.2 s of frames.
//
// Every wait ends:
//   - no reply ending the initial data 15 s after the requests, or the game connection lost while
//     the scene loads: a toast, the counted touch lock released, back to the login scene;
//   - no first idle record when the bar passes 50: it is waited for 10 s, then the bar goes on
//     without the battle's resources and the idle battle asks for its record in the game world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "engine/core/Scheduler.h"

namespace engine {
class Node;
namespace ui {
class LoadingBar;
}
} // namespace engine

namespace app {

class LoadScene;

inline constexpr const char* LOADVIEW_LAYOUT = "ui_instance/load/loadview";
inline constexpr const char* LOADVIEW_BAR = "LoadingBar";
inline constexpr const char* LOAD_TITLE_ANIMATION = "animation/login/login_e_title_1";
inline constexpr const char* LOAD_TITLE_ARMATURE = "login_e_title_1";
inline constexpr const char* LOAD_TITLE_MOVEMENT = "Animation2";
// The login scene's resource list, released when this scene goes.
inline constexpr const char* LOGIN_RES_LIST = "app/views/loginview/resconfig";
inline constexpr const char* LOADRES_ICON_MARK = "event_inithero";
// The icon atlases, each with the sprite sheet of its name; then the bag's sheet and the common
// sheet with the tab frames, which the game world's screens draw from, and the settings sheet with
// the switch frames.
inline const std::vector<std::string>& loadResIconAtlases() {
    static const std::vector<std::string> atlases = {"icon/heros.png",
                                                     "icon/skills.png",
                                                     "icon/equip.png",
                                                     "icon/goods.png",
                                                     "icon/formations.png",
                                                     "ui_image/goods/goods.png",
                                                     "ui_image/common/common.png",
                                                     "ui_image/setting/setting.png"};
    return atlases;
}

inline constexpr float kInitDataTimeoutSeconds = 15;
inline constexpr float kFirstIdleRecordWaitSeconds = 10;
inline constexpr const char* kLoadInitTimeoutText = "加载数据超时,请检查下网络状况";
inline constexpr const char* kLoadConnectionLostText = "与服务器的连接已断开,请检查下网络状况";

class event_loadres {
public:
    // Where the loading stands; the stages only move forward.
    enum class Stage { Idle, WaitingForData, FirstLeg, LoadingResources, SecondLeg, Finished, Abandoned };

    explicit event_loadres(LoadScene* scene);
    ~event_loadres();
    event_loadres(const event_loadres&) = delete;
    event_loadres& operator=(const event_loadres&) = delete;

    // The bus entries, each at priority 1: "create", "update_logic_schedule", "finish".
    struct Entry {
        std::string modelName, eventName;
        int fixedPriority = 1;
    };
    const std::vector<Entry>& registerConfig() const { return config_; }
    // Extra entries before registration; accepted and heard by nothing (no handler of this logic).
    void addExecuteEvent(const std::vector<Entry>& entries);
    void register_event();
    void register_event_close();
    bool isListening() const { return !eventlisen.empty(); }

    // The handlers.
    void register_event_create();
    void register_event_update_logic_schedule(double target);
    void register_event_finish();

    // One frame of the bar.
    void updateUI(float dt);
    // The bar has passed its target.
    void excuteLoadListLogic();
    void requestMsgData();
    void LoadGameRes();
    // The current leg's distance: the target less the value shown.
    void SetRunConfig(double target);
    void SetGamePercentage(double value);

    // ---- state
    double schedule_Showvaluse = 1;
    double schedule_Logicvaluse = 1;
    int executeRun = 0;
    double Unit_Change = 0.3;
    double ActionTime = 0.2;

    Stage stage() const { return stage_; }
    engine::Node* loadView() const { return loadView_.get(); }
    engine::ui::LoadingBar* bar() const { return bar_; }
    engine::Node* titleArmature() const { return title_.get(); }

private:
    void showTitle();
    void showLoadView();
    void onFrame(float dt);
    // Watches the connection and the first idle record; false when the loading was given up.
    bool watch();
    void startBattleRes();
    void onBattleResLoaded();
    // Gives the loading up: a toast, the lock released, back to the login scene.
    void abandon(const char* why, const char* text);
    void stopTimers();

    LoadScene* scene_;
    std::weak_ptr<engine::Node> sceneRef_;
    std::vector<Entry> config_;
    GlobalEventListenerMap eventlisen;
    Stage stage_ = Stage::Idle;
    std::shared_ptr<engine::Node> loadView_;
    std::shared_ptr<engine::Node> title_;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::SchedulerHandle frameUpdate_ = 0;
    engine::SchedulerHandle initTimeout_ = 0;
    engine::SchedulerHandle recordTimeout_ = 0;
    bool created_ = false;
    bool waitingForRecord_ = false;
    bool resourcesLoaded_ = false;
};

} // namespace app
