/*
 * Builds the market from the player's goods list and keeps it in step through global events.
 * create loads the sprite sheet first, then the constructor fills the list and the two money
 * texts. A "refreshlist" event rebuilds the items from MAIN_PLAYER().marketManager.shijiData,
 * while the gold and yuanbao events redraw one text each. Closing only removes the view: the sheet
 * is released by the handler of its Exit event, so both ways out share one path.
 */
#include "app/views/gameWorld/shiji/UI_Shiji.h"

#include <algorithm>

#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/net/WelfareRequests.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/PopupScreen.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/core/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {

constexpr const char* kOwner = "UI_Shiji";

// Records the sheet in ResConfig under kShijiRes, the same key that the market later hands to
// release_res, then loads its frames. It has to run before the layout and the items are built,
// since they are made right after it.
void enterResources() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/shiji/";
    sheet.res = {"shiji"};
    ResConfig()[kShijiRes] = sheet;
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(std::string(kShijiRes) + ".plist");
}

} // namespace

// ---------------------------------------------------------------- a goods

shiji_item::shiji_item() : view_(loadLayoutNode(kShijiItemLayout)) {
    if (!view_)
        view_ = std::make_shared<engine::Node>(); // logged by the loader; the list keeps its count
    auto* body = base::needAs<engine::ui::Widget>(view_.get(), "Panel_item", kOwner);
    if (!body)
        return;
    // The list can be dragged from an item; a tap (began, moved, ended) buys, whatever the stock.
    body->setTouchEnabled(true);
    body->setSwallowTouches(false);
    body->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
        // Touch events for which globalTouchEvent returns false stop here, without sound or
        // request. index_ is read at the tap, so the request names the goods last given to update.
        // The handler holds a raw this: the shiji_item must live as long as its view can be
        // touched.
        if (!globalTouchEvent(*w, int(t)))
            return;
        AudioManager::playButton();
        sendBuyXianGouItem(index_);
    });
}

engine::Node* shiji_item::part(std::string_view name) const {
    return base::need(view_.get(), name, kOwner);
}

// index_ takes the record's own index, not its place in the list, because the purchase request
// sends it. The count text puts count2 before the slash: count2 = 3 and count1 = 10 give "3/10".
void shiji_item::update(const XianGouRecord& goods) {
    index_ = goods.index;
    base::setText(part("Text_name"), goods.name);
    base::setText(part("Text_count"), std::to_string(goods.count2) + "/" + std::to_string(goods.count1));
    base::setText(part("Text_price1"), std::to_string(goods.price1));
    base::setText(part("Text_price2"), std::to_string(goods.price2));
    // At the holder's centre, (50, 50) of its 100 × 100.
    huodong::putIcon(part("Panel_icon"), UIManager::CreateDropOutFrame(goods.itemTypeForIcon, goods.itemIDForIcon));
}

// ---------------------------------------------------------------- the list

shiji_scrollview::shiji_scrollview(engine::ui::ScrollView* list) : list_(list) {
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on("shiji_ctrl", "refreshlist", [this](engine::EventCustom&) { updateScrollview(false); })}));
    // The handler above captures this, so it is tied to the exit of the scroll view that it
    // rebuilds.
    listeners_.removeOnExit(list_);
}

// i counts from 1, and 0 is not a valid place. With n = 10 there are 5 rows: goods 1 stands at (0,
// 10 + 130 × 4) = (0, 530) and goods 10 at (445, 10).
engine::Vec2 shiji_scrollview::placeOf(size_t i, size_t n) {
    const size_t rows = (n + 1) / 2;
    // A list of fewer than four rows is still placed as if it had four, so that it starts at the
    // top: with n = 2 the only row stands at y = 10 + 130 × 3 = 400, not at 10.
    const size_t high = std::max(rows, size_t(kLeastRows));
    const size_t row = (i + 1) / 2; // ⌈i / 2⌉
    return {kColumn * float((i - 1) % 2), kBottom + kRowStep * float(high - row)};
}

// Nine goods make 5 rows and need 130 × 5 + 40 = 690. Three goods need 300, so in a view 560 high
// the result is 560 and the container is never smaller than its view.
float shiji_scrollview::innerHeight(size_t n, float viewHeight) {
    return std::max(kRowStep * float((n + 1) / 2) + kTopRoom, viewHeight);
}

