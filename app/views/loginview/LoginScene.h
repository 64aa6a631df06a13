#pragma once
// The login scene: the shared scene layout with its ten layers, and the login screen on its UI
// layer. Once the entering fade ends it plays the title animation; the title's "finish" starts
// the background timeline and fills the chosen-server row; the background's "Finish" plays the
// server row's and start button's timelines and wires the screen: start button, server list,
// account button, version text, and the login logic's listeners. Before that no control answers.
#include <memory>
#include <string>
#include <string_view>

#include "app/views/ViewBase.h"
#include "app/views/loginview/login_event.h"
#include "engine/base/Geometry.h"

namespace engine {
class Armature;
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace ui
} // namespace engine

namespace app {

inline constexpr const char* kLoginSceneLayout = "ui_instance/login/LoginScene_0";
inline constexpr const char* kLoginBackTimeline = "ui_instance/login/layer_login_back_0";
inline constexpr const char* kNewServerTimeline = "ui_instance/login/Node_newserverFrame";
inline constexpr const char* kStartButtonTimeline = "ui_instance/login/Node_startgameButton";
inline constexpr const char* kLoginTitleAnimation = "animation/login/login_e_title_1";
inline constexpr const char* kLoginTitleArmature = "login_e_title_1";
inline constexpr const char* kStartEffectAnimation = "ui_image/ui_effect/logineffect_button";
inline constexpr const char* kStartEffectArmature = "logineffect_button";
// The resource list the loading scene releases (a file under src/).
inline constexpr const char* kLoginResConfig = "app/views/loginview/resconfig";

// The account label's background widens for texts longer than this many bytes rendered wider
// than kAccountLabelWideWidth.
inline constexpr size_t kAccountLabelLongBytes = 10;
inline constexpr float kAccountLabelWideWidth = 300;

// The point that centres the 1280 × 720 design area on the screen, for a node anchored at its
// bottom-left corner; and the centre of the screen.
engine::Vec2 designAreaOrigin();
engine::Vec2 screenCentre();

class LoginScene : public ViewBase {
public:
    LoginScene() : ViewBase("LoginScene", "common_scene") {}
    ~LoginScene() override;

    // Steps of the scene start.
    void openAnimationEffect();
    void execute_uishow();
    void registerEvent();

    // Opens the server list on the popup layer, centred.
    void execute_ServerShow();
    // Opens an account popup on the popup layer, centred (the login logic uses it).
    std::shared_ptr<engine::Node> execute_LoginAccountShow();
    std::shared_ptr<engine::Node> execute_RegisterShow();
    // Refills the chosen-server row from the login data.
    void execute_UpdateChooseServer();
    void setCurrentShowAccount(const std::string& account, bool visible);
    void setAccountButton(const std::string& title, bool visible);
    void releaselogic();

    login_event* loginLogic() const { return loginEvent_.get(); }
    // The screen's layout root, null before the view is built.
    engine::Node* screen() const { return screen_.get(); }
    engine::Node* mainLayout() const { return mainLayout_; }
    engine::ui::Button* accountButton() const { return accountButton_; }
    // Whether the controls answer (the last step of the start has run).
    bool isWired() const { return wired_; }

    // ---- for the self-playing player and tests
    // The popup of that view name ("UI_LoginAccount", "UI_Register", "UI_serverList") on the
    // popup layer, or null.
    engine::Node* findPopup(std::string_view viewName) const;
    // Puts `text` into the text field of `inputName` ("input_1" ...) of that popup.
    bool fillField(std::string_view viewName, std::string_view inputName, const std::string& text);

protected:
    void onCreate() override;
    void onViewEvent(engine::NodeEvent e) override;

private:
    void onTitleEvent(const std::string& name);
    void onBackFinish();
    void wireStartButton();
    void wireServerRow();
    void wireAccountButton();

    std::unique_ptr<login_event> loginEvent_;
    engine::NodePtr screen_;
    engine::Node* mainLayout_ = nullptr;
    engine::ui::Button* accountButton_ = nullptr;
    engine::ui::Text* accountText_ = nullptr;
    engine::ui::Widget* accountBack_ = nullptr;
    engine::Node* accountNode_ = nullptr;
    engine::Size accountBackSize_;
    bool started_ = false, titleDone_ = false, backDone_ = false, wired_ = false;
};

} // namespace app
