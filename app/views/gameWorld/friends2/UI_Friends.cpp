/*
 * Shows one of three friend lists at a time, cut into pages that are built shortly before they are
 * needed. updateDisplay, called by tab taps and model events alike, copies the chosen pool into
 * list_, drops the old pages and builds page 1. updatePage, run then and again on page turns,
 * writes the page label and builds the following page if it is still missing. Closing plays the
 * pop-back, then removes the view and releases its sheet.
 */
#include "app/views/gameWorld/friends2/UI_Friends.h"

#include <algorithm>

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/FriendMsgs.h"
#include "app/net/ItemMsgs.h"
#include "app/net/ItemRequests.h"
#include "app/net/SendArgs.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextField.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Friends";
constexpr const char* kTab0 = "ui_image/common/image/tab_0";
constexpr const char* kTab1 = "ui_image/common/image/tab_1";

// Ties a tab widget to its pool, as a member pointer, and to the function that builds its pages.
// Lists are numbered from 1 elsewhere, so list i uses kTabs[i - 1], and the order of the rows must
// match the numbers that listen passes to updateDisplay.
struct TabRow {
    const char* widget;
    const char* name;
    std::map<std::string, friends> model_friendsManager::*pool;
    std::unique_ptr<friends_page> (*builder)(engine::NodePtr);
};
const TabRow kTabs[] = {
    {"tab_1", "好友", &model_friendsManager::friendsPool, friends_view},
    {"tab_2", "推荐", &model_friendsManager::recordPool, record_view},
    {"tab_3", "申请", &model_friendsManager::verifyPool, verify_view},
};

model_friendsManager& manager() {
    return MAIN_PLAYER().friendsManager;
}

} // namespace

// The sheet is registered and loaded before the view is made because the constructor already
// builds the first page. Make the screen through here and not through the constructor alone.
std::shared_ptr<UI_Friends> UI_Friends::create() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/friends2/";
    sheet.res = {"friends"};
    ResConfig()[kFriendsRes] = sheet;
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kFriendsRes) + ".plist");
    return std::make_shared<UI_Friends>();
}

UI_Friends::UI_Friends() : ViewBase("UI_Friends", kFriendsLayout) {
    fitToVisible();
    listen();
    // The panel is cloned so that it does not depend on the layout, which is let go after this
    // statement. This must come before updateDisplay(1), since buildPage makes nothing without a
    // template.
    if (engine::NodePtr layout = loadLayoutNode(kFriendsPageLayout))
        if (engine::Node* panel = base::need(layout.get(), "Panel_1", kOwner))
            pageTemplate_ = panel->clone();
    wire();
    updateButton(1);
    updateDisplay(1);
    drawTabTip();
}

engine::Node* UI_Friends::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

// The frame's own "guide", a child of its panel: the hero icons of the rows below it have one each.
engine::Node* UI_Friends::frameGuide() const {
    return base::needPath(getResourceNode(), {"main_layout", "guide"}, kOwner);
}

void UI_Friends::fitToVisible() {
    base::fitPopupToVisible(*this, getResourceNode());
}

void UI_Friends::listen() {
    // The three pool events rebuild a whole list from page 1, while the friend-limit message
    // rewrites the count text alone.
    const std::string m = model_friendsManager::kModule;
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(m, "refreshfriends", [this](engine::EventCustom&) { updateDisplay(1); }),
        mainpage::on(m, "refreshrecord", [this](engine::EventCustom&) { updateDisplay(2); }),
        mainpage::on(m, "refreshinvite", [this](engine::EventCustom&) { updateDisplay(3); }),
        mainpage::on(m, "hide", [this](engine::EventCustom&) { hide(); }),
        mainpage::on(m, "unhide", [this](engine::EventCustom&) { unhide(); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_ROLE_UPDATA_FRIENDLIMIT),
                     [this](engine::EventCustom&) { updateCaps(); }),
    }));
    listeners_.removeOnExit(this);
}

void UI_Friends::wire() {
    engine::Node* root = getResourceNode();
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close();
    });
    base::bindButton(root, "button_invite", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        invite();
    });
    base::bindButton(root, "button_invite_0", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        expand();
    });
    for (int i = 1; i <= 3; ++i) {
        auto* tab = base::needAs<engine::ui::Widget>(root, kTabs[i - 1].widget, kOwner);
        if (!tab)
            continue;
        tab->setTouchEnabled(true);
        tab->addTouchEventListener([this, i](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
            // closing_ blocks the tabs during the pop-back, so no list is rebuilt in a view that
            // is about to be removed.
            if (!globalTouchEvent(*w, int(t)) || closing_)
                return;
            AudioManager::playButton();
            updateButton(i);
            updateDisplay(i);
        });
    }
    engine::Node* guide = frameGuide();
    if (auto* view = guide ? base::needAs<engine::ui::PageView>(guide, "PageView_1", kOwner) : nullptr)
        view->addEventListener([this, view](engine::ui::Widget*, engine::ui::PageView::EventType) {
            // The PageView counts from 0, the label and pages_ from 1: index 2 is page 3.
            updatePage(int(view->getCurPageIndex()) + 1);
        });
}

void UI_Friends::invite() {
    auto* field = dynamic_cast<engine::ui::TextField*>(part("TextField_1"));
    msgwire::sendRequest(MSG_C2MS_FRIEND_APPLY_NAME, msgwire::C2MS_FriendApplyName{field ? field->getString() : ""});
}

void UI_Friends::expand() {
    OperateParams ask;
    ask.title = "扩充";
    ask.content = "确定花费100元宝扩充10个好友上限?";
    // Result 1 sends the purchase and any other result sends nothing. The handler captures
    // nothing, so it stays valid if this screen closes while the prompt is open.
    ask.listenButton = [](int result) {
        if (result == 1)
            sendBuyGoods(msgwire::kBuyFriendCapacity);
    };
    UIManager::CreatePrompt_Operate_1(std::move(ask));
}

