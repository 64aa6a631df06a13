#pragma once
// The older equipment screen (`UI_Equip`): five tabs over the equipment manager, the list with its
// detail panel for the first three ("装备列表", "装备强化", "装备洗炼"), the decompose grid and the
// fragment grid; the silver and yuanbao counters and the exit button. It sits in the older
// screens' frame (its sheet "ui_image/equip/equip" released after the pop-back).
//
// A tab is shown by its name (`switchDisplay`): the tab already shown changes nothing; otherwise
// ("equip_ctrl", "disableAll") hides every content view before the tab's own is shown. A tab tap
// switches by the bar's tab name without jump or GUID; the highlight moves with `updateButton`
// only when a GUID of a held piece is given (an unheld GUID counts as none).
#include <memory>
#include <string>

#include "app/views/gameWorld/legacy/LegacyFrame.h"
#include "app/views/gameWorld/legacy/navigation_node.h"

namespace app {

class equip_conventional_view;
class equip_fenjie_view;
class equip_fragment_view;

inline constexpr const char* kEquipLayout = "ui_instance/equip/equip_layer";
inline constexpr const char* kEquipRes = "ui_image/equip/equip";

// The five tabs in the bar's order: name and index.
struct EquipTab {
    const char* name;
    int index;
};
inline constexpr EquipTab kEquipTabs[] = {
    {"装备列表", 1}, {"装备强化", 2}, {"装备洗炼", 3}, {"装备分解", 4}, {"装备碎片", 5}};

class UI_Equip : public legacy::LegacyFrame {
public:
    UI_Equip();
    ~UI_Equip() override;
    std::string_view typeName() const override { return "UI_Equip"; }

    void switchDisplay(const std::string& target, bool jumpToTop, const std::string& guid);
    void updateYinliang();
    void updateYuanbao();

    const std::string& shownTab() const { return shown_; }
    legacy::equip_navigation_node* bar() const { return bar_.get(); }
    equip_conventional_view* conventional() const { return list_.get(); }
    equip_fenjie_view* fenjie() const { return fenjie_.get(); }
    equip_fragment_view* fragments() const { return fragment_.get(); }

protected:
    // A tab tap: the bar's tab of that index by name, without jump or GUID.
    void showTab(int index) override;

private:
    std::string shown_;
    std::unique_ptr<legacy::equip_navigation_node> bar_;
    std::unique_ptr<equip_conventional_view> list_;
    std::unique_ptr<equip_fenjie_view> fenjie_;
    std::unique_ptr<equip_fragment_view> fragment_;
};

} // namespace app
