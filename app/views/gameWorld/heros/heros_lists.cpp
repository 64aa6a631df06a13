/*
 * Runs the three pages of the hero screen: the owned heroes with a detail panel, the hero
 * fragments and the atlas. Owned heroes pass from the manager into `owned_`, through the country
 * filter into `filtered_` and on to the rows, while `viewed_` decides whose panel `rebuildPanel`
 * makes. Rows of the first two pages are kept and reused: each is bound once to its index, and a
 * tap looks that index up in the list as it stands then. Each page hides on "disableAll" and comes
 * back through its `display`. Requests change nothing here by themselves; the pages redraw when
 * the matching event arrives.
 */
#include "app/views/gameWorld/heros/heros_lists.h"

#include <algorithm>
#include <cmath>

#include "app/commonLib/GlobalEvent.h"
#include "app/net/HeroMsgs.h"
#include "app/net/LegacyHeroMsgs.h"
#include "app/net/SendArgs.h"
#include "app/public/heroConfig.h"
#include "app/public/msg_c2s.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/heros/hero_info/hero_panels.h"
#include "app/views/gameWorld/heros/heros_common.h"
#include "app/views/gameWorld/legacy/LegacyWidgets.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace app {

namespace mw = msgwire;
using herosui::heroes;

namespace {
constexpr const char* kList = "heros_conventional_view";
constexpr const char* kFragments = "heros_fragments_view";
constexpr const char* kAtlas = "heros_atlas";
// `kLeastRows` counts rows, not units of length, and may be a fraction: 4.075 rows of 126 make
// 513.45. It holds a short list up at the top of the view.
constexpr float kRowStep = 126, kRowX = 12, kRowY = 10, kLeastRows = 4.075f;
constexpr float kPieceColumn = 445, kPieceStep = 120, kLeastPieceRows = 4.4f;
constexpr float kAtlasX = 80, kAtlasColumn = 165, kAtlasY = 150, kAtlasStep = 260;

// Null when no row can be made from the template: `cascade` ignores it, and the callers stop
// adding rows.
engine::NodePtr rowOf(engine::Node* templateRoot, const char* owner) {
    engine::NodePtr row = legacy::rowFromTemplate(templateRoot, owner);
    herosui::cascade(row.get());
    return row;
}
} // namespace

// ---------------------------------------------------------------- owned heroes

void heros_item_node::update(const hero& h) {
    engine::Node* n = node_.get();
    base::setText(base::needChild(n, "name", "heros_item_node"), herosui::heroName(h.id));
    base::setText(base::needChild(n, "lv", "heros_item_node"), std::to_string(h.curLv.value_or(1)));
    // The fields "attr1" to "attr4" are, in this order, attack, HP, physical and magic defence,
    // all as totals.
    base::setText(base::needChild(n, "attr1", "heros_item_node"), std::to_string(h.getAttackTotal()));
    base::setText(base::needChild(n, "attr2", "heros_item_node"), std::to_string(h.getHPTotal()));
    base::setText(base::needChild(n, "attr3", "heros_item_node"), std::to_string(h.getWuFangTotal()));
    base::setText(base::needChild(n, "attr4", "heros_item_node"), std::to_string(h.getMoFangTotal()));
    herosui::putHeroCard(base::needChild(n, "icon_node", "heros_item_node"), h.id, {50, 50});
}

