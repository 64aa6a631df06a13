#pragma once
// The two animations with which every dialog and game-world screen opens and closes.
//   popupOut:  the view grows from 0.4 to full size and fades in over 0.25 s (quintic ease-out);
//              the callback follows when both are done
//   popupBack: the view fades out over 0.23 s while it shrinks to 0.4 over 0.25 s (quintic
//              ease-in); the callback follows after 0.25 s
// A backdrop, when given, fades in or out over 0.25 s on its own.
#include <functional>

namespace engine {
class Node;
}

namespace app {

struct PopupParams {
    engine::Node* node = nullptr;       // the view; required
    engine::Node* shadowNode = nullptr; // optional backdrop behind the view
    std::function<void()> callback;     // optional, called once when the view's animation ends
};

struct CommonAction {
    static constexpr float kPopupSeconds = 0.25f;
    static constexpr float kPopupBackFadeSeconds = 0.23f;
    static constexpr float kPopupSmallScale = 0.4f;

    void popupOut(const PopupParams& params) const;
    // Without a callback the view stays shrunk and transparent; every caller removes it in theirs.
    void popupBack(const PopupParams& params) const;
};

const CommonAction& GLOBAL_COMMON_ACTION();

} // namespace app
