#pragma once
// A scroll view whose content is a list of items laid out one after another (top to bottom,
// or left to right) with a margin between them and aligned across by a gravity. Items are
// added from an item model (cloned) or given directly; the list lays itself out again after
// every change (call doLayout after changing an item's size). An item appended with
// appendItemWithoutLayout is the exception, for batches: the list waits for its next doLayout
// (refreshView), or lays itself out before it is next drawn.
//
// Indices count from 0; an index past the end appends (insert) or is ignored (remove, get). An
// item removed from the list any other way (removeFromParent) drops out of the list.
//
// A touch on an item (or on a widget inside one) makes it the selected item and reports
// ON_SELECTED_ITEM_START; the end of that touch reports ON_SELECTED_ITEM_END.
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView;
using ListViewPtr = std::shared_ptr<ListView>;

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;

    ListView();
    static ListViewPtr create() { return std::make_shared<ListView>(); }
    std::string_view typeName() const override { return "ListView"; }

    // The model is kept outside the list (and outside any scene) and cloned for each default item.
    void setItemModel(NodePtr model) { model_ = std::move(model); }
    Node* getItemModel() const { return model_.get(); }
    void pushBackDefaultItem();
    void insertDefaultItem(long index);
    void pushBackCustomItem(NodePtr item);
    void insertCustomItem(NodePtr item, long index);
    // Appends without laying the list out: a batch of appends then one refreshView costs one layout.
    void appendItemWithoutLayout(NodePtr item);
    bool isLayoutPending() const { return layoutPending_; }
    void removeItem(long index);
    void removeLastItem();
    void removeAllItems();
    Node* getItem(long index) const;
    // In list order.
    std::vector<Node*> getItems() const;
    size_t getItemCount() const;
    // -1 when the node is not an item of this list.
    long getIndex(const Node* item) const;
    long getCurSelectedIndex() const { return selected_; }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setDirection(Direction d);

    // Places every item and sizes the inner container to fit them.
    void doLayout();
    void refreshView() { doLayout(); }
    void forceDoLayout() { doLayout(); }
    void requestDoLayout() { doLayout(); }

    // Children given to a list become items.
    void addChild(NodePtr child) { pushBackCustomItem(std::move(child)); }
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren() { removeAllItems(); }
    void addContentChild(NodePtr child) override { pushBackCustomItem(std::move(child)); }

    void addEventListener(EventCallback cb) { listCallback_ = std::move(cb); }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    explicit ListView(CloneTag tag) : ScrollView(tag) {}
    NodePtr createCloneInstance() const override { return std::shared_ptr<ListView>(new ListView(CloneTag{})); }
    void copyPropertiesFrom(const Node& source) override;
    void onSizeChanged() override;

private:
    // Drops items that left the container; on a clone, first finds its copied items.
    void syncItems() const;
    bool vertical() const { return getDirection() != Direction::HORIZONTAL; }

    NodePtr model_;
    mutable std::vector<NodePtr> items_;
    // On a fresh clone: the original's items as positions among its container's children.
    mutable std::vector<size_t> clonedOrder_;
    mutable bool clonePending_ = false;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    long selected_ = -1;
    bool layoutPending_ = false;
    EventCallback listCallback_;
};

} // namespace engine::ui
