#pragma once
// The newbie guide's state as far as the login and the game-world entry use it: the guide mark
// the server keeps, the ordered guide's step position, and whether the guide is finished. The
// guide itself (its guides, steps and reactions) builds on this.
#include <cstdint>

namespace app {

struct NewbieGuideState {
    // Decimal-packed: mark mod 100 is the ordered guide's step position, the hundreds digit marks
    // the hire function guide as done and the thousands digit the encounter one.
    int64_t EexecuteMark = 0;
    int64_t EexecuteStepPos = 100; // before login
    bool finished = false;

    bool IsFinish() const { return finished; }
    // Takes the mark the role data at login carries.
    void setMark(int64_t mark) {
        EexecuteMark = mark;
        EexecuteStepPos = mark % 100;
    }
};

NewbieGuideState& NewbieGuideManager();
void resetNewbieGuideManager();

} // namespace app
