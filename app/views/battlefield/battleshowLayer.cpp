#include "app/views/battlefield/battleshowLayer.h"

#include "app/MyApp.h"
#include "app/commonLib/GlobalEvent.h"
#include "app/components/component_layerManager.h"
#include "app/config/ResFrameConfig.h"
#include "app/effect/BattleSeams.h"
#include "app/effect/effectpiece/effect_shake.h"
#include "app/effect/templeate/template_armature.h"
#include "app/models/Data_Battle.h"
#include "app/tools/AudioManager.h"
#include "app/views/ViewBase.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/battlefield/BattleSession.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/texture/TextureCache.h"
#include "engine/ui/ImageView.h"

namespace app {

namespace {
constexpr const char* kTag = "battleshowLayer";
battleShowLayerManager* g_manager = nullptr;

engine::Node* child(engine::Node* parent, const char* name) {
    return base::need(parent, name, kBattleShowLayout);
}
} // namespace

// ---------------------------------------------------------------- map

battlefieldmap_1::battlefieldmap_1() {
    root_ = engine::LayoutLoader::getInstance()->createNode(kBattleMapLayout);
    if (!root_)
        return;
    addChild(root_, 1);
    width = root_->getContentSize().width;
    height = root_->getContentSize().height;
    mapImage = root_->findByNameAs<engine::ui::ImageView>("Image_1");
    if (!mapImage)
        engine::logError(kTag, kBattleMapLayout, " has no image \"Image_1\"");
    else {
        const float winH = engine::Director::getInstance()->getVisibleSize().height;
        if (winH > 0)
            mapImage->setScaleY(winH / 720.0f);
    }
}

void battlefieldmap_1::updateMapShow(int64_t mapId) {
    const std::string* image = mapId >= INT32_MIN && mapId <= INT32_MAX ? getMapConfig(int(mapId)) : nullptr;
    if (!image || mapId == showMapID || !mapImage)
        return;
    const std::string* old = getMapConfig(int(showMapID));
    mapImage->loadTexture(*image);
    if (old)
        engine::TextureCache::getInstance()->removeTextureForKey(*old);
    showMapID = mapId;
}

// ---------------------------------------------------------------- view

battleshowLayer::battleshowLayer() {
    engine::LayoutFile file = engine::LayoutLoader::getInstance()->load(kBattleShowLayout);
    rootnode = file.root ? file.root : engine::Node::create();
    timeline_ = file.timeline;
    addChild(rootnode, 0);
    BottomLayer = child(rootnode.get(), "bottomlayer");
    FocusControl = child(rootnode.get(), "focuscontrol");
    showList = child(rootnode.get(), "showlist");
    mapLayer = child(rootnode.get(), "map");
    effectLayer_0 = child(rootnode.get(), "effect_0");
    effectLayer_1 = child(rootnode.get(), "effect_1");
    effectLayer_2 = child(rootnode.get(), "effect_2");
    effectLayer_3 = child(rootnode.get(), "effect_3");
    TopLayer = child(rootnode.get(), "toplayer");
    effect_screen = child(rootnode.get(), "effect_screen");
    uiLayer = child(rootnode.get(), "ui");
    shadow_layer = child(rootnode.get(), "shadow_layer");
    const std::pair<engine::Node*, int> orders[] = {{BottomLayer, 1},   {effectLayer_0, 1}, {effectLayer_1, 2},
                                                    {effectLayer_2, 3}, {effectLayer_3, 4}, {TopLayer, 2},
                                                    {effect_screen, 0}, {uiLayer, 1},       {shadow_layer, 2}};
    for (auto [node, z] : orders)
        if (node)
            node->setLocalZOrder(z);
    map = std::make_shared<battlefieldmap_1>();
    if (mapLayer)
        mapLayer->addChild(map);
    model_map_1& geometry = Data_Battle().mapData;
    geometry.mapStartPos_x = 0;
    geometry.mapStartPos_y = map->height;
    geometry.pixelwidth = map->width;
    geometry.pixelheight = map->height;
    if (showList)
        showList->setPosition(-map->width / 2, -map->height / 2);
    play("show");
    LogicNode = engine::Node::create();
    addChild(LogicNode, 0);
}

engine::Node* battleshowLayer::layerNode(int layer) const {
    switch (layer) {
    case 0:
        return effectLayer_0;
    case 1:
        return effectLayer_1;
    case 2:
        return effectLayer_2;
    case 3:
        return effectLayer_3;
    case 4:
        return uiLayer;
    case 5:
        return effect_screen;
    default:
        return nullptr;
    }
}

void battleshowLayer::play(const std::string& name) {
    lastAnimation = name;
    engine::TimelinePtr t = engine::LayoutLoader::getInstance()->createTimeline(kBattleShowLayout);
    if (!t || !rootnode)
        return;
    timeline_ = t;
    timeline_->runOn(*rootnode);
    if (!timeline_->play(name, false))
        engine::logWarn(kTag, kBattleShowLayout, " has no animation \"", name, "\"");
}

// ---------------------------------------------------------------- manager

battleShowLayerManager::battleShowLayerManager() {
    auto on = [this](const char* module, const char* event, GlobalEventCallback fn) {
        listeners_.push_back(createGlobalEventListener(module, event, std::move(fn)));
    };
    on("battlefield", "event_create",
       [this](engine::EventCustom& e) { register_event_create(usedata(e).get(1).asBool(false)); });
    on("battleshowlayer", "event_addshowobject", [this](engine::EventCustom& e) {
        const auto* o = e.get<BattleShowObject>();
        if (!o || !o->node)
            return;
        if (!target_) {
            engine::logWarn(kTag, "no battle view: a display object for layer ", o->layer, " is not shown");
            return;
        }
        if (o->z)
            o->node->setLocalZOrder(*o->z);
        objectPool[o->node.get()] = o->node;
        if (engine::Node* layer = target_->layerNode(o->layer)) {
            if (o->node->getParent())
                o->node->removeFromParentAndCleanup(false);
            layer->addChild(o->node);
        }
    });
    on("battleshowlayer", "event_addlogicbject", [this](engine::EventCustom& e) {
        if (const auto* o = e.get<BattleLogicObject>())
            addLogicbject(o->node);
    });
    on("battleshowlayer", "event_removeshowobject", [this](engine::EventCustom& e) {
        const auto* o = e.get<BattleShowObject>();
        if (!o || !o->node)
            return;
        auto it = objectPool.find(o->node.get());
        if (it == objectPool.end())
            return;
        it->second->removeFromParent();
        objectPool.erase(it);
    });
    on("battleshowlayer", "event_createmap", [this](engine::EventCustom& e) {
        if (target_ && target_->map)
            target_->map->updateMapShow(usedata(e).asInt(0));
    });
    on("battleshowlayer", "event_hide", [this](engine::EventCustom&) { register_event_hide(); });
    on("battleshowlayer", "event_show", [this](engine::EventCustom&) { register_event_show(); });
    on("controler_mainpage_zhanyi1_layer", "zhanyi_touched", [this](engine::EventCustom&) { register_event_show(); });
    on("battleshowlayer", "event_cut",
       [this](engine::EventCustom& e) { register_event_cut(int(usedata(e).get(1).asInt(-1))); });
    on("battlefield", "shake", [this](engine::EventCustom& e) { register_event_shake(usedata(e).get(1).asNumber(0)); });
    on("battlefield", "focus", [this](engine::EventCustom& e) {
        const auto* action = e.get<engine::ActionPtr>();
        if (target_ && target_->BottomLayer && action && *action)
            target_->BottomLayer->runAction(*action);
    });
    on("battlefield", "exit", [this](engine::EventCustom&) { register_event_exit(); });
}

battleShowLayerManager::~battleShowLayerManager() {
    register_event_close();
}

void battleShowLayerManager::register_event_close() {
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
    listeners_.clear();
}

void battleShowLayerManager::register_event_create(bool show) {
    if (target_) {
        engine::logWarn(kTag, "a battle view already stands: it is replaced");
        ResetGame();
    }
    target_ = std::make_shared<battleshowLayer>();
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    if (scene) {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        target_->setPosition(size.width / 2, size.height / 2);
        scene->addChildToLayer(LAYER_ID_UI, target_, 0);
    } else {
        engine::logError(kTag, "no current scene: the battle view is built unplaced");
    }
    setBattleLayerAdder([](engine::NodePtr node, int layer) { addBattleShowObject(std::move(node), layer); });
    dispatchGlobaleEvent("battlefield", "ui_initialize");
    if (show)
        register_event_show();
    else
        register_event_hide();
}

namespace {
void setMainUi(const char* mode) {
    for (const char* module : {"controler_mainPage_ui_layer", "controler_mainpage_top_layer", "model_playerBaseAttr"})
        dispatchGlobaleEvent(module, "setUIVisible", Value::record({{"visibleType", mode}}));
}
} // namespace

void battleShowLayerManager::register_event_show() {
    if (!target_)
        return;
    battleShowState = true;
    setMainUi("hideAll");
    target_->setVisible(true);
    target_->show();
    AMBATTLESOUND = 1;
}

void battleShowLayerManager::register_event_hide() {
    if (!target_)
        return;
    battleShowState = false;
    setMainUi("showAll");
    target_->setVisible(false);
    target_->hide();
    AMBATTLESOUND = 0;
}

void battleShowLayerManager::register_event_cut(int operation) {
    if (!target_)
        return;
    if (operation == 0)
        target_->hide();
    else if (operation == 1)
        target_->show();
    else if (operation == 2)
        target_->cut();
}

void battleShowLayerManager::register_event_shake(double seconds) {
    if (!target_ || !target_->showList)
        return;
    if (!ShakeEffect) {
        ShakeEffect = effect_shake::create();
        target_->LogicNode->addChild(ShakeEffect);
        ShakeEffect->setData({target_->showList, kShakeOffset, seconds, {}});
        return;
    }
    ShakeEffect->setShackeTime(seconds);
}

void battleShowLayerManager::addLogicbject(engine::NodePtr node) {
    if (!target_ || !node)
        return;
    if (node->getParent())
        node->removeFromParentAndCleanup(false);
    target_->LogicNode->addChild(std::move(node));
}

void battleShowLayerManager::UpdataAnchorPoint(float x, float y) {
    if (!target_ || !target_->FocusControl || !target_->BottomLayer)
        return;
    target_->FocusControl->setPosition(-x, -y);
    target_->BottomLayer->setPosition(x, y);
}

void battleShowLayerManager::register_event_exit() {
    if (!target_)
        return;
    // A zoom cut off by the exit neither goes on scaling nor calls into the left battle.
    if (target_->BottomLayer)
        target_->BottomLayer->stopAllActions();
    for (engine::Node* layer :
         {target_->effectLayer_0, target_->effectLayer_1, target_->effectLayer_2, target_->effectLayer_3})
        if (layer)
            layer->removeAllChildren();
    objectPool.clear();
    UpdataAnchorPoint(0, 0);
    if (target_->BottomLayer) {
        target_->BottomLayer->setScale(1);
        target_->BottomLayer->setPosition(0, 0);
    }
    HurtPromptManager().clearPrompt();
}

void battleShowLayerManager::ResetGame() {
    if (!target_)
        return;
    register_event_exit();
    if (ShakeEffect && ShakeEffect->view)
        ShakeEffect->view = nullptr;
    target_->removeFromParent();
    target_.reset();
    ShakeEffect.reset();
    objectPool.clear();
    battleShowState = false;
    setBattleLayerAdder({});
}

battleShowLayerManager& battleShowManager() {
    if (!g_manager)
        g_manager = new battleShowLayerManager();
    return *g_manager;
}

bool isBattleShowManagerLoaded() {
    return g_manager != nullptr;
}

void loadBattleShowManager() {
    (void)battleShowManager();
}

void resetBattleShowManager() {
    delete g_manager;
    g_manager = nullptr;
}

} // namespace app
