#pragma once
// The smelting screen (`UI_Ronglian`): three tabs over three pages in the layout's node "guide",
// tab 1 the smelting page, tab 2 the rebirth page, tab 3 the exchange shop. Tab 3 sends the shop's
// open request and switches only on a reply; every shop reply (open, refresh, and the buy's
// follow-up open) selects tab 3 whatever was chosen since. The badge of tab 3 ("rl_sxcs") is set
// when the screen is built and each time tab 3 is shown. Exit removes the badge and the screen at
// once, then releases the sheet. The sheet "ui_image/ronglian/ronglian" is entered in ResConfig and
// loaded when the screen is made (the layout loader reads no sheets).
#include <memory>
#include <string>

#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/ronglian/ronglian_pages.h"
#include "app/views/gameWorld/ronglian/ronglian_view.h"

namespace app {

inline constexpr const char* kRonglianLayout = "ui_instance/ronglian/ronglian_layer";
inline constexpr const char* kRonglianRes = "ui_image/ronglian/ronglian";

class UI_Ronglian : public ViewBase {
public:
    static std::shared_ptr<UI_Ronglian> create();
    UI_Ronglian();
    std::string_view typeName() const override { return "UI_Ronglian"; }

    // The pop-out; at its end the guide positions and {"熔炼", "create"}.
    void popOut();
    void close();
    void updateButton(int tab);
    void updateDisplay(int tab);
    void openronglianshop();
    void updateGuidePos();
    int currentTab() const { return tab_; }
    engine::Node* part(std::string_view name) const;
    ronglian_view* ronglian() const { return ronglian_.get(); }
    chongsheng_view* chongsheng() const { return chongsheng_.get(); }
    chongzhu_view* chongzhu() const { return chongzhu_.get(); }

private:
    void wire();
    void listen();
    void fitToVisible();
    void onTipStateChange();

    int tab_ = 1;
    std::unique_ptr<ronglian_view> ronglian_;
    std::unique_ptr<chongsheng_view> chongsheng_;
    std::unique_ptr<chongzhu_view> chongzhu_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
