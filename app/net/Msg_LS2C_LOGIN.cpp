// Reply handlers: the login server's token and registration replies.
// Its handlers are not written yet: the module loads in its place in the order and registers
// nothing, so these replies are logged as having no handler.
#include "app/net/handler_modules.h"

namespace app {

void Msg_LS2C_LOGIN_load(MessageLogic&) {}

} // namespace app
