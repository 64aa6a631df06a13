#pragma once
// The peerage screen (`UI_Juewei`): the current title with its bonuses, the next title with its
// bonuses, the title experience against the next title's requirement, today's title experience
// against the VIP level's daily cap, and the silver of the promotion. The promote button sends the
// promotion request; the server decides, and the screen redraws from the player's base attributes
// whenever the peerage push comes. It holds no state of its own.
//
// The requirement is the `exp` of the next title's row (T + 1), the promotion silver the
// `yinliang` of the current title's row (T). At the top title (51) the title experience reads "0"
// and the next title's widgets are left as they are. A title below 1 (the attributes before the
// login data) is drawn as title 0: the frame jw0 and no bonuses, with title 1 as the next one (its
// requirement, silver 0).
#include <memory>
#include <string>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kJueweiLayout = "ui_instance/juewei/juewei_layer";

class UI_Juewei : public ViewBase {
public:
    UI_Juewei();
    std::string_view typeName() const override { return "UI_Juewei"; }

    void popOut();
    // The exit: pop-back, then the screen removes itself (no sheet is released).
    void close();
    bool isClosing() const { return closing_; }
    void redraw();
    // Widgets under `main_layout`.
    engine::Node* part(std::string_view name) const;
    // Promotion requests sent by this screen.
    int promotionsAsked() const { return asked_; }

private:
    void fitToVisible();

    bool closing_ = false;
    int asked_ = 0;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
