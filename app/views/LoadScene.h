#pragma once
#include "app/views/ViewBase.h"

namespace app {

// The first loading scene: the shared scene layout with its ten layers. Its progress bar, the
// initial data requests (requestData) and the preloads come with the login screens.
class LoadScene : public ViewBase {
public:
    LoadScene() : ViewBase("LoadScene", "common_scene") {}

protected:
    void onCreate() override { bindComponent("layerManager"); }
};

} // namespace app
