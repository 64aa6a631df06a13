/*
 * Builds the screen from its layout and sheet, then opens on tab 1.
 */
#include "app/views/gameWorld/huodong/UI_Huodong.h"

namespace app::legacy {

UI_Huodong::UI_Huodong()
    : LegacyListFrame("UI_Huodong", kHuodongLayout, {{kHuodongRes, sheetRecord("ui_image/huodong/", "huodong")}}) {
    showTab(1);
}

} // namespace app::legacy
