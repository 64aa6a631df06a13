#pragma once
// The recruit tab of the older hero screen (`heros_zhaomu_view`) and its pick-one-of-five dialog
// (`heros_zhaomu_dialog`).
//
// Both buttons of the tab hand the dialog the first five candidates of the waiting draw offer
// (`drawcardManager.data`); with no offer waiting the tab opens nothing and logs. The dialog goes,
// centred and without an animation, on the notice layer (UIManager::createZhaomuDialog, its one
// builder). Slot i shows candidate i: its drop name, the card frame of its star and its portrait
// (a candidate without a hero row shows the name alone); slots beyond the candidates are hidden
// and cannot be chosen. The confirm button sends MSG_C2MS_DRAW_SELECT {slot, 0} when a slot is
// chosen and closes the dialog either way; nothing waits for a reply.
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kZhaomuDialogLayout = "ui_instance/heros/heros_zhaomu_dialog_0";
inline constexpr int kZhaomuSlots = 5;

// One candidate: a drop kind and a template id.
struct ZhaomuCandidate {
    int64_t type_ = 0;
    int64_t id = 0;
};

class heros_zhaomu_dialog : public ViewBase {
public:
    // `choices`: a list of {type_, id}; entries without both are logged and left out.
    explicit heros_zhaomu_dialog(const Value& choices);
    std::string_view typeName() const override { return "heros_zhaomu_dialog"; }

    void update();
    // Chooses slot k (1 to 5; 0: none). A slot without a candidate cannot be chosen.
    void click(int k);
    void confirm();
    void close();

    int chosen() const { return chosen_; }
    const std::vector<ZhaomuCandidate>& candidates() const { return list_; }
    // Slot i's node (1 to 5), or null.
    engine::Node* slot(int i) const;

private:
    std::vector<ZhaomuCandidate> list_;
    int chosen_ = 0;
    bool closing_ = false;
};

class heros_zhaomu_view {
public:
    explicit heros_zhaomu_view(engine::Node* node);
    heros_zhaomu_view(const heros_zhaomu_view&) = delete;
    heros_zhaomu_view& operator=(const heros_zhaomu_view&) = delete;

    void display();
    void disable();
    bool visible() const;
    // The waiting offer's first five candidates as the dialog takes them; an empty list without one.
    static Value offer();
    // A button's press: the dialog of the offer, or nothing (logged) without one.
    void recruit(const char* button);

private:
    engine::Node* node_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
