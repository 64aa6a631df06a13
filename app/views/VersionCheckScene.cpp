/*
 * Runs the update check before login and shows its progress and outcome. Once the scene has
 * entered, it registers its listeners and sends itself "check_version"; the update manager is then
 * started, and its answer comes back as the event "handler_check_result". The result code leads to
 * the login scene, a download or a prompt. While a download runs, a separate progress view listens
 * on the "downprogress" channel, so the two sides meet only through global events.
 */
#include "app/views/VersionCheckScene.h"

#include "app/MyApp.h"
#include "app/components/component_layerManager.h"
#include "app/update/EndApplication.h"
#include "app/update/ManageResUpdate.h"
#include "app/update/UpdatePrompts.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "update";
constexpr const char* kTitle = "更新提示";
} // namespace

// ---------------------------------------------------------------- the scene

void VersionCheckScene::onCreate() {
    bindComponent("layerManager");
    // The logic keeps a pointer back to the scene. The scene owns it, so this pointer stays valid
    // for the life of the logic.
    eventLogic_ = std::make_unique<event_logic_update>(this);
}

void VersionCheckScene::onViewEvent(engine::NodeEvent e) {
    // The flag keeps a repeated enter event from registering the listeners twice and starting a
    // second check.
    if (e == engine::NodeEvent::EnterTransitionFinish && !started_) {
        started_ = true;
        // Registration must come before the dispatch, or the first "check_version" would find no
        // listener and the check would not start.
        eventLogic_->register_event();
        dispatchGlobaleEvent("models_update", "check_version");
    } else if (e == engine::NodeEvent::Cleanup) {
        eventLogic_->removeAll(); // nothing of the scene answers once it has gone
    }
}

// ---------------------------------------------------------------- its event logic

void event_logic_update::register_event() {
    // Builds one listener entry for the "models_update" channel. It unpacks the event's user data,
    // so the handlers deal with a Value and not with the engine's event type.
    auto on = [](const char* event, std::function<void(const Value&)> handler) {
        return GlobalEventConfig{"models_update", event,
                                 [handler = std::move(handler)](engine::EventCustom& e) { handler(usedata(e)); }, 1,
                                 ""};
    };
    // The handlers capture this object, so the listeners must not outlast it; the scene removes
    // them on cleanup.
    eventlisen = createGlobalEventListenerWithConfig({
        on("check_version", [this](const Value&) { register_check_version(); }),
        on("handler_check_result", [this](const Value& v) { register_handler_check_result(v); }),
        on("succee", [this](const Value&) { register_event_succee(); }),
        on("restart_game", [this](const Value&) { register_restart_game(); }),
        on("closeUpdateprompt", [this](const Value&) { register_event_closeUpdateprompt(); }),
        on("downProgress", [](const Value&) {}),
        on("install_apk", [this](const Value&) { register_install_apk(); }),
    });
}

void event_logic_update::closeWaitPrompt() {
    // The prompt is found by its mark, not by a pointer, so this must be the same mark that
    // register_check_version gives when it opens the prompt.
    dispatchGlobaleEvent("prompt", "wait_close", Value::record({{"markType", UPDATE_WAIT_MARK}}));
}

void event_logic_update::closeProgressView() {
    // The view is reached by event, so nothing needs to remember whether one is open.
    dispatchGlobaleEvent("downprogress", "close");
}

// Runs for the first check and again when the player picks retry, so each attempt opens a waiting
// prompt and prepares the update data anew. The server configuration is asked for last, after the
// local version has been read.
void event_logic_update::register_check_version() {
    updatePrompts().CreatePrompt_Wait(UPDATE_WAIT_MARK, "检查更新中请稍等");
    ManageResUpdateTable& update = ManageResUpdate();
    update.InviData();
    update.getCurrentVersion();
    update.getServerUpDateCofig();
}

