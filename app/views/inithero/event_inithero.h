#pragma once
// The role-creation logic beside InitHeroScene: it hears the ("models_inithero", ...) events, opens
// the screen when the scene's entrance has finished, keeps the chosen starting hero and the cache
// of random names, and sends the random-name and create-role requests.
//
// Every wait ends: a create-role or random-name request without a reply for
// kInitHeroReplyTimeout seconds shows a toast (the create request also gives back the touch-lock
// hold it took), and a game connection lost on this screen leads back to the login scene.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "engine/core/Scheduler.h"

namespace app {

class ViewBase;
class UI_InviHero;

inline constexpr const char* kInitHeroModule = "models_inithero";
inline constexpr int kRandomNameCount = 10;
inline constexpr const char* kRoleNameFont = "font/simhei.ttf";
inline constexpr float kRoleNameFontSize = 20;
inline constexpr float kRoleNameMaxWidth = 120; // a name this wide or wider is refused
inline constexpr const char* kEmptyRoleNameText = "请输入角色名称";
inline constexpr const char* kRoleNameTooLongText = "输入的角色名长度过长";
inline constexpr double kInitHeroReplyTimeout = 10;
inline constexpr const char* kCreateRoleTimeoutText = "创建角色超时,请检查下网络状况";
inline constexpr const char* kRandomNameTimeoutText = "获取随机名字超时,请检查下网络状况";

class event_inithero {
public:
    struct Entry {
        std::string modelName;
        std::string eventName;
        int fixedPriority = 1;
    };

    explicit event_inithero(ViewBase* scene);
    ~event_inithero();
    event_inithero(const event_inithero&) = delete;
    event_inithero& operator=(const event_inithero&) = delete;

    // Puts further entries in front of the list; they count from the next register_event.
    void addExecuteEvent(std::vector<Entry> entries);
    // One listener per entry of the list.
    void register_event();
    // Removes every listener register_event made.
    void register_event_close();

    const std::vector<Entry>& registerConfig() const { return registerConfig_; }
    const GlobalEventListenerMap& eventlisen() const { return eventlisen_; }

    ViewBase* scene() const { return scene_; }
    UI_InviHero* inviHeroUI() const { return inviHeroUI_.get(); }
    int chooseTemple = 0;
    std::deque<std::string> nameList; // random names not shown yet, in the server's order

    bool isWaitingForCreate() const { return createTimeout_ != 0; }
    bool isWaitingForNames() const { return namesTimeout_ != 0; }

private:
    void handle(const std::string& eventName, engine::EventCustom& event);
    void register_event_create();
    void register_event_choosehero(const Value& payload);
    void register_event_queding(const Value& payload);
    void register_event_random_name();
    void register_event_updatename(const Value& payload);
    void register_event_create_fail();

    void showNextName();
    // A timer on the scene, ended by the reply, by its own firing or by the scene's cleanup.
    void startTimeout(engine::SchedulerHandle& handle, void (event_inithero::*onTimeout)());
    void stopTimeout(engine::SchedulerHandle& handle);
    void createTimedOut();
    void namesTimedOut();
    void watchConnection();
    void connectionLost();
    // Only the scene on screen acts: a timer or a lost connection during the fade to the next
    // scene belongs to that scene.
    bool isCurrentScene() const;

    ViewBase* scene_;
    std::shared_ptr<UI_InviHero> inviHeroUI_;
    std::vector<Entry> registerConfig_;
    GlobalEventListenerMap eventlisen_;
    engine::SchedulerHandle createTimeout_ = 0;
    engine::SchedulerHandle namesTimeout_ = 0;
    engine::SchedulerHandle connectionWatch_ = 0;
    bool sawGameConnection_ = false;
};

} // namespace app
