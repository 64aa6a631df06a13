#include "app/client/AutoPlayTour.h"

#include "app/MyApp.h"
#include "app/components/component_layerManager.h"
#include "app/models/player/model_user.h"
#include "app/views/ViewBase.h"
#include "app/views/battlefield/battleshowLayer.h"
#include "app/views/gameWorld/backpack/UI_Backpack.h"
#include "app/views/gameWorld/backpack/backpackSystem.h"
#include "app/views/gameWorld/guild/controler_no_guild_main_layer.h"
#include "app/views/gameWorld/guild/guildSystem.h"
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

UI_Backpack* openBag() {
    backpackSystem* bag = backpackSystemOfRegistry();
    return bag ? bag->openBag() : nullptr;
}

// The main page's guild button answers from this level on (below it, a toast).
constexpr int64_t kGuildButtonLevel = 25;

// The guild list's layer with its first rows.
controler_no_guild_main_layer* guildList() {
    guildSystem* guild = guildSystemInstance();
    return guild ? dynamic_cast<controler_no_guild_main_layer*>(guild->guildLayer()) : nullptr;
}
bool guildRowsShown() {
    controler_no_guild_main_layer* layer = guildList();
    return layer && layer->guildList() && layer->guildList()->pages() && layer->guildList()->pages()->rowCount() > 0 &&
           layer->getView()->isVisibleInTree();
}

// An equipment dialog on the notice layer of the running scene.
bool equipDialogShown() {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    auto* layers = scene ? scene->getComponentAs<component_layerManager>("layerManager") : nullptr;
    engine::Node* notice = layers ? layers->getLayer(LAYER_ID_NOTICE) : nullptr;
    return notice && notice->getChildByName("backpack_equip_dialog") != nullptr;
}
} // namespace

std::string TourAction::describe() const {
    switch (kind) {
    case Kind::Tap:
        return "the button " + path;
    case Kind::Event:
        return "the event (" + module + ", " + event + ")";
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
        // The guild list, from the guild button while the main page is in front (a role in a guild,
        // or below the button's level, passes it).
        {.name = "guild list",
         .open = TourAction::tap("btn_juntuan"),
         .screen = "guild list's rows",
         .shown = guildRowsShown,
         .screenshot = "guild_list.png",
         .close = TourAction::tap("no_guild_main_layer/button_exit"),
         .closed = [] { return guildList() == nullptr; },
         .passed =
             [] {
                 return MAIN_PLAYER().getGuild().isInGuild() || MAIN_PLAYER().getBaseAttr().getLv() < kGuildButtonLevel;
             }},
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
    };
    return steps;
}

} // namespace app
