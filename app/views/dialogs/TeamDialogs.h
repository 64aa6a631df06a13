#pragma once
// The hero filter dialog the team screen opens, in the least form that screen needs until the
// hero screens bring their full one:
// - the hero filter dialog (`wujiang_screen`, createWujiangScreenDialog): the counts of owned
//   heroes per faction and star grade, eight category buttons that fire
//   ("wujiang_ctrl", "updateScreen", {screen}) and close, and a close button that only closes.
#include "app/views/dialogs/GameDialogs.h"

namespace app {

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
