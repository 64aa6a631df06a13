/*
 * Opens and closes the team screen and turns its actions into network requests. Opening loads the
 * sprite sheets, builds the layout and registers the main layer; closing takes the nodes down and
 * then releases the sheets. Requests read the selected team when they are sent and do not write to
 * the team's model, so a change shows only once other code has handled the reply. Equipment
 * requests also ask the open layer for the selected position and send nothing without it;
 * formation, swap and member requests work with the screen closed. Positions count from 1 in this
 * code, while wire fields and arrays count from 0.
 */
#include "app/views/gameWorld/team2/teamSystem2.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/components/component_layerManager.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/EquipMsgs.h"
#include "app/net/SendArgs.h"
#include "app/net/TeamMsgs.h"
#include "app/public/msg_c2s.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"

namespace app {

namespace {

constexpr const char* kTag = "teamSystem2";

// A static inside a function is built on first use, so the order of global initialisation does not
// matter. It is returned by reference because sharedInstance fills the same slot that
// resetInstance empties.
std::shared_ptr<teamSystem2>& instanceSlot() {
    static std::shared_ptr<teamSystem2> instance;
    return instance;
}

// The sheets behind the two resource rows, as the frame cache names them.
const char* const kSheets[] = {"ui_image/team/widget/team_widget.plist", "ui_image/team/team_background.plist"};

model_team& selectedTeam() {
    return MAIN_PLAYER().getTeamManager().getCurSelTeam();
}
int64_t selectedTeamIdx() {
    return MAIN_PLAYER().getTeamManager().getCurSelTeamIdx();
}

void sendBpos(int formationID, const std::array<int64_t, MaxTeamMemberNum>& places) {
    msgwire::TeamBposWire w;
    w.team = selectedTeamIdx();
    w.formation = formationID;
    w.places = places;
    msgwire::sendRequest(MSG_C2MS_TEAM_SET_BPOS, w);
}

// Builds the table that both formation requests send: entry 0 holds the battle place of position
// 1, and so on. It relies on positions 1 to MaxTeamMemberNum all existing, since getPos is used
// without a check.
std::array<int64_t, MaxTeamMemberNum> currentPlaces() {
    std::array<int64_t, MaxTeamMemberNum> places{};
    model_team_battleHeroManager& team = selectedTeam().getBattleHeroManager();
    for (int i = 1; i <= MaxTeamMemberNum; ++i)
        places[size_t(i - 1)] = team.getPos(i)->getPosOnWar();
    return places;
}

void sendTakeEquip(int posIdx, const std::string& equipGUID) {
    engine::logInfo(kNetLogTag, "发送穿戴装备请求：MSG_C2MS_EQUIPS_SETPOSITION");
    msgwire::C2MS_EquipSetPosition w;
    w.team = selectedTeamIdx();
    // The message counts positions from 0, so selected position 3 is sent as 2. Equipment types
    // already count from 0 and go out unchanged.
    w.pos = posIdx - 1;
    w.guid = equipGUID;
    msgwire::sendRequest(MSG_C2MS_EQUIPS_SETPOSITION, w);
}

void sendUnloadEquip(int posIdx, int type) {
    engine::logInfo(kNetLogTag, "发送卸下装备请求：MSG_C2MS_EQUIPS_UNLOADPOSITION");
    msgwire::C2MS_EquipUnload w;
    w.team = selectedTeamIdx();
    w.pos = posIdx - 1;
    w.type = type;
    msgwire::sendRequest(MSG_C2MS_EQUIPS_UNLOADPOSITION, w);
}

} // namespace

teamSystem2::teamSystem2()
    : ScreenSystem("teamSystem2", {{"mainpage_popup_buttons2", "duiwu_touched"},
                                   {"controler_guild_battle_main_layer", "btn_changeFormationCallback"}}) {
    // The resource rows are entered at construction, so they exist before any opening or closing
    // asks to release them by id.
    _initDynamicResConfig();
}

teamSystem2* teamSystem2::getInstance() {
    return sharedInstance().get();
}

std::shared_ptr<teamSystem2> teamSystem2::sharedInstance() {
    if (!instanceSlot()) {
        instanceSlot() = std::make_shared<teamSystem2>();
        // Its two opening listeners live as long as the instance.
        instanceSlot()->listen(nullptr);
    }
    return instanceSlot();
}

void teamSystem2::resetInstance() {
    instanceSlot().reset();
}

// Unlike getInstance, this never creates the system. It returns null before the first use and
// after a reset, so callers check the result.
teamSystem2* teamSystem2Instance() {
    return instanceSlot().get();
}

const std::vector<std::string>& teamSystem2::releasedResources() {
    static const std::vector<std::string> ids = {kTeam2WidgetRes, kTeam2BackgroundRes};
    return ids;
}

// These rows must name the same sheets as kSheets: "ui_image/team/widget/" with "team_widget" is
// the first, "ui_image/team/" with "team_background" the second. Opening loads by kSheets but
// closing releases by these ids, so a sheet changed in one place must be changed in the other.
void teamSystem2::_initDynamicResConfig() {
    ResRecord widget;
    widget.restype = "plist";
    widget.respath = "ui_image/team/widget/";
    widget.res = {"team_widget"};
    ResConfig()[kTeam2WidgetRes] = widget;
    ResRecord background;
    background.restype = "plist";
    background.respath = "ui_image/team/";
    background.res = {"team_background"};
    ResConfig()[kTeam2BackgroundRes] = background;
}

controler_team2_main_layer* teamSystem2::mainLayer() const {
    // Uses find because operator[] would insert an empty entry for a closed screen. Null means
    // that the screen is not open.
    auto it = _controlerMap.find("team");
    return it == _controlerMap.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- opening and closing

void teamSystem2::onOpen(const std::string&, const std::string& event, const Value&) {
    // Two events open the screen, but only the main page button's event also sends the guide its
    // reaction.
    openTeamView(event == "duiwu_touched");
}

void teamSystem2::openTeamView(bool withGuideReaction) {
    scene = APP ? APP->getCurScene() : nullptr;
    // The scene above is refreshed even when the screen is already open; a second layer is not
    // built over the first.
    if (isOpen())
        return;
    // The layouts draw from the two sheets; they stay in the cache until the screen closes.
    for (const char* sheet : kSheets)
        GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(sheet);
    engine::NodePtr root = createViewWithLayout(kTeam2MainLayout);
    if (!root) {
        engine::logError(kTag, "the team screen's layout ", kTeam2MainLayout, " is missing: the screen stays closed");
        // No root exists whose exit could trigger the cleanup, so the sheets loaded above are
        // released here.
        release_res(releasedResources());
        return;
    }
    auto layer = std::make_shared<controler_team2_main_layer>(root);
    _controlerMap["team"] = layer;
    // Covers a root that leaves the scene without closeTeamView: its exit then runs the same
    // cleanup.
    open_.track(root.get(), [this] { _forgetScreen(); });
    if (scene)
        scene->addChildToLayer(LAYER_ID_POPUP, root, 0);
    else
        engine::logError(kTag, "no current scene: the team screen is made but shown nowhere");
    PopupParams popup;
    popup.node = root.get();
    if (withGuideReaction)
        popup.callback = [] { dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "create"})); };
    GLOBAL_COMMON_ACTION().popupOut(popup);
}

