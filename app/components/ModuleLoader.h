#pragma once
// "Loading a module": each module group has an init function that runs once per process;
// asking again is a no-op, unless the module is one that is loaded afresh on purpose.
#include <functional>
#include <string>

namespace app {

// Runs `init` the first time `name` is asked for; true when it ran now.
bool requireModule(const std::string& name, const std::function<void()>& init);
// Runs `init` every time (the audio and UI managers are loaded again after the update).
void reloadModule(const std::string& name, const std::function<void()>& init);
bool isModuleLoaded(const std::string& name);
// Forgets every loaded module (a clean process state for tests).
void resetModules();

} // namespace app
