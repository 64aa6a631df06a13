/*
 * Draws the sign-in days as a grid of cells cloned from one template and keeps it in step with the
 * player's sign-in state. updateScrollview decides whether anything needs drawing, and redraw then
 * rebuilds the whole grid from the sign-in table and the model. The buttons only send, so the grid
 * changes on a "refreshlist" event and not on the click. page_ is empty until a first valid page
 * is shown, and redraw reads it unchecked, so redraws have to go through updateScrollview.
 */
#include "app/views/gameWorld/huodong/huodong_scrollview.h"

#include <algorithm>
#include <cmath>

#include "app/models/player/model_user.h"
#include "app/net/MissionRequests.h"
#include "app/public/qiandaoConfig.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace app::legacy {

namespace {
constexpr const char* kTag = "huodong";
constexpr const char* kOwner = "huodong_scrollview";
} // namespace

// ---------------------------------------------------------------- a day's cell

huodong_qiandao_item::huodong_qiandao_item(engine::NodePtr node) : node_(std::move(node)) {}

engine::Node* huodong_qiandao_item::part(std::string_view name) const {
    return base::needChild(node_.get(), name, "huodong_qiandao_item");
}

void huodong_qiandao_item::update(int day, const std::vector<RewardEntry>* rewards) {
    engine::Node* holder = part("icon_node");
    if (holder)
        holder->removeAllChildren();
    icon_.reset();
    if (!rewards || rewards->empty()) {
        engine::logInfo(kTag, "sign-in day ", day, " has no reward; its cell shows none");
        base::setText(part("count"), "");
        return;
    }
    const RewardEntry& first = rewards->front();
    icon_ = UIManager::CreateDropOutFrame(first.obj_type, first.obj_id);
    if (engine::Node* n = icon_ ? icon_->getResourceNode() : nullptr; n && holder) {
        // The node has to leave any parent it has before it can join holder. icon_ keeps the icon
        // object itself for as long as the cell shows it.
        n->removeFromParentAndCleanup(false);
        n->setPosition(50, 50);
        holder->addChild(n->shared_from_this());
    }
    base::setText(part("count"), "x" + std::to_string(first.obj_num));
}

void huodong_qiandao_item::setShaded(bool shaded) {
    base::setVisible(part("shadow"), shaded);
}

// A cell without a shadow node counts as unshaded.
bool huodong_qiandao_item::shaded() const {
    engine::Node* s = node_->getChildByName("shadow");
    return s && s->isVisible();
}

huodong_item::huodong_item() : ViewBase("huodong_item", kHuodongItemLayout) {}

// ---------------------------------------------------------------- the page

huodong_scrollview::huodong_scrollview(engine::Node* node) : node_(node) {
    if (!node_) {
        engine::logError(kTag, "huodong_scrollview: no page node; the page stays empty");
        return;
    }
    grid_ = base::needAs<engine::ui::ScrollView>(node_, "scrollview", kOwner);
    ctrl_ = base::needChild(node_, "ctrl_node", kOwner);
    base::bindButton(ctrl_, "button_qd", kOwner, [](engine::ui::Widget*) { sendQiandao(); });
    base::bindButton(ctrl_, "button_bq", kOwner, [](engine::ui::Widget*) { sendBuqian(); });
    listeners_.set(createGlobalEventListenerWithConfig({mainpage::on(
        "huodong_ctrl", "refreshlist", [this](engine::EventCustom&) { updateScrollview(std::nullopt); })}));
    listeners_.removeOnExit(node_);
    cellTemplate_ = loadLayoutNode(kQiandaoCellLayout);
}

huodong_scrollview::~huodong_scrollview() = default;

// Both divisions round up to whole rows, and y falls as the row number grows, so day 1 is at the
// top. For 30 days, 4 rows are raised to 4.19: day 1 sits at x 10, y 10 + 110 * 3.19 = 360.9, and
// day 9 starts row 2 at x 10, y 250.9. For 40 days, day 40 ends row 5 at x 780, y 10.
engine::Vec2 huodong_scrollview::placeOf(int i, int n) {
    const float rows = std::max(float((n + kPerRow - 1) / kPerRow), kLeastRows);
    const int row = (i + kPerRow - 1) / kPerRow;
    return {kOrigin + kStep * float((i - 1) % kPerRow), kOrigin + kStep * (rows - float(row))};
}

void huodong_scrollview::updateScrollview(std::optional<int> page) {
    if (page) {
        // Only a named page is compared with the shown one, so a refresh without a page still
        // redraws.
        if (page_ == page)
            return;
        if (*page < 1 || *page > 3) {
            engine::logError(kTag, "huodong_scrollview: no page ", *page, "; the page stays as it is");
            return;
        }
        page_ = page;
    } else if (!page_) {
        return; // nothing shown yet
    }
    redraw();
}

void huodong_scrollview::redraw() {
    if (grid_)
        grid_->removeAllChildren();
    cells_.clear();
    if (*page_ != 1) {
        base::setVisible(ctrl_, false);
        return;
    }
    base::setVisible(ctrl_, true);
    const model_qiandaoManager& state = MAIN_PLAYER().qiandaoManager;
    const int n = Get_QiandaoNum();
    engine::Node* body = cellTemplate_ ? cellTemplate_->getChildByName("main_layout") : nullptr;
    if (!body)
        engine::logError(kTag, "huodong_scrollview: the sign-in cell layout has no main_layout; no cells");
    // Without the cell body or the grid no cell is made, but the counts below are still written.
    for (int i = 1; body && grid_ && i <= n; ++i) {
        auto cell = std::make_unique<huodong_qiandao_item>(body->clone());
        cell->getResourceNode()->setPosition(placeOf(i, n));
        cell->update(i, Get_QiandaoDrop(i));
        // With leiji at 3, days 1 to 3 are shaded and day 4 is not.
        cell->setShaded(state.leiji >= i);
        grid_->addChild(cell->getResourceNode()->shared_from_this());
        cells_.push_back(std::move(cell));
    }
    // Thirty days fill 4 rows, which gives 110 * 4 + 120 = 560.
    contentHeight_ = kStep * float((n + kPerRow - 1) / kPerRow) + kTail;
    if (grid_) {
        grid_->setInnerContainerSize({grid_->getContentSize().width, contentHeight_});
        // Comes after the resize, since where the top lies depends on the new height.
        grid_->jumpToTop();
    }
    base::setText(base::needChild(ctrl_, "count1", kOwner), "已签到:" + std::to_string(state.leiji) + "次");
    base::setText(base::needChild(ctrl_, "count2", kOwner), "可补签:" + std::to_string(state.kebuqian) + "次");
}

} // namespace app::legacy
