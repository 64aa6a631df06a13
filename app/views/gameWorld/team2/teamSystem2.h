#pragma once
// The team screen's system (teamSystem2Instance): it opens the team screen on the main page's team
// button and on the city war's change-formation button, holds the screen's main layer while the
// screen is open, closes it at once when a close button asks, and is the one place that builds the
// requests changing the selected team and its equipment:
//
//   teamSystem2Instance()->sendNetMsg_changeMember(3, heroGuid);   // MSG_C2MS_TEAM_SET_MEMBER
//   teamSystem2Instance()->sendNetMsg_swapWarPos(2, 8);            // false: a place nobody holds
//
// It sends and returns; the team and equipment handlers apply the replies and fire ("net", id),
// on which the tabs redraw. Every team request names the selected team (team 1); the equipment
// requests address the position selected in the team tab, as position - 1, and go out only while
// the screen is open.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class ViewBase;
class equipment;
class controler_team2_main_layer;

inline constexpr const char* kTeam2MainLayout = "ui_instance/team2/team2_main_layer";
inline constexpr const char* kTeam2WidgetRes = "ui_image/team/widget";
inline constexpr const char* kTeam2BackgroundRes = "ui_image/team/background";

class teamSystem2 : public ScreenSystem {
public:
    teamSystem2();
    // The one instance, made on the first call (the game-world registry's load makes it).
    static teamSystem2* getInstance();
    static std::shared_ptr<teamSystem2> sharedInstance();
    // Forgets the instance (the process reset).
    static void resetInstance();

    // Removes the screen at once (no closing animation), empties the controller map and releases
    // the two sheets. Nothing open: only the release.
    void closeTeamView();
    // Open from the opening until the screen's view leaves its scene: the close, or the game world
    // going away with it (a logout, a failed reconnect), after which it opens again.
    bool isOpen() const { return open_.isOpen(); }
    controler_team2_main_layer* mainLayer() const;

    // MSG_C2MS_TEAM_SET_BPOS with the formation and every position's battle place unchanged.
    void sendNetMsg_changeFormation(int formationID);
    // MSG_C2MS_TEAM_SET_BPOS with the positions holding the two battle places trading them; false
    // (nothing sent) when either place is held by no position.
    bool sendNetMsg_swapWarPos(int srcPos, int destPos);
    // MSG_C2MS_TEAM_SET_MEMBER, and for position 1 then MSG_C2MS_TEAM_SET_LEADER; taking the leader
    // off shows "不能卸下队长" and sends nothing, taking a hero off an empty position sends nothing.
    void sendNetMsg_changeMember(int posIdx, const std::string& heroGUID);
    // MSG_C2MS_EQUIPS_SETPOSITION for the selected position.
    void sendNetMsg_curSelMemberTakeEquip(const std::string& equipGUID);
    // MSG_C2MS_EQUIPS_UNLOADPOSITION for the piece's type; no piece sends nothing.
    void sendNetMsg_curSelMemberUnloadEquip(const equipment* equip);
    // One MSG_C2MS_EQUIPS_UNLOADPOSITION per type the selected position wears.
    void sendNetMsg_curSelMemberUnloadAllEquip();
    // One MSG_C2MS_EQUIPS_SETPOSITION per type that finds a piece: the best by score that is free
    // in the selected team and wearable, or worn by the selected position itself.
    void sendNetMsg_curSelMemberAutoEquip();

    // The scene the screen was last opened into.
    ViewBase* scene = nullptr;
    // The resources released on closing, in order.
    static const std::vector<std::string>& releasedResources();

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    void _initDynamicResConfig();
    void openTeamView(bool withGuideReaction);
    // The selected position's index, or none (logged) while the screen is closed.
    std::optional<int> curSelPos(const char* request) const;

    // The screen's view left its scene: the controllers and the two sheets go.
    void _forgetScreen();

    std::map<std::string, std::shared_ptr<controler_team2_main_layer>> _controlerMap;
    base::OpenScreen open_;
};

teamSystem2* teamSystem2Instance();

} // namespace app
