/*
 * Opens the older friends screen on its first tab and has the system listen for its opening event
 * as soon as it is constructed.
 */
#include "app/views/gameWorld/friends/friendsSystem.h"

namespace app::legacy {

UI_Friends::UI_Friends()
    : LegacyListFrame("UI_Friends", kFriendsLayout, {{kFriendsRes, sheetRecord("ui_image/friends/", "friends")}}) {
    passHeaderTouches();
    showTab(1);
}

friendsSystem::friendsSystem()
    : LegacySystem("legacy::friendsSystem", {{"model_friendsManager", "openfriends"}}, "the older friends screen") {
    hearOpeners();
}

} // namespace app::legacy
