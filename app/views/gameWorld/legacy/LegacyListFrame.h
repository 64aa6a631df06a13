#pragma once
// An older screen of one tab bar over one list (the item, shop, activity, friends, mail and mission
// screens): the frame, with the family's bar built in "guide"/"navigation_node" and the list in
// "shadow_image"/"scrollview", the exit "button_exit" closing the screen, and a tab tap showing the
// list's page of that tab (`updateScrollview(index)`; a screen whose list wants more overrides
// showTab). The screen's own rows are heard beside the tab taps; its constructor shows the first
// tab itself.
//
//   class UI_Goods : public legacy::LegacyListFrame<legacy::Family::goods, goods_scrollview> { ... };
//   UI_Goods::UI_Goods() : LegacyListFrame("UI_Goods", kGoodsLayout, {...}, {goldRow, ...}) { showTab(1); }
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"

namespace app::legacy {

template <Family F, typename List> class LegacyListFrame : public LegacyFrame {
public:
    using Bar = family_navigation_node<F>;

    Bar* navigation() const { return bar_.get(); }
    List* list() const { return list_.get(); }

protected:
    LegacyListFrame(std::string viewName, std::string layout, std::vector<LegacyResource> resources,
                    std::vector<GlobalEventConfig> rows = {})
        : LegacyFrame(std::move(viewName), std::move(layout), std::move(resources)) {
        rows.insert(rows.begin(), tabTaps(memberOf(F).module()));
        listen(rows);
        guide_ = header();
        bar_ = std::make_unique<Bar>(guide_ ? base::needChild(guide_, "navigation_node", owner()) : nullptr);
        list_ = std::make_unique<List>(content("scrollview"));
        base::bindButton(getResourceNode(), "button_exit", owner(), [this](engine::ui::Widget*) { close(); });
    }

    void showTab(int index) override { list_->updateScrollview(index); }
    // The header strip takes no touch for itself: what lies beneath it gets it.
    void passHeaderTouches() {
        if (auto* strip = dynamic_cast<engine::ui::Widget*>(guide_))
            strip->setSwallowTouches(false);
    }

private:
    engine::Node* guide_ = nullptr;
    std::unique_ptr<Bar> bar_;
    std::unique_ptr<List> list_;
};

} // namespace app::legacy
