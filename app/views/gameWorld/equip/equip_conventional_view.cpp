/*
 * Keeps a list of equipment GUIDs, a growing pool of row nodes and one detail panel in step.
 * display takes the GUIDs afresh, layOut makes and places the rows, fillRows draws them, and
 * updateScrollview builds the panel. Row i stands for guids_[i], and records are looked up again
 * at each fill instead of being kept. Bus events hide the view or redraw its rows.
 */
#include "app/views/gameWorld/equip/equip_conventional_view.h"

#include <algorithm>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/equip/equip_common.h"
#include "app/views/gameWorld/equip/equip_panels.h"
#include "app/views/gameWorld/legacy/LegacyWidgets.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"

namespace app {

using equipui::equips;

namespace {
constexpr const char* kOwner = "equip_conventional_view";
// Steps and offsets are in layout units; kLeastRows is a height counted in rows, not a number of
// rows to make.
constexpr float kRowStep = 126, kRowX = 12, kRowY = 10, kLeastRows = 4.075f;
} // namespace

equip_item::equip_item(engine::NodePtr node) : node_(std::move(node)) {}

// The type labels and the icon are looked up by e.id, the attribute amounts by the piece's own
// GUID.
void equip_item::update(const equipment& e) {
    engine::Node* n = node_.get();
    base::setText(base::needChild(n, "name", "equip_item"), e.getName());
    base::setText(base::needChild(n, "lv", "equip_item"), std::to_string(e.mainlevel));
    base::setText(base::needChild(n, "main_attr", "equip_item"), equipui::typeLabel(equips().getMainType(e.id)));
    base::setText(base::needChild(n, "off_attr", "equip_item"), equipui::typeLabel(equips().getOffType(e.id)));
    base::setText(base::needChild(n, "main_attr_count", "equip_item"), std::to_string(equips().getMainAttr(e.guid)));
    base::setText(base::needChild(n, "off_attr_count", "equip_item"), std::to_string(equips().getOffAttr(e.guid)));
    equipui::putEquipIcon(base::needChild(n, "icon_node", "equip_item"), e.id, {50, 50});
}

equip_conventional_view::equip_conventional_view(engine::Node* node) : node_(node) {
    base::fitVisible(node_);
    template_ = loadLayoutNode(kEquipItemLayout);
    engine::Node* body = node_ ? base::needChild(node_, "main_layout", kOwner) : nullptr;
    list_ = base::needAs<engine::ui::ScrollView>(body, "listview", kOwner);
    engine::Node* scrollnode = body ? base::needChild(body, "scrollnode", kOwner) : nullptr;
    detail_ = scrollnode ? base::needAs<engine::ui::ScrollView>(scrollnode, "scrollview", kOwner) : nullptr;
    // Both callbacks hold this, so they must not outlive the view; listeners_ owns them and also
    // ties them to the node's exit.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(equipui::kModule, "disableAll", [this](engine::EventCustom&) { disable(); }),
        mainpage::on(equipui::kModule, "shengjiORactive", [this](engine::EventCustom&) { upgradeOrActive(); }),
    }));
    listeners_.removeOnExit(node_);
}

bool equip_conventional_view::visible() const {
    return node_ && node_->isVisible();
}

void equip_conventional_view::disable() {
    base::setVisible(node_, false);
}

void equip_conventional_view::display(const std::string& target, bool jumpToTop, const std::string& guid) {
    base::setVisible(node_, true);
    guids_.clear();
    // Copies of the GUIDs are kept, not record pointers, so a piece that leaves the manager later
    // shows as a failed lookup and not as a dangling pointer.
    for (const auto& e : equips().data)
        guids_.push_back(e->guid);
    // Set before updateScrollview runs, which picks the panel's kind from tab_.
    tab_ = target;
    layOut(jumpToTop);
    if (guids_.empty())
        return updateScrollview("");
    updateScrollview(equipui::held(guid) ? guid : guids_.front());
}

void equip_conventional_view::layOut(bool jumpToTop) {
    const size_t n = guids_.size();
    // The pool only grows: after 10 pieces, a list of 6 makes no rows and fillRows hides the last
    // 4. If the template gives no node the loop stops, and the later loops run over the rows that
    // exist.
    while (rows_.size() < n) {
        engine::NodePtr node = legacy::rowFromTemplate(template_.get(), kOwner);
        if (!node)
            break;
        // The tap keeps the row's place, not a GUID, so a reused row opens the piece it stands for
        // at the time of the tap.
        const size_t index = rows_.size();
        legacy::bindPassThroughTap(base::need(node.get(), "bg", "equip_item"), [this, index] { tapRow(index); });
        if (list_)
            list_->addChild(node);
        rows_.push_back(std::make_unique<equip_item>(node));
    }
    // Heights count up from the bottom, so the first row gets the largest y. Six pieces put it at
    // 10 + 126 * 5 = 640 and the last at 10. Two pieces use 4.075 instead of 2, giving 397.45 and
    // 271.45, which keeps a short list from sinking to the bottom.
    const float top = std::max(float(n), kLeastRows);
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->getResourceNode()->setPosition(kRowX, kRowY + kRowStep * (top - float(i + 1)));
    fillRows();
    if (list_) {
        list_->setInnerContainerSize({list_->getContentSize().width, kRowStep * float(n)});
        if (jumpToTop)
            list_->jumpToTop();
    }
}

void equip_conventional_view::fillRows() {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const equipment* e = i < guids_.size() ? equipui::held(guids_[i]) : nullptr;
        if (e)
            rows_[i]->update(*e);
        // Only visibility changes here; positions are set in layOut, so a piece lost between
        // showings leaves a gap in the list.
        rows_[i]->getResourceNode()->setVisible(e != nullptr);
    }
}

// Redraws the rows alone: the GUID list, the positions and the detail panel stay as they are.
void equip_conventional_view::upgradeOrActive() {
    fillRows();
}

void equip_conventional_view::tapRow(size_t i) {
    updateScrollview(i < guids_.size() ? guids_[i] : std::string());
}

void equip_conventional_view::updateScrollview(const std::string& guid) {
    if (!detail_)
        return;
    // The old panel is taken out first, so a tab without a panel leaves the detail area empty and
    // not showing the previous piece.
    detail_->removeAllChildren();
    panel_ = makeEquipPanel(tab_);
    if (!panel_) {
        engine::logWarn(equipui::kTag, kOwner, ": no panel for the tab ", tab_);
        return;
    }
    panel_->update(guid);
    detail_->addChild(panel_);
    // The scroll range follows the new panel's main node; if it has none, the range of the panel
    // before it stays.
    if (engine::Node* body = panel_->mainNode())
        detail_->setInnerContainerSize(body->getContentSize());
    detail_->jumpToTop();
}

} // namespace app
