#pragma once
// The update scene: the shared scene layout with its ten layers. Once its entering fade ends it
// starts the version check, answers each result with a prompt, shows the download progress and
// goes on to the login scene when the game's modules are loaded.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/ViewBase.h"

namespace engine::ui {
class LoadingBar;
class Text;
} // namespace engine::ui

namespace app {

class VersionCheckScene;
class UI_downProgress;

inline constexpr const char* UPDATE_WAIT_MARK = "models_update";
inline constexpr const char* DOWN_PROGRESS_LAYOUT = "ui_instance/prompt/prompt_schedule";

// The scene's event logic: its listeners on "models_update" start the check and answer results.
class event_logic_update {
public:
    explicit event_logic_update(VersionCheckScene* target) : target_(target) {}
    ~event_logic_update() { eventlisen.removeAll(); }
    event_logic_update(const event_logic_update&) = delete;
    event_logic_update& operator=(const event_logic_update&) = delete;

    void register_event();
    void removeAll() { eventlisen.removeAll(); }

    void register_check_version();
    void register_handler_check_result(const Value& result);
    void register_event_succee();
    void register_restart_game();
    void register_event_closeUpdateprompt();
    // The app package went to the host's installer: the update is offered again, in case the
    // player turned the installer down.
    void register_install_apk();
    void ShowDownProgressView();

    int executeState = 0; // 2 once the login scene was asked for

private:
    void showFailurePrompt();
    void showDownloadPrompt(const std::string& size);
    void showAppUpdatePrompt();
    static void closeWaitPrompt();
    static void closeProgressView();

    VersionCheckScene* target_;
    GlobalEventListenerMap eventlisen;
};

// The progress view's event logic.
class downEvent_logic {
public:
    explicit downEvent_logic(UI_downProgress* target) : target_(target) {}
    ~downEvent_logic() { eventlisen.removeAll(); }
    downEvent_logic(const downEvent_logic&) = delete;
    downEvent_logic& operator=(const downEvent_logic&) = delete;

    void register_event();
    void register_event_close();
    void register_event_update_progress(const Value& payload);

private:
    UI_downProgress* target_;
    GlobalEventListenerMap eventlisen;
};

// The download progress view: a bar and a line of text over the prompt_schedule layout.
class UI_downProgress : public engine::Node {
public:
    struct ShowData {
        std::string mark; // empty: "downprogress"
        std::function<void()> fininshCallBack;
    };
    std::string_view typeName() const override { return "UI_downProgress"; }

    void setData(ShowData data);
    // Sets what is given.
    void upDateShow(const std::optional<std::string>& text, std::optional<double> percent);
    void close();

    engine::ui::LoadingBar* bar() const { return bar_; }
    engine::ui::Text* text() const { return text_; }
    const std::string& markType() const { return markType_; }

    void onEnter() override;
    void cleanup() override;

private:
    ShowData data_;
    std::string markType_;
    std::unique_ptr<downEvent_logic> eventLogic_;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    bool built_ = false;
};

class VersionCheckScene : public ViewBase {
public:
    VersionCheckScene() : ViewBase("VersionCheckScene", "common_scene") {}
    event_logic_update* eventLogic() const { return eventLogic_.get(); }

protected:
    void onCreate() override;
    void onViewEvent(engine::NodeEvent e) override;

private:
    std::unique_ptr<event_logic_update> eventLogic_;
    bool started_ = false;
};

} // namespace app
