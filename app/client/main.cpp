// The client's entry point.
#include <csignal>

#include "app/client/ClientMain.h"

namespace {
// Atomic because the signal handler writes it; clientMain gets this same object, since an atomic
// cannot be copied.
std::atomic<bool> g_stop{false};
void onSignal(int) {
    g_stop.store(true);
}
} // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    return app::clientMain(std::vector<std::string>(argv + 1, argv + argc), g_stop);
}
