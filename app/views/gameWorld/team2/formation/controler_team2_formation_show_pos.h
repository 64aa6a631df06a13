#pragma once
// One cell of the formation tab's stand-position grid (cells 1 to 9, row by row: 1-3 front, 4-6
// middle, 7-9 back). Under the current formation a cell is open when the formation stands a
// battle place there (its main index, 1 to 6) and shows the hero of the team's position holding
// that place; a closed cell is hidden and ignores touches. The cell's "img_bottom" takes the
// touches and is the area a drop point is tested against.
#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace engine::ui {
class ImageView;
class Text;
class Widget;
} // namespace engine::ui

namespace app {

class hero;
class model_team_battleHeroPos;

class controler_team2_formation_show_pos_node {
public:
    // (sender, event): "posTouchBegan", "posTouchMoved", "posTouchEnded", "posTouchCanceled".
    using Listener = std::function<void(controler_team2_formation_show_pos_node* sender, const std::string& event)>;

    controler_team2_formation_show_pos_node(engine::Node* node, int idx);

    // Draws the hero (icon and name) or, without one, the row's label.
    void updateAllView();
    void setZhuLiIdx(int idx) { zhuLiIdx_ = idx; }
    int getZhuLiIdX() const { return zhuLiIdx_; }
    // A disabled cell is hidden and ignores touches.
    void setEnable(bool enabled);
    bool isEnable() const { return enabled_; }
    void setBattlePos(model_team_battleHeroPos* pos) { battlePos_ = pos; }
    model_team_battleHeroPos* getBattlePos() const { return battlePos_; }
    // The hero manager's record of the position's hero; null when the cell has no position or the
    // manager holds no such hero.
    hero* getHero() const;
    void showHeroIcon();
    void hideHeroIcon();
    // Shows the icon again when the cell draws a hero; an empty cell keeps it hidden.
    void restoreHeroIcon();
    bool drawsHero() const { return drawsHero_; }
    // Whether the world point lies in "img_bottom"'s box in the cell's space (edges inside);
    // visibility plays no part.
    bool containsPoint(engine::Vec2 worldPoint) const;
    engine::Vec2 getTouchBeginPos() const;
    engine::Vec2 getTouchMovePos() const;
    engine::Vec2 getTouchEndPos() const;
    void setSelected(bool selected) { selected_ = selected; }
    bool getSelected() const { return selected_; }
    int getIdxInGroup() const { return idx_; }
    void setPosName(const std::string& text);
    engine::Node* getView() const { return view_; }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }

    // The label of an empty cell: "前排", "中排" or "后排".
    static const char* rowName(int cell);

private:
    void touched(int phase);

    engine::Node* view_ = nullptr;
    int idx_ = 0;
    int zhuLiIdx_ = -1;
    bool enabled_ = true;
    bool selected_ = false;
    bool drawsHero_ = false;
    model_team_battleHeroPos* battlePos_ = nullptr;
    engine::ui::Widget* bottom_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    engine::ui::ImageView* bg_ = nullptr;
    engine::ui::ImageView* icon_ = nullptr;
    engine::ui::ImageView* guide_ = nullptr;
    Listener listener_;
};

} // namespace app
