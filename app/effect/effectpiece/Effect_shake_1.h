#pragma once
// The screen-edge shake: three emitters of the particle "particle/effect_shake" along the left,
// right and top edges of the screen, additive and grouped with their emitter, emitting for the
// asked time; the piece leaves its layer, emitters and particles with it, when that time is up.
// Nothing moves and nothing random is drawn here (the particles draw from their own seeds).
//
//   CreatePiece_Shake_1(0.5);   // on battle layer 5, whose origin is the screen centre
#include <memory>

#include "engine/core/Node.h"

namespace app {

inline constexpr const char* EDGE_SHAKE_PARTICLE = "particle/effect_shake";
inline constexpr int EDGE_SHAKE_LAYER = 5;

class Effect_shake_1 : public engine::Node {
public:
    Effect_shake_1();
    std::string_view typeName() const override { return "Effect_shake_1"; }

    // Emits for `time` seconds and removes the piece from its parent after them.
    void setData(double time);
    // Makes the three emitters (setData calls it).
    void CreateEffect();

    engine::Node* getInnerRoot() const { return root_.get(); }
    double getShowTime() const { return showTime; }

private:
    engine::NodePtr root_;
    double showTime = 0;
};

// A new edge shake on battle layer 5 (no z order), emitting for `seconds`.
std::shared_ptr<Effect_shake_1> CreatePiece_Shake_1(double seconds);

} // namespace app
