/*
 * Runs the mission screen from the loading of its sheet to its closing. The constructor hooks up
 * the listeners, builds the row list, binds the buttons and fills the daily tab; popOut comes
 * afterwards and starts the animation and the guide. Tab taps and claim replies both end in
 * redraw, which sorts the manager's lists in place and hands the current one to the view. A claim
 * leaves the rows as they are until an event brings the next redraw.
 */
#include "app/views/gameWorld/mission2/UI_Mission.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_user.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Mission";
constexpr const char* kTag = "missions";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";

model_missionManager& manager() {
    return MAIN_PLAYER().missionManager;
}

// The first two values are the node's origin in world space plus the offset: an origin of (200,
// 300) with offset (27, 52) gives {227, 352, 50, 100}.
void publishGuide(const std::string& key, engine::Node* node, engine::Vec2 offset) {
    // Nothing there (an empty list): the key goes, so that an old rect opens no hole over nothing.
    if (!node)
        return NewbieGuideManager().SetNewbieGuideConfigByPos(key, std::optional<GuideRect>());
    const engine::Vec2 corner = node->convertToWorldSpace({0, 0});
    NewbieGuideManager().SetNewbieGuideConfigByPos(key, {corner.x + offset.x, corner.y + offset.y, 50, 100});
}

} // namespace

void missionGuideReaction(const char* action) {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"任务", action}));
}

void UI_Mission::completedFirst(std::vector<reward>& list) {
    std::stable_partition(list.begin(), list.end(), [](const reward& r) { return r.isComplete; });
}

// Values other than kMain and kAchieve fall through to the daily list, so a caller with an
// unchecked tab has to test its range first, as redraw does.
std::vector<reward>& UI_Mission::listOf(int tab) {
    if (tab == kMain)
        return manager().missions;
    if (tab == kAchieve)
        return manager().achieves;
    return manager().dailys;
}

// The sheet is entered and loaded before the constructor builds the layout, so that its frames are
// there to be used. Constructing the screen directly skips this step.
std::shared_ptr<UI_Mission> UI_Mission::create() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/mission2/";
    sheet.res = {"mission"};
    ResConfig()[kMissionRes] = sheet;
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kMissionRes) + ".plist");
    return std::make_shared<UI_Mission>();
}

UI_Mission::UI_Mission() : ViewBase("UI_Mission", kMissionLayout) {
    listen();
    releaseOnExit();
    // Made before the first redraw, which needs it to fill the rows; a redraw without a view only
    // sorts the lists.
    view_ = std::make_unique<mission_view>(getResourceNode(), [this](int64_t id) { claim(id); });
    wire();
    selectTab(kDaily);
    fitToVisible();
    redraw(kDaily);
}

engine::Node* UI_Mission::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

void UI_Mission::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Mission::listen() {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("model_missionManager", "refreshlist", [this](engine::EventCustom&) { redraw(); }),
        mainpage::on("model_missionManager", "recordID",
                     [this](engine::EventCustom& e) { claimedId_ = usedata(e).get("recordID").asInt(0); }),
        // The manager has applied the claim before this event: the screen only redraws.
        mainpage::on("netMsg", std::to_string(MSG_MS2C_COMPLETE_MISSION), [this](engine::EventCustom&) { redraw(); }),
    }));
    listeners_.removeOnExit(this);
}

void UI_Mission::wire() {
    wireTab("tab_1", kDaily);
    wireTab("tab_2", kMain);
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) {
        if (closing_)
            return;
        missionGuideReaction("click_exit");
        AudioManager::playButton();
        close();
    });
}

void UI_Mission::wireTab(const char* name, int tab) {
    base::bindTab(getResourceNode(), name, kOwner, closing_, [this, tab] {
        // selectTab changes only the tab images, while redraw sets tab_ and the rows, so the two
        // calls go together.
        selectTab(tab);
        redraw(tab);
        if (tab == kMain)
            missionGuideReaction("choose_renwu");
    });
}

// A tab without a button, such as kAchieve, leaves both images unselected.
void UI_Mission::selectTab(int tab) {
    const std::pair<const char*, int> tabs[] = {{"tab_1", kDaily}, {"tab_2", kMain}};
    for (const auto& [name, t] : tabs)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part(name)))
            image->loadTexture(t == tab ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

// Without a value the current tab is drawn again. A value outside 1 to 3, such as 4, is logged and
// returns before anything is sorted or drawn.
void UI_Mission::redraw(std::optional<int> tab) {
    if (tab) {
        if (*tab < kDaily || *tab > kAchieve) {
            engine::logWarn(kTag, "mission tab ", *tab, " does not exist; tab ", tab_, " stays");
            return;
        }
        tab_ = *tab;
    }
    // All three lists are sorted, not just the shown one, since a claim can file its follow-ups in
    // another list.
    for (int t : {kDaily, kMain, kAchieve})
        completedFirst(listOf(t));
    if (view_)
        view_->update(listOf(tab_));
}

void UI_Mission::claim(int64_t id) {
    if (closing_)
        return;
    AudioManager::playButton();
    // Sent before the claim is handed to the manager, and heard by each open mission screen, this
    // one included, which keeps the id in claimedId_.
    dispatchGlobaleEvent("model_missionManager", "recordID", Value::record({{"recordID", Value(id)}}));
    manager().claim(id);
    missionGuideReaction("click_item_1");
}

void UI_Mission::popOut() {
    // The pop-out's callback can run after the screen is gone. The weak pointer is tested before
    // any member is read through this, and it does not keep the screen alive. shared_from_this
    // needs a shared owner, which create supplies; the constructor could not call this method.
    std::weak_ptr<engine::Node> self = shared_from_this();
    base::popOutBody(getResourceNode(), [this, self] {
        if (self.expired() || !view_)
            return;
        if (view_->rowCount() == 0) {
            // The guide's steps wait for an opening with a row; the row's key of an earlier
            // opening goes, so that no hole opens over a row that is not there.
            publishGuide("renwu_item_1", nullptr, {});
            return;
        }
        publishGuides();
        missionGuideReaction("create");
    });
}

void UI_Mission::publishGuides() {
    // redraw has put completed records first, so row 0 is a completed mission whenever the shown
    // list has one.
    publishGuide("renwu_item_1", view_->row(0) ? view_->row(0)->view() : nullptr, {500, 60});
    publishGuide("renwu_choose_renwu", part("tab_2"), {27, 52});
    publishGuide("renwu_exit", part("button_exit"), {27, 30});
}

void UI_Mission::close() {
    base::closeOnce(closing_, *this, getResourceNode());
}

// The last mission screen out releases the sheet.
void UI_Mission::releaseOnExit() {
    addNodeEventHandler([this](engine::NodeEvent e) {
        // The check leaves this screen out of the search; releasing while another one runs would
        // take away the sheet that it still uses.
        if (e == engine::NodeEvent::Exit && !huodong::anotherRunning<UI_Mission>(this))
            release_res(kMissionRes);
    });
}

} // namespace app
