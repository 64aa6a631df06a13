/*
 * Switches the hiring screen between two panels through a radio pair of check boxes. A touch or a
 * call by name changes the selection, and the tab list reports the new tab's name to the root,
 * which hides the old panel, requests fresh data and shows the new one. That report arrives
 * synchronously, inside the selecting call, so both panels must exist before the first tab is
 * selected.
 */
#include "app/views/gameWorld/guyong/controler_guyong_system_main_layer.h"

#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/guyong/controler_guyong_main_node.h"
#include "app/views/gameWorld/guyong/yongjun_list/controler_yongjun_list_main_node.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/CheckBox.h"

namespace app {

namespace {
constexpr const char* kOwner = "controler_guyong_system_main_layer";
constexpr const char* kTabOwner = "controler_guyong_tab_list";

int indexOf(const std::string& name) {
    // 0 stands for an unknown name, which setSelectedTab turns into a warning without touching the
    // selection.
    return name == kTabGuyong ? 1 : name == kTabYongjun ? 2 : 0;
}
const char* nameOf(int index) {
    return index == 2 ? kTabYongjun : kTabGuyong;
}
} // namespace

controler_guyong_tab_list::controler_guyong_tab_list(engine::Node* view) : view_(view) {
    for (int i = 1; i <= 2; ++i)
        if (engine::ui::CheckBox* box = tab(i)) {
            box->setSelected(false);
            box->addEventListener([this, box](engine::ui::Widget*, engine::ui::CheckBox::EventType t) {
                touched(box, t == engine::ui::CheckBox::EventType::SELECTED);
            });
        }
}

engine::ui::CheckBox* controler_guyong_tab_list::tab(int index) const {
    return base::needAs<engine::ui::CheckBox>(view_, "tab" + std::to_string(index), kTabOwner);
}

void controler_guyong_tab_list::setSelectedTab(const std::string& name) {
    const int index = indexOf(name);
    engine::ui::CheckBox* box = index ? tab(index) : nullptr;
    if (!box) {
        engine::logWarn("guyong", "no hiring tab is named ", name, "; the selection stays");
        return;
    }
    // Before the first selection this is 0, which differs from a tab tagged 1 or 2, so the opening
    // call reaches the callback.
    const int before = selected_ ? selected_->getTag() : 0;
    if (selected_)
        selected_->setSelected(false);
    box->setSelected(true);
    selected_ = box;
    if (before != box->getTag() && callback_)
        callback_(box, "selectedTabChange", Value::record({{"curSelTabName", name}}));
}

void controler_guyong_tab_list::touched(engine::ui::CheckBox* box, bool nowSelected) {
    // The box has already flipped itself when this event arrives, so a touch on the selected tab
    // has turned it off and it must be put back on; otherwise no tab would look selected.
    if (!nowSelected || box == selected_) {
        box->setSelected(true); // the selected tab stays selected; nothing fires
        return;
    }
    if (selected_)
        selected_->setSelected(false);
    // Stored before the callback runs, so a listener that asks for the selected tab gets the new
    // one.
    selected_ = box;
    if (callback_)
        callback_(box, "selectedTabChange", Value::record({{"curSelTabName", nameOf(box->getTag())}}));
}

controler_guyong_system_main_layer::controler_guyong_system_main_layer(engine::NodePtr view) : view_(std::move(view)) {
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    view_->setContentSize(visible);
    view_->setPosition(director->getVisibleOrigin());
    if (engine::Node* shadow = view_->getChildByName("shadow_layout"))
        shadow->setContentSize(visible);
    list_ = std::make_unique<controler_yongjun_list_main_node>(base::need(view_.get(), "yongjun_list", kOwner));
    own_ = std::make_unique<controler_guyong_main_node>(base::need(view_.get(), "guyong", kOwner));
    tabs_ = std::make_unique<controler_guyong_tab_list>(base::need(view_.get(), "tabList", kOwner));
    tabs_->addEventListener([this](engine::Node*, const std::string& event, const Value& data) {
        if (event == "selectedTabChange")
            onTab(data.get("curSelTabName").asText(""));
    });
    // Both panels are hidden first because onTab hides just the panel named by current_, which is
    // still 0 here; a panel left visible would stay under the other.
    list_->setVisible(false);
    own_->setVisible(false);
    tabs_->setSelectedTab(kTabGuyong);
}

controler_guyong_system_main_layer::~controler_guyong_system_main_layer() = default;

void controler_guyong_system_main_layer::onTab(const std::string& name) {
    // current_ still names the previous panel at this point; with 0, on the first call, nothing is
    // hidden.
    if (current_ == 1)
        own_->setVisible(false);
    else if (current_ == 2)
        list_->setVisible(false);
    if (name == kTabGuyong) {
        current_ = 1;
        gameTcp().SendMessage(MSG_C2MS_HIRESYS_GET_INFO);
        own_->setVisible(true);
    } else {
        current_ = 2;
        // The page comes from the list panel itself, so returning to this tab asks again for the
        // page the player left.
        gameTcp().SendMessage(MSG_C2MS_HIRESYS_HIRELING_INFO, {int64_t(list_->getCurPageIdx())});
        list_->setVisible(true);
    }
}

} // namespace app
