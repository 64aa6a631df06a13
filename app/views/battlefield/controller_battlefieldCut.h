#pragma once
// The battle switch `Control_BattlefieldCut` (class controller_battlefieldCut) and its loading
// wait (class control_loadbattleres). Every record that arrives passes through the switch: one
// second later the old battle is left and the wait view goes up on the battle view's UI layer;
// 0.3 s after that the record's first inning loads. The load ends at the preloader's completion
// or, at the latest, after kLoadTimeoutSeconds, when the battle starts with what has loaded (a
// later completion does nothing and the touch hold is given back once). Then the mode of the
// record's type is started, provided the record waiting in the play queue is the one switched to.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/models/battleData.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace app {

class UI_Prompt_BattleRes_Load;

inline constexpr double kBattleSwitchDelaySeconds = 1.0;
inline constexpr double kLoadWaitSeconds = 0.3;
inline constexpr double kLoadTimeoutSeconds = 15.0;

class control_loadbattleres : public std::enable_shared_from_this<control_loadbattleres> {
public:
    explicit control_loadbattleres(std::function<void()> finished);
    ~control_loadbattleres();
    control_loadbattleres(const control_loadbattleres&) = delete;
    control_loadbattleres& operator=(const control_loadbattleres&) = delete;

    void setData(BattleRecordPtr record);
    void register_wait_open();
    void register_loadbattleres_start();
    // The load is over (completion or time-out): the view goes, the listeners go, the switch goes
    // on. Only the first call counts.
    void register_loadbattleres_finish();
    // Closes without going on (logout, a newer record).
    void register_event_close();
    void removeAllEvent();
    bool isOpen() const { return open_; }

    BattleRecordPtr LoadData;
    double Timeout = kLoadWaitSeconds;
    std::shared_ptr<UI_Prompt_BattleRes_Load> loadView;
    engine::SchedulerHandle scheduleTimer = 0;
    engine::SchedulerHandle timeoutTimer = 0;

private:
    void closeView();
    std::function<void()> finished_;
    std::vector<engine::ListenerId> listeners_;
    bool open_ = false;
    bool loading_ = false;
};

class controller_battlefieldCut {
public:
    controller_battlefieldCut();
    ~controller_battlefieldCut();
    controller_battlefieldCut(const controller_battlefieldCut&) = delete;
    controller_battlefieldCut& operator=(const controller_battlefieldCut&) = delete;

    void battlefieldCutLogic(BattleRecordPtr record);
    void clearLastTimeBattlefield();
    void CreateBattlefieldByType();
    // Logout: pending steps do nothing, the wait view goes, the touch hold is given back.
    void endSwitch();
    const control_loadbattleres* loadWait() const { return wait_.get(); }

    int LogicState = 0;
    BattleRecordPtr cutBattleData;
    int64_t CurrentBattleType = 0;

private:
    void onLoaded(uint64_t generation);
    std::vector<engine::ListenerId> listeners_;
    std::shared_ptr<control_loadbattleres> wait_;
    uint64_t generation_ = 1;
    int target_ = 0;
};

controller_battlefieldCut& Control_BattlefieldCut();
bool isBattlefieldCutLoaded();
void loadBattlefieldCut();
void resetBattlefieldCut();

} // namespace app
