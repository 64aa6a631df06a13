/*
 * Draws the player's items as two-column rows and turns taps on them into use and sale requests.
 * updateScrollview() copies the item entries from the model, derives the sale list from them and,
 * unless the shown tab was merely chosen again, has rebuild() clone a template per entry and hand
 * each clone to a row controller. A row keeps its own copy of the entry, which its button reads at
 * tap time. Requests leave the list as it is; the "refreshgoods" event brings the new data and a
 * rebuild.
 */
#include "app/views/gameWorld/goods/goods_scrollview.h"

#include <algorithm>
#include <cmath>

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/ItemRequests.h"
#include "app/views/UI_Manager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/legacy/LegacyWidgets.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace app {

namespace {
constexpr const char* kTag = "goods";
constexpr const char* kItemOwner = "goods_item";
constexpr const char* kSaleOwner = "goods_sale_item";
constexpr const char* kListOwner = "goods_scrollview";
using Type = engine::ui::Widget::TouchEventType;

// Anything that is not a Button is passed over, so bindAction() can also serve plain widgets.
void showPicture(engine::Node* button, const char* frame) {
    if (auto* b = dynamic_cast<engine::ui::Button*>(button))
        b->loadTextureNormal(frame, engine::TextureResType::PLIST);
}
} // namespace

// ---------------------------------------------------------------- rows

goods_row::goods_row(engine::NodePtr node, const char* owner) : node_(std::move(node)), owner_(owner) {
    base::fitVisible(node_.get());
    node_->setCascadeOpacityEnabled(true);
}

// The row's own parts are its direct children (its icon has parts of the same names).
engine::Node* goods_row::part(std::string_view name) const {
    return base::needChild(node_.get(), name, owner_);
}

// Stores the entry before anything else, because the button actions read entry_ when tapped. The
// returned row is null for an id the item table lacks, and the callers choose their own fallback
// texts from that.
const ItemRow* goods_row::fillCommon(const GoodsEntry& e, bool cascadeIcon) {
    entry_ = e;
    const ItemRow* row = GetItemCfg(int(e.id));
    if (!row)
        engine::logInfo(kTag, "item ", e.id, " has no row in the item table: its row shows the id");
    base::setText(part("name"), row ? row->name : std::to_string(e.id));
    base::setText(part("count"), "数量:" + std::to_string(e.count));
    engine::Node* holder = part("icon_node");
    if (!holder)
        return row;
    // The old icon's node goes first, so a second fill does not stack two icons in the holder.
    holder->removeAllChildren();
    if (cascadeIcon)
        holder->setCascadeOpacityEnabled(true);
    icon_ = UIManager::CreateDropOutFrame("道具", int(e.id));
    if (engine::Node* n = icon_ ? icon_->getResourceNode() : nullptr) {
        // A node can have only one parent, so the icon leaves its own before joining the holder;
        // no cleanup, as it is put to use again at once.
        n->removeFromParentAndCleanup(false);
        n->setPosition(50, 50);
        holder->addChild(n->shared_from_this());
    }
    return row;
}

// The listener holds a copy of `act`, and the actions passed in capture the row, so the row object
// has to live as long as its button can be touched.
void goods_row::bindAction(std::string_view name, const char* normal, const char* pressed, std::function<void()> act) {
    auto* button = dynamic_cast<engine::ui::Widget*>(part(name));
    if (!button)
        return;
    button->addTouchEventListener([normal, pressed, act](engine::ui::Widget* w, Type type) {
        // Every event other than BEGAN, a move included, puts the normal picture back.
        showPicture(w, type == Type::BEGAN ? pressed : normal);
        if (type == Type::CANCELED)
            return;
        // BEGAN and MOVED also go through the touch gate, although only an accepted ENDED acts; a
        // cancel has returned above and does not reach it.
        if (globalTouchEvent(*w, int(type)) && type == Type::ENDED)
            act();
    });
}

