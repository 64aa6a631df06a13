#pragma once
// The development server's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// Ports of the development deployment, used when --serve names none.
inline constexpr int kDefaultLsPort = 7701;
inline constexpr int kDefaultMsPort = 7702;

std::string usage();

struct CommandLine {
    bool help = false;
    bool serve = false; // run until interrupted
    int lsPort = kDefaultLsPort;
    int msPort = kDefaultMsPort;
    std::string stateFile; // accounts and roles kept here; empty: in memory
    std::string dataDir;   // the server's own tables; empty: server/data of the source tree
    bool anyVersion = false;
    // Every login counts as this many seconds away from the idle battle (its offline result).
    std::optional<int64_t> away;
    // A role below this level is raised to it at login (0: none).
    int64_t roleLevel = 0;
    // A role with less silver has this much at login (0: none).
    int64_t roleSilver = 0;
    // A role whose ordered guides are through and that holds no red piece is given one at login.
    bool redPiece = false;
    // The name of a server message after which each game-server connection is closed, every
    // time (empty: none): what the server sends after it on that connection is lost.
    std::string cutAfter;
};

// Parses the arguments (without the program name). Nothing, with `error` set, on an unknown
// option, a missing or bad port, or no option at all.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

} // namespace devserver
