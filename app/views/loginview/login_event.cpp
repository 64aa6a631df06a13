/*
 * Carries the login from the saved account to the connection, with bus events as its only input.
 * event_invidata sets the first account state; the account and start buttons then lead to a popup,
 * the log-out question or a dial. The popups send what was typed back as further events, which are
 * tested, put into the shared login data and followed by a connect call. The success and failure
 * events bring button, label and `operationState` back into step. `target_` is used without a null
 * test, so the scene must outlive this object.
 */
#include "app/views/loginview/login_event.h"

#include <cmath>

#include "app/models/Data_Login.h"
#include "app/net/LoginFlow.h"
#include "app/net/MessageLogic.h"
#include "app/tools/ManagerSDK.h"
#include "app/tools/Script2J.h"
#include "app/views/UI_Manager.h"
#include "app/views/loginview/LoginScene.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "loginview";

// Counts bytes, not characters: with three-byte UTF-8 characters, two make 6 and pass, while seven
// make 21 and fail.
bool lengthOk(const std::string& text) {
    return text.size() >= kMinCredentialBytes && text.size() <= kMaxCredentialBytes;
}

// The texts of a list payload; a missing or non-text element counts as an empty text.
std::string textAt(const Value& payload, double i) {
    // Positions count from 1: account, password, then the repeated password of a registration.
    return payload.get(i).asText("");
}

// Account then password: the toast of the first test that fails, and false.
bool credentialsOk(const std::string& account, const std::string& password) {
    // The account is tested first, so two bad texts raise one toast, the account's.
    if (!lengthOk(account)) {
        UIManager_CreatePrompt_Bar(kAccountLengthText);
        return false;
    }
    if (!lengthOk(password)) {
        UIManager_CreatePrompt_Bar(kPasswordLengthText);
        return false;
    }
    return true;
}
} // namespace

// A 4-byte account does not count, a 5-byte one does.
bool hasUsableAccount() {
    return Data_Login().account.size() > kMinSavedAccountBytes;
}

login_event::login_event(LoginScene* target) : target_(target) {}

void login_event::register_event() {
    // Drops the listeners of an earlier call first, so registering again starts from an empty set.
    remove_event();
    // Wraps a handler so that it receives the event's payload instead of the event. The handlers
    // below capture `this`, which is why the destructor removes the listeners.
    auto on = [](const char* event, std::function<void(const Value&)> handler) {
        return GlobalEventConfig{kLoginModule, event,
                                 [handler = std::move(handler)](engine::EventCustom& e) { handler(usedata(e)); }, 1,
                                 ""};
    };
    eventlisen = createGlobalEventListenerWithConfig({
        on("event_invidata", [this](const Value&) { event_invidata(); }),
        on("event_start", [this](const Value&) { event_login(); }),
        on("event_createloginview", [this](const Value&) { event_CreateloginView(); }),
        on("event_loginAccount", [this](const Value& v) { event_loginAccount(v); }),
        on("event_loginAccountsucceed", [this](const Value&) { event_loginAccountsucceed(); }),
        on("event_loginAccountfail", [this](const Value&) { event_loginAccountfail(); }),
        on("event_createregister", [this](const Value&) { event_createRegister(); }),
        on("event_registeraccount", [this](const Value& v) { event_registerAccount(v); }),
        on("event_registercancel", [this](const Value&) { event_registerCancel(); }),
        on("event_registersucceed", [this](const Value&) { event_registersucceed(); }),
        on("event_chooseserver", [this](const Value& v) { event_chooseserver(v); }),
    });
}

void login_event::remove_event() {
    eventlisen.removeAll();
}

// Also makes the button visible again after event_CreateloginView or confirmLogout has hidden it.
// Any state but 1 gets the login title.
void login_event::setAccountState(int state) {
    operationState = state;
    target_->setAccountButton(state == 1 ? kAccountButtonLogout : kAccountButtonLogin, true);
}

// Only a weak reference is kept, so a popup that closes itself is not held alive from here.
void login_event::showAccountPopup() {
    loginView_ = target_->execute_LoginAccountShow();
}

void login_event::showRegisterPopup() {
    registerView_ = target_->execute_RegisterShow();
}

// A popup that has already gone fails the lock, and only the reference is cleared.
void login_event::closePopup(std::weak_ptr<engine::Node>& popup) {
    if (engine::NodePtr open = popup.lock())
        open->removeFromParent();
    popup.reset();
}

// ---------------------------------------------------------------- the intro's end

void login_event::event_invidata() {
    model_Login& login = Data_Login();
    // Only a loaded channel bridge can show a channel's login: without one (always on the desktop)
    // the player logs in with the game's own account.
    if (isChannelLoginType(login.login_type) && !Script2J_isLoaded()) {
        engine::logInfo(kTag, "no channel bridge for login type ", login.login_type, ": the own account is used");
        login.login_type = 0;
    }
    // Chooses the starting state from the saved data alone; nothing is sent to a server for it
    // here.
    if (hasUsableAccount()) {
        setAccountState(1);
        target_->setCurrentShowAccount(login.account, true);
    } else {
        setAccountState(0);
        target_->setCurrentShowAccount("", false);
    }
    ManagerSDK::GameLoginLogic();
    UIManager::CreateGameGonggao();
}

