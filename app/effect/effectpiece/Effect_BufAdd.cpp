/*
 * Shows one buff-gain line and removes it when its timeline ends. create loads the layout and
 * joins the battle layer, setData must follow to fill in text and place, and excecutEffect plays
 * the timeline, at once or after the delay. Each way out goes through finish, including the one
 * for a layout that did not load.
 */
#include "app/effect/effectpiece/Effect_BufAdd.h"

#include "app/effect/templeate/template_armature.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "effect";
constexpr int kShowLayer = 1;
} // namespace

std::shared_ptr<Effect_BufAdd> Effect_BufAdd::create() {
    auto piece = std::make_shared<Effect_BufAdd>();
    engine::LayoutFile layout = engine::LayoutLoader::getInstance()->load(BUF_ADD_LAYOUT);
    if (layout.root) {
        piece->root_ = layout.root;
        piece->timeline_ = layout.timeline;
        if (engine::Node* action = layout.root->findByName("actionnode"))
            piece->des_ = action->findByNameAs<engine::ui::Text>("des");
        if (!piece->des_)
            engine::logError(kTag, BUF_ADD_LAYOUT,
                             " has no text \"des\" inside \"actionnode\": the line shows no text");
        piece->addChild(layout.root);
    } else {
        engine::logError(kTag, BUF_ADD_LAYOUT, " cannot be loaded: buff-gain lines show nothing");
    }
    // The piece joins the layer even without a layout; setData then finds no root_ and takes it
    // off again.
    addToBattleLayer(piece, kShowLayer, "a buff-gain line");
    return piece;
}

void Effect_BufAdd::setData(const BufAddParams& params) {
    showInfo = params;
    if (!root_) {
        finish();
        return;
    }
    if (des_) {
        if (std::optional<engine::Color4B> colour = getBuffEffectColor(params.info.color))
            des_->setTextColor(*colour);
        des_->setString(params.info.des);
    }
    root_->setPosition(params.x, params.y);
    setLocalZOrder(params.zorder);
    // The first line of a burst has delay 0 and plays directly. Later ones hide the layout until
    // the action on this node calls excecutEffect, which shows it.
    if (params.delaytime > 0) {
        root_->setVisible(false);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(params.delaytime), engine::CallFunc::create([this] { excecutEffect(); })}));
        return;
    }
    excecutEffect();
}

void Effect_BufAdd::excecutEffect() {
    if (!root_)
        return;
    // The piece may be gone by the time a callback comes (the battle clears its layers).
    std::weak_ptr<engine::Node> weak = weak_from_this();
    // The piece holds the timeline and the timeline holds this callback, so a strong pointer here
    // would keep the piece alive in a circle. The locked pointer also keeps it alive while finish
    // removes it from its parent.
    auto finishIfThere = [weak] {
        if (auto self = weak.lock())
            static_cast<Effect_BufAdd&>(*self).finish();
    };
    timeline_->setFrameEventCallFunc([finishIfThere](const engine::FrameEvent& event) {
        if (event.getEvent() == "Finish")
            finishIfThere();
    });
    timeline_->setLastFrameCallFunc(finishIfThere);
    timeline_->runOn(root_);
    timeline_->gotoFrameAndPlay(0, false);
    // Shown only after the jump to frame 0, so the layout's resting state is not seen first.
    root_->setVisible(true);
}

void Effect_BufAdd::finish() {
    // Both the "Finish" event and the last frame can call this; the second call finds no parent
    // and does nothing.
    if (getParent())
        removeFromParent();
}

} // namespace app
