#pragma once
// The main page system (MainPageSystemInstance): builds the main page on the game-world scene at
// each completed entry: the UI layer (campaign entries and function buttons), the UI-top layer (the
// head node) and the top layer (the world chat). Screen systems add their screens to the pop-up
// layer of its `scene`, which lies between the UI-top and the top layers.
//
// Each layer controller sizes its root and container to the visible screen, hosts its child
// controllers in `_controlerMap`, keeps its bus listeners in `_globalEventListeners` and removes
// them when its root leaves the scene. Their "setUIVisible" takes {visibleType}: "hideAll",
// "showAll", "onlyShowChat", "showChatAndMsg"/"showMsgAndChat", "onlyShowMsg" (other values ignored).
#include <map>
#include <memory>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/core/Node.h"

namespace app {

class ViewBase;
class controler_mainpage_select_zhanyi_node;
class controler_mainpage_functionbuttons_layer;
class controler_mainpage_head_node;
class controler_mainpage_chat_node;

// The shape the three layer controllers share.
class MainPageLayer {
public:
    MainPageLayer(engine::NodePtr root, const char* moduleName, const char* containerName);
    virtual ~MainPageLayer() = default;
    engine::Node* getView() const { return root_.get(); }
    engine::NodePtr view() const { return root_; }
    engine::Node* container() const { return container_; }
    const GlobalEventListenerMap& listeners() const { return _globalEventListeners.map(); }
    virtual void _onSetUIVisible(const std::string& visibleType) = 0;

protected:
    // Registers ("<module>", "setUIVisible") and `more`, then the root's exit handler.
    void registerListeners(std::vector<GlobalEventConfig> more = {});
    engine::NodePtr root_;
    engine::Node* container_ = nullptr;
    std::string module_;
    mainpage::OwnedListeners _globalEventListeners;
};

class controler_mainPage_ui_layer : public MainPageLayer {
public:
    explicit controler_mainPage_ui_layer(engine::NodePtr root);
    void _onSetUIVisible(const std::string& visibleType) override;
    // Plays the function buttons' notice flyer for an interaction-event kind.
    void addNotifyAni(int64_t mode);
    std::shared_ptr<controler_mainpage_select_zhanyi_node> selecteZhanyi;
    std::shared_ptr<controler_mainpage_functionbuttons_layer> functionbuttons;
};

class controler_mainpage_uitop_layer : public MainPageLayer {
public:
    explicit controler_mainpage_uitop_layer(engine::NodePtr root);
    void _onSetUIVisible(const std::string& visibleType) override;
    std::shared_ptr<controler_mainpage_head_node> head;
};

class controler_mainpage_top_layer : public MainPageLayer {
public:
    explicit controler_mainpage_top_layer(engine::NodePtr root);
    void _onSetUIVisible(const std::string& visibleType) override;
    std::shared_ptr<controler_mainpage_chat_node> chat;
};

class mainPageSystem {
public:
    // Constructing a second one while the singleton exists logs "mainPageSystem 为单例对象" and
    // gives an object without a controller map.
    mainPageSystem();
    static mainPageSystem* getInstance();

    // Builds the main page on `scene` (seven steps; see the source).
    void enterSystem(ViewBase* scene);
    void leaveSystem() {}

    ViewBase* scene = nullptr;
    // The three layers by key (mainPageUILayer, mainPageUITopLayer, mainPageTopLayer).
    std::map<std::string, std::shared_ptr<MainPageLayer>>* controlerMap() { return _controlerMap.get(); }
    controler_mainPage_ui_layer* uiLayer() const;
    controler_mainpage_uitop_layer* uiTopLayer() const;
    controler_mainpage_top_layer* topLayer() const;
    int entries() const { return entries_; }

private:
    std::unique_ptr<std::map<std::string, std::shared_ptr<MainPageLayer>>> _controlerMap;
    int entries_ = 0;
};

mainPageSystem* MainPageSystemInstance();
// A node made from a layout file (null, logged, when it is missing).
engine::NodePtr LoadLayout(const std::string& layoutFile);

// Loading the module: the singleton and the player-info popup system.
void loadMainPageSystem();
void resetMainPageSystem();

inline constexpr const char* kMainPageUILayout = "ui_instance/mainPage/mainpage_ui_layer_";
inline constexpr const char* kMainPageUITopLayout = "ui_instance/mainPage/uitop_layer/mainpage_uitop_layer";
inline constexpr const char* kMainPageTopLayout = "ui_instance/mainPage/top_layer/mainpage_top_layer";

} // namespace app
