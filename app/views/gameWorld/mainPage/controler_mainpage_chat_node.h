#pragma once
// The world chat node in the main page's top layer. Closed it keeps to a band along the bottom edge
// that every screen leaves empty, showing the newest line (clipped to the band), the text field, the
// send button and three running arrows; open, a list of the last 30 lines. It enters the chat room ({0}) when made,
// sends a typed line as typed when it is not empty, and draws the lines the chat model announces (its own lines come
// back through the server's broadcast). Listeners go when its view leaves the scene.
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

namespace engine::ui {
class ListView;
class TextField;
} // namespace engine::ui

namespace app {

class model_chatContent;

// The height of the band along the bottom edge where the closed chat stands; every screen's layout
// leaves it empty.
inline constexpr float kChatBandHeight = 30;
inline constexpr const char* kChatNodeTimeline = "ui_instance/mainPage/top_layer/mainpage_chat_node";
inline constexpr const char* kArrowLit = "ui_image/mainpage/function_buttons/img_mfb_arrow22.png";
inline constexpr const char* kArrowDim = "ui_image/mainpage/function_buttons/img_mfb_arrow21.png";

// A world entry's row: "[世界]", the VIP image, the sender, the text; null for other kinds.
engine::NodePtr chatRowFor(const model_chatContent& entry);

class controler_mainpage_chat_node {
public:
    explicit controler_mainpage_chat_node(engine::Node* view);
    engine::Node* getView() const { return view_; }

    // The send button's action and the open/close toggle.
    void sendTyped();
    void toggle();
    bool isOpen() const { return open_; }
    int arrowPhase() const { return arrowPhase_; }
    char arrowDirection() const { return direction_; }
    engine::ui::ListView* list() const { return list_; }
    engine::Node* newestHolder() const { return holder_; }
    const GlobalEventListenerMap& listeners() const { return listeners_.map(); }

private:
    void addContent(const Value& payload);
    void rebuild();
    void playClip(const char* name);
    void stepArrows();
    void flipArrows(bool flipped);

    engine::Node* view_ = nullptr;
    engine::Node* node1_ = nullptr;
    engine::ui::TextField* field_ = nullptr;
    engine::ui::ListView* list_ = nullptr;
    engine::Node* holder_ = nullptr;
    engine::Node* arrows_[3] = {nullptr, nullptr, nullptr};
    engine::TimelinePtr timeline_;
    bool open_ = false;
    int arrowPhase_ = 0;
    char direction_ = 't';
    float elapsed_ = 0;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
