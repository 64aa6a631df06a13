#include "app/commands/G_onCommand.h"

#include "engine/base/Log.h"

namespace app {

namespace {
bool g_testCommands = false;
}

std::map<std::string, DebugCommand>& G_onCommand() {
    static std::map<std::string, DebugCommand> table;
    return table;
}

void loadTestCommands() {
    g_testCommands = true;
}
bool testCommandsLoaded() {
    return g_testCommands;
}

void resetDebugCommands() {
    G_onCommand().clear();
    g_testCommands = false;
}

bool runDebugCommand(const std::string& name, const std::vector<std::string>& args) {
    auto it = G_onCommand().find(name);
    if (it == G_onCommand().end()) {
        engine::logWarn("G_onCommand", "no debug command ", name);
        return false;
    }
    it->second(args);
    return true;
}

} // namespace app
