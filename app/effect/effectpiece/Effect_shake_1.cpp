/*
 * Builds a short-lived set of particle emitters along three screen edges. CreatePiece_Shake_1 puts
 * the piece on its layer and calls setData, which creates the emitters under root_ and starts the
 * timer that removes the whole piece.
 */
#include "app/effect/effectpiece/Effect_shake_1.h"

#include "app/effect/templeate/template_armature.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/particle/ParticleSystem.h"

namespace app {

Effect_shake_1::Effect_shake_1() : root_(std::make_shared<engine::Node>()) {
    addChild(root_);
}

void Effect_shake_1::setData(double time) {
    // Stored before CreateEffect, which reads it as the emitters' duration. A negative time counts
    // as 0 both there and in the removal delay.
    showTime = time;
    CreateEffect();
    runAction(engine::Sequence::create({engine::DelayTime::create(time < 0 ? 0 : time), engine::RemoveSelf::create()}));
}

void Effect_shake_1::CreateEffect() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    struct Place {
        float x, y, rotation;
    };
    // Left, right (turned back), top (turned a quarter clockwise); none at the bottom.
    for (const Place& p :
         {Place{-visible.width / 2, 0, 0}, Place{visible.width / 2, 0, 180}, Place{0, visible.height / 2, 90}}) {
        // The places are offsets from the screen centre: 1280 by 720 gives x -640, x 640 and y
        // 360. An emitter that fails to load is skipped and the others still appear.
        engine::ParticleSystemPtr emitter = engine::ParticleSystem::create(EDGE_SHAKE_PARTICLE);
        if (!emitter)
            continue; // logged by the particle reader
        emitter->setBlendAdditive(true);
        emitter->setPositionType(engine::ParticlePositionType::Grouped);
        emitter->setDuration(float(showTime < 0 ? 0 : showTime));
        emitter->setAutoRemoveOnFinish(true);
        emitter->setPosition(p.x, p.y);
        emitter->setRotation(p.rotation);
        root_->addChild(emitter);
    }
}

std::shared_ptr<Effect_shake_1> CreatePiece_Shake_1(double seconds) {
    auto piece = std::make_shared<Effect_shake_1>();
    addToBattleLayer(piece, EDGE_SHAKE_LAYER, "the screen-edge shake");
    piece->setData(seconds);
    return piece;
}

} // namespace app
