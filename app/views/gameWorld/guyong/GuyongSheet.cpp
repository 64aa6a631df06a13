#include "app/views/gameWorld/guyong/GuyongSheet.h"

#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/config/ResFrameConfig.h"
#include "engine/texture/SpriteFrameCache.h"

namespace app {

namespace {
int& holders() {
    static int n = 0;
    return n;
}
} // namespace

void registerGuyongSheet() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/guyong/widget/";
    sheet.res = {"guyong_plist"};
    ResConfig()[kGuyongSheetKey] = sheet;
}

int guyongSheetHolders() {
    return holders();
}

GuyongSheetHold::GuyongSheetHold() {
    registerGuyongSheet();
    if (holders()++ == 0)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_image/guyong/widget/guyong_plist.plist");
}

GuyongSheetHold::~GuyongSheetHold() {
    release();
}

void GuyongSheetHold::release() {
    if (!held_)
        return;
    held_ = false;
    if (--holders() == 0)
        release_res(kGuyongSheetKey);
}

} // namespace app
