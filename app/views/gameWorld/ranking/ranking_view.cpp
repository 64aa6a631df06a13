/*
 * Draws one leaderboard page at a time in a list view, reusing rows cloned once from a layout
 * template. show() fits the number of placed rows to the page, fills them from its records and
 * queues a delayed action that calls slideIn(). rows_ owns the rows whether or not they stand in
 * the list, so a row taken out by a short page can be put back by a longer one. release() empties
 * the list and rows_ together, after which show() returns at once.
 */
#include "app/views/gameWorld/ranking/ranking_view.h"

#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "engine/core/Action.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kRowLayout = "ui_instance/ranking/rank_list/rank_item";
constexpr const char* kItemOwner = "ranking_item";
constexpr const char* kOwner = "ranking_view";
constexpr float kSlideDistance = 500;
} // namespace

// A null entry overwrites the previous texts with placeholders, so a reused row keeps nothing of
// the player it showed before.
void ranking_item::fill(const rankingRecord* e) {
    engine::Node* r = row_.get();
    base::setText(base::need(r, "ranking", kItemOwner), std::to_string(e ? e->Ranking : 0));
    base::setText(base::need(base::need(r, "info_name", kItemOwner), "pn_value", kItemOwner),
                  e ? e->roleName : std::string("----"));
    base::setText(base::need(base::need(r, "info_grade", kItemOwner), "als_lvValue", kItemOwner),
                  std::to_string(e ? e->roleGrade : 0));
    base::setText(base::need(base::need(r, "info_power", kItemOwner), "text_powerValue", kItemOwner),
                  std::to_string(e ? e->rolePowerValue : 0));
    base::setText(base::need(base::need(r, "info_gold", kItemOwner), "text_ylValue", kItemOwner),
                  std::to_string(e ? e->roleGold : 0));
    base::setText(base::need(r, "text_vipValue", kItemOwner), std::to_string(e ? e->roleVIPGrade : 0));
}

ranking_view::ranking_view(engine::Node* rankList) : area_(rankList) {
    list_ = base::needAs<engine::ui::ListView>(rankList, "ListView", kOwner);
    engine::NodePtr layout = loadLayoutNode(kRowLayout);
    engine::Node* templ = layout ? base::need(layout.get(), "ListView_itemTempleate", kOwner) : nullptr;
    if (!list_ || !templ)
        return; // logged by the binding
    // The clones are made detached and hold placeholders; show() is what places them in the list.
    for (int i = 0; i < pageItemSum; ++i) {
        auto row = std::make_unique<ranking_item>(templ->clone());
        if (auto* w = dynamic_cast<engine::ui::Widget*>(row->view()))
            w->setSwallowTouches(false); // a drag over the rows scrolls the list
        row->fill(nullptr);
        rows_.push_back(std::move(row));
    }
}

ranking_view::~ranking_view() {
    release();
}

void ranking_view::release() {
    if (list_) {
        // The queued action captures this, so it is stopped before the rows it would move are let
        // go.
        list_->stopAllActionsByTag(kSlideTag);
        list_->removeAllItems();
    }
    rows_.clear();
    showSum_ = 0;
}

void ranking_view::setVisible(bool visible) {
    base::setVisible(area_, visible);
}

bool ranking_view::isVisible() const {
    return area_ && area_->isVisible();
}

void ranking_view::show(const ranking& page) {
    if (!list_ || rows_.empty())
        return;
    list_->stopAllActionsByTag(kSlideTag);
    // A row may still be sliding from the previous page, and its move would fight the new layout.
    for (const auto& row : rows_)
        row->view()->stopAllActions();
    // The count is clamped to 0..10 because it indexes rows_: 14 becomes 10 and -1 becomes 0.
    const int sum = int(std::min<int64_t>(std::max<int64_t>(page.RankingSum, 0), pageItemSum));
    while (int(list_->getItemCount()) > sum)
        list_->removeLastItem();
    for (int i = 0; i < sum; ++i) {
        ranking_item& row = *rows_[size_t(i)];
        // Rows are removed from the end only, so those left are rows 0 up to the count and
        // appending keeps the order. Going from 3 to 5 entries appends just rows 3 and 4.
        if (list_->getIndex(row.view()) < 0)
            list_->pushBackCustomItem(row.view()->shared_from_this());
        // Record numbers start at 1 while row indexes start at 0.
        row.fill(page.getRankingData(i + 1));
    }
    showSum_ = sum;
    list_->forceDoLayout();
    auto start =
        engine::Sequence::create({engine::DelayTime::create(0.08), engine::CallFunc::create([this] { slideIn(); })});
    start->setTag(kSlideTag);
    list_->runAction(start);
}

void ranking_view::slideIn() {
    list_->forceDoLayout();
    for (int i = 0; i < showSum_; ++i) {
        engine::Node* row = rows_[size_t(i)]->view();
        // The laid-out position is the end point of the slide, so it is read before the row is
        // shifted. Row 9 sets off after 0.18 s and lands at 0.23 s.
        const engine::Vec2 place = row->getPosition();
        row->stopAllActions();
        row->setPosition({place.x + kSlideDistance, place.y});
        row->runAction(
            engine::Sequence::create({engine::DelayTime::create(i * 0.02), engine::MoveTo::create(0.05, place)}));
    }
}

} // namespace app
