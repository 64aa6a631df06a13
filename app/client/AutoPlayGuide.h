#pragma once
// The self-playing player's way with the newbie guide: before its own road's steps it follows a
// shown guide step as a player would: a tap at the centre of the step's control rect, a tap
// anywhere on a tap step, nothing while a step holds the screen (the boss fight). It never lets a
// step go: a step that does not move on within its limit ends the run, naming the guide and the
// step, as a tour screen that does not come does, and so does a step its screen lets go (a
// refused press) instead of moving on. Once the ordered guides have been quiet for a
// while, the player closes what the guide left open (each screen by its exit, the idle battle by
// its close button) so that the road starts from the main page; a step shown after that is
// followed all the same, and so are the function guides' tap steps whenever they show. The one
// step the road does not follow is the encounter guide's hole over the first encounter's fight
// (its press would take the tour's screen away): it is let go of as it shows, with a line.
#include <cstdint>
#include <functional>
#include <string>

namespace app {

class AutoPlayGuide {
public:
    // One frame: true while the guide has the screen (the road's own step waits, its clock held).
    bool onFrame(float dt);
    // Steps followed to their end.
    int followed() const { return followed_; }
    // The guide step that did not move on within its limit ("guide step <key> <n>"); empty
    // while none did. The run ends there.
    const std::string& missed() const { return missed_; }
    // Called once with "guide.png" when the first step followed has settled on screen (its
    // picture then).
    void setShown(std::function<void(const std::string& picture)> fn) { shown_ = std::move(fn); }

    static constexpr double kStepLimit = 30;  // game seconds a shown step may take to move on
    static constexpr double kHoldLimit = 180; // the same for a step that holds the screen (a fight)
    static constexpr double kTapAgain = 2.5;  // a tap that moved nothing is tried again after this
    static constexpr double kSettle = 1;      // game seconds a step shows before its picture

    static constexpr double kQuiet = 3;    // game seconds without a shown step that end the walk
    static constexpr int kMostCloses = 12; // taps that close what the guide left open

private:
    enum class Phase { Following, Closing, Done };
    // One tap that closes a screen the guide left open; false when none is left.
    bool closeOne();

    Phase phase_ = Phase::Following;
    double quiet_ = 0;
    int closes_ = 0;
    bool followedOrdered_ = false;

    std::string shownKey_;       // the step followed: guide key and step number
    int64_t releasedAtShow_ = 0; // the guide's count of let-go steps when it showed
    double shownFor_ = 0;
    double sinceTap_ = 0;
    int followed_ = 0;
    int tapsOnStep_ = 0;
    bool pictured_ = false;
    std::string missed_;
    std::function<void(const std::string&)> shown_;
};

} // namespace app
