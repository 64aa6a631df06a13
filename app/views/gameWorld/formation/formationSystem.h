#pragma once
// The older formation screen's system (`formationSystem`), one for the process in
// FormationSystemInstance(), made when the game world's registry loads. It opens the screen on
// ("controler_team_ui_layer", "btn_zhenxingTouchEvent") while none exists, which nothing in the
// game fires (the live team screen fires under its own module), and closes it on the background's
// "closeTouched" or the root's view-team report: the pop-back, then the node removed, every
// controller forgotten and the sheet "ui_image/formation/widget" released.
//
// Its two requests send MSG_C2MS_TEAM_SET_BPOS {team index, formation, the 12 war positions in
// slot order} at once, with no wait: the screen redraws on the server's position update only.
//
//   FormationSystemInstance()->sendNetMsg_swapWarPos(3, 9);   // the hero on 3 takes 9, 9's takes 3
#include <array>
#include <memory>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

class controler_formation_ui_layer;

inline constexpr const char* kFormationLayout = "ui_instance/formation/formation_ui_layer";
inline constexpr const char* kFormationWidgetRes = "ui_image/formation/widget";
inline constexpr int kFormationSlots = 12;

using FormationPlaces = std::array<int64_t, kFormationSlots>;

// The exchange rule: the first slot holding `src` takes `dest`, the first holding `dest` takes
// `src`, every other slot keeps its place (an unheld destination changes only the source).
FormationPlaces exchangedPlaces(const FormationPlaces& now, int src, int dest);

class formationSystem : public ScreenSystem {
public:
    formationSystem();
    ~formationSystem() override;

    void sendNetMsg_changeFormation(int formationID);
    void sendNetMsg_swapWarPos(int srcPos, int destPos);
    // Removes the screen and releases its sheet; nothing while none exists.
    void release();
    // Runs the pop-back, then releases; nothing while none exists.
    void close();

    // The screen's root while one exists.
    controler_formation_ui_layer* screen() const { return root_.get(); }

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    void open();
    void rootEvent(const std::string& event);

    std::shared_ptr<controler_formation_ui_layer> root_, retired_;
    bool closing_ = false;
    base::OpenScreen open_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
