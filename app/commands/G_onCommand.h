#pragma once
// The debug commands: plain functions that stand for one server reply each, faking it without a
// game server, kept in one registry of named groups. A group maps a command name (the name of
// the reply it fakes) to its function; a command takes one argument. The registry always
// exists; with the debug level above 0 start-up loads the chat group "cmd_test_chat", then the
// server-message group "cmd_test_serverMsg" (also TEST_CMD_SERVER_MSG). Nothing in the client
// calls them: a developer runs one by group and name.
//
//   runDebugCommand("cmd_test_chat", "MSG_MS2C_SEND_WORLD_CHAT", Value::record({{"sendContent", "hi"}}));
//   runDebugCommand("cmd_test_serverMsg", "MSG_MS2C_BACKPACK");
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/commonLib/Value.h"

namespace app {

using DebugCommand = std::function<void(const Value& arg)>;
using DebugCommandTable = std::map<std::string, DebugCommand>;

// Group name to command table; empty until the test groups are loaded.
std::map<std::string, DebugCommandTable>& G_onCommand();
// The "cmd_test_serverMsg" table, or null before it is loaded.
DebugCommandTable* TEST_CMD_SERVER_MSG();
// Loads the chat group, then the server-message group (start-up, when the debug level is above 0).
void loadTestCommands();
// Empties the registry (a clean process state for tests).
void resetDebugCommands();
// Runs a command by group and name with its argument; an unknown group or command is logged and
// runs nothing (false).
bool runDebugCommand(const std::string& group, const std::string& name, const Value& arg = {});
// Seeds the draw of the chat commands' VIP levels (tests).
void seedDebugCommands(uint64_t seed);

// The two groups' loaders (G_onCommand.cpp calls them in this order).
void load_cmd_test_chat(DebugCommandTable& table);
void load_cmd_test_serverMsg(DebugCommandTable& table);
// The random source of the commands' made-up values.
uint64_t debugCommandDraw(uint64_t bound);

} // namespace app
