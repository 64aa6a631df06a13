/*
 * Builds a tab bar from one member row and keeps its pictures in step with the selected tab. The
 * constructor clones the template image once per tab, numbers the clones by tag and highlights the
 * first; a touch comes back through `onTouch`, which reads the tag, repaints through
 * `updateButton` and dispatches the index on the member's module. The list view's items, `list_`
 * and `pictures_` run in the same order, 0-based in storage and 1-based in the interface. Without
 * a list view the bar has zero tabs and its methods do nothing or return empty results.
 */
#include "app/views/gameWorld/legacy/navigation_node.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/VisibleArea.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app::legacy {

namespace {
constexpr const char* kTag = "legacy";
using Type = engine::ui::Widget::TouchEventType;
} // namespace

std::string NavigationMember::itemClass() const {
    return family + "_navigation_item_node";
}

// For the goods member, picture(0, 1) gives "ui_image/goods/goods_navigation_button_0_1.png", the
// selected picture of its first tab.
std::string NavigationMember::picture(int number, int state) const {
    return folder + stem + std::to_string(number) + "_" + std::to_string(state) + ".png";
}

std::vector<NavigationTab> NavigationMember::list() const {
    std::vector<NavigationTab> out;
    for (const auto& [label, number] : tabs)
        out.push_back({label, {picture(number, 0), picture(number, 1)}});
    return out;
}

const NavigationMember* navigationMember(std::string_view family) {
    for (const NavigationMember& m : navigationMembers())
        if (m.family == family)
            return &m;
    return nullptr;
}

// The enumeration value is the row number, so Family and the member table must keep the same
// order; `at` throws for a value beyond the table.
const NavigationMember& memberOf(Family f) {
    return navigationMembers().at(size_t(f));
}

// ---------------------------------------------------------------- the tab template view

navigation_item_node::navigation_item_node(const NavigationMember& member)
    : ViewBase(member.itemClass(), member.templateLayout) {}

engine::ui::ImageView* navigation_item_node::getModelNode() const {
    return base::needAs<engine::ui::ImageView>(getResourceNode(), "image", getViewName());
}

// ---------------------------------------------------------------- the bar

navigation_node::navigation_node(const NavigationMember& member, engine::Node* root)
    : member_(member), list_(member.list()), root_(root) {
    if (!root_) {
        engine::logError(kTag, member_.barClass(), ": no node to build on; no tabs");
        return;
    }
    base::fitVisible(root_);
    initNavigation();
    listeners_.removeOnExit(root_);
    if (member_.kind == TapKind::First)
        listeners_.set(createGlobalEventListenerWithConfig(
            {mainpage::on(member_.module(), "clickSubTitleList", [](engine::EventCustom&) {})}));
    // This only paints the first tab as selected; no click event is sent, so the screen has to
    // show its first page itself.
    updateButton(1);
}

void navigation_node::initNavigation() {
    listView_ = dynamic_cast<engine::ui::ListView*>(root_->findByName(member_.listViewName));
    if (!listView_) {
        engine::logError(kTag, member_.barClass(), ": no list view \"", member_.listViewName,
                         "\" under its node; no tabs built");
        return;
    }
    // The template view lives only until this method returns; the tabs are made from a clone of
    // its image, not from the view.
    auto view = std::make_shared<navigation_item_node>(member_);
    engine::ui::ImageView* model = view->getModelNode();
    if (!model) {
        engine::logError(kTag, member_.barClass(), ": its tab template has no image; no tabs built");
        return;
    }
    // The listener goes on the model before it is cloned, because the tabs are copies and get no
    // listener of their own below. It holds `this`, so the bar must outlive touches on its tabs.
    model->addTouchEventListener([this](engine::ui::Widget* sender, Type type) { onTouch(sender, int(type)); });
    auto modelCopy = model->clone();
    listView_->setItemModel(modelCopy);
    for (size_t i = 0; i < list_.size(); ++i) {
        // Pictures are pushed in tab order, so `pictures_[i - 1]` belongs to the tab with tag i.
        pictures_.push_back({engine::takeImage(list_[i].textures[0], engine::TextureResType::PLIST),
                             engine::takeImage(list_[i].textures[1], engine::TextureResType::PLIST)});
        auto tab = std::dynamic_pointer_cast<engine::ui::ImageView>(modelCopy->clone());
        tab->loadTexture(pictures_.back()[0]);
        tab->setTag(int(i + 1)); // the tab's index
        listView_->pushBackCustomItem(tab);
    }
}