void event_logic_update::register_handler_check_result(const Value& result) {
    // The payload is read by position: 1 is the result code, 2 the step and 4 the download size. A
    // missing code becomes -1.
    const int code = int(result.get(1).asNumber(-1));
    engine::logInfo(kTag, "check result ", code, " in step ", result.get(2).asNumber(0));
    switch (code) {
    case RESULT_UPDATE_FAILED:
        closeWaitPrompt();
        closeProgressView();
        showFailurePrompt();
        break;
    case RESULT_UPDATE_PACKAGES:
        // A size that is not text is shown as "0"; the download is offered all the same.
        closeWaitPrompt();
        showDownloadPrompt(result.get(4).isText() ? result.get(4).asText() : std::string("0"));
        break;
    case RESULT_UPDATE_CURRENT:
        closeWaitPrompt();
        // The scripts are loaded before the scene changes, because the next call leaves for the
        // login scene.
        ManageResUpdate().LoadingScripte();
        register_event_succee();
        break;
    case RESULT_UPDATE_MAINTENANCE:
        closeWaitPrompt();
        register_event_closeUpdateprompt();
        break;
    // Both codes share one prompt; showAppUpdatePrompt itself looks at the platform to choose the
    // buttons.
    case RESULT_UPDATE_APP:
    case RESULT_UPDATE_APP_WINDOWS:
        closeWaitPrompt();
        showAppUpdatePrompt();
        break;
    default:
        break;
    }
}

// Reached by the "succee" event and directly when the check finds nothing to download. Without an
// app only the state changes.
void event_logic_update::register_event_succee() {
    executeState = 2;
    if (APP)
        APP->toScene(SCENE_ID_LOGIN);
}

// The waiting prompt and the progress view are closed first so that they do not stay beside the
// question. The callback ignores the button index, so both buttons end the application.
void event_logic_update::register_restart_game() {
    closeWaitPrompt();
    closeProgressView();
    updatePrompts().CreatePrompt_Operate(
        {"updaterestartgame", kTitle, "更新完成，需要重新启动游戏!", {"确定", "取消"}, [](int) { endApplication(); }});
}

void event_logic_update::register_event_closeUpdateprompt() {
    updatePrompts().CreatePrompt_Operate(
        {"updaterestartgame", kTitle, "游戏正在维护中,请稍后登陆。", {"确定", "取消"}, [](int) { endApplication(); }});
}

// Asks the player again once the progress view is closed; choosing the update button starts the
// package download anew.
void event_logic_update::register_install_apk() {
    closeProgressView();
    showAppUpdatePrompt();
}

void event_logic_update::showFailurePrompt() {
    updatePrompts().CreatePrompt_Operate(
        {"updateErrorInfo", kTitle, "更新失败，请检查下网络状况?", {"关闭", "重试"}, [this](int button) {
             // Button indices start at 1 in the order of the labels: 1 is "关闭" and ends the
             // application, 2 is "重试" and starts the whole check again.
             if (button == 1)
                 endApplication();
             else
                 register_check_version();
         }});
}

// The size is put into the sentence as received, so it must bring its own unit: "12MB" reads as
// "大小12MB".
void event_logic_update::showDownloadPrompt(const std::string& size) {
    const std::string text =
        "发现新版本，需要下载更新后才可以继续游戏。本次下载更新包大小" + size + "，建议使用WIFI网络下载!";
    updatePrompts().CreatePrompt_Operate({"updatePromptInfo", kTitle, text, {"确定", "取消"}, [this](int button) {
                                              if (button == 2)
                                                  return endApplication();
                                              // The progress view opens before the download
                                              // starts, so its listeners are in place for the
                                              // first progress event.
                                              ShowDownProgressView();
                                              ManageResUpdate().executeDownLogic();
                                          }});
}

void event_logic_update::showAppUpdatePrompt() {
    // Only the Android host can install an app package; elsewhere the player can only leave.
    if (!engine::HostBridge::isAndroid()) {
        // There is one button here, so the callback has no index to check.
        updatePrompts().CreatePrompt_Operate(
            {"updateApkInfo", kTitle, "发现新版本，请更新后进入游戏", {"退出"}, [](int) { endApplication(); }});
        return;
    }
    updatePrompts().CreatePrompt_Operate(
        {"updateApkInfo", kTitle, "发现新版本，请更新后进入游戏", {"更新", "退出"}, [this](int button) {
             if (button == 2)
                 return endApplication();
             // Same order as for resource packages: the view first, then the download that reports
             // to it.
             ShowDownProgressView();
             ManageResUpdate().DownloadApk();
         }});
}

