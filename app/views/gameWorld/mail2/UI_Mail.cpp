/*
 * Turns the player's mailbox into a sorted, filtered list and hands it to the list view, redrawing
 * on a tab tap or on the mail manager's event. Each redraw goes through updateDisplay, which keeps
 * the current tab in tab_ and reads the mailbox afresh. The constructor registers the listener and
 * the exit handlers first, then builds the list view, then draws tab 1. The sprite sheet has to be
 * loaded before construction, so screens are made through create().
 */
#include "app/views/gameWorld/mail2/UI_Mail.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Mail";
constexpr const char* kTag = "mail";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";
constexpr std::pair<const char*, int> kTabs[] = {
    {"tab_quanbu", UI_Mail::kAll}, {"tab_haoyou", UI_Mail::kPlayers}, {"tab_xitong", UI_Mail::kSystem}};
} // namespace

// The pointers lead into `box` and hold only while its entries stay, so use the list at once and
// don't keep it. A mail whose Type is neither 1 nor 2 shows up under kAll alone, and an unknown
// tab gives an empty list.
std::vector<const mail*> UI_Mail::displayList(const std::map<std::string, mail>& box, int tab) {
    std::vector<const mail*> list;
    for (const auto& [guid, m] : box)
        if (tab == kAll || (tab == kPlayers && m.Type == 2) || (tab == kSystem && m.Type == 1))
            list.push_back(&m);
    displayOrder(list);
    return list;
}

void UI_Mail::displayOrder(std::vector<const mail*>& list) {
    // The sort is stable, so mails with the same Sendtime keep the GUID order of the map and don't
    // swap places between redraws.
    std::stable_sort(list.begin(), list.end(), [](const mail* a, const mail* b) { return a->Sendtime > b->Sendtime; });
    // Walking down from the end keeps the indices right: erasing at i and appending shifts only
    // entries behind i, which were already visited. With system mails A (time 30) and C (10)
    // without attachment and a player's mail B (20), the sorted A, B, C has C re-appended, B left
    // alone, then A moved, giving B, C, A.
    for (size_t i = list.size(); i-- > 0;) {
        const mail* m = list[i];
        if (m->Type == 1 && m->adjunctNum == 0) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            list.push_back(m);
        }
    }
}

std::shared_ptr<UI_Mail> UI_Mail::create() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/mail2/";
    sheet.res = {"mail"};
    ResConfig()[kMailRes] = sheet;
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kMailRes) + ".plist");
    return std::make_shared<UI_Mail>();
}

UI_Mail::UI_Mail() : ViewBase("UI_Mail", kMailLayout) {
    // The callback passes no tab, so an event redraws the tab the player is on instead of going
    // back to the first.
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("model_mailManager", "refreshlist", [this](engine::EventCustom&) { updateDisplay(); })}));
    listeners_.removeOnExit(this);
    releaseOnExit();
    view_ = std::make_unique<mail_view>(part("ProjectNode_1"));
    wire();
    updateButton(kAll);
    fitToVisible();
    updateDisplay(kAll);
}

engine::Node* UI_Mail::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Mail::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Mail::wire() {
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) {
        // Once closing has begun a further tap does nothing, not even the click sound.
        if (closing_)
            return;
        AudioManager::playButton();
        close();
    });
    base::bindButton(getResourceNode(), "Button_12", kOwner,
                     [](engine::ui::Widget*) { engine::logInfo(kTag, "一键收取"); });
    base::bindButton(getResourceNode(), "Button_12_0", kOwner,
                     [](engine::ui::Widget*) { engine::logInfo(kTag, "一键删除"); });
    for (const auto& [name, tab] : kTabs)
        wireTab(name, tab);
}

void UI_Mail::wireTab(const char* name, int tab) {
    base::bindTab(getResourceNode(), name, kOwner, closing_, [this, tab] {
        updateButton(tab);
        updateDisplay(tab);
    });
}

void UI_Mail::updateButton(int index) {
    for (const auto& [name, tab] : kTabs)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part(name)))
            image->loadTexture(tab == index ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

void UI_Mail::updateDisplay(std::optional<int> tab) {
    if (tab) {
        // The check comes before tab_ is written, so a bad number such as 4 leaves both the
        // current tab and the rows as they were.
        if (*tab < kAll || *tab > kSystem) {
            engine::logWarn(kTag, "mail tab ", *tab, " does not exist; tab ", tab_, " stays");
            return;
        }
        tab_ = *tab;
    }
    // The record pointers are used within this call only; the rows copy what they show and keep
    // just the GUID.
    if (view_)
        view_->update(displayList(MAIN_PLAYER().mailManager.data, tab_));
}

void UI_Mail::popOut() {
    base::popOutBody(getResourceNode());
}

void UI_Mail::close() {
    base::closeOnce(closing_, *this, getResourceNode());
}

// The last mail screen out releases the sheet.
void UI_Mail::releaseOnExit() {
    addNodeEventHandler([this](engine::NodeEvent e) {
        // Another running mail screen still draws from the sheet, so an exit releases it only when
        // no such screen is left.
        if (e == engine::NodeEvent::Exit && !huodong::anotherRunning<UI_Mail>(this))
            release_res(kMailRes);
    });
}

} // namespace app
