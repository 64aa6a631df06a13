/*
 * Builds the main page from three layer controllers and shows or hides them on bus events.
 * enterSystem loads a layout for each, wraps it in a MainPageLayer subclass, files that in
 * _controlerMap and adds its view to the matching scene layer. Each subclass makes its child
 * controllers from named nodes first and registers its listeners last, and its own _onSetUIVisible
 * decides what a visibility word means for it. Once the three layers stand, two events start the
 * battle side and tell the newbie guide that the page is ready.
 */
#include "app/views/gameWorld/mainPage/mainPageSystem.h"

#include "app/commonLib/LayoutFunctions.h"
#include "app/commonLib/resLoadLogic.h"
#include "app/components/component_layerManager.h"
#include "app/models/player/model_user.h"
#include "app/public/msg_s2c.h"
#include "app/views/ViewBase.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_chat_node.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_functionbuttons_layer.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_head_node.h"
#include "app/views/gameWorld/mainPage/controler_mainpage_select_zhanyi_node.h"
#include "app/views/gameWorld/mainPage/player_info_system.h"
#include "engine/base/Log.h"
#include "engine/texture/SpriteFrameCache.h"

namespace app {

namespace {
std::unique_ptr<mainPageSystem>& instanceSlot() {
    static std::unique_ptr<mainPageSystem> instance;
    return instance;
}
// Set only while getInstance() runs the constructor, which reads it to let the singleton's own
// construction pass.
bool& constructingInstance() {
    static bool flag = false;
    return flag;
}
} // namespace

// ---------------------------------------------------------------- layers

MainPageLayer::MainPageLayer(engine::NodePtr root, const char* moduleName, const char* containerName)
    : root_(std::move(root)), module_(moduleName) {
    base::fitVisible(root_.get());
    container_ = base::need(root_.get(), containerName, module_);
    base::fitVisible(container_);
}

void MainPageLayer::registerListeners(std::vector<GlobalEventConfig> more) {
    std::vector<GlobalEventConfig> config;
    // The event is keyed by the layer's own module name, so hiding the whole page takes one event
    // for each layer. A missing visibleType becomes an empty string, which the three overrides
    // ignore. The virtual call is made when an event arrives, not during registration.
    config.push_back(mainpage::on(module_, "setUIVisible", [this](engine::EventCustom& e) {
        _onSetUIVisible(usedata(e).get("visibleType").asText(""));
    }));
    for (GlobalEventConfig& c : more)
        config.push_back(std::move(c));
    // The shared listener and the extra ones go in as one list, so a single exit hook covers them
    // all.
    _globalEventListeners.set(createGlobalEventListenerWithConfig(config));
    _globalEventListeners.removeOnExit(root_.get());
}

controler_mainPage_ui_layer::controler_mainPage_ui_layer(engine::NodePtr root)
    : MainPageLayer(std::move(root), "controler_mainPage_ui_layer", "UIContainer") {
    // A node missing from the layout leaves its pointer null and the rest of the layer is still
    // built, so users of these members must test them, as addNotifyAni does.
    if (engine::Node* n = base::need(container_, "selecte_zhanyi", module_))
        selecteZhanyi = std::make_shared<controler_mainpage_select_zhanyi_node>(n);
    if (engine::Node* n = base::need(container_, "function_buttons", module_))
        functionbuttons = std::make_shared<controler_mainpage_functionbuttons_layer>(n);
    registerListeners({mainpage::on("netMsg", std::to_string(MSG_MS2C_INTERACT_ADD),
                                    [this](engine::EventCustom& e) { addNotifyAni(usedata(e).get("mode").asInt()); })});
}

void controler_mainPage_ui_layer::_onSetUIVisible(const std::string& t) {
    if (!root_)
        return;
    // Chat and message words such as "onlyShowChat" match neither branch and leave this layer as
    // it is.
    if (t == "hideAll")
        root_->setVisible(false);
    else if (t == "showAll")
        root_->setVisible(true);
}

void controler_mainPage_ui_layer::addNotifyAni(int64_t mode) {
    if (functionbuttons)
        functionbuttons->addNotifyAni(mode);
}

controler_mainpage_uitop_layer::controler_mainpage_uitop_layer(engine::NodePtr root)
    : MainPageLayer(std::move(root), "controler_mainpage_uitop_layer", "baseContainer") {
    if (engine::Node* n = base::need(container_, "head", module_)) {
        head = std::make_shared<controler_mainpage_head_node>(n);
        // Fills in the player's present values before enterSystem puts the layer on the scene.
        head->updateAllView(MAIN_PLAYER());
    }
    registerListeners();
}

void controler_mainpage_uitop_layer::_onSetUIVisible(const std::string& t) {
    // Other words must stop here, because show would come out false for them: "onlyShowChat" would
    // hide the head and the whole layer.
    if (!root_ || (t != "hideAll" && t != "showAll"))
        return;
    const bool show = t == "showAll";
    if (head && head->getView())
        head->getView()->setVisible(show);
    root_->setVisible(show);
}

controler_mainpage_top_layer::controler_mainpage_top_layer(engine::NodePtr root)
    : MainPageLayer(std::move(root), "controler_mainpage_top_layer", "baseContainer") {
    if (engine::Node* n = base::need(container_, "chat", module_))
        chat = std::make_shared<controler_mainpage_chat_node>(n);
    registerListeners();
}

void controler_mainpage_top_layer::_onSetUIVisible(const std::string& t) {
    if (!root_)
        return;
    // The chat node may be missing; setChat then does nothing and the root is still switched.
    engine::Node* chatView = chat ? chat->getView() : nullptr;
    auto setChat = [&](bool v) {
        if (chatView)
            chatView->setVisible(v);
    };
    if (t == "hideAll") {
        setChat(false);
        root_->setVisible(false);
    } else if (t == "showAll" || t == "onlyShowChat" || t == "showChatAndMsg" || t == "showMsgAndChat") {
        // The chat is switched on explicitly, as an earlier "onlyShowMsg" may have hidden it while
        // the root stayed visible.
        setChat(true);
        root_->setVisible(true);
    } else if (t == "onlyShowMsg") {
        // The root stays visible with just the chat hidden, so anything else in this layer can
        // still be seen.
        setChat(false);
        root_->setVisible(true);
    }
}

// ---------------------------------------------------------------- the system

mainPageSystem::mainPageSystem() {
    if (instanceSlot() && !constructingInstance()) {
        engine::logError(mainpage::kTag, "mainPageSystem 为单例对象");
        // _controlerMap stays null on this path, and that is how enterSystem and the layer getters
        // recognise such an object.
        return;
    }
    _controlerMap = std::make_unique<std::map<std::string, std::shared_ptr<MainPageLayer>>>();
}

mainPageSystem* mainPageSystem::getInstance() {
    // Made on first use; later calls return the same object until resetMainPageSystem empties the
    // slot.
    if (!instanceSlot()) {
        constructingInstance() = true;
        instanceSlot() = std::make_unique<mainPageSystem>();
        constructingInstance() = false;
    }
    return instanceSlot().get();
}

// Unlike getInstance(), this never creates the object: it gives null before loading and after a
// reset, so callers must check.
mainPageSystem* MainPageSystemInstance() {
    return instanceSlot().get();
}

engine::NodePtr LoadLayout(const std::string& layoutFile) {
    return createViewWithLayout(layoutFile);
}

void mainPageSystem::enterSystem(ViewBase* sceneView) {
    if (!_controlerMap) {
        engine::logError(mainpage::kTag, "enterSystem on an object that is not the singleton: nothing built");
        return;
    }
    // The main page's own sheets (VIP marks, arrows, peerage icons), once in the frame cache.
    for (const char* sheet : {"ui_image/mainpage/head/head.plist",
                              "ui_image/mainpage/function_buttons/function_buttons.plist", "icon/juewei/juewei.plist"})
        GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile(sheet);
    // 1. The campaign entries' effect images, now, each in its own pixel format.
    ResLoad().setLoadList({"ui_image/mainpage/anim/zhanyi/zy1/effect_zhanyi1.png",
                           "ui_image/mainpage/anim/zhanyi/zy1/effect_zhanyi1_mengban.png",
                           "ui_image/mainpage/anim/zhanyi/zy2/effect_zhanyi2.png",
                           "ui_image/mainpage/anim/zhanyi/zy2/zhanyi2_mengban.png",
                           "ui_image/mainpage/anim/zhanyi/zy3/effect_zhanyi3.png",
                           "ui_image/mainpage/anim/zhanyi/zy3/effect_zhanyi3_mengban.png"});
    // Nothing here waits for the load to report back, so the callback is emptied before LoadRes()
    // runs.
    ResLoad().setCallback(nullptr);
    ResLoad().LoadRes();
    // 2.
    scene = sceneView;
    // Counted after the check above, so a refused call is not an entry.
    ++entries_;
    // On a repeated entry this lets go of the previous page's controllers before new ones register
    // for the same events. Until the new layers are stored, the layer getters return null.
    _controlerMap->clear();
    // 3. to 5. The three layers, each added to its layer of the scene.
    auto ui = std::make_shared<controler_mainPage_ui_layer>(LoadLayout(kMainPageUILayout));
    (*_controlerMap)["mainPageUILayer"] = ui;
    // The controller is already in the map, so without a scene it still exists and is merely not
    // shown.
    if (scene && ui->view())
        scene->addChildToLayer(LAYER_ID_UI, ui->view());
    auto uitop = std::make_shared<controler_mainpage_uitop_layer>(LoadLayout(kMainPageUITopLayout));
    (*_controlerMap)["mainPageUITopLayer"] = uitop;
    if (scene && uitop->view())
        scene->addChildToLayer(LAYER_ID_UITop, uitop->view());
    // This is the last layer before the two events below, so their receivers can reach all three
    // through the getters.
    auto top = std::make_shared<controler_mainpage_top_layer>(LoadLayout(kMainPageTopLayout));
    (*_controlerMap)["mainPageTopLayer"] = top;
    if (scene && top->view())
        scene->addChildToLayer(LAYER_ID_TOP, top->view());
    // 6. The battle request scheduler sets itself up and starts the idle battle.
    dispatchGlobaleEvent("battlefield", "initialize");
    // 7.
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({"主页", "createfinish"}));
}

