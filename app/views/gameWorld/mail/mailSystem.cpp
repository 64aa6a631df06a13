/*
 * Constructs the mail screen with its first tab showing, and a system that starts hearing its
 * opener when constructed.
 */
#include "app/views/gameWorld/mail/mailSystem.h"

namespace app::legacy {

UI_Mail::UI_Mail() : LegacyListFrame("UI_Mail", kMailLayout, {{kMailRes, sheetRecord("ui_image/mail/", "mail")}}) {
    passHeaderTouches();
    showTab(1);
}

mailSystem::mailSystem()
    : LegacySystem("legacy::mailSystem", {{"mainpage_popup_buttons2", "youjian_touched"}}, "the older mail screen") {
    hearOpeners();
}

} // namespace app::legacy
