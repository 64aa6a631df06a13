#pragma once
// The equipment filter dialog (`equip_screen`, createEquipScreenDialog): the player's pieces
// counted once per slot and quality when it opens, and eleven category buttons, each firing
// ("backpack_ctrl", "updateScreen", {screen = its filter code}) and closing; "Button_10" only
// closes. The bag and the smelting screen's picker filter their lists on that event.
#include <string>
#include <vector>

#include "app/views/dialogs/GameDialogs.h"

namespace app {

class equip_screen : public GameDialog {
public:
    struct Category {
        int code;
        const char* label; // the count's text before the count; null: no count shown
    };
    // Codes 1 to 10, then 0 (all).
    static const std::vector<Category>& categories();
    equip_screen();
    std::string_view typeName() const override { return "equip_screen"; }
};

} // namespace app
