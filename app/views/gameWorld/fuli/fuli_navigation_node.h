#pragma once
// The welfare screen's navigation bar (`fuli_navigation_node`): the three entries of the welfare
// tabs as image buttons (`fuli_navigation_item_node`, over the layout
// "ui_instance/fuli/fuli_navigation_item_node"), the tapped one highlighted, each tap firing
// ("fuli_ctrl", "clickSubTitleButtom", {sender}). The screen works with its three tabs alone:
// nothing in the game creates this bar and nothing listens to its event.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace app {

inline constexpr const char* kFuliNavigationItemLayout = "ui_instance/fuli/fuli_navigation_item_node";

class fuli_navigation_item_node {
public:
    fuli_navigation_item_node(int index, const std::string& title);
    engine::Node* view() const { return view_.get(); }
    engine::Node* button() const { return button_; }
    int index() const { return index_; }
    void highlight(bool on);
    bool highlighted() const { return on_; }

private:
    engine::NodePtr view_;
    engine::Node* button_ = nullptr;
    int index_ = 0;
    bool on_ = false;
};

class fuli_navigation_node {
public:
    // The bar's entries laid out side by side under `parent`, the first highlighted.
    explicit fuli_navigation_node(engine::Node* parent);
    size_t entryCount() const { return items_.size(); }
    fuli_navigation_item_node* entry(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    // The highlight moves to the entry and the event goes out with its index as `sender`.
    void click(size_t i);

    static constexpr float kStep = 170;

private:
    std::vector<std::unique_ptr<fuli_navigation_item_node>> items_;
};

} // namespace app
