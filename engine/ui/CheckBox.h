/*
 * Declares two touch-driven widgets that hold their own state and images and tell one listener of
 * changes. State set through the setters is silent, while state changed by touch goes through the
 * overridden event methods, which call the listener. In each, one image gives the natural size:
 * the background for CheckBox, the bar for Slider. The other images can be loaded at any time
 * without touching the size.
 */
#pragma once
// Toggles and sliders: CheckBox (a tap flips it and reports the new state) and Slider (a bar with
// a ball; touching or dragging along it sets the percentage and reports each change).
#include "engine/texture/ImageRef.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class CheckBox;
using CheckBoxPtr = std::shared_ptr<CheckBox>;

// Starts unselected and touch-enabled. Only releaseUpEvent() flips the state; a press or a
// cancelled touch leaves it as it was.
class CheckBox : public Widget {
public:
    // Names the state after the flip: SELECTED means the box has just become selected.
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;

    CheckBox();
    static CheckBoxPtr create() { return std::make_shared<CheckBox>(); }
    static CheckBoxPtr create(const std::string& background, const std::string& cross,
                              TextureResType type = TextureResType::LOCAL);
    std::string_view typeName() const override { return "CheckBox"; }

    // The cross comes third, between the two background variants and the disabled cross; the short
    // create() fills the slots it does not take with empty names.
    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    // The one loader here that refreshes the natural size.
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const ImageRef& getBackGroundImage() const { return background_; }
    const ImageRef& getBackGroundSelectedImage() const { return backgroundSelected_; }
    const ImageRef& getCrossImage() const { return cross_; }
    const ImageRef& getBackGroundDisabledImage() const { return backgroundDisabled_; }
    const ImageRef& getCrossDisabledImage() const { return crossDisabled_; }

    // Setting the state from code reports nothing.
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    // Holds one listener: a second call replaces the first, and an empty function turns reporting
    // off.
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }
    Size getAutoRenderSize() const override { return imageSize(background_); }

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;
    // Flips the state after the base class's handling, then reports it.
    void releaseUpEvent() override;

private:
    ImageRef background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
    bool selected_ = false;
    EventCallback eventCallback_;
};

class Slider;
using SliderPtr = std::shared_ptr<Slider>;

// Its value is a whole number of steps from 0 to getMaxPercent(), so it is a true percentage only
// while the maximum is 100.
class Slider : public Widget {
public:
    // A press sends ON_SLIDEBALL_DOWN, then ON_PERCENTAGE_CHANGED if the touch lands on another
    // step. Moves send only changes, and the touch ends with ON_SLIDEBALL_UP or
    // ON_SLIDEBALL_CANCEL. A cancel does not bring back the earlier value.
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;

    Slider();
    static SliderPtr create() { return std::make_shared<Slider>(); }
    std::string_view typeName() const override { return "Slider"; }

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL) {
        progress_ = takeImage(name, type);
    }
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    const ImageRef& getBarImage() const { return bar_; }
    const ImageRef& getProgressBarImage() const { return progress_; }
    const ImageRef& getBallNormalImage() const { return ballNormal_; }
    const ImageRef& getBallPressedImage() const { return ballPressed_; }
    const ImageRef& getBallDisabledImage() const { return ballDisabled_; }

    // Clamped to 0..max; setting it from code reports nothing.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // Raises a maximum below 1 to 1 and pulls the current value down if it is now too high,
    // without a report.
    void setMaxPercent(int max);
    int getMaxPercent() const { return maxPercent_; }
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }
    Size getAutoRenderSize() const override { return imageSize(bar_); }

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;
    void pushDownEvent() override;
    void moveEvent() override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;

private:
    // Takes a point in world space, converts it to the slider's own and reports only when the step
    // changes.
    void followTouch(Vec2 worldPoint);
    // Does nothing when no listener is set.
    void fire(EventType type);

    ImageRef bar_, progress_, ballNormal_, ballPressed_, ballDisabled_;
    // Kept so that 0 <= percent_ <= maxPercent_ and maxPercent_ >= 1; followTouch() and the
    // setters both rely on it.
    int percent_ = 0, maxPercent_ = 100;
    EventCallback eventCallback_;
};

} // namespace engine::ui
