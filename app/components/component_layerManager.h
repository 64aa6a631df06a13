#pragma once
// The ten layers of every scene view, stacked on the view's resource node.
#include <array>
#include <string>
#include <string_view>

#include "app/components/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace app {

class ViewBase;

inline constexpr const char* LAYER_ID_BG = "background";
inline constexpr const char* LAYER_ID_UI = "UI";
inline constexpr const char* LAYER_ID_UITop = "UITop";
inline constexpr const char* LAYER_ID_POPUP = "popup";
inline constexpr const char* LAYER_ID_TOP = "top";
inline constexpr const char* LAYER_ID_MASK = "mask";
inline constexpr const char* LAYER_ID_NOTICE = "notice";
inline constexpr const char* LAYER_ID_GOLBAL_TOUCH_CONTROL = "golbal_touch_control";
inline constexpr const char* LAYER_ID_GUIDE = "guide";
inline constexpr const char* LAYER_ID_RESUME_CONNECT = "resumeconnect";

inline constexpr int ZORDER_BG_LAYER = 1;
inline constexpr int ZORDER_UI_LAYER = 2;
inline constexpr int ZORDER_UI_TOP_LAYER = 3;
inline constexpr int ZORDER_POPUP_LAYER = 4;
inline constexpr int ZORDER_TOP_LAYER = 5;
inline constexpr int ZORDER_MASK_LAYER = 6;
inline constexpr int ZORDER_NOTICE_LAYER = 7;
inline constexpr int ZORDER_GLOBAL_TOUCH_CONTROL_LAYER = 100;
inline constexpr int ZORDER_GUIDE = 120;
inline constexpr int ZORDER_RESUME_CONNECT = 150;

// The popup layer: a plain layer of its own kind.
class layer_popUpManager : public engine::Node {
public:
    std::string_view typeName() const override { return "layer_popUpManager"; }
};

// The touch-blocker layer, built with the scene view it serves. Every touch that reaches it
// stamps the time of the player's last operation; while the global touch lock is on it
// claims and swallows the touch, so nothing below sees it.
class layer_tounchControl : public engine::Node {
public:
    explicit layer_tounchControl(ViewBase* sceneView);
    std::string_view typeName() const override { return "layer_tounchControl"; }
    ViewBase* getSceneView() const { return sceneView_; }

private:
    ViewBase* sceneView_;
};

class component_layerManager : public Component {
public:
    static constexpr size_t kLayerCount = 10;
    struct LayerInfo {
        const char* id;
        int zOrder;
    };
    static const std::array<LayerInfo, kLayerCount>& layerTable();

    void bind(ComponentHost& target) override;
    void unbind() override;

    // The layer with that id; null and the line "layerStrID = <id>" for an unknown id.
    engine::Node* getLayer(std::string_view layerId) const;
    void addChildToLayer(std::string_view layerId, engine::NodePtr node, int zOrder = 0);
    engine::Node* getChildFromLayerWithName(std::string_view layerId, std::string_view childName) const;
    ViewBase* getSceneView() const { return view_; }

private:
    ViewBase* view_ = nullptr;
    std::array<engine::NodePtr, kLayerCount> layers_;
};

} // namespace app
