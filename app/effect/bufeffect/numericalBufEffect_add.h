#pragma once
// The burst of buff-gain lines of a value buff: one `Effect_BufAdd` per line over the actor's
// cell (raised by 50), line i shown 0.2 s x (i - 1) after the first, one above the actor's depth
// on battle layer 1. A plain object, dropped once it has made its lines; the lines remove
// themselves.
#include <memory>
#include <vector>

#include "app/effect/effectpiece/Effect_BufAdd.h"
#include "app/public/BuffConfig.h"

namespace app {

class actor_control;

class numericalBufEffect_add {
public:
    static constexpr double UnitTime = 0.2;
    static constexpr double kRaise = 50;

    // Shows the lines at once.
    void setData(actor_control& aim, const std::vector<BuffEffectDes>& info);
    const std::vector<std::shared_ptr<Effect_BufAdd>>& lines() const { return lines_; }

private:
    void analysisData();
    void CreateEffect(const BuffEffectDes& line, double delay);

    actor_control* AimData = nullptr;
    std::vector<BuffEffectDes> ShowInfo;
    float x_ = 0, y_ = 0;
    std::vector<std::shared_ptr<Effect_BufAdd>> lines_;
};

} // namespace app
