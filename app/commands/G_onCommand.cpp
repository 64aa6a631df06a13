/*
 * Keeps the debug commands in one process-wide map of groups and runs one by two lookups, group
 * then name. The loaders fill their tables in place inside that map, so emptying it also ends the
 * life of the table TEST_CMD_SERVER_MSG points to.
 */
#include "app/commands/G_onCommand.h"

#include <random>

#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "G_onCommand";

std::mt19937_64& draws() {
    static std::mt19937_64 random(std::random_device{}());
    return random;
}
} // namespace

std::map<std::string, DebugCommandTable>& G_onCommand() {
    static std::map<std::string, DebugCommandTable> registry;
    return registry;
}

DebugCommandTable* TEST_CMD_SERVER_MSG() {
    // find, not [], so that asking does not create an empty group.
    auto it = G_onCommand().find("cmd_test_serverMsg");
    return it == G_onCommand().end() ? nullptr : &it->second;
}

void loadTestCommands() {
    load_cmd_test_chat(G_onCommand()["cmd_test_chat"]);
    load_cmd_test_serverMsg(G_onCommand()["cmd_test_serverMsg"]);
}

void resetDebugCommands() {
    G_onCommand().clear();
}

bool runDebugCommand(const std::string& group, const std::string& name, const Value& arg) {
    auto g = G_onCommand().find(group);
    if (g == G_onCommand().end()) {
        engine::logWarn(kTag, "no debug command group ", group, ": nothing runs");
        return false;
    }
    auto c = g->second.find(name);
    if (c == g->second.end()) {
        engine::logWarn(kTag, "no debug command ", name, " in ", group, ": nothing runs");
        return false;
    }
    c->second(arg);
    return true;
}

void seedDebugCommands(uint64_t seed) {
    draws().seed(seed);
}

uint64_t debugCommandDraw(uint64_t bound) {
    // Both ends are inclusive, hence bound - 1: a bound of 2 draws 0 or 1.
    return std::uniform_int_distribution<uint64_t>(0, bound - 1)(draws());
}

} // namespace app
