#pragma once
// Every process-wide instance of the client, and of the engine under it, with the call that puts
// it back as a fresh process finds it. resetProcess() runs the whole list in its order: what
// holds timers, listeners or transfers goes before the scheduler, the bus and the loop it uses,
// and the engine's own singletons go last. A new process-wide instance adds its entry here.
//
// The message and result-code catalogues stay: loading them again gives the same ids, and the
// values that reach the code (MSG_MS2C_...) are constants of the build, not of a run.
#include <span>

namespace app {

struct ProcessResetEntry {
    const char* name; // the instance, as the log and a failing test name it
    void (*reset)();
};

// The list, in the order resetProcess() runs it.
std::span<const ProcessResetEntry> processResets();

// Returns the process to the state of a fresh start (stops transfers, closes the connection,
// drops the application, the models, the tables, the loaded modules and the engine's singletons).
// Calling it on a fresh process, or twice, does nothing more.
void resetProcess();

} // namespace app
