/*
 * Names the event pair that opens the older shop, then starts listening.
 */
#include "app/views/gameWorld/market/marketSystem.h"

namespace app::legacy {

marketSystem::marketSystem()
    : LegacySystem("legacy::marketSystem", {{"mainpage_popup_buttons2", "shangcheng_touched"}}, "the older shop") {
    hearOpeners();
}

} // namespace app::legacy
