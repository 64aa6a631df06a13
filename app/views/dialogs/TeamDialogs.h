#pragma once
// The two dialogs the team screen opens, in the least form that screen needs until the bag and
// hero screens bring their full ones:
// - the equipment dialog (`backpack_equip_dialog`, createEquipDialog): the piece's record on one
//   line; in the team variant its replace and take-off buttons report "button_genghuanClicked"
//   and "button_xiexiaClicked" to the one callback, after the button sound, and leave closing to
//   the caller; its exit button closes it without a report; `close` pops it back, then removes it;
// - the hero filter dialog (`wujiang_screen`, createWujiangScreenDialog): the counts of owned
//   heroes per faction and star grade, eight category buttons that fire
//   ("wujiang_ctrl", "updateScreen", {screen}) and close, and a close button that only closes.
#include <functional>
#include <string>

#include "app/views/dialogs/GameDialogs.h"

namespace app {

class backpack_equip_dialog : public PlaceholderDialog {
public:
    using EventCallback = std::function<void(backpack_equip_dialog*, const std::string& event, const Value& data)>;
    backpack_equip_dialog();
    std::string_view typeName() const override { return "backpack_equip_dialog"; }
    void addEventListener(EventCallback callBack) { callBack_ = std::move(callBack); }
    // Pop-back, then removal.
    void close() override { GameDialog::close(); }

private:
    EventCallback callBack_;
};

class wujiang_screen : public GameDialog {
public:
    // The category buttons and the screen number each fires.
    struct Category {
        const char* button;
        int screen;
    };
    static const Category kCategories[8];
    wujiang_screen();
    std::string_view typeName() const override { return "wujiang_screen"; }
    void close() override { GameDialog::close(); }
};

} // namespace app
