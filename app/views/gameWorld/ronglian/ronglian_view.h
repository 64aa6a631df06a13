#pragma once
// The smelting page (`ronglian_view`, tab 1 of the smelting screen), built on the screen's node
// "ronglian_view": eight slots filled by the picker or by a one-key button (heroes "Button_1",
// equipment "Button_1_0"), the smelt button "Button_1_1" (MSG_C2MS_EQUIPS_SMELT for equipment,
// MSG_C2MS_PIECE_HERO_SPLIT for heroes, after a dialog when a chosen piece is above quality 4 or
// a chosen hero above 3 stars), the effect "ArmatureNode_1" that a successful reply plays, the log
// of the products and the player's smelting value.
//
// The selection keeps each record's GUID, kind and template id, so that a record the managers
// drop meanwhile is still drawn and sent (the server's answer decides). At the effect's end the
// slots are drawn from the selection as it then stands: a choice made during the effect shows and
// is what the next smelt sends.
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

namespace app {

inline constexpr const char* kRonglianLogItem = "ui_instance/ronglian/ronglian_log_item";

class ronglian_view {
public:
    enum Kind { kEquipment = 1, kHeroes = 2 };
    struct Chosen {
        std::string guid;
        int id = 0; // template id
        bool operator==(const Chosen&) const = default;
    };

    explicit ronglian_view(engine::Node* root);
    engine::Node* getResourceNode() const { return root_; }

    void updateGuidePos();
    // One-key choice of kind 1 (equipment) or 2 (heroes).
    void updateTargItem(int kind);
    // The picker's answer {mode, data = GUIDs}.
    void updateWithChoose(const Value& answer);
    // A smelt (the button's handler).
    void smelt();
    // A successful reply: the products for equipment, none for heroes.
    void update(const Value* products);
    void updateLog(const Value& products);
    void updateRonglian();
    bool isHaveProE() const;
    bool isHaveProWj() const;

    const std::vector<Chosen>& selection() const { return data_; }
    int mode() const { return mode_; }
    bool effectPlaying() const { return effect_; }
    engine::Node* slot(int i) const; // "icon_node_" i, 0 to 7
    size_t logRows() const;

private:
    void wire();
    void listen();
    void drawSlots();
    void endEffect();
    // The request of `mode` with the GUIDs of `chosen` in slot order.
    static void send(int mode, const std::vector<Chosen>& chosen);

    engine::Node* root_ = nullptr;
    engine::Node* body_ = nullptr;
    std::vector<Chosen> data_;
    int mode_ = 0; // none until the first choice
    bool effect_ = false;
    engine::NodePtr logTemplate_;
    engine::ui::ListView* listview_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

// ("newbieguide", "reaction", {"熔炼", action}).
void ronglianGuideReaction(const char* action);

} // namespace app
