#pragma once
// The login scene's logic: it hears every ("login", ...) bus event, keeps the account state
// (`operationState`: 0 no account shown, 1 an account is current), tests account and password
// before anything is sent, opens and closes the account and register popups, and starts the
// connection (login server first, or the game server directly when a token is already held).
#include <memory>
#include <string>

#include "app/commonLib/GlobalEvent.h"

namespace engine {
class Node;
}

namespace app {

class LoginScene;

inline constexpr const char* kLoginModule = "login";
inline constexpr const char* kLoginWaitText = "请稍等正在拼命连接中";
inline constexpr const char* kAccountLengthText = "账号长度大小在6~20之间";
inline constexpr const char* kPasswordLengthText = "密码长度大小在6~20之间";
inline constexpr const char* kPasswordsDifferText = "两次输入密码不一样";
inline constexpr const char* kLogoutMark = "logoutoper";
inline constexpr const char* kLogoutTitle = "注销";
inline constexpr const char* kLogoutText = "\n    是否注销当前账户？";
inline constexpr const char* kAccountButtonLogin = "登陆账号";
inline constexpr const char* kAccountButtonLogout = "注销";

// Lengths in bytes of the text as typed.
inline constexpr size_t kMinCredentialBytes = 6;
inline constexpr size_t kMaxCredentialBytes = 20;
// A saved account must be longer than this to count as one.
inline constexpr size_t kMinSavedAccountBytes = 4;

// Whether the login data holds an account that counts (longer than 4 bytes).
bool hasUsableAccount();

class login_event {
public:
    explicit login_event(LoginScene* target);
    ~login_event() { remove_event(); }
    login_event(const login_event&) = delete;
    login_event& operator=(const login_event&) = delete;

    // One listener per event of the list (all eleven have a handler), priority 1.
    void register_event();
    void remove_event();
    bool isRegistered() const { return !eventlisen.empty(); }

    // ---- the handlers, by event
    void event_invidata();                            // "event_invidata"
    void event_login();                               // "event_start"
    void event_CreateloginView();                     // "event_createloginview"
    void event_loginAccount(const Value& payload);    // "event_loginAccount"
    void event_loginAccountsucceed();                 // "event_loginAccountsucceed"
    void event_loginAccountfail();                    // "event_loginAccountfail"
    void event_createRegister();                      // "event_createregister"
    void event_registerAccount(const Value& payload); // "event_registeraccount"
    void event_registerCancel();                      // "event_registercancel"
    void event_registersucceed();                     // "event_registersucceed"
    void event_chooseserver(const Value& payload);    // "event_chooseserver"

    int operationState = 0;
    // The popups this logic opened and has not closed or seen close (null when none).
    engine::Node* accountPopup() const { return loginView_.lock().get(); }
    engine::Node* registerPopup() const { return registerView_.lock().get(); }

private:
    // The title of the account button and the state, always together.
    void setAccountState(int state);
    void showAccountPopup();
    void showRegisterPopup();
    // Button 1 of the log-out question.
    void confirmLogout();
    void closePopup(std::weak_ptr<engine::Node>& popup);

    LoginScene* target_;
    std::weak_ptr<engine::Node> loginView_, registerView_;
    GlobalEventListenerMap eventlisen;
};

} // namespace app