heros_conventional_view::heros_conventional_view(engine::Node* node) : node_(node) {
    base::fitVisible(node_);
    herosui::cascade(node_);
    // Kept for the life of the view, because `layOut` makes further rows from it whenever the list
    // outgrows the existing ones.
    template_ = loadLayoutNode(kHeroItemLayout);
    engine::Node* body = node_ ? base::needChild(node_, "main_layout", kList) : nullptr;
    list_ = base::needAs<engine::ui::ScrollView>(body, "listview", kList);
    engine::Node* scrollnode = body ? base::needChild(body, "scrollnode", kList) : nullptr;
    detail_ = scrollnode ? base::needAs<engine::ui::ScrollView>(scrollnode, "scrollview", kList) : nullptr;
    engine::Node* countries = body ? base::needChild(body, "country_node", kList) : nullptr;
    for (int k = 1; k <= 5; ++k) {
        auto* box = base::needAs<engine::ui::CheckBox>(countries, "country_" + std::to_string(k), kList);
        // Countries count from 1 and the array from 0. A missing box is stored as null, which is
        // why later uses test the pointer.
        boxes_[size_t(k - 1)] = box;
        if (!box)
            continue;
        box->setSelected(k == country_);
        // The selected box takes no touches, so a tap cannot untick it and leave the group without
        // a selection.
        box->setTouchEnabled(k != country_);
        box->addEventListener([this, k](engine::ui::Widget*, engine::ui::CheckBox::EventType) { selectCountry(k); });
    }
    // "upgrade" is what the detail panel sends on after its hero-manager event, so this closes the
    // loop from a button tap to the redraw.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(herosui::kModule, "disableAll", [this](engine::EventCustom&) { disable(); }),
        mainpage::on(herosui::kModule, "upgrade", [this](engine::EventCustom&) { onUpgrade(); }),
    }));
    listeners_.removeOnExit(node_);
}

bool heros_conventional_view::visible() const {
    return node_ && node_->isVisible();
}

void heros_conventional_view::disable() {
    base::setVisible(node_, false);
}

// Only GUIDs are copied, never record pointers. A hero that leaves the manager later is then
// simply not found by `held`.
void heros_conventional_view::readHeroes() {
    owned_.clear();
    for (const auto& [guid, h] : heroes().heros)
        owned_.push_back(guid);
}

void heros_conventional_view::filter() {
    filtered_.clear();
    for (const std::string& guid : owned_) {
        const hero* h = herosui::held(guid);
        const HeroRow* row = h ? GetHeroTemplate(h->id) : nullptr;
        // Country 5 stands for all and lets every owned GUID through, even one without a table
        // row; the others need a row with the same country.
        if (country_ == 5 || (row && row->country == country_))
            filtered_.push_back(guid);
    }
}

void heros_conventional_view::display(const std::string& target, const std::string& guid) {
    base::setVisible(node_, true);
    readHeroes();
    target_ = target;
    filter();
    // `guid` matters only while no hero is viewed. On a later call the hero already viewed is
    // kept, and only the tab and the list are renewed.
    if (viewed_.empty()) {
        if (!guid.empty()) {
            if (herosui::held(guid)) {
                viewed_ = guid;
                auto it = std::find(filtered_.begin(), filtered_.end(), guid);
                // Brings the requested hero to the front and keeps the order of the rest: with C
                // requested, A B C D becomes C A B D. The next `filter` restores the manager's
                // order. A hero the country filter left out is still viewed, just without a row.
                if (it != filtered_.end())
                    std::rotate(filtered_.begin(), it, it + 1);
            } else {
                engine::logInfo(herosui::kTag, kList, ": the hero ", guid, " is not held; no hero is viewed");
            }
        } else if (!filtered_.empty()) {
            viewed_ = filtered_.front();
        }
    }
    layOut();
    rebuildPanel();
}

