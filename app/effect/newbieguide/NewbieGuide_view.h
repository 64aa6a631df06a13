#pragma once
// The guide overlay: the view a guide step lays over the whole screen. A dark layer with a hole
// over one control (an inverted clipping node whose stencil is the hole), a focus effect that
// closes the hole in on the control, the step's speech bubbles and a looping click prompt, and a
// touch filter that lets through only touches that begin inside the control's rect. In
// tap-anywhere mode its tap panel takes every touch and reports each tap as ("newbieguide",
// "tounch_click"). It knows nothing of guides: the guide control drives it.
//
// The filter hangs on the view's root (always visible while the view is in the scene), since the
// engine gives no touch to a hidden node and the backdrop holding the dark layer is hidden while
// a step shows no backdrop; the filter acts the same either way.
#include <memory>
#include <optional>

#include "app/views/ViewBase.h"
#include "engine/base/Geometry.h"

namespace engine {
class ClippingNode;
class LayerColor;
class Sprite;
namespace ui {
class Widget;
}
} // namespace engine

namespace app {

inline constexpr const char* kGuideOverlayLayout = "ui_instance/guide/newguide_node";
inline constexpr const char* kGuideSheet = "ui_image/guide/guide.plist";
inline constexpr const char* kGuideStencilFrame = "ui_image/common/image/blank2.png";
inline constexpr const char* kClickPromptFile = "animation/clickprompt/clickprompt";
inline constexpr const char* kClickPromptArmature = "clickprompt";
inline constexpr float kStencilSize = 86;
inline constexpr float kStencilStartScale = 13;
inline constexpr double kFocusSeconds = 0.3;

class NewbieGuide_view : public ViewBase {
public:
    struct CheckRect {
        float x = 0, y = 0, width = 0, height = 0; // x, y: the centre, in world coordinates
    };
    NewbieGuide_view();
    ~NewbieGuide_view() override;
    // The overlay as the guide control builds it: the stencil's sheet in the frame cache first.
    static std::shared_ptr<NewbieGuide_view> create();
    std::string_view typeName() const override { return "NewbieGuide_view"; }

    void setTounchControlRect(float pos_x, float pos_y, float width, float height, bool iscloseshow = false,
                              int opacity = 0);
    void setIsShowBackTemple(bool flag) { BackTemple = flag; }
    void setIsControlTounch(bool flag) { isControlTounch = flag; }
    void AddPromptView(const engine::NodePtr& view);
    void startGuideEffect();
    void InviView();
    bool CheckTounchRect(float x, float y) const;

    // What the overlay shows and how it takes touches, for its tests and the self-playing player.
    const std::optional<CheckRect>& rect() const { return checkRect; }
    bool controlTouch() const { return isControlTounch; }
    bool tapPanelOn() const;
    bool focusing() const { return focusing_; }
    bool backdropShown() const;
    bool promptShown() const;
    std::optional<int> effectOpacity() const { return EffectOpacity; }
    engine::Node* promptContainer() const { return promptNode; }
    engine::Node* tapPanel() const;
    engine::Node* darkLayer() const;
    engine::Node* stencil() const;
    engine::ClippingNode* clipper() const { return clip.get(); }
    engine::Node* clickPrompt() const;

private:
    // The construction steps, in order; the last registers the reset once the root has entered.
    void build();
    void CreateTounchControlLayer();
    void registerEvent();
    void endFocus();

    engine::ui::Widget* tounchNode = nullptr;
    engine::Node* showNode = nullptr;
    engine::Node* promptNode = nullptr;
    std::shared_ptr<engine::ClippingNode> clip;
    std::shared_ptr<engine::Sprite> clipTemple;
    std::shared_ptr<engine::LayerColor> ColordrawNode;
    engine::Node* ClickEffect = nullptr;

    bool BackTemple = false;
    bool isControlTounch = false;
    std::optional<CheckRect> checkRect;
    float ShowRectScale_x = 1, ShowRectScale_y = 1;
    bool IsShowRectEffect = false;
    std::optional<int> EffectOpacity;
    bool focusing_ = false;
    bool reset_ = false; // the reset once the root has entered was made
};

} // namespace app
