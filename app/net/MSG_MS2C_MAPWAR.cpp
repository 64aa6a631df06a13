// Reply handlers: the guild city war.
// Its handlers are not written yet: the module loads in its place in the order and registers
// nothing, so these replies are logged as having no handler.
#include "app/net/handler_modules.h"

namespace app {

void MSG_MS2C_MAPWAR_load(MessageLogic&) {}

} // namespace app
