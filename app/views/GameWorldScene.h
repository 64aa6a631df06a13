#pragma once
// The game-world scene: the main page, every screen of the game world and the battle view lie on
// its layers. Created the first time the game world is entered and kept for the process; its ten
// layers are built on each entry and removed when it is left, so whatever lay on them goes with
// them. While it runs it asks the game server for the game hints behind the red dots: on each
// entry, and whenever 60 s or more have passed since the last periodic request.
#include <cstdint>

#include "app/views/ViewBase.h"
#include "engine/core/Scheduler.h"

namespace app {

inline constexpr int64_t kGameHintPeriodSeconds = 60;

class GameWorldScene : public ViewBase {
public:
    GameWorldScene() : ViewBase("GameWorldScene", "common_scene") {}
    // Whole seconds of the device clock of the last periodic hint request.
    int64_t lastHintRequest() const { return lastHintRequest_; }

protected:
    void onCreate() override;
    void onViewEvent(engine::NodeEvent e) override;

private:
    void installHintCheck();
    void onEntryFinished();
    int64_t lastHintRequest_ = 0;
    engine::SchedulerHandle hintCheck_ = 0;
};

} // namespace app
