/*
 * Lays out a row of three titled buttons and keeps one of them highlighted. A tap goes through
 * `click`, which moves the highlight and then announces the entry by a global event.
 */
#include "app/views/gameWorld/fuli/fuli_navigation_node.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/tools/AudioManager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "engine/ui/Button.h"

namespace app {

namespace {
constexpr const char* kOwner = "fuli_navigation_node";
constexpr const char* kTitles[] = {"礼包", "月卡", "补给"};
} // namespace

fuli_navigation_item_node::fuli_navigation_item_node(int index, const std::string& title)
    : view_(loadLayoutNode(kFuliNavigationItemLayout)), index_(index) {
    if (!view_)
        view_ = std::make_shared<engine::Node>(); // logged by the loader
    // Kept as a plain node; `highlight` casts it and skips the visual change if it is not a
    // `Button`, though `on_` is still updated.
    button_ = base::need(view_.get(), "Button_1", kOwner);
    base::setText(base::need(view_.get(), "Text_1", kOwner), title);
}

void fuli_navigation_item_node::highlight(bool on) {
    on_ = on;
    if (auto* b = dynamic_cast<engine::ui::Button*>(button_))
        b->setHighlighted(on);
}

// Entries stand at x = 0, 170 and 340. Without a parent they are still made, but belong to no
// scene. The first highlight is set directly, so no event goes out for it.
fuli_navigation_node::fuli_navigation_node(engine::Node* parent) {
    for (size_t i = 0; i < std::size(kTitles); ++i) {
        auto item = std::make_unique<fuli_navigation_item_node>(int(i) + 1, kTitles[i]);
        item->view()->setPosition(float(i) * kStep, 0);
        if (parent)
            parent->addChild(item->view()->shared_from_this());
        // The handler captures `this`, so the bar must live as long as its buttons can be tapped.
        base::onTouchEnded(item->button(), [this, i](engine::ui::Widget*) { click(i); });
        items_.push_back(std::move(item));
    }
    if (!items_.empty())
        items_.front()->highlight(true);
}

// `i` counts from 0 but `sender` from 1: `click(1)` highlights the second entry and sends 2. An
// index past the end does nothing, not even the sound.
void fuli_navigation_node::click(size_t i) {
    if (i >= items_.size())
        return;
    AudioManager::playButton();
    for (size_t k = 0; k < items_.size(); ++k)
        items_[k]->highlight(k == i);
    dispatchGlobaleEvent("fuli_ctrl", "clickSubTitleButtom", Value::record({{"sender", Value(int64_t(i) + 1)}}));
}

} // namespace app
