#pragma once
// The client's command line.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace app {

struct ClientOptions {
    bool headless = false;
    bool window = false;  // force a window even without a display
    bool fast = false;    // manual clock, frames as fast as the machine goes
    double seconds = -1;  // stop after this much game time; < 0 runs until stopped
    std::string writable; // writable folder; empty takes the default
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool checkTables = false; // check the shared tables and exit with the result
    std::string deployFile;   // deployment settings replacing the shipped ones
    std::string loginServer;  // HOST:PORT of the login server over the deployment settings'
    std::string updateBase;   // base address of the update server over the deployment settings'
    std::string screenshot;   // write the frame at `screenshotAt` seconds of game time here (PNG)
    double screenshotAt = 0;
    std::string screenshotDir; // write one PNG per scene shown into this folder
    std::string autoplay;      // an account name: the client plays the road by itself as it
};

struct CommandLineResult {
    std::optional<ClientOptions> options; // empty when the line did not parse
    std::string error;                    // why, for the usage message
    bool help = false;
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
std::string clientUsage();

} // namespace app
