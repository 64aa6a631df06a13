#pragma once
// The newbie guide's control: the one event-logic object that turns the guide events of the bus
// into what the guide overlay shows. On ("newbieguide", "initialize") it puts a fresh overlay on
// the guide layer of the current scene, unless the guide is finished; "create" fills the overlay
// with a step (backdrop, tap-anywhere flag, the control rect, bubbles) and starts its focus;
// "finish" resets it; "tounch_click" runs the shown step's tap action; "reaction" hands each
// screen report to the reaction table. It never decides which step comes next.
//
// The overlay is held weakly: one that has left the running scene (with the old layers at a
// logout) is never driven, and a create of either kind without a live overlay first builds one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/effect/newbieguide/NewbieGuideConfig.h"
#include "engine/core/Node.h"

namespace app {

inline constexpr const char* kNewbieGuideViewName = "NewbieGuide_view";

class NewbieGuide_view;

class control_newbieGuide {
public:
    struct ConfigRow {
        std::string module, event;
        int priority = 1;
    };
    const std::vector<ConfigRow> registerConfig = {{"newbieguide", "initialize", 1},
                                                   {"newbieguide", "create", 1},
                                                   {"newbieguide", "reaction", 1},
                                                   {"newbieguide", "finish", 1},
                                                   {"newbieguide", "tounch_click", 1}};
    std::string currentStep;
    int currentStepPos = 0;
    int operationType = 0;
    std::optional<GuideStep> ExecuteConfig; // a copy: the tables may be read again

    static control_newbieGuide& getInstance();
    void register_event();

    void InitializeNewbieGuide(engine::EventCustom& e);
    void CreateNewbieGuide(engine::EventCustom& e);
    void CreateNewbieGuideReaction(engine::EventCustom& e);
    void event_guide_finish(engine::EventCustom& e);
    void event_tounch_click(engine::EventCustom& e);
    // Builds one show entry into the overlay; false when the step stops building here.
    bool CreateShowView(const GuideShowEntry& entry);

    // The overlay in the running scene, if any.
    NewbieGuide_view* NewbieGuide_view_() const;

    // Why the shown step holds a player who cannot move on, or nothing when it does not: its
    // control key is gone or published elsewhere since it was shown; it holds the screen (no
    // hole, no tap action) with no boss fight asked for, awaited or playing; the hit test at its
    // hole's centre names no node of a screen (nothing, a full-screen backdrop, a node on or above
    // the guide layer); or a notice-layer dialog that opened after the step was created takes the
    // touches where the step points (for a step without a hole: anywhere). Dialogs open before
    // the step (a screen its press opened, then reported) are the road.
    std::optional<std::string> whyShownStepHolds() const;
    // Game seconds the check above must go on finding the step holding, the screen settled (its
    // focus ended, no scene fade, no touch lock, no other battle holding the battle field, whose
    // end brings the idle bar back), before the step lets go (once per step).
    static constexpr double kSettleSeconds = 2;

private:
    // Each frame of the overlay: the settled step's check, and its release when it holds.
    void watchShownStep(float dt);
    // A fresh overlay on the guide layer of the current scene; null when there is no scene.
    NewbieGuide_view* buildOverlay();
    std::weak_ptr<NewbieGuide_view> view_;
    bool registered_ = false;
    // The shown step's watch: the notice layer's views when it was created, its settled time,
    // and whether its check ran.
    std::vector<std::weak_ptr<engine::Node>> noticeAtCreate_;
    double settled_ = 0;
    bool checked_ = true;
    std::string stopWhy_; // why the latest show entry could not be built
    friend void resetNewbieGuideControl();
};

control_newbieGuide& control_NewbieGuide();

// Registers the control's listeners on the event bus (the guide module's load, after the
// reaction table's).
void loadNewbieGuideControl();
// The control back at its load state (a fresh process: its listeners went with the old bus).
void resetNewbieGuideControl();

} // namespace app