void event_logic_update::ShowDownProgressView() {
    auto view = std::make_shared<UI_downProgress>();
    target_->addChildToLayer(LAYER_ID_POPUP, view);
    // Empty data gives the view the default mark "downprogress" and no finish callback. This call
    // also registers its listeners; without it the view would ignore progress and close events.
    view->setData({});
    auto* director = engine::Director::getInstance();
    view->setPosition(director->getVisibleOrigin() +
                      engine::Vec2{director->getVisibleSize().width / 2, director->getVisibleSize().height / 2});
}

// ---------------------------------------------------------------- the progress view

void UI_downProgress::onEnter() {
    engine::Node::onEnter();
    // A node can enter more than once, and a second pass would add a second layout. The flag is
    // set before loading, so a failed load is not tried again.
    if (built_)
        return;
    built_ = true;
    engine::NodePtr layout = loadLayoutNode(DOWN_PROGRESS_LAYOUT);
    if (!layout)
        return; // logged by the loader; the view stays empty
    addChild(layout);
    // The bar is searched for below "loadschedule" and the text in the whole layout. Either may
    // stay null, which upDateShow checks.
    if (engine::Node* schedule = layout->findByName("loadschedule"))
        bar_ = schedule->findByNameAs<engine::ui::LoadingBar>("LoadingBar_2");
    text_ = layout->findByNameAs<engine::ui::Text>("Text_1");
    if (text_)
        text_->setVisible(true);
}

// Starts the listening part of the view. A second call replaces both the data and the event logic.
void UI_downProgress::setData(ShowData data) {
    data_ = std::move(data);
    markType_ = data_.mark.empty() ? "downprogress" : data_.mark;
    eventLogic_ = std::make_unique<downEvent_logic>(this);
    eventLogic_->register_event();
}

// An empty argument means "leave as it is": no text with percent 42.5 moves only the bar, and a
// text without a percent changes only the label.
void UI_downProgress::upDateShow(const std::optional<std::string>& text, std::optional<double> percent) {
    if (text && text_)
        text_->setString(*text);
    if (percent && bar_)
        bar_->setPercent(float(*percent));
}

void UI_downProgress::close() {
    // Kept alive to the end: removing the view from its parent may drop the last reference.
    engine::NodePtr self = ptr();
    eventLogic_.reset();
    // The callback runs while the view still has its parent; the removal comes last.
    if (data_.fininshCallBack)
        data_.fininshCallBack();
    removeFromParent();
}

// Covers a view that is removed without close(), for example with its scene. After close() the
// logic is already gone and the reset does nothing.
void UI_downProgress::cleanup() {
    eventLogic_.reset();
    engine::Node::cleanup();
}

// Both listeners belong to the progress view: one ends it, the other passes new values on.
void downEvent_logic::register_event() {
    eventlisen = createGlobalEventListenerWithConfig({
        {"downprogress", "close", [this](engine::EventCustom&) { register_event_close(); }, 1, ""},
        {"downprogress", "update_progress",
         [this](engine::EventCustom& e) { register_event_update_progress(usedata(e)); }, 1, ""},
    });
}

void downEvent_logic::register_event_close() {
    // The view drops this logic while closing; nothing of it is touched afterwards.
    target_->close();
}

// Position 1 holds the text and position 2 the percentage. A value of another type becomes an
// empty optional, so that part of the display keeps its last state.
void downEvent_logic::register_event_update_progress(const Value& payload) {
    const Value text = payload.get(1), percent = payload.get(2);
    target_->upDateShow(text.isText() ? std::optional<std::string>(text.asText()) : std::nullopt,
                        percent.isNumber() ? std::optional<double>(percent.asNumber()) : std::nullopt);
}

} // namespace app
