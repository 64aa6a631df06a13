#pragma once
// The team tab's battle-position selector: twelve position buttons (`controler_team2_pos`) over
// "possetting"/"BaseContainer"/"posContainer"/"pos1".."pos12", opened by the player's level when
// the selector is made, one of them selected (position 1 at first). While the team has no leader
// only position 1 can be selected ("请先选择队长"). The owner hears "curSelectedPosChange" and
// "posClick" (the selected position touched again) and reads getCurSelectedPos.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class CheckBox;
}

namespace app {

class hero;
class hero_icon;
class model_team;

class controler_team2_pos {
public:
    using EventCallback = std::function<void(controler_team2_pos*, const std::string& event)>;
    controler_team2_pos(engine::Node* view, int idx);
    engine::Node* getView() const { return view_; }
    int getIdx() const { return idx_; }
    void setEnabled(bool flag);
    bool isEnable() const { return enabled_; }
    void setSelected(bool flag);
    bool getSelected() const { return selected_; }
    // The hero's template in the icon, shown; none hides the icon.
    void updateIcon(const hero* h);
    void addEventListener(EventCallback callBack) { callBack_ = std::move(callBack); }
    hero_icon* icon() const { return icon_.get(); }

private:
    void onTouch();
    void updateTip();

    engine::Node* view_;
    int idx_;
    bool enabled_ = true, selected_ = false;
    engine::ui::CheckBox* checkBox_ = nullptr;
    engine::Node* selectedMark_ = nullptr;
    engine::Node* lock_ = nullptr;
    std::shared_ptr<hero_icon> icon_;
    EventCallback callBack_;
    mainpage::OwnedListeners listeners_;
};

class controler_team2_possetting_node {
public:
    using EventCallback = std::function<void(controler_team2_possetting_node*, const std::string& event)>;
    explicit controler_team2_possetting_node(engine::Node* view);
    engine::Node* getView() const { return view_; }
    void setTeam(model_team* team);
    controler_team2_pos* getCurSelectedPos() const;
    void addEventListener(EventCallback callBack) { callBack_ = std::move(callBack); }
    void updateGuidePos();
    const std::vector<std::shared_ptr<controler_team2_pos>>& buttons() const { return buttons_; }

private:
    void onPosTouchEnded(controler_team2_pos* button);
    void select(int idx);
    bool leaderless() const;
    void report(const char* event);

    engine::Node* view_;
    std::vector<std::shared_ptr<controler_team2_pos>> buttons_;
    model_team* team_ = nullptr;
    int selected_ = 1;
    EventCallback callBack_;
};

} // namespace app
