/*
 * Keeps at most one shown formation screen and turns a new formation or an exchange of places into
 * one request that carries the whole team's layout. An opening loads the sprite sheet, builds the
 * layout, wires the root's reports and plays the pop-out; a closing plays the pop-back, whose end
 * report comes back through rootEvent and does the removal. root_ marks a screen that exists,
 * closing_ a pop-back under way. The requests read the current team from the player model when
 * they are sent.
 */
#include "app/views/gameWorld/formation/formationSystem.h"

#include "app/MyApp.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/components/component_layerManager.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/models/player/team/model_teamManager.h"
#include "app/net/SendArgs.h"
#include "app/net/TeamMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_ui_layer.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"

namespace app {

namespace {
constexpr const char* kTag = "formation";

model_team& currentTeam() {
    return MAIN_PLAYER().getTeamManager().getCurSelTeam();
}

// Slot i (1 to 12) goes to index i - 1. A slot without a position record keeps the 0 that the
// array starts with.
FormationPlaces placesOf(model_team& team) {
    FormationPlaces places{};
    for (int i = 1; i <= kFormationSlots; ++i)
        if (const model_team_battleHeroPos* p = team.getBattleHeroManager().getPos(i))
            places[size_t(i - 1)] = p->getPosOnWar();
    return places;
}

// The team index is read here and not passed in, so `places` must come from the team that is
// current at this moment.
void sendPlaces(int formationID, const FormationPlaces& places) {
    msgwire::TeamBposWire w;
    w.team = MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
    w.formation = formationID;
    for (size_t i = 0; i < places.size(); ++i)
        w.places[i] = places[i];
    msgwire::sendRequest(MSG_C2MS_TEAM_SET_BPOS, w);
}
} // namespace

// Both holders are looked up in `now` before anything is written, so the second write cannot match
// the result of the first. With now = {3, 9, 5, ...}, src 3 and dest 9 give from 0 and to 1, hence
// {9, 3, 5, ...}. With dest 7, which nobody holds, `to` stays -1 and the result is {7, 9, 5, ...}.
// Equal src and dest change nothing.
FormationPlaces exchangedPlaces(const FormationPlaces& now, int src, int dest) {
    int from = -1, to = -1;
    for (int i = 0; i < kFormationSlots; ++i) {
        if (from < 0 && now[size_t(i)] == src)
            from = i;
        if (to < 0 && now[size_t(i)] == dest)
            to = i;
    }
    FormationPlaces out = now;
    for (int i = 0; i < kFormationSlots; ++i) {
        if (i == from)
            out[size_t(i)] = dest;
        else if (i == to)
            out[size_t(i)] = src;
    }
    return out;
}

formationSystem::formationSystem()
    : ScreenSystem("formationSystem", {{"controler_team_ui_layer", "btn_zhenxingTouchEvent"}}) {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/formation/widget/";
    sheet.res = {"formation_widget"};
    ResConfig()[kFormationWidgetRes] = sheet;
    listeners_.set(createGlobalEventListenerWithConfig({mainpage::on(
        "controler_formation_background_layer", "closeTouched", [this](engine::EventCustom&) { close(); })}));
}

formationSystem::~formationSystem() = default;

void formationSystem::onOpen(const std::string&, const std::string&, const Value&) {
    open();
}

void formationSystem::open() {
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    if (root_ && open_.isOpen())
        return;
    retired_.reset();
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kFormationWidgetRes) + "/formation_widget.plist");
    engine::NodePtr node = createViewWithLayout(kFormationLayout);
    if (!node) {
        engine::logError(kTag, "the formation screen's layout ", kFormationLayout, " is missing: it stays closed");
        // The sheet was added just above, so an opening that fails gives it back.
        release_res(kFormationWidgetRes);
        return;
    }
    root_ = std::make_shared<controler_formation_ui_layer>(node);
    root_->addEventListener([this](controler_formation_ui_layer*, const std::string& event) { rootEvent(event); });
    closing_ = false;
    // A screen that leaves its scene otherwise (a logout) is let go at the next opening: its node
    // is in the middle of leaving now.
    open_.track(node.get(), [this] {
        retired_ = std::move(root_);
        closing_ = false;
    });
    if (scene)
        scene->addChildToLayer(LAYER_ID_POPUP, node, 0);
    else
        engine::logError(kTag, "no current scene: the formation screen is made but shown nowhere");
    root_->runAction("popupOut");
}

void formationSystem::rootEvent(const std::string& event) {
    if (event == "btn_lookTeamTouchEvent")
        close();
    else if (event == "popupBackActionFinish")
        release();
}

void formationSystem::close() {
    if (!root_ || closing_)
        return;
    // Set before the action starts, so a second close during the pop-back returns above and does
    // not start it again.
    closing_ = true;
    root_->runAction("popupBack");
}

void formationSystem::release() {
    if (!root_)
        return;
    // root_ is emptied and the tracking dropped before the node leaves its parent, so that this
    // planned removal is not handled like a screen that left its scene by itself.
    std::shared_ptr<controler_formation_ui_layer> going = std::move(root_);
    open_.forget();
    closing_ = false;
    if (going->getView())
        going->getView()->removeFromParent();
    // The controllers go first and the sheet after them.
    going.reset();
    release_res(kFormationWidgetRes);
}

void formationSystem::sendNetMsg_changeFormation(int formationID) {
    sendPlaces(formationID, placesOf(currentTeam()));
}

void formationSystem::sendNetMsg_swapWarPos(int srcPos, int destPos) {
    model_team& team = currentTeam();
    sendPlaces(team.getFormationID(), exchangedPlaces(placesOf(team), srcPos, destPos));
}

} // namespace app
