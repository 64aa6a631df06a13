/*
 * Spreads a buff's lines over time above one cell, making all pieces at once and giving each its
 * own delay. The position is worked out once in setData, so the lines do not follow an actor that
 * moves afterwards.
 */
#include "app/effect/bufeffect/numericalBufEffect_add.h"

#include "app/actors/actor_control.h"
#include "app/models/Data_Battle.h"

namespace app {

void numericalBufEffect_add::setData(actor_control& aim, const std::vector<BuffEffectDes>& info) {
    AimData = &aim;
    ShowInfo = info;
    auto [x, y] = Data_Battle().mapData.getMapToWorldTransform(aim.Map_x, aim.Map_y);
    x_ = float(x);
    y_ = float(y + kRaise);
    analysisData();
}

void numericalBufEffect_add::analysisData() {
    // Three lines get delays of 0, 0.2 and 0.4 seconds.
    for (size_t i = 0; i < ShowInfo.size(); ++i)
        CreateEffect(ShowInfo[i], UnitTime * double(i));
}

void numericalBufEffect_add::CreateEffect(const BuffEffectDes& line, double delay) {
    auto piece = Effect_BufAdd::create();
    piece->setData({line, delay, x_, y_, AimData->Map_x + AimData->Map_y + 1});
    lines_.push_back(piece);
}

} // namespace app
