#pragma once
// The self-playing player's way with the newbie guide: before its own road's steps it follows a
// shown guide step as a player would: a tap at the centre of the step's control rect, a tap
// anywhere on a tap step, nothing while a step holds the screen (the boss fight). It never lets a
// step go: a step that does not move on within its limit ends the run, naming the guide and the
// step, as a tour screen that does not come does, and so does a step its screen or the guide's
// net lets go (a refused press, a step over nothing) instead of moving on, of an ordered guide or
// a function guide alike, and a step that stops with nothing drawn (its control key missing). Once the ordered guides
// have been quiet for a while, the player closes what the guide left open (each screen by its exit, the idle battle by
// its close button) so that the road starts from the main page; a step shown after that is
// followed all the same, and so are the function guides' steps whenever they show. A function
// guide's hole whose press hands the player to a fight (the encounter guide's, over the first
// encounter's fight) is followed as a player would: the fight plays to its end, its result popup
// and the idle battle are closed by their exits, and the road's screen that the press took away is
// opened again (tookScreen), the guide now behind it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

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
    // True once after a followed step took the road's screen away and its fight is over: the
    // road's step opens its screen again.
    bool tookScreen() { return std::exchange(tookScreen_, false); }

    // The limits count game seconds while the link is known alive (autoplay::linkKnownAlive): a
    // reconnect, or a stall the heartbeat has not judged yet, does not use them up.
    static constexpr double kStepLimit = 30;  // game seconds a shown step may take to move on
    static constexpr double kHoldLimit = 180; // the same for a step that holds the screen (a fight)
    static constexpr double kTapAgain = 2.5;  // a tap that moved nothing is tried again after this
    static constexpr double kSettle = 1;      // game seconds a step shows before its picture

    static constexpr double kFightStart = 30; // game seconds for a guided press's fight to begin

    static constexpr double kQuiet = 3;    // game seconds without a shown step that end the walk
    static constexpr int kMostCloses = 12; // taps that close what the guide left open

private:
    enum class Phase { Following, Closing, Fighting, Done };
    // One tap that closes a screen the guide left open; false when none is left.
    bool closeOne();
    // A frame of the fight a guided press began: waited for, then what it left closed.
    bool onFight(float dt);

    Phase phase_ = Phase::Following;
    double quiet_ = 0;
    int closes_ = 0;
    bool followedOrdered_ = false;
    Phase beforeFight_ = Phase::Done; // the phase the fight came in
    std::string fightOf_;             // the step whose press began it
    double fightFor_ = 0;
    bool foughtSeen_ = false; // the fight has held the battle field
    bool tookScreen_ = false;
    bool functionHole_ = false; // the step followed is a function guide's hole

    std::string shownKey_;       // the step followed: guide key and step number
    int64_t releasedAtShow_ = 0; // the guide's count of let-go steps when it showed
    int64_t stoppedSeen_ = 0;    // the guide's count of steps stopped with nothing drawn, as seen
    double shownFor_ = 0;
    double sinceTap_ = 0;
    int followed_ = 0;
    int tapsOnStep_ = 0;
    bool pictured_ = false;
    std::string missed_;
    std::function<void(const std::string&)> shown_;
};

} // namespace app
