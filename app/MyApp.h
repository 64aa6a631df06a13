#pragma once
// The application object. Its scene operations are those of the scene manager bound to it.
#include <memory>
#include <string>

#include "app/AppBase.h"
#include "app/components/component_appSceneManager.h"

namespace app {

class MyApp : public AppBase {
public:
    explicit MyApp(Config config);
    ~MyApp() override;

    // Runs the creation hook and shows the first scene without a transition.
    void run();

    // The bound scene manager's operations; without one they log and do nothing.
    void toScene(const std::string& sceneId);
    ViewBase* getCurScene() const;
    bool IsCanResumeConnect() const;
    component_appSceneManager* sceneManager() const;

private:
    void onCreate();
};

// The application object, from its creation to the end of the process.
extern MyApp* APP;

} // namespace app
