/*
 * Holds the help text and turns the argument list into a CommandLine. parseCommandLine walks the
 * arguments once; an option with a value checks the next argument and then steps over it. The
 * first bad argument sets the error and yields nothing, so the caller does not get a half-filled
 * result. When an option is given twice, the last value stays.
 */
#include "server/Usage.h"

#include <charconv>

namespace devserver {

// Ports, limits and option names are spelled out in this text. A change to kDefaultLsPort,
// kDefaultMsPort or the options of parseCommandLine has to be repeated here by hand.
std::string usage() {
    return "usage: devserver --ls-port P --ms-port Q [--serve] [--state FILE] [--data DIR] [--any-version]\n"
           "                [--away SECONDS] [--role-level N] [--role-silver N] [--red-piece]\n"
           "                [--cut-after MESSAGE]\n"
           "       devserver --serve\n"
           "Serves a login server on 127.0.0.1:P and a game server on 127.0.0.1:Q until interrupted,\n"
           "writing every message in and out to standard output (passwords and tokens masked).\n"
           "A port of 0 takes a free one; --serve alone uses 7701 and 7702.\n"
           "  --state FILE    keep the accounts and roles in FILE (else in memory only)\n"
           "  --data DIR      read the server's own tables from DIR (else server/data of the source\n"
           "                  tree): the monsters, fates, campaigns, PvP rewards, mazes, guild maze,\n"
           "                  item drops, gift codes and smelting-shop packages, every one at the\n"
           "                  start; a table that does not load stops the start with a line naming\n"
           "                  its file (the client's tables come from the client's bundle)\n"
           "  --any-version   accept any client version text at the game server's login\n"
           "  --away SECONDS  count every login as SECONDS away from the idle battle: 60 or more\n"
           "                  bring the offline result (at most 12 hours of it) and the\n"
           "                  encounters of that time (one chance in 120 a minute, at most 10 held)\n"
           "  --role-level N  raise a role below level N to N at login (kept in the state)\n"
           "  --role-silver N give a role with less silver N silver at login (kept in the state)\n"
           "  --red-piece     give a role whose ordered guides are through and that holds no red\n"
           "                  (quality 6) piece one unworn red piece at login (kept in the state)\n"
           "  --cut-after MESSAGE  close each game-server connection right after sending it\n"
           "                  MESSAGE (a name such as MSG_MS2C_WAR_BOSS_RESULT): what the server\n"
           "                  sends after it on that connection is lost, as in a dropped link\n";
}

namespace {
// The whole text must be the number: "7701" passes, while "7701x", " 7701" and an empty text fail.
// `out` is written on success only.
bool parsePort(const std::string& text, int& out) {
    int value = 0;
    // from_chars accepts a minus sign but no plus sign, so "-1" is parsed and then refused by the
    // range test.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || value < 0 || value > 65535)
        return false;
    out = value;
    return true;
}
// The whole number after an option (all of the next argument), at least `least`; none otherwise.
std::optional<int64_t> wholeNumberAfter(const std::vector<std::string>& args, size_t i, int64_t least) {
    // A missing argument becomes an empty string and fails like a bad number. The index is not
    // moved here; the caller steps over the value.
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    int64_t n = 0;
    const auto r = std::from_chars(value.data(), value.data() + value.size(), n);
    // The end-pointer test refuses "60s", and a number too large for 64 bits comes back as an
    // error code, not as a wrapped value.
    if (value.empty() || r.ec != std::errc{} || r.ptr != value.data() + value.size() || n < least)
        return std::nullopt;
    return n;
}
} // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    bool portGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Help does not end the loop, so "--help --foo" still fails on the unknown option.
            line.help = true;
        } else if (a == "--serve") {
            line.serve = true;
        } else if (a == "--any-version") {
            line.anyVersion = true;
        } else if (a == "--red-piece") {
            line.redPiece = true;
        } else if (a == "--state") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--state needs a file";
                return std::nullopt;
            }
            // Moving the index while taking the value keeps the loop from reading the file name as
            // an option.
            line.stateFile = args[++i];
        } else if (a == "--data") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--data needs a folder";
                return std::nullopt;
            }
            line.dataDir = args[++i];
        } else if (a == "--away") {
            // Zero is allowed: `away` is optional, so "--away 0" stays distinct from no --away at
            // all.
            const std::optional<int64_t> seconds = wholeNumberAfter(args, i, 0);
            if (!seconds) {
                error = "--away needs a whole number of seconds from 0 up";
                return std::nullopt;
            }
            line.away = *seconds;
            ++i;
        } else if (a == "--role-level") {
            // The least is 1 because 0 in roleLevel stands for no option; the same holds for
            // roleSilver below.
            const std::optional<int64_t> level = wholeNumberAfter(args, i, 1);
            if (!level) {
                error = "--role-level needs a whole number from 1 up";
                return std::nullopt;
            }
            line.roleLevel = *level;
            ++i;
        } else if (a == "--role-silver") {
            const std::optional<int64_t> silver = wholeNumberAfter(args, i, 1);
            if (!silver) {
                error = "--role-silver needs a whole number from 1 up";
                return std::nullopt;
            }
            line.roleSilver = *silver;
            ++i;
        } else if (a == "--cut-after") {
            // rfind at position 0 is a starts-with test. Only the prefix is checked here; the rest
            // of the name is not looked up.
            if (i + 1 >= args.size() || args[i + 1].rfind("MSG_MS2C_", 0) != 0) {
                error = "--cut-after needs the name of a server message (MSG_MS2C_...)";
                return std::nullopt;
            }
            line.cutAfter = args[++i];
        } else if (a == "--ls-port" || a == "--ms-port") {
            // The conditional picks the field itself, so parsePort writes straight into lsPort or
            // msPort. The port not named keeps its default: "--ls-port 0" leaves msPort at 7702.
            if (i + 1 >= args.size() || !parsePort(args[i + 1], a == "--ls-port" ? line.lsPort : line.msPort)) {
                error = a + " needs a port number from 0 to 65535";
                return std::nullopt;
            }
            ++i;
            portGiven = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // An empty argument list ends here, and so does one with only options such as --state: a run
    // needs --serve or a port.
    if (!line.help && !line.serve && !portGiven) {
        error = "nothing to do";
        return std::nullopt;
    }
    return line;
}

} // namespace devserver
