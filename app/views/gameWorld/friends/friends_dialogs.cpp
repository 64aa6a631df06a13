/*
 * Each dialog binds its buttons and pops out while it is being constructed; update must then
 * supply the entry, because the requests take their GUID from the copy kept there. The choice
 * buttons send their request and close without waiting for a reply, and the exit buttons just
 * close.
 */
#include "app/views/gameWorld/friends/friends_dialogs.h"

#include "app/net/FriendMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/views/base/NodeBinding.h"

namespace app::legacy {

namespace {
// `before` may be empty, as for the exit buttons. It runs ahead of close because it reads the
// dialog's entry_, which must still exist then.
void bindClose(GameDialog* dialog, engine::Node* root, const char* name, const char* owner,
               std::function<void()> before) {
    base::bindButton(root, name, owner, [dialog, before = std::move(before)](engine::ui::Widget*) {
        if (before)
            before();
        dialog->close();
    });
}
} // namespace

friends_invite_dialog::friends_invite_dialog() : GameDialog("friends_invite_dialog", kFriendsInviteDialogLayout) {
    engine::Node* root = getResourceNode();
    bindClose(this, root, "button_allow", "friends_invite_dialog", [this] { answer(1); });
    bindClose(this, root, "button_refuse", "friends_invite_dialog", [this] { answer(0); });
    bindClose(this, root, "button_exit", "friends_invite_dialog", {});
    popOut();
}

// The whole entry is copied, not just the name: answer needs the GUID later, and a copy stays
// valid when the list that supplied it is rebuilt.
void friends_invite_dialog::update(const friends& entry) {
    entry_ = entry;
    base::setText(base::need(getResourceNode(), "name", "friends_invite_dialog"), entry.Name);
}

void friends_invite_dialog::answer(int64_t agree) {
    msgwire::sendRequest(MSG_C2MS_FRIEND_AGREE, msgwire::C2MS_FriendAgree{entry_.GUID, agree});
}

friends_click_dialog::friends_click_dialog() : GameDialog("friends_click_dialog", kFriendsClickDialogLayout) {
    engine::Node* root = getResourceNode();
    bindClose(this, root, "button_del", "friends_click_dialog", [this] { remove(); });
    base::bindButton(root, "button_mail", "friends_click_dialog", [](engine::ui::Widget*) {});
    base::bindButton(root, "button_info", "friends_click_dialog", [](engine::ui::Widget*) {});
    bindClose(this, root, "button_exit", "friends_click_dialog", {});
    popOut();
}

void friends_click_dialog::update(const friends& entry) {
    entry_ = entry;
    base::setText(base::need(getResourceNode(), "name", "friends_click_dialog"), entry.Name);
}

void friends_click_dialog::remove() {
    msgwire::sendRequest(MSG_C2MS_FRIEND_DEL, msgwire::C2MS_FriendGuid{entry_.GUID});
}

} // namespace app::legacy
