// Development server: the login server and the game server on loopback.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "app/public/catalogues.h"
#include "server/ArenaRoutes.h"
#include "server/BattleSim.h"
#include "server/CampaignRoutes.h"
#include "server/ChatRoutes.h"
#include "server/DevServer.h"
#include "server/FriendRoutes.h"
#include "server/LoginGame.h"
#include "server/MailRoutes.h"
#include "server/ModeBattleRoutes.h"
#include "server/OnhookRoutes.h"
#include "server/RonglianShop.h"
#include "server/ServerTables.h"
#include "server/SocialRoutes.h"
#include "server/UpdateServer.h"
#include "server/Usage.h"
#include "server/WelfareRoutes.h"

namespace {
// Set by the signal handler and polled by both wait loops in main. volatile sig_atomic_t is what a
// handler may portably write, so the handler does nothing else and all stopping happens on the
// main thread.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

// The update server's options, taken out before the rest is read as the login and game servers'.
struct UpdateOptions {
    // Empty means no update server was asked for; main tests this to decide whether to start one.
    std::string root;
    int port = 0;
};
// Printed after devserver::usage(), and so also describes the two switches that main takes out
// before parseCommandLine sees the rest.
const char* const kUpdateUsage =
    "       devserver --update-root DIR [--http-port P] [login and game server options]\n"
    "Serves the files under DIR (one folder per channel path, each file with NAME.sig beside it,\n"
    "as tools/updatescenario lays them out) over HTTP on 127.0.0.1:P (0, the default, takes a free one).\n"
    "  --seed N        draw the random fields of new roles (and the battles) from N, so that a run\n"
    "                  can be repeated; without it the seed is chosen and printed at start\n"
    "  --limited-purchase  push the day's limited-purchase list to a role once a market day, after\n"
    "                  its initial data\n";

// Moves the two update options with their values into out and leaves the other arguments in args,
// in their order: {"--update-root", "d", "x"} becomes {"x"}. On false, error is set and args is
// unchanged, though out may be partly filled. A repeated option keeps its last value.
bool takeUpdateOptions(std::vector<std::string>& args, UpdateOptions& out, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--update-root" && args[i] != "--http-port") {
            rest.push_back(args[i]);
            continue;
        }
        // An empty value is refused along with a missing one, so further down an empty root can
        // only mean that the option was not given.
        if (i + 1 >= args.size() || args[i + 1].empty())
            return error = args[i] + " needs a value", false;
        // This steps i onto the value, so the option's own name is now at i - 1.
        const std::string& value = args[++i];
        if (args[i - 1] == "--update-root") {
            out.root = value;
        } else {
            char* end = nullptr;
            const long port = std::strtol(value.c_str(), &end, 10);
            // The end pointer catches trailing text, as in "80a", and text without digits; the
            // range check catches "70000" and numbers too large for long, which strtol clamps.
            if (*end != '\0' || port < 0 || port > 65535)
                return error = "--http-port needs a port from 0 to 65535", false;
            out.port = int(port);
        }
    }
    // Fewer arguments left than came in means an option was taken out; with no root, that was
    // --http-port alone.
    if (out.root.empty() && rest.size() != args.size())
        return error = "--http-port needs --update-root", false;
    args = std::move(rest);
    return true;
}

