#pragma once
// The change-hero panel (`controler_team2_change_hero_node`, layout
// "ui_instance/team2/team/team2_change_hero_node"): for one position of the selected team, the
// hero standing there with an unload button, and the player's other heroes three to a page, each
// with a change button. Order: by the default hero sort, the position's hero and the leader left
// out, the other members of the team moved to the end in the reverse of the sort. The filter
// button opens the hero filter dialog; its choice ("wujiang_ctrl", "updateScreen", {screen})
// narrows the list to a faction or a star grade. Change and unload call
// teamSystem2Instance()->sendNetMsg_changeMember; the panel sends nothing itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/team2/team/controler_team2_hero_operation_node.h"
#include "engine/core/Node.h"

namespace app {

class controler_pageView;

inline constexpr const char* kTeam2ChangeHeroLayout = "ui_instance/team2/team/team2_change_hero_node";
inline constexpr int PER_PAGE_ITEM_NUM = 3;

// ⌈n / 3⌉, and 1 for an empty list.
int team2PageCount(size_t items);

// What the two list panels (heroes, equipment) share, `owner` naming the panel in log lines:
// - the pager over the panel's "pageView" (null without one), one data page to begin with, filled
//   by `onPage`, and the panel's turn buttons, which turn only when there is more than one page,
//   and its close button, which calls `onClose`;
std::unique_ptr<controler_pageView> team2ListPager(engine::Node* view, const char* owner,
                                                   std::function<void(int dataPage, engine::Node* page)> onPage,
                                                   std::function<void()> onClose);
// - the "current/count" text of the pager (1/1 without one);
void team2ShowPageNum(engine::Node* view, const controler_pageView* pager, const char* owner);
// - item i (1 to 3) of a page, named `item` + i, or null with a log line;
engine::Node* team2PageItem(engine::Node* page, const char* item, int i, const char* owner);
// - the list index that item i of a data page shows.
size_t team2ListIndex(int dataPage, int i);

class controler_team2_change_hero_node {
public:
    controler_team2_change_hero_node(engine::NodePtr view, int posIdx);
    ~controler_team2_change_hero_node();
    engine::Node* getView() const { return view_.get(); }
    void addEventListener(Team2PanelCallback callBack) { callBack_ = std::move(callBack); }
    void setCurSelHero(const hero* h);

    // The heroes listed, by GUID, in display order.
    const std::vector<std::string>& heroList() const { return _heroList; }
    controler_pageView* pager() const { return pager_.get(); }
    int posIdx() const { return _curSelIdx; }

private:
    void _sortHeroList();
    void _onPageUpdate(int dataPage, engine::Node* page);
    void _onEvent_updateScreen(int64_t screen);
    void _updateView_pageNum();
    void _updateView_heroInfoPanle(engine::Node* panel, const hero* h);
    void resetPages();
    void updateGuidePosForDuiwu_choose_1(engine::Node* button);

    engine::NodePtr view_;
    int _curSelIdx;
    std::string _curSelHero; // GUID, NULL_GUID for none
    std::vector<std::string> _heroList;
    std::unique_ptr<controler_pageView> pager_;
    Team2PanelCallback callBack_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
