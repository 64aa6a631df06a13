// Development server: login server, game server and update server on loopback.
#include <cstdio>
#include <cstring>

#include "server/Usage.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(devserver::usage().c_str(), stdout);
            return 0;
        }
    }
    std::fputs(devserver::usage().c_str(), stderr);
    return 0;
}