// Returns nullptr when the start fails, with the reason already printed, so the caller only has to
// exit. The URL is read after the start because port 0 gets its real number there.
std::unique_ptr<devserver::UpdateServer> startUpdates(const UpdateOptions& options) {
    auto server =
        std::make_unique<devserver::UpdateServer>(devserver::UpdateServer::Options{options.root, options.port});
    std::string error;
    if (!server->start(&error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return nullptr;
    }
    std::printf("devserver: update server %s serving %s\n", server->baseUrl().c_str(), options.root.c_str());
    std::fflush(stdout);
    return server;
}
} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    UpdateOptions update;
    std::optional<uint64_t> seed;
    // No control of the client asks for the limited-purchase list: with this the server pushes it.
    const bool limitedPurchase = std::erase(args, std::string("--limited-purchase")) > 0;
    // Both calls shorten args, and the && keeps the first one's error from being overwritten by
    // the second.
    const bool updateOk = devserver::takeSeedOption(args, seed, error) && takeUpdateOptions(args, update, error);
    // Nothing left for the login and game servers and a root given: the update server runs alone.
    // With no arguments at all the root is empty, so parseCommandLine still runs on the empty
    // list.
    const bool updateOnly = updateOk && args.empty() && !update.root.empty();
    std::optional<devserver::CommandLine> line;
    if (updateOk && !updateOnly)
        line = devserver::parseCommandLine(args, error);
    if (!updateOk || (!updateOnly && !line)) {
        std::fprintf(stderr, "devserver: %s\n%s%s", error.c_str(), devserver::usage().c_str(), kUpdateUsage);
        return 2;
    }
    // Answered before the tables load or a port opens, on stdout with code 0; a bad command line
    // prints the same usage on stderr with code 2.
    if (line && line->help) {
        std::fputs((devserver::usage() + kUpdateUsage).c_str(), stdout);
        return 0;
    }
    // The login and game servers play by the tables; one that does not load stops the start.
    std::unique_ptr<const devserver::ServerTables> tables;
    if (line) {
        devserver::TablePaths paths = devserver::shippedTablePaths();
        // Replaces only the data directory; the other shipped paths stand.
        if (!line->dataDir.empty())
            paths.dataDir = line->dataDir;
        if (!(tables = devserver::loadServerTables(paths))) {
            std::fprintf(stderr, "devserver: the tables did not load; not starting\n");
            return 1;
        }
    }
    // Installed before any server starts, so that a signal during the start is kept in g_stop and
    // ends the wait loop as soon as it is reached.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::unique_ptr<devserver::UpdateServer> updates;
    if (!update.root.empty() && !(updates = startUpdates(update)))
        return 1;
    // From here on line is set, and with it tables; the code below dereferences both without a
    // check.
    if (!line) { // the update server alone
        while (!g_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return 0;
    }

    devserver::Options options;
    options.lsPort = line->lsPort;
    options.msPort = line->msPort;
    // Flushed after each text, so that the transcript appears at once even when stdout is a pipe
    // or a file.
    options.transcriptSink = [](const std::string& text) {
        std::fputs((text + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    options.transcriptLimit = 10000;
    devserver::DevServer server(std::move(options));
    devserver::LoginGameOptions login;
    login.stateFile = line->stateFile;
    login.anyVersion = line->anyVersion;
    // Stays unset without --seed. The routes below therefore ask loginGame.seed() for the value in
    // use, which is also the one printed.
    login.seed = seed;
    login.roleLevel = line->roleLevel;
    login.roleSilver = line->roleSilver;
    login.redPiece = line->redPiece;
    // Points into tables, as several options below do. tables is declared before the server and
    // the routes, so it is destroyed after them; keep that order.
    login.itemTables = &tables->items;
    // Built ahead of the other routes, since nearly all of them take a reference to it.
    devserver::LoginGame loginGame(server, login);
    // The idle battle per role, and the battles beside the login: the idle record of the initial
    // batch, boss challenges, played by the role's idle state.
    devserver::OnhookOptions onhookOptions;
    onhookOptions.away = line->away;
    // Must exist before routeBattles, which takes its hooks.
    devserver::OnhookRoutes onhook(server, loginGame, onhookOptions);
    devserver::routeBattles(server, tables->monsters, seed ? *seed : 1, {}, onhook.battleHooks());
    // The friend duel, the city war, the encounter and the revenge.
    devserver::ModeBattleOptions modeOptions;
    modeOptions.seed = loginGame.seed();
    modeOptions.away = line->away;
    modeOptions.cityVolumes = &tables->cityVolumes;
    devserver::ModeBattleRoutes modes(server, loginGame, modeOptions);
    // The arena ladder, the world boss, the leaderboards and the notices.
    devserver::ArenaOptions arenaOptions;
    arenaOptions.seed = loginGame.seed();
    devserver::ArenaRoutes arena(server, loginGame, arenaOptions);
    // modes is built before arena, so the link is made afterwards by a callback. It holds arena by
    // reference and may run only while arena lives.
    modes.reportRaidsTo(
        [&arena](const std::string& user, app::msgwire::InteractNotice n) { arena.report(user, std::move(n)); });
    devserver::ChatRoutes chat(server, loginGame);
    devserver::MailRoutes mail(server, loginGame);
    devserver::SocialRoutes social(server, loginGame, modes);
    // Takes modes, social and mail, so it has to come after all three.
    devserver::FriendRoutes friendRoutes(server, loginGame, modes, social, mail);
    // Limited purchase, VIP packs, monthly cards, the daily supply and gift codes.
    devserver::WelfareOptions welfareOptions;
    welfareOptions.limitedPurchase = limitedPurchase;
    // Uses the codes this run loaded; left at nullptr, the option would fall back to the shipped
    // ones.
    welfareOptions.giftCodes = &tables->giftCodes;
    devserver::WelfareRoutes welfare(server, loginGame, welfareOptions);
    devserver::RonglianRoutes ronglian(server, loginGame, {}, &tables->ronglian);
    devserver::CampaignRoutes campaign(server, loginGame, tables->monsters);
    std::printf("devserver: seed %llu\n", (unsigned long long)loginGame.seed());
    // The catalogues are loaded first because the message name is looked up in them. An unknown
    // name ends the program with code 2 before the server opens its ports.
    if (!line->cutAfter.empty()) {
        app::loadCatalogues();
        const std::optional<engine::MsgId> cut = app::msgIdByName(line->cutAfter);
        if (!cut) {
            std::fprintf(stderr, "devserver: --cut-after names no message: %s\n", line->cutAfter.c_str());
            return 2;
        }
        server.cutAfterSending(devserver::Side::Game, *cut, SIZE_MAX);
        std::printf("devserver: each game connection closes right after %s\n", line->cutAfter.c_str());
    }
    // Started only now that the routes are built and the cut is set, so no client meets a
    // half-equipped server.
    if (!server.start())
        return 1;
    std::printf("devserver: login server 127.0.0.1:%d, game server 127.0.0.1:%d\n", server.lsPort(), server.msPort());
    std::fflush(stdout);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Stopped explicitly while the routes still exist: they were declared after server, so on
    // return they are destroyed before it.
    server.stop();
    return 0;
}
