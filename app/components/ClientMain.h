#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "app/components/CommandLine.h"

namespace app {

// Sets the engine up from the options and runs the frame loop until `stop` is set or the
// options' game time has passed. Returns the process exit code.
int runClient(const ClientOptions& options, const std::atomic<bool>& stop);

// The whole command: parses `args` (without the program name), prints the usage on errors.
int clientMain(const std::vector<std::string>& args, const std::atomic<bool>& stop);

} // namespace app
