#pragma once
// The older formation screen's three groups and their members, each a plain controller bound to
// an existing node of the layout that reports to its parent through one callback.
//
// - formation buttons (`controler_formation_type_group_node` of `controler_formation_type_node`):
//   one per numbered child "zhenxing" + i of "scrollView"; a tap sends the formation change for
//   the button's formation (also the shown one) and moves no selection: the position update does;
// - stand cells (`controler_formation_show_pos_group_node` of `controler_formation_show_pos_node`):
//   the nine "pos" + i of "formation_show", drawn from the player's side; each has a figure of
//   template 20000 in the enemy camp (mirrored), shown while a hero of valid template stands there;
// - order slots (`controler_formation_order_group_node` of `controler_formation_order_node`):
//   one per "order" + i of "BaseContainer", each the substitute of war position 6 + i.
//
// Touches of cells and slots are relayed by their group (drag-and-drop): began selects the member,
// and a drop inside the group on another member sends the exchange from the group before the
// screen root hears of it. A closed cell passes nothing.
//
// A layout short of a numbered child logs it and builds the members it finds; the stand cells
// draw nothing unless all nine are there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "engine/core/Node.h"

namespace engine::ui {
class CheckBox;
class Widget;
} // namespace engine::ui

namespace app {

class BattleUnit;
class actor_control;
class formation_icon;
class hero;
class hero_icon;
class model_team_battleHeroPos;

// The touch phases a member reports.
inline constexpr const char* kPosTouchBegan = "posTouchBegan";
inline constexpr const char* kPosTouchMoved = "posTouchMoved";
inline constexpr const char* kPosTouchEnded = "posTouchEnded";
inline constexpr const char* kPosTouchCanceled = "posTouchCanceled";
inline constexpr const char* kCurSelectedPosChange = "curSelectedPosChange";
inline constexpr int kFormationFigureTemplate = 20000;

// The numbered children prefix + 1, 2, ... of `container` up to the first missing one; `expected`
// (when > 0) is the count the layout should give, a shortfall logged for `owner`.
std::vector<engine::Node*> numberedChildren(engine::Node* container, const std::string& prefix, size_t expected,
                                            const char* owner);

// A figure of template 20000 at map cell (0, 0) in `camp`, shown under `parent` and hidden.
std::shared_ptr<BattleUnit> createFormationFigure(int camp, engine::Node* parent);
void showFigure(BattleUnit* figure, bool shown);
bool figureShown(const BattleUnit* figure);

// ---------------------------------------------------------------- formation buttons

class controler_formation_type_node {
public:
    using Listener = std::function<void(controler_formation_type_node*, const std::string&)>;
    controler_formation_type_node(engine::Node* node, int idx);
    void setFormationID(int id);
    int getFormationID() const { return formationID_; }
    int getIdx() const { return idx_; }
    void setSelected(bool selected);
    bool getSelected() const { return selected_; }
    engine::Node* getView() const { return view_; }
    engine::ui::Widget* touchControl() const { return btn_; }
    void addEventListener(Listener l) { listener_ = std::move(l); }

private:
    engine::Node* view_;
    int idx_;
    int formationID_ = 1;
    bool selected_ = false;
    engine::ui::Widget* btn_ = nullptr;
    std::shared_ptr<formation_icon> icon_;
    Listener listener_;
};

class controler_formation_type_group_node {
public:
    // (sender, event): "posTouchEnded" with the tapped button; "curSelectedPosChange".
    using Listener = std::function<void(controler_formation_type_node*, const std::string&)>;
    explicit controler_formation_type_group_node(engine::Node* node);
    // Selects the first button of formation `id` (none: unchanged), then gives button j the j-th
    // formation of the player's list.
    void setCurSelectedFormationID(int id);
    void select(int idx);
    int getCurSelectedIdx() const { return selected_; }
    size_t count() const { return buttons_.size(); }
    controler_formation_type_node* button(int idx) const;
    void addEventListener(Listener l) { listener_ = std::move(l); }

private:
    std::vector<std::unique_ptr<controler_formation_type_node>> buttons_;
    std::vector<int> formations_;
    int selected_ = -1;
    Listener listener_;
};

// ---------------------------------------------------------------- stand cells

class controler_formation_show_pos_node {
public:
    using Listener = std::function<void(controler_formation_show_pos_node*, const std::string&)>;
    controler_formation_show_pos_node(engine::Node* node, int idx);
    ~controler_formation_show_pos_node();
    controler_formation_show_pos_node(const controler_formation_show_pos_node&) = delete;
    controler_formation_show_pos_node& operator=(const controler_formation_show_pos_node&) = delete;

