#pragma once
// The head node: the player's panel in the main page's UI-top layer (name, level, exp bar, silver,
// yuanbao, VIP level, peerage icon) with the flyer of each idle reward. Its avatar frame opens the
// player-info popup, the peerage icon the peerage screen, the two plus buttons the shop on tabs 2
// and 3. Kept current by bus events only; its listeners go when its view leaves the scene.
#include <cstdint>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace app {

class model_player;

// The exp bar's percent: the whole part of exp / need × 100; 0 when nothing is needed.
int64_t headExpPercent(int64_t exp, int64_t need);

class controler_mainpage_head_node {
public:
    static constexpr const char* kModule = "controler_mainpage_head_node";
    explicit controler_mainpage_head_node(engine::Node* view);
    engine::Node* getView() const { return view_; }
    // Fills name, silver, exp bar, yuanbao, VIP level, level and peerage icon, in that order.
    void updateAllView(model_player& player);
    const GlobalEventListenerMap& listeners() const { return listeners_.map(); }

private:
    void setText(const char* child, const std::string& text);
    void setExpBar(int64_t exp, int64_t need);
    void refreshPeerage();
    void rewardFlyer(int64_t exp, int64_t gold);
    engine::Node* view_ = nullptr;
    engine::Node* exp_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
