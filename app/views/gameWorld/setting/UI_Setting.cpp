/*
 * Runs the settings popup: two audio switches, the notice, the gift code dialog, logout and the
 * exit button. The switches keep no state of their own; they flip the global sound and music
 * flags, redraw from them and save them locally at once. Logout and exit both end in close(), and
 * the closing flag it works with also tells the scene-exit handler whether the popup must be
 * removed.
 */
#include "app/views/gameWorld/setting/UI_Setting.h"

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/components/component_appSceneManager.h"
#include "app/models/Data_Login.h"
#include "app/tools/AudioManager.h"
#include "app/tools/ManagerSDK.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Setting";

// The handler sees every phase of a touch and runs the action only when globalTouchEvent() accepts
// that phase. A node that is missing or is no widget is left without a handler.
void onTap(engine::Node* node, std::function<void()> fn) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget)
        return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([fn = std::move(fn)](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        if (globalTouchEvent(*w, int(t)))
            fn();
    });
}

void drawSwitch(engine::Node* node, bool on) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        image->loadTexture(on ? kSwitchOn : kSwitchOff, engine::TextureResType::PLIST);
}
} // namespace

// The exit handler is registered first, before any control can start a close. The switches are
// drawn last from the saved flags, which changes their pictures only and neither starts nor stops
// any audio.
UI_Setting::UI_Setting() : ViewBase("UI_Setting", kSettingLayout) {
    goneWhenLeftClosing();
    wire();
    fitToVisible();
    drawSwitches();
}

engine::Node* UI_Setting::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Setting::wire() {
    engine::Node* root = getResourceNode();
    onTap(part("gonggao"), [this] { touchNotice(); });
    onTap(part("libao"), [this] { touchGiftCode(); });
    onTap(part("tuichu"), [this] { touchLogout(); });
    engine::Node* switches = part("yinxiao");
    onTap(base::need(switches, "Image_1_0", kOwner), [this] { touchSound(); });
    onTap(base::need(switches, "Image_1", kOwner), [this] { touchMusic(); });
    if (auto* exit = base::needAs<engine::ui::Widget>(root, "button_exit", kOwner))
        exit->addClickEventListener([this](engine::ui::Widget*) { close(); });
}

void UI_Setting::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Setting::drawSwitches() {
    engine::Node* switches = part("yinxiao");
    drawSwitch(base::need(switches, "Image_1_0", kOwner), AMSOUND == 1);
    drawSwitch(base::need(switches, "Image_1", kOwner), AMMUSIC == 1);
}

// A flag of 1 means on; any other value counts as off, so a tap turns it to 1. The flag must
// change before the button sound is played, as that sound follows the new setting.
void UI_Setting::touchSound() {
    AMSOUND = AMSOUND == 1 ? 0 : 1;
    drawSwitch(base::need(part("yinxiao"), "Image_1_0", kOwner), AMSOUND == 1);
    Data_Login().saveToLocal();
    AudioManager::playButton(); // heard only when sound was just turned on
}

void UI_Setting::touchMusic() {
    AMMUSIC = AMMUSIC == 1 ? 0 : 1;
    drawSwitch(base::need(part("yinxiao"), "Image_1", kOwner), AMMUSIC == 1);
    // Runs after the flag has been flipped, so the replay already finds music turned on.
    if (AMMUSIC == 1)
        AudioManager::rePlayMusic();
    else
        engine::AudioEngine::getInstance()->stopMusic(true);
    Data_Login().saveToLocal();
    AudioManager::playButton();
}

void UI_Setting::touchNotice() {
    AudioManager::playButton();
    UIManager::CreateGameGonggao();
}

void UI_Setting::touchGiftCode() {
    AudioManager::playButton();
    UIManager::createSettingDialog();
}

// A tap while the popup is already closing is dropped, so the logout sequence does not run twice.
// The close comes last, after the change to the login scene has been requested; if that scene
// change cuts the closing animation short, goneWhenLeftClosing() removes the popup.
void UI_Setting::touchLogout() {
    if (closing_)
        return;
    AudioManager::playButton();
    ManagerSDK::GameCloseLogic();
    dispatchGlobaleEvent("gameCtrl", "logout");
    APP->toScene(SCENE_ID_LOGIN);
    close();
}

void UI_Setting::popOut() {
    base::popOutBody(getResourceNode());
}

// The flag passed along lets a repeated call, such as exit tapped twice, be told from the first.
void UI_Setting::close() {
    base::closeOnce(closing_, *this, getResourceNode());
}

// A closing screen whose scene leaves the stage (a logout's fade ending before the pop-back, which
// the scene's clean-up stops) is removed on the next frame, off the stage, rather than found
// again on the game world at the next login.
void UI_Setting::goneWhenLeftClosing() {
    // An exit while the popup is not closing is ignored, so it stays attached to its scene.
    addNodeEventHandler([this](engine::NodeEvent e) {
        if (e != engine::NodeEvent::Exit || !closing_)
            return;
        // Held weakly, so the delayed call neither keeps the popup alive nor touches one destroyed
        // before the next frame.
        std::weak_ptr<engine::Node> self = shared_from_this();
        // Only the address matters: it serves as the scheduler's key, and being static it stays
        // valid after this handler returns.
        static const char token = 0;
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [self](float) {
                if (auto view = self.lock())
                    view->removeFromParent();
            },
            &token, 0);
    });
}

} // namespace app
