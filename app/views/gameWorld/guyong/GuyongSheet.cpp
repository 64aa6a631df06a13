/*
 * Counts the open screens that use one sprite sheet: the first hold loads the frames, and the last
 * release lets them go through ResHold, under the entry registered here.
 */
#include "app/views/gameWorld/guyong/GuyongSheet.h"

#include "app/commonLib/ResHold.h"
#include "app/config/ResFrameConfig.h"
#include "engine/texture/SpriteFrameCache.h"

namespace app {

void registerGuyongSheet() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/guyong/widget/";
    sheet.res = {"guyong_plist"};
    ResConfig()[kGuyongSheetKey] = sheet;
}

int guyongSheetHolders() {
    return ResHold::holders(kGuyongSheetKey);
}

GuyongSheetHold::GuyongSheetHold() {
    registerGuyongSheet();
    // Checked before this hold takes its own count, so zero means no other screen has the frames
    // loaded.
    if (ResHold::holders(kGuyongSheetKey) == 0)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_image/guyong/widget/guyong_plist.plist");
    hold_ = ResHold(kGuyongSheetKey);
}

GuyongSheetHold::~GuyongSheetHold() {
    release();
}

void GuyongSheetHold::release() {
    hold_.release();
}

} // namespace app
