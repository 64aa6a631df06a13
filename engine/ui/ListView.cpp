/*
 * Keeps an ordered list of items inside a scroll view's inner container and places them one after
 * another, down or to the right. items_ holds the list order, which can differ from the
 * container's child order, and syncItems() brings it in line with the container before it is used.
 * Changes to items, margin, gravity, direction or size end in doLayout(), except
 * appendItemWithoutLayout(), which leaves it to the next visit. Touches inside the container
 * select the item they fall on.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ListView::ListView() {
    setDirection(Direction::VERTICAL);
}

void ListView::copyPropertiesFrom(const Node& source) {
    ScrollView::copyPropertiesFrom(source);
    const auto& s = static_cast<const ListView&>(source);
    // The source may itself be a fresh clone or hold items that have left its container, so its
    // list is settled before it is read.
    s.syncItems();
    model_ = s.model_; // never shown itself, so the copies can share it
    margin_ = s.margin_;
    gravity_ = s.gravity_;
    layoutPending_ = s.layoutPending_;
    listCallback_ = s.listCallback_;
    // The container and its children are cloned after this; remember where the items are among them.
    const auto& children = s.getInnerContainer()->getChildren();
    // Stores places, not pointers, since the copy will have children of its own: with children A,
    // B, C and items C, A this becomes 2, 0.
    clonedOrder_.clear();
    for (auto& item : s.items_) {
        auto it = std::find(children.begin(), children.end(), item);
        if (it != children.end())
            clonedOrder_.push_back(size_t(it - children.begin()));
    }
    clonePending_ = true;
}

void ListView::syncItems() const {
    Layout* inner = getInnerContainer();
    // First use after cloning: the stored places are turned into the copy's own children. This
    // happens once, and must not happen before those children have been added.
    if (clonePending_) {
        clonePending_ = false;
        const auto& children = inner->getChildren();
        items_.clear();
        for (size_t i : clonedOrder_)
            if (i < children.size())
                items_.push_back(children[i]);
        clonedOrder_.clear();
    }
    // Drops items that were taken out of the container by some other way than this class.
    std::erase_if(items_, [&](const NodePtr& item) { return item->getParent() != inner; });
}

// ---------------------------------------------------------------- items

void ListView::pushBackDefaultItem() {
    insertDefaultItem(long(getItemCount()));
}

void ListView::insertDefaultItem(long index) {
    if (model_)
        insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(NodePtr item) {
    insertCustomItem(std::move(item), long(getItemCount()));
}

// Ignores null and items that already have a parent. An index out of range is clamped, so a
// negative one inserts at the front and a large one at the end.
void ListView::insertCustomItem(NodePtr item, long index) {
    if (!item || item->getParent())
        return;
    syncItems();
    index = std::clamp(index, 0L, long(items_.size()));
    // The child goes to the container whatever the index; only items_ records its place in the
    // list.
    getInnerContainer()->addChild(item);
    items_.insert(items_.begin() + index, std::move(item));
    // Keeps the same item selected: with 2 selected, an insert at 1 makes it 3. No selection is
    // -1, below any clamped index, and so stays.
    if (selected_ >= index)
        ++selected_;
    doLayout();
}

// For adding many items in a row: one layout before the next drawing replaces one for each item.
void ListView::appendItemWithoutLayout(NodePtr item) {
    if (!item || item->getParent())
        return;
    syncItems();
    getInnerContainer()->addChild(item);
    items_.push_back(std::move(item));
    layoutPending_ = true;
}

void ListView::removeItem(long index) {
    syncItems();
    if (index < 0 || index >= long(items_.size()))
        return;
    // This reference keeps the item alive between leaving items_ and leaving the container.
    NodePtr item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    // Removing the selected item clears the selection; removing an earlier one shifts it, so 3
    // becomes 2 when item 1 goes.
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    getInnerContainer()->removeChild(item.get(), true);
    doLayout();
}

void ListView::removeLastItem() {
    // On an empty list this passes -1, which removeItem() ignores.
    removeItem(long(getItemCount()) - 1);
}

void ListView::removeAllItems() {
    syncItems();
    // The list is emptied before the children are removed, while old keeps the items alive until
    // the end.
    auto old = std::move(items_);
    items_.clear();
    selected_ = -1;
    for (auto& item : old)
        getInnerContainer()->removeChild(item.get(), true);
    doLayout();
}

void ListView::removeChild(Node* child, bool cleanup) {
    long i = getIndex(child);
    // An item has to go through removeItem() so that the selection and the layout follow; other
    // children are left to the base class.
    if (i >= 0) {
        removeItem(i);
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

Node* ListView::getItem(long index) const {
    syncItems();
    return index >= 0 && index < long(items_.size()) ? items_[size_t(index)].get() : nullptr;
}

// The pointers own nothing; they are good only while the items live.
std::vector<Node*> ListView::getItems() const {
    syncItems();
    std::vector<Node*> out;
    out.reserve(items_.size());
    for (auto& i : items_)
        out.push_back(i.get());
    return out;
}

size_t ListView::getItemCount() const {
    syncItems();
    return items_.size();
}

long ListView::getIndex(const Node* item) const {
    syncItems();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return long(i);
    return -1;
}

// ---------------------------------------------------------------- layout

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::setDirection(Direction d) {
    // A list runs one way.
    ScrollView::setDirection(d == Direction::HORIZONTAL ? Direction::HORIZONTAL : Direction::VERTICAL);
    doLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

// A pending layout runs before drawing, so items appended since the last frame are already in
// place.
void ListView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (layoutPending_)
        doLayout();
    ScrollView::visit(renderer, parentToWorld);
}

// Two passes: the first sums the scaled extents and margins, the second places the items. In a
// view 100 high, two items 30 high with a margin of 10 total 70, so the container stays 100 high.
// With anchors at 0.5 the first gets y = 100 - 30 + 15 = 85, the cursor drops to 60 and the second
// gets 45.
void ListView::doLayout() {
    layoutPending_ = false;
    syncItems();
    const Size view = getContentSize();
    const bool down = vertical();
    // The extent of each item along the list and the total.
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Node& n = *items_[i];
        total += down ? n.getContentSize().height * std::fabs(n.getScaleY())
                      : n.getContentSize().width * std::fabs(n.getScaleX());
        if (i + 1 < items_.size())
            total += margin_;
    }
    // Never smaller than the view, so a short vertical list still starts at the top edge.
    Size inner = down ? Size(view.width, std::max(total, view.height)) : Size(std::max(total, view.width), view.height);
    setInnerContainerSize(inner);
    // Read back so the items are placed by the size the container really has.
    inner = getInnerContainerSize();

    // y grows upwards, so a vertical list starts at the full height and counts down.
    float cursor = down ? inner.height : 0; // the top (or left) edge of the next item
    for (auto& item : items_) {
        Node& n = *item;
        Size s(n.getContentSize().width * std::fabs(n.getScaleX()),
               n.getContentSize().height * std::fabs(n.getScaleY()));
        Vec2 a = n.getAnchorPoint();
        Vec2 p;
        if (down) {
            p.y = cursor - s.height + a.y * s.height;
            switch (gravity_) {
            case Gravity::LEFT:
                p.x = a.x * s.width;
                break;
            case Gravity::RIGHT:
                // The position is that of the anchor point: an item 50 wide with anchor 0.5 in a
                // container 200 wide gets 175, which puts its right edge at 200.
                p.x = inner.width - (1 - a.x) * s.width;
                break;
            // Gravities that do not apply across a vertical list centre the item as well.
            default:
                p.x = (inner.width - s.width) / 2 + a.x * s.width;
                break;
            }
            cursor -= s.height + margin_;
        } else {
            p.x = cursor + a.x * s.width;
            switch (gravity_) {
            case Gravity::BOTTOM:
                p.y = a.y * s.height;
                break;
            case Gravity::TOP:
                p.y = inner.height - (1 - a.y) * s.height;
                break;
            default:
                p.y = (inner.height - s.height) / 2 + a.y * s.height;
                break;
            }
            cursor += s.width + margin_;
        }
        n.setPosition(p);
    }
}

// ---------------------------------------------------------------- selection

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    NodePtr keep = weak_from_this().lock();
    ScrollView::interceptTouchEvent(type, sender, touch);
    // Moves do not change the selection. Of the rest, BEGAN reports a start and everything else an
    // end.
    if (type == TouchEventType::MOVED || !isTouchEnabled())
        return;
    // The item that holds the widget the touch is on.
    Node* inner = getInnerContainer();
    const Node* item = sender;
    // Climbs from the touched widget to the direct child of the container; it ends at null when
    // the widget lies outside.
    while (item && item->getParent() != inner)
        item = item->getParent();
    if (!item)
        return;
    long index = getIndex(item);
    // A direct child of the container that is not in items_ is not selectable.
    if (index < 0)
        return;
    // Set before the callback, so the listener already finds the new selection.
    selected_ = index;
    auto cb = listCallback_;
    if (cb)
        cb(this, type == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START : EventType::ON_SELECTED_ITEM_END);
}

} // namespace engine::ui
