#pragma once
// The equipment row of the hero operation panel (`controler_team2_equips`): one slot
// (`controler_team2_equip_item_node`) per equipment type over "equip1".."equip4" of the panel's
// container, showing the piece the shown position wears in that type (level, icon with "+N") or
// the type's name, and a red dot at (50, 50) while a better piece of that type waits. One slot is
// selected (slot 1 at first, kept across positions); every slot touch reports "equipClick".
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

class equipment;
class equip_icon;
class model_team_battleHeroPos;

class controler_team2_equip_item_node {
public:
    using EventCallback = std::function<void(controler_team2_equip_item_node*, const std::string& event)>;
    controler_team2_equip_item_node(engine::Node* view, int idx);
    engine::Node* getView() const { return view_; }
    int getIdx() const { return idx_; }
    int getEquipType() const { return idx_ - 1; }
    // The piece shown, or null: the slot keeps the piece's GUID and asks the equipment manager
    // each time, so a piece the manager no longer holds shows as an empty slot.
    const equipment* getEquip() const;
    bool getSelected() const { return selected_; }
    void setBattlePos(const model_team_battleHeroPos* pos) { pos_ = pos; }
    void setEquip(const equipment* equip);
    void setSelected(bool flag);
    void addEventListener(EventCallback callBack) { callBack_ = std::move(callBack); }
    equip_icon* icon() const { return icon_.get(); }

private:
    void redraw();
    void onTipStateChange();

    engine::Node* view_;
    int idx_;
    std::string equipGUID_;
    const model_team_battleHeroPos* pos_ = nullptr;
    bool selected_ = false;
    std::shared_ptr<equip_icon> icon_;
    EventCallback callBack_;
    mainpage::OwnedListeners listeners_;
};

class controler_team2_equips {
public:
    using EventCallback = std::function<void(controler_team2_equips*, const std::string& event)>;
    explicit controler_team2_equips(engine::Node* container);
    void setTeamBattlePos(const model_team_battleHeroPos* pos);
    controler_team2_equip_item_node* getCurSelectedEquip() const;
    void addEventListener(EventCallback callBack) { callBack_ = std::move(callBack); }
    const std::vector<std::shared_ptr<controler_team2_equip_item_node>>& slots() const { return slots_; }

private:
    void _equipEventListener(controler_team2_equip_item_node* slot);

    std::vector<std::shared_ptr<controler_team2_equip_item_node>> slots_;
    int selected_ = 1;
    EventCallback callBack_;
};

} // namespace app
