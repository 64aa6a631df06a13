#include "app/views/gameWorld/mail/mailSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr const char* kOwner = "UI_Mail";

engine::Node* childOf(engine::Node* parent, const char* name) {
    return parent ? base::needChild(parent, name, kOwner) : nullptr;
}
} // namespace

UI_Mail::UI_Mail() : LegacyFrame("UI_Mail", kMailLayout, {{kMailRes, sheetRecord("ui_image/mail/", "mail")}}) {
    listen({mainpage::on("mail_ctrl", "clickSubTitleButtom",
                         [this](engine::EventCustom& e) { subtitleClicked(usedata(e)); })});
    engine::Node* body = mainLayout();
    engine::Node* guide = childOf(body, "guide");
    bar_ = std::make_unique<mail_navigation_node>(childOf(guide, "navigation_node"));
    list_ = std::make_unique<mail_scrollview>(childOf(childOf(body, "shadow_image"), "scrollview"));
    if (auto* strip = dynamic_cast<engine::ui::Widget*>(guide))
        strip->setSwallowTouches(false);
    list_->updateScrollview(1, true);
    bar_->updateButton(1);
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) { close(); });
}

UI_Mail::~UI_Mail() = default;

void UI_Mail::subtitleClicked(const Value& payload) {
    const Value& index = payload.get("sender").get("index");
    if (!index.isNumber()) {
        engine::logError("mail", "UI_Mail: a tab event without sender.index; the list stays");
        return;
    }
    list_->updateScrollview(int(index.asInt()), true);
}

mailSystem::mailSystem() {
    listeners_ = createGlobalEventListenerWithConfig(
        {mainpage::on("mainpage_popup_buttons2", "youjian_touched", [this](engine::EventCustom&) { open(); })});
}

mailSystem::~mailSystem() {
    listeners_.removeAll();
}

UI_Mail* mailSystem::openScreen() const {
    return dynamic_cast<UI_Mail*>(open_.view());
}

void mailSystem::open() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("mail", "older mailSystem: no main page scene to open the mail screen on");
        return;
    }
    auto screen = std::make_shared<UI_Mail>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app::legacy