// Gives null for three reasons: no map, a key not stored yet, or a stored controller that is not a
// T. The key and T must therefore match the pair that enterSystem stored.
template <typename T> static T* layerAt(std::map<std::string, std::shared_ptr<MainPageLayer>>* m, const char* key) {
    if (!m)
        return nullptr;
    auto it = m->find(key);
    return it == m->end() ? nullptr : dynamic_cast<T*>(it->second.get());
}

controler_mainPage_ui_layer* mainPageSystem::uiLayer() const {
    return layerAt<controler_mainPage_ui_layer>(_controlerMap.get(), "mainPageUILayer");
}
controler_mainpage_uitop_layer* mainPageSystem::uiTopLayer() const {
    return layerAt<controler_mainpage_uitop_layer>(_controlerMap.get(), "mainPageUITopLayer");
}
controler_mainpage_top_layer* mainPageSystem::topLayer() const {
    return layerAt<controler_mainpage_top_layer>(_controlerMap.get(), "mainPageTopLayer");
}

// Called for its side effects: constructing player_info_system also registers the listener that
// opens the popup on a portrait tap, so it has to exist before the first tap.
void loadMainPageSystem() {
    mainPageSystem::getInstance();
    player_info_system::getInstance();
}

// After this both instance lookups return null until the next load.
void resetMainPageSystem() {
    instanceSlot().reset();
    resetPlayerInfoSystem();
}

} // namespace app
