#pragma once
// The formation tab ("阵型") of the team screen, over the main layout's node "formation": the
// formation choice list ("formationType"), the stand-position grid of the six main heroes
// ("showPosGroup"), the locked substitute row ("orderGroup"), the team's power
// ("text_powerValue"), the picture that follows the finger while a hero is dragged
// ("dragHeroIcon") and a close button of its own ("btn_close") that closes the whole screen.
//
// The tab works on the selected team as it was when the tab was made, and never writes it: a tap
// on a formation or a drop on another cell goes to the server through the team screen system,
// and the tab redraws its three parts when the battle-place reply has been applied (whatever team
// the reply names, shown or hidden). The power text follows the power changes of its own team.
// Both bus listeners go when the node leaves the scene.
#include <functional>
#include <memory>
#include <string>

#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ImageView;
class Text;
} // namespace engine::ui

namespace app {

class model_team;
class controler_team2_formation_type_group_node;
class controler_team2_formation_show_pos_group;
class controler_team2_formation_show_pos_node;
class controler_team2_formation_order_group_node;

class controler_team2_formation_main_node {
public:
    // (sender, event); the tab reports no event through it, and the main layer attaches none.
    using Listener = std::function<void(controler_team2_formation_main_node* sender, const std::string& event)>;

    explicit controler_team2_formation_main_node(engine::Node* view);
    ~controler_team2_formation_main_node();

    // Redraws the list, the grid and the row from the team and writes its power. The main layer
    // calls it on every switch to the tab.
    void updateViews();
    engine::Node* getView() const { return view_; }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }
    // Publishes "duiwu_exit", the close button's box.
    void updateGuidePos();

    controler_team2_formation_type_group_node* typeList() const { return typeList_.get(); }
    controler_team2_formation_show_pos_group* grid() const { return grid_.get(); }
    controler_team2_formation_order_group_node* orderRow() const { return orderRow_.get(); }
    engine::Node* dragImage() const { return dragHeroIcon_; }
    bool isDragging() const { return dragging_; }
    const model_team* team() const { return team_; }

private:
    // The refresh without the power: the list, the grid and the row (the battle-place reply).
    void redrawParts();
    void gridEvent(const std::string& event, controler_team2_formation_show_pos_node* target);
    void dragBegan(controler_team2_formation_show_pos_node* source);
    engine::Vec2 inRoot(engine::Vec2 worldPoint) const;
    void writePower(int64_t power);

    engine::Node* view_ = nullptr;
    model_team* team_ = nullptr;
    bool dragging_ = false;
    engine::Node* dragHeroIcon_ = nullptr;
    engine::ui::ImageView* dragBg_ = nullptr;
    engine::ui::ImageView* dragIcon_ = nullptr;
    engine::ui::ImageView* dragGuide_ = nullptr;
    engine::Node* closeButton_ = nullptr;
    engine::ui::Text* powerText_ = nullptr;
    std::unique_ptr<controler_team2_formation_type_group_node> typeList_;
    std::unique_ptr<controler_team2_formation_show_pos_group> grid_;
    std::unique_ptr<controler_team2_formation_order_group_node> orderRow_;
    mainpage::OwnedListeners listeners_;
    Listener listener_;
};

} // namespace app
