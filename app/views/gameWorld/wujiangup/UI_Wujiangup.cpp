/*
 * Runs the hero upgrade screen, which joins a hero list, a portrait panel and a stack of page
 * panels of which one shows at a time. The chosen hero is kept as a GUID and looked up again for
 * each redraw. A new choice arrives through updateTo or the "updatePanel" event, while the hero
 * manager's events redraw the same hero. A redraw fills the hidden pages as well, so changing tabs
 * only switches visibility.
 */
#include "app/views/gameWorld/wujiangup/UI_Wujiangup.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/models/player/model_user.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Wujiangup";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
// The tab numbers are also the page numbers given to updateDisplay; page 5 has no tab and is
// reached by a button.
constexpr std::pair<const char*, int> kTabs[] = {
    {"tab_wujiang", 1}, {"tab_juexing", 2}, {"tab_qianghua", 3}, {"tab_jineng", 4}};

} // namespace

UI_Wujiangup::UI_Wujiangup() : ViewBase("UI_Wujiangup", "ui_instance/wujiangup/wujiangup_layer") {
    engine::Node* root = getResourceNode();
    // 1. The listeners, gone with the node.
    listen();
    // 2. The list on all owned heroes, the portrait panel, the page panels and their buttons.
    list_ = std::make_unique<wujiangup_listview>(base::need(root, "ProjectNode_1", kOwner));
    list_->update(true);
    panel_ = std::make_unique<wujiang_panel>(base::need(root, "main_layout_0", kOwner));
    // The nodes found here are not kept: updateDisplay looks each page up by name again.
    for (const char* page : kPages)
        base::need(root, page, kOwner);
    // This button and the next switch between pages 1 and 5 without updateButton, so the selected
    // tab keeps its picture.
    base::bindButton(base::need(base::need(root, "ProjectNode_6", kOwner), "Panel_1", kOwner), "Button_1_0", kOwner,
                     [this](engine::ui::Widget*) {
                         AudioManager::playButton();
                         updateDisplay(5);
                     });
    base::bindButton(base::need(base::need(root, "ProjectNode_7", kOwner), "Panel_1", kOwner), "Button_1", kOwner,
                     [this](engine::ui::Widget*) {
                         AudioManager::playButton();
                         updateDisplay(1);
                     });
    wirePages();
    // 3. The goods sheet's key (the screen does not load the sheet).
    ResRecord goods;
    goods.restype = "plist";
    goods.respath = "ui_image/goods/";
    goods.res = {"goods"};
    // Opening the screen again assigns the same record to the same key.
    ResConfig()[kWujiangupGoodsRes] = goods;
    // 4. Exit, recruit, filter and the tabs, tab 1 selected.
    wire();
    updateButton(1);
    // 5. The root to the visible area.
    fitToVisible();
    // 6. The skill-list row template, held while the screen lives.
    engine::NodePtr skill = loadLayoutNode("ui_instance/wujiangup/skill_view_item");
    // The empty node stands in for a layout that fails to load, so skillRow_ is not null for the
    // code that copies rows.
    skillRow_ = skill ? skill->clone() : engine::Node::create();
    // 7. The attribute page.
    updateDisplay(1);
}

engine::Node* UI_Wujiangup::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Wujiangup::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Wujiangup::listen() {
    // Shared by the three hero manager events below, which carry no new choice and so keep guid_.
    auto redraw = [this](engine::EventCustom&) { updateInfo(); };
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("wujiang_ctrl", "updatePanel",
                     [this](engine::EventCustom& e) {
                         // An event without a GUID keeps the current hero and still redraws. Only
                         // the pages follow this event; updateTo also moves the portrait and the
                         // list's mark.
                         const std::string guid = usedata(e).get("data").get("guid").asText("");
                         if (!guid.empty())
                             guid_ = guid;
                         updateInfo();
                     }),
        mainpage::on(kHeroManagerModule, "skill", redraw),
        mainpage::on(kHeroManagerModule, "zhiye", redraw),
        mainpage::on(kHeroManagerModule, "juexing", redraw),
    }));
    listeners_.removeOnExit(this);
}

void UI_Wujiangup::wire() {
    engine::Node* root = getResourceNode();
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    // The frame's own "guide", a child of its panel: the hero icons below it have one each.
    engine::Node* guide = base::needPath(root, {"main_layout", "guide"}, kOwner);
    // The event goes out after the close, and the call uses only literals, nothing of this screen.
    base::bindButton(guide, "Button_17_0", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
        dispatchGlobaleEvent("mainpage_popup_buttons2", "shangcheng_touched");
    });
    // The screen stays open under the filter dialog, so the handler needs no `this`.
    base::bindButton(guide, "Button_17", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        UIManager::createWujiangScreenDialog();
    });
    for (const auto& [name, tab] : kTabs)
        wireTab(name, tab);
}

// The picture and the page change together here. closing_ is the same flag that close() hands to
// closeOnce.
void UI_Wujiangup::wireTab(const char* name, int tab) {
    base::bindTab(getResourceNode(), name, kOwner, closing_, [this, tab] {
        updateButton(tab);
        updateDisplay(tab);
    });
}

// Each tab's picture is set on every call, so the one selected before goes back to plain without
// being remembered.
void UI_Wujiangup::updateButton(int tab) {
    tab_ = tab;
    for (const auto& [name, t] : kTabs)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part(name)))
            image->loadTexture(t == tab ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

// Shows kPages[page - 1] and hides the rest: page 5 shows index 4, and index 5 is hidden on every
// valid call. A number outside 1 to 5 changes nothing.
void UI_Wujiangup::updateDisplay(int page) {
    if (page < 1 || page > 5) {
        engine::logWarn(wujiangup::kTag, "upgrade page ", page, " does not exist; page ", shownPage_, " stays");
        return;
    }
    shownPage_ = page;
    for (int k = 0; k < 6; ++k)
        base::setVisible(part(kPages[k]), k == page - 1);
}

// guid_ has to be set before updateInfo, which reads it to find the hero. The tab and the page
// shown stay as they were.
void UI_Wujiangup::updateTo(const std::string& guid) {
    guid_ = guid;
    panel_->setHero(guid);
    panel_->updateDisplay();
    updateInfo();
    list_->updateChoose(guid);
}

// redraws_ counts the calls, including those that end early because the hero has gone.
void UI_Wujiangup::updateInfo() {
    ++redraws_;
    // An event can arrive after the hero has left the manager, for instance when it was used up
    // elsewhere; the drawing steps below run only for a held hero.
    if (!MAIN_PLAYER().getHeroManager().getHero(guid_)) {
        engine::logInfo(wujiangup::kTag, "hero ", guid_, " is no longer held: the pages stay as drawn");
        return;
    }
    updateskill();
    updatejuexing();
    updatezhiye();
    updateAttributes();
    updateSkillList();
}

void UI_Wujiangup::popOut() {
    base::popOutBody(getResourceNode());
}

// Both the exit button and the recruit button come through here, with closing_ carrying the state
// between calls.
void UI_Wujiangup::close() {
    base::closeOnce(closing_, *this, getResourceNode());
}

} // namespace app
