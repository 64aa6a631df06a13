#pragma once
// The net loader: the connection object, the handler table, then every reply-handler module in
// its fixed order (a later registration under an id replaces an earlier one, so the order
// decides which handler is in force). The message catalogue must be loaded first: a handler is
// stored under an id, and an id is 0 until its catalogue has numbered it.
#include <span>
#include <string_view>

namespace app {

class MessageLogic;

struct NetHandlerModule {
    std::string_view name;
    void (*load)(MessageLogic&);
};

// The handler modules in load order.
std::span<const NetHandlerModule> netHandlerModules();

// Loads everything once per process; later calls do nothing. Loads the catalogues when they
// are not loaded yet (a CatalogueError from them passes through: loading cannot go on).
void net_init();
// Tears the connection object and the handler table down so that net_init runs again (tests).
void net_reset();

} // namespace app