    int getIdx() const { return idx_; }
    void setEnable(bool enabled) { enabled_ = enabled; }
    bool isEnable() const { return enabled_; }
    void setZhuLiIdx(int pos) { zhuLiIdx_ = pos; }
    int getZhuLiIdX() const { return zhuLiIdx_; }
    void setBattlePos(model_team_battleHeroPos* pos);
    model_team_battleHeroPos* getBattlePos() const { return battlePos_; }
    hero* getHero() const { return hero_; }
    void setPosName(const std::string& name);
    // Shows the figure when a hero of valid template stands here, else hides it.
    void updateView();
    BattleUnit* getActorView() const { return figure_.get(); }
    void setSelected(bool s) { selected_ = s; }
    bool getSelected() const { return selected_; }
    bool containsPoint(engine::Vec2 world) const;
    engine::Vec2 getTouchBeginPos() const;
    engine::Vec2 getTouchMovePos() const;
    engine::Vec2 getTouchEndPos() const;
    engine::Node* getView() const { return view_; }
    engine::ui::Widget* touchControl() const { return bottom_; }
    void addEventListener(Listener l) { listener_ = std::move(l); }

private:
    engine::Node* view_;
    int idx_;
    bool enabled_ = true;
    bool selected_ = false;
    int zhuLiIdx_ = -1;
    model_team_battleHeroPos* battlePos_ = nullptr;
    hero* hero_ = nullptr;
    engine::ui::Widget* bottom_ = nullptr;
    std::shared_ptr<BattleUnit> figure_;
    Listener listener_;
};

class controler_formation_show_pos_group_node {
public:
    // (sender, event, data); "posTouchCanceled" carries {touchCanceledOfShowPos = cell index} or {}.
    using Listener = std::function<void(controler_formation_show_pos_group_node*, const std::string&, const Value&)>;
    static constexpr size_t kCells = 9;

    explicit controler_formation_show_pos_group_node(engine::Node* node);
    void setFormationID(int id) { formationID_ = id; }
    void setZhuLiList(std::vector<model_team_battleHeroPos*> list) { zhuLi_ = std::move(list); }
    void setLookDirect(int camp) { lookDirect_ = camp; }
    void updateAllView();
    controler_formation_show_pos_node* getCurSelectedPos() const;
    // The first cell whose hit area holds the point; none when that cell is closed.
    controler_formation_show_pos_node* getPosWithTouchPos(engine::Vec2 world) const;
    controler_formation_show_pos_node* cell(int idx) const;
    size_t count() const { return cells_.size(); }
    void addEventListener(Listener l) { listener_ = std::move(l); }

private:
    void relay(controler_formation_show_pos_node* member, const std::string& event);
    void select(int idx);

    std::vector<std::unique_ptr<controler_formation_show_pos_node>> cells_;
    int selected_ = -1;
    int formationID_ = 1;
    int lookDirect_ = 1;
    std::vector<model_team_battleHeroPos*> zhuLi_;
    Listener listener_;
};

// ---------------------------------------------------------------- order slots

class controler_formation_order_node {
public:
    using Listener = std::function<void(controler_formation_order_node*, const std::string&)>;
    controler_formation_order_node(engine::Node* node, int idx);
    int getIdx() const { return idx_; }
    int getPosOnWar() const { return 6 + idx_; }
    void setBattlePos(model_team_battleHeroPos* pos);
    model_team_battleHeroPos* getBattlePos() const { return battlePos_; }
    hero* getHero() const { return hero_; }
    void updateView();
    engine::Node* getHeroIconView() const;
    void setSelected(bool s);
    bool getSelected() const { return selected_; }
    bool containsPoint(engine::Vec2 world) const;
    engine::Vec2 getTouchBeginPos() const;
    engine::Vec2 getTouchMovePos() const;
    engine::Vec2 getTouchEndPos() const;
    engine::Node* getView() const { return view_; }
    engine::ui::Widget* touchControl() const { return btn_; }
    void addEventListener(Listener l) { listener_ = std::move(l); }

private:
    engine::Node* view_;
    int idx_;
    bool selected_ = false;
    model_team_battleHeroPos* battlePos_ = nullptr;
    hero* hero_ = nullptr;
    engine::ui::Widget* btn_ = nullptr;
    engine::ui::CheckBox* check_ = nullptr;
    std::shared_ptr<hero_icon> icon_;
    Listener listener_;
};

class controler_formation_order_group_node {
public:
    // (sender, event, data); "posTouchCanceled" carries {touchCanceledOfOrderPos = slot index} or {}.
    using Listener = std::function<void(controler_formation_order_group_node*, const std::string&, const Value&)>;

    explicit controler_formation_order_group_node(engine::Node* node);
    void setTiBuOnBattlePosIdxList(const std::vector<model_team_battleHeroPos*>& list);
    controler_formation_order_node* getCurSelectedPos() const;
    controler_formation_order_node* getPosWithTouchPos(engine::Vec2 world) const;
    controler_formation_order_node* slot(int idx) const;
    size_t count() const { return slots_.size(); }
    void addEventListener(Listener l) { listener_ = std::move(l); }

private:
    void relay(controler_formation_order_node* member, const std::string& event);
    void select(int idx);

    std::vector<std::unique_ptr<controler_formation_order_node>> slots_;
    int selected_ = -1;
    Listener listener_;
};

} // namespace app
