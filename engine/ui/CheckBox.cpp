/*
 * Turns the widget's touch events into changes of state and reports them to a single listener.
 * CheckBox flips on release; Slider maps the touch's place along its bar to a whole number from 0
 * to its maximum, both on the press and on each move. Both run the base class's handling first,
 * then change their own state, then call the listener, so the listener reads the new value from
 * the sender.
 */
#include "engine/ui/CheckBox.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox() {
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
}

CheckBoxPtr CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    auto c = create();
    c->loadTextures(background, "", cross, "", "", type);
    return c;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    backgroundSelected_ = takeImage(backgroundSelected, type);
    cross_ = takeImage(cross, type);
    backgroundDisabled_ = takeImage(backgroundDisabled, type);
    crossDisabled_ = takeImage(crossDisabled, type);
    // Loaded last because the background alone gives the natural size, and this call is the one
    // that refreshes it.
    loadTextureBackGround(background, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    background_ = takeImage(name, type);
    refreshAdaptedSize();
}

void CheckBox::releaseUpEvent() {
    // Holds a reference to this object until the method ends, since a handler may drop the last
    // one held elsewhere. The Slider's touch handlers do the same.
    NodePtr keep = weak_from_this().lock();
    Widget::releaseUpEvent();
    selected_ = !selected_;
    // A copy is called, so the listener may replace or clear eventCallback_ while it runs.
    auto cb = eventCallback_;
    if (cb)
        cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const CheckBox&>(source);
    background_ = s.background_, backgroundSelected_ = s.backgroundSelected_, cross_ = s.cross_;
    backgroundDisabled_ = s.backgroundDisabled_, crossDisabled_ = s.crossDisabled_;
    selected_ = s.selected_;
    eventCallback_ = s.eventCallback_;
}

// ---------------------------------------------------------------- Slider

Slider::Slider() {
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    bar_ = takeImage(name, type);
    refreshAdaptedSize();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    ballNormal_ = takeImage(normal, type);
    ballPressed_ = takeImage(pressed, type);
    ballDisabled_ = takeImage(disabled, type);
}

// Silent, unlike followTouch(), which reports a change.
void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, maxPercent_);
}

void Slider::setMaxPercent(int max) {
    // A maximum of at least 1 keeps the clamp range valid. The percentage is then clamped again:
    // 80 of 100 becomes 50 when the maximum drops to 50.
    maxPercent_ = std::max(1, max);
    setPercent(percent_);
}

// Rounds to the nearest step: x = 50 on a bar 200 wide with a maximum of 100 gives 25. Touches
// past either end stick to 0 or the maximum, and a bar without width is left alone to avoid
// dividing by zero.
void Slider::followTouch(Vec2 worldPoint) {
    float width = getContentSize().width;
    if (width <= 0)
        return;
    float x = convertToNodeSpace(worldPoint).x;
    int next = std::clamp(int(std::lround(x / width * float(maxPercent_))), 0, maxPercent_);
    // Small moves within one step report nothing.
    if (next == percent_)
        return;
    percent_ = next;
    fire(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::fire(EventType type) {
    auto cb = eventCallback_;
    if (cb)
        cb(this, type);
}

void Slider::pushDownEvent() {
    NodePtr keep = weak_from_this().lock();
    Widget::pushDownEvent();
    // The listener hears of the press before the jump to the touched place, so at this event
    // getPercent() still gives the old value.
    fire(EventType::ON_SLIDEBALL_DOWN);
    followTouch(getTouchBeganPosition());
}

void Slider::moveEvent() {
    NodePtr keep = weak_from_this().lock();
    Widget::moveEvent();
    followTouch(getTouchMovePosition());
}

void Slider::releaseUpEvent() {
    NodePtr keep = weak_from_this().lock();
    Widget::releaseUpEvent();
    // The percentage is not worked out again on release; it stays where the last press or move put
    // it.
    fire(EventType::ON_SLIDEBALL_UP);
}

void Slider::cancelUpEvent() {
    NodePtr keep = weak_from_this().lock();
    Widget::cancelUpEvent();
    fire(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const Slider&>(source);
    bar_ = s.bar_, progress_ = s.progress_;
    ballNormal_ = s.ballNormal_, ballPressed_ = s.ballPressed_, ballDisabled_ = s.ballDisabled_;
    percent_ = s.percent_, maxPercent_ = s.maxPercent_;
    // The copy calls the same listener, but passes itself as the sender.
    eventCallback_ = s.eventCallback_;
}

} // namespace engine::ui
