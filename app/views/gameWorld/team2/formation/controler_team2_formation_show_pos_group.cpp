/*
 * Lays the team's main heroes out on the cells of a formation and turns a drag between two cells
 * into a swap request. updateAllView combines the stored formation and hero list into each cell's
 * place number, open state and hero. Cell touches arrive in cellEvent: a begin makes its cell the
 * selected one, and that selection is later the source of the drop. The listener hears the outcome
 * through report, and the cells change only at the next updateAllView.
 */
#include "app/views/gameWorld/team2/formation/controler_team2_formation_show_pos_group.h"

#include "app/models/player/team/model_teamManager.h"
#include "app/public/formationConfig.h"
#include "app/public/global_def.h"
#include "app/views/gameWorld/team2/formation/formation_common.h"
#include "engine/base/Log.h"

namespace app {

using base::need;
using team2formation::kTag;

namespace {
constexpr const char* kOwner = "controler_team2_formation_show_pos_group";
} // namespace

controler_team2_formation_show_pos_group::controler_team2_formation_show_pos_group(engine::Node* root) : root_(root) {
    const size_t count = root_ ? root_->getChildren().size() : 0;
    for (size_t i = 1; i <= count; ++i) {
        engine::Node* node = need(root_, "pos" + std::to_string(i), kOwner);
        if (!node)
            break; // later cells would not match their numbers
        auto c = std::make_unique<controler_team2_formation_show_pos_node>(node, int(i));
        // Forwards to this grid, which owns the cells, so the captured pointer outlives each
        // callback.
        c->addEventListener([this](controler_team2_formation_show_pos_node* sender, const std::string& event) {
            cellEvent(sender, event);
        });
        cells_.push_back(std::move(c));
    }
    // Gives the grid a selected cell from the start, unless no cell was found. It is silent, as no
    // listener is attached yet.
    setCurSelPos(1);
}

controler_team2_formation_show_pos_node* controler_team2_formation_show_pos_group::cell(int idx) const {
    // Numbers start at 1 and the vector at 0, so cell 9 is cells_[8]. The first test keeps 0 and
    // the initial -1 from reaching the cast.
    return idx >= 1 && size_t(idx) <= cells_.size() ? cells_[size_t(idx - 1)].get() : nullptr;
}

void controler_team2_formation_show_pos_group::updateAllView() {
    const bool known = get_formationData(formationID_) != nullptr;
    if (!known)
        engine::logWarn(kTag, kOwner, ": formation ", formationID_, " has no row; every cell is closed");
    for (const auto& c : cells_) {
        const int at = c->getIdxInGroup();
        // The table is asked for a place only when the formation has this cell. If place 2 stands
        // on cell 5, cell 5 gets number 2 and opens; a cell the formation does not use gets -1 and
        // closes.
        const std::optional<int> place = known && formationConfig_hasStandPos(formationID_, at)
                                             ? formationConfig_getOpenposIdxWithStandPos(formationID_, at)
                                             : std::nullopt;
        c->setZhuLiIdx(place.value_or(-1));
        c->setEnable(place.has_value());
        // Starts as null for each cell, so a hero that has moved away does not stay on its old
        // cell.
        model_team_battleHeroPos* standing = nullptr;
        if (known)
            for (model_team_battleHeroPos* p : zhuLiList_)
                if (p && p->getStandPosOnWar(formationID_) == at) {
                    // The first matching position wins if two claim the same cell.
                    standing = p;
                    break;
                }
        c->setBattlePos(standing);
        // Must follow setBattlePos, because the cell draws from the position it holds at that
        // moment.
        c->updateAllView();
    }
}

controler_team2_formation_show_pos_node*
controler_team2_formation_show_pos_group::getPosWithTouchPos(engine::Vec2 worldPoint) const {
    for (const auto& c : cells_)
        if (c->containsPoint(worldPoint))
            return c->isEnable() ? c.get() : nullptr;
    return nullptr;
}

void controler_team2_formation_show_pos_group::setCurSelPos(int idx) {
    controler_team2_formation_show_pos_node* wanted = cell(idx);
    if (!wanted || idx == selected_)
        return;
    if (controler_team2_formation_show_pos_node* old = getCurSelectedPos())
        old->setSelected(false);
    // Changed after the old cell was unmarked, since getCurSelectedPos reads this number, and
    // before the report, so the listener sees the new cell.
    selected_ = idx;
    wanted->setSelected(true);
    report("curSelectedPosChange");
}

void controler_team2_formation_show_pos_group::cellEvent(controler_team2_formation_show_pos_node* sender,
                                                         const std::string& event) {
    if (event == "posTouchBegan") {
        // Selecting comes before the report because the listener takes the drag's source from the
        // selection. Touching the cell already selected changes nothing here, yet the begin is
        // still reported.
        setCurSelPos(sender->getIdxInGroup());
        report(event);
    } else if (event == "posTouchCanceled") {
        dropped();
    } else {
        report(event);
    }
}

// The source is the cell the touch began on. Only a source holding a hero has a target, and a
// target is reported only when its swap request went out: a place that no position holds sends
// nothing, and the owner then gives the source its icon back.
void controler_team2_formation_show_pos_group::dropped() {
    controler_team2_formation_show_pos_node* source = getCurSelectedPos();
    controler_team2_formation_show_pos_node* target = nullptr;
    const model_team_battleHeroPos* pos = source ? source->getBattlePos() : nullptr;
    if (pos && pos->getHeroGUID() != NULL_GUID) {
        // The end point comes from the source, as the widget where the touch began follows the
        // finger to the end, even over other cells.
        target = getPosWithTouchPos(source->getTouchEndPos());
        // The request takes battle places, not cell numbers: dragging place 2 from cell 5 onto the
        // cell of place 4 sends (2, 4).
        if (target && !team2formation::requestSwapWarPos(source->getZhuLiIdX(), target->getZhuLiIdX()))
            target = nullptr;
    }
    // Reported with a null target too, because the owner ends its drag on this event.
    report("posTouchCanceled", target);
}

void controler_team2_formation_show_pos_group::report(const std::string& event,
                                                      controler_team2_formation_show_pos_node* target) {
    if (listener_)
        listener_(this, event, target);
}

} // namespace app
