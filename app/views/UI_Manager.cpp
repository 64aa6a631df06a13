#include "app/views/UI_Manager.h"

#include "app/views/ViewBase.h"
#include "app/views/prompt/promptevent_logic_ResumeConnect.h"
#include "app/views/ui_templeate/tipView.h"

namespace app {

namespace {
struct Templates {
    engine::NodePtr hero, heroLarge, equip, goods;
};
Templates& templates() {
    static Templates t;
    return t;
}
} // namespace

void UI_Manager::load() {
    Templates& t = templates();
    t.hero = loadLayoutNode(HERO_ICON_TEMPLATE);
    t.heroLarge = loadLayoutNode(HERO_ICON_LARGE_TEMPLATE);
    t.equip = loadLayoutNode(EQUIP_ICON_TEMPLATE);
    t.goods = loadLayoutNode(GOODS_ICON_TEMPLATE);
    // The reconnect logic comes with the prompt factory and stays for the process (a second load
    // keeps it): its listeners wait for the connection's disconnect handling.
    promptevent_logic_ResumeConnect::getInstance();
}

void UI_Manager::unload() {
    templates() = {};
    promptevent_logic_ResumeConnect::destroyInstance();
}

engine::Node* UI_Manager::heroIconTemplate() { return templates().hero.get(); }
engine::Node* UI_Manager::heroIconLargeTemplate() { return templates().heroLarge.get(); }
engine::Node* UI_Manager::equipIconTemplate() { return templates().equip.get(); }
engine::Node* UI_Manager::goodsIconTemplate() { return templates().goods.get(); }

std::shared_ptr<tipView> UI_Manager::createTipView() { return tipView::create(); }

} // namespace app
