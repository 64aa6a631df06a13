// Development server: the login server and the game server on loopback.
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/DevServer.h"
#include "server/Usage.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = devserver::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "devserver: %s\n%s", error.c_str(), devserver::usage().c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(devserver::usage().c_str(), stdout);
        return 0;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    devserver::Options options;
    options.lsPort = line->lsPort;
    options.msPort = line->msPort;
    options.transcriptSink = [](const std::string& text) {
        std::fputs((text + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    options.transcriptLimit = 10000;
    devserver::DevServer server(std::move(options));
    if (!server.start()) return 1;
    std::printf("devserver: login server 127.0.0.1:%d, game server 127.0.0.1:%d\n", server.lsPort(), server.msPort());
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return 0;
}
