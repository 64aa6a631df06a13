/*
 * Fills two scrolling lists from the equipment manager and turns taps on their rows into server
 * requests. A display call or a manager event leads to updateScrollview, which takes a list
 * through takeList, grows the row pool, places and fills one row per entry, and then sizes the
 * scroll area. Rows are reused by position, so row i stands for whatever entry i of the last taken
 * list is, and the tap handlers look it up at tap time. A derived view has to call start from its
 * own constructor, because start builds rows through the virtual makeRow.
 */
#include "app/views/gameWorld/equip/equip_grids.h"

#include <algorithm>
#include <cmath>

#include "app/commonLib/GlobalEvent.h"
#include "app/net/ItemRequests.h"
#include "app/net/LegacyEquipRequests.h"
#include "app/public/EquipmentConfig.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/equip/equip_common.h"
#include "app/views/gameWorld/legacy/LegacyWidgets.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

using equipui::equips;

namespace {
// kLeastRows is a floor for the layout height in grid rows, so that a short list is laid out from
// the top of the area instead of sinking to its bottom.
constexpr float kColumnStep = 445, kRowStep = 130, kRowY = 10, kLeastRows = 4.1f;
constexpr size_t kFirstRows = 10;
constexpr engine::Color3B kNameColour{200, 150, 50}, kTextColour{120, 180, 90};
} // namespace

// ---------------------------------------------------------------- rows

void equip_fenjie_item::update(const equipment& e) {
    engine::Node* n = node_.get();
    const char* owner = "equip_fenjie_item";
    base::setText(base::needChild(n, "name", owner), e.getName(), kNameColour);
    base::setText(base::needChild(n, "lv", owner), std::to_string(e.mainlevel), kTextColour);
    // This label only gets the colour; its wording stays the one from the layout.
    if (auto* label = dynamic_cast<engine::ui::Text*>(base::needChild(n, "Text_10_18_6", owner)))
        label->setColor(kTextColour);
    base::setText(base::needChild(n, "main_attr", owner), equipui::typeLabel(equips().getMainType(e.id)), kTextColour);
    base::setText(base::needChild(n, "off_attr", owner), equipui::typeLabel(equips().getOffType(e.id)), kTextColour);
    base::setText(base::needChild(n, "count1", owner), std::to_string(equips().getMainAttr(e.guid)), kTextColour);
    base::setText(base::needChild(n, "count2", owner), std::to_string(equips().getOffAttr(e.guid)), kTextColour);
    equipui::putEquipIcon(base::needChild(n, "icon_node", owner), e.id, {50, 50});
}

void equip_fenjie_item::setTicked(bool ticked) {
    if (auto* box = base::needAs<engine::ui::CheckBox>(node_.get(), "checkbox", "equip_fenjie_item"))
        box->setSelected(ticked);
}

// Reads the box on screen, whereas the decompose request is built from the view's ticks_;
// setTicked is what keeps the two in step.
bool equip_fenjie_item::ticked() const {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(node_->findByName("checkbox"));
    return box && box->isSelected();
}

void equip_fragment_item::update(const EquipFragment& f) {
    engine::Node* n = node_.get();
    const char* owner = "equip_fragment_item";
    // A fragment without a template row still gets a line: its id stands in for the name and the
    // needed count reads 0, for example "3/0".
    const EquipRow* row = GetEquipTemplate(f.id);
    base::setText(base::needChild(n, "name", owner), row ? row->name : std::to_string(f.id));
    base::setText(base::needChild(n, "count", owner),
                  std::to_string(f.count) + "/" + std::to_string(row ? row->tile_num : 0));
    equipui::putEquipIcon(base::needChild(n, "icon_node", owner), f.id, {50, 50});
}

// ---------------------------------------------------------------- the shared grid

equip_grid_view::equip_grid_view(engine::Node* node, const char* owner, const char* rowLayout, float firstX)
    : node_(node), owner_(owner), firstX_(firstX) {
    base::fitVisible(node_);
    template_ = loadLayoutNode(rowLayout);
    grid_ = node_ ? base::needAs<engine::ui::ScrollView>(node_, "scrollview", owner_) : nullptr;
}

