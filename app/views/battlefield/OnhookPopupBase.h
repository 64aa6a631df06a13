#pragma once
// What the four idle popups share: a layout of the design size placed at the screen centre minus
// (640, 360), its dimmed backdrop "shadow_layout" and its panel "main_layout", under which every
// other node is looked up (a missing one is logged), and an opening animation that does nothing.
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine::ui {
class Button;
}

namespace app {

class OnhookPopupBase : public engine::Node {
public:
    explicit OnhookPopupBase(std::string layout);
    void openAnimationEffect() {}

    engine::NodePtr root;
    engine::Node *shadow_layout = nullptr, *main_layout = nullptr;

protected:
    // The named node under "main_layout" (or under `parent`), or null with a log line.
    engine::Node* need(const char* name, engine::Node* parent = nullptr) const;
    template <typename T> T* needAs(const char* name, engine::Node* parent = nullptr) const {
        return dynamic_cast<T*>(need(name, parent));
    }
    // The button closes the popup, after the button sound when `sound`.
    void closeOn(engine::ui::Button* button, bool sound);
    void closePopup();

    std::string layout_;
};

} // namespace app
