#pragma once
// The self-playing player's way with the newbie guide: before its own road's steps it follows a
// shown guide step as a player would: a tap at the centre of the step's control rect, a tap
// anywhere on a tap step, nothing while a step holds the screen (the boss fight). Every wait
// ends: a step that does not move on within its patience is let go (its overlay reset, the guide
// counters kept, so that the screen that shows it can show it again). The ordered guides are
// followed once: when one of their steps was let go, or none has shown for a while, the player
// closes what the guide left open (each screen by its exit, the idle battle by its close button)
// so that the road starts from the main page, and from then on lets go of each ordered step as it
// shows (its rect may lie over a screen the road opened, not over its control). The tap steps of
// the function guides are followed whenever they show; their other steps are let go.
#include <functional>
#include <string>

namespace app {

class AutoPlayGuide {
public:
    // One frame: true while the guide has the screen (the road's own step waits, its clock held).
    bool onFrame(float dt);
    // Steps followed to their end, and steps let go.
    int followed() const { return followed_; }
    int letGo() const { return letGo_; }
    // Called once with "guide.png" when the first step followed has settled on screen (its
    // picture then).
    void setShown(std::function<void(const std::string& picture)> fn) { shown_ = std::move(fn); }

    static constexpr double kPatience = 20;    // game seconds one shown step may take
    static constexpr double kTapAgain = 2.5;   // a tap that moved nothing is tried again after this
    static constexpr double kMostFollow = 600; // game seconds of following in all
    static constexpr double kSettle = 1;       // game seconds a step shows before its picture

    static constexpr double kQuiet = 3;    // game seconds without a shown step that end the following
    static constexpr int kMostCloses = 12; // taps that close what the guide left open

private:
    enum class Phase { Following, Closing, Done };
    void letGoOf(const std::string& why);
    // One tap that closes a screen the guide left open; false when none is left.
    bool closeOne();

    Phase phase_ = Phase::Following;
    double quiet_ = 0;
    int closes_ = 0;
    bool followedOrdered_ = false;

    std::string shownKey_; // the step followed: guide key and step number
    std::string shownGuide_;
    int shownStep_ = 0;
    int shownKind_ = 0;
    double shownFor_ = 0;
    double sinceTap_ = 0;
    double following_ = 0;
    int followed_ = 0, letGo_ = 0;
    int tapsOnStep_ = 0;
    bool pictured_ = false;
    std::function<void(const std::string&)> shown_;
};

} // namespace app
