#pragma once
// The older friends screen (`UI_Friends` in namespace legacy, beside the live friends2 screen):
// three tabs (friends, invitations, recommended players) over one list of two-column rows, the
// control strip of the invitation tab (invite by name, accept every invitation), the invitation
// dialog and the friend dialog. No module of the game loads its system: the live friends screen
// answers "openfriends". A system made by its user (a test, the self-playing tour) hears
// ("model_friendsManager", "openfriends") and opens the screen (legacy/LegacySystem.h).
#include "app/views/gameWorld/friends/friends_scrollview.h"
#include "app/views/gameWorld/legacy/LegacyListFrame.h"
#include "app/views/gameWorld/legacy/LegacySystem.h"

namespace app::legacy {

inline constexpr const char* kFriendsLayout = "ui_instance/friends/friends_layer";
inline constexpr const char* kFriendsRes = "ui_image/friends/friends";

class UI_Friends : public LegacyListFrame<Family::friends, friends_scrollview> {
public:
    UI_Friends();
    std::string_view typeName() const override { return "UI_Friends"; }
};

class friendsSystem : public LegacySystem<UI_Friends> {
public:
    friendsSystem();
};

} // namespace app::legacy
