#pragma once
// The limited-purchase market's system (`shijiSystem`, kept in shijiSystemInstance()): made once
// with the game world's screen systems, it opens the market on the popup layer of the main page's
// scene when the limited-purchase list arrives ("model_marketManager", "openXiangou"), or, while
// one is open, has it rebuild its list in place ("shiji_ctrl", "refreshlist").
//
// `display` is true while a market is on show. It falls whenever the market leaves its scene (its
// exit after the pop-back, a logout with the market open), through the OpenScreen record: kept by
// the exit alone, a logout with the market open left it true, and no later list opened a market.
//
// A list that comes while the game world is still entering (its main page not yet on show) opens
// the market as soon as the main page is there, within kMainPageWait.
#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"

namespace app {

class UI_Shiji;
class ViewBase;

class shijiSystem : public ScreenSystem {
public:
    shijiSystem();
    ~shijiSystem() override;
    shijiSystem(const shijiSystem&) = delete;
    shijiSystem& operator=(const shijiSystem&) = delete;
    // The one instance (the registry's; null before it loads).
    static shijiSystem* getInstance();
    // Opens the market, or, while one is open, has it rebuild its list.
    void open();
    bool display() const { return open_.isOpen(); }
    // A list that came while the game world was entering waits for its main page this long (game
    // seconds); then it opens nothing, logged.
    static constexpr float kMainPageWait = 10;
    bool waitingForMainPage() const { return waiting_ != 0; }
    // The market on show; null otherwise.
    UI_Shiji* openScreen() const;

protected:
    void onOpen(const std::string& module, const std::string& event, const Value& payload) override;

private:
    // The main page's scene while it is the running scene; null otherwise (entering, or another
    // scene in front).
    static ViewBase* mainPageScene();
    void waitForMainPage();
    void stopWaiting();

    base::OpenScreen open_;
    uint64_t waiting_ = 0; // the scheduler's handle of the wait; 0: none
    float waited_ = 0;
};

} // namespace app
