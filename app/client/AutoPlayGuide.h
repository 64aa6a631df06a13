#pragma once
// The self-playing player's way with the newbie guide: before its own road's steps it follows a
// shown guide step as a player would: a tap at the centre of the step's control rect, a tap
// anywhere on a tap step, nothing while a step holds the screen (the boss fight). Every wait
// ends: a step that does not move on within its patience is let go (its overlay reset, the guide
// counters kept, so that the screen that shows it can show it again), and once the follower has
// let go of several steps it stops following and lets go of each step as it shows, so that the
// road's own steps go on.
#include <string>

namespace app {

class AutoPlayGuide {
public:
    // One frame: true while the guide has the screen (the road's own step waits, its clock held).
    bool onFrame(float dt);
    // Steps followed to their end, and steps let go.
    int followed() const { return followed_; }
    int letGo() const { return letGo_; }

    static constexpr double kPatience = 20;   // game seconds one shown step may take
    static constexpr double kTapAgain = 2.5;  // a tap that moved nothing is tried again after this
    static constexpr int kMostLetGo = 6;      // let-goes before the follower stops following
    static constexpr double kMostFollow = 600; // game seconds of following in all

private:
    void letGoOf(const std::string& why);

    std::string shownKey_; // the step followed: guide key and step number
    std::string shownGuide_;
    int shownStep_ = 0;
    int shownKind_ = 0;
    double shownFor_ = 0;
    double sinceTap_ = 0;
    double following_ = 0;
    int followed_ = 0, letGo_ = 0;
    int tapsOnStep_ = 0;
};

} // namespace app
