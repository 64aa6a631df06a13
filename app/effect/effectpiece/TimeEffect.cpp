/*
 * Counts down in step with a looping layout animation instead of a clock. setData stores and shows
 * the number and starts the timeline, whose frame events reach onFrameEvent; that method lowers
 * the number or ends the countdown. timeValuse doubles as the state, with kDone meaning that the
 * end has been handled.
 */
#include "app/effect/effectpiece/TimeEffect.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace app {

TimeEffect::TimeEffect() {
    engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(kTimeEffectLayout);
    root_ = file.root;
    timeline_ = file.timeline;
    if (!root_)
        return;
    addChild(root_);
    valuse = root_->findByNameAs<engine::ui::Text>("valuse");
    if (!valuse)
        engine::logError("TimeEffect", kTimeEffectLayout, " has no text \"valuse\"");
}

std::shared_ptr<TimeEffect> TimeEffect::create() {
    return std::make_shared<TimeEffect>();
}

void TimeEffect::setData(int64_t n) {
    timeValuse = n;
    if (valuse)
        valuse->setString(std::to_string(n));
    executeEffect();
}

void TimeEffect::executeEffect() {
    if (!root_ || !timeline_) {
        engine::logError("TimeEffect", "no timeline in ", kTimeEffectLayout, ": the countdown ends at once");
        // The kDone test keeps a repeated executeEffect from calling back a second time.
        if (timeValuse != kDone) {
            timeValuse = kDone;
            if (FinishCallback)
                FinishCallback();
        }
        return;
    }
    timeline_->runOn(*root_);
    timeline_->setFrameEventCallFunc([this](const engine::FrameEvent& e) { onFrameEvent(e); });
    if (!timeline_->play("animation0", true))
        engine::logError("TimeEffect", kTimeEffectLayout, " has no animation \"animation0\"");
}

void TimeEffect::onFrameEvent(const engine::FrameEvent& e) {
    // The animation goes on looping during the second before removal, and kDone makes those later
    // "Finish" events do nothing.
    if (e.getEvent() != "Finish" || timeValuse == kDone)
        return;
    // Tested before the decrement, so 0 stays on screen for a full loop: from 2 the events show 1,
    // then 0, and the third one ends the countdown.
    if (timeValuse < 1) {
        timeValuse = kDone;
        // The piece may be removed by the callback; keep it alive through the call.
        auto self = std::static_pointer_cast<TimeEffect>(shared_from_this());
        if (FinishCallback)
            FinishCallback();
        safetyDestroy();
        return;
    }
    --timeValuse;
    if (valuse)
        valuse->setString(std::to_string(timeValuse));
}

void TimeEffect::safetyDestroy() {
    setVisible(false);
    runAction(engine::Sequence::create({engine::DelayTime::create(1.0), engine::RemoveSelf::create()}));
}

std::shared_ptr<TimeEffect> CreatePiece_Timer(int64_t n) {
    auto piece = TimeEffect::create();
    piece->setData(n);
    return piece;
}

} // namespace app
