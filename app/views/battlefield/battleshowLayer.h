#pragma once
// The battle view `battleshowLayer` and its manager `battleShowManager`: every battle is drawn in
// one view that lives on the game-world scene's UI layer, shown over the main page or hidden
// behind it. The view holds the map (`battlefieldmap_1`), the four effect layers of the battle
// picture (0..3), the screen-effect layer (5), the UI layer (4) and a logic node. The rest of the
// battle code reaches it through the bus ("battleshowlayer", ... and ("battlefield", "event_create"
// / "shake" / "focus" / "exit")); the manager holds the view, the pool of display objects handed
// to it, the shown state and the one whole-view shake piece.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

namespace engine::ui {
class ImageView;
}

namespace app {

class effect_shake;

inline constexpr const char* kBattleShowLayout = "ui_instance/battlefield/battleshowLayer";
inline constexpr const char* kBattleMapLayout = "ui_instance/battlefield/battle_map_0";
inline constexpr int kShakeOffset = 10;

// The background of every battle, from battle_map_0; its image stands for map 1.
class battlefieldmap_1 : public engine::Node {
public:
    battlefieldmap_1();
    std::string_view typeName() const override { return "battlefieldmap_1"; }
    // Shows another map: nothing for an id without an image or the one shown.
    void updateMapShow(int64_t mapId);
    void registerEvent() {}
    float width = 0, height = 0;
    int64_t showMapID = 1;
    engine::ui::ImageView* mapImage = nullptr;

private:
    engine::NodePtr root_;
};

class battleshowLayer : public engine::Node {
public:
    battleshowLayer();
    std::string_view typeName() const override { return "battleshowLayer"; }
    void show() { play("show"); }
    void hide() { play("hide"); }
    void cut() { play("cut"); }
    // The node of layer 0..5; null for another number.
    engine::Node* layerNode(int layer) const;

    engine::NodePtr rootnode;
    engine::Node *BottomLayer = nullptr, *FocusControl = nullptr, *showList = nullptr, *mapLayer = nullptr;
    engine::Node *effectLayer_0 = nullptr, *effectLayer_1 = nullptr, *effectLayer_2 = nullptr, *effectLayer_3 = nullptr;
    engine::Node *TopLayer = nullptr, *effect_screen = nullptr, *uiLayer = nullptr, *shadow_layer = nullptr;
    engine::NodePtr LogicNode;
    std::shared_ptr<battlefieldmap_1> map;
    // The name of the last animation played (show, hide, cut).
    std::string lastAnimation;

private:
    void play(const std::string& name);
    engine::TimelinePtr timeline_;
};

class battleShowLayerManager {
public:
    battleShowLayerManager();
    ~battleShowLayerManager();
    battleShowLayerManager(const battleShowLayerManager&) = delete;
    battleShowLayerManager& operator=(const battleShowLayerManager&) = delete;

    void addLogicbject(engine::NodePtr node);
    bool isShow() const { return battleShowState; }
    void UpdataAnchorPoint(float x, float y);
    // Destroys the view: the battle's objects cleared, the view removed from the scene, the view,
    // the shake piece, the pool and the shown state forgotten.
    void ResetGame();
    void register_event_close();

    void register_event_create(bool show);
    void register_event_show();
    void register_event_hide();
    void register_event_cut(int operation);
    void register_event_shake(double seconds);
    void register_event_exit();

    std::shared_ptr<battleshowLayer> target_;
    std::map<engine::Node*, engine::NodePtr> objectPool;
    bool battleShowState = false;
    std::shared_ptr<effect_shake> ShakeEffect;

private:
    std::vector<engine::ListenerId> listeners_;
};

battleShowLayerManager& battleShowManager();
bool isBattleShowManagerLoaded();
void loadBattleShowManager();
void resetBattleShowManager();

} // namespace app
