// Reply handlers: mail.
// Its handlers are not written yet: the module loads in its place in the order and registers
// nothing, so these replies are logged as having no handler.
#include "app/net/handler_modules.h"

namespace app {

void Msg_MS2C_MAIL_load(MessageLogic&) {}

} // namespace app
