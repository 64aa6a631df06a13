#pragma once
// The older activity screen (`legacy::UI_Huodong`): three tabs ("签到", "首充礼包", "各种活动")
// over one page (huodong_scrollview); only the sign-in tab has content. Every open makes a new
// screen; only its exit closes it, and the close releases the activity sheet.
#include <memory>

#include "app/views/gameWorld/huodong/huodong_scrollview.h"
#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"

namespace app::legacy {

inline constexpr const char* kHuodongLayout = "ui_instance/huodong/huodong_layer";
inline constexpr const char* kHuodongRes = "ui_image/huodong/huodong";

class UI_Huodong : public LegacyFrame {
public:
    UI_Huodong();
    ~UI_Huodong() override;
    std::string_view typeName() const override { return "legacy::UI_Huodong"; }

    // Shows the page of the event's `sender.index`.
    void subtitleClicked(const Value& payload);

    huodong_navigation_node* navigation() const { return bar_.get(); }
    huodong_scrollview* page() const { return page_.get(); }

private:
    std::unique_ptr<huodong_navigation_node> bar_;
    std::unique_ptr<huodong_scrollview> page_;
};

} // namespace app::legacy
