#include "app/views/gameWorld/mission/missionSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr const char* kOwner = "UI_Mission";

engine::Node* childOf(engine::Node* parent, const char* name) {
    return parent ? base::needChild(parent, name, kOwner) : nullptr;
}
} // namespace

UI_Mission::UI_Mission()
    : LegacyFrame("UI_Mission", kMissionLayout, {{kMissionRes, sheetRecord("ui_image/mission/", "mission")}}) {
    listen({mainpage::on("mission_ctrl", "clickSubTitleButtom",
                         [this](engine::EventCustom& e) { subtitleClicked(usedata(e)); })});
    engine::Node* body = mainLayout();
    engine::Node* guide = childOf(body, "guide");
    bar_ = std::make_unique<mission_navigation_node>(childOf(guide, "navigation_node"));
    list_ = std::make_unique<mission_scrollview>(childOf(childOf(body, "shadow_image"), "scrollview"));
    if (auto* strip = dynamic_cast<engine::ui::Widget*>(guide))
        strip->setSwallowTouches(false);
    list_->updateScrollview(1);
    bar_->updateButton(1);
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) { close(); });
}

UI_Mission::~UI_Mission() = default;

void UI_Mission::subtitleClicked(const Value& payload) {
    const Value& index = payload.get("sender").get("index");
    if (!index.isNumber()) {
        engine::logError("mission", "UI_Mission: a tab event without sender.index; the list stays");
        return;
    }
    list_->updateScrollview(int(index.asInt()));
}

missionSystem::missionSystem() {
    listeners_ = createGlobalEventListenerWithConfig(
        {mainpage::on("model_missionManager", "open_mission", [this](engine::EventCustom&) { open(); })});
}

missionSystem::~missionSystem() {
    listeners_.removeAll();
}

UI_Mission* missionSystem::openScreen() const {
    return dynamic_cast<UI_Mission*>(open_.view());
}

void missionSystem::open() {
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError("mission", "older missionSystem: no main page scene to open the mission screen on");
        return;
    }
    auto screen = std::make_shared<UI_Mission>();
    scene->addChildToLayer(LAYER_ID_POPUP, screen, 0);
    open_.track(screen.get());
    screen->popOut();
}

} // namespace app::legacy
