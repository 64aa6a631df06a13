#pragma once
// The hiring screen's root (`controler_guyong_system_main_layer`) and its tabs
// (`controler_guyong_tab_list`). The root builds, in this order, the hireling list panel over
// `yongjun_list`, the own hire panel over `guyong` and the tabs over `tabList`, shows one panel at
// a time and asks for a panel's data every time its tab is chosen: "雇佣" (1) sends
// MSG_C2MS_HIRESYS_GET_INFO, "佣军列表" (2) MSG_C2MS_HIRESYS_HIRELING_INFO with the list's current
// page. The tabs are one radio group: touching the selected tab selects it again and fires nothing.
#include <functional>
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "engine/core/Node.h"

namespace engine::ui {
class CheckBox;
}

namespace app {

class controler_guyong_main_node;
class controler_yongjun_list_main_node;

inline constexpr const char* kTabGuyong = "雇佣";
inline constexpr const char* kTabYongjun = "佣军列表";

class controler_guyong_tab_list {
public:
    using Callback = std::function<void(engine::Node* sender, const std::string& event, const Value& data)>;
    explicit controler_guyong_tab_list(engine::Node* view);
    void addEventListener(Callback cb) { callback_ = std::move(cb); }
    // Selects the named tab; fires "selectedTabChange" {curSelTabName} when its index differs from
    // the tab selected before (always at the first call).
    void setSelectedTab(const std::string& name);
    engine::ui::CheckBox* selected() const { return selected_; }
    engine::ui::CheckBox* tab(int index) const;

private:
    void touched(engine::ui::CheckBox* box, bool nowSelected);

    engine::Node* view_ = nullptr;
    engine::ui::CheckBox* selected_ = nullptr;
    Callback callback_;
};

class controler_guyong_system_main_layer {
public:
    explicit controler_guyong_system_main_layer(engine::NodePtr view);
    ~controler_guyong_system_main_layer();
    engine::Node* getView() const { return view_.get(); }
    controler_guyong_main_node* ownPanel() const { return own_.get(); }
    controler_yongjun_list_main_node* listPanel() const { return list_.get(); }
    controler_guyong_tab_list* tabs() const { return tabs_.get(); }
    // The panel now shown: 1 own hire, 2 hireling list, 0 none.
    int current() const { return current_; }

private:
    void onTab(const std::string& name);

    engine::NodePtr view_;
    std::unique_ptr<controler_yongjun_list_main_node> list_;
    std::unique_ptr<controler_guyong_main_node> own_;
    std::unique_ptr<controler_guyong_tab_list> tabs_;
    int current_ = 0;
};

} // namespace app
