/*
 * Connects the two tabs of the team screen to their panels. A touch or a setSelectedTab call
 * changes the tab list's current check box, which reports the new name through its callback; the
 * main layer then hides the old panel and shows the new one. The red dot follows a separate path,
 * from the tip manager's event to updateTip. The main layer owns the panels and the tab list,
 * while curTab_ and shown_ merely point into its node tree.
 */
#include "app/views/gameWorld/team2/controler_team2_main_layer.h"

#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/team2/formation/controler_team2_formation_main_node.h"
#include "app/views/gameWorld/team2/team/controler_team2_team_node.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"

namespace app {

namespace {

constexpr const char* kTabListOwner = "controler_team2_tablist";
constexpr const char* kMainLayerOwner = "controler_team2_main_layer";

// number does two jobs: it completes the child's name ("tab" + 2) and is compared with the check
// box's tag. Name and tag in the layout must therefore agree with this table.
struct TabRow {
    const char* name;
    int number;
};
constexpr TabRow kTabs[] = {{kTeamTabName, 1}, {kFormationTabName, 2}};

std::optional<std::string> tabNameOfTag(int tag) {
    for (const TabRow& t : kTabs)
        if (t.number == tag)
            return std::string(t.name);
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- tab list

controler_team2_tablist::controler_team2_tablist(engine::Node* view) : view_(view) {
    listeners_.removeOnExit(view_);
    for (const TabRow& t : kTabs) {
        engine::ui::CheckBox* tab = tabOf(t.name);
        if (!tab)
            continue;
        tab->addEventListener([this](engine::ui::Widget* sender, engine::ui::CheckBox::EventType type) {
            onTabEvent(static_cast<engine::ui::CheckBox*>(sender), type == engine::ui::CheckBox::EventType::SELECTED);
        });
    }
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("model_tipManager", "tipStateChange", [this](engine::EventCustom&) { updateTip(); })}));
    updateGuidePos();
    updateTip();
}

engine::ui::CheckBox* controler_team2_tablist::tabOf(const std::string& tabName) const {
    for (const TabRow& t : kTabs)
        if (tabName == t.name)
            return base::needAs<engine::ui::CheckBox>(view_, "tab" + std::to_string(t.number), kTabListOwner);
    engine::logError("teamSystem2", kTabListOwner, ": no tab named ", tabName);
    return nullptr;
}

std::optional<std::string> controler_team2_tablist::getCurTabName() const {
    return curTab_ ? tabNameOfTag(curTab_->getTag()) : std::nullopt;
}

// Selecting the current tab again leaves it checked and reports nothing. On the first selection
// before is empty, which differs from any tag, so that one is reported.
void controler_team2_tablist::setSelectedTab(const std::string& tabName) {
    engine::ui::CheckBox* tab = tabOf(tabName);
    if (!tab)
        return;
    std::optional<int> before;
    if (curTab_) {
        before = curTab_->getTag();
        curTab_->setSelected(false);
    }
    curTab_ = tab;
    curTab_->setSelected(true);
    if (before != tab->getTag())
        report(tabName);
}

void controler_team2_tablist::onTabEvent(engine::ui::CheckBox* tab, bool selected) {
    if (!selected) {
        // A shown tab cannot be switched off by touching it.
        if (tab == curTab_)
            tab->setSelected(true);
        return;
    }
    // Played before the checks below, so a selected event on the current tab also sounds, though
    // it changes nothing.
    AudioManager::playButton();
    if (curTab_ && curTab_->getTag() == tab->getTag())
        return;
    const std::optional<std::string> name = tabNameOfTag(tab->getTag());
    if (!name) {
        engine::logError("teamSystem2", kTabListOwner, ": a tab with the unknown tag ", tab->getTag());
        // Takes back the check that the touch has made. curTab_ is still the old tab here, so one
        // tab stays selected.
        tab->setSelected(false);
        return;
    }
    if (curTab_)
        curTab_->setSelected(false);
    // Stored before the report, so that a callback asking for getCurTabName already gets the new
    // name. The guide reaction comes last, when the callback has switched the panels.
    curTab_ = tab;
    report(*name);
    if (*name == kFormationTabName)
        dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"队伍", "duiwu_button_formation"}));
}

void controler_team2_tablist::report(const std::string& tabName) {
    if (callBack_)
        callBack_(this, "selectedTabChange", Value::record({{"curSelTabName", tabName}}));
}

void controler_team2_tablist::updateGuidePos() {
    engine::Node* tab2 = tabOf(kFormationTabName);
    if (!tab2)
        return;
    // The guide takes a centre and a size, so half the size is added to the node's corner: a
    // corner at (100, 200) gives the centre (126.5, 252) for a rectangle of 53 × 104.
    const engine::Vec2 corner = tab2->convertToWorldSpace({0, 0});
    NewbieGuideManager().SetNewbieGuideConfigByPos("duiwu_button_form",
                                                   {corner.x + 53.0 / 2, corner.y + 104.0 / 2, 53, 104});
}

void controler_team2_tablist::updateTip() {
    // Either state at 1 is enough. Both are read again on each change, so when one is cleared the
    // dot stays as long as the other is 1.
    const bool wanted = mainpage::tipState("zx_open") == 1 || mainpage::tipState("zb_gh") == 1;
    mainpage::showTip(tabOf(kTeamTabName), wanted, {48, 85});
}

// ---------------------------------------------------------------- main layer

controler_team2_main_layer::controler_team2_main_layer(engine::NodePtr root) : root_(std::move(root)) {
    base::fitVisible(root_.get());
    // A node that is not found leaves its controller null, and the methods below test for that.
    // Both panels are made before the tab list, because the first selection already needs them.
    if (engine::Node* n = base::need(root_.get(), "team", kMainLayerOwner))
        team_ = std::make_shared<controler_team2_team_node>(n);
    if (engine::Node* n = base::need(root_.get(), "formation", kMainLayerOwner))
        formation_ = std::make_shared<controler_team2_formation_main_node>(n);
    if (engine::Node* n = base::need(root_.get(), "tabList", kMainLayerOwner))
        tabList_ = std::make_shared<controler_team2_tablist>(n);
    if (!tabList_)
        return;
    tabList_->addEventListener([this](controler_team2_tablist*, const std::string& event, const Value& data) {
        if (event == "selectedTabChange")
            onSelectedTabChange(data.get("curSelTabName").asText(""));
    });
    // Must follow addEventListener: report drops a change while no callback is set, so an earlier
    // selection would leave shown_ null and no panel chosen.
    tabList_->setSelectedTab(kTeamTabName);
}

controler_team2_main_layer::~controler_team2_main_layer() = default;

int controler_team2_main_layer::getCurSelPos() const {
    // Without a team panel the answer is 1, the first position.
    return team_ ? team_->getCurSelPos() : 1;
}

void controler_team2_main_layer::onSelectedTabChange(const std::string& tabName) {
    if (shown_)
        shown_->setVisible(false);
    // Cleared before the choice, so that a tab whose panel is null, or an unknown name, leaves
    // shown_ null instead of pointing to the hidden panel.
    shown_ = nullptr;
    if (tabName == kTeamTabName && team_) {
        shown_ = team_->getView();
    } else if (tabName == kFormationTabName && formation_) {
        shown_ = formation_->getView();
        formation_->updateViews();
    }
    if (shown_)
        shown_->setVisible(true);
}

} // namespace app