// Changes the tab pictures only. The list on show is mode_, which updateDisplay sets, so a tab tap
// calls both.
void UI_Friends::updateButton(int index) {
    highlighted_ = index;
    for (int i = 1; i <= 3; ++i)
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(part(kTabs[i - 1].widget)))
            image->loadTexture(i == index ? kTab1 : kTab0, engine::TextureResType::PLIST);
}

void UI_Friends::updateDisplay(int index) {
    if (index < 1 || index > 3) {
        engine::logWarn(kOwner, "friend list ", index, " does not exist; list ", mode_, " stays");
        return;
    }
    engine::Node* guide = frameGuide();
    auto* view = guide ? base::needAs<engine::ui::PageView>(guide, "PageView_1", kOwner) : nullptr;
    // The page nodes leave the view before pages_ destroys the controllers that were built on
    // them.
    if (view)
        view->removeAllPages();
    pages_.clear();
    mode_ = index;
    updateCaps();
    list_.clear();
    // `record` is a reference, so the key is written into the pool's own record and then copied
    // along into list_. The pages are filled from list_, a snapshot that later changes to the pool
    // do not reach until the next updateDisplay.
    for (auto& [key, record] : manager().*kTabs[index - 1].pool) {
        record.guid = key;
        list_.push_back(record);
    }
    // Showing the applications counts as having seen them: the tip state is cleared first, and the
    // mark on the tab is then redrawn from it.
    if (index == 3) {
        GAME_MODEL().getTipManager().setTipState("hy_sq", 0);
        drawTabTip();
    }
    // Rounds up, so a partly filled last page counts: one entry more than a full page makes 2
    // pages. An empty list still has 1 page, and the label then reads 1/1.
    pageCount_ = std::max(1, int((list_.size() + kFriendsPerPage - 1) / kFriendsPerPage));
    buildPage(1);
    updatePage(1);
}

// addPage appends, so pages must be built in order from 1 for page p to sit at index p - 1.
// Without the view or the template nothing is built.
void UI_Friends::buildPage(int p) {
    engine::Node* guide = frameGuide();
    auto* view = guide ? base::needAs<engine::ui::PageView>(guide, "PageView_1", kOwner) : nullptr;
    if (!view || !pageTemplate_)
        return;
    engine::NodePtr node = pageTemplate_->clone();
    node->setContentSize(view->getContentSize());
    std::unique_ptr<friends_page> page = kTabs[mode_ - 1].builder(node);
    page->update(list_, p);
    view->addPage(node);
    // The controller is kept here as long as its node is on show.
    pages_[p] = std::move(page);
}

void UI_Friends::updatePage(int page) {
    base::setText(base::need(frameGuide(), "Text_1", kOwner),
                  "当前页:" + std::to_string(page) + "/" + std::to_string(pageCount_));
    engine::Node* guide = frameGuide();
    auto* view = guide ? base::needAs<engine::ui::PageView>(guide, "PageView_1", kOwner) : nullptr;
    // Keeps one page ready ahead of the current one. Of 3 pages, page 1 with one page built makes
    // page 2, and page 2 with two built makes page 3. Page 3 has none after it, and going back to
    // page 1 finds three pages and builds nothing.
    if (view && pageCount_ > page && int(view->getPageCount()) < page + 1)
        buildPage(page + 1);
}

friends_page* UI_Friends::page(int p) const {
    auto it = pages_.find(p);
    return it == pages_.end() ? nullptr : it->second.get();
}

// The cap is optional in the model, and "--" stands in its place while it has no value.
void UI_Friends::updateCaps() {
    const std::optional<int64_t> caps = MAIN_PLAYER().getBaseAttr().FriendsCaps;
    base::setText(part("page_0"), std::to_string(manager().getCount()) + "/" + (caps ? std::to_string(*caps) : "--"));
}

// A tip state that was never set counts as 0, so no mark is wanted. The mark sits 10 in from the
// tab's upper right corner: a tab of 100 by 50 puts it at (90, 40).
void UI_Friends::drawTabTip() {
    const bool wanted = GAME_MODEL().getTipManager().getTipState("hy_sq").value_or(0) == 1;
    engine::Node* tab = part("tab_3");
    mainpage::showTip(tab, wanted,
                      tab ? engine::Vec2{tab->getContentSize().width - 10, tab->getContentSize().height - 10}
                          : engine::Vec2{});
}

void UI_Friends::hide() {
    setVisible(false);
}

void UI_Friends::unhide() {
    setVisible(true);
}

void UI_Friends::popOut() {
    base::popOutBody(getResourceNode());
}

void UI_Friends::close() {
    if (closing_)
        return;
    closing_ = true;
    engine::Node* root = getResourceNode();
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    // The view may be gone by the time the pop-back ends, so the callback holds it weakly and does
    // nothing in that case.
    std::weak_ptr<engine::Node> self = shared_from_this();
    auto remove = [self] {
        // The locked pointer keeps the view alive through its removal from the parent, so sheet_
        // can still be reached on the next line.
        if (auto view = self.lock()) {
            view->removeFromParent();
            static_cast<UI_Friends*>(view.get())->sheet_.release();
        }
    };
    // With no body to animate, or no parent to be shown in, the removal runs at once and does not
    // wait for an action.
    if (!body || !getParent()) {
        remove();
        return;
    }
    GLOBAL_COMMON_ACTION().popupBack({body, root->getChildByName("shadow_layout"), remove});
}

} // namespace app
