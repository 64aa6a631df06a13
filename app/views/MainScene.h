#pragma once
#include "app/views/ViewBase.h"

namespace app {

// The entry scene: sets 30 frames a second and goes to the logo once its own entry is done.
class MainScene : public ViewBase {
public:
    MainScene() : ViewBase("MainScene", "") {}

protected:
    void onViewEvent(engine::NodeEvent e) override;

private:
    bool started_ = false;
};

} // namespace app