goods_item::goods_item(engine::NodePtr node) : goods_row(std::move(node), kItemOwner) {
    legacy::passTouches(part("bg"));
    bindAction("button_use", kGoodsUseNormal, kGoodsUsePressed, [this] { sendItemsUse(entry_.id, kGoodsUseCount); });
}

void goods_item::update(const GoodsEntry& e) {
    const ItemRow* row = fillCommon(e, true);
    base::setText(part("descrip"), row ? row->info : std::string());
    // Needs both a table row and a use rule: an unknown id gets no button, as there is no rule to
    // look up.
    base::setVisible(part("button_use"), row && row->use_fun);
}

// The stepper works on the row's node, so the base must be built first. Its repeat can go down to
// 0, the same value the counter starts from.
goods_sale_item::goods_sale_item(engine::NodePtr node)
    : goods_row(std::move(node), kSaleOwner), stepper_(node_.get(), /*repeatFloor=*/0, /*topStep=*/20) {
    for (const char* name : {"bg", "button_sale", "reduc", "plus"})
        legacy::passTouches(part(name));
    bindAction("button_sale", kGoodsSaleNormal, kGoodsSalePressed,
               [this] { sendItemsSell(entry_.id, stepper_.quantity()); });
    bindCounter("reduc", QuantityStepper::Direction::Minus);
    bindCounter("plus", QuantityStepper::Direction::Plus);
    // Attached before the count is set below, so that a change reported from there on reaches the
    // label through check().
    stepper_.onChange([this](int64_t) { check(); });
    stepper_.setQuantity(0);
}

goods_sale_item::~goods_sale_item() = default;

void goods_sale_item::bindCounter(std::string_view name, QuantityStepper::Direction d) {
    auto* button = dynamic_cast<engine::ui::Widget*>(part(name));
    if (!button)
        return;
    button->addTouchEventListener([this, d](engine::ui::Widget* w, Type type) {
        // This is where the button's own origin is on screen, not the finger: the distance grows
        // when the list scrolls under the touch, while a finger sliding over a still button adds
        // nothing.
        const engine::Vec2 at = w->convertToWorldSpace({0, 0});
        if (type == Type::BEGAN) {
            heldFrom_ = at;
            stepper_.touchBegan(d);
        } else if (type == Type::MOVED) {
            // From (100, 300) to (103, 304) the distance is exactly 5 and the repeat goes on; at
            // (104, 304) it is about 5.7 and the repeat stops.
            if (std::hypot(at.x - heldFrom_.x, at.y - heldFrom_.y) > kGoodsHoldDrift)
                stepper_.stopRepeat();
        } else if (type == Type::ENDED) {
            stepper_.touchEnded(d); // the repeat ends, then the release's one step within 0 and held
        }
        // A cancel leaves a running repeat going to its bound.
    });
}

void goods_sale_item::update(const GoodsEntry& e) {
    const ItemRow* row = fillCommon(e, false);
    base::setText(part("price"), "单价:" + std::to_string(row ? row->price : 0));
    // The count held is the counter's upper limit, so a sale cannot ask for more than the entry
    // had when the row was filled.
    stepper_.setBound(e.count);
}

void goods_sale_item::check() {
    base::setText(part("sale_count"), std::to_string(stepper_.quantity()));
}

// ---------------------------------------------------------------- the list

goods_scrollview::goods_scrollview(engine::Node* node) : node_(node) {
    // Without a node there is no scroll view and no listener; updateScrollview() still collects
    // the data, but rebuild() then draws nothing.
    if (!node_) {
        engine::logError(kTag, "goods_scrollview: no list node; the list stays empty");
        return;
    }
    base::fitVisible(node_);
    scroll_ = base::needAs<engine::ui::ScrollView>(node_, "scrollview", kListOwner);
    listeners_.removeOnExit(node_);
    listeners_.set(createGlobalEventListenerWithConfig(
        {mainpage::on(model_goodsManager::kModule, "refreshgoods",
                      [this](engine::EventCustom&) { updateScrollview(std::nullopt); })}));
    // Both layouts are loaded once and kept as templates; the rows are clones of their inner part.
    itemTemplate_ = loadLayoutNode(kGoodsItemLayout);
    saleTemplate_ = loadLayoutNode(kGoodsSaleItemLayout);
}