// Runs in the derived constructor's body, when makeRow already resolves to the derived override
// and the derived rows_ exists. In the base constructor that call would reach a pure virtual
// function.
void equip_grid_view::start(std::vector<GlobalEventConfig> extra) {
    auto refresh = [this](engine::EventCustom&) { updateScrollview(true); };
    std::vector<GlobalEventConfig> rows = {
        mainpage::on(equipui::kModule, "disableAll", [this](engine::EventCustom&) { disable(); }),
        mainpage::on(kEquipManagerModule, "removeEquip", refresh),
        mainpage::on(kEquipManagerModule, "addEquip", refresh),
        mainpage::on(kEquipManagerModule, "refreshfenjie", refresh),
    };
    for (GlobalEventConfig& e : extra)
        rows.push_back(std::move(e));
    listeners_.set(createGlobalEventListenerWithConfig(rows));
    // The callbacks capture a bare this, so the listeners must not outlive the view; they are tied
    // to the node's exit as well as to the member that owns them.
    listeners_.removeOnExit(node_);
    makeRows(kFirstRows);
    // A provisional height of 130 * 5 + 50 = 700 for the ten first rows in two columns; the first
    // updateScrollview replaces it.
    if (grid_)
        grid_->setInnerContainerSize({grid_->getContentSize().width, kRowStep * 5 + 50});
}

// Only ever grows the pool; a count at or below the present size does nothing. If the template
// yields no node the pool stays short, which updateScrollview tolerates because it loops over
// nodes_ and not over the list.
void equip_grid_view::makeRows(size_t count) {
    while (nodes_.size() < count) {
        engine::NodePtr node = legacy::rowFromTemplate(template_.get(), owner_);
        if (!node)
            return;
        node->setVisible(false);
        // Must come before the push_back: nodes_.size() is then the new row's own index, and the
        // derived rows_ grows in the same order, so nodes_[i] and rows_[i] are the same row.
        makeRow(node, nodes_.size());
        if (grid_)
            grid_->addChild(node);
        nodes_.push_back(node);
    }
}

bool equip_grid_view::visible() const {
    return node_ && node_->isVisible();
}

void equip_grid_view::display(const std::string&) {
    base::setVisible(node_, true);
    updateScrollview(true);
}

void equip_grid_view::disable() {
    base::setVisible(node_, false);
}

// The order matters: the list is taken first because fill reads it by index, and rows are made
// before the loop so that each entry has one. Pool rows past the end of the list are only hidden,
// and keep their old content.
void equip_grid_view::updateScrollview(bool jumpToTop) {
    const size_t n = takeList();
    const float gridRows = std::ceil(float(n) / 2);
    const float layoutRows = std::max(gridRows, kLeastRows);
    makeRows(n);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const bool shown = i < n;
        nodes_[i]->setVisible(shown);
        if (!shown)
            continue;
        const float column = float(i % 2), gridRow = float(i / 2 + 1);
        // Heights count up from the bottom, hence the subtraction. With 5 entries there are 3 grid
        // rows, raised to 4.1 for layout: the first row lies at 10 + 130 * 3.1 = 413 and entry 4
        // (column 0, grid row 3) at 10 + 130 * 1.1 = 153.
        nodes_[i]->setPosition(firstX_ + kColumnStep * column, kRowY + kRowStep * (layoutRows - gridRow));
        fill(i);
    }
    if (grid_) {
        // The height is set before the jump, so the jump goes to the top of the new list and not
        // of the former one.
        grid_->setInnerContainerSize({12, scrollHeight(n, layoutRows)});
        if (jumpToTop)
            grid_->jumpToTop();
    }
    afterFill();
}

// ---------------------------------------------------------------- decompose

equip_fenjie_view::equip_fenjie_view(engine::Node* node)
    : equip_grid_view(node, "equip_fenjie_view", kEquipFenjieItemLayout, 12) {
    engine::Node* ctrl = node_ ? base::needChild(node_, "ctrl_node", owner_) : nullptr;
    base::bindButton(ctrl, "button_screen", owner_, [](engine::ui::Widget*) {}); // the filter carries no action
    base::bindButton(ctrl, "button_fenjie", owner_, [this](engine::ui::Widget*) { sendMsg(); });
    start({});
}

