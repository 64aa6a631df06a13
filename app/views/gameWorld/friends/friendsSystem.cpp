#include "app/views/gameWorld/friends/friendsSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr const char* kOwner = "UI_Friends";

engine::Node* childOf(engine::Node* parent, const char* name) {
    return parent ? base::needChild(parent, name, kOwner) : nullptr;
}
} // namespace

UI_Friends::UI_Friends()
    : LegacyFrame("UI_Friends", kFriendsLayout, {{kFriendsRes, sheetRecord("ui_image/friends/", "friends")}}) {
    listen({mainpage::on("friends_ctrl", "clickSubTitleButtom",
                         [this](engine::EventCustom& e) { subtitleClicked(usedata(e)); })});
    engine::Node* body = mainLayout();
    engine::Node* guide = childOf(body, "guide");
    bar_ = std::make_unique<friends_navigation_node>(childOf(guide, "navigation_node"));
    if (auto* strip = dynamic_cast<engine::ui::Widget*>(guide))
        strip->setSwallowTouches(false);
    list_ = std::make_unique<friends_scrollview>(childOf(childOf(body, "shadow_image"), "scrollview"));
    list_->updateScrollview(1);
    bar_->updateButton(1);
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) { close(); });
}

UI_Friends::~UI_Friends() = default;

void UI_Friends::subtitleClicked(const Value& payload) {
    const Value& index = payload.get("sender").get("index");
    if (!index.isNumber()) {
        engine::logError("friends", "UI_Friends: a tab event without sender.index; the list stays");
        return;
    }
    list_->updateScrollview(int(index.asInt()));
}

friendsSystem::friendsSystem() {
    listeners_ = createGlobalEventListenerWithConfig(
        {mainpage::on("model_friendsManager", "openfriends", [this](engine::EventCustom&) { open(); })});
}

friendsSystem::~friendsSystem() {
    listeners_.removeAll();
}

UI_Friends* friendsSystem::openScreen() const {
    return dynamic_cast<UI_Friends*>(open_.view());
}

void friendsSystem::open() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("friends", "older friendsSystem: no main page scene to open the friends screen on");
        return;
    }
    auto screen = std::make_shared<UI_Friends>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app::legacy
