/*
 * Lists the notify manager's reports in a popup, each row with its text, its time and an icon for
 * some kinds. The screen fills the list when it is made, and updateDisplay fills it again on
 * demand. A row's button starts what belongs to the report's kind, asks the server to delete the
 * report and sends the close event that the screen listens for. For the deletion, a row keeps its
 * report together with the position and the list's generation from the time of filling.
 */
#include "app/views/gameWorld/notify/UI_Notify.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/global_def.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/arena/arenaSystem.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Notify";
constexpr const char* kTag = "notify";
constexpr const char* kRowLayout = "ui_instance/notify/notify_item";
} // namespace

// Uses the device's local time zone. tm counts years from 1900 and months from 0, so a tm_year of
// 124 and a tm_mon of 0 print as 2024-1. Date parts are not padded but clock parts are, as in
// "时间:2024-1-5 09:03:07". If the conversion fails, the label stands alone.
std::string notifyRowTime(int64_t unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return "时间:";
    char text[64];
    std::snprintf(text, sizeof text, "时间:%d-%d-%d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// 0 stands for no icon, and update then leaves the icon panel empty.
int notifyIcon(int64_t kind) {
    if (kind == IET_ARENA)
        return 11039;
    if (kind == IET_MAP_WAR)
        return 11040;
    if (kind == IET_QYFC)
        return 11027;
    return 0;
}

notify_item::notify_item(engine::NodePtr row) : row_(std::move(row)) {
    auto* button = base::needAs<engine::ui::Widget>(row_.get(), "btn_1", kOwner);
    // The listener captures this, so the row object has to stay where it is; notify_view holds
    // each one by unique_ptr.
    if (button)
        button->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
            if (globalTouchEvent(*w, int(t)))
                go();
        });
}

void notify_item::update(const notifyRecord& report, int64_t position) {
    report_ = report;
    // The position counts from 1. The generation is stored beside it so that go can tell
    // positionNow which state of the list the position belongs to.
    filled_ = {position, MAIN_PLAYER().notifyManager.generation};
    base::setText(base::need(row_.get(), "Text_1", kOwner), "事件");
    base::setText(base::need(row_.get(), "Text_1_0", kOwner), report.des);
    base::setText(base::need(row_.get(), "Text_1_1", kOwner), notifyRowTime(report.time));
    engine::Node* holder = base::need(row_.get(), "Panel_2", kOwner);
    if (!holder)
        return;
    // Emptied before the icon is chosen; otherwise a row refilled with a kind that has no icon
    // would still show the former one.
    holder->removeAllChildren();
    const int icon = notifyIcon(report.type_);
    if (icon == 0)
        return;
    // The frame is local and ends with this method, so the holder's shared reference is what keeps
    // the node afterwards.
    std::shared_ptr<IconBase> frame = UIManager::CreateDropOutFrame(UIManager::DropKind("道具"), icon);
    engine::Node* node = frame ? frame->getResourceNode() : nullptr;
    if (!node)
        return;
    node->removeFromParentAndCleanup(false);
    node->setCascadeOpacityEnabled(true);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(43, 43);
    holder->addChild(node->shared_from_this());
}

// Does the kind's own action first, then the deletion, then the closing. A kind that matches none
// of the three branches is still deleted and closes the popup.
void notify_item::go() {
    AudioManager::playButton();
    const int64_t kind = report_.type_;
    if (kind == IET_ARENA) {
        if (arenaSystem* arena = arenaSystemInstance())
            arena->display = false;
        gameTcp().SendMessage(MSG_C2MS_PVP_GET_INFO);
        takeArenaEntryLock(); // the arena screen's pop-out, or its time-out, gives it back
    } else if (kind == IET_MAP_WAR) {
        dispatchGlobaleEvent("guildSystem", "openBattle");
    } else if (kind == IET_QYFC) {
        dispatchGlobaleEvent("model_qiyuManager", "open_qiyu");
        gameTcp().SendMessage(MSG_C2MS_OPEN_FUCHOU_LIST);
    }
    const model_notifyManager& notices = MAIN_PLAYER().notifyManager;
    // The list may have changed since the row was filled, so the stored position is not sent as it
    // stands. positionNow works from the current list, the report and both generations; without a
    // result no deletion goes out, since a stale position could name another report.
    if (std::optional<int64_t> at = positionNow(notices.data, report_, filled_, notices.generation))
        gameTcp().SendMessage(MSG_C2MS_INTERACT_DEL, {*at});
    else
        engine::logInfo(kTag, "the report list no longer holds the report: no deletion is sent");
    // Comes last because it leads to the closing of the screen that owns this row; no member is
    // read after it.
    dispatchGlobaleEvent("notify_ctrl", "close");
}

notify_view::notify_view(engine::Node* listArea) {
    base::fitVisible(listArea); // the list area takes the visible area
    list_ = base::needAs<engine::ui::ListView>(listArea, "ListView_1", "notify_view");
    if (engine::NodePtr layout = loadLayoutNode(kRowLayout))
        if (engine::Node* panel = base::need(layout.get(), "Panel_1", "notify_view"))
            template_ = panel->clone();
}

void notify_view::update(const std::vector<notifyRecord>& reports) {
    if (!list_ || !template_)
        return; // the missing part was logged when the list was built
    while (rows_.size() < reports.size()) {
        auto row = std::make_unique<notify_item>(template_->clone());
        list_->pushBackCustomItem(row->getResourceNode()->shared_from_this());
        rows_.push_back(std::move(row));
    }
    // Both containers shrink from the end in step, so row i keeps belonging to list item i.
    while (rows_.size() > reports.size()) {
        list_->removeLastItem();
        rows_.pop_back();
    }
    // Every row is refilled, even when the count is unchanged, which renews its stored position
    // and generation: the first report gets position 1.
    for (size_t i = 0; i < reports.size(); ++i)
        rows_[i]->update(reports[i], int64_t(i) + 1);
}

UI_Notify::UI_Notify() : ViewBase("UI_Notify", kNotifyLayout) {
    // Rows have no pointer to the screen and close it through this event, so each open notify
    // screen hears it.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("notify_ctrl", "close", [this](engine::EventCustom&) { close(); }),
    }));
    listeners_.removeOnExit(this);
    view_ = std::make_unique<notify_view>(base::need(getResourceNode(), "ProjectNode_1", kOwner));
    base::bindButton(getResourceNode(), "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    fitToVisible();
    // Needs view_, so it comes after the list is built.
    updateDisplay();
}

void UI_Notify::fitToVisible() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (engine::Node* root = getResourceNode()) {
        root->setContentSize(visible);
        // With the origin at zero, a visible size of 1280 by 720 puts the root at (0, 0), and 1560
        // by 720 puts it at (140, 0), half of the extra width.
        root->setPosition(origin.x + visible.width / 2 - 640, origin.y + visible.height / 2 - 360);
        if (engine::Node* shadow = root->getChildByName("shadow_layout"))
            shadow->setContentSize(visible);
    }
}

void UI_Notify::updateDisplay() {
    if (view_)
        view_->update(MAIN_PLAYER().notifyManager.data);
}

void UI_Notify::popOut() {
    base::popOutBody(getResourceNode());
}

// Reached from both the exit button and the close event, with closing_ carrying the state from one
// call to the next.
void UI_Notify::close() {
    base::closeOnce(closing_, *this, getResourceNode());
}

} // namespace app
