#pragma once
#include <memory>

#include "app/views/ViewBase.h"
#include "app/views/inithero/event_inithero.h"

namespace app {

// The role-creation scene: the shared scene layout with its ten layers. Its logic opens the screen
// once the entrance fade has finished and forgets its listeners when the scene is cleaned up.
class InitHeroScene : public ViewBase {
public:
    InitHeroScene() : ViewBase("InitHeroScene", "common_scene") {}
    event_inithero* getLogic() const { return logic_.get(); }

protected:
    void onCreate() override {
        bindComponent("layerManager");
        logic_ = std::make_unique<event_inithero>(this);
    }
    void onViewEvent(engine::NodeEvent e) override {
        if (e == engine::NodeEvent::EnterTransitionFinish)
            openAnimationEffect();
        else if (e == engine::NodeEvent::Cleanup)
            releaselogic();
    }

private:
    void openAnimationEffect() {
        logic_->register_event();
        dispatchGlobaleEvent(kInitHeroModule, "create");
    }
    void releaselogic() { logic_->register_event_close(); }

    std::unique_ptr<event_inithero> logic_;
};

} // namespace app
