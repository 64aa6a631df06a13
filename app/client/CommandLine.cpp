/*
 * Turns the client's arguments into a ClientOptions, or into a message saying which argument was
 * wrong. One pass from left to right fills a local options object, and the first bad argument ends
 * it. Rules that involve two options wait until the pass is over, and only then are the options
 * handed to the result. clientMain prints the usage text both for help and after an error.
 */
#include "app/client/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace app {

// Ends in a newline because clientMain writes it with fputs and fprintf, which add none.
std::string clientUsage() {
    return "usage: client [--headless] [--window] [--fast] [--seconds N] [--writable DIR]\n"
           "              [--log-level none|error|warn|info|debug|verbose] [--check-tables]\n"
           "              [--screenshot FILE [--at SECONDS]] [--screenshot-dir DIR] [--autoplay ACCOUNT]\n"
           "  --headless    no window\n"
           "  --window      open a window even when no display is detected\n"
           "  --fast        manual clock: frames run back to back as fast as the machine goes\n"
           "  --seconds N   stop after N seconds of game time\n"
           "  --writable D  the writable folder (default under the user's data folder)\n"
           "  --log-level L how much to log (default info)\n"
           "  --check-tables check the shared tables' cross-references and exit (0 when sound)\n"
           "  --deploy F    deployment settings from F in place of the shipped src/config/deploy.json\n"
           "  --login-server HOST:PORT  the login server to dial, over the deployment settings\n"
           "  --update-base URL         the update server's base address, over the deployment settings\n"
           "  --screenshot F write the frame at --at SECONDS of game time (default 0) to F as PNG;\n"
           "                the client then stops unless --seconds says how long to run\n"
           "  --screenshot-dir D  write a PNG of every scene the client shows into D\n"
           "  --autoplay A  play the road by itself: log in with the account the client remembers,\n"
           "                or else register account A (6 to 20 bytes) with a made-up password;\n"
           "                create the role when the account has none, go on to the game world and\n"
           "                tour its screens. A screen that does not come within 30 s ends the run\n"
           "                with status 3; without --seconds and without a window the run ends a\n"
           "                few seconds after the tour\n"
           "  Without --headless the client draws: in a window when there is a display (or with\n"
           "  --window), else off screen.\n";
}

namespace {
// The whole text must be a number: "2.5" and "1e3" pass, while "5s", "+5" and an empty text fail.
// from_chars also reads "inf" and "nan", hence the isfinite test. Refusing negatives keeps values
// below zero for the default of `seconds`, which means no limit. `out` may already be changed when
// this returns false, as with "5s".
bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

// A folder or file as typed, made absolute against the current directory: the client looks up a
// relative name through its resource search paths, so a relative writable folder or settings file
// would be written in one place and read back from another.
bool typedPath(const std::string& typed, std::string& out) {
    // With an error_code, a failure comes back as false instead of a thrown filesystem_error. The
    // path need not exist.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(typed, ec);
    if (ec)
        return false;
    out = p.string();
    return true;
}
} // namespace

// When an option is repeated the last one wins: "--seconds 5 --seconds 10" leaves 10.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    ClientOptions options;
    bool atGiven = false;
    // Returns a copy of `result` with no options in it, which is how clientMain recognises a
    // failed line.
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        result.options.reset();
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like; false means the line ended first.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Help leaves `options` empty too, so a caller has to test `help` before treating that
            // as an error. Arguments after it are not read, but a mistake before it is reported
            // instead.
            result.help = true;
            return result;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--seconds") {
            if (!value(v) || !parseSeconds(v, options.seconds))
                return fail("--seconds needs a number of seconds");
        } else if (arg == "--writable") {
            if (!value(v) || v.empty())
                return fail("--writable needs a folder");
            if (!typedPath(v, options.writable))
                return fail("--writable: the current directory cannot be told, so " + v + " means nothing");
        } else if (arg == "--check-tables") {
            options.checkTables = true;
        } else if (arg == "--deploy") {
            if (!value(v) || v.empty())
                return fail("--deploy needs a file");
            if (!typedPath(v, options.deployFile))
                return fail("--deploy: the current directory cannot be told, so " + v + " means nothing");
        } else if (arg == "--login-server") {
            // Only an empty value is refused here; runClient passes the text on to
            // applyDeployOptions, whose failure ends the run with status 2.
            if (!value(v) || v.empty())
                return fail("--login-server needs HOST:PORT");
            options.loginServer = v;
        } else if (arg == "--update-base") {
            if (!value(v) || v.empty())
                return fail("--update-base needs a URL");
            options.updateBase = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty())
                return fail("--screenshot needs a file");
            options.screenshot = v;
        } else if (arg == "--at") {
            if (!value(v) || !parseSeconds(v, options.screenshotAt))
                return fail("--at needs a number of seconds");
            // Needed because screenshotAt is 0 by default, so an explicit "--at 0" could not be
            // told apart from no --at.
            atGiven = true;
        } else if (arg == "--screenshot-dir") {
            if (!value(v) || v.empty())
                return fail("--screenshot-dir needs a folder");
            options.screenshotDir = v;
        } else if (arg == "--autoplay") {
            // size() counts bytes, not characters: two characters of three UTF-8 bytes each make 6
            // and pass.
            if (!value(v) || v.size() < 6 || v.size() > 20)
                return fail("--autoplay needs an account name of 6 to 20 bytes");
            options.autoplay = v;
        } else if (arg == "--log-level") {
            if (!value(v) || !engine::parseLogLevel(v, options.logLevel))
                return fail("--log-level needs a level");
        } else {
            return fail("unknown option: " + arg);
        }
    }
    // Checked after the loop so that the order of options does not matter: "--at 5 --screenshot
    // a.png" is as good as the reverse.
    if (options.headless && options.window)
        return fail("--headless and --window exclude each other");
    if (atGiven && options.screenshot.empty())
        return fail("--at goes with --screenshot");
    // A headless run creates no renderer, so nothing could write the picture.
    if (options.headless && (!options.screenshot.empty() || !options.screenshotDir.empty()))
        return fail("screenshots need drawing: leave out --headless");
    // The only place the result gets its options, so a filled `options` means every check above
    // passed. An empty command line gets here with the defaults.
    result.options = options;
    return result;
}

} // namespace app
