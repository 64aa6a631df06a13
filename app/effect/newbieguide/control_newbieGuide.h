#pragma once
// The newbie guide's controller as the game-world entry starts it: on ("newbieguide",
// "initialize") it puts the guide overlay on the guide layer of the current scene, unless the
// guide is finished. The guide's steps and reactions build on it.
namespace app {

inline constexpr const char* kNewbieGuideViewName = "NewbieGuideView";

// Registers the controller's listener on the event bus (the guide module's load).
void loadNewbieGuideControl();

} // namespace app