size_t navigation_node::tabCount() const {
    return listView_ ? listView_->getItemCount() : 0;
}

// Index 1 maps to item 0; 0, negative numbers and anything above the count give null.
engine::ui::ImageView* navigation_node::tab(int index) const {
    if (!listView_ || index < 1 || size_t(index) > tabCount())
        return nullptr;
    return dynamic_cast<engine::ui::ImageView*>(listView_->getItem(index - 1));
}

std::string navigation_node::shownPicture(int index) const {
    engine::ui::ImageView* t = tab(index);
    return t ? t->getImage().name : std::string();
}

// The selection is read back by comparing picture names. Friends tabs 2 and 3 share picture number
// 1, yet with tab 3 selected the result is {3}, as tab 2 then shows the "_0" picture.
std::vector<int> navigation_node::selectedTabs() const {
    std::vector<int> out;
    for (int i = 1; size_t(i) <= tabCount() && size_t(i) <= list_.size(); ++i)
        if (shownPicture(i) == list_[size_t(i - 1)].textures[1])
            out.push_back(i);
    return out;
}

void navigation_node::updateButton(int index) {
    // The frames taken when the tabs were built: a tap looks nothing up again (a frame not found
    // then is looked for now, and kept once found).
    for (int i = 1; size_t(i) <= tabCount() && size_t(i) <= pictures_.size(); ++i) {
        // Every tab is repainted, not just the old and new ones, which is what leaves at most one
        // highlighted: with three tabs and index 2 the slots used are 0, 1, 0.
        engine::ImageRef& picture = pictures_[size_t(i - 1)][i == index ? 1 : 0];
        if (!picture.frame)
            picture = engine::takeImage(picture.name, picture.type);
        tab(i)->loadTexture(picture);
    }
}

void navigation_node::onTouch(engine::ui::Widget* sender, int phase) {
    if (!sender)
        return;
    // The tag set in `initNavigation` is the 1-based tab index, and it is the only thing telling
    // the clones apart.
    const int index = sender->getTag();
    const Value payload = Value::record({{"sender", Value::record({{"index", index}})}});
    if (member_.kind == TapKind::First) {
        // The end alone goes to the tap test, which never saw the touch begin: every end on the tab
        // is a tap. A touch that scrolled the list ends as a cancel here; ended on the tab, it is
        // the same end.
        const bool endedOnTab = phase == int(Type::ENDED) ||
                                (phase == int(Type::CANCELED) && sender->hitTest(sender->getTouchEndPosition()));
        // ENDED is passed even when the phase was a cancel over the tab. Other phases stop at
        // `endedOnTab` and never reach the tap test.
        if (!endedOnTab || !globalTouchEvent(*sender, int(Type::ENDED)))
            return;
        // The event goes out while the old tab is still highlighted; code that reads
        // `selectedTabs` at this point finds the previous selection.
        dispatchGlobaleEvent(member_.module(), "clickSubTitleButtom", payload);
        updateButton(index);
        return;
    }
    // A cancel takes nothing but the tap test's marks for this tab, so none outlives the touch.
    if (!globalTouchEvent(*sender, phase) || phase != int(Type::ENDED))
        return;
    updateButton(index);
    dispatchGlobaleEvent(member_.module(), "clickSubTitleButtom", payload);
}

} // namespace app::legacy
