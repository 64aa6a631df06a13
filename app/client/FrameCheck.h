#pragma once
// The frame check: a screen as the player sees it, read off the engine's own drawing order and
// hit test of the running scene (no touch delivered, nothing drawn). It looks at every content
// node of the screen that is shown (a picture, a text, a button, a check box, a bar, a field, a
// sprite: the layout's, an icon's, what code made), visible, inside the window and not clipped
// away by a scroll view, a clipping panel or a stencil. Backdrops and masks as large as the
// window are not content, and what the screen's own modal mask (a translucent panel as large as
// the window that takes the touches, under a popup of the screen) is drawn over is the screen
// behind that popup, not looked at. Findings:
//   - covered: something drawn after the node (any layer: the chat, the head panel, another
//     screen, the screen's own later nodes), text included, whose ink lies over more than 64 px²
//     of the node's drawn rectangle (a text's: its lines). The node's own parts (its subtree) and
//     its insets (a node of its group, its parent's, laid inside it: a label on its plate, an icon
//     in its slot, a badge, lock or count on its icon) are composed with it, not a cover; the
//     rest of the group (the next row, a list's rows over the screen's close button) is;
//   - tap taken: a visible, enabled button whose centre the hit test gives to another node;
//   - text overflowing: a text whose laid-out lines run past its own area over another node's ink;
//   - placeholder: an image drawn as a placeholder (a frame in no loaded sheet, a missing file).
// The few covers that stand (the guide layer's overlay, a fading toast, insets that reach past
// what they lie on) are listed, each with its reason, in FrameCheck.cpp.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace app::framecheck {

struct Finding {
    std::string node;  // the node's path of names, from its layer
    std::string cover; // what covers it or takes its tap, or what is wrong with it
    // "<node> is covered by <cover> (N px²)" and the like: the log line's text.
    std::string line() const;
};

// The findings on `screen` (a node of the running scene) as the frame stands now, excepted ones
// left out. `step` names the tour step (for exceptions tied to one step; empty elsewhere).
std::vector<Finding> check(const engine::Node& screen, std::string_view step = {});
// The same, as the lines a test prints.
std::vector<std::string> findingLines(const engine::Node& screen, std::string_view step = {});

// The screen a tour step shows in the running game world: the topmost dialog of the notice layer
// (a toast aside), else the topmost screen of the pop-up layer, else the topmost one on the UI
// layer other than the main page's; null when there is none.
engine::Node* shownScreen();
// The tour's hook: checks the shown screen and writes one warning line per finding, naming the
// step. Returns the number of findings.
size_t checkTourStep(std::string_view step);

} // namespace app::framecheck
