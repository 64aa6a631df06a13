#pragma once
// A player that plays the road by itself, for runs without a person at the screen (tools/run off
// screen). With an account the client remembers it presses start and logs in with it; without
// one it registers an account of the given name with a password made up for the run. Either way
// it creates the role with the first random name offered when the account has none, and lets the
// loading scene take it to the game world. At role creation it first opens the chosen hero's
// handbook entry from its detail button, on the first frame the screen takes touches (so that the
// scene's screenshot shows it), and closes it again. In the game world, once the main page has
// been seen for a while, it plays the tour (AutoPlayTour.h): the team screen's two tabs, then the
// idle battle brought to the front by the first campaign entry, and whatever screens later rows
// add. It taps the screens through the touch dispatcher as a finger would, one step at a time
// with a pause between, and logs each step; when a step has waited its limit (30 s of game time
// before the game world, counted while the link is known alive: neither a reconnect nor a stall
// the heartbeat has not judged yet uses it up) for its screen it names that screen and gives up;
// a newbie guide step that does not move on within its limit (AutoPlayGuide.h) ends the run the
// same way, named. Whenever a reconnect's attempt has failed (the server gone for a while), it
// taps the screen to try again a few seconds later, as a player waiting for the server would.
// Once each tour step's screen has settled it runs the frame check (FrameCheck.h) on it, which
// logs a warning line per finding.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace app {

class UI_InviHero;
struct TourStep;
class AutoPlayGuide;

class AutoPlay {
public:
    enum class Step { Login, Register, Submit, Start, RoleCreation, Loading, Tour, Done, GaveUp };
    enum class Road { Undecided, NewAccount, RememberedAccount };

    explicit AutoPlay(std::string account);
    ~AutoPlay();
    AutoPlay(const AutoPlay&) = delete;
    AutoPlay& operator=(const AutoPlay&) = delete;

    Step step() const { return step_; }
    // In the game world: on the tour or done.
    bool reachedGameWorld() const {
        return step_ > Step::Loading && step_ != Step::GaveUp; // the steps in the game world follow the loading
    }
    Road road() const { return road_; }
    // Called once for each tour step when its screen has settled on screen (its screenshot then).
    void setScreenShown(std::function<void(const TourStep&)> fn) { screenShown_ = std::move(fn); }
    // Called once with the picture's file name when the first guide step followed has settled.
    void setGuideShown(std::function<void(const std::string& picture)> fn);
    // The screen (or "guide step <key> <n>") the player waited for in vain; empty unless it gave up.
    const std::string& missedScreen() const { return missed_; }
    // The tour step being played (its index in tourSteps()); the table's size once done.
    size_t tourIndex() const { return tourIndex_; }

private:
    void onFrame(float dt);
    // A few seconds after a failed reconnect attempt, the tap that starts the next; true when a
    // reconnect is under way (the road waits for it).
    bool retryReconnect(float dt);
    void advance(Step next);
    void onLoginScene();
    // Starts tour step `index` (done past the last).
    void beginTourStep(size_t index);
    void onTour(float dt);
    // Takes the action; false when its button is not (yet) there.
    bool act(const TourStep& step, bool opening);
    // Opens (then closes) the chosen hero's handbook entry; true when it acted.
    bool showHandbook(engine::Node& scene, UI_InviHero& screen);

    std::string account_, password_;
    Step step_ = Step::Login;
    Road road_ = Road::Undecided;
    std::string missed_;
    double sinceStep_ = 0; // game time since the step began
    double pause_ = 0;     // game time since the last action
    bool acted_ = false;   // the step's action was taken; waiting for its outcome
    int handbook_ = 0;     // role creation: 1 once the hero's handbook was opened, 2 once closed
    int handbookTries_ = 0;
    int key_ = 0;                // the scheduler's target for the frame callback
    double worldSeen_ = 0;       // game time the settled game world has been shown
    double reconnectFailed_ = 0; // game time the latest reconnect attempt has stood failed
    // The tour: the step, its phase (opening, shown, closing) and how long its screen was seen.
    enum class Phase { Opening, Shown, Closing };
    size_t tourIndex_ = 0;
    Phase phase_ = Phase::Opening;
    double screenSeen_ = 0;
    std::function<void(const TourStep&)> screenShown_;
    std::unique_ptr<AutoPlayGuide> guide_; // follows the newbie guide's shown steps first
};

} // namespace app
