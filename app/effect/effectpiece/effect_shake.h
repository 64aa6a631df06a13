#pragma once
// `effect_shake`: jitters one node. Every frame of a shake the node stands at a random point
// within `Offset` of its home position (taken once, by setData); when the shake time has run out
// the node is put back home. A request while a shake runs only lengthens it, never shortens it.
// The jitter comes from the piece's own generator, seeded once when the piece is made; no shared
// generator is touched.
#include <cstdint>
#include <functional>
#include <random>

#include "engine/core/Node.h"

namespace app {

struct ShakeParams {
    engine::Node* view = nullptr; // the node shaken; it must outlive the piece's shake
    int offset = 0;               // jitter radius, design units
    double runtime = 0;           // seconds
    std::function<void()> finishCallBack;
};

class effect_shake : public engine::Node {
public:
    effect_shake();
    static std::shared_ptr<effect_shake> create() { return std::make_shared<effect_shake>(); }
    std::string_view typeName() const override { return "effect_shake"; }

    void setData(ShakeParams params);
    // Starts the shake again for `time` when it has ended, or lengthens a running one.
    void setShackeTime(double time);
    void setFinishCallBack(std::function<void()> fn) { FinishCallBack = std::move(fn); }
    // A whole number from min to max, both included.
    int fgRangeRand(int min, int max);
    bool isShaking() const { return update_ != 0; }

    engine::Node* view = nullptr;
    int Offset = 0;
    float record_x = 0, record_y = 0;
    double RunTime = 0;
    std::function<void()> FinishCallBack;

private:
    void onFrame(float dt);
    std::mt19937 random_;
    engine::SchedulerHandle update_ = 0;
};

} // namespace app
