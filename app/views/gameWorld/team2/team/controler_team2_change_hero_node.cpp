/*
 * Lets the player put another hero on one position of the selected team, and holds the paging
 * helpers that the equipment panel uses as well. The hero list is kept as GUIDs: the constructor
 * or the filter event fills it, and resetPages() sorts it, sets the page count and turns to page
 * 1. The pager then calls _onPageUpdate(), which finds each hero again by GUID, binds its change
 * button and draws the item. Taps send requests to the team system and do not alter the list. The
 * drawing also keeps the beginner guide's rectangle for the first button up to date.
 */
#include "app/views/gameWorld/team2/team/controler_team2_change_hero_node.h"

#include <algorithm>
#include <cstdio>

#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_user.h"
#include "app/tools/SortRule.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/controler_pageView.h"
#include "app/views/gameWorld/team2/Team2Widgets.h"
#include "app/views/gameWorld/team2/teamSystem2.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_team2_change_hero_node";

// Keeps the order of the input and reads each pointer, so the list must hold no null.
std::vector<std::string> guidsOf(const std::vector<hero*>& heroes) {
    std::vector<std::string> out;
    for (const hero* h : heroes)
        out.push_back(h->getGUID());
    return out;
}

// The filter dialog's choices: the four factions, the three star grades and all heroes.
struct Screen {
    int64_t id;
    // A pointer to a const getter, so the filter can run on the const manager that
    // _onEvent_updateScreen() holds.
    std::vector<hero*> (model_heroManager::*heroes)() const;
};
// Rows are found by id and not by place, so 0 can stand last. The listener's fallback value -1
// matches no row.
constexpr Screen kScreens[] = {{1, &model_heroManager::getHerosWei},  {2, &model_heroManager::getHerosShu},
                               {3, &model_heroManager::getHerosWu},   {4, &model_heroManager::getHerosQun},
                               {5, &model_heroManager::getHerosFu},   {6, &model_heroManager::getHerosMing},
                               {7, &model_heroManager::getHerosShen}, {0, &model_heroManager::getHerosQuan}};

} // namespace

// Rounds up: at three to a page, 3 items give 1 page and 4 give 2. An empty list still counts as
// one page, so the number reads 1/1 and not 1/0.
int team2PageCount(size_t items) {
    return items == 0 ? 1 : int((items + PER_PAGE_ITEM_NUM - 1) / PER_PAGE_ITEM_NUM);
}

// Binds the parts both list panels share: page view, turn buttons and close button. Without a page
// view it returns null, yet the close button still works, so callers must test the pager before
// use.
std::unique_ptr<controler_pageView> team2ListPager(engine::Node* view, const char* owner,
                                                   std::function<void(int dataPage, engine::Node* page)> onPage,
                                                   std::function<void()> onClose) {
    std::unique_ptr<controler_pageView> pager;
    if (auto* pageView = dynamic_cast<engine::ui::PageView*>(base::needChild(view, "pageView", owner))) {
        // The pager takes a shared pointer, which is made from the node's own ownership; the
        // dynamic_cast above has already proved the type the static cast relies on.
        pager = std::make_unique<controler_pageView>(
            std::static_pointer_cast<engine::ui::PageView>(pageView->shared_from_this()));
        pager->setPageUpdateCallBack(std::move(onPage));
        // One page is a placeholder until the owner has its list and sets the real count.
        pager->setMaxDataPageNum(1);
    }
    // The turn buttons keep the pager's address: the panel owns both the pager and the view.
    controler_pageView* turner = pager.get();
    // Does nothing without a pager or when there is just one page to show.
    team2::onButton(base::needChild(view, "btn_leftTurnPage", owner), [turner] {
        if (turner && turner->getMaxDataPageNum() > 1)
            turner->leftTurnPage();
    });
    team2::onButton(base::needChild(view, "btn_rightTurnPage", owner), [turner] {
        if (turner && turner->getMaxDataPageNum() > 1)
            turner->rightTurnPage();
    });
    team2::onButton(base::needChild(view, "btn_close", owner), std::move(onClose));
    return pager;
}

void team2ShowPageNum(engine::Node* view, const controler_pageView* pager, const char* owner) {
    const int cur = pager ? pager->getCurInDataPageIdx() : 1;
    const int count = pager ? pager->getMaxDataPageNum() : 1;
    // Two ints of up to 11 characters each, the slash and the closing zero need 24 bytes, so 32 is
    // enough.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", cur, count);
    team2::setText(base::needChild(view, "text_pageValue", owner), text);
}