goods_scrollview::~goods_scrollview() = default;

// Positions count upwards from the bottom, so the first line gets the largest y. For n = 5 there
// are 3 lines, raised to 4: entry 1 sits at (8, 400), entry 2 at (453, 400), entry 3 at (8, 270)
// and entry 5 at (8, 140). The minimum of four lines keeps a short list at the top instead of
// letting it sink.
engine::Vec2 goods_scrollview::placeOf(size_t i, size_t n) {
    const size_t rows = (n + 1) / 2, r4 = std::max(rows, kLeastRows);
    const size_t c = (i - 1) % 2, r = (i + 1) / 2;
    return {kColumnX0 + kColumnStep * float(c), kRowY0 + kRowStep * float(r4 - r)};
}

// Uses the real number of lines, without the minimum placeOf() applies: 5 entries give 130 * 3 +
// 50 = 440.
float goods_scrollview::contentHeight(size_t n) {
    return kRowStep * float((n + 1) / 2) + kTail;
}

void goods_scrollview::updateScrollview(std::optional<int> mode) {
    // The copies are renewed before any of the returns below, so they are current even when no row
    // is redrawn.
    listData_ = MAIN_PLAYER().getGoodsManager().data;
    saleData_.clear();
    for (const GoodsEntry& e : listData_)
        if (const ItemRow* row = GetItemCfg(int(e.id)); row && row->price > 0)
            saleData_.push_back(e);
    // Choosing the shown tab again keeps its rows, and with them the sale counters and the scroll
    // position.
    if (mode && *mode == displaymode_)
        return;
    if (mode) {
        if (*mode != 1 && *mode != 2) {
            engine::logError(kTag, "goods_scrollview: no tab ", *mode, "; the list stays as it is");
            return;
        }
        displaymode_ = *mode;
    }
    if (displaymode_ == 0)
        return; // nothing shown yet: a refresh before the first tab draws nothing
    rebuild();
    // Only after the rebuild, which sets the content height the jump depends on. A refresh passes
    // no mode and leaves the player's place alone.
    if (mode && scroll_)
        scroll_->jumpToTop();
}

// Clones only the "main_layout" child, not the layout's root around it.
engine::NodePtr goods_scrollview::copyRow(const engine::NodePtr& tmpl) const {
    engine::Node* body = tmpl ? tmpl->getChildByName("main_layout") : nullptr;
    if (!body) {
        engine::logError(kTag, "goods_scrollview: a row template lacks its main_layout; no row");
        return nullptr;
    }
    return body->clone();
}

void goods_scrollview::rebuild() {
    if (!scroll_)
        return;
    ++rebuilds_;
    // The nodes leave the scroll view before their controllers are freed, since the button
    // listeners capture those controllers. Both lists are emptied, so just the shown tab has rows
    // afterwards.
    scroll_->removeAllChildren();
    items_.clear();
    saleItems_.clear();
    const std::vector<GoodsEntry>& shown = displayData();
    for (size_t i = 1; i <= shown.size(); ++i) {
        engine::NodePtr node = copyRow(displaymode_ == 1 ? itemTemplate_ : saleTemplate_);
        // All rows of a tab share one template, so if one copy fails the next would too; stopping
        // here avoids an error per entry.
        if (!node)
            break;
        node->setPosition(placeOf(i, shown.size()));
        if (displaymode_ == 1) {
            items_.push_back(std::make_unique<goods_item>(node));
            items_.back()->update(shown[i - 1]);
        } else {
            saleItems_.push_back(std::make_unique<goods_sale_item>(node));
            saleItems_.back()->update(shown[i - 1]);
        }
        scroll_->addChild(node);
    }
    // The scroll view keeps its content at least as high as itself.
    contentHeight_ = contentHeight(shown.size());
    scroll_->setInnerContainerSize({0, contentHeight_});
}

} // namespace app