void teamSystem2::closeTeamView() {
    // The layer goes first; the exit of its nodes drops the listeners of every controller.
    std::shared_ptr<controler_team2_main_layer> closing;
    // The local pointer keeps the layer alive while its nodes are removed.
    if (auto it = _controlerMap.find("team"); it != _controlerMap.end())
        closing = it->second;
    // Stops the tracking before the root is removed, so its exit does not run the cleanup as well.
    // The explicit call below does it once, after the nodes that draw from the sheets have left
    // the tree.
    open_.forget();
    if (closing && closing->getView())
        closing->getView()->removeFromParent();
    _forgetScreen();
}

void teamSystem2::_forgetScreen() {
    _controlerMap.clear();
    release_res(releasedResources());
}

// ---------------------------------------------------------------- team requests

void teamSystem2::sendNetMsg_changeFormation(int formationID) {
    // Only the formation changes; the positions keep their battle places.
    sendBpos(formationID, currentPlaces());
}

// Both arguments are battle places, not position indices, and are first translated into the
// positions that hold them. If position 2 stands on place 5 and position 4 on place 8, swapping 5
// and 8 sends 8 for position 2 and 5 for position 4, with the rest unchanged. The result tells
// whether a request was sent, not whether the server accepted it.
bool teamSystem2::sendNetMsg_swapWarPos(int srcPos, int destPos) {
    model_team& team = selectedTeam();
    const std::optional<int> ps = team.getBattleHeroManager().getPosIdxWithPosOnWar(srcPos);
    const std::optional<int> pd = team.getBattleHeroManager().getPosIdxWithPosOnWar(destPos);
    if (!ps || !pd) {
        engine::logInfo(kTag, "swap of battle places ", srcPos, " and ", destPos,
                        ": one of them is held by no position, nothing sent");
        return false;
    }
    std::array<int64_t, MaxTeamMemberNum> places = currentPlaces();
    for (int i = 1; i <= MaxTeamMemberNum; ++i) {
        if (i == *ps)
            places[size_t(i - 1)] = destPos;
        else if (i == *pd)
            places[size_t(i - 1)] = srcPos;
    }
    sendBpos(team.getFormationID(), places);
    return true;
}

