#pragma once
// The system of an older screen, one shape for the eight families: a ScreenSystem with the events
// that open its screen (`openers`), each heard as `onOpen`, which opens a new screen (a family
// with parameters, the equipment and hero screens, reads them there). Every opening makes a new
// screen, also while one is open: without the main page's scene it logs one line and shows none;
// otherwise the screen is made, readied by the family's own step, put on the popup layer of that
// scene, kept as the open screen and popped out. The record forgets the screen when it leaves its
// scene (its own close, a logout).
//
// Two makers, as the game needs: the game world's registry makes the item, equipment and hero
// systems and binds their openers (the registry's rows); the older shop, activity, friends, mail
// and mission systems are made by their user (a test, the self-playing tour), as the registry makes
// the live screens' systems for the same events, and bind their openers themselves
// (`hearOpeners`) to listeners they own, which go with them.
//
//   class marketSystem : public LegacySystem<UI_Market> {
//   public:
//       marketSystem() : LegacySystem("legacy::marketSystem", {{"mainpage_popup_buttons2", "shangcheng_touched"}},
//                                     "the older shop") { hearOpeners(); }
//   };
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/views/base/OpenScreen.h"
#include "app/views/gameWorld/GameWorldRegistry.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {
class ViewBase;
}

namespace app::legacy {

class LegacyFrame;

class LegacySystemBase : public ScreenSystem {
public:
    using Openers = std::vector<std::pair<std::string, std::string>>;

    // `screen` names the screen in the line of an opening without the main page's scene.
    LegacySystemBase(std::string className, Openers openers, std::string screen);
    LegacySystemBase(const LegacySystemBase&) = delete;
    LegacySystemBase& operator=(const LegacySystemBase&) = delete;

protected:
    // Binds the openers to listeners the system owns (a system its user makes).
    void hearOpeners();
    // The main page's scene; null with one log line.
    ViewBase* mainScene() const;
    // The new screen on the scene's popup layer, kept as the open screen and popped out.
    void show(ViewBase* scene, const std::shared_ptr<LegacyFrame>& screen);
    engine::Node* shownView() const { return open_.view(); }

private:
    std::string screen_;
    base::OpenScreen open_;
    mainpage::OwnedListeners listeners_;
};

template <typename Screen> class LegacySystem : public LegacySystemBase {
public:
    using LegacySystemBase::LegacySystemBase;

    // Builds and shows a screen; without the main page's scene, logs and shows none.
    void open() { openWith({}); }
    // The newest screen while it is on show; null otherwise.
    Screen* openScreen() const { return dynamic_cast<Screen*>(shownView()); }

protected:
    void onOpen(const std::string&, const std::string&, const Value&) override { open(); }
    // One opening; `ready` runs on the new screen before it goes on show.
    void openWith(const std::function<void(Screen&)>& ready) {
        ViewBase* scene = mainScene();
        if (!scene)
            return;
        auto screen = std::make_shared<Screen>();
        if (ready)
            ready(*screen);
        show(scene, screen);
    }
};

} // namespace app::legacy
