/*
 * Gives the base one opener, the sign-in reply's number as text, then has it listen.
 */
#include "app/views/gameWorld/huodong/huodongSystem.h"

#include "app/public/msg_s2c.h"

namespace app::legacy {

huodongSystem::huodongSystem()
    : LegacySystem("legacy::huodongSystem", {{"netMsg", std::to_string(MSG_MS2C_START_QIANDAO)}},
                   "the older activity screen") {
    hearOpeners();
}

} // namespace app::legacy
