#pragma once
// The self-playing player's tour of the game world: one ordered table of steps, played after the
// main page has been seen. A step opens a screen (a tap on a button found by its path of names,
// or a bus event), waits for the screen within its limit, has it looked at for a while (its
// screenshot, if it names one, taken once it has settled), and closes it (or leaves it to the next
// step, as the team tab leaves the team screen to the formation tab). A screen that does not come
// within the limit, or does not close within it, ends the run there, naming it.
//
// Each new screen appends its rows at the end of tourSteps(), unless it must stand elsewhere. A
// row states only what differs from the usual: the table's row makers give the usual shapes (a
// screen pictured at the usual settling and look, a tab or dialog pictured after a short look, a
// screen on the way, not pictured; each closed by the close it names, or left to the next row),
// timed() other settling and look times, onlyWhen() a condition:
//
//   pictured("bag", tap("btn_beibao"), "bag screen", [] { return openBag() != nullptr; }, "bag.png",
//            tap("backpack_layer/button_exit"), [] { return openBag() == nullptr; }),
//   passing("guild again", send("mainpage_popup_buttons2", "juntuan_touched"), "own-guild layer",
//           guildInfoShown).timed(0.5, 1.0).onlyWhen(inGuildAtButtonLevel, kNoGuild),
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// How a step opens or closes its screen.
struct TourAction {
    enum class Kind { Nothing, Tap, Event, Call };
    Kind kind = Kind::Nothing;
    // Tap: the button's path of names from the running scene ("tabList/tab2": the first visible
    // "tab2" inside the first visible "tabList").
    std::string path;
    // Event: the bus event sent (no payload).
    std::string module, event;
    // Call: a door of the client's own that nothing in the game opens (`what` names it in the log).
    std::function<void()> call;
    // Tap: the path found when the tap is made (a bag slot by what it holds), in place of `path`,
    // which then says what is looked for; empty: nothing to tap yet.
    std::function<std::string()> where;

    static TourAction tap(std::string path) { return {Kind::Tap, std::move(path), {}, {}, {}, {}}; }
    static TourAction tapFound(std::string what, std::function<std::string()> where) {
        return {Kind::Tap, std::move(what), {}, {}, {}, std::move(where)};
    }
    static TourAction send(std::string module, std::string event) {
        return {Kind::Event, {}, std::move(module), std::move(event), {}, {}};
    }
    static TourAction run(std::string what, std::function<void()> fn) {
        return {Kind::Call, std::move(what), {}, {}, std::move(fn), {}};
    }
    // The path a tap goes to now: `where`'s answer, or `path`.
    std::string tapPath() const { return where ? where() : path; }
    // "the button tabList/tab2", "the event (module, event)" or "the door <what>", for the log lines.
    std::string describe() const;
};

struct TourStep {
    std::string name;             // the step in the log lines
    TourAction open;              // what opens the screen
    std::string screen;           // what the step waits for, as the log lines name it
    std::function<bool()> shown;  // the screen is there
    double limit = 30;            // game seconds the screen (and then its closing) may take
    double settle = 1;            // game seconds shown before it counts as settled (its screenshot then)
    double look = 1.5;            // game seconds shown before it is closed (past its settling)
    std::string screenshot;       // the picture's file name in the screenshot folder; empty: none
    TourAction close;             // Nothing: the screen stays for the next step
    std::function<bool()> closed; // the close took (waited for within the limit); null: not waited for
    // Whether the step is played; a step whose condition does not hold when it comes (a screen
    // behind a level the role has not reached) is passed over with a line giving `passedOver`, the
    // reason. Null: always played.
    std::function<bool()> when = {};
    std::string passedOver = {};

    // This step, settled and looked at for those game seconds in place of its own.
    TourStep timed(double settleFor, double lookFor) && {
        settle = settleFor;
        look = lookFor;
        return std::move(*this);
    }
    // This step, played only when `condition` holds as it comes and passed over with `reason`
    // otherwise.
    TourStep onlyWhen(std::function<bool()> condition, std::string reason = {}) && {
        when = std::move(condition);
        passedOver = std::move(reason);
        return std::move(*this);
    }
};

// The tour, in order.
const std::vector<TourStep>& tourSteps();
// The log lines of the tour's pictures, which tests/tools/run_twice.sh reads: the table of the
// steps that take one (at the tour's start), each picture taken, each such step passed over.
std::string tourPictureRow(size_t index, const TourStep& step);
std::string tourPictureTaken(const TourStep& step);
std::string tourStepPassedOver(const TourStep& step);
// Lets go of the screen systems the tour keeps of its own (a fresh process).
void resetTourScreens();

} // namespace app
