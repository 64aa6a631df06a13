#pragma once
// The red dot that a button, a tab or a slot wears while something behind it waits for the
// player. The marker only draws the dot and knows three standard places; the screen that owns a
// node decides from the tip manager's flags whether the node wears one.
//
// A marker is always the child named "tip" of the node it marks, so a node wears at most one and
// anyone can find or remove it by that name:
//
//   // on opening the screen and on every ("model_tipManager", "tipStateChange"):
//   setTipMarker(*tab, tipsInState({"fl_yk"}), TipPlacement::ofStyle(tipView::STYLE_TAB));
//
//   // or let the node follow the flags by itself until it is cleaned up:
//   followTips(*button, {"fl_vip_lb", "fl_yk", "fl_bj"}, TipPlacement::at(60, 70));
//   followTips(*hireButton, {"gy_wyb"}, TipPlacement::at(60, 70), 0); // shown while nobody is hired
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/ViewBase.h"
#include "engine/base/Geometry.h"

namespace app {

inline constexpr const char* kTipNodeLayout = "ui_templeate/widget/tipNode";
inline constexpr const char* kTipMarkerName = "tip";

class tipView : public ViewBase {
public:
    // Placement styles: the position in the parent that setStyle gives each.
    static constexpr std::string_view STYLE_MAINPAGE = "主页";   // (60, 70)
    static constexpr std::string_view STYLE_MAINPAGE2 = "主页2"; // (80, 95)
    static constexpr std::string_view STYLE_TAB = "tab";         // (48, 85)

    tipView();
    static std::shared_ptr<tipView> create() { return std::make_shared<tipView>(); }

    // The position of a style; nothing for any other value.
    static std::optional<engine::Vec2> stylePosition(std::string_view style);
    // Moves the marker to the style's position; any other value leaves it where it is.
    void setStyle(std::string_view style);
};

// Where a new marker goes: one of the styles, or a position of the caller's.
struct TipPlacement {
    std::string styleName;                // used when there is no position
    std::optional<engine::Vec2> position; // the caller's own place
    static TipPlacement ofStyle(std::string_view s) { return {std::string(s), std::nullopt}; }
    static TipPlacement at(float x, float y) { return {std::string(), engine::Vec2{x, y}}; }
};

// True when at least one of the ids has the wanted state in the tip manager; an id the manager
// does not hold never counts.
bool tipsInState(const std::vector<std::string>& tipIds, int wantedState = 1);

// The node's marker, made and placed when it has none yet (a node keeps the marker it wears).
engine::Node* showTipMarker(engine::Node& node, const TipPlacement& placement);
// Removes the node's marker if it wears one.
void hideTipMarker(engine::Node& node);
// showTipMarker when `shown`, else hideTipMarker.
void setTipMarker(engine::Node& node, bool shown, const TipPlacement& placement);

// Ties the node's marker to a rule: applied at once and again on every tip change, until the node
// is cleaned up (removed from its parent, or its scene replaced) or destroyed; a change after that
// finds nothing. A second call on the same node replaces its rule.
void followTips(engine::Node& node, std::function<bool()> shown, TipPlacement placement);
// The common rule: shown while at least one of the ids has the wanted state.
void followTips(engine::Node& node, std::vector<std::string> tipIds, TipPlacement placement, int wantedState = 1);
// Drops the node's rule (the marker stays as it is); true when it had one.
bool unfollowTips(engine::Node& node);

} // namespace app
