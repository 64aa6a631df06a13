#pragma once
// The client's start-up, in its fixed order:
//   1. no missing-file popup; "src/" on the search path
//   2. the start-up configuration
//   3. the platform (frame interval, design resolution)
//   4. the update configuration (writable update folders, search paths)
//   5. the update manager's settings
//   6. a trap around 7 and 8: an error there is logged with its trace and start-up stops
//   7. the application module: event bus and short names, touch lock, components, debug
//      commands, UI manager, audio manager
//   8. the application object, which shows the entry scene
//   9. later, once any update is in: the second common group (LoadCommonLib_Model)
#include <string>

namespace app {

// Runs steps 1 to 8. False when the trap caught an error; `error` then holds the logged text.
bool runStartup(std::string* error = nullptr);

// Step 9; each of its modules loads once.
void LoadCommonLib_Model();

// Deletes the application object (APP and its scenes' logic); the process reset calls it.
void destroyApplication();

// The view names the application can create.
void registerViews();

} // namespace app