void heros_conventional_view::layOut() {
    const size_t n = filtered_.size();
    // The pool only grows; rows beyond the current list are hidden further down, not deleted.
    while (rows_.size() < n) {
        engine::NodePtr node = rowOf(template_.get(), kList);
        // Without this exit a failed row would keep the loop running for ever, since the pool
        // would not grow.
        if (!node)
            break;
        // The tap keeps the row's index, not a GUID, because the same row shows other heroes after
        // a filter or reload.
        const size_t index = rows_.size();
        legacy::bindPassThroughTap(base::need(node.get(), "bg", "heros_item_node"), [this, index] { tapRow(index); });
        if (list_)
            list_->addChild(node);
        rows_.push_back(std::make_unique<heros_item_node>(node));
    }
    // Positions count up from the bottom, so the first row gets the largest y. Ten heroes put row
    // 0 at 10 + 126 * 9 = 1144 and the last at 10. With two, `top` is 4.075 and row 0 sits at 10 +
    // 126 * 3.075 = 397.45.
    const float top = std::max(float(n), kLeastRows);
    for (size_t i = 0; i < rows_.size(); ++i) {
        engine::Node* row = rows_[i]->node();
        // Null both for a spare row and for a hero that has left the manager since the filter ran;
        // either way the row is hidden.
        const hero* h = i < n ? herosui::held(filtered_[i]) : nullptr;
        row->setVisible(h != nullptr);
        if (!h)
            continue;
        row->setPosition(kRowX, kRowY + kRowStep * (top - float(i + 1)));
        rows_[i]->update(*h);
    }
    if (list_)
        list_->setInnerContainerSize({list_->getContentSize().width, kRowStep * top + 72});
}

void heros_conventional_view::selectCountry(int k) {
    if (k < 1 || k > 5 || k == country_) {
        if (engine::ui::CheckBox* b = box(country_))
            b->setSelected(true); // a tap on the selected box changes nothing
        return;
    }
    country_ = k;
    // Makes the five boxes act as one choice: exactly the new country is ticked, and only the
    // others can be touched.
    for (int j = 1; j <= 5; ++j)
        if (engine::ui::CheckBox* b = box(j)) {
            b->setSelected(j == k);
            b->setTouchEnabled(j != k);
        }
    filter();
    layOut();
    // The former hero may not belong to the new country, so the first of the filtered list is
    // viewed. An empty list gives "", and the new panel is then left unfilled.
    viewed_ = filtered_.empty() ? std::string() : filtered_.front();
    rebuildPanel();
}

void heros_conventional_view::tapRow(size_t i) {
    if (i >= filtered_.size())
        return;
    // The list itself is not laid out again, so it stays where the player scrolled it.
    viewed_ = filtered_[i];
    rebuildPanel();
}

void heros_conventional_view::rebuildPanel() {
    // The old panel must stop listening before its successor exists; otherwise both would answer
    // one manager event and the list would reload twice.
    if (panel_ && panel_->hasListeners())
        panel_->_removeAllGlobalEventListeners();
    if (!detail_)
        return;
    detail_->removeAllChildren();
    panel_ = makeHeroPanel(target_);
    if (!panel_) {
        // An unknown tab leaves the detail area empty, as the former panel has already been taken
        // out.
        engine::logInfo(herosui::kTag, kList, ": no detail panel for the tab ", target_);
        return;
    }
    panel_->updateDisplay(viewed_);
    detail_->addChild(panel_);
    // The panels differ in height, so the scroll range is taken from the new one's "main_node"
    // before jumping to its top.
    if (engine::Node* body = panel_->mainNode())
        detail_->setInnerContainerSize(body->getContentSize());
    detail_->jumpToTop();
}

void heros_conventional_view::onUpgrade() {
    readHeroes();
    filter();
    layOut();
    // Refills the existing panel instead of building a new one, which keeps its scroll position
    // and, on the info panel, the chosen page. After a split the GUID is no longer held, so this
    // call ends in the panel's `gone`.
    if (panel_)
        panel_->updateDisplay(panel_->heroGuid());
}

// ---------------------------------------------------------------- fragments

void heros_fragments_item_node::update(const FragmentEntry& f) {
    engine::Node* n = node_.get();
    const char* owner = "heros_fragments_item_node";
    const HeroRow* row = GetHeroTemplate(f.id);
    base::setText(base::needChild(n, "name", owner), row ? row->name : "未知目标");
    // Reads as held over needed: 3 fragments of 10 show "3/10". An id without a table row shows 0
    // as the need.
    base::setText(base::needChild(n, "count", owner),
                  std::to_string(f.count) + "/" + std::to_string(row ? row->unite : 0));
    herosui::putHeroCard(base::needChild(n, "icon_node", owner), f.id, {50, 50});
    // Merging is offered only for a hero the player does not own yet; an owned one shows the
    // "have" mark instead. Turning fragments into soul is offered in both cases.
    const bool owned = heroes().isHave(f.id);
    base::setVisible(base::needChild(n, "have", owner), owned);
    base::setVisible(base::needChild(n, "button_hecheng", owner), !owned);
    base::setVisible(base::needChild(n, "button_fenjie", owner), true);
}

