/*
 * Builds the content views inside one frame and decides which of them is seen. A tab name, given
 * by an opening or found by showTab from a tapped index, goes through switchDisplay, which hides
 * the views by a bus event and then shows one. The two money counters are read from the player's
 * record at construction and again when their change events arrive.
 */
#include "app/views/gameWorld/equip/UI_Equip.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/equip/equip_common.h"
#include "app/views/gameWorld/equip/equip_conventional_view.h"
#include "app/views/gameWorld/equip/equip_grids.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kOwner = "UI_Equip";

// Answers 0 for a name outside the table; real indexes start at 1, so 0 falls through to the
// warning in switchDisplay.
int tabIndex(const std::string& name) {
    for (const EquipTab& t : kEquipTabs)
        if (name == t.name)
            return t.index;
    return 0;
}
} // namespace

UI_Equip::UI_Equip()
    : LegacyFrame(kOwner, kEquipLayout, {{kEquipRes, legacy::sheetRecord("ui_image/equip/", "equip"), true}}) {
    listen({
        tabTaps(equipui::kModule),
        mainpage::on("model_playerBaseAttr", "goldChange", [this](engine::EventCustom&) { updateYinliang(); }),
        mainpage::on("model_playerBaseAttr", "yuanBaoChange", [this](engine::EventCustom&) { updateYuanbao(); }),
    });
    engine::Node* guide = header();
    bar_ = std::make_unique<legacy::equip_navigation_node>(guide ? base::needChild(guide, "navigation_node", kOwner)
                                                                 : nullptr);
    list_ = std::make_unique<equip_conventional_view>(content("conventional_node"));
    fenjie_ = std::make_unique<equip_fenjie_view>(content("fenjie_node"));
    fragment_ = std::make_unique<equip_fragment_view>(content("fragment_node"));
    base::bindButton(guide, "button_exit", kOwner, [this](engine::ui::Widget*) { close(); });
    updateYinliang();
    updateYuanbao();
}

UI_Equip::~UI_Equip() = default;

void UI_Equip::updateYinliang() {
    base::setText(part("yinliang_count"), std::to_string(MAIN_PLAYER().getBaseAttr()._gold));
}

void UI_Equip::updateYuanbao() {
    base::setText(part("yuanbao_count"), std::to_string(MAIN_PLAYER().getBaseAttr()._yuanBao));
}

void UI_Equip::switchDisplay(const std::string& target, bool jumpToTop, const std::string& guid) {
    // A repeat of the shown tab returns before guid and jumpToTop are read, so it cannot move the
    // detail panel to another piece.
    if (target == shown_)
        return;
    shown_ = target;
    // The hiding has to come first: the view about to be shown hears this event too, and sent
    // after display it would hide that view again.
    dispatchGlobaleEvent(equipui::kModule, "disableAll", Value::table());
    const int index = tabIndex(target);
    if (index >= 1 && index <= 3) {
        list_->display(target, jumpToTop, guid);
        // showTab passes an empty GUID, for which held gives null, so a tap does not reach
        // updateButton from here.
        if (equipui::held(guid) && bar_)
            bar_->updateButton(index);
    } else if (index == 4) {
        fenjie_->display(target);
    } else if (index == 5) {
        fragment_->display(target);
    } else {
        engine::logWarn(equipui::kTag, kOwner, ": no tab is named ", target, "; no content is shown");
    }
}

void UI_Equip::showTab(int index) {
    // Indexes count from 1 and the bar's list from 0, so tab 4 reads entry 3. Index 0 would pass
    // the size test alone and then wrap to a huge subscript, hence the separate lower bound.
    if (!bar_ || index < 1 || size_t(index) > bar_->list().size()) {
        engine::logWarn(equipui::kTag, kOwner, ": a tab tap of index ", index, ", which no tab has; ignored");
        return;
    }
    switchDisplay(bar_->list()[size_t(index - 1)].name, false, "");
}

} // namespace app
