#pragma once
// The first loading scene, between the login (or role creation) and the game world: the shared
// scene layout with its ten layers. Once its entering fade ends its logic (event_loadres) shows
// the title and the progress bar, sends the initial data requests, loads the icon sheets and the
// first idle battle's resources, and goes on to the game world. On its cleanup it releases the
// login scene's resources.
#include <memory>

#include "app/views/ViewBase.h"

namespace app {

class event_loadres;

class LoadScene : public ViewBase {
public:
    LoadScene();
    ~LoadScene() override;
    event_loadres* eventLogic() const { return eventLogic_.get(); }

    // The entering fade has ended: the logic listens and the scene fires ("models_loadres", "create").
    void openAnimationEffect();
    // The scene is cleaned up: the logic stops listening and, unless the loading was given up (back
    // to the login scene), the login resource list is released.
    void releaselogic();

protected:
    void onCreate() override;
    void onViewEvent(engine::NodeEvent e) override;

private:
    std::unique_ptr<event_loadres> eventLogic_;
    bool opened_ = false;
};

} // namespace app
