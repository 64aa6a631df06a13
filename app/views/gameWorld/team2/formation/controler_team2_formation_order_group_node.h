#pragma once
// The substitute row of the formation tab: one numbered slot per substitute battle place (slot n
// stands for place TIBU_START_IDX + n - 1), the slots "order"1 to "order"6 under the node's
// "BaseContainer". Substitute places are not open: every slot is disabled when the row is built
// and stays so, shows "未开放" with its lock and no hero whatever the team holds, takes no drop and
// starts no drag; a touch on a slot only plays the button sound, at every phase.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine::ui {
class CheckBox;
class Text;
class Widget;
} // namespace engine::ui

namespace app {

class hero;
class hero_icon;
class model_team_battleHeroPos;

class controler_team2_formation_order_node {
public:
    // (sender, event): the touch phases of an enabled slot ("posTouchBegan" ...); no slot is ever
    // enabled, so the row attaches none.
    using Listener = std::function<void(controler_team2_formation_order_node* sender, const std::string& event)>;

    controler_team2_formation_order_node(engine::Node* node, int idx);

    void setEnable(bool enabled) { enabled_ = enabled; }
    bool isEnable() const { return enabled_; }
    // The slot's battle place: TIBU_START_IDX + number - 1.
    int getPosOnWar() const;
    // Whether the world point lies in "btn"'s box in the slot's space, edges included.
    bool containsPoint(engine::Vec2 worldPoint) const;
    void setSelected(bool selected);
    bool getSelected() const { return selected_; }
    int getIdx() const { return idx_; }
    void setBattlePos(model_team_battleHeroPos* pos) { battlePos_ = pos; }
    model_team_battleHeroPos* getBattlePos() const { return battlePos_; }
    hero* getHero() const;
    // The closed look: no hero icon, "未开放", the lock.
    void updateView();
    engine::Node* getView() const { return view_; }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }

private:
    void touched(int phase);

    engine::Node* view_ = nullptr;
    int idx_ = 0;
    bool enabled_ = true;
    bool selected_ = false;
    model_team_battleHeroPos* battlePos_ = nullptr;
    engine::ui::Widget* btn_ = nullptr;
    engine::ui::CheckBox* checkBox_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    engine::Node* lock_ = nullptr;
    std::shared_ptr<hero_icon> heroIcon_;
    Listener listener_;
};

class controler_team2_formation_order_group_node {
public:
    // (event, slot): "curSelectedPosChange" when the selection moves.
    using Listener = std::function<void(const std::string& event, controler_team2_formation_order_node* slot)>;

    explicit controler_team2_formation_order_group_node(engine::Node* root);

    // Keeps the team's substitute positions and redraws every slot.
    void setTiBuOnBattlePosIdxList(std::vector<model_team_battleHeroPos*> list);
    // The first enabled slot whose area holds the point; with every slot closed, always null.
    controler_team2_formation_order_node* getPosWithTouchPos(engine::Vec2 worldPoint) const;
    controler_team2_formation_order_node* getCurSelectedPos() const { return slot(selected_); }
    controler_team2_formation_order_node* slot(int idx) const;
    size_t slotCount() const { return slots_.size(); }
    void setCurSelPos(int idx);
    void addEventListener(Listener listener) { listener_ = std::move(listener); }

private:
    engine::Node* root_ = nullptr;
    std::vector<model_team_battleHeroPos*> tiBuList_;
    std::vector<std::unique_ptr<controler_team2_formation_order_node>> slots_; // slot 1 at [0]
    int selected_ = -1;
    Listener listener_;
};

} // namespace app
