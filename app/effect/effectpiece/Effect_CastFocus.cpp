/*
 * Zooms the battle picture onto a focus point and back. A zooming set-up converts its input to
 * centre-relative coordinates, getActionLogic derives the pan and sets the battle view's anchor,
 * and EffectAction sends the timed scale and move out as the "battlefield" "focus" event. Move_x
 * and Move_y stay in the object because restoreAction undoes that same pan, so it has to come
 * before another set-up changes them. The timed actions hold a shared pointer to the focus, which
 * must therefore be owned by a shared_ptr.
 */
#include "app/effect/effectpiece/Effect_CastFocus.h"

#include <cmath>

#include "app/actors/actor_control.h"
#include "app/actors/actor_views.h"
#include "app/manager/EffectManager.h"
#include "app/manager/ManagerBattle.h"
#include "app/models/Data_Battle.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/ui/Layout.h"

namespace app {

namespace {
constexpr const char* kTag = "Effect_CastFocus";

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}
} // namespace

// ReleaseCamp and IsShowTemplate are stored first because getActionLogic and EffectAction read
// them. Without a caster body the focus stays at (0, 0), which gives a scale without a pan.
void Effect_CastFocus::setData(const CastFocusParams& params) {
    Release = params.target;
    ReleaseCamp = params.camp;
    IsShowTemplate = params.isshowTemplate;
    const engine::Size size = visibleSize();
    float sx = 0, sy = 0;
    if (Release && Release->showObject) {
        Release->setActorLocalZOrder(ManagerBattleTable::CONST_COMBAT_ORDER);
        const engine::Vec2 p = Release->showObject->convertToWorldSpace({0, 0});
        // The pan is worked out from the screen centre: on a 1280 wide screen a caster at x 320
        // becomes -320.
        sx = p.x - size.width / 2;
        sy = p.y - size.height / 2;
    } else {
        // Zooms around the centre rather than not at all, so that the skill still gets its call.
        engine::logError(kTag, "a caster focus without a caster body: zoom around the centre");
    }
    getActionLogic(sx, sy, size.width, size.height);
    EffectAction();
}

void Effect_CastFocus::setData_1(const CastFocusParams& params) {
    Release = nullptr;
    ReleaseCamp = params.camp;
    IsShowTemplate = params.isshowTemplate;
    const engine::Size size = visibleSize();
    getActionLogic(float(params.cast_x) - size.width / 2, float(params.cast_y) - size.height / 2, size.width,
                   size.height);
    EffectAction();
}

void Effect_CastFocus::setData_2() {
    addBackdrop();
}

void Effect_CastFocus::getActionLogic(float sx, float sy, float W, float H) {
    startPoint_x = sx;
    startPoint_y = sy;
    const float left = std::fabs(-W / 2 - sx), right = std::fabs(W / 2 - sx);
    const float bottom = std::fabs(-H / 2 - sy), top = std::fabs(H / 2 - sy);
    // Scaling about the focus pushes an edge out by 0.3 of its distance from it. With W 1280 and
    // sx -320, the left edge is 320 away and grows 96, the right one is 960 away and grows 288.
    const float gLeft = left * CONST_SCALE - left, gRight = right * CONST_SCALE - right;
    const float gBottom = bottom * CONST_SCALE - bottom, gTop = top * CONST_SCALE - top;
    Fouce_x = sx;
    Fouce_y = sy;
    Mark_x = ReleaseCamp == Data_Battle().CONST_CAMP_PLAYER ? -W / 4 : W / 4;
    Mark_y = 0;
    direction_x = sx <= Mark_x ? 1 : -1;
    direction_y = sy <= 0 ? 1 : -1;
    const float rx = std::fabs(sx);
    // Capped by the growth of the edge that the pan pulls inwards. For sx -320 in the player camp
    // direction_x is 1, and the smaller of 320 and 96 makes Move_x 96.
    Move_x = direction_x > 0 ? (rx < gLeft ? rx : gLeft) : -(rx < gRight ? rx : gRight);
    const float ry = std::fabs(sy - Mark_y);
    Move_y = direction_y > 0 ? (ry < gBottom ? ry : gBottom) : -(ry < gTop ? ry : gTop);
    if (isBattleShowManagerLoaded())
        battleShowManager().UpdataAnchorPoint(Fouce_x, Fouce_y);
}

void Effect_CastFocus::EffectAction() {
    const double time = ZOOM_TIME * EffectManagerTable::EFFECT_TRIMMING_VALUSE;
    // The call step holds the focus, so that the callback set after the set-up comes even when
    // the node has left its layer by then; it is called once.
    auto self = std::static_pointer_cast<Effect_CastFocus>(shared_from_this());
    auto action = engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(time, CONST_SCALE),
                                                                   engine::MoveBy::create(time, {Move_x, Move_y})}),
                                            engine::CallFunc::create([self] {
                                                // Moved out and cleared before the call, so that a
                                                // callback which sets a new FinishCallBack does not
                                                // have it wiped afterwards.
                                                auto fn = std::move(self->FinishCallBack);
                                                self->FinishCallBack = nullptr;
                                                if (fn)
                                                    fn();
                                            })});
    dispatchGlobaleEventRecord("battlefield", "focus", engine::ActionPtr(action));
    if (IsShowTemplate == 1)
        addBackdrop();
}

void Effect_CastFocus::addBackdrop() {
    const engine::Size size = visibleSize();
    auto backdrop = engine::ui::Layout::create();
    backdrop->setName("backdrop");
    backdrop->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    backdrop->setBackGroundColor(engine::Color3B{0, 0, 0});
    backdrop->setBackGroundColorOpacity(CAST_FOCUS_BACKDROP_OPACITY);
    backdrop->setContentSize({size.width, size.height * 2});
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 0);
    addChild(backdrop);
}

// Runs the zoom backwards with the stored pan negated, so a Move_x of 96 is answered by -96. The
// anchor is reset only once the scale is back at 1, as a change during the zoom would shift the
// picture.
void Effect_CastFocus::restoreAction() {
    auto self = std::static_pointer_cast<Effect_CastFocus>(shared_from_this());
    auto action =
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(RESTORE_TIME, 1.0f),
                                                         engine::MoveBy::create(RESTORE_TIME, {-Move_x, -Move_y})}),
                                  engine::CallFunc::create([self] {
                                      if (isBattleShowManagerLoaded())
                                          battleShowManager().UpdataAnchorPoint(0, 0);
                                      // Release is a raw pointer read when the zoom-out ends, so
                                      // the caster has to live until then.
                                      if (self->Release)
                                          self->Release->resetActorLocalZOrder();
                                      self->removeFromParent();
                                  })});
    dispatchGlobaleEventRecord("battlefield", "focus", engine::ActionPtr(action));
}

} // namespace app
