/*
 * Runs two dialogs that turn button taps into server requests, events or a further dialog. Their
 * constructors bind the buttons only; update() then supplies the friend's record or the
 * addressee's GUID, and the handlers read that stored value at the moment of the tap. So update()
 * has to come before the player can act, and a later update() changes whom the buttons act on
 * without binding them again.
 */
#include "app/views/gameWorld/friends2/friends_dialog.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/FriendMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "app/views/gameWorld/friends2/friends_item.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/ui/TextField.h"

namespace app {

namespace {
constexpr const char* kDialogLayout = "ui_instance/friends2/friends_dialog";
constexpr const char* kMailLayout = "ui_instance/friends2/friends_send_mail";

// Wraps the action so that the click sound is started first, which matters for actions that close
// the dialog.
void bindSounding(engine::Node* root, const char* name, const char* owner, std::function<void()> action) {
    base::bindButton(root, name, owner, [action = std::move(action)](engine::ui::Widget*) {
        AudioManager::playButton();
        action();
    });
}
} // namespace

friends_dialog::friends_dialog() : GameDialog("friends_dialog", kDialogLayout) {
    engine::Node* root = getResourceNode();
    bindSounding(root, "button_del", "friends_dialog", [this] { remove(); });
    bindSounding(root, "button_mail", "friends_dialog", [this] { mail(); });
    bindSounding(root, "button_info", "friends_dialog", [this] { team(); });
    bindSounding(root, "button_qie", "friends_dialog", [this] { spar(); });
    bindSounding(root, "button_exit", "friends_dialog", [this] { close(); });
    // Hiding changes visibility alone, so record_ and the buttons are as they were when "unhide"
    // arrives.
    const std::string m = model_friendsManager::kModule;
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(m, "hide", [this](engine::EventCustom&) { setVisible(false); }),
        mainpage::on(m, "unhide", [this](engine::EventCustom&) { setVisible(true); }),
    }));
    // The handlers capture this, so they are tied to the dialog's exit and must not outlive it.
    listeners_.removeOnExit(this);
    popOut();
}

void friends_dialog::update(const friends& record) {
    // Stored before drawing because delete, mail, team and spar take the friend's ids and name
    // from this copy.
    record_ = record;
    engine::Node* root = getResourceNode();
    base::setText(base::need(root, "name", "friends_dialog"), record.Name);
    base::setText(base::need(root, "name_0", "friends_dialog"), friendValueText(record, record.grade));
    base::setText(base::need(root, "name_1_0", "friends_dialog"), friendValueText(record, record.strength));
    base::setText(base::need(root, "name_0_1", "friends_dialog"), friendValueText(record, record.vipgrade));
    engine::Node* holder = base::need(root, "Panel_5", "friends_dialog");
    // Emptied even when the record has no captainhero, or the former friend's icon would stay.
    if (holder)
        holder->removeAllChildren();
    if (holder && record.captainhero)
        huodong::putIcon(holder, UIManager::CreateDropOutFrame("卡片", record.captainhero->id));
    // Any mark_online value other than 1 counts as offline and hides both the spar and the team
    // button.
    const bool online = record.mark_online == 1;
    base::setVisible(base::need(root, "button_qie", "friends_dialog"), online);
    base::setVisible(base::need(root, "button_info", "friends_dialog"), online);
}

// Closes without waiting for the server's answer.
void friends_dialog::remove() {
    msgwire::sendRequest(MSG_C2MS_FRIEND_DEL, msgwire::C2MS_FriendGuid{record_.GUID});
    close();
}

// Passes just the GUID on, and leaves this dialog open beneath the mail dialog.
void friends_dialog::mail() {
    UIManager::createFriendsMailDialog(Value::record({{"GUID", record_.GUID}}));
}

// Prefers guid and falls back on GUID: with guid "" and GUID "77", the request carries "77".
void friends_dialog::team() {
    msgwire::sendRequest(MSG_C2MS_FRIEND_TEAM_INFO,
                         msgwire::C2MS_FriendGuid{record_.guid.empty() ? record_.GUID : record_.guid});
}

// The name is set before the battle view is called forward, and "hide" goes out last, after the
// request is handed over. This dialog's own listener answers that "hide", so the dialog is not
// closed.
void friends_dialog::spar() {
    FRIENDSQC = record_.Name;
    dispatchGlobaleEvent("controler_mainpage_zhanyi1_layer", "zhanyi_touched");
    BattleRequest request;
    request.des = "好友切磋";
    request.battletype = model_battle::CONST_BATTLE_TYPE_FRIEND;
    request.guid = record_.GUID;
    request.teamdex = MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
    request.isexecute = true;
    control_battlefieldInstance().addRequestData(std::move(request));
    dispatchGlobaleEvent(model_friendsManager::kModule, "hide");
}

friends_send_mail::friends_send_mail() : GameDialog("friends_send_mail", kMailLayout) {
    engine::Node* root = getResourceNode();
    if (auto* field = base::needAs<engine::ui::TextField>(root, "TextField_2", "friends_send_mail")) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(kMaxText);
    }
    bindSounding(root, "button_mail", "friends_send_mail", [this] { send(); });
    bindSounding(root, "button_exit", "friends_send_mail", [this] { close(); });
    popOut();
}

void friends_send_mail::send() {
    auto* field = base::needAs<engine::ui::TextField>(getResourceNode(), "TextField_2", "friends_send_mail");
    // If the text field is missing from the layout, the text goes out empty.
    msgwire::sendRequest(MSG_C2MS_MAIL_SEND, msgwire::C2MS_MailSend{guid_, 1, field ? field->getString() : ""});
    close();
}

} // namespace app
