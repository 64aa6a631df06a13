#pragma once
// The newbie guide's state as far as the login and the game-world entry use it: the guide mark
// the server keeps, the ordered guide's step position, and whether the guide is finished. The
// guide itself (its guides, steps and reactions) builds on this.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace app {

struct NewbieGuideState {
    // Decimal-packed: mark mod 100 is the ordered guide's step position, the hundreds digit marks
    // the hire function guide as done and the thousands digit the encounter one.
    int64_t EexecuteMark = 0;
    int64_t EexecuteStepPos = 100; // before login
    bool finished = false;

    bool IsFinish() const { return finished; }
    // The rectangle of a guided control: centre in world coordinates, width and height.
    struct GuideRect {
        double pos_x = 0, pos_y = 0, w = 0, h = 0;
    };
    // Stores the rectangle under its key, replacing an earlier one; steps that point at the key
    // highlight it.
    void SetNewbieGuideConfigByPos(const std::string& key, GuideRect rect) { guidePos[key] = rect; }
    std::optional<GuideRect> guideRect(const std::string& key) const {
        auto it = guidePos.find(key);
        return it == guidePos.end() ? std::nullopt : std::optional<GuideRect>(it->second);
    }
    std::map<std::string, GuideRect> guidePos;
    // Flags; while "UI_Onhook_offline" is true the game-entry step does not start.
    std::map<std::string, bool> logicConfig;

    // Takes the mark the role data at login carries.
    void setMark(int64_t mark) {
        EexecuteMark = mark;
        EexecuteStepPos = mark % 100;
    }
};

NewbieGuideState& NewbieGuideManager();
void resetNewbieGuideManager();

} // namespace app
