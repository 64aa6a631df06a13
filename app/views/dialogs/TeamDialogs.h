#pragma once
// The hero filter dialog (`wujiang_screen`, createWujiangScreenDialog) that the hero collection,
// the hero upgrade screen's list and the team screen's change-hero panel open: the counts of owned
// heroes per faction and star grade ("Text_5" to "Text_5_3_0_0"), eight category buttons that fire
// ("wujiang_ctrl", "updateScreen", {screen}) and close, and "Button_10", which only closes. Each
// button plays the button sound; the dialog closes at once, without the pop-back.
#include "app/views/dialogs/GameDialogs.h"

namespace app {

// Writes the owned heroes' counts per faction and star grade ("魏x3", ... "神将x0") into the seven
// texts `names` of `dialog`'s layout, in that order (the hero filters share the layout's shape).
void writeHeroGroupCounts(GameDialog& dialog, const char* const (&names)[7]);

class wujiang_screen : public GameDialog {
public:
    // The category buttons and the screen number each fires.
    struct Category {
        const char* button;
        int screen;
    };
    static const Category kCategories[8];
    static const char* const kCounts[7];
    wujiang_screen();
    std::string_view typeName() const override { return "wujiang_screen"; }
    void close() override;
};

} // namespace app
