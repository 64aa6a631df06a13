#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "app/client/CommandLine.h"

namespace app {

// The exit code of a run with --autoplay that did not reach the game world.
inline constexpr int kAutoPlayFailed = 3;

// Sets the engine up from the options and runs the frame loop until `stop` is set or the
// options' game time has passed, or a self-playing player gives up. Returns the process exit
// code: 0, or kAutoPlayFailed when --autoplay did not reach the game world.
int runClient(const ClientOptions& options, const std::atomic<bool>& stop);

// The whole command: parses `args` (without the program name), prints the usage on errors.
int clientMain(const std::vector<std::string>& args, const std::atomic<bool>& stop);

} // namespace app
