#pragma once
// The older friends screen (`UI_Friends` in namespace legacy, beside the live friends2 screen):
// three tabs (friends, invitations, recommended players) over one list of two-column rows, the
// control strip of the invitation tab (invite by name, accept every invitation), the invitation
// dialog and the friend dialog. No module of the game loads its system: the live friends screen
// answers "openfriends". A system made by its user (a test, the self-playing tour) hears
// ("model_friendsManager", "openfriends") and opens the screen through `open()` on the popup layer
// of the main page's scene; its OpenScreen forgets the screen when it leaves its scene.
#include <memory>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/friends/friends_scrollview.h"
#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"

namespace app::legacy {

inline constexpr const char* kFriendsLayout = "ui_instance/friends/friends_layer";
inline constexpr const char* kFriendsRes = "ui_image/friends/friends";

class UI_Friends : public LegacyFrame {
public:
    UI_Friends();
    ~UI_Friends() override;
    std::string_view typeName() const override { return "UI_Friends"; }

    // Shows the mode of the event's `sender.index`.
    void subtitleClicked(const Value& payload);
    friends_navigation_node* navigation() const { return bar_.get(); }
    friends_scrollview* list() const { return list_.get(); }

private:
    std::unique_ptr<friends_navigation_node> bar_;
    std::unique_ptr<friends_scrollview> list_;
};

class friendsSystem {
public:
    friendsSystem();
    ~friendsSystem();
    friendsSystem(const friendsSystem&) = delete;
    friendsSystem& operator=(const friendsSystem&) = delete;

    // Builds and shows a screen; without the main page's scene, logs and shows none.
    void open();
    // The newest screen while it is on show; null otherwise.
    UI_Friends* openScreen() const;

private:
    base::OpenScreen open_;
    GlobalEventListenerMap listeners_;
};

} // namespace app::legacy
