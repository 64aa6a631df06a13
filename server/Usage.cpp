#include "server/Usage.h"
namespace devserver {
std::string usage() {
    return "usage: devserver [--serve] [--login-port N] [--game-port N] [--http-port N] [--state FILE]\n"
           "The login, game and update servers are not served yet; this build only prints its usage.\n";
}
} // namespace devserver