// Returns null for a missing page or item after logging it; the callers skip that item and go on
// with the rest of the page.
engine::Node* team2PageItem(engine::Node* page, const char* item, int i, const char* owner) {
    engine::Node* node = page ? page->findByName(item + std::to_string(i)) : nullptr;
    if (!node)
        engine::logError(team2::kTag, owner, ": page item ", item, i, " is missing");
    return node;
}

// Both numbers count from 1: at three to a page, page 2 and item 3 give 3 + 3 - 1 = 5. A page
// below 1 gives a negative result that turns into a huge size_t, which the callers' size check
// treats as an empty item.
size_t team2ListIndex(int dataPage, int i) {
    return size_t((dataPage - 1) * PER_PAGE_ITEM_NUM + i - 1);
}

controler_team2_change_hero_node::controler_team2_change_hero_node(engine::NodePtr view, int posIdx)
    : view_(std::move(view)), _curSelIdx(posIdx), _curSelHero(NULL_GUID) {
    // GUIDs are kept instead of pointers, so a hero that has gone since is simply not found at the
    // next sort or draw.
    _heroList = guidsOf(MAIN_PLAYER().getHeroManager().cloneHerosDataToList());
    pager_ = team2ListPager(
        view_.get(), kOwner, [this](int dataPage, engine::Node* page) { _onPageUpdate(dataPage, page); },
        [this] {
            if (callBack_)
                callBack_(this, "btn_closeTouchEvent");
        });
    team2::onButton(base::needChild(view_.get(), "btn_saixuan", kOwner),
                    [] { UIManager::createWujiangScreenDialog(); });
    engine::Node* top = base::needChild(view_.get(), "curSelHeroInfo", kOwner);
    // Taking a hero off is the same request as changing one, with NULL_GUID as the new member of
    // this position.
    team2::onButton(base::needChild(top, "btn_unload", kOwner), [this] {
        if (teamSystem2* system = teamSystem2Instance())
            system->sendNetMsg_changeMember(_curSelIdx, NULL_GUID);
    });
    listeners_.removeOnExit(view_.get());
    // The callback uses this panel through its captured address, so the listener must not outlive
    // the panel.
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("wujiang_ctrl", "updateScreen",
                      [this](engine::EventCustom& e) { _onEvent_updateScreen(usedata(e).get("screen").asInt(-1)); })}));
}

controler_team2_change_hero_node::~controler_team2_change_hero_node() = default;

void controler_team2_change_hero_node::setCurSelHero(const hero* h) {
    // Set before resetPages(), because the sort leaves this hero out of the choices.
    _curSelHero = h ? h->getGUID() : std::string(NULL_GUID);
    _updateView_heroInfoPanle(base::needChild(view_.get(), "curSelHeroInfo", kOwner), h);
    resetPages();
}

// The order matters: sorting can shorten the list, the page count depends on its final length, and
// the turn draws from both.
void controler_team2_change_hero_node::resetPages() {
    _sortHeroList();
    if (pager_) {
        pager_->setMaxDataPageNum(team2PageCount(_heroList.size()));
        pager_->turnToPage(1);
    }
    _updateView_pageNum();
}

// Rebuilds the list from the heroes that still exist: those outside the team first, by the default
// rule, then the team's members. The selected hero and the leader are left out.
void controler_team2_change_hero_node::_sortHeroList() {
    const model_team_battleHeroManager& team = MAIN_PLAYER().getTeamManager().getCurSelTeam().getBattleHeroManager();
    const model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    std::vector<const hero*> list;
    for (const std::string& guid : _heroList)
        if (const hero* h = heroes.getHero(guid))
            list.push_back(h);
    std::stable_sort(list.begin(), list.end(),
                     [](const hero* a, const hero* b) { return SortRule::defaultSortrule(*a, *b); });
    std::vector<const hero*> members;
    // Walks from the end so that an erase does not shift the entries still to be visited. Members
    // are therefore collected in reverse: A, B, C, D with B and D in the team becomes A, C, D, B.
    for (size_t k = list.size(); k-- > 0;) {
        const hero* h = list[k];
        // The leader is tested before membership; otherwise a leader that hasHero() also reports
        // would be kept among the members.
        if (h->getGUID() == _curSelHero || team.isLeader(h->getGUID())) {
            list.erase(list.begin() + long(k));
        } else if (team.hasHero(h->getGUID())) {
            members.push_back(h);
            list.erase(list.begin() + long(k));
        }
    }
    list.insert(list.end(), members.begin(), members.end());
    _heroList.clear();
    for (const hero* h : list)
        _heroList.push_back(h->getGUID());
}

