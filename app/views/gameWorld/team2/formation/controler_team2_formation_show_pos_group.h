#pragma once
// The stand-position grid of the formation tab: the nine cells "pos"1 to "pos"9 of its node, the
// six main heroes of the tab's team standing on the open cells of the team's formation (battle
// place k on the k-th cell of the formation's open-cell list). A hero dragged from its cell and
// dropped on another open cell asks the server to exchange the two battle places; the grid never
// writes the model, the tab's redraw on the reply shows the result.
//
// Events to the listener, with the grid as sender: "curSelectedPosChange"; "posTouchBegan" once
// the cell the touch began on is the selected cell; "posTouchMoved"; "posTouchEnded" (the finger
// lifted inside that cell); "posTouchCanceled" (lifted outside it, or aborted) with the target
// cell, only when a swap request went out for it.
//
//   grid.setFormationID(team.getFormationID());
//   grid.setZhuLiList(team.getBattleHeroManager().getZhuLiListOnBattlePosIdxList());
//   grid.updateAllView();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/gameWorld/team2/formation/controler_team2_formation_show_pos.h"
#include "engine/core/Node.h"

namespace app {

class controler_team2_formation_show_pos_group {
public:
    using Listener = std::function<void(controler_team2_formation_show_pos_group* sender, const std::string& event,
                                        controler_team2_formation_show_pos_node* touchCanceledOfShowPos)>;

    explicit controler_team2_formation_show_pos_group(engine::Node* root);

    // Both only store; updateAllView applies them.
    void setFormationID(int formationID) { formationID_ = formationID; }
    void setZhuLiList(std::vector<model_team_battleHeroPos*> list) { zhuLiList_ = std::move(list); }
    int getFormationID() const { return formationID_; }
    // Works out the open cells, their main indices and heroes, and redraws every cell. A formation
    // without a row in the formation table closes every cell (logged).
    void updateAllView();
    controler_team2_formation_show_pos_node* getCurSelectedPos() const { return cell(selected_); }
    // Cells 1 to 9; another number null.
    controler_team2_formation_show_pos_node* cell(int idx) const;
    size_t cellCount() const { return cells_.size(); }
    // The first cell, in number order, whose area holds the point: itself when open, else null.
    controler_team2_formation_show_pos_node* getPosWithTouchPos(engine::Vec2 worldPoint) const;
    void setCurSelPos(int idx);
    void addEventListener(Listener listener) { listener_ = std::move(listener); }

private:
    void cellEvent(controler_team2_formation_show_pos_node* sender, const std::string& event);
    void dropped();
    void report(const std::string& event, controler_team2_formation_show_pos_node* target = nullptr);

    engine::Node* root_ = nullptr;
    int formationID_ = 1;
    std::vector<model_team_battleHeroPos*> zhuLiList_;
    std::vector<std::unique_ptr<controler_team2_formation_show_pos_node>> cells_; // cell 1 at [0]
    int selected_ = -1;
    Listener listener_;
};

} // namespace app
