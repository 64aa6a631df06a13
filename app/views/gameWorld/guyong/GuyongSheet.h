#pragma once
// The sheet "ui_image/guyong/widget" of the hiring and the rankings screens. Both enter it in
// ResConfig and release it when they close; as the two can be open at once (the hiring screen
// opens without a shade, the rankings entry stays reachable beside it), each open screen holds one
// count of it and the sheet's frames go with the last count only, so that closing one screen never
// takes the frames from the other.
//
//   GuyongSheetHold sheet_;   // in the screen: loaded when made
//   sheet_.release();         // at the screen's exit (the destructor releases a count not let go)
#include "app/commonLib/ResHold.h"

namespace app {

inline constexpr const char* kGuyongSheetKey = "ui_image/guyong/widget";

// Enters the key in ResConfig (kind "plist", folder "ui_image/guyong/widget/", sheet "guyong_plist").
void registerGuyongSheet();
// The screens' counts on the sheet now.
int guyongSheetHolders();

class GuyongSheetHold {
public:
    GuyongSheetHold();  // registers the key, loads the frames and takes a count
    ~GuyongSheetHold(); // release()
    GuyongSheetHold(const GuyongSheetHold&) = delete;
    GuyongSheetHold& operator=(const GuyongSheetHold&) = delete;
    // Lets the count go (once); the last count out releases the sheet.
    void release();

private:
    ResHold hold_;
};

} // namespace app