heros_fragments_view::heros_fragments_view(engine::Node* node) : node_(node) {
    base::fitVisible(node_);
    herosui::cascade(node_);
    template_ = loadLayoutNode(kHeroFragmentItemLayout);
    scroll_ = base::needAs<engine::ui::ScrollView>(node_, "scrollview", kFragments);
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(herosui::kModule, "disableAll", [this](engine::EventCustom&) { disable(); }),
        mainpage::on(kHeroManagerModule, "hecheng", [this](engine::EventCustom&) { draw(false); }),
    }));
    listeners_.removeOnExit(node_);
    // The first draw builds the rows and is the only one that jumps to the top; later draws keep
    // the scroll position. The page then stays hidden until `display`.
    draw(true);
    disable();
}

bool heros_fragments_view::visible() const {
    return node_ && node_->isVisible();
}

void heros_fragments_view::disable() {
    base::setVisible(node_, false);
}

void heros_fragments_view::display() {
    base::setVisible(node_, true);
    draw(false);
}

void heros_fragments_view::draw(bool jumpToTop) {
    ++draws_;
    // A copy in a fixed order, so the index bound to a row's buttons names the same fragment until
    // the next draw.
    entries_.assign(heroes().fragments.begin(), heroes().fragments.end());
    const size_t n = entries_.size();
    while (rows_.size() < n) {
        engine::NodePtr node = rowOf(template_.get(), kFragments);
        if (!node)
            break;
        const size_t index = rows_.size();
        legacy::bindPassThroughTap(base::need(node.get(), "bg", "heros_fragments_item_node"), [] {});
        legacy::bindTapButton(node.get(), "button_hecheng", kFragments, "ui_image/heros/buttons/heros_button_hc_1.png",
                              "ui_image/heros/buttons/heros_button_hc_0.png", [this, index] { merge(index); });
        legacy::bindTapButton(node.get(), "button_fenjie", kFragments, "ui_image/heros/buttons/heros_button_fj_1.png",
                              "ui_image/heros/buttons/heros_button_fj_0.png", [this, index] { toSoul(index); });
        if (scroll_)
            scroll_->addChild(node);
        rows_.push_back(std::make_unique<heros_fragments_item_node>(node));
    }
    // Two entries share a row, so five need ceil(2.5) = 3 rows. `top` is then 4.4, and entry 3
    // (column 1, row 1) goes to x = 445, y = 10 + 120 * (4.4 - 2) = 298.
    const float rowsUsed = std::ceil(float(n) / 2);
    const float top = std::max(rowsUsed, kLeastPieceRows);
    for (size_t i = 0; i < rows_.size(); ++i) {
        engine::Node* row = rows_[i]->node();
        row->setVisible(i < n);
        if (i >= n)
            continue;
        row->setPosition(kPieceColumn * float(i % 2), kRowY + kPieceStep * (top - float(i / 2 + 1)));
        rows_[i]->update(entries_[i]);
    }
    if (scroll_) {
        scroll_->setInnerContainerSize({16, kPieceStep * rowsUsed + 10});
        if (jumpToTop)
            scroll_->jumpToTop();
    }
}

void heros_fragments_view::merge(size_t i) {
    // The index is checked at the tap because the pool can hold more rows than there are entries
    // now.
    if (i < entries_.size())
        mw::sendRequest(MSG_C2MS_PIECE_HERO_MERGE, mw::C2MS_PieceMerge{entries_[i].id});
}

void heros_fragments_view::toSoul(size_t i) {
    if (i < entries_.size())
        mw::sendRequest(MSG_C2MS_PIECE_TO_SOUL, mw::C2MS_PieceToSoulAll{entries_[i].id});
}

