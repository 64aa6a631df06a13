#pragma once
// The older activity screen (`legacy::UI_Huodong`): three tabs ("签到", "首充礼包", "各种活动")
// over one page (huodong_scrollview); only the sign-in tab has content. Every open makes a new
// screen; only its exit closes it, and the close releases the activity sheet.
#include "app/views/gameWorld/huodong/huodong_scrollview.h"
#include "app/views/gameWorld/legacy/LegacyListFrame.h"

namespace app::legacy {

inline constexpr const char* kHuodongLayout = "ui_instance/huodong/huodong_layer";
inline constexpr const char* kHuodongRes = "ui_image/huodong/huodong";

class UI_Huodong : public LegacyListFrame<Family::huodong, huodong_scrollview> {
public:
    UI_Huodong();
    std::string_view typeName() const override { return "legacy::UI_Huodong"; }

    huodong_scrollview* page() const { return list(); }
};

} // namespace app::legacy
