/*
 * Keeps one list row per mission record and refills the rows in place rather than rebuilding the
 * list. The view clones rows from a template loaded once, adds or removes them at the end until
 * their number fits, then fills them in order. A row remembers the id of the record it shows, and
 * a tap hands that id to the screen's callback.
 */
#include "app/views/gameWorld/mission2/mission_view.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/huodong2/RewardIcon.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace app {

namespace {
constexpr const char* kOwner = "mission_item";
constexpr const char* kRowLayout = "ui_instance/mission2/mission_item";
} // namespace

// The listener captures this, so a row must not move in memory; the view therefore holds its rows
// by unique_ptr. It reads id_ at the tap, so a refilled row claims the mission it shows now. A
// node that is not a widget still shows its record but takes no taps.
mission_item::mission_item(engine::NodePtr row, std::function<void(int64_t)> onTap) : row_(std::move(row)) {
    auto* panel = dynamic_cast<engine::ui::Widget*>(row_.get());
    if (!panel)
        return;
    // The row lets the touch through, so that a drag scrolls the list under it.
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(false);
    panel->addTouchEventListener(
        [this, onTap = std::move(onTap)](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
            if (globalTouchEvent(*w, int(t)) && onTap)
                onTap(id_);
        });
}

void mission_item::fill(const reward& record) {
    id_ = record.rewardID;
    const MissionRow& row = record.fixProperty;
    base::setText(base::need(row_.get(), "Text_name", kOwner), row.Caption);
    base::setText(base::need(row_.get(), "Text_desc", kOwner), row.Caption);
    base::setText(base::need(row_.get(), "Text_progress", kOwner),
                  std::to_string(record.schedule) + "/" + std::to_string(row.CPara1));
    // The progress and its label share their place in the row's state with the completed image:
    // either the first two show or the image does.
    base::setVisible(base::need(row_.get(), "Text_progress", kOwner), !record.isComplete);
    base::setVisible(base::need(row_.get(), "Text_progress_label", kOwner), !record.isComplete);
    base::setVisible(base::need(row_.get(), "Image_complete", kOwner), record.isComplete);
    const RewardEntry& prize = row.RewardsPara;
    engine::Node* panel = base::need(row_.get(), "Panel_reward", kOwner);
    huodong::putIcon(panel, UIManager::CreateDropOutFrame(prize.obj_type, prize.obj_id));
    engine::Node* count = base::need(row_.get(), "Text_count", kOwner);
    base::setText(count, "x" + std::to_string(prize.obj_num));
    // A single reward shows no number: for an obj_num of 1 the text "x1" is set but hidden, while
    // 3 shows "x3".
    base::setVisible(count, prize.obj_num > 1);
}

mission_view::mission_view(engine::Node* screenRoot, std::function<void(int64_t)> onTap) : onTap_(std::move(onTap)) {
    engine::Node* holder = base::need(screenRoot, "mission_list", "mission_view");
    list_ = base::needAs<engine::ui::ListView>(holder, "ListView_1", "mission_view");
    // The row template, loaded once; every row is a clone of its "Panel_1".
    if (engine::NodePtr layout = loadLayoutNode(kRowLayout))
        if (engine::Node* panel = base::need(layout.get(), "Panel_1", "mission_view"))
            template_ = panel->clone();
}

void mission_view::update(const std::vector<reward>& records) {
    if (!list_ || !template_)
        return; // the missing part was logged when the list was built
    while (rows_.size() < records.size()) {
        auto row = std::make_unique<mission_item>(template_->clone(), onTap_);
        list_->pushBackCustomItem(row->view()->shared_from_this());
        rows_.push_back(std::move(row));
    }
    // The list item and its row object leave together from the end, so row i stays matched to list
    // item i. Going from 5 records to 3 drops the last two and refills the others.
    while (rows_.size() > records.size()) {
        list_->removeLastItem();
        rows_.pop_back();
    }
    for (size_t i = 0; i < records.size(); ++i)
        rows_[i]->fill(records[i]);
}

} // namespace app
