#pragma once
// Debug commands: named commands that fake server data, for development builds.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {

using DebugCommand = std::function<void(const std::vector<std::string>& args)>;

// The command table; empty until the test commands are loaded.
std::map<std::string, DebugCommand>& G_onCommand();
// Loads the test command group (only when the debug level is above 0).
void loadTestCommands();
bool testCommandsLoaded();
// Empties the table and forgets the test group (a clean process state for tests).
void resetDebugCommands();
// Runs a command by name; false (and a log line) for an unknown one.
bool runDebugCommand(const std::string& name, const std::vector<std::string>& args = {});

} // namespace app