void controler_team2_change_hero_node::_updateView_pageNum() {
    team2ShowPageNum(view_.get(), pager_.get(), kOwner);
}

void controler_team2_change_hero_node::_onPageUpdate(int dataPage, engine::Node* page) {
    _updateView_pageNum();
    const model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    // The pager may also fill pages beside the visible one. Without a pager this is false and the
    // guide's key is left alone.
    const bool shownPage = pager_ && dataPage == pager_->getCurInDataPageIdx();
    for (int i = 1; i <= PER_PAGE_ITEM_NUM; ++i) {
        engine::Node* item = team2PageItem(page, "heroInfo", i, kOwner);
        if (!item)
            continue;
        const size_t at = team2ListIndex(dataPage, i);
        // Null either past the end of the list or when the hero no longer exists; both cases give
        // a hidden item.
        const hero* h = at < _heroList.size() ? heroes.getHero(_heroList[at]) : nullptr;
        if (h) {
            engine::Node* button = base::needChild(item, "btn_changeHero", kOwner);
            if (button)
                button->setTag(i);
            // Copied for the handler, since neither the hero pointer nor the list entry is sure to
            // last until the tap. The position is read from the panel at the tap.
            const std::string guid = h->getGUID();
            team2::onButton(button, [this, guid, i] {
                if (teamSystem2* system = teamSystem2Instance())
                    system->sendNetMsg_changeMember(_curSelIdx, guid);
                // The guide step concerns the first button of a page and is reported after the
                // request, whether or not a team system was there to send it.
                if (i == 1)
                    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "duiwu_choose_pos_1"}));
            });
            // The guide points at the first button of the page on screen, not at a neighbour
            // page the pager fills beside it.
            if (i == 1 && shownPage)
                updateGuidePosForDuiwu_choose_1(button);
            item->setVisible(true);
        } else {
            item->setVisible(false);
            // No first hero on the page on screen: the key goes, so that an old rect opens no
            // hole over nothing.
            if (i == 1 && shownPage)
                NewbieGuideManager().SetNewbieGuideConfigByPos("duiwu_choose_1", std::optional<GuideRect>());
        }
        // Runs for hidden items too, so that the name and power of an earlier hero do not stay on
        // them.
        _updateView_heroInfoPanle(item, h);
    }
}

void controler_team2_change_hero_node::updateGuidePosForDuiwu_choose_1(engine::Node* button) {
    if (!button)
        return;
    const engine::Vec2 corner = button->convertToWorldSpace({0, 0});
    // The guide gets a centre and a size: 55.5 and 22 are half of 111 and 44. A corner at (100,
    // 200) gives the centre (155.5, 222).
    NewbieGuideManager().SetNewbieGuideConfigByPos("duiwu_choose_1", {corner.x + 55.5, corner.y + 22, 111, 44});
}

// Serves the top panel and the page items alike, which is why it needs a form for no hero.
void controler_team2_change_hero_node::_updateView_heroInfoPanle(engine::Node* panel, const hero* h) {
    if (!panel)
        return;
    engine::Node* layout = base::needChild(panel, "main_layout", kOwner);
    // Without a hero the icon helper is handed -1 in place of a template id.
    HERO_ICON_LARGE_HELPER::updateIcon(dynamic_cast<engine::ui::ImageView*>(base::needChild(layout, "icon", kOwner)),
                                       h ? h->getTempleateID() : -1);
    engine::Node* mark = base::needChild(layout, "icon_ysz", kOwner);
    if (h) {
        team2::setText(base::needChild(panel, "name", kOwner), h->getName(), h->getStarColor());
        team2::setVisible(mark, h->isInTeam());
        team2::setText(base::needChild(panel, "text_powerValue", kOwner),
                       std::to_string(h->getPower(mainpage::playerLevel())));
    } else {
        // White replaces the star colour that an earlier hero may have left on the name.
        team2::setText(base::needChild(panel, "name", kOwner), "--", engine::Color3B::white());
        team2::setVisible(mark, false);
        team2::setText(base::needChild(panel, "text_powerValue", kOwner), "0");
    }
}

void controler_team2_change_hero_node::_onEvent_updateScreen(int64_t screen) {
    const model_heroManager& heroes = MAIN_PLAYER().getHeroManager();
    // Any other value keeps the members; only the order is built again.
    for (const Screen& s : kScreens)
        if (s.id == screen) {
            // Calls the getter stored in the matching row and replaces the whole list, so filters
            // do not add up.
            _heroList = guidsOf((heroes.*s.heroes)());
            break;
        }
    resetPages();
}

} // namespace app
