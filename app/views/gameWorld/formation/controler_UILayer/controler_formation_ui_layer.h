#pragma once
// The older formation screen's root (`controler_formation_ui_layer`) and its background
// (`controler_formation_background_layer`). The root fixes the shown team when it is built (the
// team manager's current team), builds the three groups over the layout, makes the drag figure
// (template 20000 in the player's camp, hidden under "node_dragActor") and redraws the groups on
// every battle-place update, whichever team it was for. The team's power shows in
// "text_zhandouli_value", from its own team's changes only. The view-side button changes nothing;
// the view-team button reports "btn_lookTeamTouchEvent", which closes the screen as close does.
//
// Drag-and-drop, from touch-down:
//
//   from           lifted over            sent (src, dest) by   model at once   source shown
//   cell A         A                      nothing               no              yes
//   cell A         another open cell B    group (A, B)          no              no
//   cell A         closed cell / nothing  nothing               no              yes
//   cell A         order slot S           root (A, S)           yes             no
//   slot S         S                      nothing               no              yes
//   slot S         another slot T         group (S, T)          no              no
//   slot S         open cell B            root (S, B)           no              no
//   slot S         closed cell / nothing  nothing               no              yes
//
// A hidden source comes back with the redraw of the server's update.
#include <functional>
#include <memory>
#include <string>

#include "app/views/gameWorld/formation/controler_UILayer/controler_formation_groups.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class Text;
}

namespace app {

class model_team;

class controler_formation_background_layer {
public:
    explicit controler_formation_background_layer(engine::Node* node);
    engine::Node* getView() const { return view_; }

private:
    engine::Node* view_;
};

class controler_formation_ui_layer {
public:
    // (sender, event): "btn_lookTeamTouchEvent", "popupBackActionFinish".
    using Listener = std::function<void(controler_formation_ui_layer*, const std::string&)>;

    explicit controler_formation_ui_layer(engine::NodePtr root);
    ~controler_formation_ui_layer();
    controler_formation_ui_layer(const controler_formation_ui_layer&) = delete;
    controler_formation_ui_layer& operator=(const controler_formation_ui_layer&) = delete;

    void addEventListener(Listener l) { listener_ = std::move(l); }
    // "popupOut" or "popupBack" (the latter reports "popupBackActionFinish" when it ends).
    void runAction(const std::string& nameID);
    engine::Node* getView() const { return root_.get(); }
    const engine::NodePtr& view() const { return root_; }

    model_team* team() const { return team_; }
    bool dragging() const { return dragging_; }
    BattleUnit* dragFigure() const { return dragFigure_.get(); }
    controler_formation_type_group_node* formations() const { return types_.get(); }
    controler_formation_show_pos_group_node* cells() const { return cells_.get(); }
    controler_formation_order_group_node* slots() const { return slots_.get(); }
    std::string powerText() const;

    // The redraw of a battle-place update.
    void refresh();

private:
    void cellEvent(const std::string& event, const Value& data);
    void slotEvent(const std::string& event, const Value& data);
    void startDrag(engine::Vec2 world);
    void moveDrag(engine::Vec2 world);
    void stopDrag();
    void writePower(int64_t power);

    engine::NodePtr root_;
    model_team* team_ = nullptr;
    int lookDirect_ = 1;
    bool dragging_ = false;
    engine::Node* dragNode_ = nullptr;
    engine::ui::Text* power_ = nullptr;
    std::unique_ptr<controler_formation_background_layer> background_;
    std::unique_ptr<controler_formation_type_group_node> types_;
    std::unique_ptr<controler_formation_order_group_node> slots_;
    std::unique_ptr<controler_formation_show_pos_group_node> cells_;
    std::shared_ptr<BattleUnit> dragFigure_;
    mainpage::OwnedListeners listeners_;
    Listener listener_;
};

} // namespace app