void teamSystem2::sendNetMsg_changeMember(int posIdx, const std::string& heroGUID) {
    model_team_battleHeroManager& team = selectedTeam().getBattleHeroManager();
    const model_team_battleHeroPos* pos = team.getPos(posIdx);
    if (!pos) {
        engine::logError(kTag, "change of member at position ", posIdx, ": no such position, nothing sent");
        return;
    }
    // The leader can be replaced but not removed, so an empty choice for position 1 is refused
    // with a prompt.
    if (posIdx == 1 && heroGUID == NULL_GUID) {
        UIManager_CreatePrompt_Operate("controler_team_possetting_node", "提示", "不能卸下队长");
        return;
    }
    // Clearing a position that is already empty would change nothing, so no request is sent.
    if (pos->getHeroGUID() == NULL_GUID && heroGUID == NULL_GUID)
        return;
    msgwire::TeamMembersWire members;
    members.team = selectedTeamIdx();
    // The member message leaves out the leader, so position 2 goes to entry 0. If a hero at
    // position 3 is chosen for position 5, entry 1 becomes empty and entry 3 gets the hero.
    for (int i = 2; i <= MaxTeamMemberNum; ++i) {
        const std::string& held = team.getPos(i)->getHeroGUID();
        // The chosen hero leaves any other position it held: a hero never stands twice.
        members.members[size_t(i - 2)] = i == posIdx ? heroGUID : (held == heroGUID ? std::string(NULL_GUID) : held);
    }
    engine::logInfo(kNetLogTag, "发送设置队员请求：MSG_C2MS_TEAM_SET_MEMBER, 队伍 ", members.team);
    msgwire::sendRequest(MSG_C2MS_TEAM_SET_MEMBER, members);
    // A new leader needs both messages, members first. If the hero at position 4 becomes leader,
    // the first message empties position 4 and the second names the leader, so the hero is not
    // listed in both roles.
    if (posIdx != 1)
        return;
    msgwire::TeamLeaderWire leader;
    leader.team = selectedTeamIdx();
    leader.leader = heroGUID;
    engine::logInfo(kNetLogTag, "发送设置队长请求：MSG_C2MS_TEAM_SET_LEADER, ", leader.team, ",  ", heroGUID);
    msgwire::sendRequest(MSG_C2MS_TEAM_SET_LEADER, leader);
}

// ---------------------------------------------------------------- equipment requests

std::optional<int> teamSystem2::curSelPos(const char* request) const {
    // The request text serves only the log line, to show which action was dropped.
    controler_team2_main_layer* layer = mainLayer();
    if (!layer) {
        engine::logError(kTag, request, ": the team screen is not open, so no position is selected; nothing sent");
        return std::nullopt;
    }
    return layer->getCurSelPos();
}

void teamSystem2::sendNetMsg_curSelMemberTakeEquip(const std::string& equipGUID) {
    if (const std::optional<int> pos = curSelPos("wear"))
        sendTakeEquip(*pos, equipGUID);
}

void teamSystem2::sendNetMsg_curSelMemberUnloadEquip(const equipment* equip) {
    // Null comes from an empty or missing slot, where there is nothing to take off.
    if (!equip)
        return;
    if (const std::optional<int> pos = curSelPos("take off"))
        sendUnloadEquip(*pos, equip->getType());
}

void teamSystem2::sendNetMsg_curSelMemberUnloadAllEquip() {
    const std::optional<int> pos = curSelPos("take off everything");
    if (!pos)
        return;
    const model_team_battleHeroPos* p = selectedTeam().getBattleHeroManager().getPos(*pos);
    // One request goes out for each type worn. Empty types are skipped, so a position without
    // equipment sends nothing.
    for (int t = 0; t < EquipTypeNum; ++t)
        if (p->getEquip(t) != NULL_GUID)
            sendUnloadEquip(*pos, t);
}

void teamSystem2::sendNetMsg_curSelMemberAutoEquip() {
    const std::optional<int> pos = curSelPos("automatic equipping");
    if (!pos)
        return;
    const model_team_battleHeroManager& team = selectedTeam().getBattleHeroManager();
    // A copy: the choice never touches the manager's records.
    std::vector<std::unique_ptr<equipment>> candidates = MAIN_PLAYER().getEquipManager().cloneEquipDataToList();
    // Strongest first, so the first piece accepted for a type below is the best one available. The
    // stable sort keeps equally strong pieces in the manager's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->getZhanDouLi() > b->getZhanDouLi(); });
    // Holds bare pointers into candidates, so that list must stay alive and unchanged until the
    // requests are sent. Being an ordered map, it sends them by ascending type.
    std::map<int, const equipment*> chosen;
    for (const auto& piece : candidates) {
        const int type = piece->getType();
        if (chosen.count(type))
            continue;
        // For one type, take a piece of power 900 worn by another position, a free one of 700 that
        // the player may wear, and one of 500 worn here. The 900 is passed over, the 700 is
        // chosen, and the 500 is then skipped because the type is taken.
        const std::optional<int> wornAt = team.getPosIdxWithEquip(piece->getGUID());
        if (!wornAt && MAIN_PLAYER().isAllowWearEquip(*piece))
            chosen[type] = piece.get();
        else if (wornAt == *pos)
            chosen[type] = piece.get(); // already worn here: no level rule
        // Else worn by another position of the team, or too high: the type stays open.
    }
    // Types with no acceptable piece have no entry, so what the position wears there is left
    // alone.
    for (const auto& entry : chosen)
        sendTakeEquip(*pos, entry.second->getGUID());
}

} // namespace app
