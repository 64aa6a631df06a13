/*
 * Builds the guide overlay from its layout and plays one step at a time on it. The setters and
 * AddPromptView only store what a step needs; startGuideEffect puts it on screen, closing the
 * stencil in on the rect, and endFocus then shows the prompts. InviView takes the step down and
 * clears its rect and flags, so it belongs before the next step's setters, never between them and
 * startGuideEffect. The touch filter and the tap panel read the same stored rect and flag at each
 * touch.
 */
#include "app/effect/newbieguide/NewbieGuide_view.h"

#include "app/commonLib/GlobalEvent.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kTag = "NewbieGuide_view";
constexpr int kTapPanelZ = 20;
constexpr int kFocusTag = 0x6e67; // the focus action on the stencil
constexpr float kParkX = -1000;
constexpr float kDarkLayerHeight = 900;
} // namespace

NewbieGuide_view::NewbieGuide_view() : ViewBase("NewbieGuide_view", kGuideOverlayLayout) {}

NewbieGuide_view::~NewbieGuide_view() = default;

std::shared_ptr<NewbieGuide_view> NewbieGuide_view::create() {
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(kGuideSheet);
    auto view = std::make_shared<NewbieGuide_view>();
    view->build();
    return view;
}

void NewbieGuide_view::build() {
    // 1. The three layout nodes; the tap panel above the others.
    engine::Node* root = getResourceNode();
    tounchNode = root ? root->findByNameAs<engine::ui::Widget>("shadow_layout") : nullptr;
    showNode = root ? root->findByName("show_view") : nullptr;
    promptNode = root ? root->findByName("promptNode") : nullptr;
    if (!tounchNode || !showNode || !promptNode) {
        engine::logError(kTag, kGuideOverlayLayout,
                         " lacks shadow_layout, show_view or promptNode; the guide shows nothing");
        return;
    }
    tounchNode->setLocalZOrder(kTapPanelZ);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    tounchNode->setContentSize(visible);
    tounchNode->setPosition(origin);
    // 2. The hole: an inverted clipping of the dark layer.
    CreateTounchControlLayer();
    // 3. The touch filter and the tap panel's listener.
    registerEvent();
    // 4. Nothing shown, the tap panel off.
    BackTemple = false;
    showNode->setVisible(false);
    tounchNode->setTouchEnabled(false);
    promptNode->setVisible(false);
    // 5. A reset once the root has entered its scene.
    addNodeEventHandler([this](engine::NodeEvent e) {
        // The reset runs once, so entering a scene again leaves the shown step alone. A step set
        // up before this first event is cleared by it.
        if (e == engine::NodeEvent::EnterTransitionFinish && !reset_) {
            reset_ = true;
            InviView();
        }
    });
}

void NewbieGuide_view::CreateTounchControlLayer() {
    clipTemple = engine::Sprite::createWithSpriteFrameName(kGuideStencilFrame);
    clipTemple->setContentSize({kStencilSize, kStencilSize});
    clipTemple->setPosition(kParkX, 0);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Created with opacity 0, the layer stays clear until startGuideEffect applies a step's
    // opacity.
    ColordrawNode = engine::LayerColor::create(engine::Color3B::black(), 0, {win.width, kDarkLayerHeight});
    ColordrawNode->setName("ColordrawNode");
    ColordrawNode->setAnchorPoint({0, 0});
    clip = engine::ClippingNode::create(clipTemple);
    clip->setName("clip");
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->setAnchorPoint({0, 0});
    clip->addChild(ColordrawNode);
    // The clip hangs under showNode, so hiding that node hides the dark layer and its hole
    // together.
    showNode->addChild(clip, 1);
}

void NewbieGuide_view::registerEvent() {
    engine::TouchListener filter;
    filter.swallowTouches = true;
    filter.onTouchBegan = [this](engine::Touch& touch) {
        // Without a rect the filter claims nothing, and blocking touches is left to the tap panel.
        // This test must come first: CheckTounchRect also returns false without a rect, which
        // would make the filter swallow every touch.
        if (!checkRect)
            return false;
        const engine::Vec2 at = touch.getLocation();
        engine::logInfo(kTag, "onTouchBegan ", at.x, " ", at.y);
        // Returning true claims the touch and swallows it; false lets it go on to the control
        // beneath.
        return !CheckTounchRect(at.x, at.y);
    };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListenerWithSceneGraphPriority(std::move(filter),
                                                                                                  this);
    tounchNode->setSwallowTouches(true);
    tounchNode->addClickEventListener([this](engine::ui::Widget*) {
        engine::logInfo(kTag, "NewbieGuide_view onhookClicked ", isControlTounch);
        // The panel is also on while the focus runs, whatever the mode. A tap then is swallowed
        // but reported only in tap-anywhere mode.
        if (isControlTounch)
            dispatchGlobaleEvent("newbieguide", "tounch_click");
    });
}

