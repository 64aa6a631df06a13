#pragma once
// The picker's hero filter (`heroscreen`, createChooseScreenDialog) over
// "ui_instance/choose/hero_screen": the counts of owned heroes per faction and star grade (written
// once, team members counted), eight group buttons that fire ("chooseup_ctrl", "updateChoose",
// {screen}) and close, and "Button_10", which only closes. Its buttons play no sound; it pops out
// and closes by the pop-back, then removes itself.
#include "app/views/dialogs/GameDialogs.h"

namespace app {

class heroscreen : public GameDialog {
public:
    struct Group {
        const char* button;
        int screen;
    };
    static const Group kGroups[8];
    static const char* const kCounts[7];
    heroscreen();
    std::string_view typeName() const override { return "heroscreen"; }
};

} // namespace app
