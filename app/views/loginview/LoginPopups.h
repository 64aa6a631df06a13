#pragma once
// The login scene's three modal popups. They only collect what the player types or picks and
// fire ("login", ...) bus events; the login logic tests the texts, dials and closes them.
//
//   UI_LoginAccount  account and password; login, or on to registration
//   UI_Register      account, password twice; register or cancel
//   UI_serverList    every game server in a grid of four columns, the recent ones in a row
//
// Each lays a window-sized black shade at alpha 128 under its layout that swallows every touch,
// sits at the centre of the screen with the design area centred on it, and builds its content
// once it has entered the running scene. Password fields always hide what is typed. None of them
// writes what is typed to the log.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/models/ServerInfo.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutLoader.h"

namespace engine::ui {
class ImageView;
class ScrollView;
class TextField;
class Widget;
} // namespace engine::ui

namespace app {

// The sheet of the server-state marks, which the login layouts name by frame: loaded before
// they are made (a second call does nothing).
void loadServerStateSheet();
// Shows the mark of server state `state` ("server_state_<state>.png" of that sheet).
void showServerState(engine::ui::ImageView& image, int64_t state);

inline constexpr const char* kAccountPopupLayout = "ui_instance/login/loginview";
inline constexpr const char* kRegisterPopupLayout = "ui_instance/login/registerview";
inline constexpr const char* kServerListLayout = "ui_instance/login/layer_serverList";
inline constexpr const char* kServerItemLayout = "ui_instance/login/layer_serverItem";
inline constexpr const char* kRecentServerItemLayout = "ui_instance/login/layer_serverItem_0";
inline constexpr const char* kInputFieldName = "TextField_1_1";

class LoginPopupBase : public engine::Node {
public:
    // The layout's root, null when the file is missing or broken (logged; the popup then shows
    // only its shade, which still keeps touches off the scene).
    engine::Node* layoutRoot() const { return layout_.root.get(); }
    bool isBuilt() const { return built_; }
    // The text field under `inputName`, or null.
    engine::ui::TextField* field(std::string_view inputName) const;
    void onEnter() override;

protected:
    LoginPopupBase(std::string viewName, const std::string& layoutName);
    // Finds the nodes, fills the popup and wires its controls (once, on the first entry).
    virtual void openAnimationEffect() = 0;
    // Removes the popup from its parent, kept alive to the end of the call.
    void closeSelf();
    // The named widget under the layout root with its click wired to `onClick` (and the button
    // sound); logs a missing one.
    engine::ui::Widget* wireButton(std::string_view name, std::function<void()> onClick);

    engine::LayoutFile layout_;
    bool built_ = false;
};

class UI_LoginAccount : public LoginPopupBase {
public:
    UI_LoginAccount() : LoginPopupBase("UI_LoginAccount", kAccountPopupLayout) {}
    std::string_view typeName() const override { return "UI_LoginAccount"; }

    void registerEvent();
    // ("login", "event_loginAccount", [account, password]) as typed; the popup stays open.
    void executeLogin();
    // Closes the popup, then ("login", "event_createregister", {target}).
    void executeRegister();

protected:
    void openAnimationEffect() override;

private:
    engine::ui::TextField *account_ = nullptr, *password_ = nullptr;
};

class UI_Register : public LoginPopupBase {
public:
    UI_Register() : LoginPopupBase("UI_Register", kRegisterPopupLayout) {}
    std::string_view typeName() const override { return "UI_Register"; }

    void registerEvent();
    // ("login", "event_registeraccount", [account, password, password again]); stays open.
    void executeLogin();
    // Closes the popup, then ("login", "event_registercancel").
    void executeCancel();

protected:
    void openAnimationEffect() override;

private:
    engine::ui::TextField *account_ = nullptr, *password_ = nullptr, *again_ = nullptr;
};

class UI_serverList : public LoginPopupBase {
public:
    static constexpr int kColumns = 4;
    static constexpr float kRowHeight = 60;
    static constexpr float kTopMargin = 30;
    static constexpr float kRecentStartX = -30;
    static constexpr float kRecentStepX = 220;
    static constexpr float kRecentY = -50;
    // A grid item counts as dragged once it has moved this far on screen since touch-down.
    static constexpr float kDragDistance = 5;

    UI_serverList() : LoginPopupBase("UI_serverList", kServerListLayout) {}
    std::string_view typeName() const override { return "UI_serverList"; }

    void registerEvent() {}
    // A grid item for the server at `index` of the list, placed in the scroll area's content.
    engine::NodePtr CreateServerItem(const ServerEntry& entry, int index);
    // A recent item, placed in the recent row.
    engine::NodePtr CreateRecordServerItem(const ServerEntry& entry, int index);
    // ("login", "event_chooseserver", index), then the popup closes.
    void executeChooseServerLogic(int index);

    engine::ui::ScrollView* scrollView() const { return scroll_; }
    engine::Node* recentRow() const { return recent_; }

protected:
    void openAnimationEffect() override;

private:
    void fillGrid();
    void fillRecent();
    static void showEntry(engine::Node& item, const ServerEntry& entry);
    // An item of `layout` showing `entry`; its touch panel ("Panel_1"; null when the layout lacks
    // it) tagged with `index` and sharing its touches with the scroll area.
    static engine::NodePtr makeItem(const char* layout, const ServerEntry& entry, int index,
                                    engine::ui::Widget*& panel);

    engine::ui::ScrollView* scroll_ = nullptr;
    engine::Node* recent_ = nullptr;
};

} // namespace app