// ---------------------------------------------------------------- start and account buttons

void login_event::event_login() {
    if (!hasUsableAccount()) {
        event_CreateloginView();
        return;
    }
    model_Login& login = Data_Login();
    // The wait prompt goes up before the dial: a dial that fails at once closes it by its mark,
    // which must find it already open.
    WaitParams wait;
    wait.mark = kLoginWaitMark;
    wait.content = kLoginWaitText;
    UIManager::CreatePrompt_Wait(std::move(wait));
    // Recorded and saved whatever the connection's outcome.
    login.RecordChooseServer();
    login.saveToLocal();
    // 2 is what event_loginAccount sets, so while it still stands a start goes straight to
    // ConnectMS_Logic. Any other value, such as the 3 of a registration, becomes 1 and goes
    // through ConnectLS_Logic.
    if (login.Logic_Operation == 2) {
        Msg_Logic().ConnectMS_Logic();
    } else {
        login.Logic_Operation = 1;
        Msg_Logic().ConnectLS_Logic();
    }
}

// One button, two uses: state 0 opens a login, any other state asks about logging out first.
void login_event::event_CreateloginView() {
    if (operationState == 0) {
        // Hidden while the login is under way; setAccountState shows it again on success or
        // failure.
        target_->setAccountButton(kAccountButtonLogin, false);
        if (isChannelLoginType(Data_Login().login_type) && Script2J_Login())
            return; // the host shows the channel's login
        // Reached for the game's own account, and also when Script2J_Login returns false.
        showAccountPopup();
        return;
    }
    OperateParams ask;
    ask.mark = kLogoutMark;
    ask.title = kLogoutTitle;
    ask.content = kLogoutText;
    ask.listenButton = [this](int button) {
        // The second button changes nothing: state, label and account stay as they were.
        if (button == 1)
            confirmLogout();
    };
    UIManager::CreatePrompt_Operate_1(std::move(ask));
}

void login_event::confirmLogout() {
    target_->setAccountButton(kAccountButtonLogout, false);
    target_->setCurrentShowAccount("", false);
    // The account itself stays in the login data: the channel's logout callback empties it.
    if (isChannelLoginType(Data_Login().login_type) && Script2J_Logout())
        return;
    // With no channel logout under way, the player goes straight on to choosing another account.
    showAccountPopup();
}

// ---------------------------------------------------------------- the popups' requests

void login_event::event_loginAccount(const Value& payload) {
    const std::string account = textAt(payload, 1), password = textAt(payload, 2);
    // A failed test leaves the popup open with nothing stored, so the texts can be corrected.
    if (!credentialsOk(account, password))
        return;
    model_Login& login = Data_Login();
    // Operation, account and password are all in place before the dial. They are only set in
    // memory here; event_loginAccountsucceed saves them.
    login.Logic_Operation = 2;
    login.account = account;
    login.password = password;
    Msg_Logic().ConnectLS_Logic();
}

void login_event::event_registerAccount(const Value& payload) {
    const std::string account = textAt(payload, 1), password = textAt(payload, 2), again = textAt(payload, 3);
    if (!credentialsOk(account, password))
        return;
    // Compared only after both length tests: a 5-byte account gets the length toast even if the
    // passwords differ too.
    if (password != again) {
        UIManager_CreatePrompt_Bar(kPasswordsDifferText);
        return;
    }
    model_Login& login = Data_Login();
    login.account = account;
    login.password = password;
    login.Logic_Operation = 3;
    Msg_Logic().ConnectLS_Logic();
}

void login_event::event_createRegister() {
    loginView_.reset(); // it closed itself
    showRegisterPopup();
}

void login_event::event_registerCancel() {
    registerView_.reset(); // it closed itself
    showAccountPopup();
}

void login_event::event_chooseserver(const Value& payload) {
    model_Login& login = Data_Login();
    const double index = payload.asNumber(-1);
    // Whole and within int range before it is turned into one.
    const bool whole = index >= 1 && index <= 2147483647.0 && std::floor(index) == index;
    // The range test comes before the conversion, since turning an out-of-range double into an int
    // is undefined. A payload of 3 passes if the list has server 3; 2.5, 0 and the fallback -1 are
    // refused.
    if (!whole || !login.ServerList.count(int(index))) {
        engine::logWarn(kTag, "a server choice without a server in the list; the chosen server stays");
        return;
    }
    // Changes the choice in memory and on screen; event_login records and saves it when the player
    // starts.
    login.chooseserver = int(index);
    target_->execute_UpdateChooseServer();
}

// ---------------------------------------------------------------- the login server's replies

void login_event::event_loginAccountsucceed() {
    closePopup(loginView_);
    setAccountState(1);
    target_->setCurrentShowAccount(Data_Login().account, true);
    Data_Login().saveToLocal();
}

// Does not close the account popup, so it can be used for another try.
void login_event::event_loginAccountfail() {
    setAccountState(0);
    target_->setCurrentShowAccount("", false);
}

// Ends like a login by hand, but closes the register popup.
void login_event::event_registersucceed() {
    closePopup(registerView_);
    setAccountState(1);
    target_->setCurrentShowAccount(Data_Login().account, true);
    Data_Login().saveToLocal();
}

} // namespace app
