#pragma once
// The formation choice list of the formation tab: one button per formation a player may choose
// (the formation table's named rows, 1 to 6), each with the formation's picture and name. A tap
// asks the server for that formation and moves nothing: the selection follows the formation of
// the tab's team, which the tab passes in when it is shown and when the server's battle-place
// reply has been applied. Every offered formation can be asked for at any player level.
//
//   controler_team2_formation_type_group_node list(formationTypeNode);   // "scrollView"/"zhenxing"1..6
//   list.addEventListener([](const std::string& event, controler_team2_formation_type_node* button) {});
//   list.setCurSelectedFormationID(team.getFormationID());
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine::ui {
class CheckBox;
class Text;
} // namespace engine::ui

namespace app {

class formation_icon;

// One button: "btn" takes the tap, "checkBox" and "img_pos_selected" show the selection, "icon"
// holds the picture (its child "img"), "name" the formation's name.
class controler_team2_formation_type_node {
public:
    // (sender, event): "posTouchEnded" after a tap, once its request is sent.
    using Listener = std::function<void(controler_team2_formation_type_node* sender, const std::string& event)>;

    controler_team2_formation_type_node(engine::Node* node, int idx);

    // Draws the formation's picture and name.
    void setFormationID(int id);
    int getFormationID() const { return formationID_; }
    void setSelected(bool selected);
    bool getSelected() const { return selected_; }
    int getIdx() const { return idx_; }
    engine::Node* getView() const { return view_; }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }

private:
    void tapped();

    engine::Node* view_ = nullptr;
    int idx_ = 0;
    int formationID_ = 1;
    bool selected_ = false;
    engine::ui::CheckBox* checkBox_ = nullptr;
    engine::Node* selectedMark_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    std::shared_ptr<formation_icon> icon_;
    Listener listener_;
};

class controler_team2_formation_type_group_node {
public:
    // (event, button): "curSelectedPosChange" (no button) when the selection changes,
    // "posTouchEnded" with the tapped button.
    using Listener = std::function<void(const std::string& event, controler_team2_formation_type_node* button)>;

    explicit controler_team2_formation_type_group_node(engine::Node* root);

    // Selects the button carrying the id and draws all buttons again from the offered list. An id
    // no button carries selects none (logged).
    void setCurSelectedFormationID(int formationID);
    // The index of the first button carrying the id; none when no button does.
    std::optional<int> formationIDToPosIdx(int formationID) const;
    // Selects the button of that index; the same index again reports nothing.
    void setCurSelPos(int idx);
    // The selected button, or null when none is.
    controler_team2_formation_type_node* getCurSelectedPos() const;
    int getCurSelectedIdx() const { return selected_; }
    controler_team2_formation_type_node* button(int idx) const;
    size_t buttonCount() const { return buttons_.size(); }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }
    // Publishes "duiwu_form_6": the origin of button 6's view (its centre) and a 100 by 100 size.
    void updateGuidePos();

private:
    void buttonEvent(controler_team2_formation_type_node* sender, const std::string& event);
    void unselect();

    engine::Node* root_ = nullptr;
    std::vector<int> formationIDs_;
    std::vector<std::unique_ptr<controler_team2_formation_type_node>> buttons_; // index 1 at [0]
    int selected_ = -1;
    Listener listener_;
};

} // namespace app
