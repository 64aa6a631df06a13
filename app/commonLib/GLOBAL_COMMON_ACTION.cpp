#include "app/commonLib/GLOBAL_COMMON_ACTION.h"

#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace app {

namespace {

constexpr const char* kTag = "popup";

// The view's animation, then the callback when there is one.
engine::ActionPtr withCallback(engine::FiniteActionPtr animation, const std::function<void()>& callback) {
    if (!callback)
        return animation;
    return engine::Sequence::create({std::move(animation), engine::CallFunc::create(callback)});
}

// A missing view is the caller's error; its callback still runs so that whatever waits on it
// (a screen to remove, a queue to advance) is not left hanging.
bool checkView(const PopupParams& params, const char* which) {
    if (params.node)
        return true;
    engine::logError(kTag, which, " without a view");
    if (params.callback)
        params.callback();
    return false;
}

} // namespace

void CommonAction::popupOut(const PopupParams& params) const {
    if (!checkView(params, "popupOut"))
        return;
    engine::Node* view = params.node;
    view->setCascadeOpacityEnabled(true);
    view->setOpacity(0);
    view->setScale(kPopupSmallScale);
    auto grow = engine::Spawn::create({
        engine::FadeTo::create(kPopupSeconds, 255),
        engine::EaseQuinticActionOut(engine::ScaleTo::create(kPopupSeconds, 1.0f)),
    });
    view->runAction(withCallback(std::move(grow), params.callback));
    if (params.shadowNode) {
        params.shadowNode->setOpacity(0);
        params.shadowNode->runAction(engine::FadeTo::create(kPopupSeconds, 255));
    }
}

void CommonAction::popupBack(const PopupParams& params) const {
    if (!checkView(params, "popupBack"))
        return;
    auto shrink = engine::Spawn::create({
        engine::FadeTo::create(kPopupBackFadeSeconds, 0),
        engine::EaseIn(engine::ScaleTo::create(kPopupSeconds, kPopupSmallScale), 5),
    });
    params.node->runAction(withCallback(std::move(shrink), params.callback));
    if (params.shadowNode)
        params.shadowNode->runAction(engine::FadeTo::create(kPopupSeconds, 0));
}

const CommonAction& GLOBAL_COMMON_ACTION() {
    static const CommonAction action;
    return action;
}

} // namespace app
