#pragma once
// The older friends screen's two dialogs, each holding a copy of its entry and showing its name:
// the invitation dialog (`friends_invite_dialog`: accept {GUID, 1}, refuse {GUID, 0}, each then
// closes) and the friend dialog (`friends_click_dialog`: delete {GUID} then closes; mail and info
// do nothing). Nothing in the client makes a friend dialog; the UI manager's
// createFriendsInviteDialog makes the invitation dialog.
#include "app/models/player/model_friendsManager.h"
#include "app/views/dialogs/GameDialogs.h"

namespace app::legacy {

inline constexpr const char* kFriendsInviteDialogLayout = "ui_instance/friends/friends_invite_dialog";
inline constexpr const char* kFriendsClickDialogLayout = "ui_instance/friends/friends_dialog";

class friends_invite_dialog : public GameDialog {
public:
    friends_invite_dialog();
    std::string_view typeName() const override { return "friends_invite_dialog"; }
    void update(const friends& entry);
    const friends& entry() const { return entry_; }
    void answer(int64_t agree);

private:
    friends entry_;
};

class friends_click_dialog : public GameDialog {
public:
    friends_click_dialog();
    std::string_view typeName() const override { return "friends_click_dialog"; }
    void update(const friends& entry);
    const friends& entry() const { return entry_; }
    void remove();

private:
    friends entry_;
};

} // namespace app::legacy