void NewbieGuide_view::setTounchControlRect(float pos_x, float pos_y, float width, float height, bool iscloseshow,
                                            int opacity) {
    checkRect = CheckRect{pos_x, pos_y, width, height};
    // The stencil is kStencilSize square, so the scale that fits it to the control is size over
    // 86: a control of 172 by 43 gives 2 and 0.5.
    ShowRectScale_x = width / kStencilSize;
    ShowRectScale_y = height / kStencilSize;
    // The flag works against its name: when true, endFocus leaves the click prompt out.
    IsShowRectEffect = iscloseshow;
    EffectOpacity = opacity;
}

// Bubbles added here stay hidden with promptNode until the step shows its prompts, and InviView
// removes them.
void NewbieGuide_view::AddPromptView(const engine::NodePtr& view) {
    if (promptNode && view)
        promptNode->addChild(view);
}

void NewbieGuide_view::startGuideEffect() {
    if (!tounchNode)
        return;
    // A focus still running ends here: its end would show a second prompt beside this step's.
    clipTemple->stopAllActionsByTag(kFocusTag);
    focusing_ = false;
    // The panel takes all touches while the hole is still closing in; endFocus gives it its
    // lasting state.
    tounchNode->setTouchEnabled(true);
    showNode->setVisible(BackTemple);
    // InviView keeps EffectOpacity, so a step without a rect has the opacity last set. The value
    // must lie within 0 to 255, as the cast keeps only the low byte.
    if (EffectOpacity)
        ColordrawNode->setOpacity(uint8_t(*EffectOpacity));
    // With no control to close in on there is no focus: the prompts show at once, and the panel
    // stays on only in tap-anywhere mode.
    if (!checkRect) {
        tounchNode->setTouchEnabled(isControlTounch);
        promptNode->setVisible(true);
        return;
    }
    // The rect is in world coordinates, while the stencil is placed in the clip's own space.
    clipTemple->setPosition(clip->convertToNodeSpace({checkRect->x, checkRect->y}));
    // The hole starts at 86 * 13 = 1118 units a side and shrinks to the control's size in
    // kFocusSeconds.
    clipTemple->setScale(kStencilStartScale);
    focusing_ = true;
    auto focus = engine::Sequence::create({engine::ScaleTo::create(kFocusSeconds, ShowRectScale_x, ShowRectScale_y),
                                           engine::CallFunc::create([this] { endFocus(); })});
    focus->setTag(kFocusTag);
    clipTemple->runAction(focus);
}

void NewbieGuide_view::endFocus() {
    focusing_ = false;
    // For a step that points at a control this turns the panel off, so touches inside the rect can
    // reach the control.
    tounchNode->setTouchEnabled(isControlTounch);
    promptNode->setVisible(true);
    if (!checkRect || IsShowRectEffect)
        return;
    GLOBAL_ARMATURE_MANAGER()->addArmatureFileInfo(kClickPromptFile);
    engine::ArmaturePtr prompt = engine::Armature::create(kClickPromptArmature);
    prompt->setName("ClickEffect");
    prompt->setPosition(promptNode->convertToNodeSpace({checkRect->x, checkRect->y}));
    promptNode->addChild(prompt);
    prompt->getAnimation()->play("Animation1", -1, 1);
    // promptNode owns the armature; this plain pointer is valid only while it stays a child, so
    // InviView clears it along with the children.
    ClickEffect = prompt.get();
}

void NewbieGuide_view::InviView() {
    if (!tounchNode)
        return;
    BackTemple = false;
    showNode->setVisible(false);
    checkRect.reset();
    // The focus must be stopped here, or its last action would call endFocus and show promptNode
    // again after the step was taken down.
    clipTemple->stopAllActionsByTag(kFocusTag);
    focusing_ = false;
    clipTemple->setPosition(kParkX, 0);
    promptNode->removeAllChildren();
    ClickEffect = nullptr;
    promptNode->setVisible(false);
    isControlTounch = false;
    tounchNode->setTouchEnabled(false);
}

// The rect is given by its centre and its edges count as inside. With centre (100, 50) and size 40
// by 20, x runs from 80 to 120 and y from 40 to 60, so (120, 60) is inside and (121, 60) is not.
bool NewbieGuide_view::CheckTounchRect(float x, float y) const {
    if (!checkRect)
        return false;
    const float hw = checkRect->width / 2, hh = checkRect->height / 2;
    return x >= checkRect->x - hw && x <= checkRect->x + hw && y >= checkRect->y - hh && y <= checkRect->y + hh;
}

// Also true while a focus runs, so it does not by itself mean tap-anywhere mode; controlTouch
// tells that.
bool NewbieGuide_view::tapPanelOn() const {
    return tounchNode && tounchNode->isTouchEnabled();
}
bool NewbieGuide_view::backdropShown() const {
    return showNode && showNode->isVisible();
}
bool NewbieGuide_view::promptShown() const {
    return promptNode && promptNode->isVisible();
}
engine::Node* NewbieGuide_view::tapPanel() const {
    return tounchNode;
}
engine::Node* NewbieGuide_view::darkLayer() const {
    return ColordrawNode.get();
}
engine::Node* NewbieGuide_view::stencil() const {
    return clipTemple.get();
}
// Null until a focus ends with a click prompt, and again after InviView.
engine::Node* NewbieGuide_view::clickPrompt() const {
    return ClickEffect;
}

} // namespace app
