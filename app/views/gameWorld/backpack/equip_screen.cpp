/*
 * Builds the category buttons from one table: a row gives the button its code, and its label, if
 * it has one, the count text. A press reports the code by event before the dialog closes itself.
 */
#include "app/views/gameWorld/backpack/equip_screen.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/backpack/BagWidgets.h"
#include "app/views/gameWorld/backpack/EquipFilter.h"

namespace app {

namespace {
constexpr const char* kOwner = "equip_screen";
}

const std::vector<equip_screen::Category>& equip_screen::categories() {
    static const std::vector<Category> rows = {{1, "武器x"}, {2, "头盔x"},  {3, "防具x"}, {4, "鞋子x"},
                                               {5, "白装x"}, {6, "绿装x"},  {7, "蓝装x"}, {8, "紫装x"},
                                               {9, "橙装x"}, {10, "神装x"}, {0, nullptr}};
    return rows;
}

equip_screen::equip_screen() : GameDialog("equip_screen", "ui_instance/backpack/equip_screen") {
    engine::Node* root = getResourceNode();
    for (const Category& c : categories()) {
        const std::string code = std::to_string(c.code);
        // Code 0 has no label and is skipped here, so equipFilter is dereferenced for codes 1 to
        // 10 only.
        if (c.label)
            bag::setText(base::need(root, "text_screen_" + code, kOwner),
                         c.label + std::to_string(equipFilter(c.code)->size()));
        bag::bindSounded(root, "button_screen_" + code, kOwner, [this, code = c.code] {
            // A press during the closing sends no second filter event.
            if (closing_)
                return;
            dispatchGlobaleEvent("backpack_ctrl", "updateScreen", Value::record({{"screen", code}}));
            close();
        });
    }
    bag::bindSounded(root, "Button_10", kOwner, [this] { close(); });
    popOut();
}

} // namespace app