void shiji_scrollview::updateScrollview(bool toTop) {
    if (!list_)
        return;
    // The views leave the list before their shiji_item objects are destroyed, since the touch
    // handlers on them point to those objects. An empty goods list simply leaves no items.
    list_->removeAllChildren();
    items_.clear();
    const std::vector<XianGouRecord>& goods = MAIN_PLAYER().marketManager.shijiData;
    for (size_t i = 1; i <= goods.size(); ++i) {
        auto item = std::make_unique<shiji_item>();
        item->update(goods[i - 1]);
        item->view()->setPosition(placeOf(i, goods.size()));
        list_->addChild(item->view()->shared_from_this());
        items_.push_back(std::move(item));
    }
    const engine::Size inner = list_->getInnerContainerSize();
    // The new height is set before the jump, which depends on where the container's top is. A
    // refresh passes false and so asks for no jump.
    list_->setInnerContainerSize({inner.width, innerHeight(goods.size(), list_->getContentSize().height)});
    if (toTop)
        list_->jumpToTop();
}

// ---------------------------------------------------------------- the market

std::shared_ptr<UI_Shiji> UI_Shiji::create() {
    enterResources();
    return std::make_shared<UI_Shiji>();
}

UI_Shiji::UI_Shiji() : ViewBase("UI_Shiji", kShijiLayout) {
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("model_playerBaseAttr", "goldChange", [this](engine::EventCustom&) { updateYinliang(); }),
        mainpage::on("model_playerBaseAttr", "yuanBaoChange", [this](engine::EventCustom&) { updateYuanbao(); }),
    }));
    listeners_.removeOnExit(this);
    engine::Node* root = getResourceNode();
    list_ = std::make_unique<shiji_scrollview>(base::needAs<engine::ui::ScrollView>(root, "ScrollView_list", kOwner));
    list_->updateScrollview(true);
    // Set before the view can leave a scene. The exit handler reads the member when it runs, so a
    // list given to close later replaces this one.
    release_ = {kShijiRes};
    // However it goes (its exit, a logout with it open), the sheet goes with it.
    addNodeEventHandler([this](engine::NodeEvent e) {
        if (e == engine::NodeEvent::Exit)
            release_res(release_);
    });
    base::bindButton(root, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        close(release_);
    });
    fitToVisible();
    updateYinliang();
    updateYuanbao();
}

engine::Node* UI_Shiji::part(std::string_view name) const {
    return base::need(getResourceNode(), name, kOwner);
}

// The root and its shadow over the visible area, the 1280 × 720 design at its centre; the top
// bar's navigation node as wide as the visible area.
void UI_Shiji::fitToVisible() {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // On a visible area of 1560 × 720 with origin (0, 0), the market moves to x = 780 - 640 = 140
    // and y = 0, which centres the design.
    setPosition(origin.x + visible.width / 2 - 640, origin.y + visible.height / 2 - 360);
    if (engine::Node* root = getResourceNode()) {
        if (engine::Node* shadow = root->getChildByName("shadow_layout")) {
            shadow->setContentSize(visible);
            // This offset cancels the shift of the market itself: in the same example x = 640 -
            // 780 = -140, so the shadow begins at the left edge of the visible area.
            shadow->setPosition(640 - visible.width / 2, 360 - visible.height / 2);
        }
        if (engine::Node* nav = base::need(root, "navigation_node", kOwner)) {
            nav->setContentSize({visible.width, nav->getContentSize().height});
            nav->setPosition(640 - visible.width / 2, nav->getPosition().y);
        }
    }
}

void UI_Shiji::updateYinliang() {
    base::setText(part("Text_yinliang"), std::to_string(MAIN_PLAYER().getBaseAttr().getGold()));
}

void UI_Shiji::updateYuanbao() {
    base::setText(part("Text_yuanbao"), std::to_string(MAIN_PLAYER().getBaseAttr().getYuanBao()));
}

void UI_Shiji::popOut() {
    base::popOutBody(getResourceNode());
}

// Only the first call has an effect: closing_ is never reset, so later taps neither restart the
// pop-back nor change the release list.
void UI_Shiji::close(const std::vector<std::string>& release) {
    if (closing_)
        return;
    closing_ = true;
    // The exit button passes release_ itself, which makes this a self-assignment and leaves the
    // vector as it was.
    release_ = release;
    engine::Node* root = getResourceNode();
    engine::Node* body = root ? root->getChildByName("main_layout") : nullptr;
    // The pop-back may end after the market has already gone, for example with its scene. A weak
    // pointer keeps the callback from prolonging its life, and a failed lock then does nothing.
    std::weak_ptr<engine::Node> self = shared_from_this();
    auto remove = [self] {
        if (auto view = self.lock())
            view->removeFromParent(); // display falls as it leaves (shijiSystem)
    };
    // Without a main_layout node there is nothing to animate, and without a parent the market is
    // not on show, so it is removed at once.
    if (!body || !getParent()) {
        remove();
        return;
    }
    GLOBAL_COMMON_ACTION().popupBack({body, root->getChildByName("shadow_layout"), remove});
}

} // namespace app
