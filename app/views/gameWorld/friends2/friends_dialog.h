#pragma once
// The friend dialog (`friends_dialog`): one friend with delete, mail, team and spar (the last two
// only for an online friend). It keeps a copy of the friend's record. A spar names the friend in
// FRIENDSQC, brings the battle view forward, hands the duel's battle request in and hides the
// friends screens; "unhide" shows them again.
#include <memory>
#include <string>

#include "app/models/player/model_friendsManager.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

class friends_dialog : public GameDialog {
public:
    friends_dialog();
    std::string_view typeName() const override { return "friends_dialog"; }
    void update(const friends& record);
    const friends& record() const { return record_; }
    void remove();
    void mail();
    void team();
    void spar();

private:
    friends record_;
    mainpage::OwnedListeners listeners_;
};

// The mail-to-player dialog (`friends_send_mail`): one text field (at most 100 characters) and
// send; it sends {GUID, 1, text} and closes at once.
class friends_send_mail : public GameDialog {
public:
    static constexpr int kMaxText = 100;
    friends_send_mail();
    std::string_view typeName() const override { return "friends_send_mail"; }
    void update(const std::string& guid) { guid_ = guid; }
    const std::string& addressee() const { return guid_; }
    void send();

private:
    std::string guid_;
};

} // namespace app
