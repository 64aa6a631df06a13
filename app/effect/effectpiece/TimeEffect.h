#pragma once
// `TimeEffect`: a countdown over the layout "ui_instance/battlefield/timeeffect". It shows n,
// n - 1, ... 0, one step at each "Finish" event of the layout's looping animation "animation0";
// at the first "Finish" after 0 is shown it calls back once, hides and removes itself 1 s later.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

namespace engine::ui {
class Text;
}

namespace app {

inline constexpr const char* kTimeEffectLayout = "ui_instance/battlefield/timeeffect";

class TimeEffect : public engine::Node {
public:
    static constexpr int64_t kDone = -100;
    TimeEffect();
    static std::shared_ptr<TimeEffect> create();
    std::string_view typeName() const override { return "TimeEffect"; }

    void setData(int64_t n);
    void setFinishCallback(std::function<void()> fn) { FinishCallback = std::move(fn); }
    void executeEffect();
    void safetyDestroy();

    int64_t timeValuse = 0;
    std::function<void()> FinishCallback;
    engine::ui::Text* valuse = nullptr;

private:
    void onFrameEvent(const engine::FrameEvent& e);
    engine::NodePtr root_;
    engine::TimelinePtr timeline_;
};

// The timer piece of a countdown of n steps, started and added nowhere (the effect manager's
// CreatePiece_Timer).
std::shared_ptr<TimeEffect> CreatePiece_Timer(int64_t n);

} // namespace app