// ---------------------------------------------------------------- atlas

heros_atlas_item::heros_atlas_item() : ViewBase("heros_atlas_item", kHeroAtlasItemLayout) {
    herosui::cascade(getResourceNode());
}

void heros_atlas_item::update(const HeroRow& row) {
    engine::Node* body = base::need(getResourceNode(), "main_layout", "heros_atlas_item");
    if (!body)
        return;
    herosui::cascade(body);
    legacy::bindPassThroughTap(body, [] {}); // an entry's tap has no effect
    base::setText(base::needChild(body, "name", "heros_atlas_item"), row.name);
    // The holder and the image inside it are both named "icon", hence the two lookups.
    engine::Node* holder = base::needChild(body, "icon", "heros_atlas_item");
    if (auto* icon = base::needAs<engine::ui::ImageView>(holder, "icon", "hero_avatar"))
        icon->loadTexture(kHeroAvatarImage);
}

heros_atlas::heros_atlas(engine::Node* node) : node_(node) {
    base::fitVisible(node_);
    herosui::cascade(node_);
    body_ = node_ ? base::needChild(node_, "main_layout", kAtlas) : nullptr;
    scroll_ = base::needAs<engine::ui::ScrollView>(body_, "scrollview", kAtlas);
    // Four countries only: unlike the owned list, the atlas has no choice for all of them.
    for (int k = 1; k <= 4; ++k)
        legacy::bindPassThroughTap(base::needChild(body_, "button_country_" + std::to_string(k), kAtlas),
                                   [this, k] { updateScroll(k); });
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(herosui::kModule, "disableAll", [this](engine::EventCustom&) { disable(); }),
    }));
    listeners_.removeOnExit(node_);
    disable();
}

bool heros_atlas::visible() const {
    return node_ && node_->isVisible();
}

void heros_atlas::disable() {
    base::setVisible(node_, false);
}

void heros_atlas::display() {
    base::setVisible(node_, true);
    // Each showing starts again at country 1, whatever was chosen before.
    updateScroll(1);
}

void heros_atlas::updateScroll(int k) {
    if (k < 1 || k > 4)
        return;
    country_ = k;
    // Swaps the frames so that only the chosen button looks pressed: for country 2 it loads
    // "heros_country_2_1.png" and for the others the "_0" frame.
    for (int j = 1; j <= 4; ++j)
        if (auto* b = dynamic_cast<engine::ui::Button*>(
                body_ ? body_->getChildByName("button_country_" + std::to_string(j)) : nullptr))
            b->loadTextureNormal("ui_image/heros/buttons/heros_country_" + std::to_string(j) + (j == k ? "_1" : "_0") +
                                     ".png",
                                 engine::TextureResType::PLIST);
    if (!scroll_)
        return;
    // Entries are built anew for each country instead of being reused. Both the scroll view and
    // `items_` hold them, so both are emptied.
    scroll_->removeAllChildren();
    items_.clear();
    heroes().createAtlasData(); // the rows point into the hero table as loaded now
    const std::vector<const HeroRow*>& rows = heroes().country[size_t(k)];
    const float n = float(rows.size());
    // Five entries to a row and at least two rows. Twelve heroes give ceil(2.4) = 3 rows, and
    // entry 7 (column 2, row 1) goes to x = 80 + 165 * 2 = 410, y = 150 + 260 * (3 - 2) = 410.
    const float top = std::max(std::ceil(n / 5), 2.0f);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto item = std::make_shared<heros_atlas_item>();
        item->update(*rows[i]);
        item->setPosition(kAtlasX + kAtlasColumn * float(i % 5), kAtlasY + kAtlasStep * (top - float(i / 5 + 1)));
        scroll_->addChild(item);
        items_.push_back(item);
    }
    scroll_->setInnerContainerSize({scroll_->getContentSize().width, kAtlasStep * std::ceil(n / 5) + 20});
    scroll_->jumpToTop();
}

} // namespace app