// Resizes ticks_ together with guids_, and nothing else changes either length; sendMsg relies on
// this when it indexes both with one counter.
size_t equip_fenjie_view::takeList() {
    guids_.clear();
    for (const auto& e : equips().data)
        guids_.push_back(e->guid);
    ticks_.assign(guids_.size(), 0);
    return guids_.size();
}

void equip_fenjie_view::makeRow(engine::NodePtr node, size_t index) {
    // The handler captures the index and not a GUID, since the row will show other pieces after
    // later refreshes.
    legacy::bindPassThroughTap(base::need(node.get(), "bg", owner_), [this, index] { tapRow(index); });
    rows_.push_back(std::make_unique<equip_fenjie_item>(std::move(node)));
}

void equip_fenjie_view::fill(size_t i) {
    // Only the GUID was kept, so the piece is looked up again; if it is no longer held the row
    // keeps its former texts.
    if (const equipment* e = equipui::held(guids_[i]))
        rows_[i]->update(*e);
}

float equip_fenjie_view::scrollHeight(size_t, float layoutRows) const {
    // For 9 pieces the layout has 5 rows and the height is 130 * 5 + 80 = 730; for 5 pieces the
    // floor applies and gives 130 * 4.1 + 80 = 613.
    return kRowStep * layoutRows + 80;
}

void equip_fenjie_view::afterFill() {
    // Bounded by both lengths: ten pooled rows may face three pieces, and the hidden rows then
    // have no tick entry to read.
    for (size_t i = 0; i < rows_.size() && i < ticks_.size(); ++i)
        rows_[i]->setTicked(ticks_[i] == 1);
}

void equip_fenjie_view::tapRow(size_t i) {
    // A pooled row can have an index past the current list, so the range is checked before the
    // tick is touched.
    if (i >= ticks_.size() || i >= rows_.size())
        return;
    ticks_[i] = ticks_[i] == 1 ? 0 : 1;
    rows_[i]->setTicked(ticks_[i] == 1);
}

// Leaves ticks and pieces unchanged; the grid moves on only when a manager event refreshes it.
// With nothing ticked the request function receives an empty list.
void equip_fenjie_view::sendMsg() {
    engine::logInfo("网路日志", "发送分解请求消息");
    std::vector<std::string> ticked;
    for (size_t i = 0; i < guids_.size(); ++i)
        if (ticks_[i] == 1) {
            engine::logInfo("网路日志", "装备guid:", guids_[i]);
            ticked.push_back(guids_[i]);
        }
    sendEquipFenjie(ticked);
}

// ---------------------------------------------------------------- fragments

equip_fragment_view::equip_fragment_view(engine::Node* node)
    : equip_grid_view(node, "equip_fragment_view", kEquipFragmentItemLayout, 16) {
    start(
        {mainpage::on(kEquipManagerModule, "equiphecheng", [this](engine::EventCustom&) { updateScrollview(true); })});
}

size_t equip_fragment_view::takeList() {
    // A copy, so fill and compose work on the list as it was at the last refresh, even if the
    // manager's own changes in between.
    list_ = equips().fragment;
    return list_.size();
}

void equip_fragment_view::makeRow(engine::NodePtr node, size_t index) {
    legacy::bindTapButton(node.get(), "button_hecheng", owner_, "ui_image/equip/button_hecheng_1.png",
                          "ui_image/equip/button_hecheng_0.png", [this, index] { compose(index); });
    rows_.push_back(std::make_unique<equip_fragment_item>(std::move(node)));
}

void equip_fragment_view::fill(size_t i) {
    rows_[i]->update(list_[i]);
}

float equip_fragment_view::scrollHeight(size_t n, float) const {
    // An odd count rounds up to a full row: 11 fragments make 6 rows and a height of 780.
    return kRowStep * std::ceil(float(n) / 2);
}

void equip_fragment_view::compose(size_t i) {
    // The button belongs to a pooled row, whose index may lie past a list that has since become
    // shorter.
    if (i >= list_.size())
        return;
    sendEquipsUnite(list_[i].id);
}

} // namespace app
