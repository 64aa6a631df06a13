#include "app/client/AutoPlayTour.h"

#include <memory>

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_layerManager.h"
#include "app/models/player/model_user.h"
#include "app/views/ViewBase.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/backpack/backpackSystem.h"
#include "app/views/gameWorld/equip/UI_Equip.h"
#include "app/views/gameWorld/equip/equipSystem.h"
#include "app/views/gameWorld/goods/UI_Goods.h"
#include "app/views/gameWorld/goods/goodsSystem.h"
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_team_node.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "engine/core/Node.h"

namespace app {

namespace {
controler_team2_main_layer* teamScreen() {
    teamSystem2* team = teamSystem2Instance();
    return team && team->isOpen() ? team->mainLayer() : nullptr;
}

bool tabShown(engine::Node* view) {
    return view && view->isVisibleInTree();
}

UI_Equip* openEquip() {
    equipSystem* s = equipSystemOfRegistry();
    return s ? s->openScreen() : nullptr;
}

// The older equipment screen's door: its list tab on the player's first piece.
Value firstPieceOnList() {
    const auto& pieces = MAIN_PLAYER().getEquipManager().data;
    return Value::record({{"target", "装备列表"}, {"guid", pieces.empty() ? std::string() : pieces.front()->guid}});
}

UI_Backpack* openBag() {
    backpackSystem* bag = backpackSystemOfRegistry();
    return bag ? bag->openBag() : nullptr;
}

// An equipment dialog on the notice layer of the running scene.
bool equipDialogShown() {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    return notice && notice->getChildByName("backpack_equip_dialog") != nullptr;
}
// The older item screen's system of the tour's own: nothing in the game opens that screen.
std::unique_ptr<goodsSystem>& tourGoodsSlot() {
    static std::unique_ptr<goodsSystem> system;
    return system;
}
goodsSystem& tourGoods() {
    if (!tourGoodsSlot())
        tourGoodsSlot() = std::make_unique<goodsSystem>();
    return *tourGoodsSlot();
}
} // namespace

void resetTourScreens() {
    tourGoodsSlot().reset();
}

std::string TourAction::describe() const {
    switch (kind) {
    case Kind::Tap:
        return "the button " + path;
    case Kind::Event:
        return "the event (" + module + ", " + event + ")";
    case Kind::Call:
        return "the door " + path;
    case Kind::Nothing:
        break;
    }
    return "nothing";
}

const std::vector<TourStep>& tourSteps() {
    static const std::vector<TourStep> steps = {
        {.name = "team tab",
         .open = TourAction::tap("btn_duiwu"),
         .screen = "team screen",
         .shown =
             [] {
                 controler_team2_main_layer* layer = teamScreen();
                 return layer && layer->teamNode() && tabShown(layer->teamNode()->getView());
             },
         .screenshot = "team_tab.png",
         .close = {},
         .closed = {}},
        {.name = "formation tab",
         .open = TourAction::tap("tabList/tab2"),
         .screen = "team screen's formation tab",
         .shown =
             [] {
                 controler_team2_main_layer* layer = teamScreen();
                 return layer && layer->formationNode() && tabShown(layer->formationNode()->getView());
             },
         .screenshot = "formation_tab.png",
         .close = TourAction::tap("formation/btn_close"),
         .closed = [] { return teamScreen() == nullptr; }},
        // The running idle battle, brought to the front by the first campaign entry; its entrance
        // takes a few seconds before the picture.
        {.name = "idle battle",
         .open = TourAction::tap("layer_zhanyi1/Button_1"),
         .screen = "idle battle in front",
         .shown = [] { return battleShowManager().isShow(); },
         .settle = 3,
         .look = 3,
         .screenshot = "idle_battle.png",
         .close = {},
         .closed = {}},
        // The bag over the battle, by the bag button's event (the battle view hides the button),
        // then the dialog of its first piece, then the bag closed by its exit.
        {.name = "bag",
         .open = TourAction::send("mainpage_popup_buttons2", "zhuangbei_touched"),
         .screen = "bag screen",
         .shown = [] { return openBag() != nullptr; },
         .screenshot = "bag.png",
         .close = {},
         .closed = {}},
        {.name = "piece's dialog",
         .open = TourAction::tap("slot_1/button_item"),
         .screen = "equipment dialog",
         .shown = equipDialogShown,
         .screenshot = "equipment_dialog.png",
         .close = TourAction::tap("backpack_equip_dialog/button_exit"),
         .closed = [] { return !equipDialogShown(); }},
        {.name = "bag closing",
         .open = {},
         .screen = "bag screen",
         .shown = [] { return openBag() != nullptr; },
         .settle = 0.2,
         .look = 0.5,
         .screenshot = "",
         .close = TourAction::tap("backpack_layer/button_exit"),
         .closed = [] { return openBag() == nullptr; }},
        // The older item screen through its door, closed by its exit button.
        {.name = "older item screen",
         .open = TourAction::run("goodsSystem open()", [] { tourGoods().open(); }),
         .screen = "older item screen",
         .shown = [] { return tourGoods().openScreen() != nullptr; },
         .screenshot = "legacy_items.png",
         .close = TourAction::tap("goods_layer/button_exit"),
         .closed = [] { return tourGoods().openScreen() == nullptr; }},
        // The older equipment screen by its open event on the first piece, closed by its exit button.
        {.name = "older equipment screen",
         .open = TourAction::run("openequip {target, guid} on the bus",
                                 [] { dispatchGlobaleEvent("model_equipManager", "openequip", firstPieceOnList()); }),
         .screen = "older equipment screen",
         .shown = [] { return openEquip() != nullptr; },
         .screenshot = "legacy_equipment.png",
         .close = TourAction::tap("equip_layer/button_exit"),
         .closed = [] { return openEquip() == nullptr; }},
    };
    return steps;
}

} // namespace app
