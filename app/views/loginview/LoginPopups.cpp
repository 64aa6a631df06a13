/*
 * Puts up the login popups on a common frame and turns what the player does in them into bus
 * events. The constructor lays the shade and the layout, the first entry into a running scene lets
 * the derived class find its text fields and wire its buttons, and each wired click ends in a
 * "login" event carrying the typed texts or the popup's name. The field pointers point into the
 * layout tree the popup holds and do not own what they point to.
 */
#include "app/views/loginview/LoginPopups.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/tools/AudioManager.h"
#include "app/views/loginview/login_event.h"
#include "app/views/prompt/PromptShade.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace app {

void loadServerStateSheet() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_image/login/server_state.plist");
}

void showServerState(engine::ui::ImageView& image, int64_t state) {
    // Loaded here too, so the mark's frame can be found whatever ran before; state 2 asks for the
    // frame server_state_2.png of that sheet.
    loadServerStateSheet();
    image.loadTexture("server_state_" + std::to_string(state) + ".png", engine::TextureResType::PLIST);
}

namespace {
constexpr const char* kTag = "loginview";

// Design-area size: the popups' layouts are laid out for it and centred on the view.
constexpr float kDesignWidth = 1280, kDesignHeight = 720;

std::string typed(const engine::ui::TextField* field) {
    // A field the layout lacks reads as an empty text, so the event keeps its usual number of
    // values.
    return field ? field->getString() : std::string();
}
} // namespace

// ---------------------------------------------------------------- the shared frame

LoginPopupBase::LoginPopupBase(std::string viewName, const std::string& layoutName) {
    // LoginScene::findPopup finds the popup by this name, and executeRegister sends it as the
    // target.
    setName(viewName);
    // The shade claims every touch that reaches it, so nothing beneath the popup answers.
    addChild(makePromptShade([](engine::Touch&) { return true; }), 0);
    layout_ = engine::LayoutLoader::getInstance()->load(layoutName);
    if (layout_.root) {
        // The popup's own origin sits at the centre of the screen, so the root moves back by half
        // the design area, to (-640, -360).
        layout_.root->setPosition(-kDesignWidth / 2, -kDesignHeight / 2);
        addChild(layout_.root, 1);
    } else {
        engine::logError(kTag, viewName, ": its layout ", layoutName, " did not load");
    }
}

void LoginPopupBase::onEnter() {
    engine::Node::onEnter();
    if (built_)
        return;
    // Set before the build and even without a layout, so a later entry never builds twice. The
    // build waits for onEnter because a virtual call in the base constructor would not reach the
    // derived class.
    built_ = true;
    if (layout_.root)
        openAnimationEffect();
}

engine::ui::TextField* LoginPopupBase::field(std::string_view inputName) const {
    engine::Node* input = layout_.root ? layout_.root->findByName(inputName) : nullptr;
    return input ? input->findByNameAs<engine::ui::TextField>(kInputFieldName) : nullptr;
}

void LoginPopupBase::closeSelf() {
    // Removal may drop the last other owner; this reference keeps the popup alive until the
    // function returns.
    engine::NodePtr keep = ptr();
    removeFromParent();
}

engine::ui::Widget* LoginPopupBase::wireButton(std::string_view name, std::function<void()> onClick) {
    // Needs a layout root; onEnter tests for one before the build that leads here.
    auto* button = layout_.root->findByNameAs<engine::ui::Widget>(name);
    if (!button) {
        engine::logError(kTag, getName(), ": its layout has no button ", name);
        return nullptr;
    }
    button->addClickEventListener([onClick = std::move(onClick)](engine::ui::Widget*) {
        AudioManager::playButton();
        // Runs last, since it may close the popup that holds this button.
        onClick();
    });
    return button;
}

// ---------------------------------------------------------------- account popup

void UI_LoginAccount::openAnimationEffect() {
    account_ = field("input_1");
    password_ = field("input_2");
    if (!account_ || !password_)
        engine::logError(kTag, "UI_LoginAccount: input_1 or input_2 lacks its text field");
    if (password_)
        password_->setPasswordEnabled(true);
    registerEvent();
}

void UI_LoginAccount::registerEvent() {
    wireButton("button_login", [this] { executeLogin(); });
    wireButton("button_register", [this] { executeRegister(); });
}

void UI_LoginAccount::executeLogin() {
    dispatchGlobaleEvent(kLoginModule, "event_loginAccount", Value::list({typed(account_), typed(password_)}));
}

void UI_LoginAccount::executeRegister() {
    // closeSelf keeps the popup alive only to its own end, and getName() is still read after it.
    engine::NodePtr keep = ptr();
    closeSelf();
    dispatchGlobaleEvent(kLoginModule, "event_createregister", Value::record({{"target", getName()}}));
}

// ---------------------------------------------------------------- register popup

void UI_Register::openAnimationEffect() {
    account_ = field("input_1");
    password_ = field("input_2");
    again_ = field("input_3");
    if (!account_ || !password_ || !again_)
        engine::logError(kTag, "UI_Register: input_1, input_2 or input_3 lacks its text field");
    // A missing field is only logged above, so either pointer may be null here.
    for (engine::ui::TextField* hidden : {password_, again_})
        if (hidden)
            hidden->setPasswordEnabled(true);
    registerEvent();
}

void UI_Register::registerEvent() {
    wireButton("button_login", [this] { executeLogin(); });
    wireButton("button_cancel", [this] { executeCancel(); });
}

void UI_Register::executeLogin() {
    dispatchGlobaleEvent(kLoginModule, "event_registeraccount",
                         Value::list({typed(account_), typed(password_), typed(again_)}));
}

void UI_Register::executeCancel() {
    engine::NodePtr keep = ptr();
    closeSelf();
    dispatchGlobaleEvent(kLoginModule, "event_registercancel");
}

} // namespace app
